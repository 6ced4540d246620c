# Shared functions for the end-to-end tests: source it, don't run it.
#
# Every test runs the program for real under wine64 on its own Xvfb display,
# in its own copy of a base prefix that setup.sh makes once per run, and
# drives the windows with driver.exe (driver/driver.cpp).
#
# Wine output always goes to files: helper processes that Wine starts inherit
# the handles and would keep a pipe open long after the program has ended.
#
# The tests run side by side (ctest -j in scripts/test.sh), so a test must:
# - run every Wine program inside e2e_start's copy of the prefix and on its
#   display (Xvfb picks a free one), never in base-prefix or on :0;
# - write scratch files only below $E2E_TMP, or in a folder of the build that
#   no other test writes (build/e2e/<its own name>, build/bench/<its own>);
#   screenshots under names no other test uses;
# - take shared programs (driver.exe, shutdown.exe, the probes) as setup.sh
#   built them; a helper that builds one builds it into a new file and
#   renames it into place (e2e_build_into), so that no test ever runs or
#   copies a half-written one;
# - wait for states, never for fixed times, with bounds that hold while
#   three more tests and a VM image build share two cores; listen on no
#   fixed port.
#
# shellcheck disable=SC2034  # E2E_* results are read by the sourcing test

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_ROOT=$(cd "$E2E_DIR/../.." && pwd)
# Ids and paths shared with the programs.
source "$E2E_DIR/facts.sh" || exit 1
# What the tests need on the host beyond the build (scripts/deps.sh installs them).
E2E_PACKAGES=(wine wine64 fonts-wine xvfb imagemagick icoutils g++-mingw-w64-x86-64)
# Debian's 64-bit loader is not on PATH.
E2E_WINE64=/usr/lib/wine/wine64
# /usr/local/bin may hold other tools of the same names.
E2E_IMPORT=/usr/bin/import
E2E_CONVERT=/usr/bin/convert
E2E_MINGW_GXX=x86_64-w64-mingw32-g++
# No Mono/Gecko install prompt in a headless run, and no menu entries written
# into the host's home folder.
E2E_DLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

E2E_FAILED=0

# --- reporting --------------------------------------------------------------

check_ok() { echo "ok   - $1"; }

check_bad() {
    echo "FAIL - $1"
    E2E_FAILED=$((E2E_FAILED + 1))
}

# expect_eq <what> <expected> <actual>
expect_eq() {
    if [[ "$2" == "$3" ]]; then
        check_ok "$1"
    else
        check_bad "$1: expected '$2', got '$3'"
    fi
}

# expect_true <what> <command...>: the command's exit status is the check.
expect_true() {
    local what=$1
    shift
    if "$@"; then check_ok "$what"; else check_bad "$what"; fi
}

# fail <message>: a step the rest of the test depends on went wrong; records
# what was on screen and ends the test.
fail() {
    check_bad "$1"
    e2e_dump_state >&2
    exit 1
}

