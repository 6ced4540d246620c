#!/bin/bash
# Inside the VM, started by its init: runs the job that the host named in
# /xfer/job within the job's time limit, its output going to /xfer/job.out,
# and leaves the exit code in /xfer/rc (124: the limit ran out).
set -u
export HOME=/root TERM=dumb LANG=C.UTF-8
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

# The host times the boot by this file's arrival.
: >/xfer/booted
mapfile -t job </xfer/job
limit=${job[0]}
script=${job[1]}
cd /src || exit 1
timeout --kill-after=10 "$limit" /bin/bash "/src/$script" "${job[@]:2}" </dev/null >/xfer/job.out 2>&1
rc=$?
echo "$rc" >/xfer/rc
