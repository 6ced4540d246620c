#!/bin/bash
# Pelmora.exe for real under Wine: the notice must be confirmed before the main
# dialog opens; the main dialog shows the screen size, lays out the oobe
# folders, records whether an OEM background was there before it, and
# "Beenden" ends the program.
# usage: test_spine.sh <builddir>    (after setup.sh <builddir>)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"

# control <caption> <id> <field>: one field of the driver's control line
# (used inside $(...), so it reports through the driver's message only).
control() {
    local line
    line=$(e2e_drive control "$1" "$2") || return 1
    e2e_field "$3" "$line"
}

# state_bytes: the state file's bytes in hex, "missing" if there is none.
state_bytes() {
    local f
    f=$(e2e_unix_path "$STATE_FILE")
    [[ -f $f ]] || { echo missing; return; }
    od -An -v -tx1 "$f" | tr -d ' \n'
}

# confirm_notice <name> <screens?>: checks the notice dialog and gets past it.
confirm_notice() {
    local name=$1
    e2e_drive wait "$NOTICE" >/dev/null || fail "$name: notice dialog '$NOTICE' appears"
    check_ok "$name: notice dialog '$NOTICE' appears"
    expect_eq "$name: notice button IDOK reads" 'Weiter...' "$(control "$NOTICE" "$IDOK" text)"
    expect_eq "$name: notice IDOK is disabled before ticking" 0 "$(control "$NOTICE" "$IDOK" enabled)"
    expect_eq "$name: notice check box reads" 'Ich habe die Hinweise gelesen.' \
        "$(control "$NOTICE" "$IDC_NOTICE_READ" text)"
    expect_eq "$name: notice check box starts unticked" 0 "$(control "$NOTICE" "$IDC_NOTICE_READ" checked)"
    if [[ -n ${2:-} ]]; then
        expect_true "$name: screenshot $screens/hinweis.png" e2e_screenshot "$screens/hinweis.png"
    fi

    e2e_drive tick "$NOTICE" "$IDC_NOTICE_READ" >/dev/null || fail "$name: ticking the check box"
    expect_eq "$name: ticking the check box enables IDOK" 1 "$(control "$NOTICE" "$IDOK" enabled)"
    e2e_drive click "$NOTICE" "$IDOK" || fail "$name: clicking IDOK on the notice"
    e2e_drive gone "$NOTICE" 5000 || fail "$name: IDOK ends the notice dialog"
    check_ok "$name: IDOK ends the notice dialog"
}

# scenario <name> <oem before start: 0|1> [screens]
scenario() {
    local name=$1 oem_before=$2 shots=${3:-}
    echo "# $name"
    e2e_start "$build" 1366x768x24 || fail "$name: display and prefix start"
    pelmora_lay_out_install
    if ((oem_before)); then
        e2e_make_jpeg "$(e2e_unix_path "$FIRST_IMAGE_COPY")" 1366x768 ||
            fail "cannot make $FIRST_IMAGE_COPY"
    fi
    e2e_wine "$exe"

    confirm_notice "$name" "$shots"

    e2e_drive wait "$MAIN" >/dev/null || fail "$name: main dialog '$MAIN' appears"
    check_ok "$name: main dialog '$MAIN' appears"
    expect_eq "$name: IDC_RESOLUTION shows the screen size" '1366 x 768' \
        "$(control "$MAIN" "$IDC_RESOLUTION" text)"
    if [[ -n $shots ]]; then
        expect_true "$name: screenshot $screens/main.png" e2e_screenshot "$screens/main.png"
    fi

    local dir
    for dir in "$INFO_FOLDER" "$BACKGROUNDS_FOLDER"; do
        expect_true "$name: $dir exists" test -d "$(e2e_unix_path "$dir")"
    done
    # One byte, the digit itself: 30 is "0", 31 is "1".
    expect_eq "$name: state file OEM-Bild holds exactly '$oem_before' (hex)" \
        "3$oem_before" "$(state_bytes)"
    # The first-image restore follows the state file.
    expect_eq "$name: restore button enabled is $oem_before" "$oem_before" "$(control "$MAIN" "$IDC_RESTORE_FIRST" enabled)"

    pelmora_quit "$name"
    e2e_stop
}

scenario "first start" 0 screens
scenario "OEM background present" 1
e2e_finish
