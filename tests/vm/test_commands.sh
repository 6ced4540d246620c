#!/bin/bash
# Inside the test VM: the three commands of the shipped 32-bit Pelmora.exe
# as a WOW64 program. The images land in the native backgrounds folder, the
# switch is set in the native (64-bit) registry view by Tesmar1.exe and
# Tesmar0.exe and never in Wow6432Node, the restart prompts read exactly as
# on 32-bit Windows, a Yes runs the native folder's shutdown.exe (a stand-in)
# and ends the program, a file of the backgrounds folder chosen through its
# SysNative path is refused, and a missing Tesmar1.exe is reported instead of
# the restart prompt. An install writes the twelve shape files into the
# native folder too, and restore-stock removes them.
# usage (by scripts/vm/run.sh): test_commands.sh
set -u
# Under emulation every window takes seconds to open, and a command's sweep,
# switch program and prompt longer; the waits stay bounded. commands.sh
# reads them.
# shellcheck disable=SC2034
COMMAND_TIMEOUT_MS=90000
WINDOW_TIMEOUT_MS=60000
GONE_TIMEOUT_MS=20000
source "$(dirname "$0")/lib.sh"
source "$VM_TESTS/../e2e/commands.sh"
source "$VM_TESTS/../e2e/shapes.sh"

# The lengths of the texts are counted in characters, as in Windows-1252.
export LC_ALL=C.UTF-8

