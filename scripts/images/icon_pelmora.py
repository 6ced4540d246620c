"""Pelmora's icon: a monitor showing a landscape, as on the logon screen."""
from palette import (GRAPHITE_EDGE, GRAPHITE_TOP, GRAPHITE_BOTTOM, GRAPHITE_SHINE, SKY_TOP,
                     SKY_HORIZON, SUN, SUN_CORE, HILL_BACK_TOP, HILL_BACK_BOTTOM, HILL_FRONT_TOP,
                     HILL_FRONT_BOTTOM, LED, BLACK, WHITE, TILE_TOP, TILE_BOTTOM)
from raster import Canvas, circle, ellipse, polygon, rect, solid, vgradient, radial

# Hand-placed per size: edges sit on whole pixels so small sizes stay sharp.
# body/screen/base: x0, y0, x1, y1, corner radius; neck: top x0, x1, bottom x0, x1, y0, y1;
# sun: cx, cy, r; edge: width of the dark outline.
LAYOUTS = {
    16: dict(body=(0, 1, 16, 12, 1.5), edge=1, screen=(1, 2, 15, 10, 0),
             neck=(6, 10, 6, 10, 12, 14), base=(3, 13, 13, 15, 1),
             sun=(11, 4.6, 1.6), glow=0,
             led=None, shine=False, shadow=None),
    24: dict(body=(0, 2, 24, 18, 2), edge=1, screen=(2, 4, 22, 15, 0),
             neck=(9, 15, 8.5, 15.5, 18, 21), base=(5, 20, 19, 23, 1.5),
             sun=(16.5, 7.5, 2.3), glow=1.5,
             led=None, shine=False, shadow=None),
    32: dict(body=(1, 3, 31, 24, 2.5), edge=1, screen=(3, 5, 29, 20, 0.5),
             neck=(12.5, 19.5, 12, 20, 24, 28), base=(7, 27, 25, 30, 1.5),
             sun=(24.5, 9, 2.5), glow=1.5,
             led=None, shine=True, shadow=None, tile=(16, 11, 8)),
    48: dict(body=(1, 5, 47, 36, 3.5), edge=1, screen=(4, 8, 44, 30, 1),
             neck=(19, 29, 18, 30, 36, 42), base=(11, 41, 37, 45, 2),
             sun=(37.5, 13.5, 3.5), glow=2.5,
             led=(41, 33, 1.1), shine=True, tile=(24, 17, 12), shadow=(24, 45, 12, 1.2)),
    256: dict(body=(6, 28, 250, 192, 16), edge=4, screen=(20, 42, 236, 164, 4),
              neck=(102, 154, 96, 160, 192, 220), base=(58, 216, 198, 238, 10),
              sun=(194, 72, 18), glow=14,
              led=(219, 178, 4), shine=True, tile=(128, 94, 50), shadow=(128, 238, 74, 5)),
}

# Hills as parts of big circles, relative to the screen: centre x, top y, radius (of screen width).
HILL_BACK = (0.22, 0.56, 0.62)
HILL_FRONT = (0.90, 0.70, 0.62)


