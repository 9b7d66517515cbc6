# -*- coding: utf-8 -*-
"""Prints why each skipped test of the last CTest run was skipped.

    skip_reasons.py CONSOLE_LOG TEST_LOG

CTest names a skipped test in its summary ("The following tests did not
run: ... (Skipped)") but never shows its output, which says why. CONSOLE_LOG
is what ctest printed (its -O file), TEST_LOG its Testing/Temporary/
LastTest.log with every test's output. For each skipped test one line: its
name and the reason it printed ("SKIPPED: <reason>", or else its last
line).
"""
from __future__ import print_function

import io
import re
import sys

SKIPPED = re.compile(r"^\s*\d+ - (\S+) \(Skipped\)\s*$", re.M)
OUTPUT = re.compile(r"^\d+/\d+ Test: (\S+)\n.*?^Output:\n-+\n(.*?)^<end of output>", re.M | re.S)


def read(path):
    with io.open(path, encoding="utf-8", errors="replace") as stream:
        return stream.read()


def reason(output):
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    marked = [line[len("SKIPPED:"):].strip() for line in lines if line.startswith("SKIPPED:")]
    if marked:
        return marked[0]
    return lines[-1] if lines else "(it printed nothing)"


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    skipped = SKIPPED.findall(read(argv[1]))
    if not skipped:
        return 0
    outputs = dict(OUTPUT.findall(read(argv[2])))
    print("Why they were skipped:")
    for name in skipped:
        print("  %s: %s" % (name, reason(outputs.get(name, ""))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
