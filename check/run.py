# -*- coding: utf-8 -*-
"""The check kit of the pyx.Quimbra modules, run with the application's own
Python 2.7 and nothing else:

    python check/run.py [--minutes N] [--wx]

It runs, each in a process of its own:
- the module suites over the recording doubles (catalogue, catalogue_sqlite,
  window, fuzz_cases): every test a check;
- the differential fuzzers (catalogue, window) against the plain-Python
  renderings for --minutes (3 by default, shared between the two), seeded
  with the day's date unless --seed is given; a case that differs or kills
  the worker is reported shrunk, with the command that replays it;
- with --wx, the walk-through of the naming window on the `wx` this Python
  imports, each outcome a check, pictures of the windows in --pictures;
and ends with one verdict line: checks passed and failed, fuzz cases and
differences, the interpreter and the wx version. The exit status is 0 when
everything passed.

In the release archive the files are first compared with SHA256SUMS.
The modules are taken from the folder holding check/ when they are there,
else from the first folder of sys.path holding pyx/Quimbra/ (or --modules).
The recording doubles and host stand-ins the runs need come with the kit and
are put on the path of those runs only: nothing here shadows the
application's own Quimbra package outside them.

--only NAME[,NAME...] runs some parts alone: a suite's name, fuzz_catalogue,
fuzz_window or wx (the project's own tests run the kit that way); --cases N
bounds each fuzzer's run by cases instead of time.
"""
from __future__ import print_function

import argparse
import datetime
import hashlib
import imp
import os
import re
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# In the release archive the kit's folder holds its suites, fuzzers and
# stand-ins (check/tests, check/fuzz ...); in the project they stand beside it.
ROOT = HERE if os.path.isdir(os.path.join(HERE, "tests")) else os.path.dirname(HERE)

SUITES = ["catalogue", "catalogue_sqlite", "window", "fuzz_cases"]
FUZZERS = ["catalogue", "window"]
PARTS = SUITES + ["fuzz_" + name for name in FUZZERS] + ["wx"]
DEFAULT_MINUTES = 3.0
MODULE_FILES = [("pyx", "Quimbra", "tablasCatalogo"),
                ("pyx", "Quimbra", "panelesComunes", "ventanaTituloMedidas")]


class Tally(object):
    """What the parts found, for the verdict."""

    def __init__(self):
        self.passed = self.failed = self.skipped = 0
        self.cases = self.differences = self.crashes = 0
        self.broken = []     # parts that did not run to their end
        self.wx = None       # the toolkit the walk-through ran on

    def ok(self):
        return not (self.failed or self.differences or self.crashes or self.broken)


# ------------------------------------------------------------ the modules

def _extension_suffixes():
    return [suffix for suffix, _, kind in imp.get_suffixes() if kind == imp.C_EXTENSION]


def holds_modules(folder):
    """True when folder/pyx/... holds both modules as this Python loads them."""
    suffixes = _extension_suffixes()
    return all(any(os.path.isfile(os.path.join(folder, *parts) + suffix) for suffix in suffixes)
               for parts in MODULE_FILES)


def find_modules(given):
    """The folder holding pyx/, or None."""
    if given:
        return os.path.abspath(given) if holds_modules(given) else None
    for folder in [os.path.dirname(HERE)] + sys.path:
        folder = os.path.abspath(folder or os.curdir)
        if holds_modules(folder):
            return folder
    return None


def describe_python():
    bits = 8 * struct.calcsize("P")
    unicode_kind = "narrow (UCS-2)" if sys.maxunicode == 0xFFFF else "wide (UCS-4)"
    return "Python %s %d-bit %s" % (sys.version.split()[0], bits, unicode_kind)


def child_environment(modules):
    environment = dict(os.environ)
    environment["PYX_BUILD_PYTHON"] = modules
    environment["PYX_PYTHON"] = sys.executable
    environment["PYTHONDONTWRITEBYTECODE"] = "1"
    environment["PYTHONIOENCODING"] = "utf-8"
    return environment


