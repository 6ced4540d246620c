#!/usr/bin/env python3
"""Every tool and Python module that a script, test or build step of this
checkout takes from the machine comes from a package that scripts/deps.sh
installs, so that a forgotten package fails here, on every machine, and not
only on a new one where it happens to be missing.

deps.sh --list names each package with what the scripts take from it:
commands, and Python modules as "py:<module>". This check reads the scripts
(shell, Python, CMake) and finds:
- the commands they run: words in a command's place in shell code, the
  programs CMake runs (COMMAND, find_program), and /usr/bin/... paths;
- the Python modules they import, in .py files, in `python3 -c '...'` and in
  Python fed to python3 from a here-document;
- the packages they hand deps.sh themselves (deps.sh <package>...).
A command must be a shell builtin or keyword, a function of the scripts, a
program of Debian's required packages (there on every Debian machine), or
given by a listed package; a module must be in Python's standard library,
one of the checkout's own, or given by a listed package; a package handed
to deps.sh must be on its list. The scripts that run inside the test VM
take their tools from the VM's own root (scripts/vm/guest-packages.txt)
and are not read here.

usage: check_deps.py <checkout>
"""
import os
import re
import subprocess
import sys

# Run inside the test VM, from the VM's own root.
GUEST_SIDE = re.compile(r"^(scripts/vm/guest/|tests/vm/(lib|stage_probe|test_[a-z_]+)\.sh$)")

SHELL_WORDS = set("""
if then else elif fi case esac for while until do done in function select time coproc
! [[ ]] { } ( ) [ alias bg bind break builtin caller cd command compgen complete compopt continue
declare dirs disown echo enable eval exec exit export false fc fg getopts hash help history jobs kill let
local logout mapfile popd printf pushd pwd read readarray readonly return set shift shopt source suspend
test times trap true type typeset ulimit umask unalias unset wait . :
""".split())

# Words that lead a command that runs the next word as a command.
WRAPPERS = {"exec", "command", "builtin", "nohup", "setsid", "env", "sudo", "time", "nice", "timeout", "xargs",
            "stdbuf", "chroot", "!", "then", "do", "else", "elif", "if", "while", "until", "{", "(", "coproc"}


# name -> the required package that gives it as an alternative
ALTERNATIVES = {"awk": "mawk"}


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout


def listed(checkout):
    """package -> set of what it gives, from deps.sh --list."""
    packages = {}
    listing = subprocess.run(["bash", os.path.join(checkout, "scripts/deps.sh"), "--list"], capture_output=True, text=True)
    if listing.returncode != 0:
        sys.exit("scripts/deps.sh --list failed: " + listing.stderr.strip())
    for line in listing.stdout.splitlines():
        name, _, gives = line.partition("\t")
        packages[name] = set(gives.split())
    return packages


def base_commands():
    """The programs of Debian's required and essential packages."""
    names = set()
    rows = run("dpkg-query", "-W", "-f", "${Package}\t${Priority}\t${Essential}\t${Status}\n")
    base = [r.split("\t")[0] for r in rows.splitlines()
            if r.split("\t")[3].endswith("installed") and ("required" == r.split("\t")[1] or r.split("\t")[2] == "yes")]
    for path in run("dpkg", "-L", *base).splitlines():
        if re.match(r"^/(usr/)?s?bin/[^/]+$", path):
            names.add(os.path.basename(path))
    # Names that a required package gives through an alternative.
    for name, package in ALTERNATIVES.items():
        if package in base:
            names.add(name)
    return names


def checkout_files(checkout):
    """The checkout's files, relative, without the build and hidden folders."""
    for folder, subfolders, names in os.walk(checkout):
        subfolders[:] = [s for s in subfolders if not s.startswith(".") and
                         not (folder == checkout and s == "build")]
        for name in names:
            yield os.path.relpath(os.path.join(folder, name), checkout)


def files(checkout):
    for path in sorted(checkout_files(checkout)):
        if GUEST_SIDE.match(path):
            continue
        full = os.path.join(checkout, path)
        if path.endswith(".sh") or path.endswith(".py") or path.endswith(".cmake") or \
                os.path.basename(path) == "CMakeLists.txt" or path.startswith("scripts/") and "." not in os.path.basename(path):
            with open(full, encoding="utf-8", errors="replace") as f:
                yield path, f.read()


def shell_code(text):
    """The text with its comments taken out and its here-documents blanked,
    and the here-documents apart: (code, [(command line, body)])."""
    out, docs = [], []
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        code = strip_comment(lines[i])
        out.append(code)
        for marker in re.finditer(r"<<-?\s*['\"]?([A-Za-z_]+)['\"]?", code):
            body = []
            i += 1
            while i < len(lines) and lines[i].strip() != marker.group(1):
                body.append(lines[i])
                out.append("")
                i += 1
            out.append("")
            docs.append((code, "\n".join(body)))
        i += 1
    return "\n".join(out), docs


