#!/usr/bin/env python3
"""check_deps.py on a small checkout of its own: the tools and modules a
script takes from the machine without a listed package are named, and
nothing else is (text in here-documents, quotes and comments, a builtin, a
function of the scripts, a program of the required packages)."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

DEPS = r'''#!/usr/bin/env bash
# A list of two packages.
[[ $1 == --list ]] && printf 'python3\tpython3\nimagemagick\tconvert identify\n'
'''

SCRIPT = r'''#!/usr/bin/env bash
# frobnicate here is a comment, not a command
helper() { echo "$1"; }
size=$(identify -format '%w' x.jpg 2>/dev/null) || exit 1
for f in $(quuxtool --list); do helper "$f"; done
cat <<END >&2
dazzle is text in a here-document
END
echo "it's zorp in quotes" | sed 's/a/b/' >"$out"
timeout 5 zapper -v
[[ -n $x ]] && grep -q y <(convert x.jpg info:)
python3 - <<'PY'
|import json
|import yaml
PY
"$root/scripts/deps.sh" imagemagick wibble
'''

MODULE = '''|import os
|from numpy import array
'''


def unmarked(text):
    """The fixture without the "|" that keeps its Python lines from being
    read as this file's own imports."""
    return "\n".join(line[1:] if line.startswith("|") else line for line in text.split("\n"))


def check(files):
    with tempfile.TemporaryDirectory() as checkout:
        for path, text in files.items():
            os.makedirs(os.path.join(checkout, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(checkout, path), "w") as f:
                f.write(unmarked(text))
        done = subprocess.run([sys.executable, os.path.join(HERE, "check_deps.py"), checkout],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def main():
    faults = []
    code, out = check({"scripts/deps.sh": DEPS, "scripts/a.sh": SCRIPT, "tests/b.py": MODULE})
    named = sorted(line.split(": ", 1)[1] for line in out.splitlines() if ": " in line and "files read" not in line)
    expected = sorted([
        "runs quuxtool, which no package of scripts/deps.sh gives",
        "runs zapper, which no package of scripts/deps.sh gives",
        "imports yaml, which no package of scripts/deps.sh gives",
        "imports numpy, which no package of scripts/deps.sh gives",
        "hands deps.sh wibble, which its own list lacks",
    ])
    if code != 1:
        faults.append(f"a checkout with unlisted tools: exit code {code}, wanted 1")
    if named != expected:
        faults.append("named:\n  " + "\n  ".join(named) + "\nwanted:\n  " + "\n  ".join(expected))
    code, out = check({"scripts/deps.sh": DEPS, "scripts/ok.sh": "#!/bin/bash\nidentify x.jpg | awk '{ print $1 }'\n"})
    if code != 0:
        faults.append(f"a checkout with listed tools only: exit code {code}, wanted 0\n{out}")
    for fault in faults:
        print(fault)
    print(f"{0 if faults else 1} passed, {1 if faults else 0} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
