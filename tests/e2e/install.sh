# shellcheck shell=bash disable=SC2034  # the names are read by the sourcing test
# The Windows Installer package in a test's prefix: source it after lib.sh;
# the functions work once e2e_start has run.
#
#   e2e_install_package               # build/dist/x64/Pelmora.msi: as shipped,
#                                     # but with the 64-bit custom action
#   ... the programs run against the installed data folder ...
#   e2e_uninstall_package

# Where the package puts things, below drive_c. The package is a 32-bit
# one: on 64-bit Windows its program folder is "Program Files (x86)".
PACKAGE_PROGRAM_DIR='Program Files (x86)/Pelmora'
PACKAGE_DATA_DIR=$(e2e_below_c "$DATA_FOLDER")
# Windows lists installed packages there ("Programs and Features"); a
# 32-bit package's entry lands in the 32-bit view.
PACKAGE_UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# The host's Wine is 64-bit only: a 32-bit DLL custom action never returns
# there, so the tests install the shipped package's twin that differs only
# in the 64-bit DLL of its data folder check (the shipped one runs in the
# VM stage).
e2e_host_package() { printf '%s\n' "$E2E_BUILD/dist/x64/Pelmora.msi"; }

# e2e_install_package [package.msi [PROPERTY=value...]]: installs the
# package silently into the scenario's prefix, as an administrator does on
# many machines (msiexec /i ... /qn), with the properties given. Default:
# the package from the build. Fails when msiexec reports a failure;
# E2E_MSIEXEC_RC holds its exit code and $E2E_MSIEXEC_LOG its log
# ($E2E_TMP/logs/msiexec-<n>.log).
e2e_install_package() {
    _e2e_msiexec /i "${1:-$(e2e_host_package)}" "${@:2}"
}

# e2e_uninstall_package [package.msi]: removes the installed package
# silently (msiexec /x ... /qn), as "Programs and Features" would.
e2e_uninstall_package() {
    _e2e_msiexec /x "${1:-$(e2e_host_package)}"
}

# e2e_logon_switches: the background switch and the policy beside it as the
# logon screen reads them (the native view): "OEMBackground=<data>
# UseOEMBackground=<data>", "fehlt" for one that is not there.
e2e_logon_switches() {
    local switch policy
    switch=$(e2e_reg_query "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE" 64) || switch=fehlt
    policy=$(e2e_reg_query "$BACKGROUND_POLICY_KEY" "$BACKGROUND_POLICY_VALUE" 64) || policy=fehlt
    printf 'OEMBackground=%s UseOEMBackground=%s\n' "$switch" "$policy"
}

# e2e_installed_versions: the DisplayVersion of each installed package named
# Pelmora, one a line.
e2e_installed_versions() {
    local out=$E2E_TMP/uninstall-key.out attempt rc
    # No entries at all is no failure here (reg ends with 1: no such key).
    # Any other end without a listing met a busy Wine: asked again, a few
    # times, a second apart.
    for attempt in 1 2 3 4 5; do
        rc=0
        "$E2E_WINE64" reg query "$PACKAGE_UNINSTALL_KEY" /s /reg:32 >"$out" 2>"$E2E_TMP/logs/uninstall-key.err" </dev/null ||
            rc=$?
        { ((rc == 1)) || grep -q '^HKEY_' "$out"; } && break
        sleep 1
    done
    tr -d '\r' <"$out" | awk '
        /^HKEY_/ { name = ""; version = "" }
        $1 == "DisplayName" { name = $3 }
        $1 == "DisplayVersion" { version = $3 }
        name == "Pelmora" && version != "" { print version; name = "" }'
}

E2E_MSIEXEC_RUNS=0

_e2e_msiexec() {
    local action=$1 package
    package=$(cd "$(dirname "$2")" && pwd)/$(basename "$2") || return 1
    shift 2
    E2E_MSIEXEC_RUNS=$((E2E_MSIEXEC_RUNS + 1))
    local log=$E2E_TMP/logs/msiexec-$E2E_MSIEXEC_RUNS
    # The package through Wine's Z: drive, which maps the host's root.
    E2E_MSIEXEC_RC=0
    E2E_MSIEXEC_LOG=$log.log
    "$E2E_WINE64" msiexec "$action" "Z:${package//\//\\}" "$@" /qn /l*v "$(_e2e_windows_path "$log.log")" \
        >"$log.out" 2>"$log.err" </dev/null || E2E_MSIEXEC_RC=$?
    # 3010: done, a restart would complete it; this package never asks for one.
    ((E2E_MSIEXEC_RC == 0))
}

_e2e_windows_path() { printf 'Z:%s\n' "${1//\//\\}"; }
