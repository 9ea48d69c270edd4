#!/usr/bin/env python3
"""Checks a thumbnail against the file it was made of, reading both independently of the
program: the PNG's size (the largest whole enlargement within SIZE), that every enlarged pixel
is one square of one colour, and that each colour is the file's own on the expected palette,
with colour 0 transparent in sprites.

Usage: thumbnail_pixels.py THUMBNAIL.png SIZE sprite SPRITE.spr PALETTE.pal
       thumbnail_pixels.py THUMBNAIL.png SIZE palette PALETTE.pal
Exits 1 with a line saying what differs."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "convert"))
from independent_readers import read_png  # noqa: E402


def fail(message):
    print(f"thumbnail_pixels: {sys.argv[1]}: {message}", file=sys.stderr)
    sys.exit(1)


def png_colours(path):
    """Width, height and rows of (r, g, b, alpha) of an 8-bit PNG: indexed, as the thumbnailer
    writes it, or RGB(A), as a thumbnail service stores it again."""
    try:
        png = read_png(open(path, "rb").read())
    except AssertionError as error:
        fail(f"not a PNG the desktop can read: {error}")
    width, height, pixels = png["width"], png["height"], png["pixels"]
    if png["colour"] == 3:
        trns = png["trns"] or b""
        colours = [rgb + (trns[i] if i < len(trns) else 255,)
                   for i, rgb in enumerate(png["palette"])]
        flat = [colours[i] for i in pixels]
    elif png["colour"] in (2, 6):
        bpp = 3 if png["colour"] == 2 else 4
        flat = [tuple(pixels[i:i + 3]) + ((pixels[i + 3],) if bpp == 4 else (255,))
                for i in range(0, len(pixels), bpp)]
    else:
        fail(f"a PNG of colour type {png['colour']}")
    return width, height, [flat[y * width:(y + 1) * width] for y in range(height)]


def widen(value):
    return ((value & 63) * 255 + 31) // 63


def main():
    png, size, kind = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    if kind == "sprite":
        sprite = open(sys.argv[4], "rb").read()
        width, height = sprite[0] + 256 * sprite[1] + 1, sprite[2] + 256 * sprite[3] + 1
        pixels = sprite[4:4 + width * height]
        palette = open(sys.argv[5], "rb").read()
    else:
        width = height = 16
        pixels = bytes(range(256))
        palette = open(sys.argv[4], "rb").read()
    n = max(1, size // max(width, height))
    got_width, got_height, rows = png_colours(png)
    if (got_width, got_height) != (width * n, height * n):
        fail(f"{got_width}x{got_height}, not {width * n}x{height * n}")
    for y in range(height * n):
        for x in range(width * n):
            index = pixels[(y // n) * width + x // n]
            if kind == "sprite" and index == 0:
                if rows[y][x][3] != 0:
                    fail(f"pixel {x},{y} of colour 0 is not transparent")
                continue
            want = tuple(widen(c) for c in palette[3 * index:3 * index + 3]) + (255,)
            if rows[y][x] != want:
                fail(f"pixel {x},{y} is {rows[y][x]}, not colour {index} {want}")


main()
