#!/usr/bin/env bash
# The VM image's prefix layer: an overlay on the root layer holding the Wine
# prefix that every test run boots from (with snapshot=on). The prefix must
# be made inside the VM, where wineboot sets up the 32-bit side as well; the
# project's one recipe, scripts/wine/make-prefix.sh, makes it.
#   <image>/prefix.qcow2 over <image>/rootfs.img
# Run by build-image.sh.
# usage: prefix.sh <builddir> <image dir>
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
[[ $# -eq 2 ]] || { echo "usage: $0 <builddir> <image dir>" >&2; exit 2; }
build=$1
image=$2
# wineboot under emulation takes minutes, many more on a busy machine.
JOB_LIMIT=1800

xfer=$image/prefix-run
rm -rf "$xfer" "$image/prefix.qcow2"
mkdir -p "$xfer"
qemu-img create -q -f qcow2 -F raw -b rootfs.img "$image/prefix.qcow2"
vm_write_job "$xfer" "$JOB_LIMIT" scripts/vm/guest/prefix-job.sh "$VM_PREFIX"
status=0
vm_boot "$image" "$build" "$xfer" $((JOB_LIMIT + 300)) off || status=$?
cat "$xfer/job.out" 2>/dev/null
rc=$(cat "$xfer/rc" 2>/dev/null || echo none)
if [[ $rc != 0 ]]; then
    echo "making the prefix in the VM failed (qemu status $status, job rc $rc)"
    tail -n 40 "$xfer/console.log" "$xfer/qemu.log" "$xfer/job.log" 2>/dev/null
    rm -f "$image/prefix.qcow2"
    exit 1
fi
rm -rf "$xfer"
