#!/bin/bash
# The Windows Installer package for real under Wine, installed and removed
# silently as an administrator does it on many machines: a data folder that
# someone made beforehand, with a planted switch program of a lower version
# but the same size, another of other content and a state file linked to a
# file elsewhere, is taken over (the package's files in place, the planted
# state file gone, the file elsewhere untouched); every file in its
# place with the Start-menu shortcut; a second install of the same version
# changes nothing; a newer version replaces the installed one; removal takes
# what the package installed (and the program's state file) and leaves the
# logon-background folder, its saved images and the registry switch alone.
# A data folder made beforehand as a link (a Unix symbolic link stands for a
# junction), or owned by someone else (a folder of another Unix user, which
# Wine shows as owned by ANONYMOUS LOGON), ends the installation with 1603
# before anything is written, and the log says why; the folder and where it
# leads stay as they were.
# The event source Pelmora of the Application log is registered and goes at
# removal.
# The owner and access rights of the data folder, which Wine does not apply,
# and the forced replacement of a planted file of the same or a higher
# version (REINSTALLMODE, which Wine ignores) are checked in the package's
# tables (tests/static/check_installer.py).
# usage: test_installer.sh <builddir>    (after setup.sh <builddir>)
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/install.sh"

build=$(cd "$1" && pwd) || exit 1
dist=$build/dist
[[ -f $dist/Pelmora.msi ]] || { echo "missing $dist/Pelmora.msi" >&2; exit 1; }

VERSION=1.0.0.2
# installed file, below drive_c -> the file from the build it must be
INSTALLED_FILES=(
    "$PACKAGE_PROGRAM_DIR/Pelmora.exe|$dist/Pelmora.exe"
    "$(e2e_below_c "$SWITCH_PROGRAM1")|$dist/Tesmar1.exe"
    "$(e2e_below_c "$SWITCH_PROGRAM0")|$dist/Tesmar0.exe"
)
PLACEHOLDER=$(e2e_below_c "$PLACEHOLDER_IMAGE")
SIZE_LIMIT=249856  # the largest image the program takes
STATE=$(e2e_below_c "$STATE_FILE")
# A per-machine package's shortcut belongs in the common Start menu; Wine 8
# puts it in the installing user's.
START_MENUS=(
    "ProgramData/Microsoft/Windows/Start Menu/Programs"
    "users/${USER:-$(id -un)}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
)
BACKGROUNDS=$(e2e_below_c "$BACKGROUNDS_FOLDER")
SWITCH_KEY=$BACKGROUND_SWITCH_KEY

# fingerprint <path below drive_c>...: content of every file under them.
fingerprint() {
    (cd "$E2E_C" && find "$@" -type f -print0 2>/dev/null | sort -z | xargs -0 -r sha256sum)
}

# shortcuts: the Pelmora.lnk files in the Start menus, below drive_c.
shortcuts() {
    local menu
    for menu in "${START_MENUS[@]}"; do
        [[ -f $E2E_C/$menu/Pelmora.lnk ]] && printf '%s\n' "$menu/Pelmora.lnk"
    done
}

# The installed files by content; the shortcut by its place only: Wine writes
# a shortcut anew on each install, with the time in it (its target is
# checked by check_installed).
installed_things() {
    fingerprint "$PACKAGE_PROGRAM_DIR" "$PACKAGE_DATA_DIR"
    shortcuts
}

check_installed() {
    local label=$1 entry file source
    for entry in "${INSTALLED_FILES[@]}"; do
        IFS='|' read -r file source <<<"$entry"
        expect_true "$label: C:/$file is the built $(basename "$source")" cmp -s "$E2E_C/$file" "$source"
    done
    expect_eq "$label: C:/$PLACEHOLDER is a JPEG" JPEG \
        "$(/usr/bin/identify -format %m "$E2E_C/$PLACEHOLDER" 2>/dev/null)"
    local size
    size=$(stat -c %s "$E2E_C/$PLACEHOLDER" 2>/dev/null || echo missing)
    expect_true "$label: dummy.jpg is well under the size limit ($size bytes)" \
        test "$size" != missing -a "$size" -lt $((SIZE_LIMIT / 4))
    local links
    links=$(shortcuts)
    expect_eq "$label: one Start-menu shortcut Pelmora" 1 "$(grep -c . <<<"$links")"
    # The link's target as Windows' shell writes it: a local path, ANSI.
    expect_true "$label: the shortcut starts the installed Pelmora.exe" \
        grep -qaF 'C:\Program Files (x86)\Pelmora\Pelmora.exe' "$E2E_C/${links%%$'\n'*}"
    expect_eq "$label: Programs and Features lists Pelmora once" "$VERSION" "$(e2e_installed_versions)"
}

e2e_start "$build" || fail "display and prefix start"

