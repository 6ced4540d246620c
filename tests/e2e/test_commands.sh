#!/bin/bash
# The three commands of Pelmora.exe for real under Wine: a JPEG picked in the
# real file dialog becomes the logon image (the former one kept as the first
# image), a file named like the kept first image is refused, the stock and
# the first image come back, and a Yes to the restart prompt runs the system
# folder's shutdown.exe (a stand-in here) and ends the program.
# usage: test_commands.sh <builddir>    (after setup.sh <builddir>)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"
source "$(dirname "$0")/commands.sh"
source "$(dirname "$0")/install.sh"

# The refusal of a file named like the kept first image names that name.
RESERVED_NAME_MARK=$(e2e_escape 'heißt "Defaultxxx.jpg"')

# The size limit itself: the largest file the program takes.
SIZE_LIMIT=249856

# start_scenario <name> [package]: own display and prefix, the program's
# data folder as the installation leaves it (with "package": installed by
# Pelmora.msi itself), and a former logon image in place; the reference
# copies land in $ref.
start_scenario() {
    echo "# $1"
    e2e_start "$build" || fail "$1: display and prefix start"
    if [[ ${2:-} == package ]]; then
        e2e_install_package || fail "$1: msiexec /i Pelmora.msi /qn (exit code $E2E_MSIEXEC_RC)"
        # The program under test is the x64 build: the package's own 32-bit
        # one cannot run here. It uses the data folder the package laid out.
        expect_true "$1: the package installed the placeholder" test -f "$(e2e_unix_path "$PLACEHOLDER_IMAGE")"
    else
        pelmora_lay_out_install
    fi
    ref=$E2E_TMP/ref
    mkdir -p "$ref"
    cp "$(e2e_unix_path "$PLACEHOLDER_IMAGE")" "$ref/dummy.jpg"
    make_image "$ref/former.jpg" 640x480 1 || fail "cannot make the former logon image"
    mkdir -p "$(e2e_unix_path "$BACKGROUNDS_FOLDER")"
    cp "$ref/former.jpg" "$(e2e_unix_path "$ACTIVE_IMAGE")"
}

