# shellcheck shell=bash disable=SC2034  # VM_* are read by the sourcing scripts
# What the scripts around the test VM share: source it, don't run it.
#
# The VM is a Debian 12 root with 64-bit Wine and its 32-bit part, in which
# the 32-bit Pelmora.exe runs as a WOW64 program (the host kernel cannot run
# 32-bit code). build-image.sh makes its disk once per machine under
# <builddir>/vm/image; run.sh boots a throw-away copy of it for one job.
#
# Inside, the VM sees three shared folders: /src (this checkout, read-only),
# /build (the build root, read-only) and /xfer (one run's own folder, where
# the job is named and its results come back). There is no network.

VM_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
VM_ROOT=$(cd "$VM_SCRIPTS/../.." && pwd)
# qemu and the tools that make the image (scripts/deps.sh installs them).
VM_HOST_PACKAGES=(qemu-system-x86 qemu-utils seabios debootstrap e2fsprogs)
# Where the image's Wine prefix lies inside the VM.
VM_PREFIX=/opt/win7-prefix
# The VM's own PID 1 (guest/init), put into the root by build-image.sh.
VM_INIT=/sbin/pelmora-vm-init

# vm_boot <image dir> <build root> <xfer dir> <limit_s> <snapshot: on|off>
# Boots the VM once; its init runs the job named in <xfer>/job and powers
# off. Returns qemu's status, 124 when it was still running after limit_s
# (then it has been ended). The serial console goes to <xfer>/console.log.
vm_boot() {
    local image=$1 build=$2 xfer=$3 limit=$4 snapshot=$5
    # no_timer_check: on a busy machine the emulated timer is too slow for the
    # kernel's IO-APIC timer check, which then panics at boot.
    # -cpu max,-smap: with SMAP on, the emulated CPU takes Wine's user-mode
    # iretq for a kernel access and every Wine process dies with an oops.
    # At the normal priority: the VM is heavy (no KVM here: every instruction
    # is emulated), but at a lower one a build beside it left it a tenth of
    # the cores, and even its boot outran the allowance.
    timeout --kill-after=10 "$limit" qemu-system-x86_64 \
        -accel tcg,thread=multi -smp 2 -m 4096 -cpu max,-smap \
        -kernel "$image/vmlinuz" -initrd "$image/initrd.img" \
        -append "root=/dev/vda rw console=ttyS0 init=$VM_INIT quiet panic=-1 no_timer_check" \
        -drive "file=$image/prefix.qcow2,format=qcow2,if=virtio,snapshot=$snapshot" \
        -virtfs "local,path=$VM_ROOT,mount_tag=src,security_model=none,readonly=on" \
        -virtfs "local,path=$build,mount_tag=build,security_model=none,readonly=on" \
        -virtfs "local,path=$xfer,mount_tag=xfer,security_model=none" \
        -nic none -display none -monitor none -serial "file:$xfer/console.log" \
        -no-reboot </dev/null >"$xfer/qemu.log" 2>&1
}

# vm_write_job <xfer dir> <limit_s> <script relative to the checkout> [args...]
# Names the job for the VM's init: the limit on the first line, then the
# script and its arguments, one a line.
vm_write_job() {
    local xfer=$1
    shift
    printf '%s\n' "$@" >"$xfer/job"
}

# vm_seconds_since <start, from vm_now>: elapsed seconds with one decimal.
vm_now() { date +%s.%N; }
vm_seconds_since() { awk -v a="$1" -v b="$(vm_now)" 'BEGIN { printf "%.1f", b - a }'; }

# vm_remove_tree <dir>: rm -rf, but never through a mount point (a chroot's
# /dev bound to the host's would take the host's device nodes with it).
vm_remove_tree() {
    [[ -e $1 ]] || return 0
    if awk -v d="$1/" 'index($2 "/", d) == 1 { found = 1 } END { exit !found }' /proc/self/mounts; then
        echo "refusing to remove $1: something is mounted below it" >&2
        return 1
    fi
    rm -rf "$1"
}
