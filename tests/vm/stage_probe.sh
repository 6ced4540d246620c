#!/bin/bash
# Inside the test VM, for check_stage.sh: reports what the stage promises
# (no network, read-only sources, a fresh disk in every run), then ends with
# the exit code given, or with "hang" never ends.
# usage: stage_probe.sh <exit code>|hang
mark=/var/tmp/pelmora-stage-mark
echo "net=$(ls /sys/class/net | tr '\n' ' ' | sed 's/ $//')"
if [[ -e $mark ]]; then echo "mark=present"; else echo "mark=absent"; fi
echo "written by an earlier run" >"$mark" && sync
if touch /src/.stage-probe 2>/dev/null; then
    rm -f /src/.stage-probe
    echo "src=writable"
else
    echo "src=read-only"
fi
[[ $1 == hang ]] && sleep infinity
exit "$1"
