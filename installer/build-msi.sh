#!/usr/bin/env bash
# Builds the Windows Installer package from the built programs: wixl turns
# Pelmora.wxs into a package, msibuild (msitools) adds what wixl cannot
# write.
#
# usage: build-msi.sh <dist folder> <images folder> <out.msi> [version] [custom action]
#   dist folder:   Pelmora.exe (32-bit), Tesmar1.exe, Tesmar0.exe, PelmoraSetup.dll
#   images folder: Pelmora.ico, for "Programs and Features"
#   version:       empty for 1.0.0.2
#   custom action: the data folder's check, instead of the dist folder's
#                  32-bit PelmoraSetup.dll (the tests' 64-bit one)
set -euo pipefail
[[ $# -ge 3 && $# -le 5 ]] ||
    { echo "usage: $0 <dist folder> <images folder> <out.msi> [version] [custom action]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
dist=$(cd "$1" && pwd)
images=$(cd "$2" && pwd)
out=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
version=${4:-1.0.0.2}
setup=$(cd "$(dirname "${5:-$dist/PelmoraSetup.dll}")" && pwd)/$(basename "${5:-$dist/PelmoraSetup.dll}")
convert=/usr/bin/convert  # /usr/local/bin may hold another tool of that name

# wixl finds files only by paths relative to the current folder.
work=$(mktemp -d)
trap 'rm -rf "$work" "$out.part"' EXIT
mkdir "$work/extras"
ln -s "$dist" "$work/dist"
ln -s "$setup" "$work/PelmoraSetup.dll"
# The placeholder image: any valid JPEG will do; a quiet blue gradient in
# the size of a common screen, about 15 KB.
"$convert" -size 1366x768 gradient:'#4a7ab5-#c8e0f4' -quality 85 "$work/extras/dummy.jpg"
cp "$images/Pelmora.ico" "$work/extras/"

rm -f "$out.part"
(cd "$work" && wixl -o "$out.part" -D Version="$version" -D Dist=dist -D Setup=PelmoraSetup.dll -D Extras=extras "$here/Pelmora.wxs")

# The data folder's access rights. The elevated main program starts the
# programs in it, so only SYSTEM and Administrators may write there; users
# get no access at all: they need nothing there, and one who may read a
# file could hold an oplock on it that keeps the program's opens waiting.
# The inherited rights of C:\ProgramData would let
# every user create files in the folder, so the list is protected from
# inheritance (D:P). MsiLockPermissionsEx (Windows Installer 5.0, which
# every Windows 7 has) names the accounts by well-known SIDs (SY, BA)
# and so works on a German Windows; the older LockPermissions table takes
# account names, and a German Windows knows no "Users" but "Benutzer".
# What is created in the folder later, such as the state file, inherits
# the folder's entries (OI, CI); the installed files get the same list
# each. Every descriptor names SYSTEM as the owner (O:SY): any user may
# create the folder before the package comes, and its maker, as its owner,
# could always change its list again. Windows Installer sets the
# descriptor when CreateFolders or InstallFiles installs or reinstalls the
# object (so an install, and a repair, take a folder found there back);
# MakeDataFolder sets the folder's list again on a folder found there, so
# that what inherits from it (the program's own files) follows, also after
# an upgrade from a package that let users read.
#
# RemoveFile: the state file that the program writes into the data folder
# goes with the package. It goes at every install and repair as well (the
# program writes it anew at every start): one found in a folder made
# beforehand is not the program's. The record of command-line runs
# (Pelmora.log) stays: after a removal it still tells what the package's
# runs did.
#
# REINSTALLMODE "amus": every install puts the package's files in place
# whatever lies there under their names; without "a", Windows Installer
# keeps a file of the same or a higher version, and the maker of a folder
# made beforehand could have put such a Tesmar1.exe there. The programs
# also carry their version and language in the File table (from their
# version resources), which wixl leaves empty: an older or unversioned file
# of that name is replaced even when REINSTALLMODE is given otherwise.
#
# Upgrade: wixl cannot make a version range inclusive at its top; the row
# that finds the installed product is written anew with both ends
# inclusive (256 + 512). It is part of the table's key, so no UPDATE.
upgrade_code=$(msiinfo export "$out.part" Property | tr -d '\r' | awk -F '\t' '$1 == "UpgradeCode" { print $2 }')
[[ -n $upgrade_code ]] || { echo "no UpgradeCode in the package" >&2; exit 1; }
# wixl hashes every file; a versioned file must not be hashed (ICE60).
file_versions=()
for entry in PelmoraExe:Pelmora.exe Tesmar1Exe:Tesmar1.exe Tesmar0Exe:Tesmar0.exe; do
    version_and_language=$(/usr/bin/python3 "$here/file-version.py" "$dist/${entry#*:}") || exit 1
    IFS=$'\t' read -r file_version file_language <<<"$version_and_language"
    file_versions+=(-q "UPDATE \`File\` SET \`Version\` = '$file_version', \`Language\` = '$file_language'
                        WHERE \`File\` = '${entry%%:*}'"
                    -q "DELETE FROM \`MsiFileHash\` WHERE \`File_\` = '${entry%%:*}'")
done

# msibuild's arguments for one row of CustomAction (name, type, source,
# target) and one step of InstallExecuteSequence (action, condition,
# sequence), added to the array named first.
add_action() {
    local -n rows=$1
    rows+=(-q "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`) VALUES ('$2', $3, '$4', '$5')")
}
add_step() {
    local -n rows=$1
    rows+=(-q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Condition\`, \`Sequence\`) VALUES ('$2', '$3', $4)")
}

# The logon image (LOGONIMAGE, FITIMAGE=1; Pelmora.wxs): the installed
# Pelmora.exe runs its own command line, as a start-up script would.
# Type 18 (an exe from the File table) + 1024 (deferred: in the script,
# after InstallFiles has put the programs in place) + 2048 (no
# impersonation: as LocalSystem, which may write the logon-background
# folder and the data folder). The Target of an exe action is formatted
# when the script is written, on the installer service's side, so
# [LOGONIMAGE] is the value the service has; the action's exit code is
# checked (no 64), so any code but 0 fails the installation (1603) and
# rolls it back, and the verbose log names the code. Removal runs
# /restore-first /or-stock the same way, before RemoveFiles, but with 64
# (its code ignored): a removal never fails for the image, and never
# during an upgrade (UPGRADINGPRODUCTCODE), which keeps the image. The
# machine gets back what it showed before the install: its first image
# where one was kept; where it had none (no backgroundDefault.jpg, as on a
# plain Windows 7), /or-stock removes the image the package put there and
# Pelmora's shape files and sets OEMBackground to 0 without the policy:
# Windows' own image, as before.
#
# Who may make SYSTEM read a file: for a package that Group Policy
# assigned, Windows Installer runs a repair that an ordinary user starts
# (msiexec /fm {ProductCode} NAME=value) elevated, and passes only secure
# properties to the service. So no property of ours is secure any more
# (only the upgrade table's two, which FindRelatedProducts sets); the
# value an administrator gives on an elevated command line, or a
# transform brings, reaches the service without. A transform stays with
# the installed product, so a user's repair would still see its
# LOGONIMAGE: the action also needs AdminUser, which the installer sets
# only for an administrator (SYSTEM at a Group Policy start included).
# Since Windows Vista it sets AdminUser like Privileged (also for a
# user's repair of an assigned package) unless MSIUSEREALADMINDETECTION
# is 1. RemoveExistingProducts runs at a first install only (the new
# version of an upgrade is one): at a repair an OLDERFOUND a user gives
# would otherwise name a product for SYSTEM to remove.
#
# Only the Windows 7 family (VersionNT 601: Windows 7, Server 2008 R2)
# shows the folder's image at logon. Elsewhere the package installs the
# programs, leaves the image alone and sets no mark, and says so in its
# log (TellImageNotShown sets PelmoraHinweis, which the verbose log shows
# with its text): a deployment to a mixed fleet succeeds and does not try
# again at every start on machines where nothing would change. On Windows
# 8 and later the installer reports 602 or 603 (it has no manifest for
# later versions), never 601.
#
# LOGONIMAGE goes into a command line, so RefuseLogonImage (type 19: an
# error ends the installation) stops it first, before anything changes,
# when it could be more than one file argument: a double quote (a path
# never holds one) would end the quoted argument; a leading / or - is a
# switch once the C runtime has taken the quotes away; a trailing \
# would turn the closing quote into a literal one. A condition has no way
# to write a literal double quote, so it compares with the property
# PelmoraQuote. A character that the program's ANSI code page has no
# place for (such as U+FF02, which Windows turns into ") is refused by
# Pelmora.exe itself (exit code 1), before it changes anything.
runs_image='LOGONIMAGE AND NOT (REMOVE~="ALL") AND AdminUser'
install_image="$runs_image AND VersionNT=601"
refuse_image="$runs_image AND (LOGONIMAGE >< PelmoraQuote OR LOGONIMAGE << \"/\" OR LOGONIMAGE << \"-\" OR LOGONIMAGE >> \"\\\")"
refuse_text='Pelmora: LOGONIMAGE abgelehnt: [LOGONIMAGE] ist kein einzelner Dateipfad (mit ", mit / oder - am Anfang oder mit \ am Ende). Nichts wurde installiert.'
not_shown_text='Pelmora: LOGONIMAGE nicht eingesetzt: Nur Windows 7 zeigt bei der Anmeldung das Bild aus dem Ordner backgrounds, dieses Windows (VersionNT [VersionNT]) sein eigenes. Pelmora ist installiert; das Anmeldebild bleibt, wie es war.'
custom_actions=(
    -q "INSERT INTO \`Property\` (\`Property\`, \`Value\`) VALUES ('PelmoraQuote', '\"')"
    -q "INSERT INTO \`Property\` (\`Property\`, \`Value\`) VALUES ('MSIUSEREALADMINDETECTION', '1')"
    -q "UPDATE \`Property\` SET \`Value\` = 'OLDERFOUND;NEWERFOUND'
        WHERE \`Property\` = 'SecureCustomProperties'"
    -q "UPDATE \`Component\` SET \`Condition\` = '($install_image) OR PELMORAIMAGE' WHERE \`Component\` = 'ImageMark'"
    -q "UPDATE \`InstallExecuteSequence\` SET \`Condition\` = 'NOT Installed' WHERE \`Action\` = 'RemoveExistingProducts'"
)
add_action custom_actions RefuseLogonImage 19 '' "$refuse_text"
add_action custom_actions TellImageNotShown 51 PelmoraHinweis "$not_shown_text"
add_action custom_actions InstallLogonImage 3090 PelmoraExe '/install "[LOGONIMAGE]" /quiet'
add_action custom_actions InstallLogonImageFit 3090 PelmoraExe '/install "[LOGONIMAGE]" /fit /quiet'
add_action custom_actions RestoreFirstImage 3154 PelmoraExe '/restore-first /or-stock /quiet'
add_step custom_actions RefuseLogonImage "$refuse_image" 30
add_step custom_actions TellImageNotShown "$runs_image AND NOT (VersionNT=601)" 31
add_step custom_actions RestoreFirstImage 'REMOVE~="ALL" AND NOT UPGRADINGPRODUCTCODE AND PELMORAIMAGE' 3400
add_step custom_actions InstallLogonImage "$install_image AND NOT (FITIMAGE=\"1\")" 5100
add_step custom_actions InstallLogonImageFit "$install_image AND FITIMAGE=\"1\"" 5101
# A data folder made beforehand (CheckDataFolder, Pelmora.wxs, checks it
# while the script is written): MakeDataFolder (type 1 + 1024 + 2048: a DLL
# from the Binary table, deferred, as LocalSystem) makes a missing one
# right before the script's first step there, owned by SYSTEM with the
# folder's own row of MsiLockPermissionsEx.idt, or checks again the one
# that a user made in between. Wine runs deferred actions only at the end
# of the installation, so there it checks the folder that the package made.
folder_sddl=$(awk -F '\t' '$1 == "DataFolder" { print $4 }' "$here/MsiLockPermissionsEx.idt")
[[ -n $folder_sddl ]] || { echo "no DataFolder row in MsiLockPermissionsEx.idt" >&2; exit 1; }
make_data_folder=()
add_action make_data_folder SetMakeDataFolder 51 MakeDataFolder "[DATADIR]|$folder_sddl"
add_action make_data_folder MakeDataFolder 3073 PelmoraSetup MakeDataFolder
add_step make_data_folder SetMakeDataFolder 'NOT (REMOVE~="ALL")' 1490
add_step make_data_folder MakeDataFolder 'NOT (REMOVE~="ALL")' 3450
# The event source's key goes with the program ("-": the key, at removal).
# Its message file is an expandable string ("#%"), as Windows' own sources
# have it; wixl writes a plain one.
event_source=(
    -q "UPDATE \`Registry\` SET \`Value\` = '#%[#PelmoraExe]' WHERE \`Name\` = 'EventMessageFile'"
    -q "INSERT INTO \`Registry\` (\`Registry\`, \`Root\`, \`Key\`, \`Name\`, \`Component_\`)
        VALUES ('EventSourceKey', 2, 'SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Pelmora', '-', 'MainProgram')"
)
(
    cd "$here"  # msibuild reads tables from the current folder
    msibuild "$out.part" \
        -i MsiLockPermissionsEx.idt RemoveFile.idt \
        "${file_versions[@]}" \
        "${custom_actions[@]}" \
        "${event_source[@]}" \
        "${make_data_folder[@]}" \
        -q "INSERT INTO \`Property\` (\`Property\`, \`Value\`) VALUES ('REINSTALLMODE', 'amus')" \
        -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'OLDERFOUND'" \
        -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMin\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`)
            VALUES ('$upgrade_code', '0.0.0', '$version', 768, 'OLDERFOUND')" \
        -s Pelmora ZORVAN "Intel;1031"  # wixl writes the language as 1033
)
mv "$out.part" "$out"
