#!/usr/bin/env python3
"""Scales the program's 320 x 200 screenshots up with sharp pixels, and compares two pictures.

  png_tool.py scale IN.png OUT.png   4 times as wide, 4.8 times as tall (the window's 1.2 aspect)
  png_tool.py same A.png B.png       exit 0 when both pictures have the same size and pixels

Only the standard library: the pictures are compared by their decoded pixels, so a different
zlib or encoder can never make equal pictures look different.
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
SCALE_X = 4
# Each screen pixel is 1.2 times as tall as wide, as on the monitors of the time: 200 rows
# become 960, so every fifth screen row is drawn five pixels tall instead of four.
SCALED_HEIGHT_PER_ROW = 4.8


def read_png(path):
    """Returns (width, height, rows) with each row as bytes of red, green, blue and alpha."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != SIGNATURE:
        raise ValueError(f"{path}: not a PNG")
    pos, idat, palette, alpha = 8, b"", b"", b""
    header = None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError(f"{path}: no image header")
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if depth != 8 or interlace != 0 or channels is None:
        raise ValueError(f"{path}: only 8-bit, non-interlaced pictures are read")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = unfilter(raw[start], raw[start + 1:start + 1 + stride], previous, channels)
        rows.append(rgba_of(line, colour, palette, alpha))
        previous = line
    return width, height, rows


def unfilter(kind, line, previous, bpp):
    if kind == 0:
        return bytes(line)
    line = bytearray(line)
    for i in range(len(line)):
        left = line[i - bpp] if i >= bpp else 0
        up = previous[i]
        up_left = previous[i - bpp] if i >= bpp else 0
        if kind == 1:
            line[i] = (line[i] + left) & 255
        elif kind == 2:
            line[i] = (line[i] + up) & 255
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - up_left
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
            guess = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
            line[i] = (line[i] + guess) & 255
        else:
            raise ValueError(f"unknown PNG filter {kind}")
    return bytes(line)


def rgba_of(line, colour, palette, alpha):
    if colour == 6:
        return line
    out = bytearray()
    if colour == 2:
        for i in range(0, len(line), 3):
            out += line[i:i + 3] + b"\xff"
    elif colour == 0:
        for v in line:
            out += bytes((v, v, v, 255))
    elif colour == 4:
        for i in range(0, len(line), 2):
            out += bytes((line[i], line[i], line[i], line[i + 1]))
    else:
        for v in line:
            out += palette[3 * v:3 * v + 3] + bytes((alpha[v] if v < len(alpha) else 255,))
    return bytes(out)


def write_png(path, width, height, rows):
    """Writes 8-bit RGB; the alpha of the rows is dropped (the screen has none)."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for i in range(0, len(row), 4):
            raw += row[i:i + 3]

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(SIGNATURE)
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def scale(source, target):
    width, height, rows = read_png(source)
    wide = [b"".join(row[i:i + 4] * SCALE_X for i in range(0, len(row), 4)) for row in rows]
    out_height = round(height * SCALED_HEIGHT_PER_ROW)
    # Nearest neighbour, taken at the middle of each output row.
    out = [wide[min(height - 1, int((y + 0.5) / SCALED_HEIGHT_PER_ROW))] for y in range(out_height)]
    write_png(target, width * SCALE_X, out_height, out)


def same(first, second):
    a, b = read_png(first), read_png(second)
    if a[:2] != b[:2]:
        print(f"{first} is {a[0]}x{a[1]}, {second} is {b[0]}x{b[1]}")
        return False
    for y, (row_a, row_b) in enumerate(zip(a[2], b[2])):
        if row_a != row_b:
            x = next(i for i in range(len(row_a)) if row_a[i] != row_b[i]) // 4
            print(f"first difference at ({x}, {y}): {tuple(row_a[4 * x:4 * x + 3])} against "
                  f"{tuple(row_b[4 * x:4 * x + 3])}")
            return False
    return True


def main(argv):
    if len(argv) == 4 and argv[1] == "scale":
        scale(argv[2], argv[3])
        return 0
    if len(argv) == 4 and argv[1] == "same":
        return 0 if same(argv[2], argv[3]) else 1
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
