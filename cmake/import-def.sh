#!/bin/sh
# Writes a module-definition file of the functions an import library
# imports, for dlltool to make a delay-import library of the same DLL.
# Functions only: data cannot be loaded late.
#
# usage: import-def.sh <nm> <import library> <dll name> <32|64> <out.def>
set -eu
[ $# -eq 5 ] || { echo "usage: $0 <nm> <import library> <dll name> <32|64> <out.def>" >&2; exit 2; }
nm=$1 library=$2 dll=$3 bits=$4 out=$5
# On 32-bit x86 C names start with "_".
prefix=
[ "$bits" = 32 ] && prefix=_
{
    echo "LIBRARY $dll"
    echo "EXPORTS"
    # A function has a thunk (T) beside its import pointer (I, __imp_<name>).
    "$nm" -g --defined-only "$library" | awk -v p="$prefix" '
        $2 == "T" { thunk[$3] = 1 }
        $2 == "I" && index($3, "__imp_" p) == 1 { pointer[substr($3, 7 + length(p))] = 1 }
        END { for (name in pointer) if ((p name) in thunk) print "  " name }' | LC_ALL=C sort
} >"$out.part"
mv "$out.part" "$out"
