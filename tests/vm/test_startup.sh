#!/bin/bash
# Inside the test VM: the shipped 32-bit Pelmora.exe starts as a WOW64
# program on 64-bit Windows. It works in the native system folder (which it
# reaches as SysNative), never in the 32-bit one that its own System32 is
# redirected to: the logon-background folders are created there, and only
# the images there decide the state file and the restore buttons.
# usage (by scripts/vm/run.sh): test_startup.sh
set -u
source "$(dirname "$0")/lib.sh"

# Each start after the one before, in one prefix. The images named are laid
# into the backgrounds folders (both emptied first); then a start must leave
# the state file's one byte and the restore buttons' enabled states.
# label | images before the start | state file | stock button | first button
CASES=(
    "first start||0|0|0"
    "images in the 32-bit folder only|$WOW64_BACKGROUNDS/Defaultxxx.jpg $WOW64_BACKGROUNDS/backgroundDefault.jpg|0|0|0"
    "active image in the native folder|$NATIVE_BACKGROUNDS/backgroundDefault.jpg|0|1|0"
    "first-image copy in the native folder|$NATIVE_BACKGROUNDS/Defaultxxx.jpg|1|1|1"
)

# lay_out_images <paths below drive_c...>
lay_out_images() {
    local dir image
    for dir in "$NATIVE_BACKGROUNDS" "$WOW64_BACKGROUNDS"; do
        [[ -d $E2E_C/$dir ]] && rm -f "$E2E_C/$dir"/*
    done
    for image in "$@"; do
        e2e_make_jpeg "$E2E_C/$image" 1366x768 || fail "cannot make $image"
    done
}

# first_start_checks: what only the very first start shows.
first_start_checks() {
    local out
    out=$(e2e_drive wow64 "$MAIN") || fail "asking IsWow64Process of the program"
    expect_eq "IsWow64Process is TRUE for Pelmora.exe" 1 "$(e2e_field wow64 "$out")"
    local dir
    for dir in oobe/info oobe/info/backgrounds; do
        expect_true "$dir is created in the native system32" test -d "$E2E_C/windows/system32/$dir"
    done
    expect_true "nothing is created in syswow64/oobe" test ! -e "$E2E_C/windows/syswow64/oobe"
}

vm_start || fail "display and prefix"
vm_lay_out_install
first=yes
for case in "${CASES[@]}"; do
    IFS='|' read -r label images state stock restore_first <<<"$case"
    echo "# $label"
    # shellcheck disable=SC2086  # the image list splits at spaces
    lay_out_images $images
    vm_start_program "$label" "${first:+startup}"
    [[ -z $first ]] || first_start_checks
    # One byte, the digit itself: 30 is "0", 31 is "1".
    expect_eq "$label: state file OEM-Bild is exactly '$state' (hex)" "3$state" "$(vm_state_bytes)"
    expect_eq "$label: restore-stock button enabled is $stock" "$stock" "$(vm_control "$MAIN" "$IDC_RESTORE_STOCK" enabled)"
    expect_eq "$label: restore-first button enabled is $restore_first" "$restore_first" "$(vm_control "$MAIN" "$IDC_RESTORE_FIRST" enabled)"
    pelmora_quit "$label"
    first=
done
vm_stop
e2e_finish
