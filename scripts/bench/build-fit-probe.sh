#!/bin/bash
# Builds fit-probe.exe (x64): the image modules and the Windows face around
# scripts/bench/fit-probe.cpp. Used by the fitting benchmark and its
# end-to-end smoke test.
# usage: build-fit-probe.sh <output .exe>
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 <output .exe>" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
x86_64-w64-mingw32-g++ -std=c++17 -O2 -static -s -DWINVER=0x0601 -D_WIN32_WINNT=0x0601 \
    -I"$root/framework/include" -I"$root/framework/win32/include" -I"$root/Pelmora" \
    "$root/scripts/bench/fit-probe.cpp" \
    "$root"/Pelmora/image/{FittingCopy,ImageContent,JpegFitting,JpegStructure}.cpp \
    "$root"/framework/win32/src/{Imaging,BinaryFile}.cpp \
    -lole32 -loleaut32 -luuid -o "$1"
