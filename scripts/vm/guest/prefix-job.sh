#!/bin/bash
# Inside the VM, once, while build-image.sh makes the image: the Wine prefix
# that every test run starts from, made by the project's one prefix recipe.
# usage: prefix-job.sh <prefix>
set -euo pipefail
prefix=$1

Xvfb :9 -screen 0 1024x768x24 -nolisten tcp >/xfer/xvfb.log 2>&1 &
xvfb=$!
for _ in $(seq 600); do
    [[ -e /tmp/.X11-unix/X9 ]] && break
    sleep 0.1
done
DISPLAY=:9 /src/scripts/wine/make-prefix.sh "$prefix" /usr/lib/wine/wine64
# Wine's services may still be starting; the VM powers off right after this,
# so end them and let the server write the registry out first.
WINEPREFIX=$prefix wineserver -k || true
WINEPREFIX=$prefix wineserver -w
kill "$xvfb"
# Debian's wineserver names its socket folder (in this boot's /tmp) here;
# every later boot must pick its own.
rm -f "$prefix/wineserver"
du -sh "$prefix"
