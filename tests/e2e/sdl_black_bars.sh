#!/bin/bash
# Clicks in the black bars of a window wider than the picture: the place goes to the picture's
# edge, but the press there does nothing. Beside the zoom view it would paint the last column,
# beside FILES it would open the Files panel, beside the help button a help page; taps on the
# picture after each still paint where they land.
#
# Usage: sdl_black_bars.sh PATH_TO_QUILBO
source "$(dirname "$0")/support/x11.bash"

BIN=$(realpath "${1:?usage: $0 PATH_TO_QUILBO}")
start_display

start_recorded_live "$BIN"
sleep 7  # the title sequence
# 1280 x 720: the picture is 960 x 720 in the middle, with bars 160 wide either side. A screen
# pixel is 3 window pixels wide and 3.6 tall, from window x 160.
# The window goes to the display's left edge first, so that all of it is on the display.
xdotool windowmove "$WINDOW" 0 0 windowsize "$WINDOW" 1280 720
sleep 0.5
[ "$(xdotool getwindowgeometry "$WINDOW" | grep -c 1280x720)" = 1 ] || fail "the window was not resized"

# tap_cell X Y: a click on the zoom cell of sprite pixel (X, Y).
tap_cell() {
  xdotool mousemove --window "$WINDOW" $((160 + (68 + 4 * $1 + 2) * 3)) $(((16 + 4 * $2 + 2) * 36 / 10)) click 1
  sleep 0.3
}
xdotool mousemove --window "$WINDOW" 1200 300 click 1  # right bar, beside the zoom view
sleep 0.3
xdotool mousemove --window "$WINDOW" 80 14 click 1  # left bar, beside FILES
sleep 0.6
tap_cell 10 10
xdotool mousemove --window "$WINDOW" 1200 14 click 1  # right bar, beside the help button
sleep 0.6
tap_cell 20 12
sleep 0.3

close_and_end

painted=$(painted_pixels 47 | tr '\n' ' ')
[ "$painted" = "10,10 20,12 " ] || fail "painted sprite pixels '$painted', not those of the two taps"
[ "$(grep -c '^down ' "$WORK/rec.txt")" = 2 ] || fail "presses in the bars reached the program: $(grep '^down ' "$WORK/rec.txt" | wc -l) presses"
grep -q '^point 319 ' "$WORK/rec.txt" || fail "a place in the right bar did not go to the edge"
replay_ends_on_live_screen "$BIN"
echo "PASS"
