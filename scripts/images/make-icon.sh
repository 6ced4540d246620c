#!/usr/bin/env bash
# Assembles an icon from its masters, one 32-bit PNG per size (256.png,
# 48.png, 32.png, 24.png, 16.png), each size at 32, 24, 8 and 4 bits per
# pixel: the 256-pixel images as PNG, as Windows Vista and later expect,
# the smaller ones as plain bitmaps.
#
# usage: make-icon.sh <masters folder> <out.ico>
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 <masters folder> <out.ico>" >&2; exit 2; }
masters=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
convert=/usr/bin/convert  # /usr/local/bin may hold another tool of that name
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Below 32 bits a pixel is either drawn or transparent. The transparent ones
# are made black, so that between them they take one palette entry only.
binary_alpha() {
    "$convert" "$1" -channel A -threshold 50% +channel -background black -alpha background "PNG32:$2"
}

# reduce <in.png> <colours> <bits> <out.png>: an indexed PNG with at most
# <colours> colours plus a transparent one.
reduce() {
    # Each distinct colour counts once when the palette is chosen, so that
    # small details (the sun, the photo tile) keep colours of their own
    # instead of losing them to the many shades of a large area.
    "$convert" "$1" -alpha off -unique-colors +dither -colors "$2" \
        \( -size 1x1 xc:none \) +append "$work/palette.png"
    "$convert" "$1" +dither -remap "$work/palette.png" \
        -define png:bit-depth="$3" -define png:color-type=3 "PNG8:$4"
}

images=()
for size in 256 48 32 24 16; do
    master=$masters/$size.png
    binary=$work/$size-binary.png
    binary_alpha "$master" "$binary"
    reduce "$binary" 255 8 "$work/$size-8.png"
    reduce "$binary" 15 4 "$work/$size-4.png"
    if ((size == 256)); then
        # A PNG carries its transparency in the image itself (tRNS).
        "$convert" "$binary" "PNG24:$work/$size-24.png"
        images+=(--raw="$master" --raw="$work/$size-24.png" --raw="$work/$size-8.png" --raw="$work/$size-4.png")
    else
        images+=(-b 32 "$master" -b 24 "$binary" -b 8 "$work/$size-8.png" -b 4 "$work/$size-4.png")
    fi
done
icotool -c -o "$out" "${images[@]}"
python3 "$here/png-entry-depths.py" "$out"
