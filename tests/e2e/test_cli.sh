#!/bin/bash
# Pelmora.exe's command line for real under Wine, as an administrator deploys
# it: the package installed with msiexec /qn, then /install <file> /quiet,
# /restore-stock, /restore-first with /status after each (and its line on
# the standard output, "> file"; after a change of theme, and with a shape
# file another program holds), a refused image of one byte too many,
# msiexec's /q and /silent as /quiet, and the /? help box. A quiet run shows
# no window: one that did would wait for a click and never end by itself.
# The install, a refused image and a bad command line each report one event
# to the Application log, read from Wine's eventlog channel; /status none.
# usage: test_cli.sh <builddir>    (after setup.sh <builddir>)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"
source "$(dirname "$0")/commands.sh"
source "$(dirname "$0")/install.sh"
source "$(dirname "$0")/cli.sh"

HELP_CAPTION=Befehlszeile...

# quiet_run <what> <expected exit code> <argument>...: runs the program
# through the driver, which notes every window it shows; a quiet run shows
# none and ends by itself.
quiet_run() {
    local what=$1 want=$2 out arg args=()
    shift 2
    for arg in "$@"; do args+=("$(e2e_escape "$arg")"); done
    if ! out=$(e2e_drive run $((CLI_TIMEOUT_S * 1000)) "$(e2e_escape "Z:${exe//\//\\}")" "${args[@]}"); then
        check_bad "$what: ends by itself within $CLI_TIMEOUT_S s"
        return
    fi
    expect_eq "$what: exit code" "$want" "$(e2e_field exit "$out")"
    # shown= is the last field; captions may hold spaces.
    expect_eq "$what: windows shown" "" "${out##*shown=}"
}

scenario_cli() {
    echo "# the package, then the command line"
    local holder=$build/e2e/holder.exe
    e2e_build_into "$holder" "$E2E_DIR/standins/holder.cpp" -static -O2 -Wall || fail "the holder builds"
    e2e_start "$build" || fail "display and prefix start"
    e2e_install_package || fail "msiexec /i Pelmora.msi /qn (exit code $E2E_MSIEXEC_RC)"
    local ref=$E2E_TMP/ref chosen='C:\Bilder\Logon neu.jpg'
    mkdir -p "$ref" "$E2E_C/Bilder" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")"
    make_image "$ref/former.jpg" 640x480 1 || fail "cannot make the former logon image"
    make_image "$ref/chosen.jpg" 800x600 2 || fail "cannot make the chosen image"
    make_image_of_size "$ref/large.jpg" 249857 3 || fail "cannot make a JPEG of 249857 bytes"
    cp "$ref/former.jpg" "$(e2e_unix_path "$ACTIVE_IMAGE")"
    cp "$ref/chosen.jpg" "$E2E_C/Bilder/Logon neu.jpg"
    cp "$ref/large.jpg" "$E2E_C/Bilder/gross.jpg"

    # A path with spaces, one argument: the C runtime's split of the command line.
    WINEDEBUG=$EVENT_WINEDEBUG run_cli "install" 0 /install "$chosen" /quiet
    expect_event "install" information 1000 "/install \"$chosen\" /quiet" "$chosen" 0 Erledigt \
        "12 Formbilder geschrieben"
    expect_backgrounds "install" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/chosen.jpg"
    expect_switch "install" 0x1
    expect_record "install" "/install \"$chosen\" /quiet" "$chosen" "0 Erledigt: 12 Formbilder geschrieben"
    expect_true "install: the chosen file is untouched" cmp -s "$ref/chosen.jpg" "$E2E_C/Bilder/Logon neu.jpg"
    WINEDEBUG=$EVENT_WINEDEBUG run_cli "status after install" 11 -STATUS -Quiet
    expect_no_event "status after install"
    expect_record "status after install" "-STATUS -Quiet" - "11 Eigenes Hintergrundbild aktiv"
    # e2e_wine runs it as "wine64 Pelmora.exe ... > logs/Pelmora.out".
    local active_file status_line
    active_file=$(e2e_unix_path "$ACTIVE_IMAGE")
    status_line=$(printf 'status=11\tbild=backgroundDefault.jpg\tgroesse=%s\tzeit=%s\tOEMBackground=1\tUseOEMBackground=1\tformbilder=12\tbildschirm=1366x768\twindows=6.1.7601\tanmeldebild=background1360x768.jpg\tgrund=-\r' \
        "$(stat -c %s "$active_file")" "$(date -u -r "$active_file" +%Y-%m-%dT%H:%M:%SZ)")
    expect_eq "status after install: the line on the standard output" "$status_line" \
        "$(cat "$E2E_TMP/logs/Pelmora.out")"

    # A change of theme sets the switch to 0; the policy the install set
    # keeps the shape file on the logon screen, and the code says so too.
    local line_end shape_file
    e2e_reg_set_dword "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 0 || fail "cannot set the switch to 0"
    run_cli "status after a change of theme" 11 /status /quiet
    line_end=$(printf '\tOEMBackground=0\tUseOEMBackground=1\tformbilder=12\tbildschirm=1366x768\twindows=6.1.7601\tanmeldebild=background1360x768.jpg\tgrund=-\r')
    expect_eq "status after a change of theme: its line" "status=11$line_end" \
        "$(sed -E 's/^status=([0-9]+)\t.*(\tOEMBackground=)/status=\1\2/' "$E2E_TMP/logs/Pelmora.out")"
    e2e_reg_set_dword "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 1 || fail "cannot set the switch to 1"

    # Another program holds the shape file for this screen without sharing
    # it for reading: /status still sees it there, and says it cannot read it.
    shape_file=$BACKGROUNDS_FOLDER'\background1360x768.jpg'
    rm -f "$E2E_TMP/held.stop" "$E2E_TMP/held.stop.held"
    "$E2E_WINE64" "$holder" - "$shape_file" 'Z:'"${E2E_TMP//\//\\}"'\held.stop' >"$E2E_TMP/logs/holder.out" 2>&1 &
    local holder_pid=$! deadline=$((SECONDS + CLI_TIMEOUT_S))
    while [[ ! -e $E2E_TMP/held.stop.held ]] && kill -0 "$holder_pid" 2>/dev/null && ((SECONDS < deadline)); do
        sleep 0.1
    done
    [[ -e $E2E_TMP/held.stop.held ]] || fail "the holder opens the shape file"
    run_cli "status with the shape file held" 11 /status /quiet
    line_end=$(printf '\tformbilder=12\tbildschirm=1366x768\twindows=6.1.7601\tanmeldebild=background1360x768.jpg\tgrund=nicht-lesbar\r')
    expect_eq "status with the shape file held: its line" "status=11$line_end" \
        "$(sed -E 's/^status=([0-9]+)\t.*(\tformbilder=)/status=\1\2/' "$E2E_TMP/logs/Pelmora.out")"
    touch "$E2E_TMP/held.stop"
    e2e_wait_exit "$holder_pid" "$CLI_TIMEOUT_S" || fail "the holder lets go of the shape file"
    expect_eq "the holder held the shape file" 0 "$E2E_EXIT_CODE"

    run_cli "restore-stock" 0 /restore-stock /quiet
    expect_backgrounds "restore-stock" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/chosen.jpg"
    expect_switch "restore-stock" 0x0
    run_cli "status after restore-stock" 12 /status /quiet
    expect_true "status after restore-stock: its line" grep -qP \
        '^status=12\tbild=backgroundDefault.jpg\tgroesse=[0-9]+\tzeit=[-0-9T:]+Z\tOEMBackground=0\tUseOEMBackground=fehlt\tformbilder=0\tbildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=schalter-aus\r$' \
        "$E2E_TMP/logs/Pelmora.out"

    run_cli "restore-first" 0 /Restore-First /quiet
    expect_backgrounds "restore-first" backgroundDefault.jpg="$ref/former.jpg"
    expect_switch "restore-first" 0x1
    run_cli "status after restore-first" 11 /status /quiet
    expect_record "restore-first" "/status /quiet" - "11 Eigenes Hintergrundbild aktiv"

    WINEDEBUG=$EVENT_WINEDEBUG run_cli "too large" 3 /install 'C:\Bilder\gross.jpg' /quiet
    expect_event "too large" warning 1003 '/install C:\Bilder\gross.jpg /quiet' 'C:\Bilder\gross.jpg' 3 "Bild zu groß" -
    expect_backgrounds "too large" backgroundDefault.jpg="$ref/former.jpg"
    expect_record "too large" '/install C:\Bilder\gross.jpg /quiet' 'C:\Bilder\gross.jpg' "3 Bild zu groß"

    WINEDEBUG=$EVENT_WINEDEBUG run_cli "bad use" 1 /install /quiet
    expect_event "bad use" warning 1001 '/install /quiet' - 1 "Befehlszeile fehlerhaft" \
        "Nach /install muss der Name der Bilddatei folgen, nicht /quiet."
    expect_backgrounds "bad use" backgroundDefault.jpg="$ref/former.jpg"

    # msiexec's habits: /q and /silent are /quiet, no window.
    quiet_run "install /q" 0 /install "$chosen" /q
    expect_backgrounds "install /q" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/chosen.jpg"
    expect_record "install /q" "/install \"$chosen\" /q" "$chosen" "0 Erledigt: 12 Formbilder geschrieben"
    quiet_run "restore-first /silent" 0 /restore-first /silent
    expect_backgrounds "restore-first /silent" backgroundDefault.jpg="$ref/former.jpg"

    # A file argument with a tab and a line feed (a Windows name holds
    # neither, a command line may) would forge a second record line: the run
    # adds one line, with the control characters escaped. The driver starts
    # the program and notes every window it shows while it runs.
    local record lines_before out forged=$'C:\\Bilder\\x.jpg\t-\t0 Erledigt\n2024-01-01 00:00:00\t/install'
    record=$(e2e_unix_path "$RECORD")
    lines_before=$(wc -l <"$record")
    quiet_run "forged record" 4 /install "$forged" /quiet
    expect_eq "forged record: one new line" $((lines_before + 1)) "$(wc -l <"$record")"
    # Windows' reason is tested by its number (Wine gives English words):
    # control characters make no valid file name (ERROR_INVALID_NAME).
    expect_record_reason "forged record" \
        '/install "C:\Bilder\x.jpg%09-%090 Erledigt%0A2024-01-01 00:00:00%09/install" /quiet' \
        'C:\Bilder\x.jpg%09-%090 Erledigt%0A2024-01-01 00:00:00%09\install' "4 Bilddatei fehlt oder ist nicht lesbar" 123

    # A step that cannot be done (the active image's name held by a folder
    # with a file in it, which no delete of a file removes) ends the quiet run
    # by itself, without any window, and changes nothing.
    local held
    held=$(e2e_unix_path "$ACTIVE_IMAGE")
    mv "$held" "$ref/active-before.jpg" && mkdir "$held" && cp "$ref/former.jpg" "$held/inside.jpg" &&
        cp "$ref/former.jpg" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")/Defaultxxx.jpg" ||
        fail "cannot lay out a folder in the active image's place"
    quiet_run "held name" 7 /install "$chosen" /quiet
    expect_true "held name: the folder and its file stay" cmp -s "$ref/former.jpg" "$held/inside.jpg"
    expect_true "held name: the first image stays" \
        cmp -s "$ref/former.jpg" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")/Defaultxxx.jpg"
    expect_true "held name: no copy of the chosen image is left" \
        test ! -e "$(e2e_unix_path "$BACKGROUNDS_FOLDER")/Logon neu.jpg"
    rm -r "$held" && mv "$ref/active-before.jpg" "$held" &&
        rm "$(e2e_unix_path "$BACKGROUNDS_FOLDER")/Defaultxxx.jpg" || fail "cannot put the active image back"

    # Eight runs at once (the start-up scripts of a pool, an inventory tool):
    # each waits for the one command lock, so the record keeps every line it
    # had and gains one line a run.
    local pids=() pid codes="" want_code kept
    e2e_wine "$exe" /status /quiet
    e2e_wait_exit "$E2E_PID" "$CLI_TIMEOUT_S" || fail "/status before the parallel runs ends by itself"
    want_code=$E2E_EXIT_CODE
    cp "$record" "$ref/record-before" || fail "cannot keep the record"
    kept=$(wc -l <"$ref/record-before")
    for n in 1 2 3 4 5 6 7 8; do
        "$E2E_WINE64" "$exe" /status /quiet >"$E2E_TMP/logs/parallel-$n.out" 2>&1 &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        e2e_wait_exit "$pid" $((CLI_TIMEOUT_S * 4)) || check_bad "parallel status: a run ends by itself"
        codes+="$E2E_EXIT_CODE "
    done
    expect_eq "parallel status: every run's exit code" "$(printf "$want_code %.0s" 1 2 3 4 5 6 7 8)" "$codes"
    expect_eq "parallel status: eight new lines" $((kept + 8)) "$(wc -l <"$record")"
    expect_true "parallel status: every earlier line kept" cmp -s "$ref/record-before" <(head -n "$kept" "$record")

    # A machine with no image of its own before: the start-up script's
    # install at every start keeps no first image of the company image, so
    # that restore-first finds none to put back.
    rm -f "$(e2e_unix_path "$ACTIVE_IMAGE")" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")/Defaultxxx.jpg" \
        "$(e2e_unix_path "$DATA_FOLDER")/Bildkennung" || fail "cannot clear the logon images"
    run_cli "fresh machine: install" 0 /install "$chosen" /quiet
    expect_backgrounds "fresh machine: install" backgroundDefault.jpg="$ref/chosen.jpg"
    # A change of theme set the switch back: the second run makes sure of it.
    e2e_reg_set_dword "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 0 || fail "cannot set the switch to 0"
    run_cli "fresh machine: install again" 0 /install "$chosen" /quiet
    expect_backgrounds "fresh machine: install again" backgroundDefault.jpg="$ref/chosen.jpg"
    expect_switch "fresh machine: install again sets the switch all the same" 0x1
    expect_record "fresh machine: install again" "/install \"$chosen\" /quiet" "$chosen" \
        "0 Erledigt: Das Bild ist schon das aktive Hintergrundbild; es wurde keine Datei geändert"
    run_cli "fresh machine: restore-first" 6 /restore-first /quiet
    expect_backgrounds "fresh machine: restore-first" backgroundDefault.jpg="$ref/chosen.jpg"

    # A relative path goes into the record as Windows completes it; a missing
    # file's reason with Windows' number 2 (not found).
    run_cli "relative path" 4 /install fehlt.jpg /quiet
    expect_true "relative path: the record holds the full path" \
        grep -qE '^[A-Za-z]:\\.*\\fehlt\.jpg$' <<<"$(record_lines | tail -n 1 | cut -f 5)"
    expect_true "relative path: Windows' reason with its number" \
        grep -qE '^4'$'\t''Bilddatei fehlt oder ist nicht lesbar'$'\t''.+ \(2\)$' <<<"$(record_lines | tail -n 1 | cut -f 6-)"

    # /? without /quiet: the help box, owned by no window.
    e2e_wine "$exe" '/?'
    local box
    box=$(e2e_drive wait "$HELP_CAPTION" $WINDOW_TIMEOUT_MS >/dev/null && e2e_drive msgbox "$HELP_CAPTION") ||
        fail "/?: the help box '$HELP_CAPTION' appears"
    expect_true "/?: the box lists the commands" grep -qF 'Pelmora.exe /install <Datei>' <<<"$(e2e_field text "$box")"
    expect_true "/?: the box lists exit code 12" grep -qF ' 12  Original Windows Hintergrundbild aktiv' <<<"$(e2e_field text "$box")"
    expect_true "/?: the synopsis with its switches" grep -qF 'Pelmora.exe /install <Datei> [/fit] [/noshapes] [/quiet]' <<<"$(e2e_field text "$box")"
    expect_true "/?: the hint to quote a path with spaces" grep -qF 'Einen Pfad mit Leerzeichen' <<<"$(e2e_field text "$box")"
    expect_eq "/?: buttons" IDOK "$(box_buttons "$box")"
    expect_eq "/?: icon" information "$(e2e_field icon "$box")"
    expect_eq "/?: owner" "" "$(e2e_field owner "$box")"
    pelmora_screenshot cli-help
    e2e_drive click "$HELP_CAPTION" "$IDOK" || fail "/?: pressing OK"
    pelmora_expect_end "/?" OK
    e2e_stop
}

scenario_cli
e2e_finish