# e2e_finish: the test's exit status, 0 only when every check passed.
e2e_finish() {
    if ((E2E_FAILED)); then
        echo "$E2E_FAILED check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# --- once per run -------------------------------------------------------------

# e2e_build_into <output.exe> <source> <compiler arguments...>: builds the
# program unless it is newer than its source, into a new file that is then
# renamed into place, one builder at a time: the end-to-end and the VM set-up
# may run side by side, and tests may be using the program already.
e2e_build_into() {
    local out=$1 src=$2
    shift 2
    mkdir -p "$(dirname "$out")"
    (
        flock 9
        [[ -e $out && ! $src -nt $out ]] && exit 0
        "$E2E_MINGW_GXX" -o "$out.new.$BASHPID" "$src" "$@" && mv -f "$out.new.$BASHPID" "$out" ||
            { rm -f "$out.new.$BASHPID"; exit 1; }
    ) 9>"$out.lock"
}

# e2e_build_driver <builddir>: sets E2E_DRIVER.
e2e_build_driver() {
    E2E_DRIVER=$1/e2e/driver.exe
    e2e_build_into "$E2E_DRIVER" "$E2E_DIR/driver/driver.cpp" -static -O2 -Wall -luser32 -lgdi32
}

# e2e_build_shutdown_standin <builddir>: <builddir>/e2e/shutdown.exe, a
# shutdown.exe for a test prefix that records its arguments and restarts
# nothing (standins/shutdown.cpp).
e2e_build_shutdown_standin() {
    e2e_build_into "$1/e2e/shutdown.exe" "$E2E_DIR/standins/shutdown.cpp" -static -O2 -Wall -mwindows
}

# e2e_make_base_prefix <builddir>: a fresh prefix standing for Windows 7 x64.
e2e_make_base_prefix() {
    local prefix=$1/e2e/base-prefix logs=$1/e2e/logs
    rm -rf "$prefix"
    mkdir -p "$logs"
    # wineboot may open windows, so it gets a display of its own too.
    _e2e_start_xvfb 1024x768x24 "$logs/xvfb-base.log" || return 1
    local rc=0
    DISPLAY=":$E2E_DISPLAY" "$E2E_ROOT/scripts/wine/make-prefix.sh" "$prefix" "$E2E_WINE64" \
        >"$logs/wineboot.out" 2>"$logs/wineboot.err" || rc=$?
    _e2e_stop_xvfb
    if ((rc)); then
        echo "making the prefix failed (rc $rc), see $logs/wineboot.err" >&2
        return 1
    fi
    _e2e_remove_server_dir "$prefix"
}

# Debian's wineserver keeps its socket in a random temp folder named in
# <prefix>/wineserver and leaves it behind. Copies must not share the base's
# folder, and no test may leave one behind.
_e2e_remove_server_dir() {
    local name
    name=$(cat "$1/wineserver" 2>/dev/null) || return 0
    if [[ $name =~ ^wine-[A-Za-z0-9]{6}$ ]]; then
        rm -rf "${TMPDIR:-/tmp}/$name"
    fi
    rm -f "$1/wineserver"
}

# --- per test -----------------------------------------------------------------

_e2e_start_xvfb() {
    local screen=$1 log=$2 fdfile
    fdfile=$(mktemp)
    # -displayfd picks a free display and reports it once the server is ready.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fdfile" >"$log" 2>&1 &
    E2E_XVFB_PID=$!
    # Several tests start their displays at once on a busy machine: a bound
    # far beyond the fraction of a second a quiet start takes.
    local deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        if [[ -s $fdfile ]] && grep -q $'\n' "$fdfile"; then
            E2E_DISPLAY=$(tr -d '\n' <"$fdfile")
            rm -f "$fdfile"
            return 0
        fi
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$fdfile"
    echo "Xvfb did not start, see $log" >&2
    _e2e_stop_xvfb
    return 1
}

_e2e_stop_xvfb() {
    [[ -n ${E2E_XVFB_PID:-} ]] || return 0
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null
    E2E_XVFB_PID=
}

# e2e_start <builddir> [WxHxD]: own display and own prefix for one scenario.
# Exports WINEPREFIX, DISPLAY, WINEDLLOVERRIDES, WINEDEBUG and sets
# E2E_BUILD, E2E_TMP (scratch dir) and E2E_C (the prefix's drive_c).
# Set E2E_KEEP=1 to keep the scratch dir for a look after the test.
e2e_start() {
    local build screen=${2:-1366x768x24}
    build=$(cd "$1" && pwd) || return 1
    e2e_stop
    E2E_BUILD=$build
    E2E_DRIVER=$build/e2e/driver.exe
    if [[ ! -f $build/e2e/base-prefix/system.reg || ! -f $E2E_DRIVER ]]; then
        echo "run setup.sh $build first" >&2
        return 1
    fi
    trap e2e_stop EXIT
    trap 'exit 130' INT TERM
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
    mkdir -p "$E2E_TMP/logs"
    cp -a "$build/e2e/base-prefix" "$E2E_TMP/prefix" || return 1
    e2e_enter_prefix "$E2E_TMP/prefix" "$screen" || return 1
    _e2e_start_watchdog
}

# e2e_enter_prefix <prefix> <WxHxD>: a display of that size and the prefix's
# wineserver for the scenario whose scratch dir is $E2E_TMP (with logs/).
# Exports WINEPREFIX, DISPLAY, WINEDLLOVERRIDES, WINEDEBUG, LC_ALL; sets E2E_C.
e2e_enter_prefix() {
    _e2e_start_xvfb "$2" "$E2E_TMP/logs/xvfb.log" || return 1
    export WINEPREFIX=$1
    export DISPLAY=:$E2E_DISPLAY
    export WINEDLLOVERRIDES=$E2E_DLLOVERRIDES
    # E2E_WINEDEBUG (e.g. +timestamp,+msgbox,+dialog) traces every Wine
    # process of the scenario into its logs (keep them with E2E_KEEP=1).
    export WINEDEBUG=${E2E_WINEDEBUG:--all}
    # The locale decides Wine's ANSI code page; this one gives Windows-1252.
    export LC_ALL=C.UTF-8
    E2E_C=$WINEPREFIX/drive_c
    # Wine processes started together on a fresh copy would each pick their
    # own server folder (see _e2e_remove_server_dir) and all but one fail;
    # one server start first settles it. It ends by itself once idle.
    wineserver >"$E2E_TMP/logs/wineserver.log" 2>&1
}

# e2e_stop: ends everything e2e_start began; safe to call twice.
e2e_stop() {
    [[ -n ${E2E_TMP:-} ]] || return 0
    touch "$E2E_TMP/stopped"
    _e2e_cleanup "$E2E_TMP" "${E2E_XVFB_PID:-}" "${E2E_KEEP:-}"
    _e2e_stop_xvfb
    E2E_TMP=
}

_e2e_cleanup() {
    local tmp=$1 xvfb=$2 keep=$3
    WINEPREFIX=$tmp/prefix wineserver -k 2>/dev/null
    WINEPREFIX=$tmp/prefix wineserver -w 2>/dev/null
    _e2e_remove_server_dir "$tmp/prefix"
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
    if [[ -n $keep ]]; then
        echo "kept $tmp" >&2
    else
        rm -rf "$tmp"
    fi
}

# A test killed outright (a runner's timeout) runs no trap; a detached
# watchdog then ends its Wine processes and display and removes its files.
_e2e_start_watchdog() {
    local owner=$$ tmp=$E2E_TMP xvfb=$E2E_XVFB_PID
    (
        trap '' HUP INT TERM
        running() { [[ -d $tmp && ! -e $tmp/stopped ]]; }
        while running && kill -0 "$owner" 2>/dev/null; do sleep 1; done
        running && _e2e_cleanup "$tmp" "$xvfb" ""
    ) </dev/null >/dev/null 2>&1 &
    disown $!
}

# e2e_wine <exe> [args...]: starts a Windows program in the background and
# sets E2E_PID; its output lands in $E2E_TMP/logs/<name>.out/.err.
e2e_wine() {
    local name
    name=$(basename "$1" .exe)
    "$E2E_WINE64" "$@" >"$E2E_TMP/logs/$name.out" 2>"$E2E_TMP/logs/$name.err" &
    E2E_PID=$!
}

# e2e_drive <action> [args...]: runs the driver once and prints its stdout;
# its complaint goes to stderr. Texts are escaped both ways: see e2e_escape.
e2e_drive() {
    local out=$E2E_TMP/drive.out err=$E2E_TMP/drive.err rc=0 start=$EPOCHREALTIME
    "$E2E_WINE64" "$E2E_DRIVER" "$@" >"$out" 2>"$err" </dev/null || rc=$?
    # When each action ran and how it ended, for the dump of a failure.
    local end=$EPOCHREALTIME
    [[ -d $E2E_TMP/logs ]] && printf '%(%T)T.%.3s %6d ms rc=%d %s\n' "${start%.*}" "${start#*.}" \
        $(((${end/./} - ${start/./}) / 1000)) "$rc" "$*" >>"$E2E_TMP/logs/driver.times"
    tr -d '\r' <"$out"
    if ((rc)); then
        grep '^driver ' "$err" >&2 || cat "$err" >&2
    fi
    return $rc
}

# e2e_escape <text>: a UTF-8 text as the driver reads and writes it:
# Windows-1252 bytes, \xNN outside printable ASCII, \\ for a backslash.
e2e_escape() {
    local hex ch out=
    hex=$(set -o pipefail
        printf '%s' "$1" | iconv -f UTF-8 -t WINDOWS-1252 | od -An -v -tx1) || return 1
    for hex in $hex; do
        case $hex in
            5c) out+="\\\\" ;;
            0a) out+='\n' ;;
            0d) out+='\r' ;;
            09) out+='\t' ;;
            2[0-9a-f] | [3-6][0-9a-f] | 7[0-9a-e]) printf -v ch '%b' "\\x$hex" && out+=$ch ;;
            *) out+="\\x$hex" ;;
        esac
    done
    printf '%s\n' "$out"
}