# What a user of the program has on the machine: the logon-background folder
# with the active image and the saved first image, and the switch set.
e2e_make_jpeg "$E2E_C/$BACKGROUNDS/backgroundDefault.jpg" || fail "making backgroundDefault.jpg"
e2e_make_jpeg "$E2E_C/$BACKGROUNDS/Defaultxxx.jpg" 80x60 || fail "making Defaultxxx.jpg"
"$E2E_WINE64" reg add "$SWITCH_KEY" /v "$BACKGROUND_SWITCH_VALUE" /t REG_DWORD /d 1 /f /reg:64 \
    >"$E2E_TMP/logs/reg-add.out" 2>&1 </dev/null || fail "setting OEMBackground"
backgrounds_before=$(fingerprint "$BACKGROUNDS")

# A data folder that an ordinary user made beforehand (anyone may create
# folders in C:\ProgramData): as a link to a folder of the user's choice,
# or as the user's own. Installing must change neither it nor what it leads
# to: on Windows the installer, as SYSTEM, would write the package's files
# there, remove the state file's name and set the access list.
planted_folder=$E2E_C/$PACKAGE_DATA_DIR
chosen=$E2E_C/users/Public/Gewaehlt
mkdir -p "$chosen" "$(dirname "$planted_folder")" || fail "making the chosen folder"
printf 'keep\n' >"$chosen/OEM-Bild"
printf 'MZ mine\n' >"$chosen/Tesmar1.exe"
chmod 0777 "$chosen"
chosen_before=$(cd "$chosen" && stat -c '%n %a %u %s %Y' . * && sha256sum -- *)
ln -s "$chosen" "$planted_folder" || fail "making the data folder a link"
# user | how the folder is made
for made in link foreign; do
    if [[ $made == foreign ]]; then
        rm "$planted_folder" && mkdir "$planted_folder" && printf 'mine\n' >"$planted_folder/OEM-Bild" &&
            chown -R 4242:4242 "$planted_folder" || fail "making a data folder of another user"
        foreign_before=$(stat -c '%n %a %u' "$planted_folder" "$planted_folder/OEM-Bild")
    fi
    e2e_install_package
    expect_eq "data folder made beforehand ($made): the installation fails (1603)" $((1603 % 256)) "$E2E_MSIEXEC_RC"
    # The log is ANSI text: its umlauts are no UTF-8.
    expect_true "data folder made beforehand ($made): the log says why" \
        env LC_ALL=C grep -aq "Pelmora: Der Datenordner C:.ProgramData.Bild Windows-Dovuzovaz ZORVAN $([[ $made == link ]] &&
            echo 'ist eine Verkn.*pfung' || echo 'geh.*rt .*, nicht SYSTEM')" "$E2E_MSIEXEC_LOG"
    expect_true "data folder made beforehand ($made): no program installed" test ! -e "$E2E_C/$PACKAGE_PROGRAM_DIR"
    expect_eq "data folder made beforehand ($made): not installed" "" "$(e2e_installed_versions)"
done
expect_eq "the link's folder and its files are untouched" "$chosen_before" \
    "$(cd "$chosen" && stat -c '%n %a %u %s %Y' . * && sha256sum -- *)"
expect_eq "the other user's folder and its file are untouched" "$foreign_before" \
    "$(stat -c '%n %a %u' "$planted_folder" "$planted_folder/OEM-Bild")"
rm -rf "$planted_folder"

# What an ordinary user may leave in a data folder that an administrator
# made beforehand (Wine shows every folder as the installing administrator's:
# one account does everything), which inherits C:\ProgramData's rights: a
# Tesmar1.exe that the elevated program would start, of the same size as
# the real one but an older version (without the versions in the File table
# Windows Installer would keep it), a Tesmar0.exe of other content, and a
# state file that is a hard link to a file outside the folder.
victim=$E2E_C/users/Public/victim.txt
mkdir -p "$planted_folder" "$(dirname "$victim")" || fail "making the data folder beforehand"
printf 'victim\n' >"$victim"
/usr/bin/python3 - "$dist/Tesmar1.exe" "$E2E_TMP/planted-Tesmar1.exe" <<'PY' || fail "making an older Tesmar1.exe"
import sys
import pefile
pe = pefile.PE(sys.argv[1])
info = pe.VS_FIXEDFILEINFO[0]
info.FileVersionMS, info.FileVersionLS = 0x00000009, 0  # 0.9.0.0
pe.write(sys.argv[2])
PY
cp "$E2E_TMP/planted-Tesmar1.exe" "$planted_folder/Tesmar1.exe" || fail "planting an older Tesmar1.exe"
expect_eq "planted Tesmar1.exe: the same size as the package's" \
    "$(stat -c %s "$dist/Tesmar1.exe")" "$(stat -c %s "$planted_folder/Tesmar1.exe")"
