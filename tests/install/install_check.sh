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
grep -qx 'Exec=quilbo %F' "$desktop" || fail "the desktop entry does not start quilbo with the files"
for type in application/x-quilbo-sprite application/x-quilbo-palette application/x-quilbo-animation \
  image/vnd.zbrush.pcx; do
  grep -q "^MimeType=.*$type;" "$desktop" || fail "the desktop entry does not open $type"
done
grep -qx 'Icon=quilbo' "$desktop" || fail "the desktop entry names another icon"

for size in 16 22 24 32 48 64 128 256; do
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

# The scalable icon, drawn by the renderer desktops use, at a small and a large size.
svg="$prefix/share/icons/hicolor/scalable/apps/quilbo.svg"
[ -f "$svg" ] || fail "no scalable icon"
for size in 16 512; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$prefix/svg-$size.png" 2>&1 ||
    fail "the scalable icon does not render"
  [ -s "$prefix/svg-$size.png" ] || fail "the scalable icon renders as nothing at $size pixels"
done

[ -f "$prefix/share/mime/packages/quilbo.xml" ] || fail "no file types"
[ -f "$prefix/share/thumbnailers/quilbo.thumbnailer" ] || fail "no thumbnailer entry"
[ -x "$prefix/bin/quilbo-thumbnailer" ] || fail "no executable bin/quilbo-thumbnailer"
# The examples the menu start copies, without the script that makes them, and the README.
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
for example in "$source_dir"/examples/*; do
  name="$(basename "$example")"
  installed="$prefix/share/quilbo/examples/$name"
  if [ "$name" = make_examples.py ]; then
    [ ! -e "$installed" ] || fail "the examples' script is installed"
  else
    cmp -s "$example" "$installed" || fail "the example $name is not installed as it is"
  fi
done
cmp -s "$source_dir/README.md" "$prefix/share/doc/quilbo/README.md" || fail "no README installed"

metainfo="$prefix/share/metainfo/org.quilbo.quilbo.metainfo.xml"
[ -f "$metainfo" ] || fail "no AppStream metadata"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metadata"
grep -q '<url type="homepage">https://' "$metainfo" || fail "the metadata has no homepage"
grep -q '<developer_name>.' "$metainfo" || fail "the metadata names no developer"
# Every screenshot the metadata shows is one of doc/screenshots/, published under the same name.
shots="$(grep -o 'screenshots/[a-z-]*\.png</image>' "$metainfo" | sed 's|</image>||')"
[ -n "$shots" ] || fail "the metadata shows no screenshots"
for shot in $shots; do
  [ -f "$source_dir/doc/$shot" ] || fail "the metadata shows $shot, which is not in doc/screenshots"
done
# The whole tree: the metadata's launchable must lead to the installed desktop entry.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli refuses the installed tree"

for page in quilbo-convert quilbo-thumbnailer; do
  warnings="$(groff -man -ww -z "$prefix/share/man/man1/$page.1" 2>&1)"
  [ -z "$warnings" ] || fail "the manual page of $page does not format cleanly: $warnings"
done
man="$prefix/share/man/man1/quilbo.1"
[ -f "$man" ] || fail "no manual page"
warnings="$(groff -man -ww -z "$man" 2>&1)"
[ -z "$warnings" ] || fail "the manual page does not format cleanly: $warnings"
for section in OPTIONS SCRIPTS FILES "Window hotkeys" "EXIT STATUS"; do
  grep -q "^\.S[HS] \"\?$section" "$man" || fail "the manual page has no $section"
done
echo "install check: all in place under a fresh prefix"
