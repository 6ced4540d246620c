"""Tesmar's icon: a toggle switch in the "on" position, in Pelmora's colours."""
from palette import (GRAPHITE_EDGE, GREEN_TOP, GREEN_BOTTOM, WHITE, KNOB_SHADE, KNOB_EDGE, BLACK)
from raster import Canvas, circle, rect, solid, vgradient, radial

# Hand-placed per size. track: x0, y0, x1, y1 (fully rounded); knob: cx, cy, r;
# mark: the "I" (on) sign as x0, y0, x1, y1; edge: width of the dark outline.
LAYOUTS = {
    16: dict(track=(0, 3, 16, 13), edge=1, knob=(11, 8, 4), mark=(3, 6, 4, 10), shadow=0),
    24: dict(track=(0, 5, 24, 19), edge=1, knob=(17, 12, 6), mark=(5, 9, 6, 15), shadow=0),
    32: dict(track=(0, 7, 32, 25), edge=1, knob=(23, 16, 7.5), mark=(7, 12, 9, 20), shadow=0.8),
    48: dict(track=(1, 11, 47, 37), edge=1.5, knob=(34, 24, 11), mark=(11, 18, 13, 30), shadow=1),
    256: dict(track=(8, 60, 248, 196), edge=5, knob=(180, 128, 58), mark=(62, 98, 74, 158),
              shadow=6),
}


def draw(size):
    L = LAYOUTS[size]
    c = Canvas(size, size)
    x0, y0, x1, y1 = L["track"]
    r = (y1 - y0) / 2.0
    e = L["edge"]
    c.fill(rect(x0, y0, x1, y1, r), solid(GRAPHITE_EDGE))
    inner = rect(x0 + e, y0 + e, x1 - e, y1 - e, r - e)
    c.fill(inner, vgradient(y0, GREEN_BOTTOM, y1, GREEN_TOP))
    if size >= 32:
        # Recessed look: the track's upper inside lies in shadow.
        lip = inner - rect(x0 + e, y0 + e + max(1, e), x1 - e, y1 - e + max(1, e), r - e)
        c.fill(lip, solid(BLACK, 0.28))

    mx0, my0, mx1, my1 = L["mark"]
    c.fill(rect(mx0, my0, mx1, my1, (mx1 - mx0) / 2.0 if size >= 48 else 0), solid(WHITE, 0.95))

    kx, ky, kr = L["knob"]
    s = L["shadow"]
    if s:
        c.fill(circle(kx, ky + s, kr), solid(BLACK, 0.35), feather=s * 2)
    c.fill(circle(kx, ky, kr), solid(KNOB_EDGE))
    ke = max(1.0, e * 0.6) if size >= 32 else 1.0
    c.fill(circle(kx, ky, kr - ke),
           radial(kx - kr * 0.3, ky - kr * 0.35, kr * 1.5, WHITE, KNOB_SHADE))
    return c.rgba8()
