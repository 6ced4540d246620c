#!/usr/bin/env python3
"""Sets the depth of each PNG image in an icon's directory from the PNG itself.

    python3 png-entry-depths.py <file.ico>

icotool stores a PNG image whole but writes 32 bits per pixel for it in the
directory, and Windows chooses among an icon's images by the directory.
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# PNG colour type and bit depth -> bits per pixel as Windows counts them.
DEPTHS = {(6, 8): 32, (2, 8): 24, (3, 8): 8, (3, 4): 4}


def main(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    count = struct.unpack_from("<H", data, 4)[0]
    for i in range(count):
        entry = 6 + 16 * i
        size, offset = struct.unpack_from("<II", data, entry + 8)
        image = data[offset:offset + size]
        if not image.startswith(PNG_SIGNATURE):
            continue
        bit_depth, colour_type = image[24], image[25]
        bpp = DEPTHS[(colour_type, bit_depth)]
        data[entry + 2] = 16 if bpp == 4 else 0  # colour count; 0 stands for 256 and more
        struct.pack_into("<H", data, entry + 6, bpp)
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