# Install (the first change), a refused name, then both restores, each
# answered No: the dialog stays open for the next command.
scenario_commands() {
    local chosen='Bilder/Sommerwiese grün.jpg' impostor=Bilder/Defaultxxx.jpg
    start_scenario "install, refuse, restore stock, restore first" package
    make_image_of_size "$ref/chosen.jpg" $SIZE_LIMIT 2 || fail "cannot make a JPEG of $SIZE_LIMIT bytes"
    make_image "$ref/impostor.jpg" 320x240 3 || fail "cannot make the impostor image"
    mkdir -p "$E2E_C/Bilder"
    cp "$ref/chosen.jpg" "$E2E_C/$chosen"
    cp "$ref/impostor.jpg" "$E2E_C/$impostor"

    commands_start_pelmora
    expect_main_has_foreground "after the notice"

    # Cancel: nothing changes.
    commands_open_file_dialog
    expect_eq "file dialog open: the other five buttons are hidden" \
        "$(expected_buttons hidden enabled disabled)" "$(button_states)"
    end_command "Cancel" "$FILE_DIALOG" $IDCANCEL
    expect_eq "after Cancel: buttons" "$(expected_buttons shown enabled disabled)" "$(button_states)"
    expect_main_has_foreground "after the file dialog"
    expect_backgrounds "after Cancel" backgroundDefault.jpg="$ref/former.jpg"

    # The first change: the former image is kept, the chosen one takes its place.
    install_image "install" "$chosen"
    expect_box "install: restart prompt" "$RESTART" "IDYES IDNO" question "$INSTALL_PROMPT"
    expect_backgrounds "install" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/chosen.jpg"
    expect_true "install: the chosen file is untouched" cmp -s "$ref/chosen.jpg" "$E2E_C/$chosen"
    expect_switch "install" 0x1
    end_command "install" "$RESTART" $IDNO
    expect_eq "install, No: buttons" "$(expected_buttons shown enabled enabled)" "$(button_states)"
    expect_main_has_foreground "after the restart prompt"

    # A file named like the kept first image would be copied over it.
    commands_open_file_dialog
    commands_choose "$impostor"
    local box
    box=$(e2e_drive msgbox "$REFUSAL") || fail "Defaultxxx.jpg: refusal '$REFUSAL' appears"
    expect_true "Defaultxxx.jpg: the refusal names the reserved name" \
        grep -qF -- "$RESERVED_NAME_MARK" <<<"$(e2e_field text "$box")"
    expect_eq "Defaultxxx.jpg: refusal buttons" IDOK "$(box_buttons "$box")"
    expect_eq "Defaultxxx.jpg: refusal icon" warning "$(e2e_field icon "$box")"
    end_command "Defaultxxx.jpg" "$REFUSAL" $IDOK
    expect_backgrounds "Defaultxxx.jpg refused" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/chosen.jpg"
    expect_true "Defaultxxx.jpg refused: the chosen file is untouched" cmp -s "$ref/impostor.jpg" "$E2E_C/$impostor"
    expect_eq "Defaultxxx.jpg refused: buttons" "$(expected_buttons shown enabled enabled)" "$(button_states)"

    # The first image is kept already: the stock image comes back by the switch alone.
    run_command "stock" $IDC_RESTORE_STOCK
    expect_box "stock: restart prompt" "$RESTART" "IDYES IDNO" question "$STOCK_PROMPT"
    expect_backgrounds "stock" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/chosen.jpg"
    expect_switch "stock" 0x0
    end_command "stock" "$RESTART" $IDNO
    expect_eq "stock, No: buttons" "$(expected_buttons shown disabled enabled)" "$(button_states)"

    run_command "first" $IDC_RESTORE_FIRST
    expect_box "first: restart prompt" "$RESTART" "IDYES IDNO" question "$FIRST_PROMPT"
    expect_backgrounds "first" backgroundDefault.jpg="$ref/former.jpg"
    expect_switch "first" 0x1
    end_command "first" "$RESTART" $IDNO
    expect_eq "first, No: buttons" "$(expected_buttons shown enabled disabled)" "$(button_states)"

    pelmora_quit ""
    e2e_stop
}

# The stock image at the first change, answered Yes: the system folder's
# shutdown.exe runs with the restart arguments, never one from the working
# folder, and the program ends.
scenario_restart() {
    start_scenario "restore stock, restart"
    local standin=$build/e2e/shutdown.exe work
    [[ -f $standin ]] || fail "missing $standin (setup.sh builds it)"
    cp "$standin" "$(e2e_unix_path "$RESTART_PROGRAM")"
    work=$E2E_TMP/work
    mkdir -p "$work"
    cp "$standin" "$work/shutdown.exe"
    # Wine runs its own shutdown.exe unless told to take the file.
    export WINEDLLOVERRIDES="$E2E_DLLOVERRIDES;shutdown.exe=n"

    commands_start_pelmora "$work"
    run_command "stock" $IDC_RESTORE_STOCK
    expect_box "stock: restart prompt" "$RESTART" "IDYES IDNO" question "$STOCK_PROMPT"
    expect_backgrounds "stock" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/dummy.jpg"
    expect_true "stock: the placeholder stays in the data folder" \
        cmp -s "$ref/dummy.jpg" "$(e2e_unix_path "$PLACEHOLDER_IMAGE")"
    expect_switch "stock" 0x0

    e2e_drive click "$RESTART" $IDYES || fail "restart: answering Yes"
    if e2e_wait_exit "$E2E_PID" 30; then
        expect_eq "restart: Pelmora's exit code" 0 "$E2E_EXIT_CODE"
    else
        check_bad "restart: Pelmora ends within 30 s of Yes"
    fi
    local args
    args=$(e2e_unix_path "${RESTART_PROGRAM%\\*}\\shutdown.args") && args=$(cat "$args")
    expect_eq "restart: System32's shutdown.exe ran once, with" "-r -t 00" "$args"
    expect_true "restart: the working folder's shutdown.exe did not run" test ! -e "$work/shutdown.args"
    e2e_stop
}

