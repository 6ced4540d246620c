#!/usr/bin/env python3
"""Prints the file version of a Windows program as its version resource
holds it (FILEVERSION), such as 1.0.0.2, and after a tab its language
(VarFileInfo's translation), such as 1031: what the File table's Version
and Language columns want, so that Windows Installer replaces an older or
unversioned file of that name.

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
    version = "%d.%d.%d.%d" % (info.FileVersionMS >> 16, info.FileVersionMS & 0xFFFF,
                               info.FileVersionLS >> 16, info.FileVersionLS & 0xFFFF)
    languages = [int(var.entry[b"Translation"].split()[0], 16)
                 for file_info in getattr(pe, "FileInfo", [[]])[0] for var in getattr(file_info, "Var", [])
                 if b"Translation" in var.entry]
    if not languages:
        raise ValueError("%s names no language in its version resource" % path)
    return "%s\t%d" % (version, languages[0])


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
