#!/bin/bash
# The switch programs Tesmar1.exe and Tesmar0.exe for real under Wine: each
# sets the background switch in the native 64-bit registry view to its own
# value whatever its command line says, sets the policy UseOEMBackground to 1
# (Tesmar1) or removes it (Tesmar0), shows no window and ends by itself.
# usage: test_tesmar.sh <builddir>    (after setup.sh <builddir>)
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
source "$(dirname "$0")/lib.sh"

build=$(cd "$1" && pwd) || exit 1
dist=$build/dist
for program in Tesmar1 Tesmar0; do
    [[ -f $dist/$program.exe ]] || { echo "missing $dist/$program.exe" >&2; exit 1; }
done

KEY=$BACKGROUND_SWITCH_KEY
VALUE=$BACKGROUND_SWITCH_VALUE
POLICY_KEY=$BACKGROUND_POLICY_KEY
POLICY=$BACKGROUND_POLICY_VALUE
# Only a bound for a program that hangs; a normal run takes about a second.
RUN_TIMEOUT_MS=15000

# Each run after the one before, in one prefix:
# program, the value it must leave, its command-line arguments.
CASES=(
    "Tesmar1 1"          # the key is not there yet: the program creates it
    "Tesmar0 0"
    "Tesmar1 1 0 /x foo" # arguments change nothing
    "Tesmar0 0 1"
    "Tesmar0 0"          # the same program twice
    "Tesmar1 1"
    "Tesmar1 1"
)

# windows_path <unix path>: the same file through Wine's Z: drive, escaped
# for the driver.
windows_path() { e2e_escape "Z:${1//\//\\}"; }

# missing_in_view <64|32>: no switch in that view.
missing_in_view() { e2e_reg_missing "$KEY" "$VALUE" "$1"; }

# run_switch <program> <value it must leave> [args...]
run_switch() {
    local program=$1 want=$2 out
    shift 2
    local what="$program.exe${*:+ $*}"
    # The driver starts the program and looks at its windows while it runs.
    if ! out=$(e2e_drive run "$RUN_TIMEOUT_MS" "$(windows_path "$dist/$program.exe")" "$@"); then
        check_bad "$what: ends by itself within $((RUN_TIMEOUT_MS / 1000)) s"
        return
    fi
    check_ok "$what: ends by itself (after $(e2e_field ms "$out") ms)"
    expect_eq "$what: exit code" 0 "$(e2e_field exit "$out")"
    # shown= is the last field; captions may hold spaces.
    expect_eq "$what: visible windows it showed" "" "${out##*shown=}"
    expect_eq "$what: $VALUE in the 64-bit view" "REG_DWORD 0x$want" \
        "$(e2e_reg_entry "$KEY" "$VALUE" 64)"
    expect_true "$what: no $VALUE in the 32-bit view" missing_in_view 32
    if [[ $want == 1 ]]; then
        expect_eq "$what: $POLICY in the 64-bit view" "REG_DWORD 0x1" "$(e2e_reg_entry "$POLICY_KEY" "$POLICY" 64)"
    else
        expect_true "$what: no $POLICY in the 64-bit view" policy_missing
    fi
}

# policy_missing: reg finds no policy value in the 64-bit view (its key may be there).
policy_missing() {
    ! e2e_reg_entry "$POLICY_KEY" "$POLICY" 64 >/dev/null &&
        grep -qs 'Unable to find' "$E2E_TMP/reg.out" "$E2E_TMP/reg.err"
}

e2e_start "$build" || fail "display and prefix start"
expect_true "fresh prefix: no $VALUE yet" missing_in_view 64
for case in "${CASES[@]}"; do
    read -ra args <<<"$case"
    run_switch "${args[@]}"
done
e2e_stop
e2e_finish
