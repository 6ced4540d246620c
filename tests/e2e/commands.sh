# shellcheck shell=bash disable=SC2034,SC2154  # names shared with the sourcing script and pelmora.sh
# What the end-to-end tests of the three commands and the install benchmark
# share: source it after lib.sh and pelmora.sh.
#
# The x64 Pelmora.exe is no WOW64 process in the 64-bit prefix, so it takes
# its 32-bit-Windows form: System32 paths and its own registry write.

# Ids and paths come from facts.sh (sourced by lib.sh): $IDC_..., $IDYES,
# $BACKGROUNDS_FOLDER, $RESTART_PROGRAM, $BACKGROUND_SWITCH_KEY, ...

# Captions, escaped for the driver.
FILE_DIALOG=$(e2e_escape 'Hintergrundbild auswählen...')
QUESTION=$(e2e_escape 'Hintergrundbild übernehmen...')
RESTART='Neustart...'
REFUSAL='Hinweis...'

# The buttons in the order button_states prints them.
BUTTONS=(IDC_CHOOSE_IMAGE IDC_RESTORE_STOCK IDC_RESTORE_FIRST IDC_HELP_FIRST IDC_HELP_STOCK IDOK)

# A restart, a command and a sweep of 3.2 s take a while; this bounds a wait
# for what follows a click. A window that opens or closes on a click is given
# WINDOW_TIMEOUT_MS to appear and GONE_TIMEOUT_MS to go. A script may set
# all three higher before sourcing this, as under emulation in the test VM.
COMMAND_TIMEOUT_MS=${COMMAND_TIMEOUT_MS:-20000}
WINDOW_TIMEOUT_MS=${WINDOW_TIMEOUT_MS:-15000}
GONE_TIMEOUT_MS=${GONE_TIMEOUT_MS:-5000}

# message_text <line>...: the lines as a message box's text, escaped like the
# driver's output, each line ending in a line feed.
message_text() {
    local line out=
    for line; do out+="$(e2e_escape "$line")\\n"; done
    printf '%s\n' "$out"
}

# The texts of the question and the three restart prompts, as the driver reads them.
QUESTION_TEXT=$(message_text \
    'Wollen Sie dieses Bild als Hintergrundbild ' \
    'übernehmen?                                ')
INSTALL_PROMPT=$(message_text \
    'Um die Einstellungen zu übernehmen,             ' \
    'müssen Sie den Computer jetzt neu starten.      ' \
    '                                                ' \
    'Falls Sie den Computer jetzt nicht neu starten, ' \
    'wird das Hintergrundbild beim nächsten Start    ' \
    'geändert.                                       ' \
    '                                                ' \
    'Wollen Sie den Computer jetzt neu starten? ')
RESTART_LINES=(
    'Um die Einstellungen zu übernehmen,                '
    'müssen Sie den Computer jetzt neu starten.         '
    '                                                   '
    'Falls Sie den Computer jetzt nicht neu starten,    '
    'wird das Hintergrundbild beim nächsten Start       '
    'geändert.                                          '
    '                                                   '
    'Wollen Sie den Computer jetzt neu starten?         ')
STOCK_PROMPT=$(message_text \
    'Das Original Windows Hintergrundbild wurde         ' \
    'wiederhergestellt.                                 ' \
    "${RESTART_LINES[@]}")
FIRST_PROMPT=$(message_text \
    'Das erste Hintergrundbild wurde wiederhergestellt. ' \
    '                                                   ' \
    "${RESTART_LINES[@]}")

# The refusal of a file that lies in the backgrounds folder itself, whatever
# the spelling of its path (the System32 form on both kinds of Windows).
IN_BACKGROUNDS_TEXT=$(message_text \
    'Das ausgewählte Bild liegt schon im Ordner        ' \
    'C:\Windows\System32\oobe\info\backgrounds         ' \
    '                                                  ' \
    'Wählen Sie bitte ein Bild aus einem anderen Ordner' \
    'aus, zum Beispiel aus Ihrem Ordner "Bilder".      ')

# windows_path <path below drive_c>: its C: path, escaped for the driver.
windows_path() {
    local path=$1
    e2e_escape "C:\\${path//\//\\}"
}

# commands_start_pelmora [working folder]: starts Pelmora.exe (in that
# working folder) and acknowledges the notice; the main dialog is open after.
commands_start_pelmora() {
    if [[ -n ${1:-} ]]; then
        pushd "$1" >/dev/null || fail "entering $1"
        e2e_wine "$exe"
        popd >/dev/null || fail "leaving $1"
    else
        e2e_wine "$exe"
    fi
    e2e_drive wait "$NOTICE" >/dev/null || fail "notice dialog '$NOTICE' appears"
    e2e_drive tick "$NOTICE" $IDC_NOTICE_READ >/dev/null || fail "ticking the notice check box"
    e2e_drive click "$NOTICE" $IDOK || fail "clicking IDOK on the notice"
    e2e_drive gone "$NOTICE" 5000 || fail "IDOK ends the notice dialog"
    e2e_drive wait "$MAIN" >/dev/null || fail "main dialog '$MAIN' appears"
}

