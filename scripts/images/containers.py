"""Writers for the Windows image containers: ICO, CUR, BMP, plus PNG for big icon images."""
import struct
import zlib

from quantize import quantize


def _row_bytes(bits_per_row):
    return (bits_per_row + 31) // 32 * 4


def _pack_bits(values, bpp, width):
    """One row of `bpp`-bit values, padded to a 4-byte boundary."""
    out = bytearray(_row_bytes(width * bpp))
    per_byte = 8 // bpp
    for x, v in enumerate(values):
        out[x // per_byte] |= v << (8 - bpp * (x % per_byte + 1))
    return bytes(out)


def _and_mask(pixels, width, height):
    # Bit set = transparent. DIB rows run bottom-up.
    rows = []
    for y in reversed(range(height)):
        row = pixels[y * width:(y + 1) * width]
        rows.append(_pack_bits([1 if a < 128 else 0 for _, _, _, a in row], 1, width))
    return b"".join(rows)


def _info_header(width, height, bpp, image_size, colors_used):
    # Icon DIBs state twice the height: the XOR image and the AND mask stacked.
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bpp, 0, image_size, 0, 0, colors_used, 0)


def icon_dib(pixels, width, height, bpp):
    """One icon image as a DIB (header, palette, XOR bits, AND mask).

    pixels: straight (r, g, b, a) tuples, top row first."""
    if bpp in (4, 8):
        palette, indices = quantize(pixels, 1 << bpp)
        table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
        xor = b"".join(_pack_bits(indices[y * width:(y + 1) * width], bpp, width)
                       for y in reversed(range(height)))
        colors_used = 1 << bpp
    elif bpp in (24, 32):
        table = b""
        colors_used = 0
        rows = []
        for y in reversed(range(height)):
            row = bytearray()
            for r, g, b, a in pixels[y * width:(y + 1) * width]:
                if bpp == 32:
                    row += bytes((b, g, r, a))
                elif a >= 128:
                    row += bytes((b, g, r))
                else:
                    row += b"\0\0\0"
            row += b"\0" * (_row_bytes(width * bpp) - len(row))
            rows.append(bytes(row))
        xor = b"".join(rows)
    else:
        raise ValueError("unsupported depth %d" % bpp)
    mask = _and_mask(pixels, width, height)
    return _info_header(width, height, bpp, len(xor) + len(mask), colors_used) + table + xor + mask


def png_rgba(pixels, width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for p in pixels[y * width:(y + 1) * width]:
            raw += bytes(p)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def _directory(kind, entries):
    """entries: (width, height, colour count, field4, field6, data).

    For icons field4/field6 are planes and bit count, for cursors the hot spot."""
    head = struct.pack("<HHH", 0, kind, len(entries))
    offset = len(head) + 16 * len(entries)
    dirs, blobs = b"", b""
    for width, height, color_count, f4, f6, data in entries:
        dirs += struct.pack("<BBBBHHII", width % 256, height % 256, color_count, 0, f4, f6,
                            len(data), offset)
        blobs += data
        offset += len(data)
    return head + dirs + blobs


def ico_file(images):
    """images: (size, bpp, pixels); 256 px at 32 bpp goes in as PNG, as Windows Vista and 7 expect."""
    entries = []
    for size, bpp, pixels in images:
        if size == 256 and bpp == 32:
            data = png_rgba(pixels, size, size)
        else:
            data = icon_dib(pixels, size, size, bpp)
        entries.append((size, size, 16 if bpp == 4 else 0, 1, bpp, data))
    return _directory(1, entries)


def cur_file(pixels, width, height, hot_x, hot_y):
    """A monochrome cursor from pixels that are black, white or transparent."""
    table = struct.pack("<BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0)
    xor = b"".join(_pack_bits([1 if a >= 128 and r >= 128 else 0
                               for r, _, _, a in pixels[y * width:(y + 1) * width]], 1, width)
                   for y in reversed(range(height)))
    mask = _and_mask(pixels, width, height)
    data = _info_header(width, height, 1, len(xor) + len(mask), 2) + table + xor + mask
    return _directory(2, [(width, height, 2, hot_x, hot_y, data)])


def bmp24(rgb, width, height):
    """Uncompressed bottom-up 24-bit BMP; rgb: (r, g, b) tuples, top row first."""
    stride = _row_bytes(width * 24)
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for r, g, b in rgb[y * width:(y + 1) * width]:
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    bits = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    return head + info + bits
