#!/bin/bash
# The work brought back after a kill: draw a stroke in the real window, save it from the Files
# panel (from the keyboard, as sdl_draw_save_quit.sh does), then kill the program with SIGKILL at
# a random moment between one and three seconds later. The next start in the same folder must
# show the stroke again: saved once more, the sprite file has the same bytes. After QUIT answered
# yes, the recovery file is gone.
#
# Usage: sdl_recovery_after_kill.sh PATH_TO_QUILBO
source "$(dirname "$0")/support/x11.bash"

BIN=$(realpath "${1:?usage: $0 PATH_TO_QUILBO}")
start_display

# From the pointer's start (104, 100): FILES, SAVE, the offered name rubbed out, NAME typed.
save_as() {
  keys Left 16
  keys Up 24
  xdotool key Return
  sleep 0.6
  keys Down 5
  xdotool key Return
  sleep 0.6
  keys BackSpace 8
  xdotool type --delay 50 "$1"
  xdotool key Return
  sleep 1
  [ -f "$1.spr" ] || fail "SAVE wrote no $1.spr: $(ls)"
  keys Up 5
  keys Right 16
  keys Down 24
}

STATE="$WORK/kept"
mkdir "$WORK/live"
cd "$WORK/live" || fail "no working directory"
"$BIN" --mouse capture --state-dir "$STATE" /0 >"$WORK/first.out" 2>"$WORK/first.err" &
QUILBO_PID=$!
WINDOW=$(wait_window)
sleep 7

xdotool mousemove --window "$WINDOW" 480 360 click 1
sleep 0.3
stroke 10 8 4
sleep 0.2
xdotool mousemove_relative -- -80 -40
sleep 0.3
save_as DRAWN
[ "$(tr -d '\000' <DRAWN.spr | wc -c)" -gt 4 ] || fail "DRAWN.spr holds no stroke"

# Somewhere between one and three seconds after the last change.
sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 1 + 2 * r / 32767 }')"
kill -KILL "$QUILBO_PID"
wait "$QUILBO_PID" 2>/dev/null
QUILBO_PID=""
[ -n "$(ls -A "$STATE" 2>/dev/null)" ] || fail "nothing kept in $STATE"
[ "$(stat -c %a "$STATE")" = 700 ] || fail "$STATE is not the user's alone: $(stat -c %a "$STATE")"

"$BIN" --mouse capture --state-dir "$STATE" /0 >"$WORK/second.out" 2>"$WORK/second.err" &
QUILBO_PID=$!
WINDOW=$(wait_window)
sleep 7
xdotool mousemove --window "$WINDOW" 480 360 click 1
sleep 0.3
save_as BACK
cmp -s DRAWN.spr BACK.spr || fail "the sprite after the kill differs from the one drawn"

# QUIT from the Files panel, yes: a clean end takes the recovery away.
keys Left 16
keys Up 24
xdotool key Return
sleep 0.6
keys Down 10
xdotool key Return
sleep 0.6
xdotool type y
wait_exit 30
code=$?
[ $code -eq 0 ] || fail "quitting gave exit code $code"
[ -z "$(ls -A "$STATE")" ] || fail "QUIT left the recovery behind: $(ls -A "$STATE")"
echo "PASS"
