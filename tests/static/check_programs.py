#!/usr/bin/env python3
"""Checks the built Windows programs without running them: the 32-bit build
can't run here at all, so what a bare Windows 7 SP1 needs is checked in the
PE headers: architecture, GUI subsystem, subsystem version 6.1 or lower,
imports from Windows 7 system DLLs only (those loaded at start-up and those
loaded when first called alike), the DLLs that must wait for their first
call and that each of their slots leads to the code loading it, the
manifest's execution level, and the safe DLL search order each program
sets first (SetDefaultDllDirectories looked up by name, never imported; the
fallback's calls imported; the system DLLs it loads ahead named; and, in
the machine code, the start reaching it before anything else). Pelmora.exe
also carries the message table of its events: one German message for each
event ID, with every string of the event inserted.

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

# Windows 7 SP1's Known DLLs (HKLM\SYSTEM\CurrentControlSet\Control\Session
# Manager\KnownDLLs, and what they import): always taken from the system
# folder. Any other DLL imported at load time is looked for beside the
# program first, before the program can set its search order.
KNOWN_DLLS = {
    "advapi32.dll", "clbcatq.dll", "comdlg32.dll", "difxapi.dll", "gdi32.dll", "iertutil.dll", "imagehlp.dll",
    "imm32.dll", "kernel32.dll", "lpk.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll", "nsi.dll", "ole32.dll",
    "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "sechost.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll",
    "urlmon.dll", "user32.dll", "usp10.dll", "wininet.dll", "wldap32.dll", "ws2_32.dll",
}
# A manifest that binds the version 6 common controls takes comctl32.dll
# from that assembly (side by side), not by the search order.
BOUND_BY_MANIFEST = {"comctl32.dll"}

# The main program's start-up shows the notice dialog and makes folders: the
# file dialog, the shell, the registry and COM (for the imaging component)
# wait for a command.
PELMORA_LATE_DLLS = {"advapi32.dll", "comdlg32.dll", "ole32.dll", "shell32.dll"}

PROGRAMS = [
    # file, PE magic, execution level, binds common controls 6, DLLs loaded when first called
    ("Pelmora.exe", "PE32", "requireAdministrator", True, PELMORA_LATE_DLLS),
    ("x64/Pelmora.exe", "PE32+", "requireAdministrator", True, PELMORA_LATE_DLLS),
    ("Tesmar1.exe", "PE32+", "asInvoker", False, {"comctl32.dll"}),
    ("Tesmar0.exe", "PE32+", "asInvoker", False, {"comctl32.dll"}),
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


# kernel32 calls of Windows 8 and of Windows 7 with update KB2533623 only:
# imported, they would keep a program from starting on a bare Windows 7 SP1.
KB2533623_CALLS = {"SetDefaultDllDirectories", "AddDllDirectory", "RemoveDllDirectory"}
# What the search order needs of kernel32, all in a bare Windows 7 SP1.
SEARCH_ORDER_IMPORTS = {"GetModuleHandleA", "GetProcAddress", "SetDllDirectoryA", "GetSystemDirectoryA",
                        "LoadLibraryExA"}
# Non-KnownDLLs that Windows 7 loads by name on the programs' ways: without
# the update they are loaded ahead from the system folder by full path.
PRELOADED_DLLS = ["uxtheme.dll", "dwmapi.dll", "oleacc.dll", "version.dll", "apphelp.dll", "propsys.dll",
                  "userenv.dll", "setupapi.dll", "clbcatq.dll", "ntmarta.dll", "cryptbase.dll",
                  "windowscodecs.dll"]
SEARCH_ORDER_NAME = b"\0SetDefaultDllDirectories\0"


def import_slots(path: Path, delayed: bool = False) -> dict:
    """(dll, function name) -> address of its import slot, for the DLLs loaded at start-up (or, delayed,
    for those loaded when first called)."""
    pe = pefile.PE(str(path), fast_load=True)
    table = "IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT" if delayed else "IMAGE_DIRECTORY_ENTRY_IMPORT"
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY[table]])
    entries = getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT" if delayed else "DIRECTORY_ENTRY_IMPORT", [])
    return {(entry.dll.decode("ascii").lower(), function.name.decode("ascii")): function.address
            for entry in entries for function in entry.imports if function.name}


def search_order_faults(path: Path, raw: bytes) -> list:
    slots = import_slots(path)
    kernel32 = {name for dll, name in slots if dll == "kernel32.dll"}
    faults = [f"imports {name} from kernel32: a Windows 7 without update KB2533623 would not start it"
              for name in sorted(KB2533623_CALLS & kernel32)]
    faults += [f"does not import {name} from kernel32, which the safe DLL search order needs"
               for name in sorted(SEARCH_ORDER_IMPORTS - kernel32)]
    for dll in PRELOADED_DLLS:
        if not re.search(rb"(?<![\w.])" + re.escape(dll.encode()) + rb"\0", raw):
            faults.append(f"does not name {dll}: without the update it would be looked for in the program's folder")
    if SEARCH_ORDER_NAME not in raw:
        return faults + ["does not name SetDefaultDllDirectories: it cannot look it up"]
    controls = slots.get(("comctl32.dll", "InitCommonControlsEx")) or \
        import_slots(path, delayed=True).get(("comctl32.dll", "InitCommonControlsEx"))
    return faults + first_work_faults(path, raw, controls)


def first_work_faults(path: Path, raw: bytes, controls_slot) -> list:
    """In the machine code: the function that looks up SetDefaultDllDirectories
    is the first call of its only caller (AfxWinMain), whose next call
    registers the control classes (InitCommonControlsEx); that caller is
    entered from one place (WinMain), with no call before it there."""
    pe = pefile.PE(str(path), fast_load=True)
    base = pe.OPTIONAL_HEADER.ImageBase
    name_address = base + pe.get_rva_from_offset(raw.find(SEARCH_ORDER_NAME) + 1)
    code_sections = [section for section in pe.sections
                     if section.Characteristics & pefile.SECTION_CHARACTERISTICS["IMAGE_SCN_MEM_EXECUTE"]]

    def disassemble(start=None, stop=None):
        """[(address, mnemonic, operands)] of the code, or of the range [start, stop)."""
        command = ["x86_64-w64-mingw32-objdump", "-d", "--no-show-raw-insn", str(path)]
        if start is not None:
            command += [f"--start-address={start:#x}", f"--stop-address={stop:#x}"]
        listing = subprocess.run(command, capture_output=True, text=True, check=True).stdout
        return [(int(match.group(1), 16), match.group(2), match.group(3))
                for match in re.finditer(r"^\s*([0-9a-f]+):\s+(\S+)[ \t]*(.*)$", listing, re.M)]

    def mentions(operands, address):
        return re.search(r"(?:0x|# )0*%x\b" % address, operands) is not None

    def direct_target(operands):
        match = re.fullmatch(r"(?:0x)?([0-9a-f]+)(?: <.*>)?", operands.strip())
        return int(match.group(1), 16) if match else None

    # Direct calls (E8) and jumps (E9) found in the bytes, by their target: a
    # linear disassembly can lose step at padding between functions.
    byte_targets = {}
    for section in code_sections:
        data = section.get_data()
        start = base + section.VirtualAddress
        for match in re.finditer(rb"[\xe8\xe9](?=(.{4}))", data, re.S):
            at = match.start()
            target = start + at + 5 + int.from_bytes(match.group(1), "little", signed=True)
            byte_targets.setdefault(target, []).append(start + at)

    def entered_from(target):
        return byte_targets.get(target, [])

    code = disassemble()
    # Where a function may start: what is called or jumped to.
    starts = sorted({direct_target(operands) for _, mnemonic, operands in code
                     if mnemonic.startswith(("call", "jmp")) and direct_target(operands) is not None}
                    | {target for target in byte_targets
                       if any(section.contains_rva(target - base) for section in code_sections)})

    def start_of(address):
        before = [start for start in starts if start <= address]
        return before[-1] if before else address

    def calls_up_to(site):
        """The calls from the start of site's function up to and with the instruction at site; None
        when a disassembly from that start does not reach site."""
        listing = [line for line in disassemble(start_of(site), site + 16) if line[0] <= site]
        if not listing or listing[-1][0] != site:
            return None
        return [(address, direct_target(operands), operands) for address, mnemonic, operands in listing
                if mnemonic.startswith("call")]

    referring = [address for address, _, operands in code if mentions(operands, name_address)]
    if len(referring) != 1:
        return [f"machine code: {len(referring)} references to the name SetDefaultDllDirectories, wanted 1"]
    search_order = start_of(referring[0])
    sites = entered_from(search_order)
    if len(sites) != 1:
        return [f"machine code: the search order is entered from {len(sites)} places, wanted 1 (AfxWinMain)"]
    calls = calls_up_to(sites[0])
    if calls is None or calls[:-1]:
        return ["machine code: AfxWinMain calls something before the search order"]
    faults = []
    app_main = start_of(sites[0])
    following = [(address, target) for address, mnemonic, operands in disassemble(sites[0], sites[0] + 64)
                 if mnemonic.startswith("call") for target in [direct_target(operands)]][1:2]
    registers = False
    if controls_slot is not None and following and following[0][1] is not None:
        body = disassemble(following[0][1], following[0][1] + 64)
        # Through the slot, or through the one-jump stub that goes through it.
        targets = [direct_target(operands) for _, mnemonic, operands in body if mnemonic.startswith(("call", "jmp"))]
        registers = any(mnemonic.startswith(("call", "jmp")) and mentions(operands, controls_slot)
                        for _, mnemonic, operands in body) or \
            any(mnemonic.startswith("jmp") and mentions(operands, controls_slot)
                for target in targets if target is not None
                for _, mnemonic, operands in disassemble(target, target + 8)[:1])
    if not registers:
        faults.append("machine code: AfxWinMain does not register the control classes right after the search order")
    entries = entered_from(app_main)
    if len(entries) != 1:
        faults.append(f"machine code: AfxWinMain is entered from {len(entries)} places, wanted 1 (WinMain)")
    else:
        calls = calls_up_to(entries[0])
        if calls is None or [call for call in calls if call[0] != entries[0]]:
            faults.append("machine code: WinMain calls something before AfxWinMain")
    return faults


# Event ID 1000 + the exit code, for every code that writes an event (not
# /status's 10 to 12). Each message inserts the event's seven strings.
EVENT_IDS = set(range(1000, 1010)) | {1013, 1014, 1015, 1016}
EVENT_INSERTS = [f"%{n}" for n in range(1, 8)]
GERMAN = 0x407
# Messages word for word: the table is German and its letters survived the
# way from the Windows-1252 source; a sentence after a colon starts with a
# capital; a switch left unset claims no changed files, since a restore may
# have changed none.
EVENT_OPENINGS = {
    1000: "Pelmora hat den Befehl ausgef\u00fchrt.",
    1001: "Pelmora hat die Befehlszeile nicht ausgef\u00fchrt: Sie ist fehlerhaft.",
    1003: "Pelmora hat das Bild abgelehnt: Es ist zu gro\u00df f\u00fcr den Anmeldebildschirm.",
    1008: "Pelmora konnte OEMBackground oder die Richtlinie UseOEMBackground nicht wie verlangt setzen oder "
          "entfernen. Die Dateien im Ordner der Hintergrundbilder bleiben, wie der Befehl sie hinterlassen hat.",
    1013: "Pelmora hat den Datenordner nicht verwendet: Andere Benutzer k\u00f6nnten ihn ver\u00e4ndert haben.",
    1014: "Ein anderer Pelmora-Aufruf hat w\u00e4hrend der ganzen Wartezeit an den Hintergrundbildern gearbeitet.",
    1015: "Pelmora hat den Befehl ausgef\u00fchrt, doch der Anmeldebildschirm dieses Windows liest den Ordner der "
          "Hintergrundbilder nicht: Er zeigt das Bild dort nicht an.",
}
RT_MESSAGETABLE = 11


def message_table(path: Path) -> dict:
    """{language: {message id: text}} of the program's RT_MESSAGETABLE."""
    pe = pefile.PE(str(path), fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    tables = {}
    resources = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for kind in resources.entries if resources else []:
        if kind.id != RT_MESSAGETABLE:
            continue
        for name in kind.directory.entries:
            for language in name.directory.entries:
                data = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
                messages = {}
                for block in range(int.from_bytes(data[0:4], "little")):
                    low, high, offset = (int.from_bytes(data[4 + 12 * block + 4 * i:8 + 12 * block + 4 * i], "little")
                                         for i in range(3))
                    for message_id in range(low, high + 1):
                        length = int.from_bytes(data[offset:offset + 2], "little")
                        flags = int.from_bytes(data[offset + 2:offset + 4], "little")
                        raw = data[offset + 4:offset + length]
                        text = raw.decode("utf-16-le") if flags & 1 else raw.decode("cp1252")
                        messages[message_id] = text.rstrip("\0")
                        offset += length
                tables[language.id] = messages
    return tables


def message_table_faults(path: Path) -> list:
    tables = message_table(path)
    if set(tables) != {GERMAN}:
        return [f"message table languages {sorted(tables)}, expected German only (0x407)"]
    messages = tables[GERMAN]
    faults = []
    if set(messages) != EVENT_IDS:
        faults.append(f"message IDs {sorted(messages)}, expected {sorted(EVENT_IDS)}")
    for message_id, text in sorted(messages.items()):
        missing = [insert for insert in EVENT_INSERTS if not re.search(re.escape(insert) + r"(?!\d)", text)]
        if missing:
            faults.append(f"message {message_id} does not insert {missing}")
    for message_id, opening in EVENT_OPENINGS.items():
        if not messages.get(message_id, "").startswith(opening):
            faults.append(f"message {message_id} does not open with {opening!r}: {messages.get(message_id)!r}")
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
    raw = path.read_bytes()
    binds_controls = COMMON_CONTROLS_6 in re.sub(rb"\s+", b" ", raw)
    for dll in sorted(dlls - KNOWN_DLLS - (BOUND_BY_MANIFEST if binds_controls else set())):
        faults.append(f"loads {dll} at start-up, which is no Known DLL: Windows looks for it beside the program "
                      "first")
    if delayed != late_dlls:
        faults.append(f"loads {sorted(delayed)} when first called, expected {sorted(late_dlls)}")
    faults += delay_slot_faults(path)
    if f'requestedExecutionLevel level="{level}"'.encode() not in raw:
        faults.append(f"manifest does not request {level}")
    if b"<dpiAware" not in raw:
        faults.append("manifest does not declare DPI awareness")
    if common_controls and not binds_controls:
        faults.append("manifest does not bind common controls 6.0.0.0")
    faults += search_order_faults(path, raw)
    if path.name == "Pelmora.exe":
        faults += message_table_faults(path)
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
