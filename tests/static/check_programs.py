#!/usr/bin/env python3
"""Checks the built Windows programs without running them: the 32-bit build
can't run here at all, so what a bare Windows 7 SP1 needs is checked in the
PE headers: architecture, GUI subsystem, subsystem version 6.1 or lower,
imports from Windows 7 system DLLs only (those loaded at start-up and those
loaded when first called alike), the DLLs that must wait for their first
call and that each of their slots leads to the code loading it, and the
manifest's execution level.

usage: check_programs.py <dist folder>
"""
import re
import subprocess
import sys
from pathlib import Path

import pefile

# DLLs every Windows 7 SP1 has in its system folder.
WINDOWS7_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll", "comctl32.dll",
    "comdlg32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shlwapi.dll", "uxtheme.dll",
}

COMMON_CONTROLS_6 = b'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'

# The main program's start-up shows the notice dialog and makes folders: the
# file dialog, the shell, the registry and COM (for the imaging component)
# wait for a command.
PELMORA_LATE_DLLS = {"advapi32.dll", "comdlg32.dll", "ole32.dll", "shell32.dll"}

PROGRAMS = [
    # file, PE magic, execution level, binds common controls 6, DLLs loaded when first called
    ("Pelmora.exe", "PE32", "requireAdministrator", True, PELMORA_LATE_DLLS),
    ("x64/Pelmora.exe", "PE32+", "requireAdministrator", True, PELMORA_LATE_DLLS),
    ("Tesmar1.exe", "PE32+", "asInvoker", False, set()),
    ("Tesmar0.exe", "PE32+", "asInvoker", False, set()),
]


def imported_dlls(path: Path) -> tuple:
    """(DLLs loaded at start-up, DLLs loaded when first called), lower case."""
    pe = pefile.PE(str(path), fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
                                           pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"]])
    def names(entries):
        return {entry.dll.decode("ascii").lower() for entry in entries}
    return (names(getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])),
            names(getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])))


def delay_slot_faults(path: Path) -> list:
    """Each slot of the delay-import address table must, until its DLL is
    loaded, point at code of the program that loads that DLL: an instruction
    that takes the slot's own address (32-bit: mov eax, imm32; 64-bit:
    lea rax, [rip+disp32]) before the jump to the DLL's loader. A slot that
    points elsewhere (0 when the linker dropped the thunk) crashes the first
    call."""
    pe = pefile.PE(str(path), fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"]])
    base = pe.OPTIONAL_HEADER.ImageBase
    wide = pe.OPTIONAL_HEADER.Magic == pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS
    code = [section for section in pe.sections
            if section.Characteristics & pefile.SECTION_CHARACTERISTICS["IMAGE_SCN_MEM_EXECUTE"]]
    faults = []
    for entry in getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", []):
        for function in entry.imports:
            slot = function.address  # pefile gives the slot as a virtual address
            target = (pe.get_qword_at_rva if wide else pe.get_dword_at_rva)(slot - base)
            name = f"{entry.dll.decode('ascii')}!{function.name.decode('ascii') if function.name else function.ordinal}"
            if target < base or not any(section.contains_rva(target - base) for section in code):
                faults.append(f"delay-import slot of {name} points at {target:#x}, outside the code section")
                continue
            head = pe.get_data(target - base, 7)
            if wide:
                takes_slot = head[:3] == b"\x48\x8d\x05" and target + 7 + int.from_bytes(head[3:7], "little", signed=True) == slot
            else:
                takes_slot = head[:1] == b"\xb8" and int.from_bytes(head[1:5], "little") == slot
            if not takes_slot:
                faults.append(f"delay-import slot of {name} points at {target:#x}, which does not load that slot")
    return faults


def check(path: Path, magic: str, level: str, common_controls: bool, late_dlls: set) -> list:
    if not path.is_file():
        return [f"{path}: missing"]
    headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(path)],
                             capture_output=True, text=True, check=True).stdout
    faults = []
    found_magic = re.search(r"^Magic\s+\S+\s+\((PE32\+?)\)", headers, re.M)
    if not found_magic or found_magic.group(1) != magic:
        faults.append(f"is not {magic}")
    if not re.search(r"^Subsystem\s+00000002\s+\(Windows GUI\)", headers, re.M):
        faults.append("is not a Windows GUI program")
    major = int(re.search(r"^MajorSubsystemVersion\s+(\d+)", headers, re.M).group(1))
    minor = int(re.search(r"^MinorSubsystemVersion\s+(\d+)", headers, re.M).group(1))
    if (major, minor) > (6, 1):
        faults.append(f"subsystem version {major}.{minor} is newer than Windows 7")
    dlls, delayed = imported_dlls(path)
    for dll in sorted((dlls | delayed) - WINDOWS7_DLLS):
        faults.append(f"imports {dll}, which a bare Windows 7 lacks")
    if "kernel32.dll" not in dlls:
        faults.append("imports no kernel32.dll: the import table was not read")
    for dll in sorted(late_dlls & dlls):
        faults.append(f"loads {dll} at start-up, not when first called")
    if delayed != late_dlls:
        faults.append(f"loads {sorted(delayed)} when first called, expected {sorted(late_dlls)}")
    faults += delay_slot_faults(path)
    raw = path.read_bytes()
    if f'requestedExecutionLevel level="{level}"'.encode() not in raw:
        faults.append(f"manifest does not request {level}")
    if b"<dpiAware" not in raw:
        faults.append("manifest does not declare DPI awareness")
    if common_controls and COMMON_CONTROLS_6 not in re.sub(rb"\s+", b" ", raw):
        faults.append("manifest does not bind common controls 6.0.0.0")
    return [f"{path}: {fault}" for fault in faults]


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    dist = Path(sys.argv[1])
    faults = [fault for name, *expected in PROGRAMS for fault in check(dist / name, *expected)]
    for fault in faults:
        print(fault)
    print("programs ok" if not faults else f"{len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
