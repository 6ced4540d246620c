#!/bin/bash
# Pelmora.exe for real under Wine: the notice must be confirmed before the main
# dialog opens, and the main dialog stays out of sight until then; the main
# dialog shows the screen size, lays out the oobe folders, records whether an
# OEM background was there before it, and "Beenden" ends the program. An
# Escape on the notice still leads to the main dialog; a file in the way of
# the logon-background folders ends the program with an error box instead.
# usage: test_spine.sh <builddir>    (after setup.sh <builddir>)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"

VK_ESCAPE=0x1B
ERROR_BOX='Fehler...'
RESTART_BOX='Neustart...'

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

# main_shown <name>
main_shown() {
    e2e_drive wait "$MAIN" >/dev/null || fail "$1: main dialog '$MAIN' appears"
    check_ok "$1: main dialog '$MAIN' appears"
}

# confirm_notice <name> [screenshot]: checks the notice dialog and gets past it.
confirm_notice() {
    local name=$1
    pelmora_expect_notice "$name"
    expect_eq "$name: notice button IDOK reads" 'Weiter...' "$(control "$NOTICE" "$IDOK" text)"
    expect_eq "$name: notice IDOK is disabled before ticking" 0 "$(control "$NOTICE" "$IDOK" enabled)"
    expect_eq "$name: notice check box reads" 'Ich habe die Hinweise gelesen.' \
        "$(control "$NOTICE" "$IDC_NOTICE_READ" text)"
    expect_eq "$name: notice check box starts unticked" 0 "$(control "$NOTICE" "$IDC_NOTICE_READ" checked)"
    [[ -n ${2:-} ]] && pelmora_screenshot hinweis
    # Clicking "Weiter..." fails unless ticking has enabled it.
    pelmora_pass_notice "$name"
}

# scenario <name> <first-image copy before the start: 0|1> [screenshots]
scenario() {
    local name=$1 copy_before=$2 shots=${3:-}
    echo "# $name"
    e2e_start "$build" 1366x768x24 || fail "$name: display and prefix start"
    pelmora_lay_out_install
    local copy reference=$E2E_TMP/first-image-copy.jpg
    copy=$(e2e_unix_path "$FIRST_IMAGE_COPY")
    if ((copy_before)); then
        e2e_make_jpeg "$copy" 1366x768 || fail "cannot make $FIRST_IMAGE_COPY"
        cp "$copy" "$reference"
    fi
    e2e_wine "$exe"

    confirm_notice "$name" "$shots"

    main_shown "$name"
    expect_eq "$name: IDC_RESOLUTION shows the screen size" '1366 x 768' \
        "$(control "$MAIN" "$IDC_RESOLUTION" text)"
    [[ -n $shots ]] && pelmora_screenshot main

    if ((copy_before)); then
        # Laying the copy out made the folders; the program must leave it be.
        expect_true "$name: $FIRST_IMAGE_COPY is unchanged" cmp -s "$reference" "$copy"
    else
        local dir
        for dir in "$INFO_FOLDER" "$BACKGROUNDS_FOLDER"; do
            expect_true "$name: the program made $dir" test -d "$(e2e_unix_path "$dir")"
        done
    fi
    # One byte, the digit itself: 30 is "0", 31 is "1".
    expect_eq "$name: state file holds exactly '$copy_before' (hex)" "3$copy_before" "$(state_bytes)"
    # The first-image restore follows the state file.
    expect_eq "$name: IDC_RESTORE_FIRST enabled" "$copy_before" "$(control "$MAIN" "$IDC_RESTORE_FIRST" enabled)"

    pelmora_quit "$name"
    e2e_stop
}

