#!/usr/bin/env bash
# Builds quilbo_VERSION_ARCH.deb from a build folder: the files `cmake --install` puts under
# /usr (the programs stripped, the desktop entry, icons, file types, thumbnailer, manual pages,
# AppStream metadata, examples and README), the copyright file and changelog Debian wants in
# /usr/share/doc/quilbo, and the control file with the dependencies read from the programs'
# shared libraries.
#
# Usage: make_deb.sh BUILD_DIR OUT_DIR    (prints the path of the package it wrote)
set -euo pipefail
build="$(realpath "${1:?usage: make_deb.sh BUILD_DIR OUT_DIR}")"
out="$(realpath "${2:?usage: make_deb.sh BUILD_DIR OUT_DIR}")"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
debian="$source_dir/packaging/debian"
fail() { echo "make_deb.sh: $*" >&2; exit 1; }

for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (make deb installs it)"
done

# The version is the project's own, set once in CMakeLists.txt.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || fail "$build has no project version; configure it with cmake first"
changelog_version="$(sed -n '1s/^quilbo (\([^)]*\)).*/\1/p' "$debian/changelog")"
[ "$changelog_version" = "$version" ] ||
  fail "packaging/debian/changelog starts at $changelog_version, the project is at $version"
arch="$(dpkg --print-architecture)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/src/debian/quilbo"
umask 022
DESTDIR="$root" cmake --install "$build" --prefix /usr --strip >/dev/null
# The compilers' version notes are of no use in an installed program.
strip --remove-section=.comment "$root"/usr/bin/*

doc="$root/usr/share/doc/quilbo"
# Debian keeps the licence in the copyright file, in the machine-readable form.
rm -f "$doc/LICENSE"
{ cat "$debian/copyright.in"; sed -e '1,4d' -e 's/^$/./' -e 's/^/ /' "$source_dir/LICENSE"; } \
  >"$doc/copyright"
# The package is made by the project itself (a native package: no Debian revision), so its
# changelog is changelog.gz.
gzip -9n <"$debian/changelog" >"$doc/changelog.gz"
for page in "$root"/usr/share/man/man1/*.1; do gzip -9n "$page"; done

# Every file readable by all and written by its owner only, whatever the build folder's modes.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root"/usr/bin/*

# dpkg-shlibdeps reads the packages of the libraries the programs load; it finds the tree by
# its DEBIAN folder, and wants a source package's control file beside it.
mkdir "$root/DEBIAN"
printf 'Source: quilbo\n\nPackage: quilbo\nArchitecture: any\n' >"$scratch/src/debian/control"
depends="$(cd "$scratch/src" && dpkg-shlibdeps -O "$root"/usr/bin/* |
  sed -n 's/^shlibs:Depends=//p')"
[ -n "$depends" ] || fail "dpkg-shlibdeps found no dependencies"

installed_size="$(du -sk --exclude=DEBIAN "$root" | cut -f1)"
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@INSTALLED_SIZE@/$installed_size/" \
  -e "s/@DEPENDS@/$depends/" "$debian/control.in" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$out"
package="$out/quilbo_${version}_${arch}.deb"
dpkg-deb --build --root-owner-group "$root" "$package" >/dev/null
echo "$package"
