#!/usr/bin/env bash
# The pictures of the docs are drawn again by the program and compared, pixel by pixel, with the
# committed ones, so that a change to a screen cannot leave a stale picture behind.
#
# Usage: screenshots_test.sh PATH_TO_QUILBO
set -euo pipefail
quilbo="${1:?usage: screenshots_test.sh PATH_TO_QUILBO}"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
pictures="$source_dir/doc/screenshots"
fresh="$(mktemp -d)"
trap 'rm -rf "$fresh"' EXIT

bash "$source_dir/tools/screenshots/draw.sh" "$quilbo" "$fresh"

stale=0
for drawn in "$fresh"/*.png; do
  name="$(basename "$drawn")"
  if [ ! -f "$pictures/$name" ]; then
    echo "doc/screenshots/$name is not committed"
    stale=1
  elif ! python3 "$source_dir/tools/screenshots/png_tool.py" same "$drawn" "$pictures/$name"; then
    echo "doc/screenshots/$name no longer shows what the program draws"
    stale=1
  fi
done
# A picture whose script is gone would never be checked again.
for committed in "$pictures"/*.png; do
  [ -e "$committed" ] || continue
  name="$(basename "$committed" .png)"
  if [ ! -f "$pictures/$name.script" ]; then
    echo "doc/screenshots/$name.png has no $name.script that draws it"
    stale=1
  fi
done
if [ "$stale" -ne 0 ]; then
  echo "Run 'make screenshots', look at the pictures, and commit them." >&2
  exit 1
fi
echo "screenshots: every picture matches what the program draws"
