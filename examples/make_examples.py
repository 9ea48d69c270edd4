#!/usr/bin/env python3
"""Builds the small working folder the editor starts in: a palette, a few sprites, an animation
and a 320x200 PCX picture. Run it from anywhere; it writes next to itself."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
R = [0, 21, 32, 42, 53, 63]
G = [0, 10, 21, 32, 42, 53, 63]


def default_palette():
    pal = []
    for i in range(251):
        pal += [R[i % 6], G[(i // 6) % 7], R[i // 42]]
    for grey in (15, 26, 37, 48, 63):
        pal += [grey] * 3
    return bytes(pal)


def colour(r, g, b):
    """Index of the cube colour nearest to r, g, b given in 0..5, 0..6, 0..5 steps."""
    return r + 6 * g + 42 * b


def sprite(width, height, pixel):
    """A sprite file: the image block padded to the length the editor reserves for it."""
    data = bytes(pixel(x, y) for y in range(height) for x in range(width))
    block = struct.pack("<HH", width - 1, height - 1) + data
    size = 8 * ((width + 7) // 8) * height + 6
    return block + bytes(size - len(block))


# The bouncing ball: eleven frames of the whole preview area (62x39), so that each frame covers
# the one before it. The ball flies in from the left, bounces once on the floor, squashed, and
# leaves to the right; a shadow on the floor grows as it comes down.
BALL_FRAMES = 11
FLOOR = 35


def ball_frame(k):
    t = k / (BALL_FRAMES - 1)  # 0..1 across the flight
    cx = 8 + 46 * t
    height = 22 * (2 * t - 1) ** 2  # above the floor: 22 at both ends, 0 at the bounce
    squash = 0.6 if k == BALL_FRAMES // 2 else 1.0
    ry, rx = 6.5 * squash, 6.5 / math.sqrt(squash)
    cy = FLOOR - height - ry
    shadow = 4 + 5 * (1 - height / 22)

    def pixel(x, y):
        dx, dy = (x - cx) / rx, (y + 0.5 - cy) / ry
        d = math.hypot(dx, dy)
        if d <= 1:
            if math.hypot(dx + 0.35, dy + 0.4) < 0.3:
                return 250  # the highlight
            return colour(5, 1 + int(4 * (1 - d)), 1)
        if y == FLOOR + 1 and abs(x - cx) < shadow:
            return 251
        if y > FLOOR:
            return colour(1, 3, 1) if (x + y) % 4 else colour(1, 2, 1)
        return 0
    return sprite(62, 39, pixel)


def star(x, y):
    cx, cy = 11.5, 11.5
    a = math.atan2(y - cy, x - cx)
    r = math.hypot(x - cx, y - cy)
    edge = 6 + 5 * abs(math.cos(2.5 * a))
    if r > edge:
        return 0
    return colour(5, 6, 0) if r < edge - 2 else colour(5, 4, 0)


def name9(text):
    return bytes([len(text)]) + text.encode().ljust(8, b"\0")


def animation(palette, frames):
    record = name9(palette)
    names = [f[0] for f in frames] + [""] * (11 - len(frames))
    times = [f[1] for f in frames] + [0] * (11 - len(frames))
    record += b"".join(name9(n) for n in names)
    record += struct.pack("<11H", *times)
    assert len(record) == 130
    return record


def pcx(width, height, pixel, palette):
    header = bytearray(128)
    header[0], header[1], header[2], header[3] = 10, 5, 1, 8
    struct.pack_into("<HHHH", header, 4, 0, 0, width - 1, height - 1)
    struct.pack_into("<HH", header, 12, 320, 200)
    header[65] = 1
    struct.pack_into("<HH", header, 66, width, 1)
    out = bytearray(header)
    for y in range(height):
        row = [pixel(x, y) for x in range(width)]
        x = 0
        while x < width:
            run = 1
            while x + run < width and run < 63 and row[x + run] == row[x]:
                run += 1
            if run > 1 or row[x] >= 192:
                out += bytes([192 + run, row[x]])
            else:
                out.append(row[x])
            x += run
    out.append(12)
    out += bytes(v * 255 // 63 for v in palette)
    return bytes(out)


def sunset(x, y):
    horizon = 130
    if y < horizon:
        sun = math.hypot(x - 200, y - 110)
        if sun < 28:
            return colour(5, 5, 1) if sun < 22 else colour(5, 4, 0)
        band = min(5, y * 6 // horizon)
        return colour(5 - band // 2, band // 2, 5 - band) if band < 5 else colour(5, 2, 1)
    wave = (x + 3 * int(4 * math.sin(y / 3.0))) // 16 % 2
    return colour(0, 1 + wave, 3) if y < 170 else colour(1, 2, 2)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


palette = default_palette()
write("pal1.pal", palette)
for k in range(BALL_FRAMES):
    write(f"ball{k + 1}.spr", ball_frame(k))
write("star.spr", sprite(24, 24, star))
write("bounce.ani", animation("pal1", [(f"ball{k + 1}", 90) for k in range(BALL_FRAMES)]))
write("SUNSET.PCX", pcx(320, 200, sunset, palette))


# Two more palettes to try in the Palette panel. Both keep colours 224..255, the frames, fields,
# buttons and text of the editor itself, so the screen stays readable, and colour 0, the empty
# pixel, stays black; the colours between are the start-up palette turned warm (evening light)
# or grey (luminance only).
INTERFACE_FIRST = 224


def restyled(palette, change):
    out = bytearray(palette)
    for i in range(1, INTERFACE_FIRST):
        r, g, b = palette[3 * i:3 * i + 3]
        out[3 * i:3 * i + 3] = bytes(max(0, min(63, round(v))) for v in change(r, g, b))
    return bytes(out)


def warm(r, g, b):
    return r * 0.9 + 8, g * 0.8 + 3, b * 0.45


def grey(r, g, b):
    y = 0.30 * r + 0.59 * g + 0.11 * b
    return y, y, y


write("warm.pal", restyled(palette, warm))
write("grey.pal", restyled(palette, grey))
