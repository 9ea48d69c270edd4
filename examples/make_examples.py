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


def lerp(a, b, t):
    return [round(a[i] + (b[i] - a[i]) * t) for i in range(3)]


def ramp(stops, n):
    """n colours (6-bit) running through the given stops."""
    out = []
    for k in range(n):
        t = k / (n - 1) * (len(stops) - 1)
        i = min(int(t), len(stops) - 2)
        out.append(lerp(stops[i], stops[i + 1], t - i))
    return out


# The picture's own palette: its colours in 1..223, the program's interface colours (224..255)
# kept as the default palette has them, so that the editor still looks right with it. The groups
# are placed so that a colour and its inverse (255 - c, the workshop's cut mark) stand apart: the
# dark sea inverts to the bright evening sky, the dark near hills to the glints on the water.
# Colours 2 and 17 are the panels' lamps, put out and lit; they keep their default values too,
# and the picture's colours are numbered past them.
LAMPS = (2, 17)
SLOTS = [i for i in range(1, 224) if i not in LAMPS]
SKY, SKY_N = 1, 64
SUN, SUN_N = 65, 16
CLOUD, CLOUD_N = 81, 16
FAR, FAR_N = 97, 12
NEAR, NEAR_N = 109, 12
TRUNK, TRUNK_N = 121, 10
INK = 131
SAIL = 132
HULL = 133
GLINT, GLINT_N = 135, 16
PALM, PALM_N = 151, 10
SEA, SEA_N = 161, 40
SAND, SAND_N = 201, 16


def sunset_palette():
    pal = [[0, 0, 0]] * 224
    groups = [
        (SKY, ramp([[8, 4, 22], [26, 10, 36], [50, 18, 30], [62, 36, 14], [63, 52, 22]], SKY_N)),
        (SUN, ramp([[63, 40, 8], [63, 56, 24], [63, 63, 52]], SUN_N)),
        (CLOUD, ramp([[30, 12, 28], [52, 22, 30], [63, 42, 34]], CLOUD_N)),
        (FAR, ramp([[30, 14, 34], [42, 20, 36]], FAR_N)),
        (NEAR, ramp([[12, 5, 18], [22, 9, 26]], NEAR_N)),
        (SEA, ramp([[40, 20, 30], [18, 10, 30], [6, 6, 22], [2, 3, 12]], SEA_N)),
        (GLINT, ramp([[50, 24, 14], [63, 48, 20], [63, 62, 44]], GLINT_N)),
        (SAND, ramp([[20, 12, 10], [42, 28, 18], [54, 40, 26]], SAND_N)),
        (PALM, ramp([[2, 6, 4], [8, 16, 8]], PALM_N)),
        (TRUNK, ramp([[8, 5, 4], [22, 14, 8]], TRUNK_N)),
        (INK, [[4, 2, 8], [60, 56, 50], [10, 6, 8]]),
    ]
    default = default_palette()
    for start, colours in groups:
        for k, c in enumerate(colours):
            pal[SLOTS[start + k - 1]] = c
    for lamp in LAMPS:
        pal[lamp] = list(default[3 * lamp:3 * lamp + 3])
    out = bytes(v for c in pal for v in c) + default[224 * 3:]
    assert len(out) == 768
    return out


BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def shade(base, n, t, x, y):
    """Colour base..base+n-1 for t in 0..1, ordered-dithered between neighbouring shades."""
    v = max(0.0, min(1.0, t)) * (n - 1)
    k = int(v)
    if k < n - 1 and (v - k) * 16 > BAYER[y % 4][x % 4] + 0.5:
        k += 1
    return base + k


HORIZON = 124
SUN_X, SUN_Y, SUN_R = 212, 100, 26


def far_ridge(x):
    return HORIZON - 18 - 10 * math.sin(x / 23.0) - 6 * math.sin(x / 9.0 + 1.3)


def near_ridge(x):
    return HORIZON - 4 - 14 * max(0.0, math.sin((x - 20) / 40.0)) - 3 * math.sin(x / 5.0)


