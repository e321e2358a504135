#!/usr/bin/env python3
"""Writes image files of every format and depth the decoders read, each with
the reference pixels of the reference decoder (Pillow) next to it.

    make_test_images.py OUTDIR

OUTDIR/manifest.txt gets one line per file: name, kind (png, gif, jpeg,
bmp), what the decoders need besides the file (PNG header fields), and the
reference file (width, height, then RGBA bytes). PNG and BMP files are
written here byte by byte (Pillow cannot write every depth); GIF and JPEG
files by Pillow. Pillow decodes every file for the reference, except where
the image format leaves a choice that zub makes differently: grey samples
below 8 bits are widened by shifting (sample 1 of 2 bits is 64, the largest
sample 255), and 16-bit samples keep their high byte.
"""
import io
import os
import struct
import sys
import zlib

from PIL import Image

OUT = sys.argv[1]
os.makedirs(OUT, exist_ok=True)
manifest = []


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def reference(name, w, h, rgba):
    write(name + ".rgba", struct.pack("<II", w, h) + bytes(rgba))


def pillow_rgba(path):
    im = Image.open(path)
    im.load()
    return im.convert("RGBA").tobytes()


# ---- PNG ----

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def pack_samples(samples, depth):
    if depth == 8:
        return bytes(samples)
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    out, acc, bits = bytearray(), 0, 0
    for s in samples:
        acc = (acc << depth) | s
        bits += depth
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


def filter_line(kind, line, prev, bpp):
    out = bytearray()
    for i, x in enumerate(line):
        a = line[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if kind == 0:
            p = 0
        elif kind == 1:
            p = a
        elif kind == 2:
            p = b
        elif kind == 3:
            p = (a + b) // 2
        else:
            pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
            p = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
        out.append((x - p) & 255)
    return bytes([kind]) + bytes(out)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def png_data(pixels, w, h, ctype, depth, interlace):
    """pixels[y][x] is a tuple of samples; returns the filtered, uncompressed data."""
    ch = CHANNELS[ctype]
    bpp = max(1, ch * depth // 8)
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    raw = bytearray()
    n = 0
    for x0, y0, dx, dy in passes:
        cols = list(range(x0, w, dx))
        rows = list(range(y0, h, dy))
        if not cols or not rows:
            continue
        prev = bytes(len(pack_samples([0] * (len(cols) * ch), depth)))
        for y in rows:
            line = pack_samples([s for x in cols for s in pixels[y][x]], depth)
            raw += filter_line(n % 5, line, prev, bpp)
            prev = line
            n += 1
    return bytes(raw)


def png_case(name, w, h, ctype, depth, interlace=0, palette=None, trns=None):
    maxv = (1 << depth) - 1
    ch = CHANNELS[ctype]
    pixels = []
    for y in range(h):
        row = []
        for x in range(w):
            if ctype == 3:
                row.append(((x * 7 + y * 3) % len(palette),))
            else:
                row.append(tuple(((x * (37 + 11 * c) + y * (53 + 5 * c) + c * 91) * 2654435761 >> 7) % (maxv + 1)
                                 for c in range(ch)))
        pixels.append(row)
    # A transparent colour that occurs (the first pixel).
    trns_value = None
    if trns == "color" and ctype in (0, 2):
        trns_value = pixels[0][0]
    data = png_data(pixels, w, h, ctype, depth, interlace)
    body = chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, ctype, 0, 0, interlace))
    if palette:
        body += chunk(b"PLTE", bytes(c for rgb in palette for c in rgb))
    if ctype == 3 and trns:
        body += chunk(b"tRNS", bytes(trns))
    if trns_value is not None:
        body += chunk(b"tRNS", b"".join(struct.pack(">H", s) for s in trns_value))
    body += chunk(b"IDAT", zlib.compress(data)) + chunk(b"IEND", b"")
    write(name, b"\x89PNG\r\n\x1a\n" + body)
    write(name + ".idat", data)
    # Reference pixels.
    if depth < 8 and ctype == 0 or depth == 16:
        rgba = bytearray()
        for y in range(h):
            for x in range(w):
                s = pixels[y][x]
                if depth == 16:
                    hi = [v >> 8 for v in s]
                else:
                    hi = [255 if v == maxv else v << (8 - depth) for v in s]
                if ctype == 0:
                    a = 0 if trns_value is not None and s == trns_value else 255
                    rgba += bytes([hi[0], hi[0], hi[0], a])
                elif ctype == 4:
                    rgba += bytes([hi[0], hi[0], hi[0], hi[1]])
                elif ctype == 2:
                    a = 0 if trns_value is not None and s == trns_value else 255
                    rgba += bytes(hi + [a])
                else:
                    rgba += bytes(hi)
    else:
        rgba = pillow_rgba(os.path.join(OUT, name))
    reference(name, w, h, rgba)
    # Header fields as the class library passes them.
    tc, tcl = 0, 0
    if trns_value is not None:
        if ctype == 0:
            tc = trns_value[0]
        elif depth == 16:
            tc = (trns_value[0] >> 8) << 16 | (trns_value[1] >> 8) << 8 | trns_value[2] >> 8
            tcl = (trns_value[0] & 255) << 16 | (trns_value[1] & 255) << 8 | trns_value[2] & 255
        else:
            tc = trns_value[0] << 16 | trns_value[1] << 8 | trns_value[2]
    has_trns = 1 if (trns_value is not None or (ctype == 3 and trns)) else 0
    pal_hex = bytes(c for rgb in palette for c in rgb).hex() if palette else "-"
    trns_hex = bytes(trns).hex() if (ctype == 3 and trns) else "-"
    manifest.append(f"{name} png {w} {h} {ctype} {depth} {interlace} {has_trns} {tc} {tcl} {pal_hex} {trns_hex}")


