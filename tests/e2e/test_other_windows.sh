#!/bin/bash
# Pelmora.exe's command line on a Windows whose logon screen shows its own
# image: Wine set to report Windows 10 (winecfg -v win10). The image goes in
# all the same, the run ends with 15, and /status and the record say why.
# Before that, on the prefix's Windows 7, /status names the shape file of
# the test display's proportions (1366x768: 16:9).
# usage: test_other_windows.sh <builddir>    (after setup.sh <builddir>)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"
source "$(dirname "$0")/commands.sh"
source "$(dirname "$0")/install.sh"
source "$(dirname "$0")/cli.sh"

WHY_10='Windows 10.0.18362 zeigt bei der Anmeldung sein eigenes Bild; den Ordner der Hintergrundbilder liest nur Windows 7'

# status_tail: the last four fields of the line /status wrote, without its CR.
status_tail() { tr -d '\r' <"$E2E_TMP/logs/Pelmora.out" | cut -f 8-; }

scenario_other_windows() {
    echo "# Windows 7, then Windows 10 as Wine reports it"
    e2e_start "$build" 1366x768x24 || fail "display and prefix start"
    e2e_install_package || fail "msiexec /i Pelmora.msi /qn (exit code $E2E_MSIEXEC_RC)"
    local ref=$E2E_TMP/ref first='C:\Bilder\erstes.jpg' second='C:\Bilder\zweites.jpg'
    mkdir -p "$ref" "$E2E_C/Bilder" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")"
    make_image "$ref/first.jpg" 640x480 1 || fail "cannot make the first image"
    make_image "$ref/second.jpg" 800x600 2 || fail "cannot make the second image"
    make_image_of_size "$ref/large.jpg" 249857 3 || fail "cannot make a JPEG of 249857 bytes"
    cp "$ref/first.jpg" "$E2E_C/Bilder/erstes.jpg"
    cp "$ref/second.jpg" "$E2E_C/Bilder/zweites.jpg"
    cp "$ref/large.jpg" "$E2E_C/Bilder/gross.jpg"

    run_cli "windows 7: install" 0 /install "$first" /quiet
    run_cli "windows 7: status" 11 /status /quiet
    expect_eq "windows 7: status names the 16:9 shape file" \
        "$(printf 'bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=background1360x768.jpg\tgrund=-')" "$(status_tail)"
    # A maker's file of that name in front of the image.
    local shape
    shape=$(e2e_unix_path "$BACKGROUNDS_FOLDER")/background1360x768.jpg
    cp "$shape" "$ref/own-shape.jpg" && cp "$ref/second.jpg" "$shape" || fail "cannot lay a maker's shape file"
    run_cli "windows 7: a maker's shape file" 11 /status /quiet
    expect_eq "windows 7: status names the maker's shape file" \
        "$(printf 'bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=background1360x768.jpg\tgrund=fremdes-formbild')" \
        "$(status_tail)"
    cp "$ref/own-shape.jpg" "$shape" || fail "cannot put the own shape file back"

    "$E2E_WINE64" winecfg -v win10 >"$E2E_TMP/logs/winecfg.out" 2>&1 || fail "winecfg -v win10"

    run_cli "windows 10: install" 15 /install "$second" /quiet
    expect_true "windows 10: install: the image is in place" \
        cmp -s "$ref/second.jpg" "$(e2e_unix_path "$ACTIVE_IMAGE")"
    expect_switch "windows 10: install" 0x1
    expect_record "windows 10: install" "/install $second /quiet" "$second" \
        "15 Bild bereit, von diesem Windows nicht angezeigt: $WHY_10. 12 Formbilder geschrieben"
    run_cli "windows 10: status" 15 /status /quiet
    expect_eq "windows 10: status says it" \
        "$(printf 'bildschirm=1366x768\twindows=10.0.18362\tanmeldebild=windows-eigenes\tgrund=anderes-windows')" \
        "$(status_tail)"
    expect_true "windows 10: status's line starts with its code" grep -q '^status=15'$'\t' "$E2E_TMP/logs/Pelmora.out"
    expect_record "windows 10: status" "/status /quiet" - \
        "15 Bild bereit, von diesem Windows nicht angezeigt: $WHY_10"
    # A refusal keeps its own code.
    run_cli "windows 10: too large" 3 /install 'C:\Bilder\gross.jpg' /quiet
    expect_record "windows 10: too large" '/install C:\Bilder\gross.jpg /quiet' 'C:\Bilder\gross.jpg' "3 Bild zu groß"
    # Windows' own image is what restore-stock asks for: true on any Windows.
    run_cli "windows 10: restore-stock" 0 /restore-stock /quiet
    run_cli "windows 10: restore-first" 15 /restore-first /quiet
    expect_record "windows 10: restore-first" "/restore-first /quiet" - \
        "15 Bild bereit, von diesem Windows nicht angezeigt: $WHY_10"
    e2e_stop
}

scenario_other_windows
e2e_finish