# refuse_in_backgrounds <what> <path as the driver takes it>: the path typed
# into the file dialog names a file of the backgrounds folder; it is refused
# and nothing changes.
refuse_in_backgrounds() {
    local what=$1 path=$2
    commands_open_file_dialog
    e2e_drive openfile "$FILE_DIALOG" "$path" || fail "$what: typing the path into the file dialog"
    e2e_drive gone "$FILE_DIALOG" $GONE_TIMEOUT_MS || fail "$what: the file dialog closes"
    expect_box "$what: refusal" "$REFUSAL" IDOK warning "$IN_BACKGROUNDS_TEXT"
    end_command "$what" "$REFUSAL" $IDOK
    expect_backgrounds "$what refused" Defaultxxx.jpg="$ref/former.jpg" \
        Erstes-background1920x1200.jpg="$ref/maker.jpg" backgroundDefault.jpg="$ref/chosen.jpg"
}

# A chosen file named like a maker's image in the backgrounds folder leaves
# that image as it was, byte for byte (a maker's shape file under its kept
# name, Erstes-...); the active image, typed by its 8.3 name or through a
# ".." part, is refused; restore-first out of the state a failure can leave
# (the first image kept, no active image) brings the first image back.
scenario_neighbour_spellings_dead_end() {
    local neighbour=background1920x1200.jpg chosen=Bilder/background1920x1200.jpg short
    start_scenario "a neighbour's name, the backgrounds folder by 8.3 name and by '..', restore-first from the dead end"
    make_image "$ref/maker.jpg" 320x200 4 || fail "cannot make the maker's image"
    make_image "$ref/chosen.jpg" 400x300 5 || fail "cannot make the chosen image"
    cp "$ref/maker.jpg" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")/$neighbour"
    mkdir -p "$E2E_C/Bilder"
    cp "$ref/chosen.jpg" "$E2E_C/$chosen"

    commands_start_pelmora
    install_image "neighbour" "$chosen"
    expect_box "neighbour: restart prompt" "$RESTART" "IDYES IDNO" question "$INSTALL_PROMPT"
    # A maker's shape file is kept under the name the logon screen never reads.
    expect_backgrounds "neighbour" Defaultxxx.jpg="$ref/former.jpg" \
        "Erstes-$neighbour"="$ref/maker.jpg" backgroundDefault.jpg="$ref/chosen.jpg"
    expect_switch "neighbour" 0x1
    end_command "neighbour" "$RESTART" $IDNO

    short=$(e2e_drive shortpath "$(e2e_escape "$ACTIVE_IMAGE")") || fail "the 8.3 name of the active image"
    expect_true "the 8.3 name is another spelling ($short)" grep -q '~' <<<"$short"
    refuse_in_backgrounds "8.3 name" "$short"
    refuse_in_backgrounds "'..' part" "$(e2e_escape "$BACKGROUNDS_FOLDER\\..\\backgrounds\\$neighbour")"
    pelmora_quit "after the refusals"

    # The dead end: the first image kept, no active image, the switch at 0.
    rm "$(e2e_unix_path "$ACTIVE_IMAGE")"
    e2e_reg_set_dword "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 0 || fail "dead end: setting $BACKGROUND_SWITCH_VALUE to 0"
    commands_start_pelmora
    # The start enables the stock button whenever a first image is kept.
    expect_eq "dead end: buttons" "$(expected_buttons shown enabled enabled)" "$(button_states)"
    run_command "dead end: first" $IDC_RESTORE_FIRST
    expect_box "dead end: restart prompt" "$RESTART" "IDYES IDNO" question "$FIRST_PROMPT"
    expect_backgrounds "dead end: first" "$neighbour"="$ref/maker.jpg" backgroundDefault.jpg="$ref/former.jpg"
    expect_switch "dead end: first" 0x1
    end_command "dead end: first" "$RESTART" $IDNO
    expect_eq "dead end, No: buttons" "$(expected_buttons shown enabled disabled)" "$(button_states)"
    pelmora_quit ""
    e2e_stop
}

scenario_commands
scenario_restart
scenario_neighbour_spellings_dead_end
e2e_finish