def palette_of(n):
    return [((i * 97) % 256, (i * 57 + 30) % 256, (i * 31 + 200) % 256) for i in range(n)]


for depth in (1, 2, 4, 8, 16):
    png_case(f"grey{depth}.png", 13, 7, 0, depth)
png_case("grey8_trns.png", 9, 5, 0, 8, trns="color")
png_case("grey16_trns.png", 9, 5, 0, 16, trns="color")
for depth in (8, 16):
    png_case(f"greyalpha{depth}.png", 11, 6, 4, depth)
    png_case(f"rgb{depth}.png", 10, 7, 2, depth)
    png_case(f"rgba{depth}.png", 10, 7, 6, depth)
png_case("rgb8_trns.png", 10, 7, 2, 8, trns="color")
png_case("rgb16_trns.png", 10, 7, 2, 16, trns="color")
for depth in (1, 2, 4, 8):
    n = 1 << depth
    png_case(f"palette{depth}.png", 17, 6, 3, depth, palette=palette_of(n), trns=[0, 128][: min(2, n)])
png_case("palette8_short.png", 12, 4, 3, 8, palette=palette_of(40), trns=[10, 20, 30])
for name, ctype, depth in (("grey1", 0, 1), ("grey4", 0, 4), ("rgb8", 2, 8), ("rgba16", 6, 16),
                           ("palette4", 3, 4), ("greyalpha8", 4, 8)):
    pal = palette_of(16) if ctype == 3 else None
    for w, h in ((1, 1), (3, 2), (19, 13)):
        png_case(f"{name}_adam7_{w}x{h}.png", w, h, ctype, depth, interlace=1, palette=pal)


# ---- GIF ----

def gif_case(name, w, h, colours, transparency=None, interlace=False):
    im = Image.new("P", (w, h))
    pal = palette_of(colours)
    im.putpalette([c for rgb in pal for c in rgb] + [0] * (3 * (256 - colours)))
    im.putdata([(x * 5 + y * 3 + (x * y) % 7) % colours for y in range(h) for x in range(w)])
    opts = {"optimize": False, "interlace": interlace}
    if transparency is not None:
        opts["transparency"] = transparency
    buf = io.BytesIO()
    im.save(buf, "GIF", **opts)
    write(name, buf.getvalue())
    reference(name, w, h, pillow_rgba(os.path.join(OUT, name)))
    manifest.append(f"{name} gif")


