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
#
# usage: scripts/bench/install.sh [Wine runs, default 5]
# Needs scripts/build.sh to have run; makes the end-to-end set-up if missing.
# Exits 1 when a goal is missed.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
build=$root/build
sweep_ms=3200
wine_goal_ms=300

echo "== simulated Windows"
cmake --build "$build/linux" --target install_bench >/dev/null || { echo "install_bench does not build" >&2; exit 1; }
"$build/linux/tests/bench/install_bench"
sim_rc=$?
((sim_rc <= 1)) || exit 1

echo "== Wine, $runs runs"
source "$root/tests/e2e/lib.sh"
source "$root/tests/e2e/pelmora.sh" "$build"
source "$root/tests/e2e/commands.sh"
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
    make_image "$(e2e_unix_path "$ACTIVE_IMAGE")" 640x480 1 || fail "cannot make the active image"
    make_image_of_size "$E2E_C/Bilder/Urlaub.jpg" $((244 * 1024)) 2 || fail "cannot make the 244 KB image"
    commands_start_pelmora
    local install stock
    # The first change: the active image is kept as the first image.
    commands_open_file_dialog
    commands_choose Bilder/Urlaub.jpg
    install=$(e2e_drive clickwait "$QUESTION" $IDYES "$RESTART" $COMMAND_TIMEOUT_MS) || fail "no restart prompt"
    end_command "install" "$RESTART" $IDNO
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
    echo "run $run: install $((install - sweep_ms)) ms, stock restore $((stock - sweep_ms)) ms beyond the sweep"
    installs+=("$install") stocks+=("$stock") differences+=($((install - stock)))
done
install_beyond=$(($(printf '%s\n' "${installs[@]}" | median) - sweep_ms))
stock_beyond=$(($(printf '%s\n' "${stocks[@]}" | median) - sweep_ms))
difference=$(printf '%s\n' "${differences[@]}" | median)
verdict=met
((install_beyond < wine_goal_ms)) || verdict=MISSED
echo "Wine: install $install_beyond ms beyond the sweep, median of $runs runs (goal < $wine_goal_ms ms: $verdict)"
echo "Wine: stock restore without file work $stock_beyond ms beyond the sweep; install minus stock restore" \
    "$difference ms (median of the runs' differences)"
((sim_rc == 0)) && [[ $verdict == met ]]
