#!/usr/bin/env python3
"""quilbo-convert as a whole program: round trips, outputs read back by independent readers,
refusals with their messages and exit codes.
Usage: convert_test.py PATH_TO_QUILBO_CONVERT EXAMPLES_DIR"""
import json
import re
import os
import resource
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from independent_readers import (animation_file, colour_table, crop, default_palette,  # noqa
                                 hex_palette, jasc_palette, png_chunk, read_hex_palette, read_pcx,
                                 read_png, sprite_file, widen, write_pcx, write_png)

CONVERTER = EXAMPLES = EDITOR = None


class ConverterCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="convert-test-")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def put(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)
        return self.path(name)

    def get(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def run_converter(self, *args):
        done = subprocess.run([CONVERTER, *args], capture_output=True, text=True, timeout=60)
        return done.returncode, done.stdout, done.stderr

    def convert(self, *args):
        """A run that succeeds; standard error may hold only notes on where the colours came
        from, which are returned."""
        code, _, err = self.run_converter(*args)
        self.assertEqual(code, 0, err)
        notes = err.splitlines()
        for line in notes:
            self.assertRegex(line, r"^quilbo-convert: .+: (colours from (pal1\.pal beside it|the "
                                   r"built-in palette)|no frame has a time|\d+ colours? given|"
                                   r"read as |byte \d+ )")
        return notes

    def refused(self, args, code, words):
        """The run fails with the code, one line naming the reason, and leaves no file behind."""
        before = set(os.listdir(self.dir))
        got, out, err = self.run_converter(*args)
        self.assertEqual(got, code, err)
        self.assertEqual(out, "")
        first = err.splitlines()[0]
        self.assertTrue(first.startswith("quilbo-convert: "), err)
        self.assertIn(words, first)
        self.assertEqual(set(os.listdir(self.dir)), before, "a file was left behind")
        return first


def lzw_decode(stream, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    value, nbits, size = 0, 0, min_size + 1
    table = [bytes([i]) for i in range(clear)] + [b"", b""]
    out, prev = bytearray(), None
    for byte in stream:
        value |= byte << nbits
        nbits += 8
        while nbits >= size:
            code = value & ((1 << size) - 1)
            value >>= size
            nbits -= size
            if code == clear:
                table, size, prev = table[:clear + 2], min_size + 1, None
                continue
            if code == end:
                return bytes(out)
            if code < len(table):
                entry = table[code]
                if prev is not None:
                    table.append(prev + entry[:1])
            else:
                entry = prev + prev[:1]
                table.append(entry)
            out += entry
            prev = entry
            if len(table) == (1 << size) and size < 12:
                size += 1
    return bytes(out)


def sprite_of(data):
    width, height = struct.unpack("<HH", data[:4])
    width, height = width + 1, height + 1
    return width, height, data[4:4 + width * height]


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


def all_values_palette():
    """Every 6-bit value in every component somewhere."""
    return bytes((i * 7 + c * 13) % 64 for i in range(256) for c in range(3))


def colours_of(pal):
    """The 8-bit colours of a 6-bit palette file's bytes."""
    return [tuple(widen(v) for v in pal[i:i + 3]) for i in range(0, 768, 3)]


def narrow(v):
    """The 6-bit value whose widening is nearest v."""
    return min(range(64), key=lambda d: (abs(widen(d) - v), d))


def palette_of(colours, black=False):
    """The 6-bit palette file of up to 256 8-bit colours, the rest from the built-in palette (or
    black)."""
    given = bytes(narrow(v) for c in colours for v in c)
    return given + (bytes(768) if black else default_palette())[len(given):]


class SpriteTest(ConverterCase):
    def test_round_trip_is_exact_and_png_is_indexed(self):
        # Examples and edge cases: the smallest sprite, the largest, colour 0 and colour 255.
        cases = {name: read_file(os.path.join(EXAMPLES, name))
                 for name in ("star.spr", "ball1.spr")}
        cases["one0.spr"] = sprite_file(1, 1, [0])
        cases["one255.spr"] = sprite_file(1, 1, [255])
        cases["full.spr"] = sprite_file(62, 39, [(x * 5 + y * 3) % 256 for y in range(39)
                                                 for x in range(62)])
        shutil.copy(os.path.join(EXAMPLES, "pal1.pal"), self.path("pal1.pal"))
        pal = read_file(os.path.join(EXAMPLES, "pal1.pal"))
        for name, data in cases.items():
            with self.subTest(name):
                self.put(name, data)
                self.convert(self.path(name), self.path("out.png"))
                png = read_png(self.get("out.png"))
                width, height, pixels = sprite_of(data)
                self.assertEqual((png["width"], png["height"], png["colour"]), (width, height, 3))
                self.assertEqual(png["pixels"], pixels)
                self.assertEqual(png["palette"],
                                 [tuple(widen(v) for v in pal[i:i + 3]) for i in range(0, 768, 3)])
                self.assertEqual(png["trns"], b"\0")
                self.convert(self.path("out.png"), self.path("back.spr"))
                self.assertEqual(self.get("back.spr"), data)

    def test_filler_of_the_input_is_not_carried(self):
        self.put("s.spr", sprite_file(3, 2, [1, 2, 3, 4, 5, 6], filler=0xAA))
        self.convert(self.path("s.spr"), self.path("s.png"))
        self.convert(self.path("s.png"), self.path("t.spr"))
        self.assertEqual(self.get("t.spr"), sprite_file(3, 2, [1, 2, 3, 4, 5, 6]))

    def test_palette_choice(self):
        self.put("s.spr", sprite_file(2, 1, [0, 255]))
        # Without pal1.pal beside the sprite: the built-in colours, and a note says so.
        notes = self.convert(self.path("s.spr"), self.path("a.png"))
        self.assertEqual(notes, ["quilbo-convert: %s: colours from the built-in palette"
                                 % self.path("s.spr")])
        self.assertEqual(read_png(self.get("a.png"))["palette"][255], (255, 255, 255))
        builtin = default_palette()
        self.assertEqual(read_png(self.get("a.png"))["palette"][1],
                         tuple(widen(v) for v in builtin[3:6]))
        # pal1.pal beside it is found whatever its letter case.
        self.put("PAL1.PAL", bytes([1, 2, 3]) * 256)
        notes = self.convert(self.path("s.spr"), self.path("b.png"))
        self.assertEqual(notes, ["quilbo-convert: %s: colours from pal1.pal beside it"
                                 % self.path("s.spr")])
        self.assertEqual(read_png(self.get("b.png"))["palette"][255], (4, 8, 12))
        # --palette wins over both, and needs no note.
        other = self.put("other.pal", all_values_palette())
        self.assertEqual(self.convert(self.path("s.spr"), self.path("c.png"), "--palette", other),
                         [])
        self.assertEqual(read_png(self.get("c.png"))["palette"],
                         [tuple(widen(v) for v in all_values_palette()[i:i + 3])
                          for i in range(0, 768, 3)])

    def test_opaque_and_scale(self):
        self.put("s.spr", sprite_file(2, 2, [0, 1, 2, 3]))
        self.convert(self.path("s.spr"), self.path("s.png"), "--opaque", "--scale", "3")
        png = read_png(self.get("s.png"))
        self.assertIsNone(png["trns"])
        self.assertEqual((png["width"], png["height"]), (6, 6))
        self.assertEqual(png["pixels"], bytes([0, 0, 0, 1, 1, 1] * 3 + [2, 2, 2, 3, 3, 3] * 3))

    def test_rgb_png_takes_nearest_colours(self):
        builtin = [tuple(widen(v) for v in default_palette()[i:i + 3]) for i in range(0, 768, 3)]
        # Exact palette colours, a near one, opaque black, and a fully transparent pixel.
        near = tuple(min(255, c + 3) for c in builtin[100])
        rgba = [(*builtin[7], 255), (*near, 255), (0, 0, 0, 255), (9, 9, 9, 0)]
        rows = [[s for p in rgba for s in p]]
        self.put("rgba.png", write_png(4, 1, rows, colour=6))
        self.assertIn("built-in", self.convert(self.path("rgba.png"), self.path("a.spr"))[0])
        _, _, pixels = sprite_of(self.get("a.spr"))
        # The built-in colours have one black, colour 0, the sprite's empty pixel.
        self.assertEqual(pixels, bytes([7, 100, 0, 0]))
        # Where the palette has a second black, opaque black takes it.
        pal = bytearray(default_palette())
        pal[16 * 3:16 * 3 + 3] = bytes(3)
        self.put("pal1.pal", bytes(pal))
        self.convert(self.path("rgba.png"), self.path("b.spr"))
        self.assertEqual(sprite_of(self.get("b.spr"))[2], bytes([7, 100, 16, 0]))

    def test_other_png_kinds_are_read(self):
        # The same 5x3 picture as 16-bit RGB, interlaced RGB, 2-bit indexed and grey.
        builtin = [tuple(widen(v) for v in default_palette()[i:i + 3]) for i in range(0, 768, 3)]
        indices = [[(x + y * 5) % 4 + 1 for x in range(5)] for y in range(3)]
        rgb = [[s for i in row for s in builtin[i]] for row in indices]
        self.put("plain.png", write_png(5, 3, rgb, colour=2))
        self.put("deep.png", write_png(5, 3, [[s * 257 for s in r] for r in rgb], colour=2,
                                       depth=16))
        self.put("laced.png", write_png(5, 3, rgb, colour=2, interlace=True))
        self.put("packed.png", write_png(5, 3, indices, colour=3, depth=4, palette=builtin[:16]))
        # An indexed PNG keeps its indices: no palette is taken, so no note.
        self.assertEqual(self.convert(self.path("packed.png"), self.path("packed.spr")), [])
        self.convert(self.path("plain.png"), self.path("plain.spr"))
        expected = self.get("plain.spr")
        self.assertEqual(sprite_of(expected)[2], bytes(i for r in indices for i in r))
        for name in ("deep", "laced", "packed"):
            with self.subTest(name):
                self.convert(self.path(name + ".png"), self.path(name + ".spr"))
                self.assertEqual(self.get(name + ".spr"), expected)
        # Grey 255 is the built-in white, 255.
        self.put("grey.png", write_png(1, 1, [[255]], colour=0))
        self.convert(self.path("grey.png"), self.path("grey.spr"))
        self.assertEqual(sprite_of(self.get("grey.spr"))[2], b"\xff")

    def test_picture_sized_sprites(self):
        rows = [[(x + y) % 256 for x in range(320)] for y in range(200)]
        self.put("big.png", write_png(320, 200, rows, colour=3, palette=[(0, 0, 0)] * 256))
        self.refused([self.path("big.png"), self.path("big.spr")], 1, "larger than 62x39")
        self.convert(self.path("big.png"), self.path("big.spr"), "--picture")
        data = self.get("big.spr")
        self.assertEqual(len(data), 8 * 40 * 200 + 6)
        self.assertEqual(sprite_of(data)[2], bytes(v for r in rows for v in r))
        self.convert(self.path("big.spr"), self.path("again.png"))
        self.assertEqual(read_png(self.get("again.png"))["pixels"], sprite_of(data)[2])


class PaletteTest(ConverterCase):
    def test_gimp_round_trip_is_exact(self):
        cases = {"pal1": read_file(os.path.join(EXAMPLES, "pal1.pal")),
                 "every": all_values_palette()}
        for name, data in cases.items():
            with self.subTest(name):
                self.put(name + ".pal", data)
                self.convert(self.path(name + ".pal"), self.path(name + ".gpl"))
                lines = self.get(name + ".gpl").decode().splitlines()
                self.assertEqual(lines[0], "GIMP Palette")
                self.assertIn("Name: " + name, lines)
                colours = [tuple(int(v) for v in line.split()[:3]) for line in lines
                           if line[:1].isspace() or line[:1].isdigit()]
                self.assertEqual(colours, [tuple(widen(v) for v in data[i:i + 3])
                                           for i in range(0, 768, 3)])
                self.convert(self.path(name + ".gpl"), self.path("back.pal"))
                self.assertEqual(self.get("back.pal"), data)
        self.assertEqual(widen(63), 255)
        self.assertEqual(widen(1), 4)

    def test_foreign_gimp_palette(self):
        text = ("\ufeffGIMP Palette\r\nName: Some tool's palette\r\nColumns: 8\r\n# comment\r\n"
                "255 255 255 White\r\n  0   0   0\r\n 128\t64 2 Brownish\r\n")
        self.put("x.gpl", text.encode("utf-8"))
        self.convert(self.path("x.gpl"), self.path("x.pal"))
        pal = self.get("x.pal")
        # Nearest DAC values; colours the file does not list are the built-in ones, so that the
        # editor's own buttons keep their colours, or black when asked.
        self.assertEqual(pal[:9], bytes([63, 63, 63, 0, 0, 0, 32, 16, 0]))
        self.assertEqual(pal[9:], default_palette()[9:])
        notes = self.convert(self.path("x.gpl"), self.path("y.pal"), "--fill", "black")
        self.assertEqual(notes, ["quilbo-convert: %s: 3 colours given; the other 253 are black"
                                 % self.path("x.gpl")])
        self.assertEqual(self.get("y.pal"), pal[:9] + bytes(759))

    def test_swatch_sheet(self):
        data = all_values_palette()
        self.put("p.pal", data)
        self.convert(self.path("p.pal"), self.path("p.png"), "--scale", "2")
        png = read_png(self.get("p.png"))
        self.assertEqual((png["width"], png["height"], png["trns"]), (32, 32, None))
        self.assertEqual(png["pixels"][32 * 2 * 3 + 2 * 5], 3 * 16 + 5)
        self.assertEqual(png["palette"][200], tuple(widen(v) for v in data[600:603]))


class PaletteFormatTest(ConverterCase):
    """Palettes as palette sites and other programs write them, each file made by hand from the
    format's description, read into the editor's 6-bit palette file."""

    def test_each_format_to_pal(self):
        three = [(255, 0, 0), (0, 128, 255), (4, 4, 4)]
        three_pal = palette_of(three)
        self.assertEqual(three_pal[:9], bytes([63, 0, 0, 0, 32, 63, 1, 1, 1]))
        every = colours_of(all_values_palette())
        sheet = [[s for c in three * 4 for s in c] + [0] * 3 * 4]  # 16 pixels in one row
        cases = [
            # name, file, the palette expected
            ("site.hex", b"#FF0000\r\n\r\n0080ff\r\n  040404  \r\n", three_pal),
            ("every.hex", hex_palette(every), all_values_palette()),
            ("hashes.hex", hex_palette(three, eol="\n", hash_mark=True), three_pal),
            ("jasc.pal", jasc_palette(three), three_pal),
            ("every_jasc.pal", jasc_palette(every, eol="\n"), all_values_palette()),
            ("table.act", colour_table(three), palette_of(three, black=True)),
            ("every.act", colour_table(every), all_values_palette()),
            # The count ends the colours: entries after it are the built-in ones.
            ("counted.act", colour_table(three + [(9, 9, 9)], count=3, transparent=1), three_pal),
            ("row.png", write_png(16, 1, sheet, colour=2),
             palette_of((three * 4) + [(0, 0, 0)] * 4)),
            ("binary.pal", all_values_palette(), all_values_palette()),
        ]
        for name, data, expected in cases:
            with self.subTest(name):
                self.put(name, data)
                os.makedirs(self.path("out"), exist_ok=True)
                self.convert(self.path(name), self.path("out/p.pal"))
                self.assertEqual(self.get("out/p.pal"), expected)

    def test_pal_to_hex_and_back(self):
        data = all_values_palette()
        self.put("p.pal", data)
        self.convert(self.path("p.pal"), self.path("p.hex"))
        text = self.get("p.hex").decode("ascii")
        self.assertEqual(text, text.lower())
        self.assertRegex(text, "^([0-9a-f]{6}\n){256}$")
        self.assertRegex(text, "[a-f]")
        self.assertEqual(read_hex_palette(self.get("p.hex")), colours_of(data))
        self.convert(self.path("p.hex"), self.path("back.pal"))
        self.assertEqual(self.get("back.pal"), data)

    def test_jasc_is_a_pal_everywhere(self):
        # Told from the editor's own .pal by its first line, wherever a .pal is read.
        colours = [(255, 255, 255), (0, 0, 0), (255, 0, 255)]
        self.put("jasc.pal", jasc_palette(colours))
        self.convert(self.path("jasc.pal"), self.path("j.hex"))
        self.assertEqual(read_hex_palette(self.get("j.hex"))[:4],
                         colours + [colours_of(default_palette())[3]])
        self.put("s.spr", sprite_file(3, 1, [0, 1, 2]))
        for palette in ("jasc.pal", "site.hex"):
            with self.subTest(palette):
                self.put("site.hex", hex_palette(colours))
                self.convert(self.path("s.spr"), self.path("s.png"), "--palette",
                             self.path(palette))
                self.assertEqual(read_png(self.get("s.png"))["palette"][:3], colours)
        # Beside a sprite too, even at exactly the 768 bytes of the editor's own palette.
        text = jasc_palette(colours)
        self.put("PAL1.PAL", text + b"\r\n" * ((768 - len(text)) // 2) + b"\n" * (len(text) % 2))
        self.assertEqual(len(self.get("PAL1.PAL")), 768)
        notes = self.convert(self.path("s.spr"), self.path("b.png"))
        self.assertEqual(notes, [
            "quilbo-convert: %s: colours from pal1.pal beside it" % self.path("s.spr"),
            "quilbo-convert: %s: pal1.pal: 3 colours given; the other 253 are the built-in "
            "palette's, so the editor keeps its own colours (--fill black makes them black)"
            % self.path("s.spr")])
        self.assertEqual(read_png(self.get("b.png"))["palette"],
                         colours + colours_of(default_palette())[3:])

    def test_larger_palettes_and_bytes_over_63(self):
        # GIMP's own palettes of 448 colours: refused, or the first 256 kept.
        many = [(widen(i % 64), widen(i * 7 % 64), widen(i * 3 % 64)) for i in range(448)]
        self.put("big.gpl", ("GIMP Palette\n" + "".join("%d %d %d\n" % c for c in many))
                 .encode())
        self.refused([self.path("big.gpl"), self.path("b.pal")], 1,
                     "has 448 colours, more than the 256 a palette holds (--first 256 keeps the "
                     "first 256)")
        notes = self.convert(self.path("big.gpl"), self.path("b.pal"), "--first", "256")
        self.assertEqual(notes, ["quilbo-convert: %s: 448 colours given, the first 256 kept"
                                 % self.path("big.gpl")])
        self.assertEqual(self.get("b.pal"), palette_of(many[:256]))
        # A raw palette with a byte over 63 is taken as the display takes it, its low 6 bits...
        raw = bytearray(all_values_palette())
        raw[37], raw[500] = 200, 64
        self.put("raw.pal", bytes(raw))
        notes = self.convert(self.path("raw.pal"), self.path("raw.hex"))
        self.assertEqual(notes, ["quilbo-convert: %s: byte 37 (the green of colour 12) is 200, "
                                 "over 63: such bytes are taken as their low 6 bits, as the "
                                 "display takes them (--wide takes the bytes as 8-bit colours)"
                                 % self.path("raw.pal")])
        self.assertEqual(read_hex_palette(self.get("raw.hex")),
                         colours_of(bytes(v & 63 for v in raw)))
        # ... or, with --wide, as 8-bit colours narrowed to the nearest 6-bit value.
        self.assertEqual(self.convert(self.path("raw.pal"), self.path("w.pal"), "--wide"), [])
        self.assertEqual(self.get("w.pal"), bytes((v * 63 + 127) // 255 for v in raw))

    def test_palette_pictures(self):
        def swatches(grid, width, height=None, line=0, margin=0, ground=(240, 240, 240)):
            """A picture of swatches width x height, grid a list of rows of colours, with grid
            lines and a margin of the ground colour."""
            height = height or width
            across = len(grid[0]) * (width + line) - line + 2 * margin
            row_of = [ground] * across
            rows = [row_of] * margin
            for r, colours in enumerate(grid):
                if r:
                    rows += [row_of] * line
                row = [ground] * margin
                for c, colour in enumerate(colours):
                    row += ([ground] * line if c else []) + [colour] * width
                rows += [row + [ground] * margin] * height
            rows += [row_of] * margin
            return write_png(across, len(rows), [[v for c in row for v in c] for row in rows],
                             colour=2)
        five = [(200, 10, 10), (10, 200, 10), (10, 10, 200), (250, 250, 250), (200, 10, 10)]
        every = colours_of(all_values_palette())
        sixteen = every[:16] + [(0, 0, 0)] * 240
        eight = every[100:108]
        few = [(1, 2, 3), (100, 50, 25), (255, 255, 0)]
        drawing = [[s for x in range(30) for s in few[(x // 7 + y // 3) % 3]] for y in range(20)]
        cases = [
            # name, picture, options, the colours expected or the refusal, how it was read
            # A site's 8x picture: one row of swatches, a colour repeated.
            ("row8", swatches([five], 8), [], five, "swatches of 8x8 (5 across, 1 down)"),
            ("grid", swatches([every[r * 4:r * 4 + 4] for r in range(4)], 16), [], every[:16],
             "swatches of 16x16 (4 across, 4 down)"),
            # Swatches that are not square are fine when they are equal.
            ("flat", swatches([every[r * 8:r * 8 + 8] for r in range(4)], 8, 4), [], every[:32],
             "swatches of 8x4 (8 across, 4 down)"),
            # Sixteen colours, then rows of black swatches.
            ("padded", swatches([sixteen[r * 16:r * 16 + 16] for r in range(16)], 4), [],
             sixteen, "swatches of 4x4 (16 across, 16 down)"),
            # One colour a pixel, duplicates kept, in reading order.
            ("square", swatches([every[r * 16:r * 16 + 16] for r in range(16)], 1), [], every,
             "one colour a pixel (16x16)"),
            # A screenshot of a palette site: margins and grid lines, told only by a hint.
            ("site", swatches([eight[:4], eight[4:]], 10, line=2, margin=5), [],
             "is not made of equal swatches", None),
            ("site", None, ["--colours", "8"], eight,
             "8 swatches of 10x10 found between margins and grid lines"),
            ("site", None, ["--swatch", "10x10"], eight,
             "8 swatches of 10x10 found between margins and grid lines"),
            ("site", None, ["--colours", "9"], "has 8 swatches of 10x10 between its margins and "
             "grid lines, not the 9 asked", None),
            ("site", None, ["--swatch", "7x7"], "has no swatches of 7x7 pixels", None),
            # Grid lines alone, and a margin narrower than a swatch, would shift the colours.
            ("lined", swatches([eight[:6]], 8, line=1, ground=(0, 0, 0)), [],
             "is not made of equal swatches", None),
            ("lined", None, ["--swatch", "8x8"], eight[:6],
             "6 swatches of 8x8 found between margins and grid lines"),
            ("edged", swatches([eight[:6]], 8, margin=4), [], "is not made of equal swatches",
             None),
            # Neither swatches nor a palette: a drawing.
            ("drawing", write_png(30, 20, drawing, colour=2), [], "is not made of equal swatches",
             None),
            # A grid of 32 is told from a grid of 8 by the number asked for.
            ("grid32", swatches([every[r * 8:r * 8 + 8] for r in range(4)], 4), ["--colours", "32"],
             every[:32], "swatches of 4x4 (8 across, 4 down)"),
        ]
        for name, picture, options, expected, reading in cases:
            with self.subTest(name + " " + " ".join(options)):
                if picture:
                    self.put(name + ".png", picture)
                args = [self.path(name + ".png"), self.path("p.pal"), *options]
                if isinstance(expected, str):
                    self.refused(args, 1, expected)
                    continue
                notes = self.convert(*args)
                self.assertEqual(notes[0], "quilbo-convert: %s: read as %s"
                                 % (self.path(name + ".png"), reading))
                self.assertEqual(self.get("p.pal"), palette_of(expected))
        # The program's own swatch sheets come back exactly, at every scale, even where
        # neighbouring entries come in equal 2 x 2 blocks that pass for larger swatches.
        blocky = bytes(((i // 32) * 8 + (i % 16) // 2 * (c + 1)) % 64 for i in range(256)
                       for c in range(3))
        for scale in ("1", "2", "5"):
            for name, data in (("every", all_values_palette()), ("blocky", blocky)):
                with self.subTest(name + " at " + scale):
                    self.put(name + ".pal", data)
                    self.convert(self.path(name + ".pal"), self.path("sheet.png"), "--scale",
                                 scale)
                    notes = self.convert(self.path("sheet.png"), self.path("back.pal"))
                    self.assertIn("read as the program's own swatch sheet", notes[0])
                    self.assertEqual(self.get("back.pal"), data)


class PictureTest(ConverterCase):
    def picture(self):
        # Runs that cross line ends, pixel values 192 and above, and a palette of odd 8-bit values
        # that a 6-bit DAC could not hold.
        pixels = bytes(((i // 7) * 3) % 256 if i % 320 < 300 else 192 + i % 64
                       for i in range(64000))
        palette = bytes((i * 37 + 1) % 256 for i in range(768))
        return pixels, palette

    def test_round_trip_is_exact(self):
        pixels, palette = self.picture()
        cases = {"made.pcx": write_pcx(pixels, palette),
                 "SUNSET.PCX": read_file(os.path.join(EXAMPLES, "SUNSET.PCX"))}
        for name, data in cases.items():
            with self.subTest(name):
                self.put(name, data)
                self.convert(self.path(name), self.path("a.png"))
                png = read_png(self.get("a.png"))
                expected_pixels, expected_palette, _ = read_pcx(data)
                self.assertEqual(png["pixels"], expected_pixels)
                self.assertEqual(bytes(v for c in png["palette"] for v in c), expected_palette)
                self.assertIsNone(png["trns"])
                self.convert(self.path("a.png"), self.path("b.pcx"))
                written_pixels, written_palette, crossing = read_pcx(self.get("b.pcx"))
                self.assertEqual((written_pixels, written_palette), (expected_pixels,
                                                                     expected_palette))
                self.assertEqual(crossing, 0, "a run crosses a line end")
                self.convert(self.path("b.pcx"), self.path("c.png"))
                self.assertEqual(self.get("c.png"), self.get("a.png"))

    def test_rgb_png_with_few_colours_keeps_them(self):
        colours = [(255, 0, 1), (3, 254, 7), (10, 20, 30)]
        rows = [[s for x in range(320) for s in colours[(x // 10 + y) % 3]] for y in range(200)]
        self.put("rgb.png", write_png(320, 200, rows, colour=2))
        self.convert(self.path("rgb.png"), self.path("rgb.pcx"))
        pixels, palette, _ = read_pcx(self.get("rgb.pcx"))
        for y in (0, 57, 199):
            for x in (0, 15, 319):
                i = pixels[y * 320 + x]
                self.assertEqual(tuple(palette[i * 3:i * 3 + 3]), colours[(x // 10 + y) % 3])


class AnimationTest(ConverterCase):
    def setUp(self):
        super().setUp()
        self.put("pal1.pal", bytes([63, 0, 0]) * 256)
        self.put("warm.pal", bytes([0, 63, 0]) * 256)
        self.put("big.spr", sprite_file(4, 3, [5] * 12))
        self.put("small.spr", sprite_file(2, 2, [0, 7, 7, 0]))

    def info(self, name):
        done = subprocess.run(["gifsicle", "--info", self.path(name)], capture_output=True,
                              text=True, check=True)
        return done.stdout

    def test_gif_follows_playback(self):
        # Frame 2 covers only part of frame 1; frame 3 is empty; frame 4 passes unseen (time 0).
        self.put("a.ani", animation_file("warm", [("big", 120), ("small", 45), ("", 200),
                                                  ("SMALL", 0), ("big", 999)]))
        self.convert(self.path("a.ani"), self.path("a.gif"), "--scale", "2")
        info = self.info("a.gif")
        self.assertIn("4 images", info)
        self.assertIn("logical screen 8x6", info)
        self.assertIn("loop forever", info)
        delays = [line.split("delay ")[1] for line in info.splitlines() if "delay" in line]
        self.assertEqual(delays, ["0.12s", "0.05s", "0.20s", "1.00s"])
        self.assertEqual(info.count("transparent 0"), 4)
        self.convert(self.path("a.ani"), self.path("o.gif"), "--opaque")
        self.assertNotIn("transparent", self.info("o.gif"))
        # The composed frames, read back with gifsicle's own decoder.
        frames = self.gif_images(self.get("a.gif"))
        big = [5] * 8
        self.assertEqual(frames[0][:8], bytes(big))
        self.assertEqual(frames[1][:8], bytes([0, 0, 7, 7, 5, 5, 5, 5]))
        self.assertEqual(frames[2], bytes(48))

    @staticmethod
    def gif_images(data):
        """The indices of every image of a GIF, by the published LZW scheme, each as the file
        holds it (the converter's frames all cover the whole picture)."""
        pos = 13 + (3 << ((data[10] & 7) + 1) if data[10] & 0x80 else 0)
        images = []
        while data[pos] != 0x3B:
            if data[pos] == 0x21:  # an extension: skip its sub-blocks
                pos += 2
                while data[pos]:
                    pos += data[pos] + 1
                pos += 1
                continue
            assert data[pos] == 0x2C
            width, height = struct.unpack("<HH", data[pos + 5:pos + 9])
            flags = data[pos + 9]
            pos += 10 + (3 << ((flags & 7) + 1) if flags & 0x80 else 0)
            min_size = data[pos]
            pos += 1
            stream = bytearray()
            while data[pos]:
                stream += data[pos + 1:pos + 1 + data[pos]]
                pos += data[pos] + 1
            pos += 1
            images.append(lzw_decode(bytes(stream), min_size)[:width * height])
        return images

    def test_palette_of_the_animation(self):
        self.put("a.ani", animation_file("warm", [("big", 100)]))
        # The palette the animation names is its own: no note.
        self.assertEqual(self.convert(self.path("a.ani"), self.path("a.png")), [])
        self.assertEqual(read_png(self.get("a.png"))["palette"][5], (0, 255, 0))
        self.convert(self.path("a.ani"), self.path("b.png"), "--palette", self.path("pal1.pal"))
        self.assertEqual(read_png(self.get("b.png"))["palette"][5], (255, 0, 0))
        # No palette name: pal1.pal beside it.
        self.put("c.ani", animation_file("", [("big", 100)]))
        self.assertEqual(self.convert(self.path("c.ani"), self.path("c.png")),
                         ["quilbo-convert: %s: colours from pal1.pal beside it" % self.path("c.ani")])
        self.assertEqual(read_png(self.get("c.png"))["palette"][5], (255, 0, 0))

    def test_sprite_sheet(self):
        self.put("a.ani", animation_file("warm", [("small", 10), ("", 0), ("big", 10)]))
        self.convert(self.path("a.ani"), self.path("sheet.png"))
        png = read_png(self.get("sheet.png"))
        self.assertEqual((png["width"], png["height"], png["trns"]), (8, 3, b"\0"))
        self.assertEqual(png["pixels"], bytes([0, 7, 0, 0, 5, 5, 5, 5,
                                               7, 0, 0, 0, 5, 5, 5, 5,
                                               0, 0, 0, 0, 5, 5, 5, 5]))

    def test_sheet_json_in_both_forms(self):
        # An empty frame that stays on screen, a frame of time 0 that passes unseen, and frames
        # wide enough at --scale 16 that three fill a row of 1024.
        self.put("wide.spr", sprite_file(20, 3, [(x * 3 + y) % 256 for y in range(3)
                                                 for x in range(20)]))
        frames = [("small", 40), ("", 100), ("wide", 250), ("small", 0), ("wide", 35)]
        self.put("walk.ani", animation_file("warm", frames))
        for name in ("small", "wide"):
            self.convert(self.path(name + ".spr"), self.path(name + ".png"), "--scale", "16",
                         "--palette", self.path("warm.pal"))
        self.convert(self.path("walk.ani"), self.path("walk.gif"))
        gif_delays = [round(float(line.split("delay ")[1][:-1]) * 1000)
                      for line in self.info("walk.gif").splitlines() if "delay" in line]
        self.convert(self.path("walk.ani"), self.path("plain.png"), "--scale", "16",
                     "--max-size", "1024")
        shown = [("small", 40), ("", 100), ("wide", 250), ("wide", 35)]
        names = ["walk %d" % i for i in range(len(shown))]
        written = {}
        for form in ("hash", "array"):
            with self.subTest(form):
                self.convert(self.path("walk.ani"), self.path("walk.png"), "--json", form,
                             "--scale", "16", "--max-size", "1024")
                # The sheet is the same with or without its JSON.
                self.assertEqual(self.get("walk.png"), self.get("plain.png"))
                png = read_png(self.get("walk.png"))
                data = json.loads(self.get("walk.json"))
                self.assertEqual(set(data), {"frames", "animations", "meta"})
                if form == "hash":
                    self.assertEqual(list(data["frames"]), names)
                    listed = list(data["frames"].values())
                else:
                    self.assertEqual([f["filename"] for f in data["frames"]], names)
                    listed = data["frames"]
                self.assertEqual(data["animations"], {"walk": names})
                meta = data["meta"]
                self.assertEqual(meta["frameTags"], [{"name": "walk", "from": 0, "to": 3,
                                                      "direction": "forward"}])
                self.assertEqual((meta["app"], meta["image"], meta["format"], meta["scale"]),
                                 ("quilbo-convert", "walk.png", "I8", "16"))
                # Three cells of 320 x 48 a row, so two rows.
                self.assertEqual(meta["size"], {"w": png["width"], "h": png["height"]})
                self.assertEqual((png["width"], png["height"]), (960, 96))
                self.assertEqual([(f["frame"]["x"], f["frame"]["y"]) for f in listed],
                                 [(0, 0), (320, 0), (640, 0), (0, 48)])
                # The times are the editor's, frame by frame those of the GIF.
                durations = [f["duration"] for f in listed]
                self.assertEqual(durations, [t for _, t in shown])
                self.assertEqual(sum(durations), sum(t for _, t in frames))
                self.assertEqual([(d + 5) // 10 * 10 for d in durations], gif_delays)
                for (name, _), frame in zip(shown, listed):
                    rect = frame["frame"]
                    cut = crop(png, rect["x"], rect["y"], rect["w"], rect["h"])
                    if name:
                        single = read_png(self.get(name + ".png"))
                        self.assertEqual((rect["w"], rect["h"]),
                                         (single["width"], single["height"]))
                        self.assertEqual(cut, single["pixels"])
                    else:  # the empty frame is a see-through cell
                        self.assertEqual(cut, bytes(320 * 48))
                    self.assertEqual(frame["sourceSize"], {"w": 320, "h": 48})
                    self.assertEqual(frame["spriteSourceSize"],
                                     {"x": 0, "y": 0, "w": rect["w"], "h": rect["h"]})
                    self.assertIs(frame["trimmed"], name == "small")
                written[form] = self.get("walk.json")
        # Keyed by name when no form is asked.
        self.convert(self.path("walk.ani"), self.path("walk.png"), "--json", "--scale", "16",
                     "--max-size", "1024")
        self.assertEqual(self.get("walk.json"), written["hash"])

    def test_sheet_of_untimed_frames_and_too_large_sheets(self):
        # An animation of no times is a set of sprites: each is in the sheet, and a note says
        # the engine's rate applies.
        self.put("still.ani", animation_file("warm", [("small", 0), ("", 0), ("big", 0)]))
        notes = self.convert(self.path("still.ani"), self.path("still.png"), "--json")
        self.assertIn("no frame has a time, so each has a duration of 0", notes[0])
        data = json.loads(self.get("still.json"))
        self.assertEqual([f["duration"] for f in data["frames"].values()], [0, 0])
        # Frames that cannot be put within the size are refused, with both ways out named.
        self.put("huge.spr", sprite_file(62, 39, [1] * 62 * 39))
        self.put("huge.ani", animation_file("warm", [("huge", 10), ("huge", 10)]))
        self.refused([self.path("huge.ani"), self.path("h.png"), "--scale", "16", "--max-size",
                      "1024"], 1, "a sheet of 2 frames of 992x624 pixels does not fit in "
                                  "1024x1024 (a smaller --scale, or --max-size up to 16384)")
        # By default the sheet wraps before 4096.
        self.put("eleven.ani", animation_file("warm", [("huge", 10)] * 11))
        self.convert(self.path("eleven.ani"), self.path("e.png"), "--scale", "16")
        png = read_png(self.get("e.png"))
        self.assertEqual((png["width"], png["height"]), (4 * 992, 3 * 624))

    def test_sheet_and_json_appear_together(self):
        self.put("a.ani", animation_file("warm", [("big", 10)]))
        os.mkdir(self.path("sheet.json"))
        code, _, err = self.run_converter(self.path("a.ani"), self.path("sheet.png"), "--json")
        self.assertEqual(code, 1)
        self.assertIn("sheet.json: is a directory", err)
        self.assertEqual(sorted(os.listdir(self.dir)), ["a.ani", "big.spr", "pal1.pal",
                                                        "sheet.json", "small.spr", "warm.pal"])

    def test_example_animation(self):
        self.convert(os.path.join(EXAMPLES, "bounce.ani"), self.path("b.gif"))
        self.assertIn("loop forever", self.info("b.gif"))


# A session in the editor, run headless: three dots and a stroke, then the sprite saved from the
# Files panel as BOAT, which writes its history beside it.
BOAT_SESSION = """wait 6000
point 104 100
click left
point 130 110
click left
point 150 80
down left
wait 100
point 170 90
wait 100
up left
point 40 4
click left
wait 600
point 40 24
click left
wait 600
type BOAT
key enter
wait 1000
quit
"""


def composed_gif(data):
    """Each frame of a GIF as it shows, as RGB bytes of the whole screen, with its delay in
    hundredths: frames drawn over the one before (no disposal, no transparency, as the
    timelapse writes them), each on its local colour table or the global one."""
    width, height = struct.unpack("<HH", data[6:10])
    pos, global_table = 13, None
    if data[10] & 0x80:
        size = 3 << ((data[10] & 7) + 1)
        global_table, pos = data[13:13 + size], 13 + size
    screen = bytearray(width * height * 3)
    frames, delay = [], 0
    while data[pos] != 0x3B:
        if data[pos] == 0x21:
            if data[pos + 1] == 0xF9:
                delay = struct.unpack("<H", data[pos + 4:pos + 6])[0]
            pos += 2
            while data[pos]:
                pos += data[pos] + 1
            pos += 1
            continue
        x, y, w, h = struct.unpack("<HHHH", data[pos + 1:pos + 9])
        flags, table = data[pos + 9], global_table
        pos += 10
        if flags & 0x80:
            size = 3 << ((flags & 7) + 1)
            table, pos = data[pos:pos + size], pos + size
        min_size, pos = data[pos], pos + 1
        stream = bytearray()
        while data[pos]:
            stream += data[pos + 1:pos + 1 + data[pos]]
            pos += data[pos] + 1
        pos += 1
        indices = lzw_decode(bytes(stream), min_size)
        for row in range(h):
            for col in range(w):
                at = ((y + row) * width + x + col) * 3
                i = indices[row * w + col] * 3
                screen[at:at + 3] = table[i:i + 3]
        frames.append((bytes(screen), delay))
    return width, height, frames


class TimelapseSheetTest(ConverterCase):
    def setUp(self):
        super().setUp()
        self.put("session.txt", BOAT_SESSION.encode())
        subprocess.run([EDITOR, "--headless", "--script", "session.txt", "/0"], cwd=self.dir,
                       check=True, timeout=60, capture_output=True)
        self.assertTrue(os.path.exists(self.path(".BOAT.sph")), os.listdir(self.dir))

    def cells(self, png, cell_width, cell_height):
        """The sheet's cells in order, row by row, each as RGB bytes; every pixel opaque."""
        width, pixels = png["width"], png["pixels"]
        self.assertEqual(png["colour"], 6)
        self.assertEqual(set(pixels[3::4]), {255})
        cells = []
        for top in range(0, png["height"], cell_height):
            for left in range(0, width, cell_width):
                cell = bytearray()
                for y in range(top, top + cell_height):
                    row = pixels[(y * width + left) * 4:(y * width + left + cell_width) * 4]
                    cell += b"".join(row[i:i + 3] for i in range(0, len(row), 4))
                cells.append(bytes(cell))
        return cells

    def test_sheet_frames_are_the_gifs_frames(self):
        boat = self.path("BOAT.spr")
        for options in ([], ["--scale", "2", "--fps", "3"], ["--scale", "1", "--fps", "50"]):
            with self.subTest(options=options):
                self.convert(boat, "--timelapse", self.path("t.gif"), *options)
                self.convert(boat, "--timelapse", self.path("t.png"), "--json", *options)
                width, height, frames = composed_gif(self.get("t.gif"))
                sheet = self.get("t.png")
                cells = self.cells(read_png(sheet), width, height)
                # The last row may end in empty cells past the last frame.
                self.assertEqual(cells[:len(frames)], [screen for screen, _ in frames])
                self.assertGreaterEqual(len(frames), 4)
                doc = json.loads(self.get("t.json"))
                self.assertEqual(doc["meta"]["format"], "RGBA8888")
                self.assertEqual(doc["meta"]["image"], "t.png")
                self.assertEqual(doc["animations"], {"BOAT": [f"BOAT {k}"
                                                              for k in range(len(frames))]})
                durations = [f["duration"] for f in doc["frames"].values()]
                self.assertEqual(durations, [delay * 10 for _, delay in frames])
                self.assertEqual(durations[-1], 2000)  # the last picture, held 2 s
                rect = doc["frames"]["BOAT 1"]["frame"]
                self.assertEqual((rect["x"], rect["w"], rect["h"]), (width, width, height))
                # Without --json the same sheet, alone.
                os.remove(self.path("t.json"))
                self.convert(boat, "--timelapse", self.path("t.png"), *options)
                self.assertEqual(self.get("t.png"), sheet)
                self.assertFalse(os.path.exists(self.path("t.json")))

    def test_rows_within_max_size_and_refusals(self):
        boat = self.path("BOAT.spr")
        # 62x39 cells at scale 16 are 992x624: two to a row within 2048, and four of them not
        # within 1024.
        self.convert(boat, "--timelapse", self.path("t.png"), "--json", "array", "--scale", "16",
                     "--max-size", "2048")
        png = read_png(self.get("t.png"))
        doc = json.loads(self.get("t.json"))
        self.assertEqual((png["width"], png["height"]), (1984, 1248))
        self.assertEqual([(f["frame"]["x"], f["frame"]["y"]) for f in doc["frames"]],
                         [(0, 0), (992, 0), (0, 624), (992, 624)])
        self.assertEqual([f["filename"] for f in doc["frames"]], [f"BOAT {k}" for k in range(4)])
        self.refused([boat, "--timelapse", self.path("x.png"), "--scale", "16", "--max-size",
                      "1024"], 1, "does not fit")
        self.refused([boat, "--timelapse", self.path("x.gif"), "--json"], 2, "--json")
        self.refused([boat, "--timelapse", self.path("x.png"), "--opaque"], 2, "--opaque")
        self.refused([boat, "--timelapse", self.path("x.bmp")], 2, ".png")


class BatchTest(ConverterCase):
    def run_in(self, cwd, *args):
        done = subprocess.run([CONVERTER, *args], capture_output=True, text=True, timeout=60,
                              cwd=cwd)
        return done.returncode, done.stdout, done.stderr.splitlines()

    def test_each_input_its_own_output_and_refusals_named(self):
        os.mkdir(self.path("art"))
        os.mkdir(self.path("out"))
        self.put("art/a.spr", sprite_file(2, 1, [1, 2]))
        self.put("art/B.SPR", sprite_file(1, 2, [3, 4]))
        self.put("art/bad.spr", b"\x01\x00")
        self.put("art/notes.txt", b"hello")
        inputs = [self.path("art/" + n) for n in ("a.spr", "bad.spr", "B.SPR", "notes.txt",
                                                  "gone.spr")]
        code, out, lines = self.run_in(self.dir, "--to", "png", "-o", "out", *inputs)
        self.assertEqual((code, out), (1, ""))
        self.assertEqual(sorted(os.listdir(self.path("out"))), ["B.png", "a.png"])
        self.assertEqual(read_png(self.get("out/a.png"))["pixels"], bytes([1, 2]))
        self.assertEqual(read_png(self.get("out/B.png"))["pixels"], bytes([3, 4]))
        refusals = [line for line in lines if "colours from" not in line]
        self.assertEqual(refusals, [
            "quilbo-convert: %s: not a sprite file (2 bytes)" % inputs[1],
            "quilbo-convert: %s: cannot convert .txt to .png" % inputs[3],
            "quilbo-convert: %s: no such file" % inputs[4]])
        self.assertEqual(len(lines), 5)
        # Without -o each output is beside its input, wherever the program runs; a palette,
        # an animation and a picture take --to png too.
        os.mkdir(self.path("elsewhere"))
        self.put("art/p.pal", all_values_palette())
        shutil.copy(os.path.join(EXAMPLES, "SUNSET.PCX"), self.path("art"))
        code, _, lines = self.run_in(self.path("elsewhere"), "--to", "png", "--scale", "2",
                                     self.path("art/a.spr"), self.path("art/p.pal"),
                                     self.path("art/SUNSET.PCX"))
        self.assertEqual((code, len(lines)), (0, 1))
        self.assertEqual(os.listdir(self.path("elsewhere")), [])
        self.assertEqual(read_png(self.get("art/a.png"))["width"], 4)
        self.assertEqual(read_png(self.get("art/p.png"))["width"], 32)
        self.assertEqual(read_png(self.get("art/SUNSET.png"))["width"], 640)

    def test_clashing_outputs_are_refused(self):
        os.mkdir(self.path("one"))
        os.mkdir(self.path("two"))
        os.mkdir(self.path("out"))
        jasc = jasc_palette([(255, 0, 0)])
        self.put("one/s.spr", sprite_file(1, 1, [1]))
        self.put("two/s.spr", sprite_file(1, 1, [2]))
        self.put("j.pal", jasc)
        self.put("x.png", write_png(1, 1, [[9, 9, 9]], colour=2))
        self.put("x.pal", jasc)
        p = self.path
        code, _, lines = self.run_in(self.dir, "--to", "pal", "j.pal", "x.png", "x.pal")
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            "quilbo-convert: j.pal: is also its own output, which would overwrite it"
            " (-o DIR writes elsewhere)",
            "quilbo-convert: x.png: its output x.pal would overwrite the input x.pal",
            "quilbo-convert: x.pal: is also its own output, which would overwrite it"
            " (-o DIR writes elsewhere)"])
        self.assertEqual((self.get("j.pal"), self.get("x.pal")), (jasc, jasc))
        # Elsewhere, the JASC-PAL files convert; two inputs of one name may not share an output.
        code, _, lines = self.run_in(self.dir, "--to", "pal", "-o", "out", "j.pal", "x.png")
        self.assertEqual((code, [line for line in lines if not re.search(" given; |: read as ", line)]),
                         (0, []))
        self.assertEqual(self.get("out/j.pal"), palette_of([(255, 0, 0)]))
        code, _, lines = self.run_in(self.dir, "--to", "png", "-o", "out", p("one/s.spr"),
                                     p("two/s.spr"))
        self.assertEqual(code, 1)
        self.assertEqual(lines[-1], "quilbo-convert: %s: its output out/s.png is also that of %s"
                         % (p("two/s.spr"), p("one/s.spr")))
        self.assertEqual(read_png(self.get("out/s.png"))["pixels"], b"\x01")
        # A hard link to the input is the input.
        os.mkdir(self.path("linked"))
        os.link(p("j.pal"), p("linked/j.pal"))
        code, _, lines = self.run_in(self.dir, "--to", "pal", "-o", "linked", "j.pal")
        self.assertEqual(code, 1)
        self.assertIn("j.pal: is also its own output", lines[0])
        self.assertEqual(self.get("j.pal"), jasc)
        # The same with the plain IN OUT form, and for the palette.
        self.refused([p("j.pal"), p("./j.pal")], 1, "j.pal: is also the output")
        self.refused([p("one/s.spr"), p("x.png"), "--palette", p("x.png")], 1,
                     "x.png: is the palette and also the output")

    def test_nothing_overwritten_unasked(self):
        jasc = jasc_palette([(255, 0, 0)])
        self.put("site.pal", jasc)
        self.put("site.hex", b"00ff00\n")
        self.put("a.spr", sprite_file(1, 1, [1]))
        # A file that was there before the run is no output to replace without --force.
        code, _, lines = self.run_in(self.dir, "--to", "pal", "site.hex")
        self.assertEqual((code, lines), (1, ["quilbo-convert: site.hex: its output site.pal is "
                                             "there already (--force replaces it)"]))
        self.assertEqual(self.get("site.pal"), jasc)
        code, _, lines = self.run_in(self.dir, "--to", "pal", "--force", "site.hex")
        self.assertEqual(code, 0, lines)
        self.assertEqual(self.get("site.pal"), palette_of([(0, 255, 0)]))
        # An input named twice, however spelt, is converted once.
        code, _, lines = self.run_in(self.dir, "--to", "png", "a.spr", "./a.spr", "--",
                                     os.path.join("..", os.path.basename(self.dir), "a.spr"))
        refusals = [line for line in lines if "colours from" not in line]
        self.assertEqual((code, refusals), (1, [
            "quilbo-convert: ./a.spr: is named twice; it is converted once",
            "quilbo-convert: ../%s/a.spr: is named twice; it is converted once"
            % os.path.basename(self.dir)]))
        self.assertEqual(read_png(self.get("a.png"))["pixels"], b"\x01")
        # A name after -- is a file even when it starts with a dash; IN OUT replaces OUT, as the
        # user who names it expects.
        self.put("-b.spr", sprite_file(1, 1, [2]))
        code, _, lines = self.run_in(self.dir, "--", "-b.spr", "a.png")
        self.assertEqual(code, 0, lines)
        self.assertEqual(read_png(self.get("a.png"))["pixels"], b"\x02")

    def test_options_apply_to_each_input(self):
        self.put("pal1.pal", bytes(768))
        self.put("big.spr", sprite_file(2, 2, [5] * 4))
        self.put("a.ani", animation_file("", [("big", 70)]))
        self.put("s.spr", sprite_file(1, 1, [1]))
        code, _, lines = self.run_in(self.dir, "--to", "png", "--json", "a.ani", "s.spr")
        self.assertEqual(code, 1)
        self.assertIn("quilbo-convert: s.spr: --json does not apply to .spr -> .png", lines)
        self.assertFalse(os.path.exists(self.path("s.png")))
        self.assertEqual(json.loads(self.get("a.json"))["meta"]["image"], "a.png")
        self.assertEqual(read_png(self.get("a.png"))["pixels"], bytes([5] * 4))

    def test_a_missing_directory_is_told_once(self):
        self.put("a.spr", sprite_file(1, 1, [1]))
        self.put("b.spr", sprite_file(1, 1, [1]))
        code, _, lines = self.run_in(self.dir, "--to", "png", "-o", "nodir", "a.spr", "b.spr")
        self.assertEqual((code, lines), (1, ["quilbo-convert: nodir: no such directory"]))
        self.assertEqual(sorted(os.listdir(self.dir)), ["a.spr", "b.spr"])


class RefusalTest(ConverterCase):
    def test_bad_inputs(self):
        p = self.path
        good_png = write_png(2, 2, [[0, 0], [0, 0]], colour=3, palette=[(0, 0, 0)])
        truncated_png = good_png[:len(good_png) - 20]
        bad_crc = bytearray(good_png)
        bad_crc[20] ^= 1
        picture = bytes(64000)
        self.put("pal1.pal", bytes(768))
        self.put("a.spr", sprite_file(2, 2, [1, 2, 3, 4]))
        self.put("toolarge.spr", sprite_file(63, 39, [1] * 63 * 39))
        self.put("toolong.spr", sprite_file(2, 2, [1] * 4) + bytes(2600))
        files = {
            "lying.spr": struct.pack("<HH", 61, 38) + bytes(100),
            "tiny.spr": b"\x01\x00",
            "empty.spr": b"",
            "huge.spr": struct.pack("<HH", 320, 0) + bytes(321),
            "text.png": b"hello, not a picture",
            "cut.png": truncated_png,
            "crc.png": bytes(bad_crc),
            "wide.png": write_png(63, 1, [[0] * 63], colour=3, palette=[(0, 0, 0)]),
            # A header that claims 100000x100000 pixels, with a correct CRC.
            "enormous.png": good_png[:8] + png_chunk(b"IHDR", struct.pack(">IIBBBBB", 100000,
                                                                          100000, 8, 3, 0, 0, 0))
            + good_png[33:],
            "soft.png": write_png(1, 1, [[1, 2, 3, 128]], colour=6),
            "short.pal": bytes(767),
            "long.pal": bytes(769),
            "nogimp.gpl": b"JASC-PAL\n0100\n",
            "badline.gpl": b"GIMP Palette\n1 2\n",
            "toomany.gpl": b"GIMP Palette\n" + b"1 2 3\n" * 257,
            "range.gpl": b"GIMP Palette\n1 2 256\n",
            "badline.hex": b"ff0000\nnot a colour\n",
            "toomany.hex": b"000000\n" * 257,
            "blank.hex": b"\r\n\n",
            "binary.hex": bytes(10),
            "count.pal": b"JASC-PAL\r\n0100\r\n3\r\n1 2 3\r\n4 5 6\r\n",
            "extra.pal": b"JASC-PAL\n0100\n1\n1 2 3\n4 5 6\n",
            "version.pal": b"JASC-PAL\n0200\n1\n1 2 3\n",
            "nocount.pal": b"JASC-PAL\n0100\n0\n",
            "jascrange.pal": b"JASC-PAL\n0100\n1\n1 2 256\n",
            "short.act": bytes(700),
            "zero.act": colour_table([], count=0),
            "over.act": colour_table([], count=300),
            "short.ani": animation_file("pal1", [("a", 10)])[:129],
            "nofirst.ani": animation_file("pal1", [("", 10), ("a", 10)]),
            "missing.ani": animation_file("pal1", [("a", 10), ("gone", 10)]),
            "escape.ani": animation_file("pal1", [("../a", 10)]),
            "large.ani": animation_file("pal1", [("toolarge", 10)]),
            "long.ani": animation_file("pal1", [("toolong", 10)]),
            "nopal.ani": animation_file("absent", [("a", 10)]),
            "cut.pcx": write_pcx(bytes(i % 191 for i in range(64000)), bytes(768))[:5000],
            "four.pcx": write_pcx(picture, bytes(768), bits=4),
            "size.pcx": write_pcx(picture, bytes(768), xmax=639, ymax=479),
            "bare.pcx": write_pcx(picture, bytes(768), tail=False),
            "stub.pcx": bytes(100),
            "small.png": write_png(2, 2, [[0, 0], [0, 0]], colour=3, palette=[(0, 0, 0)]),
            "alpha.png": write_png(320, 200, [[0, 0, 0, 0] * 320] * 200, colour=6),
            "many.png": write_png(320, 200, [[s for x in range(320) for s in (x % 256, y, 0)]
                                             for y in range(200)], colour=2),
        }
        for name, data in files.items():
            self.put(name, data)
        cases = [
            (["nothere.spr", "o.png"], "no such file"),
            (["lying.spr", "o.png"], "truncated or damaged sprite"),
            (["tiny.spr", "o.png"], "not a sprite file"),
            (["empty.spr", "o.png"], "not a sprite file"),
            (["huge.spr", "o.png"], "larger than 320x200"),
            (["text.png", "o.spr"], "not a PNG file"),
            (["cut.png", "o.spr"], "damaged PNG"),
            (["crc.png", "o.spr"], "damaged PNG"),
            (["wide.png", "o.spr"], "is 63x1 pixels, larger than 62x39"),
            (["enormous.png", "o.spr", "--picture"], "larger than 320x200"),
            (["soft.png", "o.spr"], "partly transparent"),
            (["short.pal", "o.gpl"], "767 bytes, not 768"),
            (["long.pal", "o.png"], "769 bytes, not 768"),
            (["nogimp.gpl", "o.pal"], "not a GIMP palette"),
            (["badline.gpl", "o.pal"], "line 2: not a colour"),
            (["toomany.gpl", "o.pal"], "has 257 colours, more than the 256 a palette holds"),
            (["range.gpl", "o.pal"], "line 2: not a colour"),
            (["badline.hex", "o.pal"], "line 2: not a colour (six hex digits"),
            (["toomany.hex", "o.pal"], "has 257 colours, more than the 256 a palette holds"),
            (["blank.hex", "o.pal"], "no colours"),
            (["binary.hex", "o.pal"], "not a hex palette (binary data)"),
            (["count.pal", "o.hex"], "truncated palette (2 of the 3 colours"),
            (["extra.pal", "o.gpl"], "line 5: more colours than the 1"),
            (["version.pal", "o.pal"], "0100 expected"),
            (["nocount.pal", "o.png"], "line 3: not a number of colours from 1 to 65536"),
            (["jascrange.pal", "o.hex"], "line 4: not a colour"),
            (["short.act", "o.pal"], "700 bytes, not 768 or 772"),
            (["zero.act", "o.pal"], "it says it holds 0 colours"),
            (["over.act", "o.pal"], "it says it holds 300 colours"),
            (["alpha.png", "o.pal"], "has transparent pixels"),
            (["many.png", "o.pal"], "is not made of equal swatches"),
            (["a.spr", "o.png", "--palette", "count.pal"], "count.pal: truncated palette"),
            (["short.ani", "o.gif"], "129 bytes, not 130"),
            (["nofirst.ani", "o.gif"], "frame 1 has no sprite"),
            (["missing.ani", "o.gif"], "gone.spr: frame 2 of missing.ani: no such file"),
            (["escape.ani", "o.png"], "frame 1 of escape.ani: not a plain file name"),
            (["large.ani", "o.gif"], "frame 1 of large.ani: sprite of 63x39 pixels, larger than"),
            (["long.ani", "o.gif"], "larger than 2505 bytes"),
            (["nopal.ani", "o.gif"], "absent.pal: palette of nopal.ani: no such file"),
            (["cut.pcx", "o.png"], "truncated picture"),
            (["four.pcx", "o.png"], "not a picture of 8 bits"),
            (["size.pcx", "o.png"], "not a 320x200 picture"),
            (["bare.pcx", "o.png"], "no 256-colour palette"),
            (["stub.pcx", "o.png"], "not a PCX picture"),
            (["small.png", "o.pcx"], "is 2x2 pixels; a PCX picture is 320x200"),
            (["alpha.png", "o.pcx"], "transparent pixels"),
            (["many.png", "o.pcx"], "more than 256 colours"),
            (["a.spr", "nodir/o.png"], "nodir/o.png: no such directory"),
            (["small.png", "o.spr", "--palette", "absent.pal"], "absent.pal: no such file"),
        ]
        for args, words in cases:
            with self.subTest(args[0]):
                line = self.refused([p(a) if not a.startswith("-") else a for a in args], 1,
                                    words)
                if "--palette" not in args:  # else the palette is the file at fault
                    self.assertIn(os.path.basename(args[0] if "nodir" not in args[1] else
                                                   args[1]), line)
                # A frame's failure names the frame's own file too.
                if "frame " in words and "frame 1 has" not in words:
                    self.assertIn(".spr: frame", line)

    def test_failure_keeps_an_older_output(self):
        self.put("lying.spr", struct.pack("<HH", 9, 9) + bytes(10))
        self.put("o.png", b"older")
        self.refused([self.path("lying.spr"), self.path("o.png")], 1, "damaged")
        self.assertEqual(self.get("o.png"), b"older")

    def test_failed_write_leaves_nothing(self):
        # A file size limit makes the disk "fill up" in the middle of the write.
        def limit():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (2000, 2000))
        self.put("o.png", b"older")
        done = subprocess.run([CONVERTER, os.path.join(EXAMPLES, "SUNSET.PCX"), self.path("o.png"),
                               "--scale", "16"], capture_output=True, text=True, timeout=60,
                              preexec_fn=limit)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn("o.png: file too large", done.stderr)
        self.assertEqual(os.listdir(self.dir), ["o.png"])
        self.assertEqual(self.get("o.png"), b"older")

    def test_bad_usage(self):
        self.put("a.spr", sprite_file(1, 1, [1]))
        self.put("a.pal", bytes(768))
        a, o = self.path("a.spr"), self.path("o.png")
        cases = [
            ([], "an input and an output file are needed"),
            ([a], "an input and an output file are needed"),
            ([a, o, self.path("x.png")], "only one input"),
            ([a, o, "--frobnicate"], "unknown option --frobnicate"),
            ([a, o, "--scale"], "--scale needs a value"),
            ([a, o, "--scale", "0"], "--scale takes a whole number from 1 to 16"),
            ([a, o, "--scale=17"], "--scale takes a whole number"),
            ([a, o, "--scale", "two"], "--scale takes a whole number"),
            ([a, o, "--opaque=yes"], "--opaque takes no value"),
            ([a, self.path("o.txt")], "cannot convert .spr to .txt"),
            ([self.path("a.pal"), self.path("o.gpl"), "--palette", self.path("a.pal")],
             "--palette does not apply to .pal -> .gpl"),
            ([a, o, "--picture"], "--picture does not apply to .spr -> .png"),
            ([a, o, "--json"], "--json does not apply to .spr -> .png"),
            (["--to", "bmp", a], "--to takes one of png, gif, spr, pal, gpl, pcx, hex"),
            (["--to", "png"], "--to needs at least one file"),
            (["-o", self.dir, a, o], "-o DIR goes with --to"),
            (["--to", "png", a, "-o"], "-o needs a value"),
            ([a, o, "--max-size", "1000"], "--max-size takes a number of pixels from 1024 to 16384"),
            ([a, o, "--max-size", "2048"], "--max-size does not apply to .spr -> .png"),
            ([a, o, "--json=tree"], "--json takes hash or array"),
            ([a, o, "--fill", "grey"], "--fill takes black or builtin"),
            ([a, o, "--first", "257"], "--first takes a number of colours from 1 to 256"),
            ([a, o, "--colours", "0"], "--colours takes a number of colours from 1 to 65536"),
            ([a, o, "--swatch", "8"], "--swatch takes WxH"),
            ([a, o, "--swatch", "8x0"], "--swatch takes WxH"),
            ([a, o, "--swatch", "8x8", "--colours", "3"], "--colours and --swatch"),
            ([self.path("p.pcx"), o, "--fill", "black"], "--fill does not apply to .pcx -> .png"),
            ([self.path("p.pcx"), o, "--wide"], "--wide does not apply to .pcx -> .png"),
        ]
        for args, words in cases:
            with self.subTest(" ".join(args[2:]) or str(len(args))):
                self.refused(args, 2, words)

    def test_version(self):
        code, out, err = self.run_converter("--version")
        self.assertEqual((code, err), (0, ""))
        self.assertRegex(out, r"^quilbo-convert \d+\.\d+\.\d+\n$")

    def test_help(self):
        code, out, err = self.run_converter("--help")
        self.assertEqual((code, err), (0, ""))
        self.assertTrue(out.startswith("Usage: quilbo-convert IN OUT [options]"))
        for option in ("--palette", "--opaque", "--picture", "--scale", "--json", "--to FORMAT",
                       "-o DIR", ".hex", ".act", "JASC-PAL", "--max-size", "--fill", "--first",
                       "--wide", "--colours", "--swatch", "--force", "--version", "\n  --  "):
            self.assertIn(option, out)


if __name__ == "__main__":
    CONVERTER, EXAMPLES, EDITOR = (os.path.abspath(a) for a in sys.argv[1:4])
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])
