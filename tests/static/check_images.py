#!/usr/bin/env python3
"""Checks the committed image resources by parsing the files themselves.

    python3 tests/static/check_images.py <repo-root>

Exit 0 when all are sound, 1 with one line per fault otherwise.
"""
import os
import struct
import sys

ICONS = ("Pelmora/res/Pelmora.ico", "Tesmar/res/Tesmar.ico")
ICON_SIZES = (256, 48, 32, 24, 16)
ICON_DEPTHS = (32, 24, 8, 4)
LOGO = "Pelmora/res/Logo.bmp"
LOGO_SIZE = (150, 100)
DIALOG_BACKGROUND = (255, 255, 194)  # the logo's corners must blend into the dialog
CURSOR = "Pelmora/res/Hand.cur"
CURSOR_SIZE = 32
HOT_SPOT = (4, 0)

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


def read_image(blob):
    """Size and depth from the image itself: a PNG or an icon DIB (XOR image + AND mask)."""
    if blob.startswith(PNG_SIGNATURE):
        if len(blob) < 33 or blob[12:16] != b"IHDR":
            raise Fault("PNG without an IHDR chunk")
        w, h, depth, color_type = struct.unpack_from(">IIBB", blob, 16)
        bpp = PNG_DEPTHS.get((color_type, depth))
        if bpp is None:
            raise Fault("PNG colour type %d at %d bits is not usable in an icon" % (color_type, depth))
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


def run(root):
    faults = []
    checks = [(path, check_icon) for path in ICONS] + [(LOGO, check_logo), (CURSOR, check_cursor)]
    for path, check in checks:
        full = os.path.join(root, path)
        try:
            with open(full, "rb") as f:
                data = f.read()
            faults += ["%s: %s" % (path, msg) for msg in check(data)]
        except FileNotFoundError:
            faults.append("%s: missing" % path)
        except Fault as exc:
            faults.append("%s: %s" % (path, exc))
    return faults


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_images.py <repo-root>")
    faults = run(sys.argv[1])
    for msg in faults:
        print(msg)
    if faults:
        sys.exit(1)
    print("images ok")


if __name__ == "__main__":
    main()
