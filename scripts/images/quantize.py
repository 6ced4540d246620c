"""Palette reduction for the 4- and 8-bit icon images (median cut, no dithering).

Dithering makes small icons look noisy, so every pixel simply takes the nearest
palette colour. Index 0 is kept black: transparent pixels need a black XOR
value so the screen shows through unchanged.
"""


def _split_axis(box):
    spans = []
    for ch in range(3):
        vals = [c[ch] for c, _ in box]
        spans.append(max(vals) - min(vals))
    axis = max(range(3), key=lambda ch: spans[ch])
    return axis, spans[axis]


def _mean(box):
    total = sum(n for _, n in box)
    return tuple(int(round(sum(c[ch] * n for c, n in box) / total)) for ch in range(3))


def median_cut(counts, size):
    """counts: {(r, g, b): weight}; returns up to `size` colours."""
    boxes = [sorted(counts.items())]
    while len(boxes) < size:
        # Split the box whose colours spread widest, weighted by how many pixels it holds.
        best, best_score = None, 0
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            _, span = _split_axis(box)
            score = span * sum(n for _, n in box) ** 0.5
            if score > best_score:
                best, best_score = i, score
        if best is None:
            break
        box = boxes.pop(best)
        axis, _ = _split_axis(box)
        box.sort(key=lambda item: (item[0][axis], item[0]))
        half = sum(n for _, n in box) / 2.0
        run, cut = 0, 1
        for cut in range(1, len(box)):
            run += box[cut - 1][1]
            if run >= half:
                break
        boxes += [box[:cut], box[cut:]]
    return [_mean(box) for box in boxes]


def _nearest(color, palette):
    r, g, b = color
    best, best_d = 0, None
    for i, (pr, pg, pb) in enumerate(palette):
        # Weighted like the eye: green differences show most, blue least.
        d = 3 * (r - pr) ** 2 + 4 * (g - pg) ** 2 + 2 * (b - pb) ** 2
        if best_d is None or d < best_d:
            best, best_d = i, d
    return best


def quantize(pixels, colors):
    """pixels: (r, g, b, a) tuples; transparent (a < 128) pixels get index 0.

    Returns (palette of `colors` RGB tuples, index per pixel)."""
    counts = {}
    for r, g, b, a in pixels:
        if a >= 128:
            counts[(r, g, b)] = counts.get((r, g, b), 0) + 1
    # Square roots of the counts: small but distinct details such as the sun keep
    # a colour of their own instead of going to the sky's many shades.
    counts = {c: n ** 0.5 for c, n in counts.items()}
    palette = [(0, 0, 0)] + median_cut(counts, colors - 1) if counts else [(0, 0, 0)]
    # A few k-means passes pull each entry to the centre of the pixels it serves.
    for _ in range(3):
        lookup = {c: _nearest(c, palette) for c in counts}
        sums = [[0.0, 0.0, 0.0, 0.0] for _ in palette]
        for c, n in counts.items():
            s = sums[lookup[c]]
            s[0] += c[0] * n
            s[1] += c[1] * n
            s[2] += c[2] * n
            s[3] += n
        palette = [palette[0]] + [
            tuple(int(round(s[ch] / s[3])) for ch in range(3)) if s[3] else palette[i]
            for i, s in enumerate(sums) if i > 0]
    lookup = {c: _nearest(c, palette) for c in counts}
    palette += [(0, 0, 0)] * (colors - len(palette))
    indices = [lookup[(r, g, b)] if a >= 128 else 0 for r, g, b, a in pixels]
    return palette, indices
