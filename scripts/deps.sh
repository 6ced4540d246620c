#!/usr/bin/env bash
# Installs Debian packages where they are missing: those named, or without
# arguments what building, running and testing need, the test VM's host
# tools included, in one apt-get call.
# usage: deps.sh [package...]
set -euo pipefail
source "$(dirname "$0")/vm/lib.sh"

packages=(
  cmake make g++ libgtest-dev libssl-dev python3 python3-pefile
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64 fonts-wine xvfb imagemagick
  icoutils wixl msitools osslsigncode openssl
  "${VM_HOST_PACKAGES[@]}"
)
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
