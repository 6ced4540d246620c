#!/usr/bin/env python3
"""Enters the table of delay-import descriptors into a linked program's
data directory. GNU ld 2.40 links the descriptors and the code that uses
them but leaves that entry empty; the program runs as well without it, but
tools that list a program's DLLs (and our static check) find its
delay-loaded DLLs only through it.

The descriptors' addresses come from the linker's map; they must lie one
behind the other, followed by the empty entry of DelayImportTableEnd.cpp.

usage: set-delay-import-directory.py <program.exe> <linker map>
"""
import re
import sys

import pefile

DESCRIPTOR_SIZE = 32
DELAY_IMPORT = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"]


def addresses(map_text: str, symbol: str) -> list:
    return sorted(int(found, 16) for found in re.findall(rf"^\s+0x([0-9a-f]+)\s+{symbol}\s*$", map_text, re.M))


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, map_file = sys.argv[1:]
    with open(map_file, encoding="utf-8", errors="replace") as f:
        map_text = f.read()
    descriptors = addresses(map_text, r"_+DELAY_IMPORT_DESCRIPTOR_\S+")
    end = addresses(map_text, r"_?delay_import_table_end")
    if not descriptors:
        return 0
    expected = [descriptors[0] + i * DESCRIPTOR_SIZE for i in range(len(descriptors))]
    if descriptors != expected or end != [expected[-1] + DESCRIPTOR_SIZE]:
        print(f"{program}: the delay-import descriptors do not form one table "
              f"(descriptors {[hex(a) for a in descriptors]}, end {[hex(a) for a in end]})", file=sys.stderr)
        return 1

    pe = pefile.PE(program)
    rva = descriptors[0] - pe.OPTIONAL_HEADER.ImageBase
    size = (len(descriptors) + 1) * DESCRIPTOR_SIZE
    if pe.get_data(rva + size - DESCRIPTOR_SIZE, DESCRIPTOR_SIZE) != bytes(DESCRIPTOR_SIZE):
        print(f"{program}: the entry behind the delay-import descriptors is not empty", file=sys.stderr)
        return 1
    entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[DELAY_IMPORT]
    entry.VirtualAddress = rva
    entry.Size = size
    if pe.OPTIONAL_HEADER.CheckSum:
        pe.OPTIONAL_HEADER.CheckSum = pe.generate_checksum()
    data = pe.write()
    pe.close()
    with open(program, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
