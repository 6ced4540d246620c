#!/usr/bin/env bash
# Benchmark of the test VM (not a test): prints the image build time, the
# boot time, the start-up time of the shipped Pelmora.exe to its notice
# dialog inside the VM, and the time of one confirmed install there beyond
# the 3.2 s progress sweep.
# usage: benchmark.sh [--rebuild] <builddir>
#   --rebuild  builds the image anew and times it; otherwise the time
#              recorded when it was built is shown.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
rebuild=
[[ ${1:-} == --rebuild ]] && { rebuild=1; shift; }
[[ $# -eq 1 ]] || { echo "usage: $0 [--rebuild] <builddir>" >&2; exit 2; }
build=$(cd "$1" && pwd)

"$VM_SCRIPTS/build-image.sh" ${rebuild:+--force} "$build"
source "$VM_ROOT/tests/e2e/lib.sh"
e2e_build_driver "$build"

out=$("$VM_SCRIPTS/run.sh" "$build" 400 scripts/vm/guest/time-startup-install.sh) || {
    printf '%s\n' "$out"
    exit 1
}
grep -E '^(vm: boot|driver alone|start-up|confirmed install|stock restore)' <<<"$out"
