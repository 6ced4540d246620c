#!/usr/bin/env python3
"""Prints the file version of a Windows program as its version resource
holds it (FILEVERSION), such as 1.0.0.2: what the File table's Version
column wants, so that Windows Installer replaces an older or unversioned
file of that name.

usage: file-version.py <program.exe>
"""
import sys

import pefile


def file_version(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    infos = getattr(pe, "VS_FIXEDFILEINFO", None)
    if not infos:
        raise ValueError("%s has no version resource" % path)
    info = infos[0]
    return "%d.%d.%d.%d" % (info.FileVersionMS >> 16, info.FileVersionMS & 0xFFFF,
                            info.FileVersionLS >> 16, info.FileVersionLS & 0xFFFF)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        print(file_version(sys.argv[1]))
    except (OSError, ValueError, pefile.PEFormatError) as exc:
        print(exc, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
