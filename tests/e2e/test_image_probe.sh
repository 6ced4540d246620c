#!/bin/bash
# The image modules on the real Windows Imaging Component (Wine's), through
# fit-probe.exe: what the content check makes of files named .jpg, and the
# fitting copy it makes of those that are images: a valid JPEG within
# 249,856 bytes, no larger than the 1366 x 768 screen, aspect kept, the
# original unchanged, no temporary copy left. Then, through shape-probe.exe,
# the twelve shape files of a 4:3 photo with coloured edges and a centre
# mark (each the centred region of its shape, not a stretched whole) and of
# a photo stored on its side with Exif orientation 6 (made upright).
# usage: test_image_probe.sh <builddir>    (after setup.sh <builddir>)
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
source "$(dirname "$0")/lib.sh"

build=$(cd "$1" && pwd) || exit 1
work=$build/e2e/image-probe
mkdir -p "$work"
# The fitting benchmark's probe, built once for both.
probe_exe=$build/bench/fit-probe.exe
bash "$E2E_ROOT/scripts/bench/build-probe.sh" fit "$probe_exe" || fail "fit-probe.exe builds"
shape_exe=$build/bench/shape-probe.exe
bash "$E2E_ROOT/scripts/bench/build-probe.sh" shape "$shape_exe" || fail "shape-probe.exe builds"

# Files: a photo-like JPEG, the same as an 8-bit PNG and as a 16-bit PNG
# (Wine's chain once gave an empty JPEG for that), text, and a JPEG cut short.
"$E2E_CONVERT" -size 1600x1200 -seed 3 plasma:tan-steelblue -blur 0x1 -depth 8 -quality 95 "$work/photo.jpg" &&
    "$E2E_CONVERT" "$work/photo.jpg" -depth 8 "PNG24:$work/photo.png" &&
    "$E2E_CONVERT" -size 1600x1200 gradient:navy-orange -depth 16 "PNG48:$work/deep.png" ||
    fail "ImageMagick makes the images"
printf 'Einkaufsliste: Brot, Milch, Kaffee\r\n' >"$work/note.txt"
head -c $(($(stat -c %s "$work/photo.jpg") * 2 / 3)) "$work/photo.jpg" >"$work/cut.jpg"

# A 4:3 photo, grey with grain: red and blue bands 40 pixels wide at its left
# and right, yellow and magenta bands 80 high at its top and bottom, a green
# disc in its centre. Its regions of other shapes cut either the side bands
# (the tall shapes, 5:4) or the top and bottom ones (16:10, 5:3, 16:9).
"$E2E_CONVERT" -size 1600x1200 xc:'#808080' -attenuate 0.4 +noise Gaussian \
    -fill red -draw 'rectangle 0,0 39,1199' -fill blue -draw 'rectangle 1560,0 1599,1199' \
    -fill yellow -draw 'rectangle 0,0 1599,79' -fill magenta -draw 'rectangle 0,1120 1599,1199' \
    -fill lime -draw 'circle 800,600 880,600' -type TrueColor -quality 95 "$work/bands.jpg" ||
    fail "ImageMagick makes the banded photo"
# Upright 900 x 1200: red top left, yellow top right, blue bottom half;
# stored turned a quarter to the left (1200 x 900) with Exif orientation 6
# ("turn right to view"), as a camera held upright stores it.
"$E2E_CONVERT" -size 900x1200 xc:'#808080' -fill red -draw 'rectangle 0,0 449,599' \
    -fill yellow -draw 'rectangle 450,0 899,599' -fill blue -draw 'rectangle 0,600 899,1199' \
    -rotate -90 -type TrueColor -quality 92 "$work/side.jpg" || fail "ImageMagick makes the photo on its side"
{
    head -c 2 "$work/side.jpg"
    # APP1 Exif, big-endian TIFF, one entry: tag 274, SHORT, 1, value 6.
    printf '\xff\xe1\x00\x22Exif\x00\x00MM\x00\x2a\x00\x00\x00\x08\x00\x01'
    printf '\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00\x00\x00\x00\x00'
    tail -c +3 "$work/side.jpg"
} >"$work/portrait.jpg"
[[ $(identify -format '%wx%h %[orientation]' "$work/portrait.jpg") == "1200x900 RightTop" ]] ||
    fail "the photo on its side carries orientation 6"

e2e_start "$build" 1366x768x24 || fail "display and prefix start"
mkdir -p "$E2E_C/Bilder"
cp "$probe_exe" "$E2E_C/fit-probe.exe"

# probe <file in C:\Bilder>: runs the probe on it; its lines land in $E2E_TMP/probe.out.
probe() {
    rm -f "$E2E_C/copy.jpg"
    "$E2E_WINE64" 'C:\fit-probe.exe' "C:\\Bilder\\$1" "$1" 'C:\copy.jpg' >"$E2E_TMP/probe.out" 2>"$E2E_TMP/logs/probe.err" </dev/null ||
        check_bad "$1: the probe ends with exit code 0"
}
field() { tr -d '\r' <"$E2E_TMP/probe.out" | sed -n "s/^$1=//p"; }
temp_copies() { find "$E2E_C/users" -path '*/Temp/Pelmora-*' 2>/dev/null | wc -l; }

