#!/bin/bash
# How long making the twelve shape files takes under Wine: a benchmark, not
# a test. Goal: at most 1.5 times a native pipeline on libjpeg-turbo
# (scripts/bench/native-shapes.py through Debian's python3-pil: decoded once
# with DCT scaling, crop, bilinear scale, encode at quality 90, lowered until
# it fits), for a 12-megapixel JPEG and a 1920 x 1080 one, in the same run.
#   - makes two photo-like JPEGs with ImageMagick (plasma with a little
#     noise, blurred; 8 bits per channel): 4000 x 3000 and 1920 x 1080;
#   - builds shape-probe.exe (x64) from the image modules and the Windows face;
#   - runs it under wine64 and the native pipeline by turns, a process
#     each run: a cold run of each first (Wine's start, the codec DLLs and the
#     photo in the page cache), then pairs of warm runs, so that both sides
#     of a pair meet the machine in the same state (this 2-core machine's
#     speed moves by a third from one minute to the next);
#   - prints per run the time from reading the file to the twelve JPEGs
#     (content check with its decode, then the files), the native run's
#     time and the pair's ratio; for the cold run each file's size, bytes
#     and quality. COM is started on the probe's thread before the clock, as
#     the program's threads have it; its start (the display connection,
#     under Wine) is printed on its own;
#   - judges the median of the pairs' ratios against the goal, and prints
#     both sides' medians beside it.
# Wine's JPEG encoder ignores the quality, so only the size steps show here.
#
# usage: scripts/bench/shape-images.sh [--short] [warm runs, default 5]
# --short: one warm run on each of two photos that are quick to make (small
# plasmas scaled up), no goal judged: the tests' check that the benchmark
# still runs.
# Needs scripts/build.sh to have run; makes the end-to-end set-up if missing.
# Exits 1 when it cannot measure (a photo or the probe that cannot be made,
# a probe that fails, no files made) and, not with --short, when a goal is
# missed.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build
short=
[[ ${1:-} == --short ]] && { short=1; shift; }
runs=${1:-5}
[[ -n $short ]] && runs=1

source "$root/tests/e2e/lib.sh"
source "$root/scripts/bench/median.sh"
if [[ ! -f $build/e2e/base-prefix/system.reg || ! -f $build/e2e/driver.exe ]]; then
    bash "$root/tests/e2e/setup.sh" "$build" >/dev/null || { echo "end-to-end set-up failed" >&2; exit 1; }
fi

work=$build/bench/shape-images
mkdir -p "$work"
probe=$build/bench/shape-probe.exe
bash "$root/scripts/bench/build-probe.sh" shape "$probe" || { echo "shape-probe.exe does not build" >&2; exit 1; }

# make_photo <file> <size>: once; the quick form scales a small plasma up.
make_photo() {
    [[ -f $1 ]] && return 0
    echo "making $(basename "$1") (takes a while)..."
    if [[ -n $short ]]; then
        "$E2E_CONVERT" -size 480x270 -seed 7 plasma:tan-steelblue -resize "$2!" -depth 8 -quality 92 "$1"
    else
        "$E2E_CONVERT" -size "$2" -seed 7 plasma:tan-steelblue -attenuate 0.4 +noise Gaussian -blur 0x1 \
            -depth 8 -quality 92 "$1"
    fi
}
prefix=photo
[[ -n $short ]] && prefix=quick
photos=("$work/$prefix-12mp.jpg" "$work/$prefix-1080p.jpg")
goal_ratio=1.5
native=(/usr/bin/python3 "$root/scripts/bench/native-shapes.py")
"${native[0]}" -c 'import PIL' 2>/dev/null || { echo "the native yardstick needs python3-pil" >&2; exit 1; }
make_photo "${photos[0]}" 4000x3000 && make_photo "${photos[1]}" 1920x1080 || { echo "cannot make the photos" >&2; exit 1; }

e2e_start "$build" 1920x1080x24 >/dev/null || { echo "display and prefix do not start" >&2; exit 1; }
mkdir -p "$E2E_C/Bilder"
cp "$probe" "$E2E_C/shape-probe.exe"
out=$E2E_TMP/probe.out
broken=0 missed=0
broken() { echo "CANNOT MEASURE: $1"; broken=$((broken + 1)); }
field() { tr -d '\r' <"$out" | sed -n "s/^$1=//p"; }
# native_run <photo>: one run of the yardstick in a process of its own; its time.
native_run() {
    "${native[@]}" "$1" 1 | sed -n 's/^native_ms=//p'
}
for n in "${!photos[@]}"; do
    photo=${photos[$n]} name=$(basename "${photos[$n]}")
    cp "$photo" "$E2E_C/Bilder/$name"
    echo "== $name: $(identify -format '%wx%h, %b' "$photo")"
    times=() natives=() ratios=()
    for run in cold $(seq "$runs"); do
        "$E2E_WINE64" 'C:\shape-probe.exe' "C:\\Bilder\\$name" >"$out" 2>"$E2E_TMP/logs/probe.err" </dev/null ||
            broken "the probe ends with exit code $? on $name: $(cat "$E2E_TMP/logs/probe.err")"
        [[ $(field shapes) == Made ]] || { broken "$name: no shape files made ('$(field shapes)')"; break; }
        total=$(($(field check_ms) + $(field make_ms)))
        native_ms=$(native_run "$photo")
        [[ -n $native_ms ]] || { broken "the native pipeline gives no time on $name"; break; }
        ratio=$(awk -v a="$total" -v b="$native_ms" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }')
        echo "-- run $run: Pelmora ${total} ms (content check $(field check_ms) ms, twelve files" \
            "$(field make_ms) ms; COM's start before the clock $(field com_start_ms) ms), native $native_ms ms," \
            "ratio $ratio"
        [[ $run == cold ]] && { field file | sed 's/^/   /'; continue; }
        times+=("$total") natives+=("$native_ms") ratios+=("$ratio")
    done
    ((${#times[@]} > 0)) || continue
    ratio=$(printf '%s\n' "${ratios[@]}" | median)
    verdict="goal at most $goal_ratio"
    if [[ -z $short ]] && awk -v r="$ratio" -v g="$goal_ratio" 'BEGIN { exit !(r > g) }'; then
        verdict="$verdict MISSED"
        missed=$((missed + 1))
    fi
    echo "$name: ${#times[@]} pairs of warm runs; medians Pelmora $(printf '%s\n' "${times[@]}" | median) ms," \
        "native (libjpeg-turbo) $(printf '%s\n' "${natives[@]}" | median) ms; median of the pairs' ratios" \
        "$ratio ($verdict)"
done
e2e_stop
((broken == 0)) || exit 1
((missed == 0))
