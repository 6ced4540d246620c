#!/bin/bash
# The shape files for real under Wine: a 4:3 photo with a band at each edge
# installed through the real file dialog and by the command line; the
# twelve files decode, have their names' shapes and lie within the limit;
# a maker's two shape files are kept and come back byte for byte with
# "Erstes Hintergrundbild wiederherstellen" and /restore-first.
# Each file shows the photo's centre (a centred crop), not the whole photo
# stretched.
# usage: test_shapes.sh <builddir>    (after setup.sh <builddir>)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"
source "$(dirname "$0")/commands.sh"
source "$(dirname "$0")/cli.sh"
source "$(dirname "$0")/shapes.sh"

start_shapes_scenario() {
    echo "# $1"
    e2e_start "$build" || fail "$1: display and prefix start"
    pelmora_lay_out_install
    ref=$E2E_TMP/ref
    mkdir -p "$ref" "$E2E_C/Bilder" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")"
    make_image "$ref/former.jpg" 640x480 1 || fail "cannot make the former logon image"
    cp "$ref/former.jpg" "$(e2e_unix_path "$ACTIVE_IMAGE")"
    make_banded_photo "$ref/photo.jpg" || fail "cannot make the banded photo"
    cp "$ref/photo.jpg" "$E2E_C/Bilder/Streifen.jpg"
    lay_maker_shape_files "$ref" || fail "cannot lay out the maker's shape files"
}

scenario_dialog() {
    start_shapes_scenario "the dialog: install, restore first"
    commands_start_pelmora
    install_image "install" Bilder/Streifen.jpg
    expect_shape_set "install" "$ref/photo.jpg"
    expect_maker_files "install" "$ref" kept
    expect_true "install: the active image is the photo" cmp -s "$ref/photo.jpg" "$(e2e_unix_path "$ACTIVE_IMAGE")"
    expect_centre_shown "install"
    end_command "install" "$RESTART" $IDNO

    run_command "first" $IDC_RESTORE_FIRST
    end_command "first" "$RESTART" $IDNO
    expect_maker_files "first" "$ref" back
    expect_eq "first: only the maker's two shape files" 2 "$(shape_files_present)"
    expect_backgrounds "first" backgroundDefault.jpg="$ref/former.jpg"
    expect_eq "first: no kept shape file left" "" \
        "$(find "$(e2e_unix_path "$BACKGROUNDS_FOLDER")" -name 'Erstes-*' -printf '%f ')"
    pelmora_quit ""
    e2e_stop
}

scenario_command_line() {
    start_shapes_scenario "the command line: install, /noshapes, restore first"
    run_cli "install" 0 /install 'C:\Bilder\Streifen.jpg' /quiet
    expect_shape_set "install" "$ref/photo.jpg"
    expect_maker_files "install" "$ref" kept
    expect_record "install" "/install C:\\Bilder\\Streifen.jpg /quiet" 'C:\Bilder\Streifen.jpg' "0 Erledigt: 12 Formbilder geschrieben"
    expect_centre_shown "install"

    # A second install replaces its own files; the kept ones stay as they are.
    run_cli "second install" 0 /install 'C:\Bilder\Streifen.jpg' /quiet
    expect_shape_set "second install" "$ref/photo.jpg"
    expect_maker_files "second install" "$ref" kept

    run_cli "first" 0 /restore-first /quiet
    expect_maker_files "first" "$ref" back
    expect_eq "first: only the maker's two shape files" 2 "$(shape_files_present)"

    # /noshapes: the image goes in, no shape file is written or moved; the
    # record names the maker's files that stand and show on their screens.
    run_cli "install /noshapes" 0 /install 'C:\Bilder\Streifen.jpg' /noshapes /quiet
    expect_maker_files "install /noshapes" "$ref" back
    expect_eq "install /noshapes: no own shape file" 2 "$(shape_files_present)"
    expect_record "install /noshapes" "/install C:\\Bilder\\Streifen.jpg /noshapes /quiet" 'C:\Bilder\Streifen.jpg' \
        "0 Erledigt: Keine Formbilder geschrieben (/noshapes). Passt background1024x768.jpg oder background1440x900.jpg zum Seitenverhältnis des Bildschirms, zeigt der Anmeldebildschirm weiterhin diese Datei; bei jedem anderen Seitenverhältnis zeigt er das Hintergrundbild gestreckt"
    e2e_stop
}

scenario_dialog
scenario_command_line
e2e_finish
