# shellcheck shell=bash disable=SC2034  # the names are read by the sourcing scenario
# What the scenarios inside the test VM share: source it, don't run it.
#
# A scenario is a bash script that scripts/vm/run.sh runs inside a
# throw-away boot of the VM, where the shipped 32-bit Pelmora.exe runs as a
# WOW64 program under 64-bit Wine. It drives the program with the host's
# end-to-end library (tests/e2e/lib.sh, pelmora.sh), sourced here, and
# reports the same way (check_ok, check_bad, fail, e2e_finish).
#
# Each tests/vm/test_<name>.sh is the CTest test vm.<name>, in a boot of its
# own; starts of the program within one scenario share the boot's prefix.
# The build root is /build (read-only), the results go to /xfer: whatever a
# scenario puts in $screens comes home to <builddir>/vm/screens.

VM_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$VM_TESTS/../e2e/lib.sh"
source "$VM_TESTS/../../scripts/vm/lib.sh"
source "$VM_TESTS/../e2e/pelmora.sh" /build
dist=$build/dist
screens=/xfer/screens
# Ids and paths come from facts.sh (sourced by lib.sh). Its system paths are
# the System32 forms, where the files lie natively: a WOW64 program reaches
# them as SysNative, while its own "System32" is redirected to SysWOW64.

# vm_wow64_form <System32 path>: the same path in SysWOW64.
vm_wow64_form() { printf '%s\n' "${1/\\System32\\/\\SysWOW64\\}"; }

# expect_native_switch <what> <0x0|0x1>: the switch in the 64-bit registry
# view, which only the switch programs can have written, and nothing of it
# in the 32-bit view, where the program's own write would have landed.
# (expect_switch comes from tests/e2e/commands.sh, which the scenario sources.)
expect_native_switch() {
    expect_switch "$1 (64-bit view)" "$2"
    expect_true "$1: no $BACKGROUND_SWITCH_VALUE in the 32-bit view (Wow6432Node)" \
        e2e_reg_missing "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 32
}

# expect_native_policy <what> <"REG_DWORD 0x1" or "">: the policy "Always use
# custom logon background" in the 64-bit view as given. SOFTWARE\Policies is
# one key for both registry views (shared, not redirected, as on Windows 7):
# there is no separate 32-bit place that the value could have missed.
POLICY_KEY='HKLM\SOFTWARE\Policies\Microsoft\Windows\System'
expect_native_policy() {
    expect_eq "$1: UseOEMBackground in the 64-bit view" "$2" "$(e2e_reg_entry "$POLICY_KEY" UseOEMBackground 64)"
}

# expect_nothing_in_wow64_folder <what>: the 32-bit system folder has no oobe folder.
expect_nothing_in_wow64_folder() {
    local oobe=${INFO_FOLDER%\\*}
    expect_true "$1: nothing in $(vm_wow64_form "$oobe")" test ! -e "$(e2e_unix_path "$(vm_wow64_form "$oobe")")"
}

# vm_start [WxHxD]: the display and the image's own prefix for the scenario.
# The boot is thrown away afterwards, so the prefix is used in place rather
# than copied as e2e_start does. Sets the same variables as e2e_start.
vm_start() {
    local screen=${1:-1366x768x24}
    E2E_BUILD=/xfer
    E2E_TMP=$(mktemp -d /tmp/e2e.XXXXXX)
    mkdir -p "$E2E_TMP/logs" "$screens"
    E2E_DRIVER=$E2E_TMP/driver.exe
    cp "$build/e2e/driver.exe" "$E2E_DRIVER" || return 1
    trap vm_stop EXIT
    trap 'exit 130' INT TERM
    e2e_enter_prefix "$VM_PREFIX" "$screen" || return 1
    # Emulated, on a machine that may be busy with other builds, a dialog can
    # be slow to answer the driver for a minute or more.
    export E2E_DRIVER_PATIENCE_MS=180000
}

