#!/bin/bash
# The real window under a virtual display with --mouse capture: the mouse is captured by a click,
# moves and draws, Ctrl+F5 saves a screenshot, Ctrl+F10 lets the mouse go and makes the pointer
# free, closing the window ends the run; the session's recording then replays headless to the
# same final screen.
#
# Usage: sdl_record_replay.sh PATH_TO_QUILBO
source "$(dirname "$0")/support/x11.bash"

BIN=$(realpath "${1:?usage: $0 PATH_TO_QUILBO}")
start_display

start_recorded_live "$BIN" --mouse capture
[ "$(xdotool getwindowname "$WINDOW")" = "Quilbo - click to capture the mouse" ] ||
  fail "title before the capture: $(xdotool getwindowname "$WINDOW")"

sleep 7  # the title sequence

# The capturing click is the window's own: the program does not see it.
xdotool mousemove --window "$WINDOW" 480 360 click 1
sleep 0.3
[ "$(xdotool getwindowname "$WINDOW")" = "Quilbo - Ctrl+F10 releases the mouse" ] ||
  fail "title after the capture: $(xdotool getwindowname "$WINDOW")"

# A pencil stroke in the zoom view, a colour picked with the right button, a few keys.
xdotool mousemove_relative -- -40 -20
sleep 0.2
stroke 15 4 2
sleep 0.3
xdotool mousemove_relative -- 0 300 click 3
sleep 0.3
xdotool key Up Up Left Left
sleep 0.3

xdotool key ctrl+F5
sleep 1
[ -f quilbo-001.png ] || fail "Ctrl+F5 saved no quilbo-001.png"
[ "$(png_size quilbo-001.png)" = "320x200" ] || fail "screenshot is $(png_size quilbo-001.png)"

xdotool key ctrl+F10
sleep 0.3
[ "$(xdotool getwindowname "$WINDOW")" = "Quilbo - Ctrl+F10 captures the mouse" ] ||
  fail "title after Ctrl+F10: $(xdotool getwindowname "$WINDOW")"
# The pointer is free now: where the desktop pointer is over the window, the program's is, and
# the recording says so.
xdotool mousemove --window "$WINDOW" 600 300
sleep 0.3

close_window "$WINDOW"
wait_exit 10
code=$?
[ $code -eq 0 ] || fail "closing the window gave exit code $code"

# What the recording holds: the stroke and the keys, none of the hotkeys, and the end.
grep -q '^down left$' "$WORK/rec.txt" || fail "no press in the recording"
grep -q '^down right$' "$WORK/rec.txt" || fail "no right press in the recording"
grep -q '^move ' "$WORK/rec.txt" || fail "no motion in the recording"
grep -q '^point 200 83$' "$WORK/rec.txt" || fail "no place of the free pointer in the recording"
[ "$(grep -c '^key ' "$WORK/rec.txt")" -eq 4 ] || fail "the recording has other keys than the four arrows"
[ "$(grep -c '^down' "$WORK/rec.txt")" -eq 2 ] || fail "the capturing click reached the program"
[ -s "$WORK/live.bin" ] || fail "no screen was dumped at the end"

replay_ends_on_live_screen "$BIN"
echo "PASS"
