#!/usr/bin/env python3
"""Checks the images in the built programs: each resource is taken out of the
program with wrestool (icoutils), as an .ico, .cur or .bmp file, and parsed.

    python3 tests/static/check_images.py <dist folder>

Exit 0 when all are sound, 1 with one line per fault otherwise.
"""
import os
import struct
import subprocess
import sys
import zlib

ICON_SIZES = (256, 48, 32, 24, 16)
ICON_DEPTHS = (32, 24, 8, 4)
PNG_SIZES = (256,)  # as Windows Vista and later expect; the smaller ones stay bitmaps
LOGO_SIZE = (150, 100)
DIALOG_BACKGROUND = (255, 255, 194)  # the logo's corners must blend into the dialog
CURSOR_SIZE = 32
HOT_SPOT = (4, 0)

RT_BITMAP, RT_GROUP_CURSOR, RT_GROUP_ICON = 2, 12, 14
IDR_MAINFRAME, IDB_LOGO, IDC_LOGO_HAND = 128, 130, 131

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# PNG colour type and bit depth -> bits per pixel as Windows counts them.
PNG_DEPTHS = {(6, 8): 32, (2, 8): 24, (3, 8): 8, (3, 4): 4}


class Fault(Exception):
    pass


def _row_bytes(width, bpp):
    return (width * bpp + 31) // 32 * 4


def read_directory(data, kind):
    """ICONDIR of an .ico (kind 1) or .cur (kind 2): list of entry dicts."""
    if len(data) < 6:
        raise Fault("too short for a header")
    reserved, found_kind, count = struct.unpack_from("<HHH", data)
    if reserved != 0 or found_kind != kind:
        raise Fault("not an %s file (header says type %d)" % ("icon" if kind == 1 else "cursor", found_kind))
    if len(data) < 6 + 16 * count:
        raise Fault("directory of %d entries runs past the end of the file" % count)
    entries = []
    for i in range(count):
        w, h, colors, _, f4, f6, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        if offset + size > len(data) or size == 0:
            raise Fault("entry %d: data (offset %d, %d bytes) lies outside the file" % (i + 1, offset, size))
        entries.append(dict(index=i + 1, width=w or 256, height=h or 256, colors=colors,
                            field4=f4, field6=f6, blob=data[offset:offset + size]))
    return entries


def _png_image_data(blob):
    """The PNG's IDAT chunks, inflated."""
    chunks, at = [], 8
    while at + 8 <= len(blob):
        length, kind = struct.unpack_from(">I4s", blob, at)
        if kind == b"IDAT":
            chunks.append(blob[at + 8:at + 8 + length])
        at += 12 + length
    try:
        return zlib.decompress(b"".join(chunks))
    except zlib.error as exc:
        raise Fault("PNG image data does not inflate: %s" % exc)


