#!/usr/bin/env bash
# Boots a throw-away copy of the test VM (snapshot=on: nothing is written
# back to the image) and runs one job inside it: a bash script of this
# checkout, with a time limit. The job's output is printed here; its exit
# code is this script's. Prints the boot and job times.
#
# usage: run.sh <builddir> <limit_s> <script relative to the checkout> [args...]
# Exit codes: the job's own; 124 when the job or the VM outran its limit;
# 3 when the VM came back without a result.
# The run's folder (console log, job output, screenshots) is kept in
# <builddir>/vm/runs/<script name> when the job fails, or with VM_KEEP=1.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

[[ $# -ge 3 ]] || { echo "usage: $0 <builddir> <limit_s> <script> [args...]" >&2; exit 2; }
build=$(cd "$1" && pwd) || exit 2
limit=$2
script=$3
shift 3
image=$build/vm/image
[[ -f $image/prefix.sha256 ]] || { echo "no VM image in $image: run scripts/vm/build-image.sh $build" >&2; exit 3; }
[[ -f $VM_ROOT/$script ]] || { echo "no such script: $VM_ROOT/$script" >&2; exit 2; }
# Room for booting and powering off around the job's own limit: the boot
# takes about 45 s on a quiet machine and about 75 s while a build keeps both
# cores busy; the rest is for a machine busier still.
BOOT_ALLOWANCE=300

name=$(basename "$script" .sh)
xfer=$build/vm/runs/$name.$$
rm -rf "$xfer"
mkdir -p "$xfer"
vm_write_job "$xfer" "$limit" "$script" "$@"

start=$(vm_now)
vm_boot "$image" "$build" "$xfer" $((limit + BOOT_ALLOWANCE)) on &
qemu=$!
# Ended early (Ctrl-C, a runner's timeout): take the VM down too. Its
# "timeout" ends qemu when told to.
trap '{ pkill -TERM -P "$qemu"; kill "$qemu"; } 2>/dev/null' EXIT
trap 'exit 130' INT TERM
# The runner inside leaves /xfer/booted as its first act.
boot=
while kill -0 "$qemu" 2>/dev/null; do
    if [[ -z $boot && -e $xfer/booted ]]; then
        boot=$(vm_seconds_since "$start")
        booted_at=$(vm_now)
    fi
    sleep 0.2
done
status=0
wait "$qemu" || status=$?
total=$(vm_seconds_since "$start")
job=$([[ -n $boot ]] && vm_seconds_since "$booted_at")
trap - EXIT

[[ -f $xfer/job.out ]] && cat "$xfer/job.out"
rc=$(cat "$xfer/rc" 2>/dev/null || true)
if [[ $rc =~ ^[0-9]+$ ]]; then
    echo "vm: boot ${boot:-?} s, job and power-off ${job:-?} s, whole run $total s"
    if ((rc == 124)); then
        echo "vm: FAIL - $script did not finish within its limit of $limit s inside the VM (ended)"
    elif ((rc)); then
        echo "vm: FAIL - $script ended with exit code $rc inside the VM"
    fi
elif ((status == 124)); then
    echo "vm: FAIL - the VM did not power off within $((limit + BOOT_ALLOWANCE)) s (ended); ${boot:+booted after $boot s, }console:"
    tail -n 20 "$xfer/console.log"
    rc=124
else
    echo "vm: FAIL - the VM stopped after $total s without a result (qemu status $status)"
    tail -n 20 "$xfer/qemu.log" "$xfer/console.log" "$xfer/job.log" 2>/dev/null
    rc=3
fi

# Screenshots that the job took come home to <builddir>/vm/screens.
if [[ -d $xfer/screens ]]; then
    mkdir -p "$build/vm/screens"
    cp "$xfer"/screens/* "$build/vm/screens/" 2>/dev/null
fi
kept=$build/vm/runs/$name
rm -rf "$kept"
if ((rc)) || [[ -n ${VM_KEEP:-} ]]; then
    mv "$xfer" "$kept"
    echo "vm: run folder kept in $kept"
else
    rm -rf "$xfer"
fi
exit "$rc"
