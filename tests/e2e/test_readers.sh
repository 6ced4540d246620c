#!/bin/bash
# Another program holding a file of the backgrounds folder open while the
# command line changes the image (wineserver applies share modes between
# the processes of one prefix, as Windows does between any two):
# - a reader that shares only delete holds one of Pelmora's own shape files,
#   so that it cannot be read: the next install never keeps it as someone
#   else's file (no Erstes- copy), its set fails whole and says which file
#   stands; once the reader lets go, /restore-first removes it with the rest;
# - a reader that shares reading and delete holds the active image during an
#   install: the install ends 0, and once the reader lets go the new image
#   is the active one and nothing of the image before is left behind.
# usage: test_readers.sh <builddir>    (after setup.sh <builddir>)
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"
source "$(dirname "$0")/commands.sh"
source "$(dirname "$0")/cli.sh"
source "$(dirname "$0")/shapes.sh"
build=$1

start_readers_scenario() {
    echo "# $1"
    e2e_start "$build" || fail "$1: display and prefix start"
    pelmora_lay_out_install
    ref=$E2E_TMP/ref
    mkdir -p "$ref" "$E2E_C/Bilder" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")"
    make_image "$ref/former.jpg" 640x480 1 && make_image "$ref/second.jpg" 640x360 3 ||
        fail "cannot make the images"
    cp "$ref/former.jpg" "$(e2e_unix_path "$ACTIVE_IMAGE")"
    make_banded_photo "$ref/photo.jpg" || fail "cannot make the banded photo"
    cp "$ref/photo.jpg" "$E2E_C/Bilder/Streifen.jpg" && cp "$ref/second.jpg" "$E2E_C/Bilder/Zweites.jpg" ||
        fail "cannot lay out the chosen images"
    holder=$build/e2e/holder.exe
    e2e_build_into "$holder" "$E2E_DIR/standins/holder.cpp" -static -O2 -Wall || fail "the holder stand-in builds"
}

# hold <share> <windows path>: a reader holds the file until let_go.
hold() {
    release='C:\holder-release'
    rm -f "$E2E_C/holder-release" "$E2E_C/holder-release.held"
    e2e_wine "$holder" "$1" "$2" "$release"
    holder_pid=$E2E_PID
    local deadline=$((SECONDS + 60))
    until [[ -f $E2E_C/holder-release.held ]]; do
        kill -0 "$holder_pid" 2>/dev/null && ((SECONDS < deadline)) || fail "the reader holds $2"
        sleep 0.1
    done
}

let_go() {
    touch "$E2E_C/holder-release"
    e2e_wait_exit "$holder_pid" 60 && expect_eq "the reader let go" 0 "$E2E_EXIT_CODE" ||
        check_bad "the reader ends once let go"
}

backgrounds_file() { e2e_unix_path "$BACKGROUNDS_FOLDER\\$1"; }

scenario_own_shape_file_unreadable() {
    start_readers_scenario "a reader keeps an own shape file from being read"
    run_cli "install" 0 /install 'C:\Bilder\Streifen.jpg' /quiet
    expect_eq "install: twelve shape files" 12 "$(shape_files_present)"
    cp "$(backgrounds_file background1024x768.jpg)" "$ref/own768.jpg"

    hold d "$BACKGROUNDS_FOLDER\\background1024x768.jpg"
    run_cli "second install" 0 /install 'C:\Bilder\Zweites.jpg' /quiet
    expect_true "second install: the active image is the second" cmp -s "$ref/second.jpg" "$(backgrounds_file backgroundDefault.jpg)"
    expect_true "second install: the held file is not kept as someone else's" test ! -e "$(backgrounds_file Erstes-background1024x768.jpg)"
    expect_true "second install: the held file stays at its name" cmp -s "$ref/own768.jpg" "$(backgrounds_file background1024x768.jpg)"
    expect_eq "second install: only the held shape file stands" 1 "$(shape_files_present)"
    expect_record "second install" "/install C:\\Bilder\\Zweites.jpg /quiet" 'C:\Bilder\Zweites.jpg' \
        "0 Erledigt: Keine Formbilder geschrieben. Passt background1024x768.jpg zum Seitenverhältnis des Bildschirms, zeigt der Anmeldebildschirm weiterhin diese Datei; bei jedem anderen Seitenverhältnis zeigt er das Hintergrundbild gestreckt"
    let_go

    run_cli "first" 0 /restore-first /quiet
    expect_true "first: the first image is back" cmp -s "$ref/former.jpg" "$(backgrounds_file backgroundDefault.jpg)"
    expect_eq "first: no shape file left" 0 "$(shape_files_present)"
    expect_eq "first: no kept shape file" "" "$(find "$(e2e_unix_path "$BACKGROUNDS_FOLDER")" -name 'Erstes-*' -printf '%f ')"
    e2e_stop
}

scenario_active_image_held_sharing_delete() {
    start_readers_scenario "a reader sharing delete holds the active image during an install"
    run_cli "install" 0 /install 'C:\Bilder\Streifen.jpg' /noshapes /quiet
    hold rd "$ACTIVE_IMAGE"
    run_cli "second install" 0 /install 'C:\Bilder\Zweites.jpg' /noshapes /quiet
    let_go
    expect_true "second install: the second image is active once the reader let go" \
        cmp -s "$ref/second.jpg" "$(backgrounds_file backgroundDefault.jpg)"
    expect_true "second install: the first image is still kept" cmp -s "$ref/former.jpg" "$(backgrounds_file Defaultxxx.jpg)"
    expect_eq "second install: nothing of the image before is left" "" \
        "$(find "$(e2e_unix_path "$BACKGROUNDS_FOLDER")" -name 'Pelmora-*' -printf '%f ')"
    e2e_stop
}

scenario_own_shape_file_unreadable
scenario_active_image_held_sharing_delete
e2e_finish
