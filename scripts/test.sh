#!/usr/bin/env bash
# Builds everything and runs every test: unit tests on the simulated
# machine, checks of the built programs, the end-to-end tests under Wine, and
# the shipped 32-bit program inside the test VM.
#
# usage: test.sh [ctest arguments...]
# The tests run side by side (PELMORA_TEST_JOBS, default twice the cores:
# the end-to-end tests wait far more than they compute); the tests inside
# the VM run one at a time with nothing beside them (tests/CMakeLists.txt).
# A run of the whole suite (no arguments) makes the VM image's root layer
# beside the build: downloads and unpacking, which leave the cores to the
# compiler; the setup of the VM tests adds the prefix while the Wine tests run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
"$root/scripts/deps.sh"

image_pid=
if (($# == 0)) && ! grep -qs '^PELMORA_VM:BOOL=OFF' "$build/linux/CMakeCache.txt" &&
    { [[ $(id -u) -eq 0 ]] || sudo -n true 2>/dev/null; }; then
    mkdir -p "$build/vm"
    setsid "$root/scripts/vm/build-image.sh" --root-only "$build" >"$build/vm/root-ahead.log" 2>&1 </dev/null &
    image_pid=$!
    echo "VM image: making its root layer beside the build (log: build/vm/root-ahead.log)"
fi
# Not left running when the build or the tests end early; vm.setup makes
# whatever is missing then.
trap '[[ -n $image_pid ]] && kill -- "-$image_pid" 2>/dev/null; true' EXIT

"$root/scripts/build.sh"
cmake "$build/linux" >/dev/null  # picks up new end-to-end scripts
results=$build/linux/ctest-results.xml
rm -f "$results"
rc=0
ctest --test-dir "$build/linux" --output-on-failure --output-junit "$results" \
    -j "${PELMORA_TEST_JOBS:-$(($(nproc) * 2))}" "$@" || rc=$?
if [[ -n $image_pid ]]; then
    wait "$image_pid" 2>/dev/null || true
    image_pid=
fi
python3 "$root/scripts/vm/stage-times.py" "$results" "$build"
exit "$rc"
