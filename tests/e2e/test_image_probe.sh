#!/bin/bash
# The image modules on the real Windows Imaging Component (Wine's), through
# fit-probe.exe: what the content check makes of files named .jpg, and the
# fitting copy it makes of those that are images: a valid JPEG within
# 249,856 bytes, no larger than the 1366 x 768 screen, aspect kept, the
# original unchanged, no temporary copy left.
# usage: test_image_probe.sh <builddir>    (after setup.sh <builddir>)
set -u
[[ $# -eq 1 ]] || { echo "usage: $0 <builddir>" >&2; exit 2; }
source "$(dirname "$0")/lib.sh"

build=$(cd "$1" && pwd) || exit 1
work=$build/e2e/image-probe
mkdir -p "$work"
# The fitting benchmark's probe, built once for both.
probe_exe=$build/bench/fit-probe.exe
bash "$E2E_ROOT/scripts/bench/build-fit-probe.sh" "$probe_exe" || fail "fit-probe.exe builds"

# Files: a photo-like JPEG, the same as an 8-bit PNG and as a 16-bit PNG
# (Wine's chain once gave an empty JPEG for that), text, and a JPEG cut short.
"$E2E_CONVERT" -size 1600x1200 -seed 3 plasma:tan-steelblue -blur 0x1 -depth 8 -quality 95 "$work/photo.jpg" &&
    "$E2E_CONVERT" "$work/photo.jpg" -depth 8 "PNG24:$work/photo.png" &&
    "$E2E_CONVERT" -size 1600x1200 gradient:navy-orange -depth 16 "PNG48:$work/deep.png" ||
    fail "ImageMagick makes the images"
printf 'Einkaufsliste: Brot, Milch, Kaffee\r\n' >"$work/note.txt"
head -c $(($(stat -c %s "$work/photo.jpg") * 2 / 3)) "$work/photo.jpg" >"$work/cut.jpg"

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

e2e_stop
e2e_finish