printf 'MZ planted\n' >"$planted_folder/Tesmar0.exe"
ln "$victim" "$planted_folder/$(basename "$STATE")" || fail "linking the planted state file"

expect_eq "fresh prefix: nothing installed" "" "$(e2e_installed_versions)"
e2e_install_package || fail "msiexec /i Pelmora.msi /qn: exit code $E2E_MSIEXEC_RC"
check_ok "msiexec /i Pelmora.msi /qn succeeds"
check_installed "installed"
expect_true "installed: the planted state file is gone" test ! -e "$E2E_C/$STATE"
expect_eq "installed: the file the planted state file linked to is untouched" victim "$(cat "$victim")"
first_install=$(installed_things)
EVENT_SOURCE='HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\Pelmora'
expect_eq "installed: the event source's messages are the installed Pelmora.exe" \
    'REG_EXPAND_SZ C:\Program Files (x86)\Pelmora\Pelmora.exe' "$(e2e_reg_entry "$EVENT_SOURCE" EventMessageFile)"
expect_eq "installed: the event source has errors, warnings and information" 'REG_DWORD 0x7' \
    "$(e2e_reg_entry "$EVENT_SOURCE" TypesSupported)"

e2e_install_package || check_bad "second msiexec /i: exit code $E2E_MSIEXEC_RC"
expect_eq "a second install of the same version changes no installed file" \
    "$first_install" "$(installed_things)"
expect_eq "after the second install: Programs and Features lists Pelmora once" \
    "$VERSION" "$(e2e_installed_versions)"

# A repair puts everything right again: programs changed in place and a
# stray state file. "msiexec /famus" is the repair with every file replaced;
# Wine's msiexec does not take /f, so the same as properties.
cp "$E2E_TMP/planted-Tesmar1.exe" "$planted_folder/Tesmar1.exe"
printf 'MZ changed\n' >"$planted_folder/Tesmar0.exe"
printf 9 >"$E2E_C/$STATE"
E2E_MSIEXEC_RC=0
package=$(e2e_host_package)
"$E2E_WINE64" msiexec /i "Z:${package//\//\\}" REINSTALL=ALL REINSTALLMODE=amus /qn \
    >"$E2E_TMP/logs/repair.out" 2>&1 </dev/null || E2E_MSIEXEC_RC=$?
expect_eq "repair (REINSTALL=ALL REINSTALLMODE=amus): exit code" 0 "$E2E_MSIEXEC_RC"
check_installed "repaired"
expect_true "repaired: the stray state file is gone" test ! -e "$E2E_C/$STATE"

# The program writes its state file at every start.
printf 0 >"$E2E_C/$STATE"

e2e_uninstall_package || fail "msiexec /x Pelmora.msi /qn: exit code $E2E_MSIEXEC_RC"
check_ok "msiexec /x Pelmora.msi /qn succeeds"
expect_true "uninstalled: the program folder is gone" test ! -e "$E2E_C/$PACKAGE_PROGRAM_DIR"
expect_true "uninstalled: the data folder is gone, state file and all" test ! -e "$E2E_C/$PACKAGE_DATA_DIR"
expect_eq "uninstalled: no Start-menu shortcut" "" "$(shortcuts)"
expect_eq "uninstalled: Programs and Features lists no Pelmora" "" "$(e2e_installed_versions)"
expect_true "uninstalled: no event source Pelmora" \
    bash -c '! "$1" reg query "$2" /reg:64 >/dev/null 2>&1 </dev/null' _ "$E2E_WINE64" "$EVENT_SOURCE"
expect_eq "uninstalled: the logon-background folder and its images are as they were" \
    "$backgrounds_before" "$(fingerprint "$BACKGROUNDS")"
expect_eq "uninstalled: OEMBackground is still 1" "REG_DWORD 0x1" \
    "$(e2e_reg_entry "$SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 64)"

# Windows compares three parts of a version, so 1.0.0.3 replacing 1.0.0.2
# shows that the package finds the installed one by its upgrade code.
newer=$E2E_TMP/Pelmora-1.0.0.3.msi
"$E2E_ROOT/installer/build-msi.sh" "$dist" "$build/win-i686/images" "$newer" 1.0.0.3 "$dist/x64/PelmoraSetup.dll" \
    >"$E2E_TMP/logs/build-newer.out" 2>&1 || fail "building a 1.0.0.3 package"
e2e_install_package || fail "reinstalling $VERSION: exit code $E2E_MSIEXEC_RC"
e2e_install_package "$newer" || fail "msiexec /i of 1.0.0.3: exit code $E2E_MSIEXEC_RC"
expect_eq "a newer version replaces the installed one" 1.0.0.3 "$(e2e_installed_versions)"
VERSION=1.0.0.3 check_installed "replaced by 1.0.0.3"

e2e_stop
e2e_finish
