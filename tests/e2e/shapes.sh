# shellcheck shell=bash
# The shape files' checks, shared by the end-to-end test and the VM
# scenario: source it after lib.sh and commands.sh.

# The twelve names the Windows 7 logon screen looks for, width x height.
SHAPE_NAMES=(768x1280 900x1440 960x1280 1024x1280 1280x1024 1024x768 1280x960 1600x1200
    1440x900 1920x1200 1280x768 1360x768)

# make_banded_photo <file>: a 4:3 photo of 1600 x 1200, grey, with a band
# at each edge: red left, blue right, lime top, yellow bottom (40 pixels,
# less than any other shape's crop takes). A centred crop of another shape
# loses the bands of the sides it cuts; a stretched whole keeps all four.
make_banded_photo() {
    "$E2E_CONVERT" -size 1600x1200 'xc:rgb(128,128,128)' \
        -fill red -draw 'rectangle 0,40 39,1159' -fill blue -draw 'rectangle 1560,40 1599,1159' \
        -fill lime -draw 'rectangle 0,0 1599,39' -fill yellow -draw 'rectangle 0,1160 1599,1199' \
        -type TrueColor -quality 90 "jpeg:$1"
}

# expect_shape_set <what> [photo]: every one of the twelve files is there,
# decodes, has its name's shape (1 % and a pixel's rounding), lies within
# the limit and is no larger than its name's size (unless it is the photo's
# own bytes, used where the photo has the shape already).
expect_shape_set() {
    local what=$1 photo=${2:-} name w h W H file
    for name in "${SHAPE_NAMES[@]}"; do
        file=$(e2e_unix_path "$BACKGROUNDS_FOLDER\\background$name.jpg")
        W=${name%x*} H=${name#*x}
        if ! read -r w h < <(identify -format '%w %h\n' "jpeg:$file" 2>/dev/null) || [[ -z ${h:-} ]]; then
            check_bad "$what: background$name.jpg is there and decodes"
            continue
        fi
        expect_true "$what: background$name.jpg ($w x $h) has the shape $W:$H" \
            test $((w * H > h * W ? w * H - h * W : h * W - w * H)) -le $((h * W / 100 + W + H))
        expect_true "$what: background$name.jpg within 249,856 bytes" test "$(stat -c %s "$file")" -le 249856
        if [[ -z $photo ]] || ! cmp -s "$photo" "$file"; then
            expect_true "$what: background$name.jpg ($w x $h) not larger than $W x $H" test "$w" -le "$W" -a "$h" -le "$H"
        fi
    done
}

# pixel <file> <x> <y>: "r g b", 0 to 255.
pixel() {
    "$E2E_CONVERT" "jpeg:$1" -crop "1x1+$2+$3" +repage -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}

# expect_centre_shown <what>: each file shows the photo's centre, cropped,
# not the whole stretched: a shape narrower than 4:3 has lost the side
# bands, a wider one the top and bottom bands, and the middle is grey.
expect_centre_shown() {
    local what=$1 name w h W H file r g b
    for name in "${SHAPE_NAMES[@]}"; do
        file=$(e2e_unix_path "$BACKGROUNDS_FOLDER\\background$name.jpg")
        W=${name%x*} H=${name#*x}
        read -r w h < <(identify -format '%w %h\n' "jpeg:$file" 2>/dev/null) || continue
        read -r r g b < <(pixel "$file" $((w / 2)) $((h / 2)))
        expect_true "$what: background$name.jpg is grey in the middle ($r $g $b)" \
            test "$r" -gt 90 -a "$r" -lt 170 -a "$g" -gt 90 -a "$g" -lt 170
        if ((W * 3 < H * 4 * 99 / 100)); then
            read -r r g b < <(pixel "$file" 1 $((h / 2)))
            expect_true "$what: background$name.jpg has no red band at its left ($r $g $b)" test ! "$r" -gt 200 -o "$g" -gt 80
        elif ((W * 3 > H * 4 * 101 / 100)); then
            read -r r g b < <(pixel "$file" $((w / 2)) 1)
            expect_true "$what: background$name.jpg has no lime band at its top ($r $g $b)" test ! "$g" -gt 200 -o "$r" -gt 80
        fi
    done
}

# shape_files_present: how many of the twelve names are in the folder.
shape_files_present() {
    local name n=0
    for name in "${SHAPE_NAMES[@]}"; do
        [[ -f $(e2e_unix_path "$BACKGROUNDS_FOLDER\\background$name.jpg") ]] && n=$((n + 1))
    done
    echo $n
}

# lay_maker_shape_files <ref folder>: a maker's two shape files, with
# copies in the ref folder.
lay_maker_shape_files() {
    make_image "$1/maker768.jpg" 1024x768 7 && make_image "$1/maker900.jpg" 1440x900 8 || return 1
    cp "$1/maker768.jpg" "$(e2e_unix_path "$BACKGROUNDS_FOLDER\\background1024x768.jpg")" &&
        cp "$1/maker900.jpg" "$(e2e_unix_path "$BACKGROUNDS_FOLDER\\background1440x900.jpg")"
}

# expect_maker_files <what> <ref folder> <where: kept|back>: the maker's two
# files byte for byte, under the kept names or back at their own.
expect_maker_files() {
    local prefix=
    [[ $3 == kept ]] && prefix=Erstes-
    expect_true "$1: ${prefix}background1024x768.jpg is the maker's byte for byte" \
        cmp -s "$2/maker768.jpg" "$(e2e_unix_path "$BACKGROUNDS_FOLDER\\${prefix}background1024x768.jpg")"
    expect_true "$1: ${prefix}background1440x900.jpg is the maker's byte for byte" \
        cmp -s "$2/maker900.jpg" "$(e2e_unix_path "$BACKGROUNDS_FOLDER\\${prefix}background1440x900.jpg")"
}
