"""Reads an extended dialog template (DLGTEMPLATEEX, what a DIALOGEX statement
becomes) into plain values, as Windows reads it when it creates the dialog."""
import struct
from dataclasses import dataclass, field
from typing import List, Optional, Union

DS_SETFONT = 0x40

# Windows' numbers for its predefined window classes.
PREDEFINED_CLASSES = {0x80: "Button", 0x81: "Edit", 0x82: "Static", 0x83: "ListBox", 0x84: "ScrollBar",
                      0x85: "ComboBox"}


class TemplateError(Exception):
    pass


@dataclass
class Font:
    name: str
    points: int
    weight: int
    italic: int
    charset: int


@dataclass
class Control:
    id: int
    class_name: str
    text: Union[str, int]  # an int is a resource id (the bitmap of an SS_BITMAP static)
    x: int
    y: int
    cx: int
    cy: int
    style: int
    exstyle: int


@dataclass
class Dialog:
    caption: str
    x: int
    y: int
    cx: int
    cy: int
    style: int
    exstyle: int
    font: Optional[Font]
    controls: List[Control] = field(default_factory=list)


class _Reader:
    def __init__(self, data: bytes):
        self.data = data
        self.at = 0

    def take(self, fmt: str):
        size = struct.calcsize(fmt)
        if self.at + size > len(self.data):
            raise TemplateError(f"ends at byte {len(self.data)}, inside a field at {self.at}")
        values = struct.unpack_from(fmt, self.data, self.at)
        self.at += size
        return values if len(values) > 1 else values[0]

    def text(self) -> str:
        end = self.at
        while True:
            if end + 2 > len(self.data):
                raise TemplateError(f"text at byte {self.at} has no end")
            if self.data[end:end + 2] == b"\0\0":
                break
            end += 2
        value = self.data[self.at:end].decode("utf-16-le")
        self.at = end + 2
        return value

    def text_or_number(self) -> Union[str, int]:
        """sz_Or_Ord: 0xFFFF and a number, or a zero-terminated text."""
        if self.take("<H") == 0xFFFF:
            return self.take("<H")
        self.at -= 2
        return self.text()

    def align(self):
        self.at = (self.at + 3) & ~3


def read_dialog(data: bytes) -> Dialog:
    reader = _Reader(data)
    version, signature = reader.take("<HH")
    if (version, signature) != (1, 0xFFFF):
        raise TemplateError("is not an extended dialog template (DLGTEMPLATEEX)")
    _help_id, exstyle, style, count, x, y, cx, cy = reader.take("<IIIHhhhh")
    menu = reader.text_or_number()
    window_class = reader.text_or_number()
    if menu or window_class:
        raise TemplateError(f"has a menu ({menu!r}) or a window class ({window_class!r})")
    caption = reader.text()
    font = None
    if style & DS_SETFONT:
        points, weight, italic, charset = reader.take("<HHBB")
        font = Font(reader.text(), points, weight, italic, charset)
    dialog = Dialog(caption, x, y, cx, cy, style, exstyle, font)
    for _ in range(count):
        reader.align()
        _help_id, exstyle, style, x, y, cx, cy, control_id = reader.take("<IIIhhhhi")
        window_class = reader.text_or_number()
        if isinstance(window_class, int):
            window_class = PREDEFINED_CLASSES.get(window_class, f"#{window_class}")
        text = reader.text_or_number()
        extra = reader.take("<H")
        reader.at += extra
        dialog.controls.append(Control(control_id, window_class, text, x, y, cx, cy, style, exstyle))
    return dialog
