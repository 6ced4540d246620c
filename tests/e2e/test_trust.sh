#!/bin/bash
# What Pelmora.exe trusts, for real under Wine: hard links and symbolic links
# planted as the state file and the record, pointing at files outside the
# data folder, are replaced and the files they point at stay as they were;
# a data folder that everyone may write to (Unix o+w, which Wine shows as
# Everyone with write rights) is refused with exit code 13, no record and no
# switch set; and a command-line run that meets a command of the dialog
# waits for it (and gives up with 14 when it waits too long), so that nothing
# is lost.
# usage: test_trust.sh <builddir>    (after setup.sh <builddir>)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"
source "$(dirname "$0")/commands.sh"
source "$(dirname "$0")/cli.sh"

UNSAFE_MARK=$(e2e_escape 'ist nicht sicher: Er gehört nicht den Administratoren,')

start_scenario() {
    echo "# $1"
    e2e_start "$build" || fail "$1: display and prefix start"
    pelmora_lay_out_install
    data=$(e2e_unix_path "$DATA_FOLDER")
    ref=$E2E_TMP/ref
    mkdir -p "$ref" "$E2E_C/Bilder" "$E2E_C/Opfer" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")"
    make_image "$ref/former.jpg" 640x480 1 || fail "cannot make the former logon image"
    make_image "$ref/chosen.jpg" 800x600 2 || fail "cannot make the chosen image"
    cp "$ref/former.jpg" "$(e2e_unix_path "$ACTIVE_IMAGE")"
    cp "$ref/chosen.jpg" "$E2E_C/Bilder/neu.jpg"
}

# plant <kind> <name in the data folder> <victim below drive_c>: a hard link
# ("hard") or a symbolic link ("symbolic") at that name to a victim file
# outside, with content of its own; its copy lands in $ref.
plant() {
    local victim=$E2E_C/$3
    printf 'Opfer %s\n' "$3" >"$victim"
    cp "$victim" "$ref/$(basename "$3")"
    rm -f "$data/$2"
    if [[ $1 == hard ]]; then ln "$victim" "$data/$2"; else ln -s "$victim" "$data/$2"; fi
}

# expect_replaced <what> <name> <victim below drive_c>: the victim is as it
# was, and the name in the data folder is a file of its own.
expect_replaced() {
    expect_true "$1: $3 is unchanged" cmp -s "$ref/$(basename "$3")" "$E2E_C/$3"
    expect_true "$1: $2 is no symbolic link any more" test ! -L "$data/$2"
    expect_eq "$1: $2 has one name" 1 "$(stat -c %h "$data/$2" 2>/dev/null)"
}

scenario_links() {
    local round state record
    for round in "hard symbolic" "symbolic hard"; do
        read -r state record <<<"$round"
        start_scenario "state file as a $state link, record as a $record link"
        plant "$state" OEM-Bild Opfer/zustand.txt
        plant "$record" Pelmora.log Opfer/protokoll.txt
        commands_start_pelmora
        pelmora_quit "start"
        expect_replaced "start" OEM-Bild Opfer/zustand.txt
        expect_eq "start: the state file" 0 "$(cat "$data/OEM-Bild")"
        # Planted again for the command line: its start writes both.
        plant "$state" OEM-Bild Opfer/zustand.txt
        run_cli "restore-stock" 0 /restore-stock /quiet
        expect_replaced "restore-stock" OEM-Bild Opfer/zustand.txt
        expect_replaced "restore-stock" Pelmora.log Opfer/protokoll.txt
        expect_eq "restore-stock: the state file" 0 "$(cat "$data/OEM-Bild")"
        expect_eq "restore-stock: the record holds its header and this run's line only" 2 \
            "$(wc -l <"$data/Pelmora.log")"
        expect_record "restore-stock" "/restore-stock /quiet" - "0 Erledigt"
        e2e_stop
    done
}

scenario_writable_data_folder() {
    start_scenario "a data folder everyone may write to"
    chmod o+w "$data"
    run_cli "install" 13 /install 'C:\Bilder\neu.jpg' /quiet
    run_cli "status" 13 /status /quiet
    expect_true "no record was written" test ! -e "$data/Pelmora.log"
    expect_true "no state file was written" test ! -e "$data/OEM-Bild"
    expect_backgrounds "install" backgroundDefault.jpg="$ref/former.jpg"
    expect_true "the switch was not set" e2e_reg_missing "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 64

    # The dialog says so and ends before its notice.
    e2e_wine "$exe"
    local box
    box=$(e2e_drive wait 'Fehler...' $WINDOW_TIMEOUT_MS >/dev/null && e2e_drive msgbox 'Fehler...') ||
        fail "dialog: the box 'Fehler...' appears"
    expect_true "dialog: the box says the data folder is not safe" grep -qF "$UNSAFE_MARK" <<<"$(e2e_field text "$box")"
    expect_eq "dialog: icon" error "$(e2e_field icon "$box")"
    pelmora_screenshot trust-unsafe-data-folder
    e2e_drive click 'Fehler...' "$IDOK" || fail "dialog: pressing OK"
    pelmora_expect_end "dialog" OK
    expect_true "dialog: no state file was written" test ! -e "$data/OEM-Bild"
    e2e_stop
}

# The dialog holds the lock from the chosen file's check through its switch;
# its confirmation question waits for the user for as long as it likes.
scenario_overlap() {
    start_scenario "a command-line run meets a command of the dialog"
    commands_start_pelmora
    commands_open_file_dialog
    commands_choose Bilder/neu.jpg
    expect_box "dialog install: question" "$QUESTION" "IDYES IDNO" question "$QUESTION_TEXT"

    # Longer than the command line waits: it gives up, and changes nothing.
    run_cli "restore-stock while the question is open" 14 /restore-stock /quiet
    expect_true "restore-stock while the question is open: no record line" test ! -e "$data/Pelmora.log"
    expect_backgrounds "restore-stock while the question is open" backgroundDefault.jpg="$ref/former.jpg"

    # A run that comes while the question is open waits for the install.
    e2e_wine "$exe" /restore-first /quiet
    local second=$E2E_PID
    sleep 5
    expect_true "restore-first waits while the question is open" kill -0 "$second"
    expect_backgrounds "restore-first waits" backgroundDefault.jpg="$ref/former.jpg"
    e2e_drive click "$QUESTION" "$IDYES" || fail "dialog install: answering Yes"
    e2e_drive wait "$RESTART" "$COMMAND_TIMEOUT_MS" >/dev/null || fail "dialog install: '$RESTART' appears"
    if e2e_wait_exit "$second" "$CLI_TIMEOUT_S"; then
        expect_eq "restore-first after the install: exit code" 0 "$E2E_EXIT_CODE"
    else
        check_bad "restore-first ends once the install is done"
    fi
    # In that order: the first image was kept by the install and put back by restore-first.
    expect_backgrounds "both done" backgroundDefault.jpg="$ref/former.jpg"
    expect_record "both done" "/restore-first /quiet" - "0 Erledigt"
    end_command "dialog install: restart prompt" "$RESTART" "$IDNO"
    pelmora_quit "after both"
    e2e_stop
}

scenario_links
scenario_writable_data_folder
scenario_overlap
e2e_finish
