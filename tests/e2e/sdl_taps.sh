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
  taps+=("$x,$y")
  xdotool mousemove --window "$WINDOW" "$(window_x "$x" "$y")" "$(window_y "$x" "$y")" click 1
  sleep 0.1
done
sleep 0.3

close_and_end

missed=$(comm -23 <(printf '%s\n' "${taps[@]}" | sort) <(painted_pixels 47 | sort))
[ -z "$missed" ] || fail "taps painted nothing at sprite pixels: $(echo $missed)"
[ "$(painted_pixels 47 | wc -l)" -eq ${#taps[@]} ] ||
  fail "the taps painted beside their cells: $(painted_pixels 47 | tr '\n' ' ')"

replay_ends_on_live_screen "$BIN"
echo "PASS"
