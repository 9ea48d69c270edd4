#!/bin/bash
# Ctrl+F6 in the real window: a pencil stroke, then the timelapse of the sprite's history is
# written beside the work as quilbo-001.gif (the sprite has no name), the window says so on its
# standard error, and the host keeps the key to itself (the recording holds no key for it).
#
# Usage: sdl_timelapse_key.sh PATH_TO_QUILBO
source "$(dirname "$0")/support/x11.bash"

BIN=$(realpath "${1:?usage: $0 PATH_TO_QUILBO}")
start_display

start_recorded_live "$BIN" --mouse capture
captured_pencil_stroke
xdotool key ctrl+F6
sleep 1

close_window "$WINDOW"
wait_exit 10
code=$?
[ $code -eq 0 ] || fail "closing the window gave exit code $code"

gif="$WORK/live/quilbo-001.gif"
[ -s "$gif" ] || fail "no quilbo-001.gif beside the work: $(ls -a "$WORK/live")"
[ "$(head -c 6 "$gif")" = "GIF89a" ] || fail "quilbo-001.gif is not a GIF"
# The empty start and the stroke: two frames.
frames=$(gifsicle --info "$gif" | grep -c '+ image')
[ "$frames" -eq 2 ] || fail "the timelapse has $frames frames, not the empty start and the stroke"
grep -q 'timelapse saved as quilbo-001.gif' "$WORK/live.err" || fail "the window did not say so"
grep -qi 'f6' "$WORK/rec.txt" && fail "the host's key reached the recording"
echo "PASS"
