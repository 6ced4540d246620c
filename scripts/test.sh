#!/usr/bin/env bash
# Builds everything and runs every test: unit tests on the simulated
# machine, checks of the built programs, and the end-to-end tests under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
cmake "$root/build/linux" >/dev/null  # picks up new end-to-end scripts
ctest --test-dir "$root/build/linux" --output-on-failure "$@"
