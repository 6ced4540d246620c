# shellcheck shell=bash disable=SC2034  # the names are read by the sourcing test
# Facts the end-to-end tests share with the programs, read from the
# programs' own headers when sourced (lib.sh does), so that no script repeats
# an id or a path:
#
#   Pelmora/res/resource.h        every "#define NAME <number>" as $NAME:
#                                 $IDD_HINWEIS, $IDC_NOTICE_READ, $IDC_LOGO, ...
#   Windows' own button ids       $IDOK $IDCANCEL $IDYES $IDNO
#   Pelmora/storage/DataFolder.h  $STATE_FILE $PLACEHOLDER_IMAGE
#                                 $SWITCH_PROGRAM1 $SWITCH_PROGRAM0, and their
#                                 folder $DATA_FOLDER
#   Pelmora/storage/SystemPaths.* $INFO_FOLDER $BACKGROUNDS_FOLDER
#                                 $ACTIVE_IMAGE $FIRST_IMAGE_COPY
#                                 $PLACEHOLDER_IN_BACKGROUNDS $RESTART_PROGRAM
#                                 (every row of the table): the System32
#                                 form, which is where the files lie natively
#                                 whichever form the program used
#   common/BackgroundSwitch.h     $BACKGROUND_SWITCH_KEY (with its HKLM\ root)
#                                 $BACKGROUND_SWITCH_VALUE
#                                 $BACKGROUND_POLICY_KEY (with its HKLM\ root)
#                                 $BACKGROUND_POLICY_VALUE
#
# Paths are Windows paths ('C:\ProgramData\...'). e2e_unix_path gives a
# path's place in the test's prefix; e2e_escape (lib.sh) gives it as the
# driver reads it.

FACTS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Windows' ids of the standard buttons of dialogs and message boxes.
IDOK=1
IDCANCEL=2
IDYES=6
IDNO=7

_facts_complain() {
    echo "facts.sh: $*" >&2
    return 1
}

