#!/bin/bash
# Builds a probe program (x64): the image modules and the Windows face around
# scripts/bench/<probe>-probe.cpp. fit-probe.exe serves the fitting benchmark,
# shape-probe.exe the shape-file benchmark; the end-to-end test of the image
# modules runs both.
# usage: build-probe.sh <fit|shape> <output .exe>
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 <fit|shape> <output .exe>" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
case $1 in
    fit) modules=(FittingCopy ImageContent JpegFitting JpegStructure) ;;
    shape) modules=(ExifOrientation ImageContent JpegFitting JpegStructure ShapeImages) ;;
    *) echo "unknown probe: $1" >&2; exit 2 ;;
esac
source=$root/scripts/bench/$1-probe.cpp
mkdir -p "$(dirname "$2")"
# One builder at a time (tests and benchmarks that use a probe run side by
# side), into a new file renamed into place: a probe that runs is never
# half-written.
exec 9>"$2.lock"
flock 9
# Up to date when none of its sources or headers is newer.
if [[ -f $2 ]] && [[ -z $(find "$source" "$root/scripts/bench/build-probe.sh" \
        "$root/Pelmora/image" "$root/framework/include" "$root/framework/win32" "$root/framework/src" -newer "$2" -print -quit) ]]; then
    exit 0
fi
files=()
for module in "${modules[@]}"; do files+=("$root/Pelmora/image/$module.cpp"); done
new=$2.new.$$
trap 'rm -f "$new" "$new.pixels.o"' EXIT
flags=(-std=c++17 -DWINVER=0x0601 -D_WIN32_WINNT=0x0601
    -I"$root/framework/include" -I"$root/framework/win32/include" -I"$root/Pelmora")
# The pixel loops as the programs build them: for speed.
x86_64-w64-mingw32-g++ "${flags[@]}" -O3 -c "$root/framework/src/Pixels.cpp" -o "$new.pixels.o"
x86_64-w64-mingw32-g++ "${flags[@]}" -O2 -static -s \
    "$source" "${files[@]}" \
    "$root"/framework/win32/src/{Imaging,BinaryFile,Worker}.cpp "$root"/framework/src/{String,JpegHeader,Worker}.cpp "$new.pixels.o" \
    -lole32 -loleaut32 -luuid -o "$new"
mv -f "$new" "$2"
