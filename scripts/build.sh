#!/usr/bin/env bash
# Builds everything: the unit tests against the simulated machine (Linux),
# and the Windows programs with mingw-w64, collected in build/dist:
#   build/dist/Pelmora.exe        the 32-bit program we ship
#   build/dist/x64/Pelmora.exe    a 64-bit build, which runs under wine64 here
#   build/dist/Tesmar1.exe, Tesmar0.exe
#   build/dist/Pelmora.msi        the Windows Installer package of the three
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
"$root/scripts/deps.sh"

jobs=$(nproc)
cmake -S "$root" -B "$build/linux" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build/linux" -j "$jobs"
for arch in i686 x86_64; do
  cmake -S "$root" -B "$build/win-$arch" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-w64-mingw32.cmake" >/dev/null
  cmake --build "$build/win-$arch" -j "$jobs"
done

mkdir -p "$build/dist/x64"
cp "$build/win-i686/Pelmora.exe" "$build/dist/Pelmora.exe"
cp "$build/win-x86_64/Pelmora.exe" "$build/dist/x64/Pelmora.exe"
cp "$build/win-x86_64/Tesmar1.exe" "$build/win-x86_64/Tesmar0.exe" "$build/dist/"
"$root/installer/build-msi.sh" "$build/dist" "$build/win-i686/images" "$build/dist/Pelmora.msi"
echo "built: $(cd "$build/dist" && find . -name '*.exe' -o -name '*.msi' | sort | tr '\n' ' ')"
