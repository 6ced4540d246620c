#!/bin/bash
# Inside the test VM: the command line of the shipped 32-bit Pelmora.exe as
# a WOW64 program, as a start-up script runs it. /install <file> /quiet
# puts the files in the native backgrounds folder and has Tesmar1.exe set
# the switch in the native registry view; /restore-stock has Tesmar0.exe
# set it to 0; the policy UseOEMBackground follows it in the native view.
# /status prints its line with the switch as the native view holds it.
# /install <photo> /fit makes a fitting copy with the imaging component,
# which the 32-bit program loads (with COM) only when first needed.
# The install reports its event to the Application log.
# With Tesmar1.exe missing the files change, the switch does
# not, the exit code says so, and no window waits for a click. A data
# folder that others may write is refused: no file, no switch, no record.
# The shipped package with LOGONIMAGE, as Group Policy installs it, runs
# the installed 32-bit program the same way: files in the native folder,
# the switch in the native view; its removal puts the first image back,
# and on a machine that had no image Windows' own (the package's image and
# shape files gone, the switch at 0 and no policy, as before the install).
# usage (by scripts/vm/run.sh): test_cli.sh
set -u
# The first Wine program of a boot brings up Wine's services: near 90 s
# under emulation while others build. cli.sh reads it.
# shellcheck disable=SC2034
CLI_TIMEOUT_S=300
source "$(dirname "$0")/lib.sh"
source "$VM_TESTS/../e2e/commands.sh"
source "$VM_TESTS/../e2e/cli.sh"
source "$VM_TESTS/../e2e/install.sh"

vm_start || fail "display and prefix"
# A start-up script runs on a booted Windows, with its services up; a cold
# start of Wine's for each run would be far beyond what the switch program's
# 30 s bound is meant for.
vm_keep_wine_up
vm_lay_out_install
ref=$E2E_TMP/ref
{ make_image "$ref/former.jpg" 640x480 1 && make_image "$ref/first.jpg" 800x600 2 &&
    make_image "$ref/second.jpg" 320x240 3; } || fail "cannot make the images"
mkdir -p "$E2E_C/Bilder" "$(e2e_unix_path "$BACKGROUNDS_FOLDER")"
cp "$ref/former.jpg" "$(e2e_unix_path "$ACTIVE_IMAGE")"
cp "$ref/first.jpg" "$E2E_C/Bilder/Leuchtturm.jpg"
cp "$ref/second.jpg" "$E2E_C/Bilder/Herbst im Park.jpg"
# A restart would run the native folder's shutdown.exe; no run here may.
vm_place_restart_standin

echo "# /install, /status, /restore-stock with both switch programs"
# The shipped 32-bit program writes its event (Wine prints it on the eventlog channel).
WINEDEBUG=$EVENT_WINEDEBUG run_cli "install" 0 /install 'C:\Bilder\Leuchtturm.jpg' /quiet
expect_event "install" information 1000 '/install C:\Bilder\Leuchtturm.jpg /quiet' 'C:\Bilder\Leuchtturm.jpg' 0 Erledigt \
    "12 Formbilder geschrieben"
expect_backgrounds "install" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/first.jpg"
expect_nothing_in_wow64_folder "install"
expect_native_switch "install: Tesmar1.exe set" 0x1
expect_native_policy "install" "REG_DWORD 0x1"
expect_record "install" '/install C:\Bilder\Leuchtturm.jpg /quiet' 'C:\Bilder\Leuchtturm.jpg' "0 Erledigt: 12 Formbilder geschrieben"
expect_true "install: the chosen file is untouched" cmp -s "$ref/first.jpg" "$E2E_C/Bilder/Leuchtturm.jpg"

# The state is read in the native view too, and /status prints it on the
# standard output it was given (e2e_wine: "> logs/Pelmora.out").
run_cli "status after install" 11 /status /quiet
expect_true "status after install: its line shows the switch and the policy set in the native view, and the shape file read through SysNative" grep -qP \
    '^status=11\tbild=backgroundDefault.jpg\tgroesse=[0-9]+\tzeit=[-0-9T:]+Z\tOEMBackground=1\tUseOEMBackground=1\tformbilder=[0-9]+\tbildschirm=1366x768\twindows=6\.1\.[0-9]+\tanmeldebild=background1360x768\.jpg\tgrund=-\r$' \
    "$E2E_TMP/logs/Pelmora.out"

run_cli "restore-stock" 0 /restore-stock /quiet
expect_backgrounds "restore-stock" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/first.jpg"
expect_native_switch "restore-stock: Tesmar0.exe set" 0x0
expect_native_policy "restore-stock: removed" ""
run_cli "status after restore-stock" 12 /status /quiet
expect_true "status after restore-stock: its line shows the switch at 0" grep -qP \
    '^status=12\t.*\tOEMBackground=0\tUseOEMBackground=fehlt\t' "$E2E_TMP/logs/Pelmora.out"

echo "# /install /fit: a photo too large for the logon screen"
"$E2E_CONVERT" -size 1600x1200 gradient:tan-steelblue -attenuate 0.6 +noise Gaussian -quality 95 "$ref/Urlaub.jpg" ||
    fail "cannot make the photo"
