#!/bin/bash
# Images the logon screen would not show as they are, picked in the real file
# dialog of the x64 Pelmora.exe: a 3-4 MB photo gets the size message, then
# the offer of a fitting copy, and on Yes a JPEG within 249,856 bytes, no
# larger than the screen, aspect kept, is installed; a PNG named .jpg is
# offered a JPEG copy; a text file named .jpg is refused. The user's files
# stay byte for byte, no temporary copy is left, and the policy
# UseOEMBackground follows the switch (install, restore stock, restore first).
# usage: test_fitting.sh <builddir>    (after setup.sh <builddir>)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"
source "$(dirname "$0")/commands.sh"

FITTING=$(e2e_escape 'Passende Kopie...')
POLICY_KEY='HKLM\SOFTWARE\Policies\Microsoft\Windows\System'
POLICY=UseOEMBackground
TOO_LARGE_TEXT=$(message_text \
    'Die Dateigröße des ausgewählten Bildes ist zu groß!' \
    'Die Dateigröße darf maximal 240 KB betragen.       ' \
    '                                                   ' \
    'Wählen Sie Bitte ein anderes Bild aus.             ')
FITTING_QUESTION=$(message_text \
    'Stattdessen kann Pelmora eine Kopie des Bildes     ' \
    'erstellen, die klein genug und nicht größer als der' \
    'Bildschirm ist, und diese Kopie als Hintergrundbild' \
    'verwenden. Ihre Datei bleibt dabei unverändert.    ' \
    '                                                   ' \
    'Soll Pelmora eine passende Kopie erstellen?        ')
NOT_A_JPEG_QUESTION=$(message_text \
    'Die ausgewählte Datei enthält ein Bild, aber kein ' \
    'JPEG-Bild. Der Anmeldebildschirm zeigt nur        ' \
    'JPEG-Bilder an.                                   ' \
    '                                                  ' \
    'Pelmora kann eine JPEG-Kopie des Bildes erstellen,' \
    'die klein genug ist, und diese Kopie als          ' \
    'Hintergrundbild verwenden. Ihre Datei bleibt dabei' \
    'unverändert.                                      ' \
    '                                                  ' \
    'Soll Pelmora eine passende Kopie erstellen?       ')
NOT_AN_IMAGE_TEXT=$(message_text \
    'Die ausgewählte Datei ist kein Bild, das Windows' \
    'lesen kann. Der Anmeldebildschirm kann sie nicht' \
    'anzeigen.                                       ' \
    '                                                ' \
    'Wählen Sie bitte ein anderes Bild aus.          ')

# expect_policy <what> <"REG_DWORD 0x1" or "">: the policy in the 64-bit view.
expect_policy() {
    expect_eq "$1: $POLICY in the 64-bit view" "$2" "$(e2e_reg_entry "$POLICY_KEY" "$POLICY" 64)"
}

# offer_box <what> <caption> <buttons> <icon> <escaped text> <button id>:
# checks the box that is open, then answers it.
offer_box() {
    local what=$1 caption=$2 buttons=$3 icon=$4 text=$5 answer=$6
    expect_box "$what" "$caption" "$buttons" "$icon" "$text"
    answer_box "$what" "$caption" "$answer"
}

# confirm_install <what>: the confirmation question, Yes, then the restart prompt, No.
confirm_install() {
    expect_box "$1: question" "$QUESTION" "IDYES IDNO" question "$QUESTION_TEXT"
    e2e_drive click "$QUESTION" "$IDYES" || fail "$1: answering Yes"
    e2e_drive wait "$RESTART" "$COMMAND_TIMEOUT_MS" >/dev/null || fail "$1: '$RESTART' appears"
    expect_box "$1: restart prompt" "$RESTART" "IDYES IDNO" question "$INSTALL_PROMPT"
    end_command "$1" "$RESTART" $IDNO
}

