#!/usr/bin/env python3
"""Compares the dialog templates inside the built programs, control by
control, with tests/dialog_templates.md: what users see is what the
programs carry, whatever the resource script says.

usage: check_dialogs.py <dist folder> <dialog_templates.md>

Exit 0 when every template matches, 1 with one line per fault otherwise.
"""
import sys
from pathlib import Path

import pefile

import expected_dialogs
from dialog_template import Dialog, TemplateError, read_dialog

RT_DIALOG = 5


def dialog_resources(path: Path) -> dict:
    """{dialog id: {language: template bytes}} of one program."""
    pe = pefile.PE(str(path), fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    found = {}
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != RT_DIALOG:
            continue
        for name in kind.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                found.setdefault(name.id, {})[language.id] = pe.get_data(data.OffsetToData, data.Size)
    return found


def style_names(bits: int) -> str:
    names = [name for name, value in expected_dialogs.STYLES.items() if value and bits & value == value]
    return " ".join(names) or "0"


def compare_style(what: str, found: int, expected: int) -> list:
    if found == expected:
        return []
    missing, extra = expected & ~found, found & ~expected
    detail = "; ".join(part for part in (
        f"lacks {style_names(missing)}" if missing else "",
        f"has {style_names(extra)} too" if extra else "") if part)
    return [f"{what} is 0x{found:08X}, expected 0x{expected:08X} ({detail})"]


def compare_fields(what: str, found, expected, fields) -> list:
    return [f"{what} {name} is {getattr(found, name)!r}, expected {getattr(expected, name)!r}"
            for name in fields if getattr(found, name) != getattr(expected, name)]


def compare(found: Dialog, expected: Dialog) -> list:
    faults = compare_fields("", found, expected, ("caption", "x", "y", "cx", "cy", "font"))
    faults += compare_style("style", found.style, expected.style)
    faults += compare_style("extended style", found.exstyle, expected.exstyle)
    if len(found.controls) != len(expected.controls):
        faults.append(f"has {len(found.controls)} controls, expected {len(expected.controls)}")
    for number, (control, wanted) in enumerate(zip(found.controls, expected.controls), start=1):
        what = f"control {number} (id {wanted.id}, {wanted.text!r})"
        faults += compare_fields(what, control, wanted, ("id", "text", "x", "y", "cx", "cy"))
        if control.class_name.lower() != wanted.class_name.lower():  # as Windows finds classes
            faults.append(f"{what} class is {control.class_name!r}, expected {wanted.class_name!r}")
        faults += compare_style(f"{what} style", control.style, wanted.style)
        faults += compare_style(f"{what} extended style", control.exstyle, wanted.exstyle)
    return [fault.strip() for fault in faults]


def check_program(dist: Path, program: str, expectations: list) -> list:
    path = dist / program
    if not path.is_file():
        return [f"{path}: missing"]
    carried = dialog_resources(path)
    faults = []
    expected_ids = {expected.id for expected in expectations}
    for dialog_id in sorted(set(carried) - expected_ids):
        faults.append(f"carries dialog {dialog_id}, which the expectations do not list")
    for expected in expectations:
        prefix = f"{expected.name} ({expected.id})"
        languages = carried.get(expected.id, {})
        if expected.language not in languages:
            found = ", ".join(f"0x{language:04X}" for language in languages) or "none"
            faults.append(f"{prefix}: no template in language 0x{expected.language:04X} (found: {found})")
            continue
        try:
            dialog = read_dialog(languages[expected.language])
        except TemplateError as error:
            faults.append(f"{prefix}: {error}")
            continue
        faults += [f"{prefix}: {fault}" for fault in compare(dialog, expected.for_program(program))]
    return [f"{path}: {fault}" for fault in faults]


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    dist = Path(sys.argv[1])
    try:
        expectations = expected_dialogs.read(Path(sys.argv[2]))
    except (OSError, expected_dialogs.ExpectationError) as error:
        print(f"{sys.argv[2]}: {error}")
        return 1
    programs = sorted({program for expected in expectations for program in expected.programs})
    faults = []
    for program in programs:
        faults += check_program(dist, program, [e for e in expectations if program in e.programs])
    for fault in faults:
        print(fault)
    print(f"dialogs of {len(programs)} programs ok" if not faults else f"{len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
