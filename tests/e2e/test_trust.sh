#!/bin/bash
# What Pelmora.exe trusts, for real under Wine: hard links planted as the
# state file and the record, pointing at files outside the data folder, are
# replaced and the files they point at stay as they were; symbolic links
# there, a folder at an own file's name or at a hundred of its transient
# names make the data folder unsafe (13, nothing written), while plain
# transient files a run that died left are cleared and the run goes on;
# a data folder that everyone may write to (Unix o+w, which Wine shows as
# Everyone with write rights) is refused with exit code 13, no record and no
# switch set; and a command-line run that comes while the dialog's question
# stands is not held up by it, and the dialog's install then starts from
# what that run left, so that nothing is lost.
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
    start_scenario "state file and record as hard links"
    plant hard OEM-Bild Opfer/zustand.txt
    plant hard Pelmora.log Opfer/protokoll.txt
    commands_start_pelmora
    pelmora_quit "start"
    expect_replaced "start" OEM-Bild Opfer/zustand.txt
    expect_eq "start: the state file" 0 "$(cat "$data/OEM-Bild")"
    # Planted again for the command line: its start writes both.
    plant hard OEM-Bild Opfer/zustand.txt
    run_cli "restore-stock" 0 /restore-stock /quiet
    expect_replaced "restore-stock" OEM-Bild Opfer/zustand.txt
    expect_replaced "restore-stock" Pelmora.log Opfer/protokoll.txt
    expect_eq "restore-stock: the state file" 0 "$(cat "$data/OEM-Bild")"
    expect_eq "restore-stock: the record holds its header and this run's line only" 2 \
        "$(wc -l <"$data/Pelmora.log")"
    expect_record "restore-stock" "/restore-stock /quiet" - "0 Erledigt"
    e2e_stop
}

# A symbolic link at an own file's name is no file of Pelmora's: the data
# folder is not safe, and the links and what they point at stay.
scenario_symbolic_links() {
    start_scenario "state file and record as symbolic links"
    plant symbolic OEM-Bild Opfer/zustand.txt
    plant symbolic Pelmora.log Opfer/protokoll.txt
    run_cli "restore-stock" 13 /restore-stock /quiet
    e2e_wine "$exe"
    e2e_drive wait 'Fehler...' $WINDOW_TIMEOUT_MS >/dev/null || fail "dialog: the box 'Fehler...' appears"
    e2e_drive click 'Fehler...' "$IDOK" || fail "dialog: pressing OK"
    pelmora_expect_end "dialog" OK
    local name
    for name in OEM-Bild:zustand.txt Pelmora.log:protokoll.txt; do
        expect_true "${name%%:*} is still the symbolic link" test -L "$data/${name%%:*}"
        expect_true "${name#*:} is unchanged" cmp -s "$ref/${name#*:}" "$E2E_C/Opfer/${name#*:}"
    done
    expect_backgrounds "restore-stock" backgroundDefault.jpg="$ref/former.jpg"
    e2e_stop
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

# The dialog holds the lock only while it changes files and the switch: its
# confirmation question waits for the user for as long as it likes, and
# nobody else waits for it.
scenario_overlap() {
    start_scenario "a command-line run meets a command of the dialog"
    commands_start_pelmora
    commands_open_file_dialog
    commands_choose Bilder/neu.jpg
    expect_box "dialog install: question" "$QUESTION" "IDYES IDNO" question "$QUESTION_TEXT"

    # The question holds no lock: a run that comes meanwhile does its work
    # at once, and is not turned away.
    cp "$(e2e_unix_path "$PLACEHOLDER_IMAGE")" "$ref/dummy.jpg" || fail "cannot keep the placeholder"
    run_cli "restore-stock while the question is open" 0 /restore-stock /quiet
    expect_record "restore-stock while the question is open" "/restore-stock /quiet" - "0 Erledigt"
    expect_backgrounds "restore-stock while the question is open" \
        Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/dummy.jpg"

    # After the Yes the install takes the lock and starts from what is there
    # now: the first image is kept already, the placeholder makes way.
    e2e_drive click "$QUESTION" "$IDYES" || fail "dialog install: answering Yes"
    e2e_drive wait "$RESTART" "$COMMAND_TIMEOUT_MS" >/dev/null || fail "dialog install: '$RESTART' appears"
    expect_backgrounds "both done" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/chosen.jpg"
    end_command "dialog install: restart prompt" "$RESTART" "$IDNO"
    pelmora_quit "after both"
    e2e_stop
}

OWN_FILES=(OEM-Bild Pelmora.log Formbilder Bildkennung)

# Transient names as a run that died leaves them, a hundred of each, plain
# files of the same account: the run clears the four it writes through and
# writes its files.
scenario_transient_leftovers() {
    local file n
    start_scenario "a hundred transient names of each own file, left by a run that died"
    for file in "${OWN_FILES[@]}"; do
        for n in $(seq 1 100); do printf 'alt\n' >"$data/$file.neu-$n"; done
    done
    run_cli "install" 0 /install 'C:\Bilder\neu.jpg' /quiet
    expect_record "install" '/install C:\Bilder\neu.jpg /quiet' 'C:\Bilder\neu.jpg' "0 Erledigt: 12 Formbilder geschrieben"
    expect_eq "install: the state file" 0 "$(cat "$data/OEM-Bild" 2>&1)"
    expect_true "install: the shape list is written" grep -q ' background1360x768.jpg' "$data/Formbilder"
    expect_backgrounds "install" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/chosen.jpg"
    for file in "${OWN_FILES[@]}"; do
        expect_eq "install: $file's four transient names are cleared" "" \
            "$(cd "$data" && ls -d "$file".neu-[1-4] 2>/dev/null)"
        expect_eq "install: $file's names past them were never its own" alt "$(cat "$data/$file.neu-5")"
    done
    e2e_stop
}

# What a user may plant before the package takes the folder over: a folder
# at an own file's name, or at all hundred of its old transient names. The
# run ends 13 and writes nothing, where it used to end 0 with nothing written.
scenario_stray_entries() {
    local round n
    for round in "Pelmora.log" "Formbilder" "OEM-Bild.neu-*"; do
        start_scenario "a folder at $round in the data folder"
        if [[ $round == *'*' ]]; then
            for n in $(seq 1 100); do mkdir "$data/${round%\*}$n"; done
        else
            mkdir "$data/$round"
        fi
        run_cli "install" 13 /install 'C:\Bilder\neu.jpg' /quiet
        expect_true "install: no state file was written" test ! -e "$data/OEM-Bild"
        expect_true "install: no shape list was written" test ! -f "$data/Formbilder"
        expect_true "install: no record line was written" test ! -f "$data/Pelmora.log"
        expect_backgrounds "install" backgroundDefault.jpg="$ref/former.jpg"
        expect_true "install: the switch was not set" e2e_reg_missing "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 64
        expect_true "install: the planted folder stays" test -d "$data/${round/\*/1}"
        e2e_stop
    done
}

scenario_links
scenario_symbolic_links
scenario_writable_data_folder
scenario_transient_leftovers
scenario_stray_entries
scenario_overlap
e2e_finish
