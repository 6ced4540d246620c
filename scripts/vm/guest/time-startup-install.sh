#!/bin/bash
# Inside the test VM, for benchmark.sh: how long the shipped Pelmora.exe
# takes from its start to its visible notice dialog, first cold, then warm;
# and how long one confirmed install of a 244 KB image takes beyond the
# 3.2 s progress sweep, from the click on Yes in the question to the restart
# prompt, with the start of Tesmar1.exe in it. For comparison, the same for
# the stock image restored once the first image is kept (no file work:
# sweep, Tesmar0.exe, prompt). The driver polls for the dialog every 50 ms
# while it starts; its own start time is printed as well, to read the
# figures against.
set -u
# Under emulation windows take seconds to open; commands.sh reads these.
# shellcheck disable=SC2034
COMMAND_TIMEOUT_MS=90000 WINDOW_TIMEOUT_MS=60000 GONE_TIMEOUT_MS=20000
source "$(dirname "$0")/../../../tests/vm/lib.sh"
source "$VM_TESTS/../e2e/commands.sh"
SWEEP_MS=3200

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

# The first change: the active image is kept as the first image.
make_image "$(e2e_unix_path "$ACTIVE_IMAGE")" 640x480 1 || fail "cannot make the active image"
make_image_of_size "$E2E_C/Bilder/Urlaub.jpg" $((244 * 1024)) 2 || fail "cannot make the 244 KB image"
vm_start_program "install"
commands_open_file_dialog
commands_choose Bilder/Urlaub.jpg
install=$(e2e_drive clickwait "$QUESTION" "$IDYES" "$RESTART" "$COMMAND_TIMEOUT_MS") || fail "no restart prompt"
end_command "install" "$RESTART" "$IDNO"
stock=$(e2e_drive clickwait "$MAIN" "$IDC_RESTORE_STOCK" "$RESTART" "$COMMAND_TIMEOUT_MS") || fail "no restart prompt"
end_command "stock" "$RESTART" "$IDNO"
pelmora_quit >/dev/null
echo "confirmed install beyond the sweep: $(($(e2e_field ms "$install") - SWEEP_MS)) ms"
echo "stock restore without file work beyond the sweep: $(($(e2e_field ms "$stock") - SWEEP_MS)) ms"
vm_stop
