"""Text as an anti-aliased coverage mask, rendered by ImageMagick.

Only the renderer is borrowed: the mask is cropped to its ink so that layout
does not depend on font metrics or ImageMagick's gravity handling.
"""
import os
import subprocess

# The distribution's own ImageMagick; anything else on PATH may be a wrapper.
CONVERT = "/usr/bin/convert"
FONT_DIR = "/usr/share/fonts/truetype/dejavu"  # Debian package fonts-dejavu-core


def font(name):
    path = os.path.join(FONT_DIR, name)
    if not os.path.exists(path):
        raise SystemExit("font %s missing: apt-get install fonts-dejavu-core" % path)
    return path


def render(text, font_file, pointsize, tracking=0.0):
    """Returns (width, height, mask) with mask one byte per pixel, cropped to the ink."""
    if not os.path.exists(CONVERT):
        raise SystemExit("%s missing: apt-get install imagemagick" % CONVERT)
    w, h = 600, 200
    raw = subprocess.run(
        [CONVERT, "-size", "%dx%d" % (w, h), "xc:black", "-font", font_file,
         "-pointsize", str(pointsize), "-kerning", str(tracking), "-fill", "white",
         "-gravity", "NorthWest", "-annotate", "+20+20", text, "-depth", "8", "gray:-"],
        check=True, stdout=subprocess.PIPE).stdout
    cols = [x for x in range(w) if any(raw[y * w + x] for y in range(h))]
    rows = [y for y in range(h) if any(raw[y * w:(y + 1) * w])]
    x0, x1, y0, y1 = cols[0], cols[-1] + 1, rows[0], rows[-1] + 1
    mask = b"".join(raw[y * w + x0:y * w + x1] for y in range(y0, y1))
    return x1 - x0, y1 - y0, mask


def place(canvas_w, canvas_h, glyphs, left, top):
    """Positions a rendered mask on a canvas-sized mask."""
    gw, gh, gmask = glyphs
    out = bytearray(canvas_w * canvas_h)
    for y in range(gh):
        cy = top + y
        if 0 <= cy < canvas_h:
            for x in range(gw):
                cx = left + x
                if 0 <= cx < canvas_w:
                    out[cy * canvas_w + cx] = gmask[y * gw + x]
    return bytes(out)
