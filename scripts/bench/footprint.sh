#!/usr/bin/env bash
# Prints the footprint of a release build (run scripts/build.sh first):
#  - the sizes of Pelmora.exe, the switch programs and the package, against
#    their goals;
#  - the main program's start-up until its notice dialog is visible under
#    Wine, as a ratio to a bare Win32 dialog program with the same manifest
#    (bare-dialog.cpp), both started the same way in the same prefix,
#    alternating, the median of several runs each; the x64 build stands in
#    for the 32-bit one, which cannot run here;
#  - the main program's peak working set at that moment;
#  - the same bare program loading at start-up every DLL the main program
#    imports, also those the main program loads only when a command first
#    calls them: what loading them late saves, apart from the program's own
#    start-up;
#  - the main program's two dialogs alone (program-windows.cpp): what its
#    windows cost, apart from what it does at start-up.
# A benchmark, not a test: it reports and fails only when it cannot measure.
#
# usage: scripts/bench/footprint.sh [--short] [runs, default 15]
# --short: one run of each program without warm-up, in a throw-away copy of
# the end-to-end tests' base prefix (made if missing), no figure judged: the
# tests' check that the benchmark still runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/scripts/bench
dist=$root/build/dist
bench=$root/build/bench
short=
[[ ${1:-} == --short ]] && { short=1; shift; }
runs=${1:-15}
[[ -n $short ]] && runs=1
wine64=/usr/lib/wine/wine64
gxx=x86_64-w64-mingw32-g++
windres=x86_64-w64-mingw32-windres

for file in Pelmora.exe x64/Pelmora.exe Tesmar1.exe Tesmar0.exe Pelmora.msi; do
    [[ -f $dist/$file ]] || { echo "missing $dist/$file: run scripts/build.sh" >&2; exit 1; }
done
mkdir -p "$bench"

# --- sizes ---------------------------------------------------------------------
echo "size                      bytes      goal"
size_row() {
    local size
    size=$(stat -c %s "$dist/$1")
    printf '%-20s %10d %9s  %s\n' "$1" "$size" "$2" "$( ((size <= $3)) && echo met || echo MISSED)"
}
size_row Pelmora.exe 1.2MB 1200000
size_row Tesmar1.exe 200KB 200000
size_row Tesmar0.exe 200KB 200000
size_row Pelmora.msi 1.5MB 1500000

# --- the bare program and the probe ------------------------------------------
if [[ ! -f $bench/bare-imports.exe || $here/bare-dialog.cpp -nt $bench/bare-imports.exe ||
      $here/bare-dialog.rc -nt $bench/bare-imports.exe || $here/plain-dialog-proc.h -nt $bench/bare-imports.exe ]]; then
    cp "$root/Pelmora/res/Pelmora.manifest" "$bench/"
    "$windres" -c 1252 -I "$bench" "$here/bare-dialog.rc" -O coff -o "$bench/bare-dialog.res"
    "$gxx" -Os -static -s -mwindows -o "$bench/bare-dialog.exe" "$here/bare-dialog.cpp" "$bench/bare-dialog.res"
    "$gxx" -Os -static -s -mwindows -DWITH_MAIN_PROGRAM_IMPORTS -o "$bench/bare-imports.exe" \
        "$here/bare-dialog.cpp" "$bench/bare-dialog.res" -lcomctl32 -lcomdlg32 -lshell32 -ladvapi32 -lole32
fi
# The main program's windows alone, from its own resource script and images.
"$windres" -c 1252 -I "$root/Pelmora/res" -I "$root/build/win-x86_64/images" -I "$root/build/win-x86_64/messages" \
    "$root/Pelmora/res/Pelmora.rc" \
    -O coff -o "$bench/program-windows.res"
"$gxx" -Os -static -s -mwindows -I "$root/Pelmora/res" -o "$bench/program-windows.exe" \
    "$here/program-windows.cpp" "$bench/program-windows.res" -lcomctl32
if [[ ! -f $bench/startup-probe.exe || $here/startup-probe.cpp -nt $bench/startup-probe.exe ]]; then
    "$gxx" -O2 -static -s -o "$bench/startup-probe.exe" "$here/startup-probe.cpp" -lpsapi -lshell32
fi

# --- a display and a prefix with the package installed ------------------------
if [[ -n $short ]]; then
    source "$root/tests/e2e/lib.sh"
    if [[ ! -f $root/build/e2e/base-prefix/system.reg || ! -f $root/build/e2e/driver.exe ]]; then
        bash "$root/tests/e2e/setup.sh" "$root/build" >/dev/null || { echo "end-to-end set-up failed" >&2; exit 1; }
    fi
    # Its own display and copy of the base prefix, removed at the end.
    e2e_start "$root/build" 1366x768x24 >/dev/null || { echo "display and prefix do not start" >&2; exit 1; }
    # Its clean-up may meet a server that has ended already: no error here.
    trap 'e2e_stop || true' EXIT