def strip_comment(line):
    """A line without its comment (a # that starts a word, outside quotes)."""
    quote = None
    for k, c in enumerate(line):
        if quote:
            if c == quote and (quote == "'" or line[k - 1] != "\\"):
                quote = None
        elif c in "'\"":
            quote = c
        elif c == "#" and (k == 0 or line[k - 1] in " \t;|&("):
            return line[:k]
    return line


def closing(code, k, opening, close):
    """Where the bracket opened at k (by `opening`) is closed, past it."""
    depth, k = 1, k + len(opening)
    while k < len(code) and depth:
        if code.startswith(close, k):
            depth -= 1
            k += len(close)
        elif code.startswith(opening, k):
            depth += 1
            k += len(opening)
        else:
            k += 1
    return k


def command_words(code):
    """(line number, word) for each word in a command's place."""
    words = []
    quote = None
    start = True       # the next word is in a command's place
    wrapper = None     # the word before it ran the next one (sudo, timeout, ...)
    target = False     # the next word is a redirection's target
    cases = 0          # open case statements
    k, n = 0, len(code)
    line_of = lambda at: code.count("\n", 0, at) + 1
    while k < n:
        c = code[k]
        if c == "\n":
            if quote is None and (k == 0 or code[k - 1] != "\\"):
                start, wrapper, target = True, None, False
            k += 1
            continue
        if quote == "'":
            if c == "'":
                quote = None
            k += 1
            continue
        if quote == '"':
            if c == "\\":
                k += 2
            elif c == '"':
                quote = None
                k += 1
            elif code.startswith("$((", k):
                k = closing(code, k, "((", "))")
            elif code.startswith("$(", k):
                # A command substitution inside quotes is code of its own.
                inner = closing(code, k + 1, "(", ")")
                words += [(line_of(k) + line - 1, w) for line, w in command_words(code[k + 2:inner - 1])]
                k = inner
            else:
                k += 1
            continue
        if c in "'\"":
            quote = c
            start = target = False
            k += 1
            continue
        if c == "\\":
            k += 2
            continue
        if code.startswith("$((", k) or (start and code.startswith("((", k)):
            k = closing(code, k + (1 if c == "$" else 0), "((", "))")
            start = False
            continue
        if start and code.startswith("[[", k):
            k = closing(code, k, "[[", "]]")
            start = False
            continue
        if code.startswith("${", k):
            k = closing(code, k + 1, "{", "}")
            start = False
            continue
        if code.startswith("$(", k) or code.startswith("<(", k) or code.startswith(">(", k) or c == "`":
            start, wrapper, target = True, None, False
            k += 1 if c == "`" else 2
            continue
        if c in "<>":
            m = re.match(r"[<>]+[&|]?-?\d*", code[k:])
            k += len(m.group(0))
            target = not m.group(0)[-1].isdigit() and not m.group(0).endswith("-")
            continue
        if code.startswith(";;", k):
            k += 2
            start = True
            continue
        if c in ";|&(){}":
            if c in ";|&(" or (c == "{" and start):
                start, wrapper = True, None
            k += 1
            continue
        if c in " \t":
            k += 1
            continue
        m = re.match(r"(?:[^\s;|&()<>'\"`$]|\$(?![({]))+", code[k:])
        if not m:
            k += 1  # a "$" before "(" or "{" that starts no expansion
            continue
        word = m.group(0)
        k += len(word)
        if target:
            target = False
            continue
        if k < n and code[k] in "<>" and word.isdigit():
            continue  # a descriptor: 2>&1
        if word.endswith("=") and k < n and code[k] == "(":
            k = closing(code, k, "(", ")")  # an array
            continue
        if start and wrapper and (word.startswith("-") or (wrapper == "timeout" and re.match(r"^[\d.$]", word)) or
                                  (wrapper in ("env", "sudo") and "=" in word)):
            continue  # the wrapper's own options and arguments
        if not start:
            if word == "in" and cases and wrapper == "case":
                start, wrapper = True, "in"
            elif wrapper == "timeout" and (word.startswith("-") or re.match(r"^[\d.$]", word)):
                pass
            elif wrapper in ("sudo", "env", "nice", "stdbuf", "xargs", "setsid", "command") and \
                    (word.startswith("-") or "=" in word):
                pass
            elif wrapper != "case":
                wrapper = None
            continue
        if wrapper == "in" or (cases and re.match(r"^\s*[|)]", code[k:])):
            # A case pattern, up to its ")".
            k = code.index(")", k) + 1
            wrapper = None
            continue
        if re.match(r"^[A-Za-z_][A-Za-z0-9_]*(\[[^\]]*\])?\+?=", word):
            continue  # an assignment before the command
        if word in ("for", "select"):
            # Its words up to "do" are values, not commands.
            found = re.compile(r"(^|[\s;])do(\s|$)").search(code, k)
            end = found.end() if found else n
            for sub_start in [m.start() for m in re.finditer(r"\$\((?!\()", code[k:end])]:
                inner = closing(code, k + sub_start + 1, "(", ")")
                at = line_of(k + sub_start)
                words += [(at + line - 1, w) for line, w in command_words(code[k + sub_start + 2:inner - 1])]
            k = end
            start = True
            continue
        if word == "case":
            cases += 1
            start, wrapper = False, "case"
            continue
        if word == "esac":
            cases -= 1
            start = False
            continue
        if word in WRAPPERS:
            wrapper = word
            start = True
            continue
        start = False
        wrapper = None
        words.append((line_of(k), word))
    return words