def draw(size):
    L = LAYOUTS[size]
    c = Canvas(size, size)
    bx0, by0, bx1, by1, br = L["body"]
    sx0, sy0, sx1, sy1, sr = L["screen"]
    e = L["edge"]

    if L["shadow"]:
        cx, cy, rx, ry = L["shadow"]
        c.fill(ellipse(cx, cy, rx, ry), solid(BLACK, 0.28), feather=ry * 2)

    # Stand: a tapered neck and a flat foot, behind the body.
    nx0, nx1, nbx0, nbx1, ny0, ny1 = L["neck"]
    neck = polygon([(nx0, ny0), (nx1, ny0), (nbx1, ny1), (nbx0, ny1)])
    outline = neck.grown(e) if size >= 48 else neck
    c.fill(outline, solid(GRAPHITE_EDGE))
    # Below 32 px the neck is too thin for an outline; the dark under it just firms its edges.
    c.fill(outline.grown(-e) if size >= 32 else neck, vgradient(ny0, GRAPHITE_BOTTOM, ny1, GRAPHITE_TOP))
    fx0, fy0, fx1, fy1, fr = L["base"]
    c.fill(rect(fx0, fy0, fx1, fy1, fr), solid(GRAPHITE_EDGE))
    c.fill(rect(fx0 + e, fy0 + e, fx1 - e, fy1 - e, max(fr - e, 0)),
           vgradient(fy0, GRAPHITE_TOP, fy1, GRAPHITE_BOTTOM))

    # Bezel with a dark rim, lit from above.
    c.fill(rect(bx0, by0, bx1, by1, br), solid(GRAPHITE_EDGE))
    c.fill(rect(bx0 + e, by0 + e, bx1 - e, by1 - e, max(br - e, 0)),
           vgradient(by0, GRAPHITE_TOP, by1, GRAPHITE_BOTTOM))
    if L["shine"]:
        # A thin highlight along the top of the bezel.
        band = rect(bx0 + e, by0 + e, bx1 - e, by1 - e, max(br - e, 0)) - rect(
            bx0 + e, by0 + e + max(1, e // 2), bx1 - e, by1 - e, max(br - e, 0))
        c.fill(band, solid(GRAPHITE_SHINE, 0.9))

    # The picture: sky, sun, two hills, clipped to the screen.
    screen = rect(sx0, sy0, sx1, sy1, sr)
    horizon = sy0 + (sy1 - sy0) * 0.78
    c.fill(screen, vgradient(sy0, SKY_TOP, horizon, SKY_HORIZON))
    ux, uy, ur = L["sun"]
    if L["glow"]:
        c.fill(screen & circle(ux, uy, ur + L["glow"]),
               radial(ux, uy, ur + L["glow"], SUN_CORE, SKY_HORIZON, 0.55, 0.0))
    c.fill(screen & circle(ux, uy, ur), radial(ux, uy, ur, SUN_CORE, SUN, 1.0, 1.0)
           if size >= 32 else solid(SUN))
    for (fx, ftop, fr), top_rgb, bottom_rgb in ((HILL_BACK, HILL_BACK_TOP, HILL_BACK_BOTTOM),
                                               (HILL_FRONT, HILL_FRONT_TOP, HILL_FRONT_BOTTOM)):
        w, h = sx1 - sx0, sy1 - sy0
        r = w * fr
        hill = circle(sx0 + w * fx, sy0 + h * ftop + r, r)
        c.fill(screen & hill, vgradient(sy0 + h * ftop, top_rgb, sy1, bottom_rgb))
    if L["shine"]:
        # Glass reflection across the upper left of the screen.
        w, h = sx1 - sx0, sy1 - sy0
        glare = polygon([(sx0, sy0), (sx0 + w * 0.55, sy0), (sx0 + w * 0.28, sy1), (sx0, sy1)])
        c.fill(screen & glare, vgradient(sy0, WHITE, sy1, WHITE, 0.10))
    if L.get("tile"):
        # The user picture of the logon screen, floating over the landscape.
        tx, ty, ts = L["tile"]
        frame = rect(tx - ts / 2, ty - ts / 2, tx + ts / 2, ty + ts / 2, ts * 0.14)
        c.fill(frame.grown(ts * 0.03).moved(0, ts * 0.04), solid(BLACK, 0.25), feather=ts * 0.06)
        c.fill(frame, vgradient(ty - ts / 2, WHITE, ty + ts / 2, SKY_HORIZON, 0.95))
        m = ts * 0.1 if ts > 20 else 1  # frame width, a whole pixel on small tiles
        inner = rect(tx - ts / 2 + m, ty - ts / 2 + m, tx + ts / 2 - m, ty + ts / 2 - m, ts * 0.08)
        c.fill(inner, vgradient(ty - ts / 2, TILE_TOP, ty + ts / 2, TILE_BOTTOM))
        person = (circle(tx, ty - ts * 0.1, ts * 0.14)
                  | ellipse(tx, ty + ts * 0.36, ts * 0.28, ts * 0.26)) & inner
        c.fill(person, solid(WHITE, 0.95))
        # The user name under the picture.
        if ts > 20:
            name = rect(tx - ts * 0.4, ty + ts * 0.68, tx + ts * 0.4, ty + ts * 0.78, ts * 0.05)
        else:
            name = rect(tx - 3, ty + ts / 2 + 1, tx + 3, ty + ts / 2 + 2)
        c.fill(name, solid(WHITE, 0.9))
    if L["led"]:
        lx, ly, lr = L["led"]
        c.fill(circle(lx, ly, lr), solid(LED))
    return c.rgba8()
