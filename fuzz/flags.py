# -*- coding: utf-8 -*-
"""The differential fuzzers run under the interpreter's flags: each flag set
a few processes (each fuzzer's supervisor, its worker, the imports fuzzer's
children), both sides of every case compared within the same flags.

    python fuzz/flags.py [--seed N] [--cases N] [--window-cases N]
                         [--imports-cases N] [--kinds K,...] [--only TEXT]
                         [--seconds S]

The flag sets: -O, -OO, -3, -R, -bb, -W error, -W always. A worker and the
replays of its cases run with the flags of the run (fuzz/common.py passes
them on); its reports show them in the commands they give. The kinds of
cases drawn beside the ordinary ones are --kinds (default "docs,warnings,
truth,calls": the docstrings -OO drops, the warnings -W and -3 turn into
errors or show, and cheap cases of every call), those of them each fuzzer
has. Exit status 0 when every run agreed.
"""
from __future__ import print_function

import argparse
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import kinds  # noqa: E402

FLAG_SETS = [["-O"], ["-OO"], ["-3"], ["-R"], ["-bb"], ["-W", "error"], ["-W", "always"]]
FUZZER_KINDS = {"catalogue": kinds.CATALOGUE, "window": kinds.WINDOW, "imports": {}}
SUMMARY = re.compile(r"^\w+: seed \d+, (\d+) cases in ([\d.]+) s, (\d+) differences, (\d+) crashes$")


def run(flags, fuzzer, options, cases):
    wanted = [name for name in options.kinds.split(",") if name in FUZZER_KINDS[fuzzer]]
    command = [sys.executable] + flags + [os.path.join(HERE, fuzzer + ".py"), "--seed", str(options.seed),
                                          "--cases", str(cases), "--quiet"]
    if wanted:
        command += ["--kinds", ",".join(wanted)]
    if options.seconds:
        command += ["--seconds", str(options.seconds)]
    started = time.time()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = process.communicate()[0].decode("utf-8", "replace")
    lines = output.rstrip().splitlines()
    found = [SUMMARY.match(line) for line in lines]
    found = [match for match in found if match]
    label = "%s %s" % (" ".join(flags), fuzzer)
    print("--- %s (%.0f s)" % (label, time.time() - started))
    print(output.rstrip())
    sys.stdout.flush()
    if not found:
        return (label, None, process.returncode)
    return (label, found[-1].groups(), process.returncode)


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--seed", type=int, default=int(time.strftime("%Y%m%d")))
    parser.add_argument("--cases", type=int, default=2000, help="catalogue cases per flag set")
    parser.add_argument("--window-cases", type=int, default=500)
    parser.add_argument("--imports-cases", type=int, default=20)
    parser.add_argument("--kinds", default="docs,warnings,truth,calls")
    parser.add_argument("--only", default="", help="only the runs whose name ('-OO catalogue') holds this")
    parser.add_argument("--seconds", type=float, default=None, help="at most this long for each run")
    options = parser.parse_args(argv)
    sizes = {"catalogue": options.cases, "window": options.window_cases, "imports": options.imports_cases}
    results = []
    for flags in FLAG_SETS:
        for fuzzer in ("catalogue", "window", "imports"):
            if sizes[fuzzer] and options.only in "%s %s" % (" ".join(flags), fuzzer):
                results.append(run(flags, fuzzer, options, sizes[fuzzer]))
    print("\n=== the fuzzers under the interpreter's flags, seed %d" % options.seed)
    for label, summary, status in results:
        if summary is None:
            print("%-22s did not run to its end (status %s)" % (label, status))
        else:
            print("%-22s %6s cases %7.1f s  %s differences, %s crashes" % ((label,) + summary[:1]
                                                                         + (float(summary[1]),) + summary[2:]))
    return 0 if all(summary is not None and status == 0 for _, summary, status in results) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
