#!/usr/bin/env bash
# Builds everything: the unit tests against the simulated machine (Linux),
# and the Windows programs with mingw-w64, collected in build/dist:
#   build/dist/Pelmora.exe        the 32-bit program we ship
#   build/dist/x64/Pelmora.exe    a 64-bit build, which runs under wine64 here
#   build/dist/Tesmar1.exe, Tesmar0.exe
#   build/dist/Pelmora.msi        the Windows Installer package of the three
# With a code-signing certificate, all of them signed (scripts/release/dist.sh).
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

# Signed when PELMORA_SIGN_PFX names a certificate (scripts/release/sign.sh).
"$root/scripts/release/dist.sh" "$build" "$build/dist"
echo "built: $(cd "$build/dist" && find . -name '*.exe' -o -name '*.msi' | sort | tr '\n' ' ')"
