#!/bin/bash
# A whole session in the real window, the mouse captured: draw a stroke with the mouse, save the sprite from the
# Files panel (driven from the keyboard: arrows move the pointer a step, Enter is the left
# button), clear it from the Sprites panel, load it back and save it again under another name,
# quit from the Files panel, and see the program end by itself with exit code 0. The recording
# of the session then replays headless to the same sprite files.
#
# Usage: sdl_draw_save_quit.sh PATH_TO_QUILBO
source "$(dirname "$0")/support/x11.bash"

BIN=$(realpath "${1:?usage: $0 PATH_TO_QUILBO}")
start_display

mkdir "$WORK/live" "$WORK/replay"
cd "$WORK/live" || fail "no working directory"
"$BIN" --mouse capture --record "$WORK/rec.txt" /0 >"$WORK/live.out" 2>"$WORK/live.err" &
QUILBO_PID=$!
WINDOW=$(wait_window)
sleep 7  # the title sequence

# The pointer starts at (104, 100) over the zoom view. A stroke down and to the right with the
# left button held, then back by the same raw motion, which brings the pointer back exactly.
xdotool mousemove --window "$WINDOW" 480 360 click 1
sleep 0.3
stroke 10 8 4
sleep 0.2
xdotool mousemove_relative -- -80 -40
sleep 0.3

# To FILES at (40, 4), open the panel, down to SAVE at (40, 24), save as E2E.
keys Left 16
keys Up 24
xdotool key Return
sleep 0.6
keys Down 5
xdotool key Return
sleep 0.6
xdotool type --delay 50 E2E
xdotool key Return
sleep 1
[ -f E2E.spr ] || fail "SAVE wrote no E2E.spr: $(ls)"
[ "$(stat -c %s E2E.spr)" -eq 2502 ] || fail "E2E.spr has $(stat -c %s E2E.spr) bytes, not 2502"
# The header (61, 38) and the stroke: more than four bytes that are not zero.
[ "$(tr -d '\000' <E2E.spr | wc -c)" -gt 4 ] || fail "E2E.spr holds no stroke"

# Up to SPRITE at (104, 4), open the Sprites panel, down to CLS at (104, 20): the sprite is gone.
keys Up 5
keys Right 16
xdotool key Return
sleep 0.6
keys Down 4
xdotool key Return
sleep 0.6

# Back to FILES at (40, 4), over to LOAD at (72, 20): the prompt offers E2E, which loads.
keys Left 16
keys Up 4
xdotool key Return
sleep 0.6
keys Right 8
keys Down 4
xdotool key Return
sleep 0.6
xdotool key Return
sleep 1

# FILES again, SAVE at (40, 24), the offered E2E changed to E2F: the same bytes as E2E.
keys Up 4
xdotool key Return
sleep 0.6
keys Left 8
keys Down 5
xdotool key Return
sleep 0.6
xdotool key BackSpace
xdotool type --delay 50 F
xdotool key Return
sleep 1
[ -f E2F.spr ] || fail "the second SAVE wrote no E2F.spr: $(ls)"
cmp -s E2E.spr E2F.spr || fail "the loaded sprite saved as E2F.spr differs from E2E.spr"

# Back up to FILES, down to QUIT at (40, 44), and yes, after long enough for the question's
# reminder beep: 20 Hz for 30 ms, then 50 Hz for 100 ms.
keys Up 5
xdotool key Return
sleep 0.6
keys Down 10
xdotool key Return
sleep 2.5
xdotool type y
wait_exit 30
code=$?
[ $code -eq 0 ] || fail "quitting gave exit code $code"
beeps=$(tone_lengths "$WORK/sound.raw" | tr '\n' ' ')
case " $beeps" in
  *" 131 "* | *" 132 "*) ;;
  *) fail "no reminder beep of 130 ms (and its 2 ms fade) in the sound: $beeps" ;;
esac

# The recording ends where the program ended; the replay saves the same sprite.
[ "$(tail -n1 "$WORK/rec.txt")" = "quit" ] || fail "the recording does not end with quit"
cd "$WORK/replay" || fail "no replay directory"
"$BIN" --headless --script "$WORK/rec.txt" /0 >"$WORK/replay.out" 2>"$WORK/replay.err"
code=$?
[ $code -eq 0 ] || fail "the replay gave exit code $code"
cmp -s "$WORK/live/E2E.spr" "$WORK/replay/E2E.spr" || fail "the replay saved another sprite"
cmp -s "$WORK/live/E2F.spr" "$WORK/replay/E2F.spr" || fail "the replay saved another E2F.spr"
echo "PASS"
