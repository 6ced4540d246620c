#!/bin/bash
# Once per test run: tools, test driver, the image probes and the base Wine
# prefix that every end-to-end test copies.
# usage: setup.sh <builddir>
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
source "$(dirname "$0")/lib.sh"

mkdir -p "$1" && build=$(cd "$1" && pwd) || exit 1
"$E2E_ROOT/scripts/deps.sh" "${E2E_PACKAGES[@]}" || { echo "could not install ${E2E_PACKAGES[*]}" >&2; exit 1; }
e2e_build_driver "$build" || { echo "driver does not build" >&2; exit 1; }
e2e_build_shutdown_standin "$build" ||
    { echo "the stand-in shutdown.exe does not build" >&2; exit 1; }
# The image probes that the image test and two benchmarks run, built once.
for probe in fit shape; do
    bash "$E2E_ROOT/scripts/bench/build-probe.sh" "$probe" "$build/bench/$probe-probe.exe" ||
        { echo "$probe-probe.exe does not build" >&2; exit 1; }
done
e2e_make_base_prefix "$build" || exit 1
echo "e2e setup done: $build/e2e"