def palm(x, y):
    """The palm on the left: a bent trunk and a crown of drooping fronds."""
    if not (0 <= x < 110 and 70 <= y < 195):
        return None
    for k in range(60):
        ty = 190 - k * 1.6
        tx = 46 + 10 * math.sin(k / 38.0)
        if abs(y - ty) < 1.0 and abs(x - tx) < 3.2 - k / 40.0:
            return TRUNK + (k // 3 + (1 if x > tx else 0)) % TRUNK_N
    cx, cy = 46 + 10 * math.sin(59 / 38.0), 190 - 59 * 1.6
    for angle in (-2.7, -2.1, -1.4, -0.8, -0.3, 0.3, 2.9, 3.5):
        for step in range(0, 40):
            fx = cx + step * math.cos(angle)
            fy = cy + step * math.sin(angle) * 0.5 + (step / 9.0) ** 2
            width = 2.6 * math.sin(math.pi * step / 40.0) + 0.6
            if abs(x - fx) < 1.1 and abs(y - fy) < width:
                return PALM + min(PALM_N - 1, step // 4)
    return None


def boat(x, y):
    bx, by = 262, 150
    if by <= y <= by + 4 and bx - 14 + (y - by) <= x <= bx + 14 - (y - by):
        return HULL
    if by - 26 <= y < by and bx - 1 <= x <= bx:
        return INK
    if by - 24 <= y < by - 1 and bx + 1 < x <= bx + 1 + (y - (by - 24)) * 0.6:
        return SAIL
    if by - 20 <= y < by - 2 and bx - 2 - (y - (by - 20)) * 0.45 <= x < bx - 1:
        return SAIL
    return None


BIRDS = [(70, 30), (84, 40), (100, 26), (150, 52), (132, 20)]


def bird(x, y):
    for bx, by in BIRDS:
        dx = x - bx
        if abs(dx) <= 5 and y == by + (abs(dx) * 3 // 5 if abs(dx) > 1 else 0) - abs(dx) // 3:
            return INK
    return None


def sunset(x, y):
    return SLOTS[sunset_colour(x, y) - 1]


def sunset_colour(x, y):
    """The picture's own colour numbers, before they are placed past the lamps' colours."""
    for thing in (palm, boat):
        c = thing(x, y)
        if c is not None:
            return c
    if y < HORIZON:
        c = bird(x, y)
        if c is not None:
            return c
        if y > near_ridge(x) and x < 150:
            return shade(NEAR, NEAR_N, (y - near_ridge(x)) / 20.0, x, y)
        if y > far_ridge(x):
            return shade(FAR, FAR_N, (y - far_ridge(x)) / 30.0, x, y)
        d = math.hypot(x - SUN_X, y - SUN_Y)
        if d < SUN_R:
            return shade(SUN, SUN_N, 1 - d / SUN_R, x, y)
        cloud = math.sin(x / 31.0 + y / 7.0) + math.sin(x / 13.0 - 0.5) * 0.4
        if 30 < y < 90 and cloud > 1.05 and (y // 5) % 3 == 0:
            return shade(CLOUD, CLOUD_N, (y - 30) / 60.0, x, y)
        glow = max(0.0, 1 - d / 140.0) * 0.25
        return shade(SKY, SKY_N, y / HORIZON + glow, x, y)
    if y > 174 - 6 * math.sin(x / 30.0) + max(0, x - 110) ** 2 / 90.0:
        return shade(SAND, SAND_N, (y - 170) / 30.0 + 0.2 * math.sin(x * 1.7 + y), x, y)
    depth = (y - HORIZON) / (200 - HORIZON)
    ripple = math.sin(x / 6.0 + y * 1.3) + math.sin(x / 2.3 - y * 0.7)
    reach = 8 + depth * 44
    if abs(x - SUN_X) < reach and ripple > 0.9 - depth * 0.5 and (y % 3) != 0:
        return shade(GLINT, GLINT_N, 1 - abs(x - SUN_X) / reach, x, y)
    return shade(SEA, SEA_N, depth + 0.06 * ripple, x, y)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


palette = default_palette()
write("pal1.pal", palette)
for k in range(BALL_FRAMES):
    write(f"ball{k + 1}.spr", ball_frame(k))
write("star.spr", sprite(24, 24, star))
write("bounce.ani", animation("pal1", [(f"ball{k + 1}", 90) for k in range(BALL_FRAMES)]))
write("SUNSET.PCX", pcx(320, 200, sunset, sunset_palette()))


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