def read_image(blob):
    """Size and depth from the image itself: a PNG or an icon DIB (XOR image + AND mask)."""
    if blob.startswith(PNG_SIGNATURE):
        if len(blob) < 33 or blob[12:16] != b"IHDR":
            raise Fault("PNG without an IHDR chunk")
        w, h, depth, color_type = struct.unpack_from(">IIBB", blob, 16)
        bpp = PNG_DEPTHS.get((color_type, depth))
        if bpp is None:
            raise Fault("PNG colour type %d at %d bits is not usable in an icon" % (color_type, depth))
        # Each row: a filter byte, then the pixels packed to whole bytes.
        if len(_png_image_data(blob)) != h * (1 + (w * bpp + 7) // 8):
            raise Fault("PNG image data does not hold %dx%d pixels" % (w, h))
        return w, h, bpp, "PNG"
    if len(blob) < 40:
        raise Fault("image shorter than a BITMAPINFOHEADER")
    size, w, h2, planes, bpp, compression, _, _, _, used, _ = struct.unpack_from("<IiiHHIIiiII", blob)
    if size != 40:
        raise Fault("header size %d, expected a 40-byte BITMAPINFOHEADER" % size)
    if h2 != 2 * w:
        raise Fault("DIB height %d is not twice the width %d (XOR image + AND mask)" % (h2, w))
    if planes != 1 or compression != 0:
        raise Fault("planes %d / compression %d, expected 1 / uncompressed" % (planes, compression))
    if bpp not in (1, 4, 8, 24, 32):
        raise Fault("unsupported depth %d bpp" % bpp)
    palette = (used or 1 << bpp) if bpp <= 8 else 0
    if bpp <= 8 and palette > 1 << bpp:
        raise Fault("%d palette entries for a %d-bpp image" % (palette, bpp))
    need = 40 + 4 * palette + (_row_bytes(w, bpp) + _row_bytes(w, 1)) * w
    if len(blob) < need:
        raise Fault("%d bytes of image data, %d needed for %dx%d at %d bpp"
                    % (len(blob), need, w, w, bpp))
    return w, w, bpp, "BMP"


def _coloured_under_mask(blob, size, bpp):
    """How many pixels of an icon DIB (below 32 bpp) the AND mask makes
    transparent while their colour is not black."""
    palette = (struct.unpack_from("<I", blob, 32)[0] or 1 << bpp) if bpp <= 8 else 0
    xor_at = 40 + 4 * palette
    xor_stride, and_stride = _row_bytes(size, bpp), _row_bytes(size, 1)
    and_at = xor_at + xor_stride * size
    count = 0
    for y in range(size):
        for x in range(size):
            if not blob[and_at + y * and_stride + x // 8] >> (7 - x % 8) & 1:
                continue
            row = xor_at + y * xor_stride
            if bpp == 24:
                colour = blob[row + 3 * x:row + 3 * x + 3]
            else:
                index = blob[row + x * bpp // 8] >> (8 - bpp - x * bpp % 8) & ((1 << bpp) - 1)
                colour = blob[40 + 4 * index:40 + 4 * index + 3]
            count += any(colour)
    return count


def check_icon(data):
    faults = []
    found = {}
    for e in read_directory(data, 1):
        where = "image %d" % e["index"]
        try:
            w, h, bpp, fmt = read_image(e["blob"])
        except Fault as exc:
            faults.append("%s: %s" % (where, exc))
            continue
        where = "image %d (%dx%d, %d bpp)" % (e["index"], w, h, bpp)
        if (w, h) != (e["width"], e["height"]):
            faults.append("%s: directory says %dx%d" % (where, e["width"], e["height"]))
        if e["field6"] not in (0, bpp):
            faults.append("%s: directory says %d bpp" % (where, e["field6"]))
        if bpp <= 8 and e["colors"] not in (0, (1 << bpp) % 256):
            faults.append("%s: directory says %d colours" % (where, e["colors"]))
        if w != h:
            faults.append("%s: not square" % where)
        if fmt != ("PNG" if w in PNG_SIZES else "BMP"):
            faults.append("%s: stored as %s" % (where, fmt))
        if fmt == "BMP" and bpp < 32:
            stray = _coloured_under_mask(e["blob"], w, bpp)
            if stray:
                faults.append("%s: %d transparent pixels have colour bits, which change the screen there"
                              % (where, stray))
        key = (w, bpp)
        if key in found:
            faults.append("%s: same size and depth as image %d" % (where, found[key]))
        found.setdefault(key, e["index"])
    wanted = {(s, d) for s in ICON_SIZES for d in ICON_DEPTHS}
    for s, d in sorted(wanted - set(found), reverse=True):
        faults.append("missing %dx%d at %d bpp" % (s, s, d))
    for s, d in sorted(set(found) - wanted, reverse=True):
        faults.append("unexpected %dx%d at %d bpp" % (s, s, d))
    return faults


def check_logo(data):
    if len(data) < 54 or data[:2] != b"BM":
        raise Fault("not a BMP file")
    file_size, _, _, bits_at = struct.unpack_from("<IHHI", data, 2)
    size, w, h, planes, bpp, compression = struct.unpack_from("<IiiHHI", data, 14)
    faults = []
    if size != 40:
        faults.append("header size %d, expected a 40-byte BITMAPINFOHEADER" % size)
    if (w, h) != LOGO_SIZE:
        faults.append("%dx%d, expected %dx%d%s" % (w, h, LOGO_SIZE[0], LOGO_SIZE[1],
                                                   " (negative height = top-down)" if h < 0 else ""))
    if planes != 1 or bpp != 24 or compression != 0:
        faults.append("planes %d, %d bpp, compression %d; expected 1, 24, uncompressed"
                      % (planes, bpp, compression))
    if faults:
        return faults
    stride = _row_bytes(w, 24)
    if bits_at + stride * h > len(data):
        return ["pixel data runs past the end of the file"]
    if file_size != len(data):
        faults.append("header gives file size %d, file has %d bytes" % (file_size, len(data)))
    for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        at = bits_at + y * stride + x * 3
        rgb = (data[at + 2], data[at + 1], data[at])
        if rgb != DIALOG_BACKGROUND:
            faults.append("corner pixel (%d, %d) is %s, not the dialog background %s"
                          % (x, h - 1 - y, rgb, DIALOG_BACKGROUND))
    return faults


def check_cursor(data):
    entries = read_directory(data, 2)
    if len(entries) != 1:
        return ["%d images, expected exactly one" % len(entries)]
    e = entries[0]
    w, h, bpp, fmt = read_image(e["blob"])
    faults = []
    if fmt != "BMP" or bpp != 1 or (w, h) != (CURSOR_SIZE, CURSOR_SIZE):
        return ["%dx%d %s at %d bpp, expected a %dx%d monochrome bitmap"
                % (w, h, fmt, bpp, CURSOR_SIZE, CURSOR_SIZE)]
    if (e["width"], e["height"]) != (w, h):
        faults.append("directory says %dx%d" % (e["width"], e["height"]))
    hot = (e["field4"], e["field6"])
    if hot != HOT_SPOT:
        faults.append("hot spot at %s, expected %s" % (hot, HOT_SPOT))
    # The hot spot must be on a drawn pixel (the finger tip), not on a transparent one.
    stride = _row_bytes(w, 1)
    palette = struct.unpack_from("<I", e["blob"], 32)[0] or 2
    and_mask = 40 + 4 * palette + stride * h
    x, y = HOT_SPOT
    bit = e["blob"][and_mask + (h - 1 - y) * stride + x // 8] >> (7 - x % 8) & 1
    if bit:
        faults.append("pixel under the hot spot %s is transparent" % (HOT_SPOT,))
    return faults


MAIN_PROGRAM_IMAGES = [
    (RT_GROUP_ICON, IDR_MAINFRAME, "icon", check_icon),
    (RT_BITMAP, IDB_LOGO, "logo", check_logo),
    (RT_GROUP_CURSOR, IDC_LOGO_HAND, "hand cursor", check_cursor),
]
SWITCH_PROGRAM_IMAGES = [(RT_GROUP_ICON, IDR_MAINFRAME, "icon", check_icon)]
PROGRAMS = [
    ("Pelmora.exe", MAIN_PROGRAM_IMAGES),
    ("x64/Pelmora.exe", MAIN_PROGRAM_IMAGES),
    ("Tesmar1.exe", SWITCH_PROGRAM_IMAGES),
    ("Tesmar0.exe", SWITCH_PROGRAM_IMAGES),
]


def extract(program, kind, name):
    """The resource as a file of its own (wrestool prefixes the headers)."""
    return subprocess.run(["wrestool", "-x", "-t", str(kind), "-n", str(name), program],
                          capture_output=True, check=True).stdout


def run(dist):
    faults = []
    for program, images in PROGRAMS:
        path = os.path.join(dist, program)
        if not os.path.isfile(path):
            faults.append("%s: missing" % program)
            continue
        for kind, name, what, check in images:
            where = "%s, %s %d" % (program, what, name)
            try:
                data = extract(path, kind, name)
                if not data:
                    raise Fault("not in the program")
                faults += ["%s: %s" % (where, msg) for msg in check(data)]
            except Fault as exc:
                faults.append("%s: %s" % (where, exc))
    return faults


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_images.py <dist folder>")
    faults = run(sys.argv[1])
    for msg in faults:
        print(msg)
    if faults:
        sys.exit(1)
    print("images ok")


if __name__ == "__main__":
    main()
