#!/bin/bash
# Inside the test VM, for benchmark.sh: how long the shipped Pelmora.exe
# takes from its start to its visible notice dialog, first cold, then warm.
# The driver polls for the dialog every 50 ms while it starts; its own start
# time is printed as well, to read the figures against.
set -u
source "$(dirname "$0")/../../../tests/vm/lib.sh"

vm_start || fail "display and prefix"
vm_lay_out_install
start=$(vm_now)
e2e_drive windows >/dev/null
echo "driver alone: $(vm_seconds_since "$start") s"
for run in cold warm; do
    start=$(vm_now)
    e2e_wine "$exe"
    e2e_drive wait "$NOTICE" 300000 >/dev/null || fail "$run: notice dialog appears"
    echo "start-up to the notice dialog, $run: $(vm_seconds_since "$start") s"
    e2e_drive tick "$NOTICE" "$IDC_NOTICE_READ" >/dev/null || fail "$run: ticking the check box"
    e2e_drive click "$NOTICE" "$IDOK" || fail "$run: Weiter..."
    e2e_drive wait "$MAIN" 60000 >/dev/null || fail "$run: main dialog appears"
    pelmora_quit "$run"
done
vm_stop
