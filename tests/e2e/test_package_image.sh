#!/bin/bash
# The package installs the logon image itself, as Group Policy software
# installation deploys it: msiexec /i ... LOGONIMAGE=<path> /qn puts the
# programs in place and runs the installed Pelmora.exe /install <path>
# /quiet (FITIMAGE=1: /fit) as a deferred custom action. A missing image
# fails the installation and rolls it back; a LOGONIMAGE that could be more
# than one argument is refused before anything changes; a repair installs
# the image again only when given one; the removal of the package that
# installed it puts back what the machine showed before (its first image,
# or on a machine that had none Windows' own, with the switch and the
# policy as they were), a removal in an upgrade does not, and a package
# installed without LOGONIMAGE is removed as before.
#
# Where Wine differs from Windows:
# - the package here holds the 64-bit build of Pelmora.exe: no 32-bit
#   program runs under this machine's Wine, and Wine's msi takes a program
#   that cannot start as a success. The shipped 32-bit package runs in the
#   VM stage (tests/vm/test_cli.sh).
# - Wine's msiexec ends a failed exe action with 1627 (ERROR_FUNCTION_FAILED)
#   where Windows ends with 1603; the refusal (an error action) ends with
#   1603 on both.
# - Wine's RemoveExistingProducts removes the older version without
#   UPGRADINGPRODUCTCODE; that removal is run here as Windows runs it.
# - Wine's msiexec drops a doubled quote from a property on its command
#   line, so the quoted LOGONIMAGE comes in an edited package's Property
#   table, as a transform brings it; Wine's log does not carry the refusal's
#   text, only its action.
# - Wine runs everything as one administrator: that the actions run as
#   LocalSystem (no impersonation) is checked in the package's tables
#   (tests/static/check_installer.py).
# usage: test_package_image.sh <builddir>    (after setup.sh <builddir>)
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/install.sh"

build=$(cd "$1" && pwd) || exit 1
dist=$build/dist
[[ -f $dist/x64/Pelmora.exe ]] || { echo "missing $dist/x64/Pelmora.exe" >&2; exit 1; }

# msiexec's exit code as the shell sees it: its low byte.
INSTALL_FAILURE=$((1603 % 256))
WINE_ACTION_FAILED=$((1627 % 256))
BACKGROUNDS=$(e2e_below_c "$BACKGROUNDS_FOLDER")
RECORD_FILE=$PACKAGE_DATA_DIR/Pelmora.log
MARK_KEY='HKLM\SOFTWARE\ZORVAN\Pelmora'

fingerprint() {
    (cd "$E2E_C" && find "$@" -type f -print0 2>/dev/null | sort -z | xargs -0 -r sha256sum)
}

# record_lines: the record's lines without their time stamps.
record_lines() {
    [[ -f $E2E_C/$RECORD_FILE ]] || return 0
    tr -d '\r' <"$E2E_C/$RECORD_FILE" | iconv -f WINDOWS-1252 -t UTF-8 | cut -f 2-
}

# package <version> <out.msi>: the package with the 64-bit Pelmora.exe.
package() {
    local folder=$E2E_TMP/dist-x64
    mkdir -p "$folder"
    cp "$dist/x64/Pelmora.exe" "$dist/Tesmar1.exe" "$dist/Tesmar0.exe" "$folder/" &&
        "$E2E_ROOT/installer/build-msi.sh" "$folder" "$build/win-i686/images" "$2" "$1" "$dist/x64/PelmoraSetup.dll" \
            >"$E2E_TMP/logs/build-$1.out" 2>&1
}

# expect_run <what> <command> <file> <exit code>: the record's last line is
# that run: the command line (without its time: version, account, command
# line, file, exit code), starting with the command, the file, the exit code.
expect_run() {
    local line
    line=$(record_lines | tail -n 1)
    # awk -v would take the backslashes of a path as escapes.
    # The command line as given starts with the command; file and code
    # have columns of their own.
    expect_true "$1: the record line ($line)" env command="$2" file="$3" code="$4" awk -F '\t' '
        { c = index($3, ENVIRON["command"] " ") == 1 || $3 == ENVIRON["command"]
          f = $4 == ENVIRON["file"]; e = $5 == ENVIRON["code"] }
        END { exit !(c && f && e) }' <<<"$line"
}

