"""The maker's logo for the About area: ZORVAN with its mark, on the dialog's light yellow."""
from palette import SKY_TOP, NAVY, ACCENT, WHITE, SUN, BLACK
from raster import Canvas, circle, polygon, solid, vgradient, hex_rgb
import text_mask

WIDTH, HEIGHT = 150, 100
BACKGROUND = (255, 255, 194)  # the dialog's colour behind the logo
MARK_DEEP = hex_rgb("#123f7a")
TAG = hex_rgb("#c2561a")  # darker than the arc: thin letters need the contrast


def _z(x0, y0, x1, y1, bar, slant):
    """A Z: bar = thickness of the bars, slant = horizontal thickness of the diagonal."""
    return polygon([(x0, y0), (x1, y0), (x1, y0 + bar), (x0 + slant, y1 - bar), (x1, y1 - bar),
                    (x1, y1), (x0, y1), (x0, y1 - bar), (x1 - slant, y0 + bar), (x0, y0 + bar)])


def draw():
    c = Canvas(WIDTH, HEIGHT, background=tuple(v / 255.0 for v in BACKGROUND))

    # The dialog shows only the upper part of the bitmap (its static is
    # shorter than 100 pixels), so everything sits in the top 64 rows.
    # Mark: a round badge with a white Z, and an orange arc rising over it like the sun.
    cx, cy, r = 27, 34, 19
    c.fill(circle(cx, cy + 1.5, r), solid(BLACK, 0.20), feather=3)
    c.fill(circle(cx, cy, r), vgradient(cy - r, SKY_TOP, cy + r, MARK_DEEP))
    c.fill(_z(cx - 10, cy - 10, cx + 10, cy + 10, 4.5, 6.5), solid(WHITE))
    arc = (circle(cx, cy, r + 5) - circle(cx, cy, r + 2.2)) & polygon(
        [(cx - 2, cy - r - 8), (cx + r + 8, cy - r - 8), (cx + r + 8, cy + 2)])
    c.fill(arc, vgradient(cy - r, SUN, cy, ACCENT))

    # Word mark beside the badge, the tag line centred under it.
    name = text_mask.render("ZORVAN", text_mask.font("DejaVuSans-Bold.ttf"), 17, 1.5)
    left = 54
    c.fill_mask(text_mask.place(WIDTH, HEIGHT, name, left, 22), solid(NAVY))
    tag = text_mask.render("SOFTWARE", text_mask.font("DejaVuSans-Bold.ttf"), 7, 2.6)
    c.fill_mask(text_mask.place(WIDTH, HEIGHT, tag, left + (name[0] - tag[0]) // 2, 44), solid(TAG))
    return [(r, g, b) for r, g, b, _ in c.rgba8()]
