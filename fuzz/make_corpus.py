#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora into fuzz/corpus/<target>/ from the files in examples/:
each example file as it is, and a few damaged copies (cut short, a header that lies) so that
the fuzzer starts on both sides of every check. Run it from anywhere."""
import pathlib
import shutil

here = pathlib.Path(__file__).resolve().parent
examples = here.parent / "examples"
corpus = here / "corpus"


def seeds(target, pattern):
    files = sorted(examples.glob(pattern), key=lambda p: p.name.lower())
    return target, [(p.name, p.read_bytes()) for p in files]


def write(target, entries):
    folder = corpus / target
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    for name, data in entries:
        (folder / name).write_bytes(data)


def damaged(name, data, lie_at):
    """The file cut to half, cut inside its header, and with two bytes of its header raised."""
    lying = data[:lie_at] + bytes([0x3F, 0x02]) + data[lie_at + 2:]
    return [(name + ".half", data[: len(data) // 2]), (name + ".cut", data[:3]),
            (name + ".lying", lying)]


# Where each format's header can lie: the sprite's width, a name's length byte, the picture's
# Xmax (575: the right low byte, the wrong width).
for target, pattern, lie_at in [("sprite_file_fuzz", "*.spr", 0), ("palette_file_fuzz", "*.pal", 0),
                                ("animation_file_fuzz", "*.ani", 9),
                                ("pcx_picture_fuzz", "*.[pP][cC][xX]", 8)]:
    target, entries = seeds(target, pattern)
    extra = []
    for name, data in entries[:1]:
        extra += damaged(name, data, lie_at)
    if target == "pcx_picture_fuzz":
        for name, data in entries[:1]:
            # Without its palette: the data runs to the file's end.
            extra.append((name + ".nopalette", data[: len(data) - 769]))
    write(target, entries + extra)
    print(f"{target}: {len(entries) + len(extra)} seeds")
