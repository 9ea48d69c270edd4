#!/usr/bin/env bash
# Builds the Debian package from the build folder, lets lintian judge it (an error fails, the
# warnings are shown), unpacks it into a scratch root and runs both programs from there, with
# nothing of the build folder in reach.
set -euo pipefail
build="$1"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { # The packaged thumbnailer on a packaged example, as a file manager runs it.
env -u LD_LIBRARY_PATH "$root/usr/bin/quilbo-thumbnailer" -s 128 -- \
  "$root/usr/share/quilbo/examples/star.spr" "$work/star.png" || fail "the packaged thumbnailer does not run"
[ "$(head -c 4 "$work/star.png" | od -An -c | tr -d ' ')" = '211PNG' ] || fail "the thumbnail is not a PNG"
echo "deb check: $*" >&2; exit 1; }

for tool in dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (make test installs it)"
done
package="$(bash "$source_dir/tools/make_deb.sh" "$build" "$work")"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ "$(basename "$package")" = "quilbo_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "the package is called $(basename "$package")"

# lintian leaves a cache file of its own in the temporary folder: it goes with the scratch.
TMPDIR="$work" lintian --fail-on error "$package" || fail "lintian reports errors"

field() { dpkg-deb --field "$package" "$1"; }
[ "$(field Package)" = quilbo ] || fail "the package is called $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package is at $(field Version), the project at $version"
for library in libsdl2-2.0-0 libpng16-16 libgif7 libc6 libstdc++6; do
  field Depends | grep -q "$library" || fail "the package does not depend on $library"
done
# Every file belongs to root, whoever built the package.
owners="$(dpkg-deb --contents "$package" | awk '{print $2}' | sort -u)"
[ "$owners" = root/root ] || fail "files owned by $owners"

root="$work/root"
dpkg-deb --extract "$package" "$root"
for file in usr/bin/quilbo usr/bin/quilbo-convert usr/bin/quilbo-thumbnailer \
  usr/share/applications/quilbo.desktop \
  usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/quilbo.png \
  usr/share/icons/hicolor/scalable/apps/quilbo.svg \
  usr/share/mime/packages/quilbo.xml usr/share/thumbnailers/quilbo.thumbnailer \
  usr/share/quilbo/examples/{pal1.pal,star.spr,bounce.ani,SUNSET.PCX} usr/share/doc/quilbo/README.md \
  usr/share/man/man1/{quilbo,quilbo-convert,quilbo-thumbnailer}.1.gz \
  usr/share/metainfo/org.quilbo.quilbo.metainfo.xml \
  usr/share/doc/quilbo/copyright usr/share/doc/quilbo/changelog.gz; do
  [ -f "$root/$file" ] || fail "no $file in the package"
done
grep -qx 'License: MIT' "$root/usr/share/doc/quilbo/copyright" || fail "the copyright file names no MIT licence"
grep -q '<project_license>MIT</project_license>' "$root/usr/share/metainfo/org.quilbo.quilbo.metainfo.xml" ||
  fail "the metadata names no MIT licence"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.quilbo.quilbo.metainfo.xml" ||
  fail "the metadata lists no release $version"
for page in quilbo quilbo-convert quilbo-thumbnailer; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q '^\.TH' || fail "$page.1.gz is no manual page"
done

# The programs from the unpacked root only: the system's libraries, no build folder.
cd "$work"
env -u LD_LIBRARY_PATH "$root/usr/bin/quilbo" --help | grep -q -- '--headless' ||
  fail "the packaged quilbo does not run"
env -u LD_LIBRARY_PATH "$root/usr/bin/quilbo-convert" --help | grep -q 'quilbo-convert' ||
  fail "the packaged quilbo-convert does not run"
# The packaged thumbnailer on a packaged example, as a file manager runs it.
env -u LD_LIBRARY_PATH "$root/usr/bin/quilbo-thumbnailer" -s 128 -- \
  "$root/usr/share/quilbo/examples/star.spr" "$work/star.png" || fail "the packaged thumbnailer does not run"
[ "$(head -c 4 "$work/star.png" | od -An -c | tr -d ' ')" = '211PNG' ] || fail "the thumbnail is not a PNG"
echo "deb check: $(basename "$package") is clean for lintian and runs from a scratch root"