for colours in (2, 4, 8, 16, 32, 64, 128, 256):
    gif_case(f"gif{colours}.gif", 23, 17, colours)
gif_case("gif_trns.gif", 20, 12, 16, transparency=3)
gif_case("gif_interlaced.gif", 21, 19, 8, interlace=True)
gif_case("gif_interlaced_trns.gif", 30, 10, 64, transparency=0, interlace=True)
gif_case("gif_big.gif", 200, 150, 256)


# ---- JPEG ----

def jpeg_case(name, w, h, mode, **opts):
    im = Image.new(mode, (w, h))
    if mode == "L":
        im.putdata([(x * 3 + y * 5) % 256 for y in range(h) for x in range(w)])
    else:
        im.putdata([((x * 3) % 256, (y * 5) % 256, (x * y) % 256) for y in range(h) for x in range(w)])
    buf = io.BytesIO()
    im.save(buf, "JPEG", quality=85, **opts)
    write(name, buf.getvalue())
    reference(name, w, h, pillow_rgba(os.path.join(OUT, name)))
    manifest.append(f"{name} jpeg")


jpeg_case("baseline.jpg", 61, 37, "RGB")
jpeg_case("progressive.jpg", 61, 37, "RGB", progressive=True)
jpeg_case("grey.jpg", 40, 30, "L")
jpeg_case("grey_progressive.jpg", 40, 30, "L", progressive=True)
jpeg_case("subsampled.jpg", 33, 17, "RGB", subsampling=2)


# ---- BMP ----

def bmp_case(name, w, h, bits, top_down=False, fields=None, gap=0):
    colours = palette_of(1 << bits) if bits <= 8 else []
    line = ((w * bits + 7) // 8 + 3) // 4 * 4
    rows = []
    for y in range(h):
        r = bytearray()
        if bits <= 8:
            idx = [(x * 3 + y * 7) % (1 << bits) for x in range(w)]
            r += pack_samples(idx, bits) if bits < 8 else bytes(idx)
        else:
            for x in range(w):
                v = (x * 2654435761 + y * 40503) & 0xFFFFFFFF
                if bits == 16:
                    r += struct.pack("<H", v & 0x7FFF if not fields else v & 0xFFFF)
                elif bits == 24:
                    r += struct.pack("<I", v)[:3]
                else:
                    r += struct.pack("<I", v | 0xFF000000)
        rows.append(bytes(r) + bytes(line - len(r)))
    pixels = b"".join(rows if top_down else reversed(rows))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    masks = struct.pack("<III", *fields) if fields else b""
    offset = 14 + 40 + len(masks) + len(table) + gap
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, -h if top_down else h, 1, bits, 3 if fields else 0, len(pixels),
                       2835, 2835, len(colours), 0)
    write(name, header + info + masks + table + bytes(gap) + pixels)
    reference(name, w, h, pillow_rgba(os.path.join(OUT, name)))
    manifest.append(f"{name} bmp")


for bits in (1, 4, 8, 16, 24, 32):
    bmp_case(f"bmp{bits}.bmp", 13, 5, bits)
    bmp_case(f"bmp{bits}_topdown.bmp", 13, 5, bits, top_down=True)
bmp_case("bmp16_565.bmp", 9, 4, 16, fields=(0xF800, 0x07E0, 0x001F))
bmp_case("bmp32_fields.bmp", 9, 4, 32, fields=(0x00FF0000, 0x0000FF00, 0x000000FF))
bmp_case("bmp24_gap.bmp", 7, 3, 24, gap=10)

with open(os.path.join(OUT, "manifest.txt"), "w") as f:
    f.write("\n".join(manifest) + "\n")
