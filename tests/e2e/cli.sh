# shellcheck shell=bash
# The command line's checks, shared by the end-to-end test and the VM
# scenario: source it after lib.sh, pelmora.sh and commands.sh, with $exe
# set to the installed Pelmora.exe.

RECORD="$DATA_FOLDER\\Pelmora.log"
# A quiet run ends by itself; a cold Wine start on a busy machine takes a
# while. The VM, where everything is emulated, sets a longer bound first.
CLI_TIMEOUT_S=${CLI_TIMEOUT_S:-60}

# run_cli <what> <expected exit code> <argument>...: runs the program with
# these arguments and waits for it to end by itself. A quiet run that
# showed a window would wait for a click and never end.
run_cli() {
    local what=$1 want=$2
    shift 2
    e2e_wine "$exe" "$@"
    if e2e_wait_exit "$E2E_PID" "$CLI_TIMEOUT_S"; then
        expect_eq "$what: exit code" "$want" "$E2E_EXIT_CODE"
    else
        check_bad "$what: the program ends by itself within $CLI_TIMEOUT_S s (no window waits)"
        e2e_dump_state
        wineserver -k
    fi
}

# The record's header line, as a new record starts.
RECORD_HEADER=$'Zeit\tVersion\tKonto\tBefehlszeile\tDatei\tRückgabewert\tBedeutung\tDetail'

# record_lines: the record as UTF-8, without its CR.
record_lines() {
    local file
    file=$(e2e_unix_path "$RECORD") && [[ -f $file ]] || return 1
    # The record is Windows-1252, as every text of the program.
    tr -d '\r' <"$file" | iconv -f WINDOWS-1252 -t UTF-8
}

# last_record: the record's last line from its command line on, its result
# columns put together as "<code> <meaning>[: <detail>]".
last_record() {
    record_lines | tail -n 1 | awk -F'\t' '{
        r = $6 " " $7; if ($8 != "-") r = r ": " $8
        printf "%s\t%s\t%s", $4, $5, r }'
}

# exe_version <exe>: the file version in the program's version resource
# (VS_FIXEDFILEINFO after its signature FEEF04BD), as "a.b.c.d". Plain
# grep and od: the VM has no Python.
exe_version() {
    local at parts
    # The signature and the structure's version 1.0: the code may hold the signature alone.
    at=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe\x00\x00\x01\x00' "$1" | head -n 1 | cut -d: -f1) &&
        [[ -n $at ]] || return 1
    read -ra parts <<<"$(od -An -tu2 -j $((at + 8)) -N 8 "$1")"
    echo "${parts[1]}.${parts[0]}.${parts[3]}.${parts[2]}"
}

# expect_record <what> <command line> <file> <result>: the last line of the
# record (see last_record), the header as its first line, and the columns
# before the command line: the time with its UTC offset, the version the
# program carries, an account.
expect_record() {
    local line
    expect_eq "$1: record line" "$(printf '%s\t%s\t%s' "$2" "$3" "$4")" "$(last_record)"
    expect_eq "$1: the record's header" "$RECORD_HEADER" "$(record_lines | head -n 1)"
    line=$(record_lines | tail -n 1)
    expect_true "$1: the record line starts with the time and its UTC offset" \
        grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[-+][0-9]{2}:[0-9]{2}'$'\t' <<<"$line"
    expect_eq "$1: the record's version is the program's" "$(exe_version "$exe")" "$(cut -f 2 <<<"$line")"
    expect_true "$1: the record names an account" grep -qvxE -- '-?' <<<"$(cut -f 3 <<<"$line")"
}

# expect_record_reason <what> <command line> <file> <result> <number>: as
# expect_record, for a line whose detail is Windows' reason: its words (in
# the system's language) are not compared, its number in brackets is.
expect_record_reason() {
    local actual
    actual=$(last_record)
    expect_eq "$1: record line before the reason" "$(printf '%s\t%s\t%s: ' "$2" "$3" "$4")" \
        "${actual:0:$(($(printf '%s\t%s\t%s: ' "$2" "$3" "$4" | wc -c)))}"
    expect_eq "$1: Windows' reason ends with its number" "$5" "$(sed -nE 's/.* \(([0-9]+)\)$/\1/p' <<<"$actual")"
}