else
    export WINEPREFIX=$bench/prefix WINEDEBUG=-all LC_ALL=C.UTF-8
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$displayfile" >"$bench/xvfb.log" 2>&1 &
    xvfb=$!
    trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -f "$displayfile"' EXIT
    for _ in $(seq 100); do [[ -s $displayfile ]] && break; sleep 0.1; done
    DISPLAY=:$(tr -d '\n' <"$displayfile")
    export DISPLAY

    if [[ ! -f $WINEPREFIX/system.reg ]]; then
        echo "making the Wine prefix $WINEPREFIX (once)"
        "$root/scripts/wine/make-prefix.sh" "$WINEPREFIX" "$wine64" >"$bench/wineboot.log" 2>&1
    fi
fi
# The x64 twin of the package: this Wine runs no 32-bit custom action.
timeout 300 "$wine64" msiexec /i "Z:${dist//\//\\}\\x64\\Pelmora.msi" /qn >"$bench/msiexec.log" 2>&1 </dev/null ||
    { echo "msiexec /i x64/Pelmora.msi /qn failed or did not end" >&2; exit 1; }
# One server for all runs, so that every start finds Wine warm.
wineserver -w
wineserver -p 60

# probe <caption> <exe>: prints "ms peak_kb"
probe() {
    local out
    out=$("$wine64" "$bench/startup-probe.exe" "$1" "Z:${2//\//\\}" 2>"$bench/probe.err" </dev/null) ||
        { echo "probe failed for $2: $(cat "$bench/probe.err")" >&2; exit 1; }
    out=$(tr -d '\r' <<<"$out")
    local ms=${out#ms=} kb=${out#*peak_kb=}
    echo "${ms%% *} $kb"
}

source "$root/scripts/bench/median.sh"
minimum() { sort -n | head -n 1; }

if [[ -z $short ]]; then
    probe Bare "$bench/bare-dialog.exe" >/dev/null  # warm-up, not counted
    probe Hinweis... "$dist/x64/Pelmora.exe" >/dev/null
    probe Bare "$bench/bare-imports.exe" >/dev/null
    probe Hinweis... "$bench/program-windows.exe" >/dev/null
fi
: >"$bench/bare.txt"
: >"$bench/pelmora.txt"
: >"$bench/imports.txt"
: >"$bench/windows.txt"
for ((i = 1; i <= runs; i++)); do
    probe Bare "$bench/bare-dialog.exe" >>"$bench/bare.txt"
    probe Hinweis... "$dist/x64/Pelmora.exe" >>"$bench/pelmora.txt"
    probe Bare "$bench/bare-imports.exe" >>"$bench/imports.txt"
    probe Hinweis... "$bench/program-windows.exe" >>"$bench/windows.txt"
done

bare_ms=$(cut -d' ' -f1 "$bench/bare.txt" | median)
pelmora_ms=$(cut -d' ' -f1 "$bench/pelmora.txt" | median)
pelmora_kb=$(cut -d' ' -f2 "$bench/pelmora.txt" | median)
bare_kb=$(cut -d' ' -f2 "$bench/bare.txt" | median)
# On a busy machine the fastest run shows the start-up with the least noise.
bare_min=$(cut -d' ' -f1 "$bench/bare.txt" | minimum)
pelmora_min=$(cut -d' ' -f1 "$bench/pelmora.txt" | minimum)
imports_ms=$(cut -d' ' -f1 "$bench/imports.txt" | median)
imports_min=$(cut -d' ' -f1 "$bench/imports.txt" | minimum)
imports_kb=$(cut -d' ' -f2 "$bench/imports.txt" | median)
echo
echo "start-up to the visible dialog under Wine ($runs runs each, alternating)"
echo "                          median ms   fastest ms   peak working set"
printf '  bare dialog program    %9.1f   %10.1f   %8d KB\n' "$bare_ms" "$bare_min" "$bare_kb"
printf '  Pelmora (x64 build)    %9.1f   %10.1f   %8d KB\n' "$pelmora_ms" "$pelmora_min" "$pelmora_kb"
awk -v p="$pelmora_ms" -v b="$bare_ms" -v pf="$pelmora_min" -v bf="$bare_min" 'BEGIN {
    r = p / b; printf "  ratio                  %9.2f   %10.2f   goal 1.10 (median): %s\n", r, pf / bf, (r <= 1.10 ? "met" : "MISSED") }'
echo
printf '  bare, all DLLs at once %9.1f   %10.1f   %8d KB\n' "$imports_ms" "$imports_min" "$imports_kb"
awk -v p="$pelmora_ms" -v b="$imports_ms" -v pf="$pelmora_min" -v bf="$imports_min" 'BEGIN {
    printf "  Pelmora to that        %9.2f   %10.2f\n", p / b, pf / bf }'
windows_ms=$(cut -d' ' -f1 "$bench/windows.txt" | median)
windows_min=$(cut -d' ' -f1 "$bench/windows.txt" | minimum)
windows_kb=$(cut -d' ' -f2 "$bench/windows.txt" | median)
echo
printf '  its windows alone      %9.1f   %10.1f   %8d KB\n' "$windows_ms" "$windows_min" "$windows_kb"
awk -v w="$windows_ms" -v b="$bare_ms" -v wf="$windows_min" -v bf="$bare_min" 'BEGIN {
    printf "  those to the bare one  %9.2f   %10.2f\n", w / b, wf / bf }'
awk -v p="$pelmora_ms" -v w="$windows_ms" -v pf="$pelmora_min" -v wf="$windows_min" 'BEGIN {
    printf "  Pelmora to them        %9.2f   %10.2f\n", p / w, pf / wf }'