expect_true "the photo is over 249,856 bytes" test "$(stat -c %s "$ref/Urlaub.jpg")" -gt 249856
cp "$ref/Urlaub.jpg" "$E2E_C/Bilder/Urlaub.jpg"
run_cli "fit" 0 /install 'C:\Bilder\Urlaub.jpg' /fit /quiet
expect_fitting_jpeg_installed "fit" Urlaub.jpg 1600 1200
expect_true "fit: the former image is kept" cmp -s "$ref/former.jpg" "$(e2e_unix_path "$FIRST_IMAGE_COPY")"
expect_native_switch "fit" 0x1
run_cli "restore-stock after fit" 0 /restore-stock /quiet
expect_native_switch "restore-stock after fit" 0x0

echo "# Tesmar1.exe missing from the data folder"
rm -f "$(e2e_unix_path "$SWITCH_PROGRAM1")"
run_cli "no Tesmar1.exe" 8 /install 'C:\Bilder\Herbst im Park.jpg' /quiet
expect_backgrounds "no Tesmar1.exe: the files are changed already" \
    Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/second.jpg"
expect_native_switch "no Tesmar1.exe: the switch stays" 0x0
expect_record "no Tesmar1.exe" '/install "C:\Bilder\Herbst im Park.jpg" /quiet' 'C:\Bilder\Herbst im Park.jpg' \
    "8 OEMBackground oder Richtlinie nicht gesetzt: Das Hilfsprogramm $SWITCH_PROGRAM1 fehlt oder meldet einen Fehler"
expect_true "no run started a restart" test ! -e "$restart_args"

echo "# A data folder that others may change is not trusted"
# Windows reads a folder with write bits for others as one that Everyone may
# change; a program planted there would run with the elevated program's rights.
data_folder=$(e2e_unix_path "$DATA_FOLDER")
record_before=$(wc -l <"$(e2e_unix_path "$RECORD")")
cp "$dist/Tesmar1.exe" "$(e2e_unix_path "$SWITCH_PROGRAM1")" || fail "cannot put Tesmar1.exe back"
chmod o+w "$data_folder" || fail "cannot open the data folder to others"
run_cli "unsafe data folder" 13 /install 'C:\Bilder\Leuchtturm.jpg' /quiet
expect_backgrounds "unsafe data folder: no file changed" \
    Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/second.jpg"
expect_native_switch "unsafe data folder: no switch program started" 0x0
expect_eq "unsafe data folder: no record line written" "$record_before" "$(wc -l <"$(e2e_unix_path "$RECORD")")"
chmod o-w "$data_folder"

echo "# The package with LOGONIMAGE (msiexec /i ... /qn), and its removal"
# Installed over the laid-out programs, as over an earlier installation.
e2e_install_package "$dist/Pelmora.msi" 'LOGONIMAGE=C:\Bilder\Leuchtturm.jpg'
expect_eq "package: msiexec /i LOGONIMAGE=... /qn exit code" 0 "$E2E_MSIEXEC_RC"
expect_backgrounds "package" Defaultxxx.jpg="$ref/former.jpg" backgroundDefault.jpg="$ref/first.jpg"
expect_nothing_in_wow64_folder "package"
expect_native_switch "package: Tesmar1.exe set" 0x1
expect_record "package" '/install "C:\Bilder\Leuchtturm.jpg" /quiet' 'C:\Bilder\Leuchtturm.jpg' "0 Erledigt: 12 Formbilder geschrieben"
# The removal's record line names the version of the program that ran,
# which is gone afterwards: its copy answers for it.
cp "$exe" "$E2E_TMP/removed-Pelmora.exe"
e2e_uninstall_package "$dist/Pelmora.msi"
expect_eq "package: msiexec /x /qn exit code" 0 "$E2E_MSIEXEC_RC"
expect_backgrounds "package removed: the first image back" backgroundDefault.jpg="$ref/former.jpg"
expect_nothing_in_wow64_folder "package removed"
installed_exe=$exe
exe=$E2E_TMP/removed-Pelmora.exe
expect_record "package removed" '/restore-first /or-stock /quiet' - "0 Erledigt"
exe=$installed_exe
expect_true "package removed: no program left" test ! -e "$exe"

echo "# The package on a machine that had no image: its removal brings Windows' own back"
rm -f "$(e2e_unix_path "$BACKGROUNDS_FOLDER")"/*
e2e_reg_set_dword "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 0 || fail "cannot set the switch to 0"
"$E2E_WINE64" reg delete "$POLICY_KEY" /v UseOEMBackground /f /reg:64 >"$E2E_TMP/reg.out" 2>&1 </dev/null ||
    fail "cannot remove the policy"
e2e_install_package "$dist/Pelmora.msi" 'LOGONIMAGE=C:\Bilder\Leuchtturm.jpg'
expect_eq "package, no image before: msiexec /i exit code" 0 "$E2E_MSIEXEC_RC"
expect_backgrounds "package, no image before" backgroundDefault.jpg="$ref/first.jpg"
expect_native_switch "package, no image before" 0x1
e2e_uninstall_package "$dist/Pelmora.msi"
expect_eq "package, no image before: msiexec /x exit code" 0 "$E2E_MSIEXEC_RC"
expect_eq "package, no image before, removed: the backgrounds folder is empty" "" \
    "$(ls -A "$(e2e_unix_path "$BACKGROUNDS_FOLDER")" 2>&1)"
expect_nothing_in_wow64_folder "package, no image before, removed"
expect_native_switch "package, no image before, removed: Tesmar0.exe set" 0x0
expect_native_policy "package, no image before, removed" ""
exe=$E2E_TMP/removed-Pelmora.exe
expect_record "package, no image before, removed" '/restore-first /or-stock /quiet' - \
    "0 Erledigt: Kein erstes Bild gespeichert; Windows zeigt wieder sein eigenes Bild"
exe=$installed_exe

vm_stop
e2e_finish
