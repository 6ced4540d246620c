#!/usr/bin/env bash
# Collects the built Windows programs into a dist folder and packages them:
#   <dist>/Pelmora.exe        the 32-bit program we ship
#   <dist>/x64/Pelmora.exe    a 64-bit build, which runs under wine64 here
#   <dist>/Tesmar1.exe, Tesmar0.exe
#   <dist>/PelmoraSetup.dll   the package's custom action (x64/: a 64-bit one)
#   <dist>/Pelmora.msi        the Windows Installer package of the three
#   <dist>/x64/Pelmora.msi    the same with the 64-bit custom action, for the
#                             host's Wine, which runs no 32-bit DLL
# With a code-signing certificate (PELMORA_SIGN_PFX and PELMORA_SIGN_PASSWORD,
# see sign.sh) the programs are signed before they go into the package, and
# then the package itself.
#
# usage: dist.sh <build folder> <dist folder>
#   build folder: holds win-i686/ and win-x86_64/ as scripts/build.sh makes them
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 <build folder> <dist folder>" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
dist=$2

mkdir -p "$dist/x64"
cp "$build/win-i686/Pelmora.exe" "$dist/Pelmora.exe"
cp "$build/win-x86_64/Pelmora.exe" "$dist/x64/Pelmora.exe"
cp "$build/win-x86_64/Tesmar1.exe" "$build/win-x86_64/Tesmar0.exe" "$dist/"
cp "$build/win-i686/installer/PelmoraSetup.dll" "$dist/PelmoraSetup.dll"
cp "$build/win-x86_64/installer/PelmoraSetup.dll" "$dist/x64/PelmoraSetup.dll"

sign=false
if [[ -z ${PELMORA_SIGN_PFX:-} ]]; then
    echo "unsigned: PELMORA_SIGN_PFX names no code-signing certificate"
else
    sign=true
    [[ -n ${PELMORA_SIGN_TIMESTAMP_URL:-} ]] ||
        echo "signed without a time stamp: PELMORA_SIGN_TIMESTAMP_URL names no time-stamp server"
    "$root/scripts/release/sign.sh" "$dist/Pelmora.exe" "$dist/x64/Pelmora.exe" "$dist/Tesmar1.exe" "$dist/Tesmar0.exe" \
        "$dist/PelmoraSetup.dll" "$dist/x64/PelmoraSetup.dll"
fi
"$root/installer/build-msi.sh" "$dist" "$build/win-i686/images" "$dist/Pelmora.msi"
"$root/installer/build-msi.sh" "$dist" "$build/win-i686/images" "$dist/x64/Pelmora.msi" "" "$dist/x64/PelmoraSetup.dll"
if $sign; then
    "$root/scripts/release/sign.sh" "$dist/Pelmora.msi" "$dist/x64/Pelmora.msi"
    echo "signed: $(cd "$dist" && find . -name '*.exe' -o -name '*.msi' | sort | tr '\n' ' ')"
fi
