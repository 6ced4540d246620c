#!/bin/bash
# What others can plant or swap does not reach the x64 Pelmora.exe's files.
# (a) Folders Pelmora-1..100 and links named like the temporary folders and
#     copies of earlier versions, planted in the user's temporary folder and
#     in C:\windows\temp: `/install <large photo> /fit /quiet` still ends with
#     0 and installs a fitting JPEG; the planted names, the files their links
#     lead to and the temporary folders stay exactly as they were.
# (b) A JPEG picked in the real file dialog is swapped for a link to another
#     ("secret") file while the confirmation question is open: after "Ja"
#     the active image holds the bytes that were checked, not the secret.
# A Unix link stands in for a link an ordinary user can make on Windows.
# usage: test_staging.sh <builddir>    (after setup.sh <builddir>)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"
source "$(dirname "$0")/commands.sh"
source "$(dirname "$0")/cli.sh"

# snapshot <folder>...: every entry below the folders with its kind, link
# target and content digest, one line each, sorted.
snapshot() {
    local entry
    find "$@" -mindepth 1 -printf '%p %y %l\n' 2>/dev/null | sort
    find "$@" -type f -exec sha1sum {} + 2>/dev/null | sort
    for entry in "$@"; do [[ -e $entry ]] && echo "present $entry"; done
}

echo "# planted temporary names, a /fit run, and a file swapped during the question"
e2e_start "$build" || fail "display and prefix start"
pelmora_lay_out_install
ref=$E2E_TMP/ref
mkdir -p "$ref" "$E2E_C/Bilder" "$E2E_C/Geheim" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")"
make_image "$ref/former.jpg" 640x480 1 || fail "cannot make the former logon image"
cp "$ref/former.jpg" "$(e2e_unix_path "$ACTIVE_IMAGE")"
# Photo-like and 3-4 MB, as in the fitting test.
"$E2E_CONVERT" -size 2600x1950 gradient:tan-steelblue -attenuate 0.6 +noise Gaussian -quality 90 "$ref/Gross.jpg" ||
    fail "ImageMagick makes the large photo"
cp "$ref/Gross.jpg" "$E2E_C/Bilder/Gross.jpg"
# What the links lead to: a file and a folder that only administrators should change.
make_image "$ref/secret.jpg" 320x240 7 && cp "$ref/secret.jpg" "$E2E_C/Geheim/secret.jpg" ||
    fail "cannot make the secret image"
printf 'nur f\xfcr Administratoren\r\n' >"$E2E_C/Geheim/victim.txt"
mkdir -p "$E2E_C/Geheim/Ordner" && printf 'bleibt\r\n' >"$E2E_C/Geheim/Ordner/inhalt.txt"

# The user's temporary folder (%TEMP% as the prefix sets it) and the
# system's (LocalSystem's %TEMP%).
user_temp_name=$(sed -n 's/^"TEMP"="\(.*\)"\r\{0,1\}$/\1/p' "$WINEPREFIX/user.reg" | head -n 1 | sed 's/\\\\/\\/g')
[[ -n $user_temp_name ]] || fail "the prefix names the user's TEMP folder"
user_temp=$(e2e_unix_path "$user_temp_name") || fail "the user's TEMP folder $user_temp_name in the prefix"
system_temp=$(e2e_unix_path 'C:\windows\temp') || fail "C:\windows\temp in the prefix"
mkdir -p "$user_temp" "$system_temp"
printf '# temporary folders: %s, %s\n' "$user_temp_name" 'C:\windows\temp'
for temp in "$user_temp" "$system_temp"; do
    # Pelmora-1 a link to the folder; Pelmora-2..100 folders, each with a
    # link named like the copy the run would have made in it.
    ln -s "$E2E_C/Geheim/Ordner" "$temp/Pelmora-1"
    for n in $(seq 2 100); do
        mkdir "$temp/Pelmora-$n" && ln -s "$E2E_C/Geheim/victim.txt" "$temp/Pelmora-$n/Gross.jpg"
    done
    ln -s "$E2E_C/Geheim/victim.txt" "$temp/Pelmora-101"
done
before=$(snapshot "$user_temp" "$system_temp" "$E2E_C/Geheim" "$E2E_C/Bilder")
expect_eq "the planted names are in place" 2 "$(grep -c '/Pelmora-100/Gross.jpg l ' <<<"$before")"

run_cli "/fit with planted names" 0 /install 'C:\Bilder\Gross.jpg' /fit /quiet
active=$(e2e_unix_path "$ACTIVE_IMAGE")
read -r format w h < <(identify -format '%m %w %h' "$active" 2>/dev/null)
expect_eq "/fit: the installed image is a JPEG" JPEG "${format:-}"
expect_true "/fit: within 249,856 bytes" test "$(stat -c %s "$active")" -le 249856
expect_true "/fit: no larger than the screen (${w:-?} x ${h:-?})" test "${w:-9999}" -le 1366 -a "${h:-9999}" -le 768
expect_true "/fit: the former image is kept" cmp -s "$ref/former.jpg" "$(e2e_unix_path "$FIRST_IMAGE_COPY")"
expect_eq "/fit: only the two images in the backgrounds folder" "Defaultxxx.jpg backgroundDefault.jpg" \
    "$(backgrounds_listing)"
expect_eq "/fit: the temporary folders, the planted names, the files behind the links and the photo unchanged" \
    "$before" "$(snapshot "$user_temp" "$system_temp" "$E2E_C/Geheim" "$E2E_C/Bilder")"
expect_true "/fit: the victim file keeps its content" \
    cmp -s <(printf 'nur f\xfcr Administratoren\r\n') "$E2E_C/Geheim/victim.txt"

# (b) The swap while the question is open.
make_image "$ref/Urlaub.jpg" 800x600 2 || fail "cannot make the chosen image"
cp "$ref/Urlaub.jpg" "$E2E_C/Bilder/Urlaub.jpg"
cp "$active" "$ref/active.jpg"
commands_start_pelmora
commands_open_file_dialog
commands_choose Bilder/Urlaub.jpg
expect_box "swap: question" "$QUESTION" "IDYES IDNO" question "$QUESTION_TEXT"
rm "$E2E_C/Bilder/Urlaub.jpg" && ln -s "$E2E_C/Geheim/secret.jpg" "$E2E_C/Bilder/Urlaub.jpg" ||
    fail "swap: replacing the chosen file by a link to the secret"
e2e_drive click "$QUESTION" "$IDYES" || fail "swap: answering Yes"
e2e_drive wait "$RESTART" "$COMMAND_TIMEOUT_MS" >/dev/null || fail "swap: '$RESTART' appears"
end_command "swap" "$RESTART" $IDNO
expect_backgrounds "swap" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/Urlaub.jpg"
expect_true "swap: the active image is not the secret" bash -c '! cmp -s "$1" "$2"' _ "$E2E_C/Geheim/secret.jpg" "$active"
expect_true "swap: the secret is unchanged" cmp -s "$ref/secret.jpg" "$E2E_C/Geheim/secret.jpg"
pelmora_quit ""

e2e_stop
e2e_finish
