#!/usr/bin/env bash
# What a file manager makes of the program's files once the build is installed into a scratch
# root: the file types it names for the examples, for the same files without their extensions
# and for a Windows animated cursor that shares .ani, and the thumbnails it gets by running the
# thumbnailer entry's Exec line as desktops do (each word substituted, no shell), on every
# example and on hostile names and contents; and what the thumbnail service file managers ask
# makes of the examples.
set -euo pipefail
build="$(realpath "$1")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "file types check: $*" >&2; exit 1; }

for tool in update-mime-database xdg-mime gio gdbus dbus-run-session python3 timeout; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (make test installs it)"
done
root="$scratch/root"
cmake --install "$build" --prefix "$root" >/dev/null
update-mime-database "$root/share/mime" 2>/dev/null
# The scratch root's types come first; the system's own (the cursor's, PCX) after them. An empty
# home, so that nothing of the user's own is taken.
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_DATA_DIRS="$root/share:/usr/share" XDG_CURRENT_DESKTOP=GNOME
mkdir -p "$XDG_DATA_HOME"

files="$scratch/files"
mkdir "$files"
cp "$source_dir"/examples/*.{spr,pal,ani,PCX} "$files/"

# ---- File types

# A Windows animated cursor, made byte by byte: RIFF, ACON, an anih header of 36 bytes (one
# frame, one step, a rate of 10 jiffies, frames are icons) and a LIST fram with one 1x2 cursor.
python3 - "$files/cursor.ani" <<'EOF'
import struct, sys
def chunk(tag, data):
    return tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
anih = struct.pack("<9I", 36, 1, 1, 0, 0, 0, 0, 10, 1)
bitmap = struct.pack("<IiiHHIIiiII", 40, 1, 4, 1, 1, 0, 8, 0, 0, 2, 0) + bytes(4) + b"\xff" * 3 + bytes(9)
icon = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 1, 2, 0, 0, 0, 0, len(bitmap), 22)
body = b"ACON" + chunk(b"anih", anih) + chunk(b"LIST", b"fram" + chunk(b"icon", icon + bitmap))
open(sys.argv[1], "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
EOF

type_of() { xdg-mime query filetype "$1"; }
expect_type() {
  local got
  got="$(type_of "$1")"
  [ "$got" = "$2" ] || fail "$(basename "$1") is taken for '$got', not $2"
}
expected_type() {
  case "${1##*.}" in
    spr) echo application/x-quilbo-sprite ;;
    pal) echo application/x-quilbo-palette ;;
    ani) echo application/x-quilbo-animation ;;
    PCX) echo image/vnd.zbrush.pcx ;;
  esac
}
for example in "$files"/*; do
  [ "$(basename "$example")" = cursor.ani ] && continue
  expect_type "$example" "$(expected_type "$example")"
done
expect_type "$files/cursor.ani" application/x-navi-animation
# By content alone: the examples under names without an extension, and the cursor too.
mkdir "$scratch/bare"
for example in "$files"/*.{spr,pal,ani}; do
  name="$(basename "$example")"
  [ "$name" = cursor.ani ] && continue
  cp "$example" "$scratch/bare/${name%.*}"
  expect_type "$scratch/bare/${name%.*}" "$(expected_type "$example")"
done
cp "$files/cursor.ani" "$scratch/bare/cursor"
expect_type "$scratch/bare/cursor" application/x-navi-animation
# Text is not taken for one of the program's files.
printf 'pal1 is a palette\n%.0s' {1..100} >"$scratch/bare/notes"
expect_type "$scratch/bare/notes" text/plain
# gio itself agrees with what xdg-mime passed on.
gio info -a standard::content-type "$files/bounce.ani" | grep -q 'x-quilbo-animation' ||
  fail "gio does not take bounce.ani for an animation"

# ---- Thumbnails through the entry's Exec line

entry="$root/share/thumbnailers/quilbo.thumbnailer"
[ "$(head -n1 "$entry")" = "[Thumbnailer Entry]" ] || fail "the thumbnailer entry has no group"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
try_exec="$(sed -n 's/^TryExec=//p' "$entry")"
for type in application/x-quilbo-sprite application/x-quilbo-palette application/x-quilbo-animation; do
  grep -q "^MimeType=.*$type;" "$entry" || fail "the thumbnailer entry does not take $type"
done
export PATH="$root/bin:$PATH"
command -v "$try_exec" >/dev/null || fail "the entry's TryExec $try_exec is not found"

# Runs the Exec line as a desktop does: split into words, %s %u %i %o each replaced by one
# whole argument, no shell; within a time limit and a memory limit.
thumbnail() {  # INPUT OUTPUT SIZE
  local words=() argv=() word
  read -ra words <<<"$exec_line"
  for word in "${words[@]}"; do
    case "$word" in
      %s) argv+=("$3") ;;
      %i) argv+=("$1") ;;
      %o) argv+=("$2") ;;
      %u) argv+=("file://$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$1")") ;;
      %%) argv+=("%") ;;
      *) argv+=("$word") ;;
    esac
  done
  (ulimit -v 262144; timeout 10 "${argv[@]}")
}

# The palette the editor starts with, from the editor's own DAC after the title.
printf 'wait 8000\ndump dac %s\n' "$scratch/builtin.pal" >"$scratch/dac.script"
(cd "$scratch" && "$root/bin/quilbo" --headless --script dac.script)
[ "$(stat -c %s "$scratch/builtin.pal")" = 768 ] || fail "no palette from the editor's DAC"

out="$scratch/out"
mkdir "$out"
for size in 128 256; do
  for example in "$files"/*.{spr,pal}; do
    name="$(basename "$example")"
    thumbnail "$example" "$out/$name.png" "$size" || fail "no thumbnail of $name at $size"
    if [ "${name##*.}" = spr ]; then
      python3 "$source_dir/tests/install/thumbnail_pixels.py" "$out/$name.png" "$size" sprite \
        "$example" "$scratch/builtin.pal" || fail "the thumbnail of $name is wrong"
    else
      python3 "$source_dir/tests/install/thumbnail_pixels.py" "$out/$name.png" "$size" palette \
        "$example" || fail "the thumbnail of $name is wrong"
    fi
  done
  # An animation is its first frame, here on the built-in palette, which its name pal1 stands for.
  thumbnail "$files/bounce.ani" "$out/bounce.png" "$size" || fail "no thumbnail of bounce.ani"
  python3 "$source_dir/tests/install/thumbnail_pixels.py" "$out/bounce.png" "$size" sprite \
    "$files/ball1.spr" "$scratch/builtin.pal" || fail "the thumbnail of bounce.ani is wrong"
done

# A sprite is drawn on the editor's built-in palette even beside a pal1.pal of other colours;
# an animation on the palette it names, found beside it with its frame in any letter case.
mkdir "$scratch/own"
cp "$files/warm.pal" "$scratch/own/pal1.pal"
cp "$files/star.spr" "$files/warm.pal" "$scratch/own/"
python3 - "$scratch/own/WARMSTAR.ani" <<'EOF'
import sys
def name(text):
    return bytes([len(text)]) + text.encode().ljust(8, b"\0")
open(sys.argv[1], "wb").write(name("warm") + name("STAR") + name("") * 10 + bytes(22))
EOF
thumbnail "$scratch/own/star.spr" "$out/own-star.png" 128 || fail "no thumbnail of star.spr"
python3 "$source_dir/tests/install/thumbnail_pixels.py" "$out/own-star.png" 128 sprite \
  "$scratch/own/star.spr" "$scratch/builtin.pal" || fail "a sprite is not drawn on the built-in palette"
thumbnail "$scratch/own/WARMSTAR.ani" "$out/own-ani.png" 128 || fail "no thumbnail of WARMSTAR.ani"
python3 "$source_dir/tests/install/thumbnail_pixels.py" "$out/own-ani.png" 128 sprite \
  "$scratch/own/star.spr" "$scratch/own/warm.pal" || fail "an animation is not drawn on its palette"

# Hostile names: each a copy of star.spr, run from its folder under a relative name, so that a
# name that looks like an option or like shell is passed on as it is. Nothing but the output
# may appear.
hostile="$scratch/hostile"
mkdir "$hostile"
names=(-o.spr --help.spr "-s 1.spr" "a b.spr" '$(touch pwned).spr' '`touch pwned`.spr'
  ';touch pwned;.spr' "'\".spr" $'new\nline.spr' '%i %o.spr' 'ünï.spr' '*.spr')
for name in "${names[@]}"; do cp "$files/star.spr" "$hostile/$name"; done
for name in "${names[@]}"; do
  before="$(ls -A "$hostile" | sort)"
  output="-$name.png"
  (cd "$hostile" && thumbnail "$name" "$output" 128) || fail "no thumbnail of the file named '$name'"
  python3 "$source_dir/tests/install/thumbnail_pixels.py" "$hostile/$output" 128 sprite \
    "$hostile/$name" "$scratch/builtin.pal" || fail "the thumbnail of '$name' is wrong"
  rm -f -- "$hostile/$output"
  [ "$(ls -A "$hostile" | sort)" = "$before" ] || fail "running on '$name' left other files"
done

# Hostile contents: each refused, at once, with no output and nothing left beside it.
bad="$scratch/bad"
mkdir "$bad"
mkfifo "$bad/pipe.spr"
ln -s /dev/zero "$bad/zero.pal"
ln -s /dev/urandom "$bad/random"
mkdir "$bad/folder.ani"
head -c 50000000 /dev/zero >"$bad/huge.spr"
head -c 50000000 /dev/zero >"$bad/huge.ani"
printf '\xff\xff\xff\xff' >"$bad/lying.spr"        # 65536 x 65536 pixels claimed
printf '\x3d\x00\x26\x00tiny' >"$bad/short.spr"     # 62 x 39 claimed, 4 pixels given
printf '\x3e\x00\x00\x00%063d' 0 >"$bad/wide.spr"    # 63 x 1: wider than the editor takes
head -c 700 "$files/pal1.pal" >"$bad/short.pal"
: >"$bad/empty.spr"
cp "$files/cursor.ani" "$bad/cursor.ani"
head -c 3000 /dev/urandom >"$bad/noise"
python3 - "$bad" <<'EOF'
import os, sys
def name(text):
    return bytes([len(text)]) + text.encode().ljust(8, b"\0")
def animation(palette, first, lengths=None):
    return name(palette) + name(first) + name("") * 10 + bytes(22)
folder = sys.argv[1]
# Frames whose names lead out of the folder, and one whose sprite is the animation itself.
open(os.path.join(folder, "up.ani"), "wb").write(animation("../pal1", "../star"))
open(os.path.join(folder, "root.ani"), "wb").write(animation("pal1", "/etc/pa"))
open(os.path.join(folder, "empty.ani"), "wb").write(animation("pal1", ""))
open(os.path.join(folder, "long.ani"), "wb").write(bytes([200]) + b"x" * 129)
EOF
cp "$files/star.spr" "$scratch/star.spr"  # what ../star would find
for input in "$bad"/*; do
  name="$(basename "$input")"
  before="$(ls -A "$bad" | sort)"
  set +e
  thumbnail "$input" "$bad/out.png" 128 2>/dev/null
  code=$?
  set -e
  [ "$code" = 1 ] || fail "the thumbnailer ends with $code on $name, not 1"
  [ ! -e "$bad/out.png" ] || fail "a thumbnail was written for $name"
  [ "$(ls -A "$bad" | sort)" = "$before" ] || fail "running on $name left files beside it"
done
# An output that cannot be written leaves nothing, and an output that is a link is replaced, not
# written through.
set +e
thumbnail "$files/star.spr" "$scratch/no-such-folder/out.png" 128 2>/dev/null
code=$?
set -e
[ "$code" = 1 ] || fail "an unwritable output ends with $code, not 1"
echo keep >"$scratch/target"
ln -s "$scratch/target" "$out/link.png"
thumbnail "$files/star.spr" "$out/link.png" 128 || fail "no thumbnail over a link"
[ "$(cat "$scratch/target")" = keep ] || fail "the thumbnail was written through a link"
[ ! -e "$hostile/pwned" ] && [ ! -e "$scratch/pwned" ] || fail "a file name ran as a command"

# ---- A file manager's thumbnail service

# The service file managers ask over D-Bus (tumbler), on a session bus of its own: it finds the
# entry among the scratch root's thumbnailers, runs it on each example and keeps what it made in
# the thumbnail cache under the MD5 of the file's URI, where the pictures must be the same.
ls /usr/share/dbus-1/services/*.Thumbnailer1.service >/dev/null 2>&1 ||
  fail "no thumbnail service is installed (make test installs tumbler)"
export XDG_CACHE_HOME="$scratch/home/.cache"
uri_of() { python3 -c 'import sys, urllib.parse; print("file://" + urllib.parse.quote(sys.argv[1]))' "$1"; }
queued=()
for example in "$files"/*.{spr,pal,ani}; do
  [ "$(basename "$example")" = cursor.ani ] && continue
  queued+=("$(uri_of "$example")" "$(expected_type "$example")")
done
timeout 60 dbus-run-session -- bash "$source_dir/tests/install/thumbnail_service.sh" \
  "$scratch/supported" "${queued[@]}" 2>"$scratch/service.log" || fail "the thumbnail service did not run: $(grep -v "fd limit" "$scratch/service.log")"
for type in application/x-quilbo-sprite application/x-quilbo-palette application/x-quilbo-animation; do
  grep -q "'$type'" "$scratch/supported" || fail "the thumbnail service does not offer $type"
done
for example in "$files"/*.{spr,pal,ani}; do
  name="$(basename "$example")"
  [ "$name" = cursor.ani ] && continue
  cached="$XDG_CACHE_HOME/thumbnails/normal/$(printf '%s' "$(uri_of "$example")" | md5sum | cut -d' ' -f1).png"
  [ -f "$cached" ] || fail "the thumbnail service made no thumbnail of $name"
  case "$name" in
    *.spr) set -- sprite "$example" "$scratch/builtin.pal" ;;
    *.pal) set -- palette "$example" ;;
    *.ani) set -- sprite "$files/ball1.spr" "$scratch/builtin.pal" ;;
  esac
  python3 "$source_dir/tests/install/thumbnail_pixels.py" "$cached" 128 "$@" ||
    fail "the thumbnail service's picture of $name is wrong"
done
echo "file types check: the types, the cursor and the thumbnails are as a desktop needs them"
