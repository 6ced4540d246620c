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

# last_record: the record's last line without its time stamp.
last_record() {
    local file
    file=$(e2e_unix_path "$RECORD") && [[ -f $file ]] || return 1
    # The record is Windows-1252, as every text of the program.
    tail -n 1 "$file" | tr -d '\r' | iconv -f WINDOWS-1252 -t UTF-8 | cut -f 2-
}

# expect_record <what> <command> <file> <result>: the last line of the
# record, and its time stamp's form.
expect_record() {
    local file line
    expect_eq "$1: record line" "$(printf '%s\t%s\t%s' "$2" "$3" "$4")" "$(last_record)"
    file=$(e2e_unix_path "$RECORD") && line=$(tail -n 1 "$file" | tr -d '\r')
    expect_true "$1: the record line starts with date and time" \
        grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}'$'\t' <<<"$line"
}
