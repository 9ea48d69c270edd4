#!/bin/bash
# The real window as the desktop meets it: started from the menu it works in a folder of its own,
# in the desktop's language; a sprite dropped on it by a file manager's XDND drop comes in; Ctrl+C
# puts the sprite on the X clipboard as a PNG picture that another program (xclip) reads, and
# Ctrl+V takes a picture that another program holds as MERGE's floating copy.
#
# Usage: sdl_desktop_files.sh PATH_TO_QUILBO
source "$(dirname "$0")/support/x11.bash"

BIN=$(realpath "${1:?usage: $0 PATH_TO_QUILBO}")
EXAMPLES=$(realpath "$(dirname "$0")/../../examples")
start_display
need xclip
cc -x c -o "$WORK/xdnd_drop" "$(dirname "$0")/support/xdnd_drop.c" -lX11 ||
  fail "cannot build the drop helper"

# --- From the menu: no file, started in the home folder, a Spanish desktop.
mkdir -p "$WORK/home"
(cd "$WORK/home" && HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" LANG=es_ES.UTF-8 \
  LC_ALL= LC_MESSAGES= "$BIN" --record "$WORK/menu.txt" >"$WORK/menu.out" 2>"$WORK/menu.err") &
QUILBO_PID=$!
WINDOW=$(wait_window)
xdotool key --window "$WINDOW" ctrl+F5  # a screenshot lands in the working folder
sleep 1
close_window "$WINDOW"
wait_exit 10 || fail "the menu start did not end cleanly"
[ -d "$WORK/home/Quilbo" ] || fail "no ~/Quilbo made on the menu start"
[ -f "$WORK/home/Quilbo/quilbo-001.png" ] || fail "the menu start does not work in ~/Quilbo"
[ -e "$WORK/home/quilbo-001.png" ] && fail "the menu start worked in the home folder"
head -n1 "$WORK/menu.txt" | grep -q -- '--lang es' ||
  fail "the window did not start in the desktop's Spanish: $(head -n1 "$WORK/menu.txt")"

# --- Drops and the clipboard, in a folder of its own, the sprites elsewhere.
mkdir -p "$WORK/live" "$WORK/elsewhere"
cp "$EXAMPLES/star.spr" "$EXAMPLES/ball1.spr" "$WORK/elsewhere/"
cd "$WORK/live" || fail "no working directory"
LANG=en_GB.UTF-8 LC_ALL= LC_MESSAGES= QUILBO_DUMP_AT_EXIT="$WORK/live.bin" "$BIN" --record "$WORK/rec.txt" \
  >"$WORK/live.out" 2>"$WORK/live.err" &
QUILBO_PID=$!
WINDOW=$(wait_window)
sleep 7  # the title sequence

"$WORK/xdnd_drop" "$WINDOW" 480 360 "$WORK/elsewhere/star.spr" || fail "the drop was not taken"
sleep 0.5
xdotool mousemove --window "$WINDOW" 480 360
sleep 0.2
xdotool key --window "$WINDOW" ctrl+c
sleep 0.5
xclip -selection clipboard -t TARGETS -o | grep -qx 'image/png' || fail "no image/png on the clipboard"
xclip -selection clipboard -t image/png -o >"$WORK/copied.png" || fail "xclip read no picture"
[ "$(png_size "$WORK/copied.png")" = "24x24" ] ||
  fail "the copied picture is $(png_size "$WORK/copied.png"), not the star's 24x24"

# Another sprite, then the star's picture back from another program, fixed whole (middle button)
# where MERGE first places it, at the top-left.
"$WORK/xdnd_drop" "$WINDOW" 480 360 "$WORK/elsewhere/ball1.spr" || fail "the second drop was not taken"
sleep 0.5
xclip -selection clipboard -t image/png -i "$WORK/copied.png"
sleep 0.3
xdotool key --window "$WINDOW" ctrl+v
sleep 0.5
xdotool click 2
sleep 0.3
xdotool click 3
sleep 0.5

close_window "$WINDOW"
wait_exit 10
code=$?
[ $code -eq 0 ] || fail "closing the window gave exit code $code"
[ -e "$WORK/live/star.spr" ] && fail "a dropped file was copied into the working folder"
head -n1 "$WORK/rec.txt" | grep -q -- '--lang en' || fail "an English desktop gave no English start"

python3 - "$WORK/live.bin" "$WORK/elsewhere/star.spr" <<'CHECK' || fail "the pasted picture is not the star"
import sys
screen = open(sys.argv[1], "rb").read()
star = open(sys.argv[2], "rb").read()
width, height = star[0] + 256 * star[1] + 1, star[2] + 256 * star[3] + 1
for y in range(height):
    for x in range(width):
        got, want = screen[320 * (13 + y) + 1 + x], star[4 + y * width + x]
        if got != want:
            sys.exit(f"sprite pixel ({x}, {y}) is {got}, the star's is {want}")
CHECK
echo "PASS"