# commands_open_file_dialog: "Bild auswählen..." opens the file dialog.
commands_open_file_dialog() {
    e2e_drive click "$MAIN" $IDC_CHOOSE_IMAGE || fail "clicking IDC_CHOOSE_IMAGE"
    e2e_drive wait "$FILE_DIALOG" $WINDOW_TIMEOUT_MS >/dev/null || fail "file dialog '$FILE_DIALOG' appears"
}

# commands_choose <path below drive_c>: picks that file in the open file
# dialog; the question whether to take it is open after.
commands_choose() {
    e2e_drive openfile "$FILE_DIALOG" "$(windows_path "$1")" || fail "choosing $1 in the file dialog"
    e2e_drive gone "$FILE_DIALOG" $GONE_TIMEOUT_MS || fail "the file dialog closes after choosing $1"
}

# install_image <what> <path below drive_c> [caption]: picks the file in the
# real file dialog and answers Yes to the question; the restart prompt (or
# the window of that caption) is open after.
install_image() {
    local awaited=${3:-$RESTART}
    commands_open_file_dialog
    commands_choose "$2"
    expect_box "$1: question" "$QUESTION" "IDYES IDNO" question "$QUESTION_TEXT"
    e2e_drive click "$QUESTION" "$IDYES" || fail "$1: answering Yes"
    e2e_drive wait "$awaited" "$COMMAND_TIMEOUT_MS" >/dev/null || fail "$1: '$awaited' appears"
}

# button_states: the six buttons of the main dialog, each as
# NAME=shown|hidden,enabled|disabled, in the order of BUTTONS.
button_states() {
    local list name id line out=() visible enabled
    list=$(e2e_drive controls "$MAIN") || return 1
    for name in "${BUTTONS[@]}"; do
        id=${!name}
        line=$(grep -m1 "^$id " <<<"$list") || return 1
        visible=$(e2e_field visible "$line")
        enabled=$(e2e_field enabled "$line")
        out+=("$name=$( ((visible)) && echo shown || echo hidden),$( ((enabled)) && echo enabled || echo disabled)")
    done
    printf '%s\n' "${out[*]}"
}

# expected_buttons <visibility of the five others: shown|hidden>
#   <IDC_RESTORE_STOCK: enabled|disabled> <IDC_RESTORE_FIRST: enabled|disabled>
# button_states as it must read; the command's own button is always shown.
expected_buttons() {
    local others=$1 stock=$2 first=$3
    echo "IDC_CHOOSE_IMAGE=shown,enabled IDC_RESTORE_STOCK=$others,$stock IDC_RESTORE_FIRST=$others,$first" \
        "IDC_HELP_FIRST=$others,enabled IDC_HELP_STOCK=$others,enabled IDOK=$others,enabled"
}

# foreground_caption: the caption of the window that has the foreground.
foreground_caption() {
    local out
    out=$(e2e_drive foreground) || return 1
    e2e_field text "$out"
}

# SHAPE_NAME_PATTERN: a shape file's name (background<W>x<H>.jpg) or the
# name a foreign one is kept under (Erstes-...); test_shapes.sh tells them.
SHAPE_NAME_PATTERN='^(Erstes-)?background[0-9]+x[0-9]+\.jpg$'

# backgrounds_listing: the file names in the backgrounds folder, sorted,
# without the shape files.
backgrounds_listing() {
    local dir
    dir=$(e2e_unix_path "$BACKGROUNDS_FOLDER") && [[ -d $dir ]] || return 1
    find "$dir" -mindepth 1 -maxdepth 1 -printf '%f\n' | grep -Ev "$SHAPE_NAME_PATTERN" | LC_ALL=C sort |
        tr '\n' ' ' | sed 's/ $//'
}

