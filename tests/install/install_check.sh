#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop gets: the binary, the desktop
# entry, the icons at their sizes, the manual page and the AppStream metadata, each with the tool
# that desktops and software centres use to read it.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/quilbo" ] || fail "no executable bin/quilbo"
"$prefix/bin/quilbo" --help | grep -q -- "--headless" || fail "the installed quilbo does not run"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
for program in quilbo quilbo-convert; do
  shown="$("$prefix/bin/$program" --version)"
  [ "$shown" = "$program $version" ] || fail "$program --version says '$shown', not '$program $version'"
done

desktop="$prefix/share/applications/quilbo.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
grep -qx 'Categories=Graphics;.*' "$desktop" || fail "the desktop entry is not in Graphics"
grep -qx 'Exec=quilbo' "$desktop" || fail "the desktop entry does not start quilbo"
grep -qx 'Icon=quilbo' "$desktop" || fail "the desktop entry names another icon"

for size in 48 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/quilbo.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # The PNG signature, then the width and height of the image header as big-endian numbers.
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
    fail "the ${size}x${size} icon is not a PNG"
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
    fail "the ${size}x${size} icon is ${width}x${height}"
done

metainfo="$prefix/share/metainfo/org.quilbo.quilbo.metainfo.xml"
[ -f "$metainfo" ] || fail "no AppStream metadata"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metadata"
# The whole tree: the metadata's launchable must lead to the installed desktop entry.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli refuses the installed tree"

man="$prefix/share/man/man1/quilbo.1"
[ -f "$man" ] || fail "no manual page"
warnings="$(groff -man -ww -z "$man" 2>&1)"
[ -z "$warnings" ] || fail "the manual page does not format cleanly: $warnings"
for section in OPTIONS SCRIPTS FILES "Window hotkeys" "EXIT STATUS"; do
  grep -q "^\.S[HS] \"\?$section" "$man" || fail "the manual page has no $section"
done
echo "install check: all in place under a fresh prefix"