switch() { e2e_reg_query "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 64 || echo missing; }
mark() { e2e_reg_query "$MARK_KEY" ImageInstalled 32 || echo missing; }
active_image() { { sha256sum <"$E2E_C/$BACKGROUNDS/backgroundDefault.jpg"; } 2>/dev/null || echo missing; }
same_as() { sha256sum <"$1"; }

e2e_start "$build" || fail "display and prefix start"
msi=$E2E_TMP/Pelmora.msi
newer=$E2E_TMP/Pelmora-1.0.0.3.msi
package 1.0.0.2 "$msi" || fail "building the package with the 64-bit Pelmora.exe"
package 1.0.0.3 "$newer" || fail "building a 1.0.0.3 package"

# The machine's own image, the first image Pelmora keeps, and the images
# the administrator gives (a JPEG, and a PNG that needs a fitting copy).
first=$E2E_TMP/first.jpg
e2e_make_jpeg "$first" 80x60 || fail "making the first image"
mkdir -p "$E2E_C/$BACKGROUNDS" && cp "$first" "$E2E_C/$BACKGROUNDS/backgroundDefault.jpg"
images=$E2E_C/users/Public/Bilder
e2e_make_jpeg "$images/anmeldung.jpg" 640x480 || fail "making anmeldung.jpg"
"$E2E_CONVERT" -size 320x200 gradient:orange-purple "PNG24:$images/anmeldung.png" ||
    fail "making anmeldung.png"
IMAGE='C:\users\Public\Bilder\anmeldung.jpg'
backgrounds_before=$(fingerprint "$BACKGROUNDS")

# --- refused before anything changes ------------------------------------------
# The quote comes in a property row of an edited package, as a transform
# would bring it (Wine's msiexec drops a doubled quote from its command line).
quoted=$E2E_TMP/quoted.msi
cp "$msi" "$quoted" && msibuild "$quoted" -q "INSERT INTO \`Property\` (\`Property\`, \`Value\`)
    VALUES ('LOGONIMAGE', 'C:\\users\\Public\\Bilder\\anmeldung.jpg\" /restore-stock \"x')" ||
    fail "editing a package with a quoted LOGONIMAGE"
# what | package | LOGONIMAGE on the command line
REFUSALS=(
    "a double quote|$quoted|"
    "a trailing backslash|$msi|LOGONIMAGE=C:\\users\\Public\\Bilder\\"
    "a leading slash|$msi|LOGONIMAGE=/restore-stock"
    "a leading dash|$msi|LOGONIMAGE=-restore-stock"
)
for entry in "${REFUSALS[@]}"; do
    IFS='|' read -r what package_file property <<<"$entry"
    e2e_install_package "$package_file" ${property:+"$property"}
    expect_eq "LOGONIMAGE with $what: the installation fails (1603)" "$INSTALL_FAILURE" "$E2E_MSIEXEC_RC"
    expect_true "LOGONIMAGE with $what: the log names the refusal" \
        grep -aq 'RefuseLogonImage' "$E2E_MSIEXEC_LOG"
    expect_true "LOGONIMAGE with $what: no program installed" test ! -e "$E2E_C/$PACKAGE_PROGRAM_DIR"
    expect_eq "LOGONIMAGE with $what: Pelmora never ran (no record)" "" "$(record_lines)"
done
expect_eq "refused: the backgrounds folder is as it was" "$backgrounds_before" "$(fingerprint "$BACKGROUNDS")"

# A character the program's ANSI code page has no place for: Windows hands
# the program U+FF02 (full-width quotation mark) as a plain double quote,
# which would end the path early and make "/noshapes" and "/q" switches.
# (Wine's C runtime splits the wide command line before it converts it, so
# here the quote stays inside the path, which no file has: without the
# refusal Pelmora would end with 4.) Pelmora refuses such a command line
# (1) before it changes anything, and the installation fails and is
# rolled back.
e2e_install_package "$msi" "LOGONIMAGE=$IMAGE＂ /noshapes ＂/q"
expect_eq "LOGONIMAGE with U+FF02: the installation fails (Wine 1627, Windows 1603)" \
    "$WINE_ACTION_FAILED" "$E2E_MSIEXEC_RC"
expect_true "LOGONIMAGE with U+FF02: Pelmora's exit code 1, for a character outside the code page ($(record_lines | tail -n 1))" \
    bash -c 'tail -n 1 | awk -F "\t" "\$5 == 1 && \$7 ~ /ANSI-Zeichensatz/ { ok = 1 } END { exit !ok }"' <<<"$(record_lines)"
expect_true "LOGONIMAGE with U+FF02: no program left" test ! -e "$E2E_C/$PACKAGE_PROGRAM_DIR"
expect_eq "LOGONIMAGE with U+FF02: the backgrounds folder is as it was" "$backgrounds_before" \
    "$(fingerprint "$BACKGROUNDS")"
rm -f "$E2E_C/$RECORD_FILE"

# --- a missing image fails the installation and rolls it back -----------------
e2e_install_package "$msi" 'LOGONIMAGE=C:\users\Public\Bilder\fehlt.jpg'
expect_eq "missing image: the installation fails (Wine 1627, Windows 1603)" \
    "$WINE_ACTION_FAILED" "$E2E_MSIEXEC_RC"
expect_run "missing image: Pelmora's exit code 4" /install 'C:\users\Public\Bilder\fehlt.jpg' 4
expect_true "missing image: no program left" test ! -e "$E2E_C/$PACKAGE_PROGRAM_DIR"
expect_eq "missing image: the data folder holds the record only" "Pelmora.log" \
    "$(ls "$E2E_C/$PACKAGE_DATA_DIR" 2>&1)"
expect_eq "missing image: not installed" "" "$(e2e_installed_versions)"
expect_eq "missing image: no mark left" missing "$(mark)"
expect_eq "missing image: the backgrounds folder is as it was" "$backgrounds_before" "$(fingerprint "$BACKGROUNDS")"
expect_eq "missing image: the switch untouched" missing "$(switch)"

# --- installed with the image -------------------------------------------------
e2e_install_package "$msi" "LOGONIMAGE=$IMAGE" ||
    fail "msiexec /i LOGONIMAGE=$IMAGE /qn: exit code $E2E_MSIEXEC_RC"
check_ok "msiexec /i LOGONIMAGE=... /qn succeeds"
expect_eq "installed: Programs and Features lists 1.0.0.2" 1.0.0.2 "$(e2e_installed_versions)"
expect_eq "installed: the image is active" "$(same_as "$images/anmeldung.jpg")" "$(active_image)"
expect_eq "installed: the first image is kept" "$(same_as "$first")" \
    "$(sha256sum <"$E2E_C/$BACKGROUNDS/Defaultxxx.jpg")"
expect_eq "installed: the switch is set" "0x1" "$(switch)"
expect_run "installed" /install "$IMAGE" 0
expect_eq "installed: the mark" "0x1" "$(mark)"
lines=$(record_lines | wc -l)

# --- repair -------------------------------------------------------------------
_e2e_msiexec /i "$msi" REINSTALL=ALL REINSTALLMODE=amus
expect_eq "repair without LOGONIMAGE: exit code" 0 "$E2E_MSIEXEC_RC"
expect_eq "repair without LOGONIMAGE: Pelmora did not run" "$lines" "$(record_lines | wc -l)"
expect_eq "repair without LOGONIMAGE: the image stays" "$(same_as "$images/anmeldung.jpg")" "$(active_image)"
expect_eq "repair without LOGONIMAGE: the mark stays" "0x1" "$(mark)"

_e2e_msiexec /i "$msi" REINSTALL=ALL REINSTALLMODE=amus 'LOGONIMAGE=C:\users\Public\Bilder\anmeldung.png' FITIMAGE=1
expect_eq "repair with LOGONIMAGE (a PNG) and FITIMAGE=1: exit code" 0 "$E2E_MSIEXEC_RC"
expect_run "repair with LOGONIMAGE and FITIMAGE=1" /install 'C:\users\Public\Bilder\anmeldung.png' 0
expect_eq "repair with LOGONIMAGE and FITIMAGE=1: a JPEG copy of it is active" "JPEG 320x200" \
    "$(/usr/bin/identify -format '%m %wx%h' "$E2E_C/$BACKGROUNDS/backgroundDefault.jpg" 2>&1)"
expect_eq "repair: the first image is still kept" "$(same_as "$first")" \
    "$(sha256sum <"$E2E_C/$BACKGROUNDS/Defaultxxx.jpg")"
lines=$(record_lines | wc -l)

# --- upgrade ----------------------------------------------------------------
# Group Policy upgrades with the same transform: LOGONIMAGE comes again.
e2e_install_package "$newer" "LOGONIMAGE=$IMAGE" || fail "msiexec /i of 1.0.0.3: exit code $E2E_MSIEXEC_RC"
expect_eq "upgrade: 1.0.0.3 replaces 1.0.0.2" 1.0.0.3 "$(e2e_installed_versions)"
expect_run "upgrade" /install "$IMAGE" 0
expect_eq "upgrade: the image is active" "$(same_as "$images/anmeldung.jpg")" "$(active_image)"
expect_eq "upgrade: the first image is still kept" "$(same_as "$first")" \
    "$(sha256sum <"$E2E_C/$BACKGROUNDS/Defaultxxx.jpg")"
expect_eq "upgrade: the new version keeps the mark" "0x1" "$(mark)"

# Windows removes the older version in an upgrade with UPGRADINGPRODUCTCODE
# set, and that removal leaves the image. Wine's RemoveExistingProducts does
# not set it (so under Wine the step above put the first image back and
# installed the image again), so the removal is run here as Windows runs it.
lines=$(record_lines | wc -l)
_e2e_msiexec /x "$newer" 'UPGRADINGPRODUCTCODE={0C8F4A52-3F1E-4E7A-9B0D-6A2F1C3E5D71}'
expect_eq "removed as in an upgrade: exit code" 0 "$E2E_MSIEXEC_RC"
expect_eq "removed as in an upgrade: Pelmora did not run" "$lines" "$(record_lines | wc -l)"
expect_eq "removed as in an upgrade: the image stays" "$(same_as "$images/anmeldung.jpg")" "$(active_image)"
expect_eq "removed as in an upgrade: Programs and Features lists no Pelmora" "" "$(e2e_installed_versions)"

# --- another Windows: the programs, no image, a line in the log ---------------
# Wine reporting Windows 10 (msiexec, without a manifest for it, sees 6.2:
# VersionNT 602, as on Windows).
"$E2E_WINE64" winecfg -v win10 >"$E2E_TMP/logs/winecfg.out" 2>&1 </dev/null || fail "winecfg -v win10"
e2e_install_package "$newer" "LOGONIMAGE=$IMAGE" ||
    check_bad "Windows 10: msiexec /i LOGONIMAGE=... ends with $E2E_MSIEXEC_RC, wanted 0 (nothing to try again)"
expect_eq "Windows 10: installed" 1.0.0.3 "$(e2e_installed_versions)"
expect_eq "Windows 10: Pelmora did not run" "$lines" "$(record_lines | wc -l)"
expect_eq "Windows 10: no mark (the package installed no image)" missing "$(mark)"
expect_true "Windows 10: the log says that the image was not installed" \
    grep -aq 'Pelmora: LOGONIMAGE nicht eingesetzt: Nur Windows 7' "$E2E_MSIEXEC_LOG"
e2e_uninstall_package "$newer" || fail "Windows 10: msiexec /x: exit code $E2E_MSIEXEC_RC"
expect_eq "Windows 10: removed, Pelmora did not run" "$lines" "$(record_lines | wc -l)"
"$E2E_WINE64" winecfg -v win7 >>"$E2E_TMP/logs/winecfg.out" 2>&1 </dev/null || fail "winecfg -v win7"

# --- without LOGONIMAGE, installed and removed as before ---------------------
e2e_install_package "$newer" || fail "msiexec /i without LOGONIMAGE: exit code $E2E_MSIEXEC_RC"
expect_eq "installed without LOGONIMAGE: Pelmora did not run" "$lines" "$(record_lines | wc -l)"
expect_eq "installed without LOGONIMAGE: no mark" missing "$(mark)"
e2e_uninstall_package "$newer" || fail "msiexec /x: exit code $E2E_MSIEXEC_RC"
expect_eq "removed, installed without LOGONIMAGE: Pelmora did not run" "$lines" "$(record_lines | wc -l)"
expect_eq "removed, installed without LOGONIMAGE: the image stays" \
    "$(same_as "$images/anmeldung.jpg")" "$(active_image)"

# --- removal puts the first image back ----------------------------------------
e2e_install_package "$newer" "LOGONIMAGE=$IMAGE" || fail "msiexec /i LOGONIMAGE=...: exit code $E2E_MSIEXEC_RC"
e2e_uninstall_package "$newer" || fail "msiexec /x: exit code $E2E_MSIEXEC_RC"
check_ok "msiexec /x of a package that installed an image succeeds"
expect_run "removed" /restore-first - 0
expect_eq "removed: the first image is active again" "$(same_as "$first")" "$(active_image)"
expect_true "removed: no program left" test ! -e "$E2E_C/$PACKAGE_PROGRAM_DIR"
expect_eq "removed: the data folder keeps the record and what it knows of the images" \
    "$(printf 'Bildkennung\nFormbilder\nPelmora.log')" "$(ls "$E2E_C/$PACKAGE_DATA_DIR" 2>&1)"
expect_eq "removed: no mark left" missing "$(mark)"
expect_eq "removed: Programs and Features lists no Pelmora" "" "$(e2e_installed_versions)"

# --- a machine that had no image: removal brings Windows' own back ------------
# As a plain Windows 7 has it: no backgroundDefault.jpg, the switch at 0, no
# policy. The install keeps no first image; the removal has none to put back.
rm -f "$E2E_C/$BACKGROUNDS"/*
e2e_reg_set_dword "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 0 || fail "setting the switch to 0"
"$E2E_WINE64" reg delete "$BACKGROUND_POLICY_KEY" /v "$BACKGROUND_POLICY_VALUE" /f /reg:64 \
    >"$E2E_TMP/reg.out" 2>&1 </dev/null || fail "removing the policy"
plain_switches=$(e2e_logon_switches)
expect_eq "a machine without an image: the switch at 0, no policy" "OEMBackground=0x0 UseOEMBackground=fehlt" \
    "$plain_switches"
e2e_install_package "$newer" "LOGONIMAGE=$IMAGE" || fail "msiexec /i LOGONIMAGE=...: exit code $E2E_MSIEXEC_RC"
expect_eq "no image before, installed: the image is active" "$(same_as "$images/anmeldung.jpg")" "$(active_image)"
expect_true "no image before, installed: no first image kept" test ! -e "$E2E_C/$BACKGROUNDS/Defaultxxx.jpg"
expect_eq "no image before, installed: switch and policy on" "OEMBackground=0x1 UseOEMBackground=0x1" \
    "$(e2e_logon_switches)"
expect_true "no image before, installed: shape files beside it" test -e "$E2E_C/$BACKGROUNDS/background1024x768.jpg"
e2e_uninstall_package "$newer"
expect_eq "no image before, removed: msiexec /x ends with 0" 0 "$E2E_MSIEXEC_RC"
expect_run "no image before, removed" /restore-first - 0
expect_eq "no image before, removed: the record says so" \
    "Kein erstes Bild gespeichert; Windows zeigt wieder sein eigenes Bild" "$(record_lines | tail -n 1 | cut -f 7)"
expect_eq "no image before, removed: the backgrounds folder is empty again" "" "$(ls -A "$E2E_C/$BACKGROUNDS" 2>&1)"
expect_eq "no image before, removed: switch and policy as before the install" "$plain_switches" \
    "$(e2e_logon_switches)"
expect_eq "no image before, removed: no mark left" missing "$(mark)"
expect_true "no image before, removed: no program left" test ! -e "$E2E_C/$PACKAGE_PROGRAM_DIR"

e2e_stop
e2e_finish
