#!/bin/bash
# The test driver against a window whose thread is busy for a while after
# it shows (standins/busy.cpp), as a file dialog filling its list on a loaded
# machine: the driver waits for it to answer within its patience, and names
# the message it gave up on in hex when the patience is shorter; a stretch
# in which the wineserver stood still does not count against the window.
# usage: test_driver.sh <builddir>    (after setup.sh <builddir>)
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
source "$(dirname "$0")/lib.sh"

e2e_start "$1" || exit 1
busy=$E2E_TMP/busy.exe
"$E2E_MINGW_GXX" -static -O2 -Wall -mwindows -o "$busy" "$E2E_DIR/standins/busy.cpp" ||
    fail "the busy stand-in builds"

# busy_window <caption> <ms>: starts a stand-in busy for that long once its
# window shows.
busy_window() {
    e2e_wine "$busy" "$2" "$1"
    e2e_drive wait "$1" 60000 >/dev/null || fail "the busy window '$1' appears"
}

# The edit answers only once the 12 s are over: a driver that gives up after
# a few seconds fails here.
busy_window Busy1 12000
if out=$(e2e_drive control Busy1 100 2>"$E2E_TMP/control.err"); then
    expect_eq "a busy window's control is read once it answers" ready "$(e2e_field text "$out")"
else
    check_bad "a busy window's control is read once it answers: $(cat "$E2E_TMP/control.err")"
fi

# A patience shorter than the busy time: the driver fails, naming the first
# message it sends, BM_GETCHECK (240), in hex.
busy_window Busy2 120000
rc=0
E2E_DRIVER_PATIENCE_MS=1500 e2e_drive control Busy2 100 >/dev/null 2>"$E2E_TMP/control.err" || rc=$?
expect_eq "a short patience ends in a failure" 1 "$rc"
# (A stretch in which the driver stood still on a loaded machine is told after it.)
failure=$(tr -d '\r' <"$E2E_TMP/control.err")
expect_eq "the failure names the message in hex" \
    "driver control: window does not answer message 0xF0 within 1500 ms" "${failure%% (and *}"

# A wineserver that stands still (as on a machine under heavy load) stops the
# program and the driver alike: that stretch does not count against the
# window. The driver looks for a window that a stand-in starting meanwhile
# shows; the server stands still for 15 s, longer than the driver's 12 s of
# patience, and the window shows after it (the stand-in's start, under load,
# comes out of what is left).
server=
for pid in $(pgrep wineserver); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" && server=$pid
done
[[ -n $server ]] || fail "the prefix's wineserver is found"
E2E_DRIVER_PATIENCE_MS=12000 e2e_drive control Late 100 >"$E2E_TMP/late.out" 2>"$E2E_TMP/late.err" &
driver=$!
# The driver is looking once its process has its window functions loaded
# (a second more for its start): the stretch must fall into its patience.
looking=
for ((i = 0; i < 600 && !looking; i++)); do
    for pid in $(pgrep -x driver.exe); do
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" &&
            grep -qi user32.dll "/proc/$pid/maps" 2>/dev/null && looking=$pid
    done
    [[ -n $looking ]] || sleep 0.1
done
[[ -n $looking ]] || fail "the driver starts"
sleep 1
e2e_wine "$busy" 0 Late
kill -STOP "$server"
sleep 15
kill -CONT "$server"
rc=0
wait "$driver" || rc=$?
expect_eq "a stretch in which the server stood still is not counted: $(cat "$E2E_TMP/late.err")" 0 "$rc"
expect_eq "the late window's control is read" ready "$(e2e_field text "$(cat "$E2E_TMP/late.out")")"

e2e_finish
