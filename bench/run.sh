#!/bin/bash
# Runs every benchmark of a build made with -DQUILBO_BENCH=ON, on a virtual display of its own.
# Usage: bench/run.sh BUILD_DIR
set -u
BUILD=$(realpath "${1:?usage: bench/run.sh BUILD_DIR}")
# The virtual display is started the way the end-to-end tests start theirs.
source "$(dirname "$0")/../tests/e2e/support/x11.bash"
start_display
# Measure with the sound the machine has, not the tests' sound file.
unset SDL_AUDIODRIVER SDL_DISKAUDIOFILE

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
