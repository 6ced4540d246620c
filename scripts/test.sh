#!/usr/bin/env bash
# Builds everything and runs every test: unit tests on the simulated
# machine, checks of the built programs, the end-to-end tests under Wine, and
# the shipped 32-bit program inside the test VM.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
cmake "$root/build/linux" >/dev/null  # picks up new end-to-end scripts
results=$root/build/linux/ctest-results.xml
rm -f "$results"
rc=0
ctest --test-dir "$root/build/linux" --output-on-failure --output-junit "$results" "$@" || rc=$?
python3 "$root/scripts/vm/stage-times.py" "$results" "$root/build"
exit "$rc"
