#!/usr/bin/env python3
"""Prints how long the VM stage of a CTest run took: the set-up (the image,
made or reused) and the tests inside the VM, from CTest's JUnit results.
Prints nothing about the VM when the run had no VM test. Ends with the run's
totals as one plain line ("tests: N passed, N failed, N skipped"), so that
the output closes with a summary also when the VM line follows CTest's own.

usage: stage-times.py <ctest junit file> <builddir>
"""
import pathlib
import sys
import xml.etree.ElementTree as ET


def main(results: str, build: str) -> None:
    try:
        cases = list(ET.parse(results).getroot().iter("testcase"))
    except (OSError, ET.ParseError):
        return
    print_vm_stage(cases, build)
    skipped = sum(1 for c in cases if c.find("skipped") is not None or c.get("status") in ("disabled", "notrun"))
    failed = sum(1 for c in cases if c.find("failure") is not None or c.find("error") is not None)
    passed = len(cases) - failed - skipped
    print(f"tests: {passed} passed, {failed} failed, {skipped} skipped")


def print_vm_stage(cases: list, build: str) -> None:
    times = {c.get("name"): float(c.get("time", "0")) for c in cases
             if c.get("name", "").startswith("vm.")}
    if not times:
        return
    setup = times.pop("vm.setup", 0.0)
    built = pathlib.Path(build, "vm", "image", "built")
    image = built.read_text().strip() if built.exists() else "no image"
    tests = sum(times.values())
    print(f"VM stage: set-up {setup:.1f} s (image {image}), "
          f"{len(times)} test(s) in the VM {tests:.1f} s, together {setup + tests:.1f} s")


if __name__ == "__main__":
    main(*sys.argv[1:3])