def run_child(command, environment):
    """(exit status, output lines) of a child process, stderr with stdout."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               env=environment, cwd=ROOT)
    output = process.communicate()[0].decode("utf-8", "replace")
    return process.returncode, output.splitlines()


def show(lines):
    for line in lines:
        print(line.encode("ascii", "backslashreplace") if isinstance(line, unicode) else line)
    sys.stdout.flush()


# ---------------------------------------------------------------- the parts

def check_sums(tally):
    """In the release archive: every file listed in SHA256SUMS as it was
    written; one check."""
    top = os.path.dirname(HERE)
    listing = os.path.join(top, "SHA256SUMS")
    if not os.path.isfile(listing):
        return
    bad = []
    with open(listing, "rb") as sums:
        entries = [line.rstrip(b"\r\n").split(b" ", 1) for line in sums if line.strip()]
    for digest, name in entries:
        name = name.lstrip(b"*").decode("utf-8")
        try:
            with open(os.path.join(top, *name.split("/")), "rb") as source:
                found = hashlib.sha256(source.read()).hexdigest()
        except IOError as error:
            found = "unreadable: %s" % error.strerror
        if found != digest.decode("ascii"):
            bad.append(name)
    if bad:
        tally.failed += 1
        print("files: %d of %d differ from SHA256SUMS: %s" % (len(bad), len(entries), ", ".join(bad)))
    else:
        tally.passed += 1
        print("files: the %d files of SHA256SUMS are intact" % len(entries))


def run_suite(name, environment, tally, verbose):
    folder = os.path.join(ROOT, "tests", name)
    status, lines = run_child([sys.executable, os.path.join(HERE, "suite.py"), folder], environment)
    found = [re.match(r"suite: ran (\d+), failures (\d+), errors (\d+), skipped (\d+)$", line)
             for line in lines]
    found = [match for match in found if match]
    if verbose or status != 0 or not found:
        show(lines)
    if not found:
        tally.broken.append(name)
        print("%s: the suite did not run to its end (exit status %s)" % (name, status))
        return
    ran, failures, errors, skipped = [int(group) for group in found[-1].groups()]
    tally.failed += failures + errors
    tally.skipped += skipped
    tally.passed += ran - failures - errors - skipped
    if ran == 0:
        tally.broken.append(name)
    print("%s: %d tests, %d passed, %d failed, %d skipped"
          % (name, ran, ran - failures - errors - skipped, failures + errors, skipped))


def run_fuzzer(name, seed, seconds, cases, environment, tally):
    command = [sys.executable, os.path.join(ROOT, "fuzz", name + ".py"), "--seed", str(seed), "--quiet",
               "--cases", str(cases if cases else 10 ** 9)]
    if seconds:
        command += ["--seconds", "%g" % seconds]
    status, lines = run_child(command, environment)
    pattern = r"%s: seed (\d+), (\d+) cases in ([\d.]+) s, (\d+) differences, (\d+) crashes$" % name
    found = [match for match in (re.match(pattern, line) for line in lines) if match]
    show(lines)
    if not found:
        tally.broken.append("fuzz_" + name)
        print("fuzz_%s: the fuzzer did not run to its end (exit status %s)" % (name, status))
        return
    _, ran, _, differences, crashes = [int(float(group)) for group in found[-1].groups()]
    tally.cases += ran
    tally.differences += differences
    tally.crashes += crashes


def run_walk(modules, pictures, environment, tally):
    status, lines = run_child([sys.executable, os.path.join(HERE, "walk.py"), "--modules", modules,
                               "--pictures", pictures], environment)
    show(lines)
    found = [match for match in (re.match(r"walk: (\d+) checks, (\d+) failed; wx (.*)$", line)
                                 for line in lines) if match]
    if not found:
        tally.broken.append("wx")
        print("wx: the walk-through did not run to its end (exit status %s)" % status)
        return
    checks, failed = int(found[-1].group(1)), int(found[-1].group(2))
    tally.passed += checks - failed
    tally.failed += failed
    tally.wx = found[-1].group(3)


def verdict(tally):
    parts = ["PASSED" if tally.ok() else "FAILED",
             "checks: %d passed, %d failed, %d skipped" % (tally.passed, tally.failed, tally.skipped),
             "fuzz: %d cases, %d differences, %d crashes" % (tally.cases, tally.differences, tally.crashes),
             describe_python(),
             "wx %s" % tally.wx if tally.wx else "wx not run (--wx)"]
    if tally.broken:
        parts.insert(1, "did not finish: " + ", ".join(tally.broken))
    return "verdict: " + "; ".join(parts)


def parse(argv):
    parser = argparse.ArgumentParser(prog="run.py", description="Checks the pyx.Quimbra modules on this Python.")
    parser.add_argument("--minutes", type=float, default=None,
                        help="time for the fuzzers, shared between them (default %g)" % DEFAULT_MINUTES)
    parser.add_argument("--wx", action="store_true", help="walk through the naming window on this wx")
    parser.add_argument("--seed", type=int, default=None, help="the fuzzers' seed (default: the date)")
    parser.add_argument("--cases", type=int, default=None, help="bound each fuzzer by cases, not time")
    parser.add_argument("--modules", default=None, help="the folder holding pyx/ (default: found)")
    parser.add_argument("--pictures", default=None,
                        help="where the walk-through saves its pictures (default: check-pictures here)")
    parser.add_argument("--only", default=None, help="comma-separated parts: " + ", ".join(PARTS))
    parser.add_argument("--verbose", action="store_true", help="show every test as it runs")
    parser.add_argument("--list-parts", action="store_true", help=argparse.SUPPRESS)
    options = parser.parse_args(argv)
    if options.only:
        options.parts = [part.strip() for part in options.only.split(",") if part.strip()]
        unknown = [part for part in options.parts if part not in PARTS]
        if unknown:
            parser.error("unknown part %s (parts: %s)" % (", ".join(unknown), ", ".join(PARTS)))
    else:
        options.parts = [part for part in PARTS if part != "wx" or options.wx]
    if options.minutes is None and not options.cases:
        options.minutes = DEFAULT_MINUTES
    if options.seed is None:
        options.seed = int(datetime.date.today().strftime("%Y%m%d"))
    return options


def main(argv):
    options = parse(argv)
    if options.list_parts:
        print(" ".join(PARTS))
        return 0
    modules = find_modules(options.modules)
    if modules is None:
        print("check: no pyx/Quimbra/tablasCatalogo and panelesComunes/ventanaTituloMedidas extension "
              "modules (%s) %s" % (" or ".join(_extension_suffixes()),
                                   "in " + options.modules if options.modules
                                   else "beside check/ nor in a folder of sys.path"))
        print("verdict: FAILED; the modules were not found; " + describe_python())
        return 2
    print("check: the modules in %s; %s" % (modules, describe_python()))
    sys.stdout.flush()
    environment = child_environment(modules)
    tally = Tally()
    check_sums(tally)
    for name in SUITES:
        if name in options.parts:
            run_suite(name, environment, tally, options.verbose)
    fuzzers = [name for name in FUZZERS if "fuzz_" + name in options.parts]
    for name in fuzzers:
        seconds = options.minutes * 60.0 / len(fuzzers) if options.minutes else None
        print("fuzz_%s: seed %d, %s" % (name, options.seed, "%g s" % seconds if seconds else
                                        "%d cases" % options.cases))
        sys.stdout.flush()
        run_fuzzer(name, options.seed, seconds, options.cases, environment, tally)
    if "wx" in options.parts:
        pictures = os.path.abspath(options.pictures or "check-pictures")
        run_walk(modules, pictures, environment, tally)
    print(verdict(tally))
    return 0 if tally.ok() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
