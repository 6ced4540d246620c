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

# pelmora_quit [label]: "Beenden" ends the process.
pelmora_quit() {
    local label=${1:+$1: }
    e2e_drive click "$MAIN" "$IDOK" || fail "${label}clicking Beenden"
    if e2e_wait_exit "$E2E_PID" 10; then
        check_ok "${label}Beenden ends the process (exit code $E2E_EXIT_CODE)"
    else
        check_bad "${label}Beenden ends the process within 10 s"
    fi
}
