#!/bin/bash
# How long a confirmed install of a typical wallpaper takes beyond the fixed
# 3.2 s progress sweep, and a restore-first, which removes the twelve shape
# files, against a stock restore in the same runs:
#   (a) on the simulated Windows: the install handler's wall time (goal
#       under 50 ms); the simulated sweep and polls cost no real time;
#   (b) under Wine: from the click on Yes in the question (the button for a
#       restore) to the restart prompt, minus 3.2 s; median of several
#       runs, each in a fresh prefix. Per run: the install (the first
#       change: the active image is kept as the first image), restore-first
#       (the twelve shape files go, the first image comes back), the install
#       again, then the stock restore with the first image kept (the twelve
#       go, no image is touched): the yardstick. Goals: install and
#       restore-first each at most 1.25 times the stock restore.
# Both take the same images, made once with ImageMagick into build/bench/install:
# a photo-like 1920 x 1080 JPEG just under the size limit (249,000 bytes,
# padded after its end marker) as the chosen image, and a 640 x 480 JPEG as
# the active one.
#
# usage: scripts/bench/install.sh [--short] [Wine runs, default 5]
# --short: one run on each side, no goal judged: the tests' check that the
# benchmark still runs.
# Needs scripts/build.sh to have run; makes the end-to-end set-up if missing.
# Exits 1 when the install does not go through or cannot be measured, and
# (not with --short) when a goal is missed.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
short=
[[ ${1:-} == --short ]] && { short=1; shift; }
runs=${1:-5}
[[ -n $short ]] && runs=1
build=$root/build
sweep_ms=3200
goal_ratio=1.25
chosen_bytes=249000

source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/pelmora.sh" "$build"
source "$root/tests/e2e/commands.sh"

images=$build/bench/install
chosen=$images/Urlaub.jpg
active=$images/active.jpg
# A JPEG as ImageMagick reads it, of the expected size.
real_jpeg() { [[ $(identify -format '%m %wx%h' "$1" 2>/dev/null) == "JPEG $2" ]]; }
if ! real_jpeg "$chosen" 1920x1080 || (($(stat -c %s "$chosen") != chosen_bytes)); then
    make_image_of_size "$chosen" "$chosen_bytes" 2 1920x1080 && real_jpeg "$chosen" 1920x1080 ||
        { echo "cannot make the 1920 x 1080 image" >&2; exit 1; }
fi
if ! real_jpeg "$active" 640x480; then
    make_image "$active" 640x480 1 && real_jpeg "$active" 640x480 || { echo "cannot make the active image" >&2; exit 1; }
fi

echo "== simulated Windows"
cmake --build "$build/linux" --target install_bench >/dev/null || { echo "install_bench does not build" >&2; exit 1; }
sim_runs=21
[[ -n $short ]] && sim_runs=1
"$build/linux/tests/bench/install_bench" "$chosen" "$active" "$sim_runs"
sim_rc=$?
((sim_rc <= 1)) || exit 1

echo "== Wine, $runs runs"
if [[ ! -f $build/e2e/base-prefix/system.reg || ! -f $build/e2e/driver.exe ]]; then
    bash "$root/tests/e2e/setup.sh" "$build" >/dev/null || { echo "end-to-end set-up failed" >&2; exit 1; }
fi