# vm_keep_wine_up: Wine's services started once and kept up until vm_stop,
# as Windows' are on a booted machine: a cold start for each start of a
# program takes minutes under emulation.
vm_keep_wine_up() {
    wineserver -k && wineserver -w && wineserver -p || fail "a persistent wineserver"
    "$E2E_WINE64" cmd /c exit >"$E2E_TMP/logs/warm-up.out" 2>&1 </dev/null || fail "Wine's services start"
}

# vm_stop: ends Wine and the display; the logs go home with the run folder.
vm_stop() {
    [[ -n ${E2E_TMP:-} ]] || return 0
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    _e2e_stop_xvfb
    mkdir -p /xfer/logs
    cp "$E2E_TMP"/logs/* /xfer/logs/ 2>/dev/null
    E2E_TMP=
}

# vm_lay_out_install: what the installation leaves on 64-bit Windows: the
# data folder with the placeholder image and both switch programs, and the
# program among the 32-bit programs. Sets exe to the installed Pelmora.exe.
vm_lay_out_install() {
    pelmora_lay_out_install
    cp "$dist/Tesmar1.exe" "$(e2e_unix_path "$SWITCH_PROGRAM1")" &&
        cp "$dist/Tesmar0.exe" "$(e2e_unix_path "$SWITCH_PROGRAM0")" ||
        fail "cannot place Tesmar1.exe and Tesmar0.exe"
    exe="$E2E_C/Program Files (x86)/Pelmora/Pelmora.exe"
    mkdir -p "$(dirname "$exe")" && cp "$dist/Pelmora.exe" "$exe" || fail "cannot place Pelmora.exe"
}

# vm_place_restart_standin: the native system folder's shutdown.exe becomes
# the stand-in, which records its arguments in shutdown.args beside it; Wine
# runs its own unless told to take the file. Sets restart_args to that file.
vm_place_restart_standin() {
    local standin=$build/e2e/shutdown.exe
    [[ -f $standin ]] || fail "missing $standin (setup.sh builds it)"
    cp "$standin" "$(e2e_unix_path "$RESTART_PROGRAM")" || fail "cannot place the stand-in shutdown.exe"
    export WINEDLLOVERRIDES="$E2E_DLLOVERRIDES;shutdown.exe=n"
    restart_args=$(e2e_unix_path "${RESTART_PROGRAM%\\*}\\shutdown.args")
}

# vm_control <caption> <id> <field>: one field of the driver's control line.
vm_control() {
    local line
    line=$(e2e_drive control "$1" "$2") || return 1
    e2e_field "$3" "$line"
}

# vm_state_bytes: the state file's bytes in hex, "missing" if there is none.
vm_state_bytes() {
    local f
    f=$(e2e_unix_path "$STATE_FILE") && [[ -f $f ]] || { echo missing; return; }
    od -An -v -tx1 "$f" | tr -d ' \n'
}

# vm_start_program <label> [screenshot name]: starts Pelmora.exe and gets
# through the notice dialog to the main dialog. The first Wine program of a
# boot brings up Wine's own services too: about 8 s on a quiet machine, but
# near 90 s under emulation while others build, hence the long first wait.
vm_start_program() {
    local label=$1 shot=${2:-}
    e2e_wine "$exe"
    e2e_drive wait "$NOTICE" 300000 >/dev/null || fail "$label: notice dialog '$NOTICE' appears"
    check_ok "$label: notice dialog '$NOTICE' appears"
    [[ -z $shot ]] || expect_true "$label: screenshot $shot-hinweis.png" e2e_screenshot "$screens/$shot-hinweis.png"
    pelmora_pass_notice "$label"
    e2e_drive wait "$MAIN" 60000 >/dev/null || fail "$label: main dialog '$MAIN' appears"
    check_ok "$label: main dialog '$MAIN' appears after Weiter..."
    [[ -z $shot ]] || expect_true "$label: screenshot $shot-main.png" e2e_screenshot "$screens/$shot-main.png"
}