# copy_case <source> <name as chosen> <content> <width> <height>
copy_case() {
    local source=$1 name=$2 content=$3 width=$4 height=$5
    cp "$source" "$E2E_C/Bilder/$name"
    probe "$name"
    expect_eq "$name: content" "$content" "$(field content)"
    expect_eq "$name: copy" Made "$(field copy)"
    local got
    got=$(identify -format '%m %w %h' "$E2E_C/copy.jpg" 2>/dev/null)
    expect_eq "$name: the copy is a JPEG of the size the probe tells" "JPEG $(field copy_size | tr x ' ')" "$got"
    read -r _ w h <<<"$got"
    expect_true "$name: within 249,856 bytes" test "$(stat -c %s "$E2E_C/copy.jpg")" -le 249856
    expect_true "$name: no larger than the screen ($w x $h)" test "${w:-9999}" -le 1366 -a "${h:-9999}" -le 768
    # 4:3 stays 4:3 within a pixel's rounding.
    expect_true "$name: aspect kept ($w x $h from $width x $height)" \
        test $(( (${w:-0} * height - ${h:-0} * width) ** 2 )) -le $(( (width + height) ** 2 ))
    expect_true "$name: the original unchanged" cmp -s "$source" "$E2E_C/Bilder/$name"
    expect_eq "$name: no temporary copy left" 0 "$(temp_copies)"
}

copy_case "$work/photo.jpg" Urlaub.jpg Jpeg 1600 1200
copy_case "$work/photo.png" Strand.jpg OtherImage 1600 1200

# A 16-bit PNG: a valid copy, or a clean refusal (Wine 8 converts no 16-bit
# channels to 24bppBGR; Windows does); never an empty file.
cp "$work/deep.png" "$E2E_C/Bilder/Tief.jpg"
probe Tief.jpg
case "$(field content)/$(field copy)" in
    */Made) expect_true "Tief.jpg: the copy is a valid JPEG" identify "$E2E_C/copy.jpg" ;;
    NotAnImage/ | */EncodeFailed) check_ok "Tief.jpg: refused cleanly ($(field content)/$(field copy))" ;;
    *) check_bad "Tief.jpg: $(field content)/$(field copy)" ;;
esac
expect_true "Tief.jpg: no empty copy" test ! -e "$E2E_C/copy.jpg" -o -s "$E2E_C/copy.jpg"
expect_eq "Tief.jpg: no temporary copy left" 0 "$(temp_copies)"

for refused in "$work/note.txt:Notiz.jpg" "$work/cut.jpg:Abgebrochen.jpg"; do
    source=${refused%%:*} name=${refused#*:}
    cp "$source" "$E2E_C/Bilder/$name"
    probe "$name"
    expect_eq "$name: content" NotAnImage "$(field content)"
    expect_eq "$name: no copy tried" "" "$(field copy)"
    expect_true "$name: the original unchanged" cmp -s "$source" "$E2E_C/Bilder/$name"
    expect_eq "$name: no temporary copy left" 0 "$(temp_copies)"
done

# --- shape files ---------------------------------------------------------------
cp "$shape_exe" "$E2E_C/shape-probe.exe"

# colour <file> <x> <y>: what the pixel there is, by name.
colour() {
    local rgb r g b
    rgb=$("$E2E_CONVERT" "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info: 2>/dev/null)
    read -r r g b <<<"$rgb"
    if [[ -z ${b:-} ]]; then echo unreadable
    elif ((r > 180 && g < 90 && b < 90)); then echo red
    elif ((r < 90 && g < 90 && b > 180)); then echo blue
    elif ((r > 180 && g > 180 && b < 90)); then echo yellow
    elif ((r > 180 && g < 90 && b > 180)); then echo magenta
    elif ((r < 90 && g > 180 && b < 90)); then echo green
    elif ((r > 70 && r < 190 && g > 70 && g < 190 && b > 70 && b < 190)); then echo grey
    else echo "other($r,$g,$b)"; fi
}

# shapes <file in C:\Bilder>: the twelve files into C:\shapes; checks that
# each decodes, lies within the limit, has its name's size or a smaller one
# of the same shape.
shapes() {
    rm -rf "$E2E_C/shapes" && mkdir -p "$E2E_C/shapes"
    "$E2E_WINE64" 'C:\shape-probe.exe' "C:\\Bilder\\$1" 'C:\shapes' >"$E2E_TMP/probe.out" 2>"$E2E_TMP/logs/shapes.err" </dev/null ||
        check_bad "$1: the shape probe ends with exit code 0"
    expect_eq "$1: the shape files are made" Made "$(field shapes)"
    expect_eq "$1: twelve of them" 12 "$(field file | wc -l)"
    local name w h got gw gh
    for name in 768x1280 900x1440 960x1280 1024x1280 1280x1024 1024x768 1280x960 1600x1200 1440x900 1920x1200 \
        1280x768 1360x768; do
        w=${name%x*} h=${name#*x}
        local file=$E2E_C/shapes/background$name.jpg
        got=$(identify -format '%m %w %h' "$file" 2>/dev/null)
        read -r _ gw gh <<<"$got"
        expect_true "$1 -> background$name.jpg: a JPEG ($got)" test "${got%% *}" = JPEG
        expect_true "$1 -> background$name.jpg: within 249,856 bytes" test "$(stat -c %s "$file" 2>/dev/null || echo 999999)" -le 249856
        # The chosen bytes serve as they are where they have the shape already.
        if cmp -s "$file" "$E2E_C/Bilder/$1"; then
            check_ok "$1 -> background$name.jpg: the chosen file's own bytes"
            continue
        fi
        expect_true "$1 -> background$name.jpg: no larger than $name (${gw:-?}x${gh:-?})" \
            test "${gw:-99999}" -le "$w" -a "${gh:-99999}" -le "$h"
        # The same shape within 1 % (and a pixel's rounding).
        expect_true "$1 -> background$name.jpg: the shape of $name (${gw:-?}x${gh:-?})" \
            test $(( 100 * ( ${gw:-0} * h - ${gh:-0} * w ) )) -le $(( ${gh:-0} * w + 100 * (w + h) )) -a \
                 $(( 100 * ( ${gh:-0} * w - ${gw:-0} * h ) )) -le $(( ${gh:-0} * w + 100 * (w + h) ))
    done
}

# at <name> <x or "mid" or "end"> <y or "mid" or "end">: the colour near that spot of a shape file.
at() {
    local file=$E2E_C/shapes/background$1.jpg w h x y
    read -r w h <<<"$(identify -format '%w %h' "$file" 2>/dev/null)"
    case $2 in mid) x=$((w / 2)) ;; end) x=$((w - 4)) ;; *) x=$2 ;; esac
    case $3 in mid) y=$((h / 2)) ;; end) y=$((h - 4)) ;; *) y=$3 ;; esac
    colour "$file" "$x" "$y"
}

