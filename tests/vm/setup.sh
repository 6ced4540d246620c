#!/bin/bash
# Once per test run: the VM image (made, or reused while its inputs are
# unchanged), and the test driver and the stand-in shutdown.exe that the
# scenarios inside the VM use.
# usage: setup.sh <builddir>
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
source "$(dirname "$0")/../e2e/lib.sh"

mkdir -p "$1" && build=$(cd "$1" && pwd) || exit 1
"$E2E_ROOT/scripts/vm/build-image.sh" "$build" || exit 1
e2e_build_driver "$build" || { echo "driver does not build" >&2; exit 1; }
e2e_build_shutdown_standin "$build" || { echo "the stand-in shutdown.exe does not build" >&2; exit 1; }
echo "vm setup done: $build/vm"
