# shellcheck shell=bash disable=SC2034  # the names are read by the sourcing test
# What the end-to-end tests of Pelmora.exe share: source it after lib.sh,
# with the test's <builddir> argument.
#
# Sets build, exe (the x64 Pelmora.exe) and screens, and names the captions
# the tests use; ids and paths come from facts.sh.

[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
build=$(cd "$1" && pwd) || exit 1
exe=$build/dist/x64/Pelmora.exe
screens=$build/e2e/screens
[[ -f $exe ]] || { echo "missing $exe" >&2; exit 1; }

NOTICE='Hinweis...'
MAIN=Pelmora

# What an installation leaves behind; there is no installer yet.
pelmora_lay_out_install() {
    e2e_make_jpeg "$(e2e_unix_path "$PLACEHOLDER_IMAGE")" || fail "cannot make $PLACEHOLDER_IMAGE"
}

# pelmora_screenshot <name>: a picture for the reader of the log or the
# README, taken in passing; it proves nothing about the program.
pelmora_screenshot() {
    e2e_screenshot "$screens/$1.png" || fail "taking the screenshot $screens/$1.png"
}

# pelmora_no_main_dialog <label>: no visible window is captioned "Pelmora".
pelmora_no_main_dialog() {
    expect_true "$1: no visible '$MAIN' window" e2e_drive gone "$MAIN" 0
}

# pelmora_expect_notice <label>: the notice dialog is up, and the main
# dialog, whose start-up runs it, is not to be seen.
pelmora_expect_notice() {
    e2e_drive wait "$NOTICE" >/dev/null || fail "$1: notice dialog '$NOTICE' appears"
    check_ok "$1: notice dialog '$NOTICE' appears"
    pelmora_no_main_dialog "$1: while the notice shows"
}

# pelmora_pass_notice <label>: the user ticks "Ich habe die Hinweise
# gelesen." and presses "Weiter...", which ends the notice dialog.
pelmora_pass_notice() {
    local label=$1
    e2e_drive tick "$NOTICE" "$IDC_NOTICE_READ" >/dev/null || fail "$label: ticking the notice check box"
    e2e_drive click "$NOTICE" "$IDOK" || fail "$label: clicking 'Weiter...' on the notice"
    e2e_drive gone "$NOTICE" 5000 || fail "$label: 'Weiter...' ends the notice dialog"
}

# pelmora_expect_end <label> <what ends it>: the process ends within 10 s
# with exit code 0.
pelmora_expect_end() {
    if e2e_wait_exit "$E2E_PID" 10; then
        expect_eq "$1: $2 ends the process with exit code" 0 "$E2E_EXIT_CODE"
    else
        check_bad "$1: $2 ends the process within 10 s"
    fi
}

# pelmora_quit [label]: "Beenden" ends the process.
pelmora_quit() {
    local label=${1:-main dialog}
    e2e_drive click "$MAIN" "$IDOK" || fail "$label: clicking Beenden"
    pelmora_expect_end "$label" Beenden
}