# e2e_field <name> <driver output>: the value of name=... in it; text= runs
# to the end of its line, every other field to the next space.
e2e_field() {
    local name=$1 line value
    while IFS= read -r line; do
        [[ $name == text ]] || line=${line%%text=*}
        if [[ $line =~ (^|\ )$name=(.*)$ ]]; then
            value=${BASH_REMATCH[2]}
            [[ $name == text ]] || value=${value%% *}
            printf '%s\n' "$value"
            return 0
        fi
    done <<<"$2"
    return 1
}

# e2e_find_ci <dir> <relative/path>: the real path of a file or folder that
# Windows would find, i.e. matched without regard to case; fails if none.
e2e_find_ci() {
    local path=$1 part match
    local IFS=/
    for part in $2; do
        [[ -n $part ]] || continue
        match=$(find "$path" -mindepth 1 -maxdepth 1 -iname "$part" -print -quit 2>/dev/null)
        [[ -n $match ]] || return 1
        path=$match
    done
    printf '%s\n' "$path"
}

# e2e_screenshot <file.png>
e2e_screenshot() {
    mkdir -p "$(dirname "$1")"
    "$E2E_IMPORT" -display "$DISPLAY" -window root "$1"
}

# e2e_reg_entry <key> <value> [64|32]: prints "<type> <data>" of the value
# in that registry view (default 64), e.g. "REG_DWORD 0x1"; fails when it is
# missing, and then $E2E_TMP/reg.out says why (Wine's reg writes its errors
# to stdout).
e2e_reg_entry() {
    local out=$E2E_TMP/reg.out
    "$E2E_WINE64" reg query "$1" /v "$2" "/reg:${3:-64}" >"$out" 2>"$E2E_TMP/reg.err" </dev/null || return 1
    # "    <name>    REG_<type>    <data>"
    tr -d '\r' <"$out" | awk -v name="$2" '
        { line = $0; sub(/^ +/, "", line) }
        index(line, name "    ") == 1 {
            line = substr(line, length(name) + 5)
            sub(/    /, " ", line)
            print line; found = 1; exit
        }
        END { exit !found }'
}