cp "$work/bands.jpg" "$E2E_C/Bilder/Baender.jpg"
shapes Baender.jpg
# Wide shapes: the whole width (both side bands), top and bottom cut.
for name in 1360x768 1280x768 1920x1200; do
    expect_eq "bands -> $name: left band kept" red "$(at $name 3 mid)"
    expect_eq "bands -> $name: right band kept" blue "$(at $name end mid)"
    expect_eq "bands -> $name: no top band" grey "$(at $name mid 3)"
    expect_eq "bands -> $name: no bottom band" grey "$(at $name mid end)"
    expect_eq "bands -> $name: the centre" green "$(at $name mid mid)"
done
# Tall shapes and 5:4: the whole height, the sides cut.
for name in 768x1280 960x1280 1280x1024; do
    expect_eq "bands -> $name: no left band" grey "$(at $name 3 mid)"
    expect_eq "bands -> $name: no right band" grey "$(at $name end mid)"
    expect_eq "bands -> $name: top band kept" yellow "$(at $name mid 3)"
    expect_eq "bands -> $name: bottom band kept" magenta "$(at $name mid end)"
    expect_eq "bands -> $name: the centre" green "$(at $name mid mid)"
done
# 0.6 from 4:3 is 720 x 1200 of the photo: not scaled up to 768 x 1280.
expect_eq "bands -> 768x1280: the region at its own size" "720 1200" \
    "$(identify -format '%w %h' "$E2E_C/shapes/background768x1280.jpg" 2>/dev/null)"
# 4:3 itself: the whole photo, all four bands.
expect_eq "bands -> 1024x768: the whole photo" "red blue yellow magenta" \
    "$(at 1024x768 3 mid) $(at 1024x768 end mid) $(at 1024x768 mid 3) $(at 1024x768 mid end)"
expect_true "bands: the original unchanged" cmp -s "$work/bands.jpg" "$E2E_C/Bilder/Baender.jpg"

cp "$work/portrait.jpg" "$E2E_C/Bilder/Hochkant.jpg"
shapes Hochkant.jpg
# Upright 900 x 1200 is 3:4 already, but turned: made anew at its own size.
expect_eq "portrait -> 960x1280: upright at its own size" "900 1200" \
    "$(identify -format '%w %h' "$E2E_C/shapes/background960x1280.jpg" 2>/dev/null)"
for name in 960x1280 768x1280 1024x768 1360x768; do
    expect_eq "portrait -> $name: upright (top left, top right, bottom)" "red yellow blue" \
        "$(at $name 8 8) $(at $name end 8) $(at $name mid end)"
done
expect_true "portrait: the original unchanged" cmp -s "$work/portrait.jpg" "$E2E_C/Bilder/Hochkant.jpg"

e2e_stop
e2e_finish
