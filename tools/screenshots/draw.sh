#!/usr/bin/env bash
# Draws the pictures of the docs with the program itself: every doc/screenshots/NAME.script runs
# headless, in English, in a fresh copy of examples/, and its `shot NAME.png` is scaled up with
# sharp pixels into OUT_DIR/NAME.png.
#
# Usage: draw.sh PATH_TO_QUILBO OUT_DIR
set -euo pipefail
quilbo="$(realpath "${1:?usage: draw.sh PATH_TO_QUILBO OUT_DIR}")"
out="$(realpath "${2:?usage: draw.sh PATH_TO_QUILBO OUT_DIR}")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$out"
for script in "$source_dir"/doc/screenshots/*.script; do
  name="$(basename "$script" .script)"
  work="$scratch/$name"
  mkdir "$work"
  cp "$source_dir"/examples/*.spr "$source_dir"/examples/*.pal "$source_dir"/examples/*.ani \
    "$source_dir"/examples/*.PCX "$work"/
  (cd "$work" && "$quilbo" --headless --script "$script" /0 >/dev/null) ||
    { echo "draw.sh: $name.script failed" >&2; exit 1; }
  [ -f "$work/$name.png" ] || { echo "draw.sh: $name.script took no shot $name.png" >&2; exit 1; }
  python3 "$source_dir/tools/screenshots/png_tool.py" scale "$work/$name.png" "$out/$name.png"
done