# e2e_reg_missing <key> <value> <64|32>: reg finds no such value in that view
# (and did not fail for some other reason, such as not knowing the view).
e2e_reg_missing() {
    ! e2e_reg_entry "$1" "$2" "$3" >/dev/null &&
        grep -qs 'Unable to find' "$E2E_TMP/reg.out" "$E2E_TMP/reg.err"
}

# e2e_reg_query <key> <value> [64|32]: prints the value's data, fails when missing.
e2e_reg_query() {
    local entry
    entry=$(e2e_reg_entry "$@") || return 1
    printf '%s\n' "${entry#* }"
}

# e2e_reg_set_dword <key> <value> <data> [64|32]: lays out a DWORD value
# before a program runs.
e2e_reg_set_dword() {
    "$E2E_WINE64" reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f "/reg:${4:-64}" \
        >"$E2E_TMP/reg.out" 2>"$E2E_TMP/reg.err" </dev/null
}

# e2e_wait_exit <pid> <timeout_s>: waits for a process started by e2e_wine;
# sets E2E_EXIT_CODE. Fails when it is still running after the timeout.
e2e_wait_exit() {
    local pid=$1 deadline=$((SECONDS + $2))
    while kill -0 "$pid" 2>/dev/null; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.1
    done
    E2E_EXIT_CODE=0
    wait "$pid" 2>/dev/null || E2E_EXIT_CODE=$?
    return 0
}

# e2e_make_jpeg <file> [WxH]: a small valid JPEG.
e2e_make_jpeg() {
    mkdir -p "$(dirname "$1")"
    "$E2E_CONVERT" -size "${2:-64x48}" gradient:skyblue-seagreen "jpeg:$1"
}

# e2e_dump_state: what a failed test saw, for the log.
e2e_dump_state() {
    [[ -n ${E2E_TMP:-} && -n ${E2E_BUILD:-} ]] || return 0
    local shot
    shot=$E2E_BUILD/e2e/screens/failed-$(basename "$0" .sh)-$$.png
    echo "--- visible windows:"
    e2e_drive windows
    e2e_screenshot "$shot" && echo "--- screenshot: $shot"
    local f
    echo "--- the last driver actions (start, duration, exit code):"
    tail -n 8 "$E2E_TMP/logs/driver.times" 2>/dev/null
    for f in "$E2E_TMP"/logs/*.err; do
        [[ -s $f ]] && { echo "--- $f:"; tail -n 20 "$f"; }
    done
}
