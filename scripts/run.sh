#!/usr/bin/env bash
# Builds everything and starts Pelmora (its x64 build) under Wine, in a Wine
# prefix of its own below build/run that stands for a Windows 7 with the
# package (build/dist/Pelmora.msi) installed, which lays out the program's
# data folder. Ends when Pelmora ends.
#
# Without a display, Pelmora runs in a Wine desktop window (so that its
# windows have frames and captions) on a virtual display, which a VNC server
# shows on localhost only; the script prints how to connect.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" >/dev/null

run=$root/build/run
prefix=$run/prefix
wine64=/usr/lib/wine/wine64
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$run"
# The Wine desktop's size, and the virtual display's.
desktop_size=1024x768

# wait_for_line <file> <pattern> <seconds> <pid>: the first line of the file
# that matches, once the process has written it; fails when the process ends
# or the time is up first.
wait_for_line() {
  local deadline=$((SECONDS + $3)) line
  while ((SECONDS < deadline)) && kill -0 "$4" 2>/dev/null; do
    line=$(grep -m1 -e "$2" "$1" 2>/dev/null) && { printf '%s\n' "$line"; return 0; }
    sleep 0.2
  done
  return 1
}

# stop_virtual_display: ends Wine, the VNC server and the virtual display,
# and returns once they are gone.
# shellcheck disable=SC2317  # run by the EXIT trap
stop_virtual_display() {
  { wineserver -k && wineserver -w; } 2>/dev/null || true
  local pid
  for pid in ${vnc:-} ${xvfb:-}; do
    { kill "$pid" && wait "$pid"; } 2>/dev/null || true
  done
}

headless=
if [[ -z ${DISPLAY:-} ]]; then
  headless=1
  "$root/scripts/deps.sh" xvfb x11vnc
  trap stop_virtual_display EXIT
  trap 'exit 130' INT TERM
  # -displayfd picks a free display and reports it once the server is ready.
  Xvfb -displayfd 3 -screen 0 "${desktop_size}x24" -nolisten tcp 3>"$run/display" >"$run/xvfb.log" 2>&1 &
  xvfb=$!
  number=$(wait_for_line "$run/display" '^[0-9]' 30 "$xvfb") || { echo "Xvfb did not start, see $run/xvfb.log" >&2; exit 1; }
  export DISPLAY=:$number
  # x11vnc takes the first free port from 5900 on and names it once it listens.
  x11vnc -display "$DISPLAY" -localhost -nopw -forever -shared >"$run/x11vnc.log" 2>&1 &
  vnc=$!
  port=$(wait_for_line "$run/x11vnc.log" '^PORT=' 60 "$vnc") || { echo "x11vnc did not start, see $run/x11vnc.log" >&2; exit 1; }
  port=${port#PORT=}
fi

if [[ ! -f $prefix/system.reg ]]; then
  echo "making the Wine prefix $prefix (once)"
  "$root/scripts/wine/make-prefix.sh" "$prefix" "$wine64" >"$run/wineboot.log" 2>&1
fi
# Installed anew at every run: a rebuilt package replaces the one before.
# The twin with the 64-bit custom action: this Wine runs no 32-bit DLL.
package=$root/build/dist/x64/Pelmora.msi
"$wine64" msiexec /i "Z:${package//\//\\}" /qn >"$run/msiexec.log" 2>&1 </dev/null

# Wine puts every program of the prefix into the named desktop window while
# Explorer's Desktop value names one; with a display of its own, the windows
# go straight onto it as before.
explorer='HKCU\Software\Wine\Explorer'
if [[ -n $headless ]]; then
  "$wine64" reg add "$explorer\\Desktops" /v Pelmora /d "$desktop_size" /f >"$run/reg.log" 2>&1 </dev/null
  "$wine64" reg add "$explorer" /v Desktop /d Pelmora /f >>"$run/reg.log" 2>&1 </dev/null
elif grep -q '^"Desktop"="Pelmora"' "$prefix/user.reg"; then
  "$wine64" reg delete "$explorer" /v Desktop /f >"$run/reg.log" 2>&1 </dev/null
fi

echo "starting Pelmora"
"$wine64" "$root/build/dist/x64/Pelmora.exe" >"$run/pelmora.log" 2>&1 &
program=$!
if [[ -n $headless ]]; then
  cat <<EOF
no display: Pelmora runs on the virtual display $DISPLAY, shown by a VNC server
on localhost port $port (no password; only this machine can connect).
  on this machine:     vncviewer localhost::$port
  from another one:    ssh -L $port:localhost:$port <you>@<this machine>
                       then there: vncviewer localhost::$port
This ends when Pelmora ends.
EOF
fi
status=0
wait $program || status=$?
echo "Pelmora ended (exit code $status)"
exit "$status"
