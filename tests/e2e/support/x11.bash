# Shared by the end-to-end tests: a virtual display of their own, the window's id, and a polite
# way to close it. Source it, then call start_display.

set -u

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quilbo-e2e.XXXXXX")
XVFB_PID=""
QUILBO_PID=""

fail() {
  echo "FAIL: $*"
  for f in "$WORK"/*.err; do
    [ -s "$f" ] && { echo "--- $(basename "$f"):"; cat "$f"; }
  done
  exit 1
}

cleanup() {
  [ -n "$QUILBO_PID" ] && kill "$QUILBO_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

need() {
  command -v "$1" >/dev/null || fail "$1 is not installed"
}

# An X server on the first free display, which it picks itself.
start_display() {
  need Xvfb
  need xdotool
  need cc
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  export SDL_VIDEODRIVER=x11
  unset WAYLAND_DISPLAY
  # The sound goes to a file: nothing plays aloud, and a test can look at what would have.
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/sound.raw"
  # The work the window keeps against a crash stays with the test, not in the user's state folder.
  export XDG_STATE_HOME="$WORK/state"
  # Closing a window as a window manager would (WM_DELETE_WINDOW); destroying it from outside
  # would kill the client with an X error instead.
  cc -x c -o "$WORK/close_window" - -lX11 <<'CODE' || fail "cannot build the window closer"
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
  Display* d = XOpenDisplay(NULL);
  if (argc != 2 || !d) return 1;
  XEvent e = {0};
  e.xclient.type = ClientMessage;
  e.xclient.window = (Window)strtoul(argv[1], NULL, 0);
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
  XCloseDisplay(d);
  return 0;
}
CODE
}

# wait_window: the id of the quilbo window, once it is mapped.
wait_window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quilbo' 2>/dev/null | head -n1)
  [ -n "$id" ] || fail "no window appeared"
  echo "$id"
}

close_window() {
  "$WORK/close_window" "$1" || fail "cannot close window $1"
}

# start_recorded_live BIN [HOST OPTIONS...]: the window in $WORK/live, recording to
# $WORK/rec.txt and dumping its last screen to $WORK/live.bin, with $WORK/replay beside it for the
# replay; sets QUILBO_PID and WINDOW.
start_recorded_live() {
  local bin=$1
  shift
  mkdir "$WORK/live" "$WORK/replay"
  cd "$WORK/live" || fail "no working directory"
  QUILBO_DUMP_AT_EXIT="$WORK/live.bin" "$bin" "$@" --record "$WORK/rec.txt" /0 \
    >"$WORK/live.out" 2>"$WORK/live.err" &
  QUILBO_PID=$!
  WINDOW=$(wait_window)
}

# keys KEY COUNT: one key pressed COUNT times.
keys() {
  local list=()
  for _ in $(seq "$2"); do list+=("$1"); done
  xdotool key --delay 30 "${list[@]}"
}

# stroke N DX DY: the left button held while the mouse moves by DX, DY raw counts N times.
stroke() {
  xdotool mousedown 1
  for _ in $(seq "$1"); do
    xdotool mousemove_relative -- "$2" "$3"
    sleep 0.03
  done
  xdotool mouseup 1
}

# captured_pencil_stroke: after the title sequence, a click that captures the mouse in the
# middle of the window, then a pencil stroke in the zoom view.
captured_pencil_stroke() {
  sleep 7  # the title sequence
  xdotool mousemove --window "$WINDOW" 480 360 click 1
  sleep 0.3
  xdotool mousemove_relative -- -40 -20
  sleep 0.2
  stroke 10 4 2
  sleep 0.3
}

# wait_exit SECONDS: the exit code of quilbo, which must end within SECONDS.
wait_exit() {
  local pid=$QUILBO_PID
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "quilbo did not end within $1 s"
  wait "$pid"
  local code=$?
  QUILBO_PID=""
  return $code
}

# close_and_end: closes the window as a user does; quilbo must end within 10 s with exit code 0.
close_and_end() {
  close_window "$WINDOW"
  wait_exit 10
  local code=$?
  [ $code -eq 0 ] || fail "closing the window gave exit code $code"
}

# preview X Y: the colour of sprite pixel (X, Y) in the screen the live run dumped at its end
# ($WORK/live.bin; the preview is at (1, 13)).
preview() {
  od -An -tu1 -j $((320 * (13 + $2) + 1 + $1)) -N1 "$WORK/live.bin" | tr -d ' '
}

# painted_pixels COLOUR: the sprite pixels "X,Y" of that colour in $WORK/live.bin, one a line,
# row by row from the top.
painted_pixels() {
  od -An -v -tu1 -w320 "$WORK/live.bin" | sed -n '14,52p' |
    awk -v c="$1" '{ for (x = 2; x <= 63; x++) if ($x == c) printf "%d,%d\n", x - 2, NR - 1 }'
}

# png_size FILE: "WIDTHxHEIGHT" from the PNG header.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' ')
  set -- $bytes
  echo "$(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4))x$(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8))"
}

# The recording without its closing `quit`, then the given lines, then `quit`: a replay that
# also writes what the test compares, at the moment the live run ended.
replay_with() {
  local recording=$1
  shift
  sed '$d' "$recording"
  [ "$(tail -n1 "$recording")" = "quit" ] || fail "the recording does not end with quit"
  printf '%s\n' "$@" quit
}

# replay_ends_on_live_screen BIN: the recording $WORK/rec.txt replays headless, in
# $WORK/replay, to the screen the live run dumped at its end ($WORK/live.bin).
replay_ends_on_live_screen() {
  replay_with "$WORK/rec.txt" "dump screen $WORK/replay.bin" >"$WORK/replay.txt"
  cd "$WORK/replay" || fail "no replay directory"
  "$1" --headless --script "$WORK/replay.txt" /0 >"$WORK/replay.out" 2>"$WORK/replay.err"
  local code=$?
  [ $code -eq 0 ] || fail "the replay gave exit code $code"
  cmp -s "$WORK/live.bin" "$WORK/replay.bin" || fail "the replay ended on another screen"
}

# tone_lengths FILE: the length in milliseconds of each stretch of sound in 16-bit mono samples
# at 48 kHz, one a line (silences shorter than 2 ms do not split a stretch).
tone_lengths() {
  od -An -v -td2 -w2 "$1" | awk '
    $1 != 0 { if (start < 0) start = n; last = n }
    $1 == 0 && start >= 0 && n - last > 96 { printf "%d\n", (last - start + 1) / 48; start = -1 }
    { n++ }
    BEGIN { start = -1 }
    END { if (start >= 0) printf "%d\n", (last - start + 1) / 48 }'
}
