#!/bin/bash
# A name typed into the real file dialog with characters Windows-1252 has no
# place for: full-width backslashes and full stops. Its ANSI form would be a
# path through ".." to another file (C:\Privat\privat.jpg here); Pelmora
# refuses the name, and nothing changes.
# usage: test_lookalike_name.sh <builddir>    (after setup.sh <builddir>)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"
source "$(dirname "$0")/commands.sh"

# U+FF3C FULLWIDTH REVERSE SOLIDUS and U+FF0E FULLWIDTH FULL STOP.
WIDE_BACKSLASH='＼'
WIDE_DOT='．'
# The same for the driver, which takes \uXXXX in a path.
DRIVER_BACKSLASH='\uFF3C'
DRIVER_DOT='\uFF0E'

NAME_NOT_IN_CODE_PAGE_TEXT=$(message_text \
    'Der Pfad der ausgewählten Datei enthält ein Zeichen' \
    'außerhalb des ANSI-Zeichensatzes; Windows hätte es ' \
    'durch ein anderes ersetzt.                         ' \
    '                                                   ' \
    'Benennen Sie die Datei oder ihren Ordner um und    ' \
    'wählen Sie sie dann noch einmal aus.               ')

echo "# a look-alike name leading to C:\\Privat\\privat.jpg"
e2e_start "$build" || fail "display and prefix start"
pelmora_lay_out_install
ref=$E2E_TMP/ref
mkdir -p "$ref" "$E2E_C/Bilder" "$E2E_C/Privat"
make_image "$ref/former.jpg" 640x480 1 || fail "cannot make the former logon image"
make_image "$ref/privat.jpg" 400x300 2 || fail "cannot make the private image"
make_image "$ref/harmless.jpg" 320x240 3 || fail "cannot make the harmless image"
mkdir -p "$(e2e_unix_path "$BACKGROUNDS_FOLDER")"
cp "$ref/former.jpg" "$(e2e_unix_path "$ACTIVE_IMAGE")"
cp "$ref/privat.jpg" "$E2E_C/Privat/privat.jpg"
# One file in C:\Bilder, whatever its name looks like: Wine keeps the name's
# characters as UTF-8 on this side.
lookalike="Urlaub${WIDE_BACKSLASH}${WIDE_DOT}${WIDE_DOT}${WIDE_BACKSLASH}${WIDE_DOT}${WIDE_DOT}${WIDE_BACKSLASH}Privat${WIDE_BACKSLASH}privat.jpg"
cp "$ref/harmless.jpg" "$E2E_C/Bilder/$lookalike"
typed="C:\\\\Bilder\\\\Urlaub${DRIVER_BACKSLASH}${DRIVER_DOT}${DRIVER_DOT}${DRIVER_BACKSLASH}${DRIVER_DOT}${DRIVER_DOT}${DRIVER_BACKSLASH}Privat${DRIVER_BACKSLASH}privat.jpg"

commands_start_pelmora
commands_open_file_dialog
e2e_drive openfile "$FILE_DIALOG" "$typed" || fail "typing the look-alike name into the file dialog"
e2e_drive gone "$FILE_DIALOG" $GONE_TIMEOUT_MS || fail "the file dialog closes"
expect_box "look-alike name: refusal" "$REFUSAL" IDOK warning "$NAME_NOT_IN_CODE_PAGE_TEXT"
end_command "look-alike name" "$REFUSAL" $IDOK
expect_backgrounds "look-alike name refused" backgroundDefault.jpg="$ref/former.jpg"
expect_eq "look-alike name refused: no switch set" "" "$(e2e_reg_query "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE")"
expect_true "look-alike name refused: the private image is untouched" cmp -s "$ref/privat.jpg" "$E2E_C/Privat/privat.jpg"
expect_true "look-alike name refused: the look-alike file is untouched" cmp -s "$ref/harmless.jpg" "$E2E_C/Bilder/$lookalike"
expect_eq "look-alike name refused: buttons" "$(expected_buttons shown enabled disabled)" "$(button_states)"
pelmora_quit ""
e2e_stop
e2e_finish
