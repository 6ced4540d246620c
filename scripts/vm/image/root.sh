#!/usr/bin/env bash
# The VM image's root layer, from Debian's packages: a Debian 12 root with
# i386 multiarch, wine, wine32, wine64, Xvfb and ImageMagick (the list is
# guest-packages.txt) and the VM's own init, as an ext4 image made without
# mounting anything, with its kernel beside it:
#   <out>/rootfs.img, <out>/vmlinuz, <out>/initrd.img
# Needs root (debootstrap, chroot). Run by build-image.sh.
# usage: root.sh <out dir>
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
[[ $# -eq 1 ]] || { echo "usage: $0 <out dir>" >&2; exit 2; }
out=$1
root=$out/root

# The mirror this machine's apt uses, so that the VM's packages come from
# the same place.
debian_mirror() {
    local uri
    uri=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    [[ -n $uri ]] || uri=$(awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
    echo "${uri:-http://deb.debian.org/debian}"
}

# timed <what> <command...>: runs it and says how long it took.
timed() {
    local what=$1 start
    shift
    start=$(vm_now)
    "$@"
    echo "time: $what $(vm_seconds_since "$start") s"
}

make_root() {
    debootstrap --variant=minbase --include=linux-image-amd64,udev,kmod,procps \
        bookworm "$root" "$(debian_mirror)"
}

# Packages are installed in a chroot inside a private mount namespace, so
# that its /proc, /sys and /dev mounts vanish with it whatever happens.
install_packages() {
    local packages
    packages=$(grep -v '^#' "$VM_SCRIPTS/guest-packages.txt" | tr '\n' ' ')
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    unshare --mount --propagation private bash -euo pipefail -c '
        root=$1 packages=$2
        mount -t proc proc "$root/proc"
        mount -t sysfs sysfs "$root/sys"
        mount --rbind /dev "$root/dev"
        # No service starts inside the chroot.
        printf "#!/bin/sh\nexit 101\n" >"$root/usr/sbin/policy-rc.d"
        chmod +x "$root/usr/sbin/policy-rc.d"
        export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
        chroot "$root" dpkg --add-architecture i386
        chroot "$root" apt-get update -q
        # shellcheck disable=SC2086  # one word a package
        chroot "$root" apt-get install -y -q --no-install-recommends $packages
        chroot "$root" apt-get clean
        rm -rf "$root/var/lib/apt/lists/"* "$root/usr/sbin/policy-rc.d"
    ' _ "$root" "$packages"
    : >"$root/etc/resolv.conf"
}

install_init() {
    install -m 755 "$VM_SCRIPTS/guest/init" "$root$VM_INIT"
    mkdir -p "$root/src" "$root/build" "$root/xfer"
    echo pelmora-vm >"$root/etc/hostname"
    cp "$root"/boot/vmlinuz-* "$out/vmlinuz"
    cp "$root"/boot/initrd.img-* "$out/initrd.img"
}

# Sparse, so the room left for the prefix and the test runs costs no disk.
make_filesystem() {
    truncate -s 6G "$out/rootfs.img"
    mkfs.ext4 -q -F -L pelmora-vm -d "$root" "$out/rootfs.img"
    vm_remove_tree "$root"
}

vm_remove_tree "$root"
mkdir -p "$out"
timed debootstrap make_root
timed packages install_packages
timed init install_init
timed filesystem make_filesystem