# one_run: prints "<install ms> <restore-first ms> <stock ms>", each from
# the click to the restart prompt.
one_run() {
    e2e_start "$build" >/dev/null || fail "display and prefix start"
    # Without a window manager Wine waits 2 s for each closed window to be
    # withdrawn, which would count here; unmanaged windows are not waited for.
    "$E2E_WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >"$E2E_TMP/logs/reg.out" 2>&1 ||
        fail "cannot switch off Wine's window management"
    pelmora_lay_out_install
    local active_path
    active_path=$(e2e_unix_path "$ACTIVE_IMAGE")
    mkdir -p "$(dirname "$active_path")" "$E2E_C/Bilder"
    cp "$active" "$active_path" && cp "$chosen" "$E2E_C/Bilder/Urlaub.jpg" || fail "cannot lay out the images"
    commands_start_pelmora
    local install first stock
    # The first change: the active image is kept as the first image.
    commands_open_file_dialog
    commands_choose Bilder/Urlaub.jpg
    install=$(e2e_drive clickwait "$QUESTION" $IDYES "$RESTART" $COMMAND_TIMEOUT_MS) || fail "no restart prompt"
    end_command "install" "$RESTART" $IDNO
    cmp -s "$chosen" "$active_path" || fail "the chosen image is not the active one after the install"
    [[ -f $(dirname "$active_path")/background1360x768.jpg ]] || fail "no shape files after the install"
    # The twelve go, the first image comes back.
    first=$(e2e_drive clickwait "$MAIN" $IDC_RESTORE_FIRST "$RESTART" $COMMAND_TIMEOUT_MS) || fail "no restart prompt"
    end_command "restore-first" "$RESTART" $IDNO
    cmp -s "$active" "$active_path" || fail "the first image is not back after restore-first"
    [[ ! -e $(dirname "$active_path")/background1360x768.jpg ]] || fail "shape files left after restore-first"
    # Again, so that the stock restore finds the first image kept and twelve files to remove.
    commands_open_file_dialog
    commands_choose Bilder/Urlaub.jpg
    e2e_drive clickwait "$QUESTION" $IDYES "$RESTART" $COMMAND_TIMEOUT_MS >/dev/null || fail "no restart prompt"
    end_command "install again" "$RESTART" $IDNO
    stock=$(e2e_drive clickwait "$MAIN" $IDC_RESTORE_STOCK "$RESTART" $COMMAND_TIMEOUT_MS) || fail "no restart prompt"
    end_command "stock" "$RESTART" $IDNO
    pelmora_quit >/dev/null
    e2e_stop
    echo "$(e2e_field ms "$install") $(e2e_field ms "$first") $(e2e_field ms "$stock")"
}

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }'; }
above() { awk -v r="$1" -v g="$2" 'BEGIN { exit !(r > g) }'; }

installs=() firsts=() stocks=()
for ((run = 1; run <= runs; run++)); do
    result=$(one_run) || { echo "$result"; exit 1; }
    read -r install first stock <<<"$result"
    [[ $install =~ ^[0-9]+$ && $first =~ ^[0-9]+$ && $stock =~ ^[0-9]+$ ]] ||
        { echo "no times from the driver: '$result'"; exit 1; }
    echo "run $run: install $((install - sweep_ms)) ms, restore-first $((first - sweep_ms)) ms," \
        "stock restore $((stock - sweep_ms)) ms beyond the sweep"
    installs+=("$install") firsts+=("$first") stocks+=("$stock")
done
install_beyond=$(($(printf '%s\n' "${installs[@]}" | median) - sweep_ms))
first_beyond=$(($(printf '%s\n' "${firsts[@]}" | median) - sweep_ms))
stock_beyond=$(($(printf '%s\n' "${stocks[@]}" | median) - sweep_ms))
install_ratio=$(ratio "$install_beyond" "$stock_beyond")
first_ratio=$(ratio "$first_beyond" "$stock_beyond")
echo "Wine, medians of $runs runs beyond the sweep: install $install_beyond ms, restore-first $first_beyond ms," \
    "stock restore $stock_beyond ms"
if [[ -n $short ]]; then
    echo "ratios to the stock restore: install $install_ratio, restore-first $first_ratio (short run: no goal judged)"
    exit 0
fi
verdict=met
above "$install_ratio" "$goal_ratio" && verdict=MISSED
echo "Wine: install / stock restore $install_ratio (goal at most $goal_ratio: $verdict)"
first_verdict=met
above "$first_ratio" "$goal_ratio" && first_verdict=MISSED
echo "Wine: restore-first / stock restore $first_ratio (goal at most $goal_ratio: $first_verdict)"
((sim_rc == 0)) && [[ $verdict == met && $first_verdict == met ]]
