#!/usr/bin/env bash
# Installs Debian packages where they are missing: those named, or without
# arguments everything that building, running, testing and benchmarking
# need, the test VM's host tools included, in one apt-get call.
# usage: deps.sh [package...]
#        deps.sh --list     each package of the list and what the scripts
#                           take from it, tab-separated (installs nothing)
set -euo pipefail
source "$(dirname "$0")/vm/lib.sh"

# Each package with the commands the scripts, tests and build steps run from
# it and the Python modules they import from it ("py:<module>"); a library
# gives neither. tests/static/check_deps.py fails on a command or module
# that no line here gives, and on a package a script hands this script that
# is not here.
needs=(
  "cmake: cmake ctest"
  "make: make"
  "g++: g++"
  "libgtest-dev:"
  "libssl-dev:"
  "python3: python3"
  "python3-pefile: py:pefile"
  "python3-pil: py:PIL"
  "g++-mingw-w64-i686: i686-w64-mingw32-g++ i686-w64-mingw32-gcc"
  "g++-mingw-w64-x86-64: x86_64-w64-mingw32-g++ x86_64-w64-mingw32-gcc"
  "binutils-mingw-w64-i686: i686-w64-mingw32-windres i686-w64-mingw32-objdump i686-w64-mingw32-nm i686-w64-mingw32-dlltool i686-w64-mingw32-strip"
  "binutils-mingw-w64-x86-64: x86_64-w64-mingw32-windres x86_64-w64-mingw32-objdump x86_64-w64-mingw32-nm x86_64-w64-mingw32-dlltool x86_64-w64-mingw32-strip"
  "wine: wine wineserver msiexec"
  "wine64: wine64"
  "fonts-wine:"
  "xvfb: Xvfb xvfb-run"
  "x11vnc: x11vnc"
  "imagemagick: convert identify import compare"
  "icoutils: icotool wrestool"
  "wixl: wixl"
  "msitools: msibuild msiinfo msiextract"
  "osslsigncode: osslsigncode"
  "openssl: openssl"
  "procps: pgrep"
  "qemu-system-x86: qemu-system-x86_64"
  "qemu-utils: qemu-img qemu-nbd"
  "seabios:"
  "debootstrap: debootstrap"
  "e2fsprogs: mkfs.ext4 mke2fs e2fsck"
)
# The test VM's host packages are named in scripts/vm/lib.sh too (its
# scripts install them alone): each must be on the list above.
for package in "${VM_HOST_PACKAGES[@]}"; do
  printf '%s\n' "${needs[@]}" | grep -q "^$package:" || { echo "deps.sh: $package is not on the list" >&2; exit 1; }
done

if [[ ${1:-} == --list ]]; then
  for line in "${needs[@]}"; do
    printf '%s\t%s\n' "${line%%:*}" "$(xargs <<<"${line#*:}")"
  done
  exit 0
fi

packages=("${needs[@]%%:*}")
(($#)) && packages=("$@")

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

echo "installing: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