# The notice ended with Escape: the main dialog opens all the same, and its
# commands take the kind of Windows the notice detected. This x64 program is
# no WOW64 process, so that is the 32-bit form, which sets the background
# switch itself; the other form would start a switch program, and there is
# none in this installation.
escaped_notice() {
    local name="notice ended with Escape"
    echo "# $name"
    e2e_start "$build" 1366x768x24 || fail "$name: display and prefix start"
    pelmora_lay_out_install
    e2e_wine "$exe"

    pelmora_expect_notice "$name"
    e2e_drive key "$NOTICE" "$VK_ESCAPE" || fail "$name: pressing Escape"
    e2e_drive gone "$NOTICE" 5000 || fail "$name: Escape ends the notice dialog"
    main_shown "$name"
    expect_eq "$name: state file holds exactly '0' (hex)" 30 "$(state_bytes)"
    expect_eq "$name: IDC_RESTORE_FIRST enabled" 0 "$(control "$MAIN" "$IDC_RESTORE_FIRST" enabled)"

    e2e_drive click "$MAIN" "$IDC_RESTORE_STOCK" || fail "$name: clicking the stock-image button"
    # After the 3.2 s progress sweep.
    e2e_drive wait "$RESTART_BOX" 15000 >/dev/null || fail "$name: restart prompt '$RESTART_BOX' appears"
    e2e_drive click "$RESTART_BOX" "$IDNO" || fail "$name: answering No"
    e2e_drive gone "$RESTART_BOX" 5000 || fail "$name: No closes the restart prompt"
    expect_eq "$name: the command set $BACKGROUND_SWITCH_VALUE itself" "REG_DWORD 0x0" \
        "$(e2e_reg_entry "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 64)"

    # The command ends by showing the other buttons again.
    local i
    for ((i = 0; i < 50; i++)); do
        [[ $(control "$MAIN" "$IDOK" visible) == 1 ]] && break
        sleep 0.1
    done
    pelmora_quit "$name"
    e2e_stop
}

# A file stands where the info folder belongs, so the backgrounds folder
# cannot be made: after its bounded wait the program says so in an error box
# and ends when the user presses OK. Neither dialog ever shows. The driver
# starts the program and notes every window it shows while it runs.
folder_blocked() {
    local name="file in the way of the info folder"
    echo "# $name"
    e2e_start "$build" 1366x768x24 || fail "$name: display and prefix start"
    pelmora_lay_out_install
    local info
    info=$(e2e_unix_path "$INFO_FOLDER")
    { mkdir -p "$(dirname "$info")" && echo "not a folder" >"$info"; } || fail "cannot lay a file at $INFO_FOLDER"

    local run=$E2E_TMP/run.out
    "$E2E_WINE64" "$E2E_DRIVER" run 60000 "$(e2e_escape "Z:${exe//\//\\}")" >"$run" 2>"$E2E_TMP/run.err" </dev/null &
    local driver=$!

    e2e_drive wait "$ERROR_BOX" 40000 >/dev/null || fail "$name: error box '$ERROR_BOX' appears"
    local box
    box=$(e2e_drive msgbox "$ERROR_BOX") || fail "$name: reading the error box"
    # Every line padded to the widest (52), the path's line too.
    local text
    text=$(printf '%-52s\n' 'Der Ordner' "$BACKGROUNDS_FOLDER" 'konnte nicht angelegt werden.' '' \
        'Vielleicht liegt dort oder auf dem Weg dorthin eine' \
        'Datei, wo ein Ordner sein sollte. Bitte entfernen' \
        'Sie diese Datei und starten Sie Pelmora noch einmal.' '' \
        'Pelmora wird beendet.')
    expect_eq "$name: error box text" "$(e2e_escape "$text"$'\n')" "$(e2e_field text "$box")"
    expect_eq "$name: error box icon" error "$(e2e_field icon "$box")"
    expect_eq "$name: error box buttons" IDOK "$(e2e_field buttons "$box")"
    pelmora_screenshot folder-error

    e2e_drive click "$ERROR_BOX" "$IDOK" || fail "$name: clicking OK"
    if e2e_wait_exit "$driver" 15; then
        local out
        out=$(tr -d '\r' <"$run")
        expect_eq "$name: OK ends the program with exit code" 0 "$(e2e_field exit "$out")"
        # shown= is the last field; captions may hold spaces.
        expect_eq "$name: the only window it ever showed" "$ERROR_BOX" "${out##*shown=}"
    else
        check_bad "$name: OK ends the program within 15 s"
    fi
    expect_eq "$name: no state file" missing "$(state_bytes)"
    e2e_stop
}

scenario "first start" 0 screens
scenario "first-image copy present" 1
escaped_notice
folder_blocked
e2e_finish