# padded_text <line>...: the lines as the program writes a message box,
# each padded with spaces to the longest one, escaped like the driver's output.
padded_text() {
    local line width=0 lines=() pad
    for line; do ((${#line} > width)) && width=${#line}; done
    for line; do
        printf -v pad '%*s' $((width - ${#line})) ''
        lines+=("$line$pad")
    done
    message_text "${lines[@]}"
}

SWITCH_FAILED_TEXT=$(padded_text \
    'Die Einstellung "OEMBackground" in der Registrierung' \
    'konnte nicht gesetzt werden. Das Hilfsprogramm' \
    "$SWITCH_PROGRAM1" \
    'fehlt oder meldet einen Fehler. Beim nächsten Start' \
    'zeigt der Anmeldebildschirm' \
    'das neue Hintergrundbild.' \
    '' \
    'Bitte installieren Sie Pelmora neu und versuchen' \
    'Sie es noch einmal.')
FAILURE='Fehler...'

main_dialog_open() { e2e_drive wait "$MAIN" 0 >/dev/null; }

# expect_dialog_open <what> <buttons as expected_buttons prints them>: after
# No the main dialog stays, with all six buttons shown again.
expect_dialog_open() {
    expect_true "$1: the main dialog stays open" main_dialog_open
    expect_eq "$1: buttons" "$2" "$(button_states)"
}

vm_start || fail "display and prefix"
# The program starts twice (again after the restart); Wine's services stay up between.
vm_keep_wine_up
vm_lay_out_install
ref=$E2E_TMP/ref
mkdir -p "$ref"
cp "$(e2e_unix_path "$PLACEHOLDER_IMAGE")" "$ref/dummy.jpg"
first=Bilder/Leuchtturm.jpg second='Bilder/Sommerwiese grün.jpg' third=Bilder/Herbst.jpg
{ make_image "$ref/first.jpg" 640x480 1 && make_image "$ref/second.jpg" 800x600 2 &&
    make_image "$ref/third.jpg" 320x240 3; } || fail "cannot make the images"
mkdir -p "$E2E_C/Bilder"
cp "$ref/first.jpg" "$E2E_C/$first"
cp "$ref/second.jpg" "$E2E_C/$second"
cp "$ref/third.jpg" "$E2E_C/$third"
vm_place_restart_standin

echo "# install with no active image, restore stock, restore first, install again, restart"
vm_start_program "commands" commands

# No active image and no first image: nothing is kept.
install_image "install, no active image" "$first"
expect_box "install, no active image: restart prompt" "$RESTART" "IDYES IDNO" question "$INSTALL_PROMPT"
expect_backgrounds "install, no active image" backgroundDefault.jpg="$ref/first.jpg"
# The shape set lands beside the image in the native folder; the oobe folder
# of SysWOW64 stays absent, shape files included.
expect_shape_set "install, no active image: shape files" "$ref/first.jpg"
expect_nothing_in_wow64_folder "install, no active image"
expect_native_switch "install, no active image: Tesmar1.exe set" 0x1
expect_true "install, no active image: the chosen file is untouched" cmp -s "$ref/first.jpg" "$E2E_C/$first"
end_command "install, no active image" "$RESTART" "$IDNO"
expect_dialog_open "install, no active image, No" "$(expected_buttons shown enabled disabled)"

# The installed image is kept as the first image, the placeholder takes its place.
run_command "stock" "$IDC_RESTORE_STOCK"
expect_box "stock: restart prompt" "$RESTART" "IDYES IDNO" question "$STOCK_PROMPT"
expect_backgrounds "stock" Defaultxxx.jpg="$ref/first.jpg" backgroundDefault.jpg="$ref/dummy.jpg"
expect_true "stock: the placeholder stays in the data folder" \
    cmp -s "$ref/dummy.jpg" "$(e2e_unix_path "$PLACEHOLDER_IMAGE")"
expect_native_switch "stock: Tesmar0.exe set" 0x0
expect_eq "stock: Pelmora's own shape files removed" 0 "$(shape_files_present)"
end_command "stock" "$RESTART" "$IDNO"
expect_dialog_open "stock, No" "$(expected_buttons shown disabled enabled)"

run_command "first" "$IDC_RESTORE_FIRST"
expect_box "first: restart prompt" "$RESTART" "IDYES IDNO" question "$FIRST_PROMPT"
expect_backgrounds "first" backgroundDefault.jpg="$ref/first.jpg"
expect_native_switch "first: Tesmar1.exe set" 0x1
end_command "first" "$RESTART" "$IDNO"
expect_dialog_open "first, No" "$(expected_buttons shown enabled disabled)"

# The active image typed by the path only a 32-bit program has for the
# native folder: the same file, refused, nothing changed.
commands_open_file_dialog
e2e_drive openfile "$FILE_DIALOG" "$(e2e_escape "C:\\Windows\\SysNative\\oobe\\info\\backgrounds\\backgroundDefault.jpg")" ||
    fail "SysNative: typing the path into the file dialog"
e2e_drive gone "$FILE_DIALOG" "$GONE_TIMEOUT_MS" || fail "SysNative: the file dialog closes"
expect_box "SysNative: refusal" "$REFUSAL" IDOK warning "$IN_BACKGROUNDS_TEXT"
end_command "SysNative" "$REFUSAL" "$IDOK"
expect_backgrounds "SysNative refused" backgroundDefault.jpg="$ref/first.jpg"
expect_native_switch "SysNative refused" 0x1
expect_dialog_open "SysNative refused" "$(expected_buttons shown enabled disabled)"

# The first change with an active image: that image is kept as the first.
install_image "install, active image" "$second"
expect_box "install, active image: restart prompt" "$RESTART" "IDYES IDNO" question "$INSTALL_PROMPT"
expect_backgrounds "install, active image" Defaultxxx.jpg="$ref/first.jpg" backgroundDefault.jpg="$ref/second.jpg"
expect_nothing_in_wow64_folder "install, active image"
expect_native_switch "install, active image: Tesmar1.exe set" 0x1

# Yes: the native folder's shutdown.exe restarts, and the program ends.
rm -f "$restart_args"
e2e_drive click "$RESTART" "$IDYES" || fail "restart: answering Yes"
if e2e_wait_exit "$E2E_PID" 60; then
    expect_eq "restart: Pelmora's exit code" 0 "$E2E_EXIT_CODE"
else
    check_bad "restart: Pelmora ends within 60 s of Yes"
fi
expect_eq "restart: the native folder's shutdown.exe ran once, with" "-r -t 00" "$(cat "$restart_args" 2>/dev/null)"
expect_true "restart: no shutdown.exe ran from the 32-bit folder" \
    test ! -e "$(e2e_unix_path "$(vm_wow64_form "${RESTART_PROGRAM%\\*}\\shutdown.args")")"

echo "# Tesmar1.exe missing from the data folder"
rm -f "$(e2e_unix_path "$SWITCH_PROGRAM1")"
vm_start_program "no Tesmar1.exe"
install_image "no Tesmar1.exe" "$third" "$FAILURE"
expect_box "no Tesmar1.exe: message" "$FAILURE" IDOK error "$SWITCH_FAILED_TEXT"
expect_backgrounds "no Tesmar1.exe: the files are changed already" \
    Defaultxxx.jpg="$ref/first.jpg" backgroundDefault.jpg="$ref/third.jpg"
end_command "no Tesmar1.exe" "$FAILURE" "$IDOK"
expect_true "no Tesmar1.exe: no restart prompt follows" e2e_drive gone "$RESTART" 0
expect_dialog_open "no Tesmar1.exe, OK" "$(expected_buttons shown enabled enabled)"
pelmora_quit "no Tesmar1.exe"

vm_stop
e2e_finish
