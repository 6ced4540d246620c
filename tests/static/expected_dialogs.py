"""Reads tests/dialog_templates.md, the expected dialog templates, into the
values of dialog_template.py (see the file's own head for how it reads)."""
import re
from dataclasses import dataclass
from pathlib import Path
from typing import List

from dialog_template import Control, Dialog, Font

# Windows' values of the style names the file uses.
STYLES = {
    "WS_POPUP": 0x80000000, "WS_CHILD": 0x40000000, "WS_VISIBLE": 0x10000000, "WS_DISABLED": 0x08000000,
    "WS_CAPTION": 0x00C00000, "WS_BORDER": 0x00800000, "WS_SYSMENU": 0x00080000, "WS_GROUP": 0x00020000,
    "WS_TABSTOP": 0x00010000,
    "DS_FIXEDSYS": 0x0008, "DS_SETFONT": 0x0040, "DS_MODALFRAME": 0x0080,
    "BS_PUSHBUTTON": 0x0, "BS_DEFPUSHBUTTON": 0x1, "BS_AUTOCHECKBOX": 0x3,
    "SS_LEFT": 0x0, "SS_BITMAP": 0xE, "SS_ETCHEDHORZ": 0x10, "SS_NOTIFY": 0x100,
    "PBS_SMOOTH": 0x01,
    "WS_EX_APPWINDOW": 0x00040000,
}

HEADING = re.compile(r"^## (\w+) \((\d+)\) in (.+)$")


class ExpectationError(Exception):
    pass


@dataclass
class ExpectedDialog:
    name: str
    id: int
    programs: List[str]
    language: int
    dialog: Dialog  # its caption may hold {program}

    def for_program(self, program: str) -> Dialog:
        """The dialog as the program carries it: {program} in the caption replaced."""
        stem = Path(program).name.removesuffix(".exe")
        return Dialog(**{**vars(self.dialog), "caption": self.dialog.caption.replace("{program}", stem)})


def style(cell: str) -> int:
    value = 0
    for name in cell.split():
        if name == "0":
            continue
        if name not in STYLES:
            raise ExpectationError(f"unknown style name {name}")
        value |= STYLES[name]
    return value


def text(cell: str):
    if re.fullmatch(r"#\d+", cell):
        return int(cell[1:])
    if len(cell) < 2 or not (cell.startswith('"') and cell.endswith('"')):
        raise ExpectationError(f"a text stands between double quotes: {cell}")
    return cell[1:-1]


def _tables(lines: List[str]) -> List[List[dict]]:
    """The tables among the lines, each a list of rows keyed by the header."""
    tables, rows, header = [], None, None
    for line in lines + [""]:
        if not line.startswith("|"):
            if rows is not None:
                tables.append(rows)
            rows, header = None, None
            continue
        cells = [cell.strip() for cell in line.strip()[1:-1].split("|")]
        if header is None:
            header, rows = cells, []
        elif set("".join(cells)) <= set("-:"):
            continue
        elif len(cells) != len(header):
            raise ExpectationError(f"{len(cells)} cells where the header has {len(header)}: {line}")
        else:
            rows.append(dict(zip(header, cells)))
    return tables


def _number(row: dict, column: str) -> int:
    return int(row[column], 0)


def read(path: Path) -> List[ExpectedDialog]:
    sections, lines = [], None
    for line in path.read_text(encoding="utf-8").splitlines():
        heading = HEADING.match(line)
        if heading:
            lines = []
            sections.append((heading, lines))
        elif lines is not None:
            lines.append(line)
    dialogs = []
    for heading, lines in sections:
        tables = _tables(lines)
        if len(tables) != 2 or len(tables[0]) != 1:
            raise ExpectationError(f"{heading.group(1)}: needs a one-row dialog table and a control table")
        row = tables[0][0]
        font = Font(text(row["font"]), *(_number(row, c) for c in ("points", "weight", "italic", "charset")))
        dialog = Dialog(text(row["caption"]), *(_number(row, c) for c in ("x", "y", "cx", "cy")),
                        style(row["style"]), style(row["exstyle"]), font)
        for control in tables[1]:
            dialog.controls.append(Control(
                _number(control, "id"), control["class"], text(control["text"]),
                *(_number(control, c) for c in ("x", "y", "cx", "cy")),
                style(control["style"]), style(control["exstyle"])))
        programs = [program.strip() for program in heading.group(3).split(",")]
        dialogs.append(ExpectedDialog(heading.group(1), int(heading.group(2)), programs,
                                      _number(row, "language"), dialog))
    if not dialogs:
        raise ExpectationError(f"{path}: no dialog found")
    return dialogs
