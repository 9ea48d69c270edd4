#!/bin/bash
# The editor in a web page: builds the page with emscripten, serves it on 127.0.0.1 and drives it
# in headless Chromium, comparing its canvas with the headless host's screen for the same input.
#
# Usage: web_page.sh PATH_TO_QUILBO
set -u
BIN=$(realpath "${1:?usage: $0 PATH_TO_QUILBO}")
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/quilbo-web-e2e.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

for tool in emcmake chromium node python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (make test installs it)"
done
[ -d "$HERE/web/node_modules/puppeteer-core" ] || fail "puppeteer-core is not installed (make test installs it)"

# The page from the same sources as the binary under test.
export NODE_PATH=/usr/share/nodejs
if [ ! -f "$ROOT/build-web/CMakeCache.txt" ]; then
  emcmake cmake -S "$ROOT" -B "$ROOT/build-web" -DCMAKE_BUILD_TYPE=Release >"$WORK/cmake.log" 2>&1 ||
    { cat "$WORK/cmake.log"; fail "cannot configure the web build"; }
fi
cmake --build "$ROOT/build-web" -j 6 >"$WORK/build.log" 2>&1 ||
  { tail -n 40 "$WORK/build.log"; fail "cannot build the web page"; }

# A save can be looked for on disk only once the program has its Files panel.
panels=0
grep -rqs "saveSprite" "$ROOT/src/files" && panels=1

node "$HERE/web/web_page_test.js" "$ROOT/build-web" "$BIN" "$ROOT/examples" "$WORK" "$panels"