# expect_backgrounds <what> <name>=<reference file>...: the backgrounds
# folder holds exactly these files besides the shape files, each byte for
# byte the reference (a shape file named here too).
expect_backgrounds() {
    local what=$1 entry names=() file
    shift
    for entry; do [[ ${entry%%=*} =~ $SHAPE_NAME_PATTERN ]] || names+=("${entry%%=*}"); done
    local want
    want=$(printf '%s\n' "${names[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
    expect_eq "$what: files in the backgrounds folder" "$want" "$(backgrounds_listing)"
    for entry; do
        file=$(e2e_unix_path "$BACKGROUNDS_FOLDER\\${entry%%=*}") && [[ -f $file ]] || continue
        expect_true "$what: ${entry%%=*} is $(basename "${entry#*=}") byte for byte" cmp -s "${entry#*=}" "$file"
    done
}

# expect_switch <what> <0x0|0x1>: the background switch in the registry.
expect_switch() {
    expect_eq "$1: $BACKGROUND_SWITCH_VALUE" "$2" "$(e2e_reg_query "$BACKGROUND_SWITCH_KEY" "$BACKGROUND_SWITCH_VALUE")"
}

# box_buttons <driver msgbox output>: the box's buttons, e.g. "IDYES IDNO".
box_buttons() { sed -n 's/^buttons=//p' <<<"$1"; }

# expect_box <what> <caption> <buttons> <icon> <escaped text>: the message
# box that is open now, owned by the main dialog.
expect_box() {
    local what=$1 caption=$2 buttons=$3 icon=$4 text=$5 box
    box=$(e2e_drive msgbox "$caption") || fail "$what: message box '$caption' appears"
    expect_eq "$what: text" "$text" "$(e2e_field text "$box")"
    expect_eq "$what: buttons" "$buttons" "$(box_buttons "$box")"
    expect_eq "$what: icon" "$icon" "$(e2e_field icon "$box")"
    expect_eq "$what: owner" "$MAIN" "$(e2e_field owner "$box")"
}

# answer_box <what> <caption> <button id>: presses the button; the window goes.
answer_box() {
    e2e_drive click "$2" "$3" || fail "$1: pressing $3 in '$2'"
    e2e_drive gone "$2" $GONE_TIMEOUT_MS || fail "$1: '$2' closes"
}

# end_command <what> <caption> <button id>: answers the command's last
# window and waits until its handler has returned, so that what the handler
# does after the window is done too.
end_command() {
    answer_box "$@"
    e2e_drive idle "$MAIN" || fail "$1: the main dialog takes messages again"
}

# make_image <file> <WxH> <seed>: a JPEG of real photographic noise, which
# compresses badly, so that a small picture already has a realistic size.
make_image() {
    mkdir -p "$(dirname "$1")"
    "$E2E_CONVERT" -seed "$3" -size "$2" plasma:fractal -quality 92 "jpeg:$1"
}

# make_image_of_size <file> <bytes> <seed> [WxH, default 800x600]: a JPEG
# of exactly that size: a picture that fits, padded after its end marker
# (viewers ignore the rest).
make_image_of_size() {
    mkdir -p "$(dirname "$1")"
    "$E2E_CONVERT" -seed "$3" -size "${4:-800x600}" plasma:fractal -define "jpeg:extent=$(($2 / 1024))kb" "jpeg:$1" &&
        (($(stat -c %s "$1") <= $2)) && truncate -s "$2" "$1"
}

# expect_main_has_foreground <when>: at once, or after a moment: Wine
# without a window manager lets a closed window keep the foreground until
# it is withdrawn.
expect_main_has_foreground() {
    local got i
    for ((i = 0; i < 10; i++)); do
        got=$(foreground_caption) && [[ $got == "$MAIN" ]] && break
        sleep 0.3
    done
    expect_eq "$1: the main dialog has the foreground" "$MAIN" "$got"
}

# run_command <name> <button id>: clicks the command's button and waits for
# its restart prompt.
run_command() {
    e2e_drive click "$MAIN" "$2" || fail "$1: clicking $2"
    e2e_drive wait "$RESTART" $COMMAND_TIMEOUT_MS >/dev/null || fail "$1: restart prompt '$RESTART' appears"
}

# temp_copies: how many fitting copies are left in the users' temporary folders.
temp_copies() { find "$E2E_C/users" -path '*/Temp/Pelmora-*' 2>/dev/null | wc -l; }

# expect_fitting_jpeg_installed <what> <source> <width> <height>: the active
# image is a JPEG within the limit and a 1366 x 768 screen, with the source's
# aspect; the source ($ref/<source>, chosen as C:\Bilder\<source>) is
# unchanged and no temporary copy is left.
expect_fitting_jpeg_installed() {
    local what=$1 source=$2 width=$3 height=$4 active got w h
    active=$(e2e_unix_path "$ACTIVE_IMAGE")
    got=$(identify -format '%m %w %h' "$active" 2>/dev/null)
    read -r format w h <<<"$got"
    expect_eq "$what: the installed image is a JPEG" JPEG "${format:-}"
    expect_true "$what: within 249,856 bytes" test "$(stat -c %s "$active")" -le 249856
    expect_true "$what: no larger than the screen (${w:-?} x ${h:-?})" test "${w:-9999}" -le 1366 -a "${h:-9999}" -le 768
    expect_true "$what: aspect kept (${w:-?} x ${h:-?} from $width x $height)" \
        test $(( (${w:-0} * height - ${h:-0} * width) ** 2 )) -le $(( (width + height) ** 2 ))
    expect_true "$what: the chosen file is unchanged" cmp -s "$ref/$source" "$E2E_C/Bilder/$source"
    expect_eq "$what: no temporary copy left" 0 "$(temp_copies)"
}
