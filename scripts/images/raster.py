"""Tiny anti-aliased vector painter: shapes are signed distance functions.

Coverage of a pixel is taken from the distance of its centre to the shape's
edge, so edges placed on whole pixel coordinates stay crisp at 16 px while
curves get smooth edges without supersampling.
"""
import math


def _clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def mix(c0, c1, t):
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


class Shape:
    """A signed distance function (negative inside) plus a bounding box."""

    def __init__(self, sdf, bbox):
        self.sdf = sdf
        self.bbox = bbox  # x0, y0, x1, y1 in pixels

    def __and__(self, other):
        a, b = self.sdf, other.sdf
        box = (max(self.bbox[0], other.bbox[0]), max(self.bbox[1], other.bbox[1]),
               min(self.bbox[2], other.bbox[2]), min(self.bbox[3], other.bbox[3]))
        return Shape(lambda x, y: max(a(x, y), b(x, y)), box)

    def __or__(self, other):
        a, b = self.sdf, other.sdf
        box = (min(self.bbox[0], other.bbox[0]), min(self.bbox[1], other.bbox[1]),
               max(self.bbox[2], other.bbox[2]), max(self.bbox[3], other.bbox[3]))
        return Shape(lambda x, y: min(a(x, y), b(x, y)), box)

    def __sub__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.bbox)

    def grown(self, d):
        """Shape offset outwards by d pixels (inwards if negative)."""
        f = self.sdf
        x0, y0, x1, y1 = self.bbox
        return Shape(lambda x, y: f(x, y) - d, (x0 - d, y0 - d, x1 + d, y1 + d))

    def moved(self, dx, dy):
        f = self.sdf
        x0, y0, x1, y1 = self.bbox
        return Shape(lambda x, y: f(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    # First-order distance estimate (value over gradient length): exact on the
    # edge, which is all anti-aliasing and soft shadows need.
    def sdf(x, y):
        u, v = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(u, v)
        if k == 0.0:
            return -min(rx, ry)
        grad = math.hypot(u / rx, v / ry) / k
        return (k - 1.0) / grad
    return Shape(sdf, (cx - rx, cy - ry, cx + rx, cy + ry))


def rect(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def sdf(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return Shape(sdf, (x0, y0, x1, y1))


def polygon(points):
    pts = list(points)
    edges = list(zip(pts, pts[1:] + pts[:1]))

    def sdf(x, y):
        best = float("inf")
        inside = False
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = _clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(sdf, (min(xs), min(ys), max(xs), max(ys)))


def segment(ax, ay, bx, by, width):
    """A stroke with round caps."""
    ex, ey = bx - ax, by - ay
    h = width / 2.0

    def sdf(x, y):
        wx, wy = x - ax, y - ay
        t = _clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey))
        return math.hypot(wx - ex * t, wy - ey * t) - h
    return Shape(sdf, (min(ax, bx) - h, min(ay, by) - h, max(ax, bx) + h, max(ay, by) + h))


# Paints take pixel-centre coordinates and return straight (r, g, b, a) in 0..1.

def solid(rgb, alpha=1.0):
    value = tuple(rgb) + (alpha,)
    return lambda x, y: value


def vgradient(y0, rgb0, y1, rgb1, alpha=1.0):
    def paint(x, y):
        t = _clamp01((y - y0) / (y1 - y0))
        return mix(rgb0, rgb1, t) + (alpha,)
    return paint


def radial(cx, cy, r, rgb0, rgb1, alpha0=1.0, alpha1=1.0):
    def paint(x, y):
        t = _clamp01(math.hypot(x - cx, y - cy) / r)
        return mix(rgb0, rgb1, t) + (alpha0 + (alpha1 - alpha0) * t,)
    return paint


class Canvas:
    """Premultiplied RGBA in floats, top row first."""

    def __init__(self, width, height, background=None):
        self.width, self.height = width, height
        if background is None:
            self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]
        else:
            r, g, b = background
            self.px = [[r, g, b, 1.0] for _ in range(width * height)]

    def _blend(self, i, r, g, b, a):
        p = self.px[i]
        k = 1.0 - a
        p[0] = r * a + p[0] * k
        p[1] = g * a + p[1] * k
        p[2] = b * a + p[2] * k
        p[3] = a + p[3] * k

    def fill(self, shape, paint, feather=1.0):
        """Paint a shape; feather > 1 softens its edge (shadows, glows)."""
        x0, y0, x1, y1 = shape.bbox
        pad = feather
        xs = range(max(0, int(math.floor(x0 - pad))), min(self.width, int(math.ceil(x1 + pad))))
        ys = range(max(0, int(math.floor(y0 - pad))), min(self.height, int(math.ceil(y1 + pad))))
        sdf = shape.sdf
        for y in ys:
            cy = y + 0.5
            row = y * self.width
            for x in xs:
                cx = x + 0.5
                cover = _clamp01(0.5 - sdf(cx, cy) / feather)
                if cover <= 0.0:
                    continue
                r, g, b, a = paint(cx, cy)
                a *= cover
                if a > 0.0:
                    self._blend(row + x, r, g, b, a)

    def fill_mask(self, mask, paint):
        """Paint through a coverage mask (bytes, one per pixel, 0..255)."""
        for i, m in enumerate(mask):
            if m:
                y, x = divmod(i, self.width)
                r, g, b, a = paint(x + 0.5, y + 0.5)
                self._blend(i, r, g, b, a * m / 255.0)

    def rgba8(self):
        """Straight 8-bit RGBA tuples, top row first."""
        out = []
        for r, g, b, a in self.px:
            if a <= 0.0:
                out.append((0, 0, 0, 0))
                continue
            a = min(a, 1.0)
            out.append((min(255, int(round(r / a * 255))), min(255, int(round(g / a * 255))),
                        min(255, int(round(b / a * 255))), int(round(a * 255))))
        return out
