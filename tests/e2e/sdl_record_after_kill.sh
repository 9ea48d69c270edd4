#!/bin/bash
# A recorded window killed without warning: the recording holds what was done up to the kill,
# and replays headless to the screen the window showed just before it (a screenshot taken with
# the window's own key).
#
# Usage: sdl_record_after_kill.sh PATH_TO_QUILBO
source "$(dirname "$0")/support/x11.bash"

BIN=$(realpath "${1:?usage: $0 PATH_TO_QUILBO}")
start_display

start_recorded_live "$BIN"
sleep 7  # the title sequence

# The window is 960 x 720: a screen pixel is 3 window pixels wide and 3.6 tall. A few taps and a
# stroke on the zoom view, then the colour picked from the palette strip and one more tap.
for i in $(seq 0 5); do
  xdotool mousemove --window "$WINDOW" $((300 + 36 * i)) $((150 + 20 * i)) click 1
  sleep 0.1
done
xdotool mousemove --window "$WINDOW" 300 400
sleep 0.1
stroke 8 12 0
xdotool mousemove --window "$WINDOW" 600 660 click 3
sleep 0.2
xdotool mousemove --window "$WINDOW" 700 300 click 1
sleep 0.5
xdotool key ctrl+F5
sleep 0.5
[ -f "$WORK/live/quilbo-001.png" ] || fail "the window's screenshot key saved nothing"
kill -KILL "$QUILBO_PID"
wait "$QUILBO_PID" 2>/dev/null
QUILBO_PID=""

[ "$(grep -c '^down ' "$WORK/rec.txt")" -ge 8 ] ||
  fail "the recording lost presses made before the kill: $(wc -c <"$WORK/rec.txt") bytes"
{
  cat "$WORK/rec.txt"
  printf '%s\n' "wait 1000" "shot $WORK/replay.png"
} >"$WORK/replay.txt"
cd "$WORK/replay" || fail "no replay directory"
"$BIN" --headless --script "$WORK/replay.txt" /0 >"$WORK/replay.out" 2>"$WORK/replay.err" ||
  fail "the replay of the recording failed"
cmp -s "$WORK/live/quilbo-001.png" "$WORK/replay.png" ||
  fail "the recording does not replay to the screen shown before the kill"
echo "PASS"
