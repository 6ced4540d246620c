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

# The three trees build side by side, each with a job per core: their
# configure steps and their single-threaded links then overlap the others'
# compiling. Each line of output names its tree.
jobs=$(nproc)
build_tree() {
  local name=$1
  shift
  { cmake -S "$root" -B "$build/$name" "$@" >/dev/null && cmake --build "$build/$name" -j "$jobs"; } 2>&1 |
    sed -u "s/^/[$name] /"
}
pids=()
build_tree linux -DCMAKE_BUILD_TYPE=Debug &
pids+=($!)
for arch in i686 x86_64; do
  build_tree "win-$arch" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch-w64-mingw32.cmake" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed == 0)) || { echo "the build failed (see the lines above)" >&2; exit 1; }

# Signed when PELMORA_SIGN_PFX names a certificate (scripts/release/sign.sh).
"$root/scripts/release/dist.sh" "$build" "$build/dist"
echo "built: $(cd "$build/dist" && find . -name '*.exe' -o -name '*.msi' | sort | tr '\n' ' ')"
