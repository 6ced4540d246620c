#!/bin/bash
# Builds shape-probe.exe (x64): the image modules and the Windows face around
# scripts/bench/shape-probe.cpp. Used by the shape-file benchmark and the
# end-to-end test of the image modules, both into build/bench/shape-probe.exe.
# usage: build-shape-probe.sh <output .exe>
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 <output .exe>" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
# Up to date when none of its sources or headers is newer.
if [[ -f $1 ]] && [[ -z $(find "$root/scripts/bench/shape-probe.cpp" "$root/scripts/bench/build-shape-probe.sh" \
        "$root/Pelmora/image" "$root/framework/include" "$root/framework/win32" -newer "$1" -print -quit) ]]; then
    exit 0
fi
mkdir -p "$(dirname "$1")"
x86_64-w64-mingw32-g++ -std=c++17 -O2 -static -s -DWINVER=0x0601 -D_WIN32_WINNT=0x0601 \
    -I"$root/framework/include" -I"$root/framework/win32/include" -I"$root/Pelmora" \
    "$root/scripts/bench/shape-probe.cpp" \
    "$root"/Pelmora/image/{ExifOrientation,ImageContent,JpegFitting,JpegStructure,ShapeImages}.cpp \
    "$root"/framework/win32/src/{Imaging,BinaryFile}.cpp "$root/framework/src/String.cpp" \
    -lole32 -loleaut32 -luuid -o "$1"
