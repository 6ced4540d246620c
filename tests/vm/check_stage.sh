#!/bin/bash
# The test VM's stage itself: a run has no network and cannot write into the
# checkout, a run never sees what an earlier one wrote to the disk, the job's
# exit code is the run's, and a job that hangs ends within its limit with a
# clear failure.
# usage: check_stage.sh <builddir>    (after setup.sh <builddir>)
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
source "$(dirname "$0")/../e2e/lib.sh"
build=$(cd "$1" && pwd) || exit 1
run=$E2E_ROOT/scripts/vm/run.sh
probe=tests/vm/stage_probe.sh
HANG_LIMIT_S=5

# field <name> <output>: the value of name=... on a line of its own.
field() { sed -n "s/^$1=//p" <<<"$2" | head -n 1; }

echo "# a run whose job fails"
rc=0
out=$("$run" "$build" 60 "$probe" 7) || rc=$?
printf '%s\n' "$out"
expect_eq "the job's exit code is the run's" 7 "$rc"
expect_eq "network interfaces inside the VM" lo "$(field net "$out")"
expect_eq "the checkout inside the VM" read-only "$(field src "$out")"
expect_eq "the disk holds no mark of an earlier run" absent "$(field mark "$out")"

echo "# a run that hangs"
rc=0
start=$SECONDS
out=$("$run" "$build" "$HANG_LIMIT_S" "$probe" hang) || rc=$?
printf '%s\n' "$out"
expect_eq "the next run's disk holds no mark of the run before" absent "$(field mark "$out")"
expect_eq "a hung job: exit code" 124 "$rc"
expect_true "a hung job: the failure names the limit" \
    grep -q "did not finish within its limit of $HANG_LIMIT_S s" <<<"$out"
echo "a hung job with a limit of $HANG_LIMIT_S s ended the run after $((SECONDS - start)) s"
e2e_finish
