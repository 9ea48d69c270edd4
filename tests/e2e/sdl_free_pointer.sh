#!/bin/bash
# The real window with its default free pointer: the desktop pointer is moved over the window
# with no click to capture it, and a click and a stroke draw where it points. The recording then
# replays headless to the same screen.
#
# Usage: sdl_free_pointer.sh PATH_TO_QUILBO
source "$(dirname "$0")/support/x11.bash"

BIN=$(realpath "${1:?usage: $0 PATH_TO_QUILBO}")
start_display

start_recorded_live "$BIN"
[ "$(xdotool getwindowname "$WINDOW")" = "Quilbo - Ctrl+F10 captures the mouse" ] ||
  fail "title of the free pointer: $(xdotool getwindowname "$WINDOW")"
sleep 7  # the title sequence

# The window is 960 x 720: a screen pixel is 3 window pixels wide and 3.6 tall. (232, 77) is
# screen pixel (77, 21), in the zoom cell of sprite pixel (2, 1).
xdotool mousemove --window "$WINDOW" 232 77
sleep 0.3
xdotool click 1
sleep 0.3
# A stroke along screen row 55 from x 100 to 140: sprite pixels 8..18 of row 9.
xdotool mousemove --window "$WINDOW" 300 200
sleep 0.2
xdotool mousedown 1
for x in $(seq 312 12 420); do
  xdotool mousemove --window "$WINDOW" "$x" 200
  sleep 0.03
done
xdotool mouseup 1
sleep 0.3

close_and_end

[ "$(preview 2 1)" = 47 ] || fail "the click did not paint sprite pixel (2, 1): $(preview 2 1)"
[ "$(preview 1 1)" = 0 ] || fail "the click painted beside its cell"
for x in $(seq 8 18); do
  [ "$(preview "$x" 9)" = 47 ] || fail "the stroke left sprite pixel ($x, 9) unpainted"
done
[ "$(preview 19 9)" = 0 ] || fail "the stroke went past its end"

grep -q '^point ' "$WORK/rec.txt" || fail "no places in the recording"
grep -q '^move ' "$WORK/rec.txt" && fail "a free pointer recorded motion counts"
replay_ends_on_live_screen "$BIN"
echo "PASS"