# Wine 8's event-log calls are stubs that print what a program reports:
# RegisterEventSourceW's source and ReportEventW's type and ID on advapi's
# fixme lines, each string on the eventlog channel (err: an error, warn: a
# warning, trace: information). Give it to a run as its WINEDEBUG.
EVENT_WINEDEBUG=-all,fixme+advapi,+eventlog

# event_strings: the strings of the last run's events, one a line, as Wine
# prints them (debugstr_w: a backslash doubled, a letter beyond ASCII as a
# backslash and its four hex digits).
event_strings() {
    sed -nE 's/^([0-9a-f]+:)?(err|warn|trace):eventlog:ReportEventW L"(.*)"\r?$/\3/p' "$E2E_TMP/logs/Pelmora.err"
}

# wine_debugstr <text>: the UTF-8 text as Wine prints a string of the
# program's (Windows-1252) letters, see event_strings.
wine_debugstr() {
    sed -e 's/\\/\\\\/g' -e 's/"/\\"/g' -e 's/ä/\\00e4/g' -e 's/ö/\\00f6/g' -e 's/ü/\\00fc/g' \
        -e 's/ß/\\00df/g' -e 's/Ä/\\00c4/g' -e 's/Ö/\\00d6/g' -e 's/Ü/\\00dc/g' <<<"$1"
}

# expect_event <what> <level> <event id> <string 3>...<string 7>: the last
# run (run with WINEDEBUG=$EVENT_WINEDEBUG) reported exactly one event,
# source Pelmora, of this level (error, warning, information) and ID, with
# seven strings: the version the program carries, an account, then these;
# filed under the user SID of the account that ran it.
expect_event() {
    local what=$1 level=$2 id=$3 log=$E2E_TMP/logs/Pelmora.err reports type class strings sid
    shift 3
    declare -A types=([error]=0x0001 [warning]=0x0002 [information]=0x0004)
    declare -A classes=([error]=err [warning]=warn [information]=trace)
    expect_true "$what: the event source is Pelmora" grep -qE 'fixme:advapi:RegisterEventSourceW \(.*L"Pelmora"\)' "$log"
    reports=$(sed -nE 's/.*fixme:advapi:ReportEventW \([^,]*,(0x[0-9a-f]{4}),0x[0-9a-f]{4},0x([0-9a-f]{8}),.*/\1 \2/p' "$log")
    expect_eq "$what: one event, its type and ID" "${types[$level]} $(printf '%08x' "$id")" "$reports"
    # The user SID it is filed under: the pointer ReportEventW was handed, not null.
    sid=$(sed -nE 's/.*fixme:advapi:ReportEventW \(([^,]*,){4}([^,]*),.*/\2/p' "$log")
    expect_true "$what: filed under a user SID ($sid)" grep -qvxE '0*|\(nil\)' <<<"$sid"
    class=$(sed -nE 's/^([0-9a-f]+:)?(err|warn|trace):eventlog:ReportEventW .*/\2/p' "$log" | sort -u)
    expect_eq "$what: the strings on the channel of the level" "${classes[$level]}" "$class"
    strings=$(event_strings)
    expect_eq "$what: seven strings" 7 "$(grep -c '' <<<"$strings")"
    expect_eq "$what: the first string is the program's version" "$(exe_version "$exe")" "$(head -n 1 <<<"$strings")"
    expect_true "$what: the second string names an account" grep -qvxE -- '-?' <<<"$(sed -n 2p <<<"$strings")"
    local expected="" text
    for text in "$@"; do expected+=$(wine_debugstr "$text")$'\n'; done
    expect_eq "$what: the strings after the account" "${expected%$'\n'}" "$(tail -n +3 <<<"$strings")"
}

# expect_no_event <what>: the last run reported none.
expect_no_event() {
    expect_eq "$1: no event" "" "$(grep -E 'ReportEventW' "$E2E_TMP/logs/Pelmora.err")"
}
