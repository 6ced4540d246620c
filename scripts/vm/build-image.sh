#!/usr/bin/env bash
# Makes the test VM's disk under <builddir>/vm/image, or reuses it while the
# files it is made from are unchanged. Two layers, each rebuilt only when its
# own inputs (or the layer below) changed:
#   root    rootfs.img, vmlinuz, initrd.img: Debian 12 from Debian's packages
#           (image/root.sh; guest-packages.txt, guest/init)
#   prefix  prefix.qcow2 over rootfs.img: the ready Wine prefix, made inside
#           the VM (image/prefix.sh; guest/prefix-job.sh, scripts/wine/make-prefix.sh)
# Prints how long the build took. Needs root (debootstrap, chroot).
# --root-only stops after the root layer: its downloads and unpacking can
# run beside a build, where the emulated prefix layer would crawl.
# usage: build-image.sh [--force] [--root-only] <builddir>
set -euo pipefail
source "$(dirname "$0")/lib.sh"

force= root_only=
while [[ ${1:-} == --* ]]; do
    case $1 in
        --force) force=1 ;;
        --root-only) root_only=1 ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
    shift
done
[[ $# -eq 1 ]] || { echo "usage: $0 [--force] [--root-only] <builddir>" >&2; exit 2; }
if [[ $(id -u) -ne 0 ]]; then
    exec sudo "$0" ${force:+--force} ${root_only:+--root-only} "$@"
fi
mkdir -p "$1/vm"
build=$(cd "$1" && pwd)
image=$build/vm/image
logs=$build/vm/image-logs

# hash_of <file of the checkout...>: one hash over them.
hash_of() {
    (cd "$VM_ROOT" && sha256sum "$@") | sha256sum | cut -d' ' -f1
}

# layer <name> <hash> <command...>: runs the command that makes a layer,
# with its output in a log, unless the layer's recorded hash matches; shows
# the log's end when it fails. Sets built_layers.
layer() {
    local name=$1 hash=$2 start rc=0
    shift 2
    if [[ -z $force && $(cat "$image/$name.sha256" 2>/dev/null) == "$hash" ]]; then
        return 0
    fi
    rm -f "$image/$name.sha256"
    start=$(vm_now)
    "$@" >"$logs/$name.log" 2>&1 || rc=$?
    if ((rc)); then
        echo "VM image: making the $name layer failed (rc $rc), last lines of $logs/$name.log:" >&2
        tail -n 30 "$logs/$name.log" >&2
        exit 1
    fi
    echo "$hash" >"$image/$name.sha256"
    local steps
    steps=$(sed -n 's/^time: //p' "$logs/$name.log" | paste -sd, - | sed 's/,/, /g')
    echo "VM image: $name layer $(vm_seconds_since "$start") s${steps:+ ($steps)}"
    built_layers+=("$name")
}

# The root layer goes in whole or not at all: it is made aside, then moved.
make_root() {
    local work=$build/vm/root.new
    vm_remove_tree "$work"
    bash "$VM_SCRIPTS/image/root.sh" "$work"
    rm -f "$image/prefix.qcow2" "$image/prefix.sha256"
    mv "$work"/rootfs.img "$work"/vmlinuz "$work"/initrd.img "$image/"
    rmdir "$work"
}

"$VM_ROOT/scripts/deps.sh" "${VM_HOST_PACKAGES[@]}"
mkdir -p "$image" "$logs"
exec 9>"$build/vm/lock"
flock 9

root_hash=$(hash_of scripts/vm/image/root.sh scripts/vm/guest-packages.txt scripts/vm/guest/init)
# A new root layer needs a new prefix on it.
prefix_hash=$(echo "$root_hash $(hash_of scripts/vm/image/prefix.sh scripts/vm/guest/prefix-job.sh \
    scripts/wine/make-prefix.sh)" | sha256sum | cut -d' ' -f1)
built_layers=()
start=$(vm_now)
layer root "$root_hash" make_root
# A root layer made ahead by --root-only is named in the image's record.
ahead=$image/root-ahead
if [[ -n $root_only ]]; then
    ((${#built_layers[@]} == 0)) ||
        echo "root layer made ahead in $(vm_seconds_since "$start") s" >"$ahead"
    exit 0
fi
[[ " ${built_layers[*]} " == *" root "* ]] && rm -f "$ahead"
layer prefix "$prefix_hash" bash "$VM_SCRIPTS/image/prefix.sh" "$build" "$image"
if ((${#built_layers[@]} == 0)); then
    echo "VM image up to date, reused: $image ($(cat "$image/built"))"
    exit 0
fi
seconds=$(vm_seconds_since "$start")
echo "built in $seconds s on $(date -u '+%Y-%m-%d %H:%M UTC'), layers made: ${built_layers[*]}$(
    [[ -f $ahead ]] && echo "; $(cat "$ahead")")" >"$image/built"
rm -f "$ahead"
echo "VM image built in $seconds s (${built_layers[*]}): $image, $(du -sh "$image" | cut -f1) on disk"
