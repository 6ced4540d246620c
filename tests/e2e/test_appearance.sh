#!/bin/bash
# How Pelmora.exe looks under Wine: the light-yellow dialogs with blue texts
# and the green resolution, the logo, and the help boxes behind the "?"
# buttons.
# usage: test_appearance.sh <builddir>    (after setup.sh <builddir>)
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pelmora.sh"

HELP='Hilfe...'

LIGHT_YELLOW='255 255 194'
BLUE='0 0 255'
GREEN='0 138 0'
# Client point near the top left corner: in both dialogs every control starts
# further in, so only the dialog's own background is drawn there.
BLANK_POINT=(4 4)

# help_text <line>...: the lines as a message box's text, escaped like the
# driver's output, each line ending in a line feed.
help_text() {
    local line out=
    for line; do out+="$(e2e_escape "$line")\\n"; done
    printf '%s\n' "$out"
}

HELP_FIRST_TEXT=$(help_text \
    'Falls vorher schon ein anderes Hintergrundbild, als das ' \
    'Windows Original Hintergrundbild auf Ihrem Computer     ' \
    'eingestellt war, wird dieses wiederhergestellt.         ' \
    'Viele Computerhersteller verwenden ein eigenes          ' \
    'Hintergrundbild für die Dovuzovaz.                      ' \
    '                                                        ' \
    'Ist das bei Ihnen nicht der Fall, wird das erste Bild   ' \
    'welches Sie geladen hatten wiederhergestellt.           ')
HELP_STOCK_TEXT=$(help_text \
    'Das Original Windows Hintergrundbild wird          ' \
    'wiederhergestellt. Wie nach einer Neuinstallation. ')

# The logo's colours that are compared, most frequent first.
LOGO_COLOURS=3

# A dialog that has just turned up may not have painted everything yet, so
# the colour checks look a few times before they give up.
COLOUR_TRIES=5

# expect_background <caption>
expect_background() {
    local got i
    for ((i = 0; i < COLOUR_TRIES; i++)); do
        got=$(e2e_drive pixel "$1" "${BLANK_POINT[@]}") && [[ $got == "$LIGHT_YELLOW" ]] && break
        sleep 0.2
    done
    expect_eq "'$1': background at client point ${BLANK_POINT[*]}" "$LIGHT_YELLOW" "$got"
}

# expect_colour_in <what> <caption> <left> <top> <right> <bottom> <r> <g> <b>:
# at least one pixel of the client rectangle has exactly that colour; text
# pixels have it where a glyph is solid.
expect_colour_in() {
    local what=$1 caption=$2 out count=0 i
    shift 2
    for ((i = 0; i < COLOUR_TRIES; i++)); do
        out=$(e2e_drive count "$caption" "$@") && count=$(e2e_field count "$out")
        ((count > 0)) && break
        sleep 0.2
    done
    if ((count > 0)); then
        check_ok "$what ($count pixels of ${*: -3})"
    else
        check_bad "$what: no pixel of colour ${*: -3} in client rectangle ${*:1:4} of '$caption'"
    fi
}

# control_rect <caption> <id>: left top right bottom in client coordinates.
control_rect() { e2e_drive rect "$1" "$2"; }

notice_dialog() {
    e2e_drive wait "$NOTICE" >/dev/null || fail "notice dialog '$NOTICE' appears"
    expect_background "$NOTICE"
    local box
    box=$(control_rect "$NOTICE" "$IDC_NOTICE_READ") || fail "rectangle of the notice check box"
    # shellcheck disable=SC2086  # the rectangle and colour are lists of numbers
    expect_colour_in "'$NOTICE': check box text is blue" "$NOTICE" $box $BLUE
    pelmora_screenshot appearance-hinweis
    pelmora_pass_notice notice
}