# _facts_name <kCamelCase or CamelCase>: CAMEL_CASE.
_facts_name() {
    local name=${1#k}
    name=$(sed -E 's/([a-z0-9])([A-Z])/\1_\2/g' <<<"$name")
    printf '%s\n' "${name^^}"
}

# _facts_literal <C++ string literal body>: its text. Only \\ and \" occur
# in these headers; anything else would be read wrongly, so it is refused.
_facts_literal() {
    local body=$1 out=
    while [[ $body == *\\* ]]; do
        out+=${body%%\\*}
        body=${body#*\\}
        case ${body:0:1} in
            \\ | \") out+=${body:0:1} ;;
            *) _facts_complain "escape \\${body:0:1} in \"$1\"" || return 1 ;;
        esac
        body=${body:1}
    done
    printf '%s\n' "$out$body"
}

_facts_read_ids() {
    local line re='^#define[[:space:]]+([A-Z_][A-Z0-9_]*)[[:space:]]+(-?[0-9]+)[[:space:]]*$'
    while IFS= read -r line; do
        [[ $line =~ $re ]] && printf -v "${BASH_REMATCH[1]}" '%s' "${BASH_REMATCH[2]}"
    done <"$1"
    return 0
}

# _facts_read_strings <header>: every 'constexpr const char* kName = "...";'.
_facts_read_strings() {
    local line name text re='^constexpr const char\* (k[A-Za-z0-9]+) = "(.*)";'
    while IFS= read -r line; do
        [[ $line =~ $re ]] || continue
        name=$(_facts_name "${BASH_REMATCH[1]}")
        text=$(_facts_literal "${BASH_REMATCH[2]}") || return 1
        printf -v "$name" '%s' "$text"
    done <"$1"
}

# The enum SystemPath names the rows of the table kPaths, each a pair of
# literals: the SysNative form, then the System32 form.
_facts_read_system_paths() {
    local header=$1 source=$2 names=() literals=() line in=0 i
    while IFS= read -r line; do
        [[ $line == 'enum class SystemPath {' ]] && { in=1; continue; }
        ((in)) || continue
        [[ $line == '};' ]] && break
        [[ $line =~ ^[[:space:]]*([A-Za-z0-9]+),?[[:space:]]*(//.*)?$ ]] && names+=("${BASH_REMATCH[1]}")
    done <"$header"
    in=0
    while IFS= read -r line; do
        [[ $line == *' kPaths[] = {' ]] && { in=1; continue; }
        ((in)) || continue
        [[ $line == '};' ]] && break
        while [[ $line =~ \"(([^\"\\]|\\.)*)\"(.*)$ ]]; do
            literals+=("$(_facts_literal "${BASH_REMATCH[1]}")") || return 1
            line=${BASH_REMATCH[3]}
        done
    done <"$source"
    ((${#names[@]} > 0 && ${#literals[@]} == 2 * ${#names[@]})) ||
        _facts_complain "${#names[@]} names but ${#literals[@]} paths in $source" || return 1
    for ((i = 0; i < ${#names[@]}; i++)); do
        [[ ${literals[2 * i]} == "C:\\Windows\\SysNative\\"* && ${literals[2 * i + 1]} == "C:\\Windows\\System32\\"* ]] ||
            _facts_complain "row ${names[i]} of $source is not a SysNative/System32 pair" || return 1
        printf -v "$(_facts_name "${names[i]}")" '%s' "${literals[2 * i + 1]}"
    done
}

_facts_read() {
    local pelmora=$FACTS_ROOT/Pelmora
    _facts_read_ids "$pelmora/res/resource.h" &&
        _facts_read_strings "$pelmora/storage/DataFolder.h" &&
        _facts_read_system_paths "$pelmora/storage/SystemPaths.h" "$pelmora/storage/SystemPaths.cpp" &&
        _facts_read_strings "$FACTS_ROOT/common/BackgroundSwitch.h" || return 1
    BACKGROUND_SWITCH_KEY="HKLM\\$BACKGROUND_SWITCH_KEY"
    BACKGROUND_POLICY_KEY="HKLM\\$BACKGROUND_POLICY_KEY"
    DATA_FOLDER=${STATE_FILE%\\*}
    local path
    for path in "$PLACEHOLDER_IMAGE" "$SWITCH_PROGRAM1" "$SWITCH_PROGRAM0"; do
        [[ ${path%\\*} == "$DATA_FOLDER" ]] || _facts_complain "$path is not in $DATA_FOLDER" || return 1
    done
}

# e2e_below_c <windows path>: the path below C:\ with forward slashes, as
# written (no case matching), e.g. "ProgramData/Bild ...".
e2e_below_c() {
    [[ ${1:0:3} == [Cc]:\\ ]] || { _facts_complain "not a C: path: $1"; return 1; }
    local rest=${1:3}
    printf '%s\n' "${rest//\\//}"
}

# e2e_unix_path <windows path>: where the file or folder lies in the test's
# prefix ($E2E_C, set by e2e_start). Parts that exist are matched without
# regard to case, as Windows would; the rest is kept as written, so the path
# can be used to create the file.
e2e_unix_path() {
    local path=$E2E_C rest=$1 part entry name match
    [[ ${rest:0:3} == [Cc]:\\ ]] || { _facts_complain "not a C: path: $1"; return 1; }
    rest=${rest:3}
    local IFS=/
    rest=${rest//\\//}
    for part in $rest; do
        [[ -n $part ]] || continue
        match=
        if [[ -d $path ]]; then
            for entry in "$path"/*; do
                name=${entry##*/}
                [[ ${name,,} == "${part,,}" ]] && { match=$entry; break; }
            done
        fi
        path=${match:-$path/$part}
    done
    printf '%s\n' "$path"
}

_facts_read || return 1
