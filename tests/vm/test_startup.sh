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
    "images in the 32-bit folder only|$(vm_wow64_form "$FIRST_IMAGE_COPY") $(vm_wow64_form "$ACTIVE_IMAGE")|0|0|0"
    "active image in the native folder|$ACTIVE_IMAGE|0|1|0"
    "first-image copy in the native folder|$FIRST_IMAGE_COPY|1|1|1"
)

# lay_out_images <Windows paths...>
lay_out_images() {
    local folder dir image
    for folder in "$BACKGROUNDS_FOLDER" "$(vm_wow64_form "$BACKGROUNDS_FOLDER")"; do
        dir=$(e2e_unix_path "$folder") && [[ -d $dir ]] && rm -f "$dir"/*
    done
    for image in "$@"; do
        e2e_make_jpeg "$(e2e_unix_path "$image")" 1366x768 || fail "cannot make $image"
    done
}

# first_start_checks: what only the very first start shows.
first_start_checks() {
    local out folder oobe=${INFO_FOLDER%\\*}
    out=$(e2e_drive wow64 "$MAIN") || fail "asking IsWow64Process of the program"
    expect_eq "IsWow64Process is TRUE for Pelmora.exe" 1 "$(e2e_field wow64 "$out")"
    for folder in "$INFO_FOLDER" "$BACKGROUNDS_FOLDER"; do
        expect_true "$folder is created in the native folder" test -d "$(e2e_unix_path "$folder")"
    done
    expect_true "nothing is created in $(vm_wow64_form "$oobe")" \
        test ! -e "$(e2e_unix_path "$(vm_wow64_form "$oobe")")"
}

vm_start || fail "display and prefix"
vm_keep_wine_up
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
