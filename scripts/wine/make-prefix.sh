#!/usr/bin/env bash
# Makes a Wine prefix that stands for a Windows 7 (64-bit): Wine's own
# set-up, the dialogs' font, and the system32\oobe folder that every
# Windows 7 has. The one recipe for the run script, the end-to-end tests
# and the virtual machine.
#
# usage: make-prefix.sh <prefix> [wine64 loader]
# Needs DISPLAY (wineboot may open windows). Prints Wine's output to
# stdout/stderr; the caller decides where it goes.
set -euo pipefail
[[ $# -ge 1 && $# -le 2 ]] || { echo "usage: $0 <prefix> [wine64 loader]" >&2; exit 2; }
prefix=$1
wine64=${2:-/usr/lib/wine/wine64}
fonts=/usr/share/wine/fonts  # fonts-wine; this Wine does not find them by itself

export WINEPREFIX=$prefix WINEDEBUG=-all LC_ALL=C.UTF-8
# No Mono/Gecko install prompt in a headless run, and no menu entries
# written into the host's home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

"$wine64" wineboot -i </dev/null
# Windows 7 has the dialogs' "Microsoft Sans Serif"; Wine's stand-in is much
# wider and clips texts, its Tahoma fits.
cp "$fonts"/tahoma*.ttf "$prefix/drive_c/windows/Fonts/"
"$wine64" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v 'Microsoft Sans Serif' /d Tahoma /f </dev/null
# The registry is written out when the server ends: wait for that before
# anybody copies the prefix.
wineserver -w
[[ -f $prefix/system.reg ]] || { echo "wineboot left no registry in $prefix" >&2; exit 1; }
mkdir -p "$prefix/drive_c/windows/system32/oobe"