def python_modules(text):
    """The top-level modules that Python code imports."""
    found = set()
    for m in re.finditer(r"(?m)(?:^[ \t]*|-c\s+['\"](?:[^'\"]*;\s*)?)(?:import\s+([\w.]+(?:\s*,\s*[\w.]+)*)|from\s+([\w.]+)\s+import\b)", text):
        if m.group(1):
            found.update(name.strip().split(".")[0] for name in m.group(1).split(","))
        elif not m.group(2).startswith("."):
            found.add(m.group(2).split(".")[0])
    return found


def main(checkout):
    packages = listed(checkout)
    given = set().union(*packages.values())
    commands_given = {g for g in given if not g.startswith("py:")}
    modules_given = {g[3:] for g in given if g.startswith("py:")}
    base = base_commands()
    stdlib = set(sys.stdlib_module_names)
    sources = dict(files(checkout))
    own_modules = {os.path.splitext(os.path.basename(p))[0] for p in checkout_files(checkout) if p.endswith(".py")}
    functions = set()
    arrays = {}
    for path, text in sources.items():
        if path.endswith(".sh") or "." not in os.path.basename(path):
            functions.update(re.findall(r"(?m)^\s*(?:function\s+)?([A-Za-z_][\w-]*)\s*\(\)\s*\{", text))
            for name, body in re.findall(r"(?ms)^\s*(?:local\s+)?([A-Z_][A-Z0-9_]*)=\(([^)]*)\)", text):
                arrays[name] = [w.strip("'\"") for w in re.sub(r"#.*", "", body).split()]

    faults = []

    def need_command(path, lineno, word):
        name = os.path.basename(word)
        if word in SHELL_WORDS or word in functions or name in base or name in commands_given:
            return
        faults.append(f"{path}:{lineno}: runs {word}, which no package of scripts/deps.sh gives")

    def need_module(path, module):
        if module in stdlib or module in own_modules or module in modules_given:
            return
        faults.append(f"{path}: imports {module}, which no package of scripts/deps.sh gives")

    for path, text in sorted(sources.items()):
        if path.endswith(".py"):
            for module in python_modules(text):
                need_module(path, module)
            for word in re.findall(r"subprocess\.\w+\(\s*\[\s*[\"']([A-Za-z][\w.+-]*)[\"']", text):
                need_command(path, 0, word)
        elif path.endswith(".cmake") or path.endswith("CMakeLists.txt"):
            for word in re.findall(r"\bCOMMAND\s+([A-Za-z][\w.+-]*)(?!\w|::)", text):
                need_command(path, 0, word)
            for names in re.findall(r"find_program\(\s*\w+\s+(?:NAMES\s+)?([\w.+ -]+?)(?:\s+(?:PATHS|HINTS|NO_|REQUIRED|DOC)|\))", text):
                for word in names.split():
                    need_command(path, 0, word)
        else:
            code, docs = shell_code(text)
            for lineno, word in command_words(code):
                if word.startswith("$") or word.startswith('"$') or ("/" in word and not word.startswith("/usr/") and
                                                                      not word.startswith("/bin/")):
                    continue
                need_command(path, lineno, word)
            for command, body in docs:
                if re.search(r"python3?\b", command):
                    for module in python_modules(body):
                        need_module(path, module)
            for module in python_modules("\n".join(re.findall(r"-c\s+'[^']*'", code + text))):
                need_module(path, module)
            # deps.sh <package>... and the arrays handed to it.
            for line in text.split("\n"):
                m = re.search(r"scripts/deps\.sh\"?\s+([^;&|)]*)", strip_comment(line))
                if not m:
                    continue
                for word in m.group(1).split():
                    array = re.match(r'^"?\$\{(\w+)\[@\]\}"?$', word)
                    for package in arrays.get(array.group(1), []) if array else [word]:
                        if re.match(r"^[a-z0-9][a-z0-9.+-]*$", package) and package not in packages:
                            faults.append(f"{path}: hands deps.sh {package}, which its own list lacks")
        for word in re.findall(r"(?<![\w/.-])/usr/s?bin/([A-Za-z][\w.+-]*)", text):
            need_command(path, 0, word)

    for fault in sorted(set(faults)):
        print(fault)
    print(f"{len(sources)} files read, {len(packages)} packages listed: {'faults' if faults else 'ok'}")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