echo "# a large photo, a PNG and a text file named .jpg; the policy with each command"
e2e_start "$build" 1366x768x24 || fail "display and prefix start"
pelmora_lay_out_install
ref=$E2E_TMP/ref
mkdir -p "$ref" "$E2E_C/Bilder" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")"
make_image "$ref/former.jpg" 640x480 1 || fail "cannot make the former logon image"
cp "$ref/former.jpg" "$(e2e_unix_path "$ACTIVE_IMAGE")"
# Photo-like: a smooth gradient with grain, which compresses as badly as a photo.
"$E2E_CONVERT" -size 2600x1950 gradient:tan-steelblue -attenuate 0.6 +noise Gaussian -quality 90 "$ref/Urlaub.jpg" &&
    "$E2E_CONVERT" -size 800x600 gradient:navy-orange "PNG24:$ref/Strand.jpg" ||
    fail "ImageMagick makes the images"
printf 'Liebe Anna, hier das Bild vom Urlaub.\r\n' >"$ref/Notiz.jpg"
size=$(stat -c %s "$ref/Urlaub.jpg")
expect_true "the photo has 3-4 MB ($size bytes)" test "$size" -ge 3000000 -a "$size" -le 4200000
expect_true "the PNG is within the size limit" test "$(stat -c %s "$ref/Strand.jpg")" -le 249856
cp "$ref/Urlaub.jpg" "$ref/Strand.jpg" "$ref/Notiz.jpg" "$E2E_C/Bilder/"

commands_start_pelmora

# Too large: the size message, then the offer; Yes installs a fitting copy.
commands_open_file_dialog
commands_choose Bilder/Urlaub.jpg
offer_box "photo: size message" "$REFUSAL" IDOK information "$TOO_LARGE_TEXT" $IDOK
offer_box "photo: offer" "$FITTING" "IDYES IDNO" question "$FITTING_QUESTION" $IDYES
confirm_install "photo"
expect_fitting_jpeg_installed "photo" Urlaub.jpg 2600 1950
expect_true "photo: the former image is kept" cmp -s "$ref/former.jpg" "$(e2e_unix_path "$FIRST_IMAGE_COPY")"
expect_switch "photo" 0x1
expect_policy "photo" "REG_DWORD 0x1"

# A PNG named .jpg: offered a JPEG copy, which goes in.
commands_open_file_dialog
commands_choose Bilder/Strand.jpg
offer_box "PNG: offer" "$FITTING" "IDYES IDNO" question "$NOT_A_JPEG_QUESTION" $IDYES
confirm_install "PNG"
expect_fitting_jpeg_installed "PNG" Strand.jpg 800 600
read -r w h < <(identify -format '%w %h' "$(e2e_unix_path "$ACTIVE_IMAGE")")
expect_eq "PNG: never scaled up" "800 600" "${w:-} ${h:-}"

# A text file named .jpg: refused, nothing changes.
cp "$(e2e_unix_path "$ACTIVE_IMAGE")" "$ref/active.jpg"
commands_open_file_dialog
commands_choose Bilder/Notiz.jpg
offer_box "text: refusal" "$REFUSAL" IDOK warning "$NOT_AN_IMAGE_TEXT" $IDOK
e2e_drive idle "$MAIN" || fail "text: the main dialog takes messages again"
expect_backgrounds "text refused" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/active.jpg"
expect_true "text: the file is unchanged" cmp -s "$ref/Notiz.jpg" "$E2E_C/Bilder/Notiz.jpg"
expect_eq "text: no temporary copy left" 0 "$(temp_copies)"

# The stock image removes the policy, so that the stock image really shows;
# the first image sets it again.
run_command "stock" $IDC_RESTORE_STOCK
end_command "stock" "$RESTART" $IDNO
expect_switch "stock" 0x0
expect_policy "stock" ""
run_command "first" $IDC_RESTORE_FIRST
end_command "first" "$RESTART" $IDNO
expect_switch "first" 0x1
expect_policy "first" "REG_DWORD 0x1"

pelmora_quit ""
e2e_stop
e2e_finish
