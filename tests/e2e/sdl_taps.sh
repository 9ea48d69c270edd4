#!/bin/bash
# Taps in the real window with its free pointer: each `mousemove X Y click 1` puts the desktop
# pointer on a new zoom cell and clicks at once, so the window reports the place, the press and
# the release in the same moment. Every tap must paint its own cell. The recording then replays
# headless to the same screen.
#
# Usage: sdl_taps.sh PATH_TO_QUILBO
source "$(dirname "$0")/support/x11.bash"

BIN=$(realpath "${1:?usage: $0 PATH_TO_QUILBO}")
start_display

start_recorded_live "$BIN"
sleep 7  # the title sequence

# The window is 960 x 720: a screen pixel is 3 window pixels wide and 3.6 tall. Sprite pixel
# (X, Y) has its zoom cell at screen (68 + 4X, 16 + 4Y); the tap lands inside it.
window_x() { echo $(((68 + 4 * $1 + 2) * 3 + 1)); }
window_y() { echo $(((16 + 4 * $2 + 2) * 36 / 10 + 1)); }
taps=()
for i in $(seq 0 29); do
  x=$((1 + 2 * i)) y=$((2 + 3 * (i % 10)))
  taps+=("$x $y")
  xdotool mousemove --window "$WINDOW" "$(window_x "$x" "$y")" "$(window_y "$x" "$y")" click 1
  sleep 0.1
done
sleep 0.3

close_window "$WINDOW"
wait_exit 10
code=$?
[ $code -eq 0 ] || fail "closing the window gave exit code $code"

# preview X Y: the colour of sprite pixel (X, Y) in the dumped screen (the preview is at (1, 13)).
preview() {
  od -An -tu1 -j $((320 * (13 + $2) + 1 + $1)) -N1 "$WORK/live.bin" | tr -d ' '
}
missed=0
for tap in "${taps[@]}"; do
  set -- $tap
  [ "$(preview "$1" "$2")" = 47 ] || { echo "the tap at sprite pixel ($1, $2) painted nothing"; missed=$((missed + 1)); }
done
[ $missed -eq 0 ] || fail "$missed of ${#taps[@]} taps painted nothing"
painted=$(od -An -v -tu1 -w320 "$WORK/live.bin" | sed -n '14,52p' | cut -c1-252 | tr -s ' ' '\n' | grep -c '^47$')
[ "$painted" -eq ${#taps[@]} ] || fail "the taps painted $painted pixels, not ${#taps[@]}"

replay_ends_on_live_screen "$BIN"
echo "PASS"
