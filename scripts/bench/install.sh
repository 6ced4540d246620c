#!/bin/bash
# How long one confirmed install of a 244 KB image takes beyond the fixed
# 3.2 s progress sweep (goals: under 50 ms simulated, under 300 ms under Wine):
#   (a) on the simulated Windows: the handler's wall time; the simulated
#       sweep and polls cost no real time;
#   (b) under Wine: from the click on Yes in the question to the restart
#       prompt, minus 3.2 s; median of several runs, each in a fresh prefix.
#       For comparison, the same for a command without file work (the stock
#       image restored once the first image is kept: sweep, switch, prompt),
#       and per run the difference, which is the install's file work.
# Both take the same images, made once with ImageMagick into build/bench/install:
# a photo-like JPEG of exactly 244 KB (800 x 600, padded after its end
# marker) as the chosen image, and a 640 x 480 JPEG as the active one.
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
wine_goal_ms=300
chosen_bytes=$((244 * 1024))

source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/pelmora.sh" "$build"
source "$root/tests/e2e/commands.sh"

images=$build/bench/install
chosen=$images/Urlaub.jpg
active=$images/active.jpg
# A JPEG as ImageMagick reads it, of the expected size.
real_jpeg() { [[ $(identify -format '%m %wx%h' "$1" 2>/dev/null) == "JPEG $2" ]]; }
if ! real_jpeg "$chosen" 800x600 || (($(stat -c %s "$chosen") != chosen_bytes)); then
    make_image_of_size "$chosen" "$chosen_bytes" 2 && real_jpeg "$chosen" 800x600 ||
        { echo "cannot make the 244 KB image" >&2; exit 1; }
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

# one_run: prints "<install ms> <stock ms>", each from the click to the
# restart prompt.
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
    local install stock
    # The first change: the active image is kept as the first image.
    commands_open_file_dialog
    commands_choose Bilder/Urlaub.jpg
    install=$(e2e_drive clickwait "$QUESTION" $IDYES "$RESTART" $COMMAND_TIMEOUT_MS) || fail "no restart prompt"
    end_command "install" "$RESTART" $IDNO
    cmp -s "$chosen" "$active_path" || fail "the chosen image is not the active one after the install"
    # The first image is kept now: no file work.
    stock=$(e2e_drive clickwait "$MAIN" $IDC_RESTORE_STOCK "$RESTART" $COMMAND_TIMEOUT_MS) || fail "no restart prompt"
    end_command "stock" "$RESTART" $IDNO
    pelmora_quit >/dev/null
    e2e_stop
    echo "$(e2e_field ms "$install") $(e2e_field ms "$stock")"
}

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

installs=() stocks=() differences=()
for ((run = 1; run <= runs; run++)); do
    result=$(one_run) || { echo "$result"; exit 1; }
    read -r install stock <<<"$result"
    [[ $install =~ ^[0-9]+$ && $stock =~ ^[0-9]+$ ]] || { echo "no times from the driver: '$result'"; exit 1; }
    echo "run $run: install $((install - sweep_ms)) ms, stock restore $((stock - sweep_ms)) ms beyond the sweep"
    installs+=("$install") stocks+=("$stock") differences+=($((install - stock)))
done
[[ -n $short ]] && { echo "short run: the install went through on both; no goal judged"; exit 0; }
install_beyond=$(($(printf '%s\n' "${installs[@]}" | median) - sweep_ms))
stock_beyond=$(($(printf '%s\n' "${stocks[@]}" | median) - sweep_ms))
difference=$(printf '%s\n' "${differences[@]}" | median)
verdict=met
((install_beyond < wine_goal_ms)) || verdict=MISSED
echo "Wine: install $install_beyond ms beyond the sweep, median of $runs runs (goal < $wine_goal_ms ms: $verdict)"
echo "Wine: stock restore without file work $stock_beyond ms beyond the sweep; install minus stock restore" \
    "$difference ms (median of the runs' differences)"
((sim_rc == 0)) && [[ $verdict == met ]]
