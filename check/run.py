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
fuzz_window, wx or database (the project's own tests run the kit that way);
--cases N bounds each fuzzer's run by cases instead of time.

Before an upgrade (compare.py):
--against DIR   another build of the modules (the release installed in the
                application, an earlier release unpacked, the plain
                renderings), laid out as pyx/Quimbra/... (.pyd, .so or .py),
                in the place of the plain renderings: the fuzzers' cases
                (and with --wx the walk-through) run on each build in a
                process of its own from the same seed, and what each did is
                compared. The verdict names both builds and says "same" or
                how many cases differ; each difference is shown shrunk, both
                outcomes side by side, and saved in --differences (default
                check-differences) for --replay FILE.
--database FILE the application's catalogue database, never written: every
                stored row loaded through each build (without --against,
                ours and the plain rendering) from a copy, compared, saved
                back into a further copy and the tables compared; FILE's
                bytes checked unchanged at the end.
--host DIR      the folder holding the application's own Quimbra package,
                for what the kit runs on the host without recording it: the
                database's model library and fixed data, and the
                walk-through's window wrappers. The suites and the fuzzers
                keep the kit's recording doubles: what they compare is what
                the doubles record.
"""
from __future__ import print_function

import argparse
import ast
import datetime
import hashlib
import imp
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
import compare  # noqa: E402  (beside this file)

# In the release archive the kit's folder holds its suites, fuzzers and
# stand-ins (check/tests, check/fuzz ...); in the project they stand beside it.
ROOT = HERE if os.path.isdir(os.path.join(HERE, "tests")) else os.path.dirname(HERE)

SUITES = ["catalogue", "catalogue_sqlite", "window", "fuzz_cases"]
FUZZERS = ["catalogue", "window"]
PARTS = SUITES + ["fuzz_" + name for name in FUZZERS] + ["wx", "database"]
DEFAULT_MINUTES = 3.0
DEFAULT_DIFFERENCES = "check-differences"
MODULE_FILES = [("pyx", "Quimbra", "tablasCatalogo"),
                ("pyx", "Quimbra", "panelesComunes", "ventanaTituloMedidas")]


class Tally(object):
    """What the parts found, for the verdict."""

    def __init__(self):
        self.passed = self.failed = self.skipped = 0
        self.cases = self.differences = self.crashes = 0
        self.broken = []     # parts that did not run to their end
        self.wx = None       # the toolkit the walk-through ran on
        self.builds = None   # with --against: (ours, theirs), compare.Build
        self.parting = 0     # cases on which the two builds part (walk, database)
        self.database = None  # what the database comparison said
        self.saved = None    # compare.Differences: where differences are saved

    def ok(self):
        return not (self.failed or self.differences or self.crashes or self.broken or self.parting)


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


def run_fuzzer(name, seed, seconds, cases, environment, tally, against=None):
    command = [sys.executable, os.path.join(ROOT, "fuzz", name + ".py"), "--seed", str(seed), "--quiet",
               "--cases", str(cases if cases else 10 ** 9)]
    if seconds:
        command += ["--seconds", "%g" % seconds]
    if against:
        command += ["--against", against.folder, "--differences", tally.saved.folder]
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


def walk_command(modules, pictures, host=None, record=None):
    command = [sys.executable, os.path.join(HERE, "walk.py"), "--modules", modules, "--pictures", pictures]
    command += ["--host", host] if host else []
    return command + (["--record", record] if record else [])


def run_walk(modules, pictures, environment, tally, host=None, record=None):
    status, lines = run_child(walk_command(modules, pictures, host, record), environment)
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


def walk_against(theirs, pictures, environment, tally, host, records):
    """The walk-through once more on the other build (its checks are not
    ours to count), what each walk saw compared step by step."""
    status, lines = run_child(walk_command(theirs.folder, os.path.join(pictures, "against"), host, records[1]),
                              environment)
    summary = [line for line in lines if line.startswith("walk: ") and " checks, " in line]
    if not summary:
        show(lines[-30:])
    print("wx, %s: %s" % (theirs.label, summary[-1][len("walk: "):] if summary
                          else "the walk-through did not run to its end (exit status %s)" % status))
    walked = [compare.read_record(path) for path in records]
    if walked[0] is None or walked[1] is None:
        tally.broken.append("wx against")
        return
    titles = tuple(build.describe().split(" (")[0] for build in tally.builds)
    steps, parting = compare.compare_walks(walked, titles, tally.saved)
    tally.parting += parting
    print("wx against: %d steps, %s" % (steps, "%d part" % parting if parting else "same"))


def run_database(options, builds, environment, tally):
    run = compare.DatabaseRun(options.database, options.host or os.path.join(ROOT, "standins", "host"), builds, run_child,
                              environment, tally.saved)
    digest = compare.sha256(options.database)
    print("database: %s (SHA-256 %s), through the %s and %s builds, the host in %s"
          % (run.path, digest, builds[0].label, builds[1].label, run.host))
    sys.stdout.flush()
    try:
        parting = run.run()
        compared = "%d rows, %d tables saved back, %s" % (run.rows, run.tables,
                                                          "%d part" % parting if parting else "same")
    except compare.DatabaseError as error:
        tally.broken.append("database")
        print("database: %s" % error)
        parting, compared = 0, "not compared"
    unchanged = compare.sha256(options.database) == digest
    tally.parting += parting
    tally.database = "%s; %s %s" % (compared, options.database, "unchanged" if unchanged else "CHANGED")
    if not unchanged:
        tally.broken.append("database: %s was changed" % options.database)
    print("database: " + tally.database)


def verdict(tally):
    parts = ["PASSED" if tally.ok() else "FAILED",
             "checks: %d passed, %d failed, %d skipped" % (tally.passed, tally.failed, tally.skipped),
             "fuzz: %d cases, %d differences, %d crashes" % (tally.cases, tally.differences, tally.crashes),
             describe_python(),
             "wx %s" % tally.wx if tally.wx else "wx not run (--wx)"]
    if tally.database:
        parts.insert(3, "database: " + tally.database)
    if tally.builds:
        parting = tally.differences + tally.parting
        parts[1:1] = ["against: " + ("same" if not parting else "%d case%s differ%s" % (
            parting, "s" if parting > 1 else "", "" if parting > 1 else "s"))] + \
            [build.describe() for build in tally.builds]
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
    parser.add_argument("--against", default=None, help="another build of the modules to compare ours with")
    parser.add_argument("--host", default=None, help="the folder holding the application's own Quimbra")
    parser.add_argument("--database", default=None, help="the application's catalogue database (never written)")
    parser.add_argument("--differences", default=DEFAULT_DIFFERENCES,
                        help="where differences are saved (default %s here)" % DEFAULT_DIFFERENCES)
    parser.add_argument("--replay", default=None, help="a saved difference, run again")
    parser.add_argument("--verbose", action="store_true", help="show every test as it runs")
    parser.add_argument("--list-parts", action="store_true", help=argparse.SUPPRESS)
    options = parser.parse_args(argv)
    if options.only:
        options.parts = [part.strip() for part in options.only.split(",") if part.strip()]
        unknown = [part for part in options.parts if part not in PARTS]
        if unknown:
            parser.error("unknown part %s (parts: %s)" % (", ".join(unknown), ", ".join(PARTS)))
    else:
        options.parts = [part for part in PARTS if (part != "wx" or options.wx)
                         and (part != "database" or options.database)]
    if options.minutes is None and not options.cases:
        options.minutes = DEFAULT_MINUTES
    if options.seed is None:
        options.seed = int(datetime.date.today().strftime("%Y%m%d"))
    return options


class SetupError(Exception):
    """A folder or file given that the kit cannot use: one line that says
    what to do."""


def prepare_builds(options, modules, environment, scratch):
    """(ours, theirs) as compare.Build, or None when nothing is compared;
    theirs is the --against build, else the plain renderings laid out as
    one (for the database)."""
    if options.host and not os.path.isfile(os.path.join(options.host, "Quimbra", "__init__.py")):
        raise SetupError("--host %s holds no Quimbra package (Quimbra/__init__.py): give the folder that holds "
                         "the application's Quimbra folder" % options.host)
    if options.database:
        try:
            compare.check_database_file(options.database)
        except compare.DatabaseError as error:
            raise SetupError(str(error))
    if not (options.against or options.database):
        return None
    if options.against and not compare.holds_build(options.against):
        raise SetupError("--against %s holds no build of the modules (pyx/Quimbra/tablasCatalogo and "
                         "pyx/Quimbra/panelesComunes/ventanaTituloMedidas as .pyd, .so or .py): give the folder "
                         "that holds the other release's pyx folder" % options.against)
    ours = compare.Build("ours", modules)
    theirs = (compare.Build("theirs", options.against) if options.against
              else compare.Build("plain", compare.plain_build(os.path.join(scratch, "plain")), plain=True))
    for build in (ours, theirs):
        error = build.probe(run_child, environment)
        if error:
            raise SetupError("the %s build in %s does not import: %s (it must be built for this Python, %s)"
                             % (build.label, build.folder, error, describe_python()))
        print(build.describe())
    return ours, theirs


def replay(options, saved, builds, environment, scratch):
    """Runs a saved difference again on both builds; its exit status."""
    part = saved["part"]
    ours, theirs = builds
    if part.startswith("fuzz_"):
        command = [sys.executable, os.path.join(ROOT, "fuzz", saved["fuzzer"] + ".py"), "--against", theirs.folder,
                   "--replay-file", os.path.abspath(options.replay)]
        status, lines = run_child(command, environment)
        show(lines)
        return status
    titles = (ours.label, theirs.label)
    if part == "wx":
        pictures = os.path.join(scratch, "pictures")
        records = [os.path.join(scratch, "%s.walk" % build.label) for build in builds]
        for build, record in zip(builds, records):
            run_child(walk_command(build.folder, pictures, options.host, record), environment)
        walked = [compare.read_record(path) for path in records]
        if None in walked:
            print("replay: a walk-through did not run to its end")
            return 2
        steps, parting = compare.compare_walks(walked, titles, None)
        print("replay: %d steps of the walk-through, %s" % (steps, "%d part" % parting if parting else "same"))
        return 1 if parting else 0
    only = None if saved.get("declarations") or saved.get("saved") else "%s:%s" % (saved["table"], saved["id"])
    run = compare.DatabaseRun(options.database, options.host or os.path.join(ROOT, "standins", "host"), builds, run_child,
                              environment, None, only)
    try:
        parting = run.run()
    except compare.DatabaseError as error:
        print("replay: %s" % error)
        return 2
    print("replay: %s" % ("%d part" % parting if parting else "same"))
    return 1 if parting else 0


def main(argv):
    options = parse(argv)
    if options.list_parts:
        print(" ".join(PARTS))
        return 0
    saved = None
    if options.replay:
        try:
            with open(options.replay) as source:
                saved = ast.literal_eval(source.read())
        except (IOError, SyntaxError, ValueError) as error:
            print("check: --replay %s is not a difference the kit saved (%s): give a file of %s"
                  % (options.replay, error, DEFAULT_DIFFERENCES))
            return 2
        # the builds, host and database of the run that saved it, unless
        # given (ours only where it still is: an archive unpacked anew is elsewhere)
        if not options.modules and saved.get("ours") and holds_modules(saved["ours"]):
            options.modules = saved["ours"]
        options.against = options.against or saved.get("theirs")
        options.host = options.host or saved.get("host")
        options.database = options.database or saved.get("database")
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
    scratch = tempfile.mkdtemp(prefix="check-")
    try:
        try:
            builds = prepare_builds(options, modules, environment, scratch)
        except SetupError as error:
            print("check: %s" % error)
            print("verdict: FAILED; nothing was run (see the line above); %s" % describe_python())
            return 2
        if saved is not None:
            return replay(options, saved, builds or (compare.Build("ours", modules),
                                                     compare.Build("theirs", modules)), environment, scratch)
        tally.builds = builds if options.against else None
        if builds:
            # the differences an earlier run saved for the parts run now go
            tally.saved = compare.Differences(options.differences, options.parts)
            tally.saved.builds = builds
        if options.host:
            print("host: the application's Quimbra in %s serves %s; the suites and the fuzzers keep the kit's "
                  "recording doubles" % (os.path.abspath(options.host), " and ".join(
                      [what for what, part in (("the database", "database"), ("the walk-through", "wx"))
                       if part in options.parts]) or "nothing run now"))
        check_sums(tally)
        for name in SUITES:
            if name in options.parts:
                run_suite(name, environment, tally, options.verbose)
        fuzzers = [name for name in FUZZERS if "fuzz_" + name in options.parts]
        for name in fuzzers:
            seconds = options.minutes * 60.0 / len(fuzzers) if options.minutes else None
            print("fuzz_%s: seed %d, %s%s" % (name, options.seed, "%g s" % seconds if seconds else
                                              "%d cases" % options.cases,
                                              ", against %s" % builds[1].folder if tally.builds else ""))
            sys.stdout.flush()
            run_fuzzer(name, options.seed, seconds, options.cases, environment, tally,
                       builds[1] if tally.builds else None)
        if "wx" in options.parts:
            pictures = os.path.abspath(options.pictures or "check-pictures")
            records = [os.path.join(scratch, "ours.walk"), os.path.join(scratch, "theirs.walk")]
            run_walk(modules, pictures, environment, tally, options.host, records[0] if tally.builds else None)
            if tally.builds:
                walk_against(builds[1], pictures, environment, tally, options.host, records)
        if "database" in options.parts and builds:
            run_database(options, builds, environment, tally)
        print(verdict(tally))
        return 0 if tally.ok() else 1
    finally:
        shutil.rmtree(scratch, True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
