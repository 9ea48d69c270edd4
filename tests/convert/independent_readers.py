"""Readers and writers of PNG, PCX and the editor's files, written from the formats' published
descriptions with Python's standard library only, so that the converter's output is checked by
code that shares nothing with it."""
import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_chunks(data):
    """(type, body) of every chunk, each CRC checked."""
    assert data[:8] == PNG_SIGNATURE, "no PNG signature"
    chunks, pos = [], 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        assert zlib.crc32(kind + body) == crc, f"bad CRC in {kind}"
        chunks.append((kind.decode("ascii"), body))
        pos += 12 + length
    assert chunks[-1][0] == "IEND"
    return chunks


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 255
            else:
                assert kind == 0, f"filter {kind}"
        rows.append(bytes(line))
        prev = line
    assert pos == len(raw), "extra image data"
    return b"".join(rows)


def read_png(data):
    """A dict of width, height, colour type, palette (list of (r, g, b)), trns (bytes or None) and
    pixels (bytes: indices, or bpp bytes a pixel). 8-bit, non-interlaced pictures only: the
    converter writes no other kind."""
    chunks = png_chunks(data)
    assert chunks[0][0] == "IHDR"
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    assert depth == 8 and interlace == 0
    bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    plte = next((b for k, b in chunks if k == "PLTE"), None)
    palette = [tuple(plte[i:i + 3]) for i in range(0, len(plte), 3)] if plte else None
    trns = next((b for k, b in chunks if k == "tRNS"), None)
    raw = zlib.decompress(b"".join(b for k, b in chunks if k == "IDAT"))
    return {"width": width, "height": height, "colour": colour, "palette": palette, "trns": trns,
            "pixels": _unfilter(raw, width, height, bpp)}


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def write_png(width, height, rows, colour, depth=8, palette=None, trns=None, interlace=False):
    """A PNG from rows of samples (lists of ints per row, samples of one pixel back to back);
    depths below 8 are packed, 16 written big-endian."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]

    def pack(samples):
        if depth == 16:
            return b"".join(struct.pack(">H", s) for s in samples)
        if depth == 8:
            return bytes(samples)
        per_byte, out = 8 // depth, bytearray()
        for i in range(0, len(samples), per_byte):
            byte = 0
            for j in range(per_byte):
                s = samples[i + j] if i + j < len(samples) else 0
                byte |= s << (8 - depth * (j + 1))
            out.append(byte)
        return bytes(out)

    raw = bytearray()
    if interlace:
        for x0, y0, dx, dy in ADAM7:
            xs = range(x0, width, dx)
            if not xs:
                continue
            for y in range(y0, height, dy):
                samples = []
                for x in xs:
                    samples += rows[y][x * channels:(x + 1) * channels]
                raw += b"\0" + pack(samples)
    else:
        for row in rows:
            raw += b"\0" + pack(row)
    out = PNG_SIGNATURE + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour,
                                                      0, 0, int(interlace)))
    if palette is not None:
        out += png_chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if trns is not None:
        out += png_chunk(b"tRNS", trns)
    out += png_chunk(b"IDAT", zlib.compress(bytes(raw)))
    return out + png_chunk(b"IEND", b"")


def read_pcx(data):
    """(pixels, palette bytes, runs crossing a line end) of a 320x200 8-bit PCX."""
    assert data[0] == 10 and data[2] == 1 and data[3] == 8 and data[65] == 1
    xmin, ymin, xmax, ymax = struct.unpack("<HHHH", data[4:12])
    assert (xmax - xmin + 1, ymax - ymin + 1) == (320, 200)
    (bytes_per_line,) = struct.unpack("<H", data[66:68])
    assert bytes_per_line == 320
    assert data[-769] == 12, "no palette marker"
    stream, pos, pixels, crossing = data[:-769], 128, bytearray(), 0
    while len(pixels) < 64000:
        byte = stream[pos]
        pos += 1
        count = 1
        if byte >= 192:
            count, byte = byte - 192, stream[pos]
            pos += 1
        if len(pixels) // 320 != (len(pixels) + count - 1) // 320:
            crossing += 1
        pixels += bytes([byte]) * count
    assert pos == len(stream), "data after the last line"
    return bytes(pixels[:64000]), data[-768:], crossing


def write_pcx(pixels, palette, bits=8, xmax=319, ymax=199, tail=True, runs_cross_lines=True):
    header = bytearray(128)
    header[0:4] = bytes([10, 5, 1, bits])
    struct.pack_into("<HHHH", header, 4, 0, 0, xmax, ymax)
    header[65] = 1
    struct.pack_into("<HH", header, 66, 320, 1)
    out, i = bytearray(header), 0
    while i < len(pixels):
        limit = len(pixels) if runs_cross_lines else (i // 320 + 1) * 320
        n = 1
        while i + n < limit and n < 63 and pixels[i + n] == pixels[i]:
            n += 1
        if n > 1 or pixels[i] >= 192:
            out.append(192 + n)
        out.append(pixels[i])
        i += n
    if tail:
        out += b"\x0c" + bytes(palette)
    return bytes(out)


def sprite_file(width, height, pixels, filler=0):
    block = struct.pack("<HH", width - 1, height - 1) + bytes(pixels)
    size = 8 * ((width + 7) // 8) * height + 6
    return block + bytes([filler]) * (size - len(block))


def name9(text):
    return bytes([len(text)]) + text.encode().ljust(8, b"\0")


def animation_file(palette, frames):
    names = [f[0] for f in frames] + [""] * (11 - len(frames))
    times = [f[1] for f in frames] + [0] * (11 - len(frames))
    return name9(palette) + b"".join(name9(n) for n in names) + struct.pack("<11H", *times)


def default_palette():
    """The editor's built-in colours: a 6 x 7 x 6 cube and five greys, 6-bit values."""
    r, g = [0, 21, 32, 42, 53, 63], [0, 10, 21, 32, 42, 53, 63]
    pal = []
    for i in range(251):
        pal += [r[i % 6], g[(i // 6) % 7], r[i // 42]]
    for grey in (15, 26, 37, 48, 63):
        pal += [grey] * 3
    return bytes(pal)


def widen(v):
    return ((v & 63) * 255 + 31) // 63


def crop(picture, x, y, w, h):
    """The indices of a rectangle of a picture read_png gave (one byte a pixel)."""
    width = picture["width"]
    assert x + w <= width and y + h <= picture["height"], "rectangle outside the picture"
    return b"".join(picture["pixels"][(y + row) * width + x:(y + row) * width + x + w]
                    for row in range(h))


def hex_palette(colours, eol="\n", hash_mark=False):
    """A palette site's hex list: RRGGBB, one colour a line."""
    return "".join(("#" if hash_mark else "") + "%02X%02X%02X" % c + eol
                   for c in colours).encode("ascii")


def read_hex_palette(data):
    return [tuple(bytes.fromhex(line)) for line in data.decode("ascii").split()]


def jasc_palette(colours, eol="\r\n"):
    """JASC-PAL text: the magic line, version 0100, the count, then "R G B" lines."""
    lines = ["JASC-PAL", "0100", str(len(colours))] + ["%d %d %d" % c for c in colours]
    return eol.join(lines).encode("ascii") + eol.encode("ascii")


def colour_table(colours, count=None, transparent=None):
    """An Adobe colour table: 256 RGB triples, unused ones zero; with a count, the 4-byte
    trailer of the number of colours and the transparent index (0xFFFF for none), big-endian."""
    table = b"".join(bytes(c) for c in colours).ljust(768, b"\0")
    if count is None:
        return table
    return table + struct.pack(">HH", count, 0xFFFF if transparent is None else transparent)
