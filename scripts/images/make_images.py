#!/usr/bin/env python3
"""Regenerates the programs' image resources; run from the repository root.

    python3 scripts/images/make_images.py

Output is deterministic, so a rerun leaves the committed files unchanged
unless a drawing changed. Needs Python 3 and, for the logo's lettering,
ImageMagick and fonts-dejavu-core (apt-get install imagemagick fonts-dejavu-core).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder free of __pycache__

import containers  # noqa: E402
import hand_cursor  # noqa: E402
import icon_pelmora  # noqa: E402
import icon_tesmar  # noqa: E402
import logo  # noqa: E402

ICON_SIZES = (256, 48, 32, 24, 16)
ICON_DEPTHS = (32, 24, 8, 4)


def icon(draw):
    images = []
    for size in ICON_SIZES:
        pixels = draw(size)
        images += [(size, bpp, pixels) for bpp in ICON_DEPTHS]
    return containers.ico_file(images)


def write(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)
    print("%-28s %7d bytes" % (path, len(data)))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.getcwd()
    write(root, "Pelmora/res/Pelmora.ico", icon(icon_pelmora.draw))
    write(root, "Tesmar/res/Tesmar.ico", icon(icon_tesmar.draw))
    write(root, "Pelmora/res/Logo.bmp", containers.bmp24(logo.draw(), logo.WIDTH, logo.HEIGHT))
    size = hand_cursor.SIZE
    write(root, "Pelmora/res/Hand.cur",
          containers.cur_file(hand_cursor.draw(), size, size, *hand_cursor.HOT_SPOT))


if __name__ == "__main__":
    main()
