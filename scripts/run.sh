#!/usr/bin/env bash
# Builds everything and starts Pelmora (its x64 build) under Wine, in a Wine
# prefix of its own below build/run that stands for a Windows 7 with the
# package (build/dist/Pelmora.msi) installed, which lays out the program's
# data folder. Without a display it runs on a virtual one and saves a
# screenshot to build/run/screen.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" >/dev/null

run=$root/build/run
prefix=$run/prefix
wine64=/usr/lib/wine/wine64
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$run"

if [[ -z ${DISPLAY:-} ]]; then
  displayfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$displayfile" >"$run/xvfb.log" 2>&1 &
  xvfb=$!
  trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 100); do [[ -s $displayfile ]] && break; sleep 0.1; done
  export DISPLAY=:$(tr -d '\n' <"$displayfile")
  rm -f "$displayfile"
  echo "no display: running on the virtual display $DISPLAY"
fi

if [[ ! -f $prefix/system.reg ]]; then
  echo "making the Wine prefix $prefix (once)"
  "$root/scripts/wine/make-prefix.sh" "$prefix" "$wine64" >"$run/wineboot.log" 2>&1
fi
# Installed anew at every run: a rebuilt package replaces the one before.
package=$root/build/dist/Pelmora.msi
"$wine64" msiexec /i "Z:${package//\//\\}" /qn >"$run/msiexec.log" 2>&1 </dev/null

echo "starting Pelmora"
"$wine64" "$root/build/dist/x64/Pelmora.exe" >"$run/pelmora.log" 2>&1 &
program=$!
if [[ -n ${xvfb:-} ]]; then
  sleep 8
  /usr/bin/import -display "$DISPLAY" -window root "$run/screen.png" && echo "screenshot: $run/screen.png"
fi
wait $program
