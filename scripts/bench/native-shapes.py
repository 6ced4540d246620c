#!/usr/bin/python3
"""The native yardstick for the shape-file benchmark: the twelve shape files
of one photo through libjpeg-turbo (Pillow), as Pelmora makes them - the
centred region of each shape, scaled down (never up) to at most the name's
size, a JPEG within the logon limit. Decoded once, with the decoder's own
DCT scaling to the most detail any file needs; crop, bilinear scale, encode
at quality 90, lowered (then the size) until it fits.
The clock runs from reading the file to the twelve files, as Pelmora's
probe's does; the library's format plugins are loaded before it (Pelmora's
probe pays its imaging factory's start inside its clock, so this errs
towards a faster yardstick). The benchmark starts one process a run, as it
does the probe, so that both sides start with fresh memory.
usage: native-shapes.py <photo> [runs]; prints "native_ms=<median>" and one
"native_run_ms=" line per run."""
import io
import statistics
import sys
import time

from PIL import Image

LIMIT = 249856
NAMES = [(768, 1280), (900, 1440), (960, 1280), (1024, 1280), (1280, 1024), (1024, 768),
         (1280, 960), (1600, 1200), (1440, 900), (1920, 1200), (1280, 768), (1360, 768)]


def centred_region(width, height, name):
    nw, nh = name
    if width * nh >= height * nw:
        rh, rw = height, round(height * nw / nh)
    else:
        rw, rh = width, round(width * nh / nw)
    rw, rh = max(1, min(rw, width)), max(1, min(rh, height))
    return (width - rw) // 2, (height - rh) // 2, rw, rh


def fitting_jpeg(image):
    size = image.size
    while True:
        for quality in (90, 80, 70, 60):
            out = io.BytesIO()
            image.save(out, "JPEG", quality=quality)
            if out.tell() <= LIMIT:
                return out.getvalue()
        size = (int(size[0] * 0.9), int(size[1] * 0.9))
        image = image.resize(size, Image.BILINEAR)


def shape_files(data):
    image = Image.open(io.BytesIO(data))
    width, height = image.size
    plans = []
    for name in NAMES:
        left, top, rw, rh = centred_region(width, height, name)
        plans.append(((left, top, rw, rh), (min(rw, name[0]), min(rh, name[1]))))
    detail = max(max(size[0] / region[2], size[1] / region[3]) for region, size in plans)
    image.draft("RGB", (int(width * detail + 0.999), int(height * detail + 0.999)))
    image = image.convert("RGB")
    sx, sy = image.size[0] / width, image.size[1] / height
    files = []
    for (left, top, rw, rh), size in plans:
        box = (left * sx, top * sy, (left + rw) * sx, (top + rh) * sy)
        files.append(fitting_jpeg(image.resize(size, Image.BILINEAR, box=box)))
    return files


def main():
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    Image.preinit()
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        with open(sys.argv[1], "rb") as photo:
            files = shape_files(photo.read())
        times.append((time.perf_counter() - start) * 1000)
        assert len(files) == 12 and all(len(f) <= LIMIT for f in files)
    for t in times:
        print(f"native_run_ms={t:.0f}")
    print(f"native_ms={statistics.median(times):.0f}")


main()
