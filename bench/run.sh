#!/bin/bash
# Runs every benchmark of a build made with -DQUILBO_BENCH=ON, on a virtual display of its own.
# Usage: bench/run.sh BUILD_DIR
set -u
BUILD=$(realpath "${1:?usage: bench/run.sh BUILD_DIR}")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/quilbo-bench.XXXXXX")
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "bench/run.sh: $tool is not installed"; exit 1; }
done
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  sleep 0.1
done
[ -s "$WORK/display" ] || { echo "bench/run.sh: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
unset WAYLAND_DISPLAY

status=0
found=0
for bench in "$BUILD"/*_bench; do
  [ -x "$bench" ] || continue
  found=1
  echo "== $(basename "$bench")"
  "$bench" || { echo "$(basename "$bench") failed"; status=1; }
  echo
done
[ $found -eq 1 ] || { echo "bench/run.sh: no benchmarks in $BUILD (configure with -DQUILBO_BENCH=ON)"; exit 1; }
exit $status
