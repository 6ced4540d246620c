#!/bin/bash
# How long making a fitting copy of a 12-megapixel photo takes under Wine,
# and what the copy ends as: a benchmark, not a test.
#   - makes two photo-like 4000 x 3000 JPEGs with ImageMagick (plasma with
#     a little noise, blurred, and with much grain; 8 bits per channel);
#   - builds fit-probe.exe (x64) from the image modules and the Windows face;
#   - runs it under wine64 on a 1920 x 1080 display (a common Windows 7
#     screen) and prints the times of the content check and of the copy, the
#     copy's bytes, size and quality, and what identify says of the copy.
# Wine's JPEG encoder ignores the quality, so only the size steps show here.
#
# usage: scripts/bench/fit-image.sh [--short] [screen WxHxD, default 1920x1080x24]
# --short: one run on one 12-megapixel photo that is quick to make (a small
# plasma scaled up), no figure judged: the tests' check that the benchmark
# still runs.
# Needs scripts/build.sh to have run; makes the end-to-end set-up if missing.
# Exits 1 when it cannot measure: a photo or the probe that cannot be made,
# a probe that fails, a photo refused, no copy made, or a copy that is no JPEG.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build
short=
[[ ${1:-} == --short ]] && { short=1; shift; }
screen=${1:-1920x1080x24}

source "$root/tests/e2e/lib.sh"
if [[ ! -f $build/e2e/base-prefix/system.reg || ! -f $build/e2e/driver.exe ]]; then
    bash "$root/tests/e2e/setup.sh" "$build" >/dev/null || { echo "end-to-end set-up failed" >&2; exit 1; }
fi

work=$build/bench/fit-image
mkdir -p "$work"
# Shared with the end-to-end test of the image modules: built once for both.
probe=$build/bench/fit-probe.exe
bash "$root/scripts/bench/build-probe.sh" fit "$probe" || { echo "fit-probe.exe does not build" >&2; exit 1; }

# Two 12-megapixel photos: a smooth one (sky and haze), and a grainy one,
# whose copy at the screen's size is too large and must shrink.
make_photo() {
    [[ -f $1 ]] && return 0
    echo "making $(basename "$1") (takes a while)..."
    "$E2E_CONVERT" -size 4000x3000 -seed 7 plasma:tan-steelblue -attenuate "$2" +noise Gaussian -blur "$3" \
        -depth 8 -quality 92 "$1"
}
if [[ -n $short ]]; then
    photos=("$work/quick-12mp.jpg") runs=(warm)
    if [[ ! -f ${photos[0]} ]]; then
        "$E2E_CONVERT" -size 1000x750 -seed 7 plasma:tan-steelblue -resize '4000x3000!' -depth 8 -quality 92 \
            "${photos[0]}" || { echo "cannot make the photo" >&2; exit 1; }
    fi
else
    photos=("$work/smooth-12mp.jpg" "$work/grainy-12mp.jpg") runs=(cold warm)
    make_photo "${photos[0]}" 0.4 0x1 && make_photo "${photos[1]}" 2 0x0.5 || { echo "cannot make the photos" >&2; exit 1; }
fi

e2e_start "$build" "$screen" >/dev/null || { echo "display and prefix do not start" >&2; exit 1; }
mkdir -p "$E2E_C/Bilder"
cp "$probe" "$E2E_C/fit-probe.exe"
out=$E2E_TMP/probe.out
broken=0
# what went wrong: counted, and the benchmark fails at its end.
broken() { echo "CANNOT MEASURE: $1"; broken=$((broken + 1)); }
field() { tr -d '\r' <"$out" | sed -n "s/^$1=//p"; }
for photo in "${photos[@]}"; do
    name=$(basename "$photo")
    cp "$photo" "$E2E_C/Bilder/$name"
    echo "== $name: $(identify -format '%wx%h, %b' "$photo")"
    # A first run warms Wine's start and its codec DLLs; the second is the figure.
    for run in "${runs[@]}"; do
        rm -f "$E2E_C/copy.jpg"
        "$E2E_WINE64" 'C:\fit-probe.exe' "C:\\Bilder\\$name" "$name" 'C:\copy.jpg' >"$out" 2>"$E2E_TMP/logs/probe.err" </dev/null ||
            broken "the probe ends with exit code $? on $name: $(cat "$E2E_TMP/logs/probe.err")"
        echo "-- $run run"
        cat "$out"
        [[ $(field content) == Jpeg ]] || broken "$name: the content check says '$(field content)', not Jpeg"
        [[ $(field copy) == Made ]] || broken "$name: no copy made ('$(field copy)')"
    done
    copy=$(identify -format '%m %wx%h %b, quality %Q' "$E2E_C/copy.jpg" 2>&1)
    echo "copy as identify reads it: $copy"
    [[ $copy == JPEG\ * ]] || broken "$name: the copy is no JPEG"
    cmp -s "$photo" "$E2E_C/Bilder/$name" && echo "original unchanged" || broken "$name: ORIGINAL CHANGED"
done
e2e_stop
((broken == 0))
