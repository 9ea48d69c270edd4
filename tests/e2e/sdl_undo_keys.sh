#!/bin/bash
# The undo history's keys in the real window, the mouse captured: a pencil stroke, Ctrl+Z takes it away, Ctrl+Y and
# Ctrl+Shift+Z bring it back, Ctrl+Z again; the recording writes the keys in the script language
# and replays headless to the same screen.
#
# Usage: sdl_undo_keys.sh PATH_TO_QUILBO
source "$(dirname "$0")/support/x11.bash"

BIN=$(realpath "${1:?usage: $0 PATH_TO_QUILBO}")
start_display

start_recorded_live "$BIN" --mouse capture
captured_pencil_stroke
for key in ctrl+z ctrl+y ctrl+z ctrl+shift+z ctrl+z; do
  xdotool key "$key"
  sleep 0.3
done

close_window "$WINDOW"
wait_exit 10
code=$?
[ $code -eq 0 ] || fail "closing the window gave exit code $code"

keys=$(grep '^key ' "$WORK/rec.txt" | tr '\n' ' ')
[ "$keys" = "key ctrl+z key ctrl+y key ctrl+z key ctrl+shift+z key ctrl+z " ] ||
  fail "the recording holds other keys: $keys"
[ -s "$WORK/live.bin" ] || fail "no screen was dumped at the end"
# Whether the preview (x 1..62, y 13..51) of a screen dump is empty.
preview_empty() {
  local y
  for y in $(seq 13 51); do
    [ -z "$(od -An -v -tu1 -j $((320 * y + 1)) -N 62 "$1" | tr -d ' 0\n')" ] || return 1
  done
}
# The last Ctrl+Z took the stroke away; without the keys the stroke stays.
preview_empty "$WORK/live.bin" || fail "the stroke is still in the preview"
grep -v '^key ' "$WORK/rec.txt" >"$WORK/no_keys.txt"
replay_with "$WORK/no_keys.txt" "dump screen $WORK/no_keys.bin" >"$WORK/no_keys_replay.txt"
(cd "$WORK/replay" && "$BIN" --headless --script "$WORK/no_keys_replay.txt" /0 >/dev/null 2>&1)
preview_empty "$WORK/no_keys.bin" && fail "the recording holds no stroke"

replay_ends_on_live_screen "$BIN"
echo "PASS"