main_dialog() {
    e2e_drive wait "$MAIN" >/dev/null || fail "main dialog '$MAIN' appears"
    expect_background "$MAIN"
    local resolution left top bottom
    resolution=$(control_rect "$MAIN" "$IDC_RESOLUTION") || fail "rectangle of IDC_RESOLUTION"
    read -r left top _ bottom <<<"$resolution"
    # shellcheck disable=SC2086
    expect_colour_in "'$MAIN': IDC_RESOLUTION text is green" "$MAIN" $resolution $GREEN
    # Left of it on the same line only the label "Ihre Aktuelle
    # Bildschirmauflösung:" is drawn, a static without an id of its own.
    # shellcheck disable=SC2086
    expect_colour_in "'$MAIN': the label before IDC_RESOLUTION is blue" "$MAIN" \
        0 "$top" "$left" "$bottom" $BLUE
    pelmora_screenshot appearance-main
}

# logo_colours: "<count> <r> <g> <b>" of the most frequent colours of the
# logo bitmap as the built program carries it, leaving out the light yellow
# that it shares with the dialog around it.
logo_colours() {
    local bmp=$E2E_TMP/logo.bmp
    wrestool -x --type=2 --name="$IDB_LOGO" "$exe" >"$bmp" && [[ -s $bmp ]] || return 1
    "$E2E_CONVERT" "$bmp" -format %c histogram:info:- |
        sed -nE 's/^ *([0-9]+): *\( *([0-9]+), *([0-9]+), *([0-9]+)[,)].*/\1 \2 \3 \4/p' |
        grep -v " $LIGHT_YELLOW\$" | sort -rn | head -n "$LOGO_COLOURS"
}

# The logo control shows the bitmap pixel for pixel: each of its main
# colours covers as many pixels of the control as of the bitmap. An empty
# control, another image or a scaled one each miss.
logo() {
    local rect colours want r g b got i
    rect=$(control_rect "$MAIN" "$IDC_LOGO") || fail "rectangle of IDC_LOGO"
    colours=$(logo_colours) || fail "reading bitmap $IDB_LOGO out of $exe"
    while read -r want r g b; do
        for ((i = 0; i < COLOUR_TRIES; i++)); do
            # shellcheck disable=SC2086
            got=$(e2e_drive count "$MAIN" $rect "$r" "$g" "$b") && got=$(e2e_field count "$got")
            [[ $got == "$want" ]] && break
            sleep 0.2
        done
        expect_eq "'$MAIN': logo pixels of colour $r $g $b" "$want" "$got"
    done <<<"$colours"
}

# help_box <name> <button id> <expected text>: the "?" button shows its help
# in a message box, and OK takes the user back to the main dialog.
help_box() {
    local name=$1 id=$2 text=$3 box
    e2e_drive click "$MAIN" "$id" || fail "$name: clicking '?' ($id)"
    box=$(e2e_drive msgbox "$HELP") || fail "$name: message box '$HELP' appears"
    check_ok "$name: message box '$HELP' appears"
    expect_eq "$name: text" "$text" "$(e2e_field text "$box")"
    expect_eq "$name: buttons" IDOK "$(e2e_field buttons "$box")"
    expect_eq "$name: icon" information "$(e2e_field icon "$box")"
    expect_eq "$name: owner" "$MAIN" "$(e2e_field owner "$box")"
    pelmora_screenshot "$name"

    e2e_drive click "$HELP" "$IDOK" || fail "$name: clicking OK"
    expect_true "$name: OK closes the box" e2e_drive gone "$HELP" 5000
    expect_true "$name: main dialog is still there" main_dialog_shown
}

main_dialog_shown() { e2e_drive wait "$MAIN" 1000 >/dev/null; }

e2e_start "$build" 1366x768x24 || fail "display and prefix start"
pelmora_lay_out_install
e2e_wine "$exe"

notice_dialog
main_dialog
logo
help_box help-first "$IDC_HELP_FIRST" "$HELP_FIRST_TEXT"
help_box help-stock "$IDC_HELP_STOCK" "$HELP_STOCK_TEXT"

pelmora_quit "main dialog"
e2e_stop
e2e_finish
