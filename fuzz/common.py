# -*- coding: utf-8 -*-
"""What the differential fuzzers share: the command line, the run of seeded
cases, shrinking and reporting.

A fuzzer is a module that hands `main` an object (usually itself) with:

    NAME                  short name shown in reports ("catalogue", "window")
    generate(rng)         a case drawn with the random.Random `rng`; a case
                          is literal data only (tuples, lists, dicts, texts,
                          numbers, None, bools), so that repr() of it can be
                          read back with ast.literal_eval and replayed
    check(case)           None when our module and the plain rendering agree
                          on the case, else a text saying where they part
    source(case)          the case as a few lines of Python, for the report
    simpler(node)         smaller variants of any node of a case, tried by
                          the shrinker before it removes items of lists
                          (optional)

Lists in a case are what the shrinker may drop items from; tuples are fixed
shapes whose items it only simplifies.

Command line (both fuzzers):

    --seed N        the run's seed (default 0); case i is drawn from
                    Random(N * 1000003 + i), so one case is reproduced by
                    --seed N --first i --cases 1
    --cases N       how many cases (default: the fuzzer's own)
    --first I       index of the first case (default 0)
    --seconds S     stop after S seconds even when cases remain
    --replay CASE   run the one case given as its repr and report it
    --under CMD     run the worker under CMD (e.g. "valgrind -q ...")
    --quiet         no progress lines
    --kinds K,...   also draw the fuzzer's further kinds of cases (its KINDS;
                    "all" for every one); they change what a seed draws

The interpreter's own flags (-O, -3, -W error ...) are passed on to the
workers and replays, and shown in the commands a report gives.
    --against DIR   compare ours (PYX_BUILD_PYTHON) with the build in DIR
                    instead of with the plain rendering, each build in a
                    worker of its own (against.py); --differences FOLDER
                    saves each difference found there, --replay-file FILE
                    runs a saved one again

Exit status 0 when every case agreed, 1 on any difference or crash. With
--kinds, the line before the last counts the cases of each kind that ran
("catalogue: kinds: ordinary 5012, calls 1243, ...").

The first worker of a run also compares what our module and the plain
rendering declare (the fuzzer's both_declarations(), when it has one).

The default mode is a supervisor: it runs the cases in a worker process
that writes the index of the case it is on to a small file before each
case. When the worker dies (a signal, a sanitizer report, valgrind's error
exit), the supervisor draws that case again, shrinks it by replaying the
candidates in fresh processes, reports it and goes on from the next case.
A difference without a crash is shrunk inside the worker.
"""
from __future__ import print_function

import argparse
import ast
import os
import pipes
import random
import subprocess
import sys
import tempfile
import time

# A worker exits with this status on a difference; anything else but 0 is a
# crash (sanitizers are set to exit with CRASH_STATUS, valgrind likewise).
DIFFERENCE_STATUS = 1
CRASH_STATUS = 66
SHRINK_TRIES_IN_PROCESS = 4000
SHRINK_TRIES_BY_REPLAY = 250
MAX_SHRUNK_REPORTS = 20


def case_random(seed, index):
    """The generator of case `index` of a run seeded with `seed`."""
    return random.Random(seed * 1000003 + index)


# ---------------------------------------------------------------- shrinking

def _variants(node, simpler):
    """Candidates one step smaller than node: the fuzzer's own simplifications
    of the node, then (lists) halves and single items dropped, then each
    child replaced by one of its variants."""
    for smaller in simpler(node):
        yield smaller
    if isinstance(node, list):
        size = len(node)
        chunk = size // 2 or size
        while chunk >= 1:
            for start in range(0, size - chunk + 1, chunk):
                yield node[:start] + node[start + chunk:]
            chunk //= 2
    if isinstance(node, (list, tuple)):
        for index, child in enumerate(node):
            for smaller in _variants(child, simpler):
                changed = list(node)
                changed[index] = smaller
                yield type(node)(changed)
    elif isinstance(node, dict):
        for key in sorted(node):
            for smaller in _variants(node[key], simpler):
                changed = dict(node)
                changed[key] = smaller
                yield changed


def shrink(case, still_fails, simpler=lambda node: (), tries=SHRINK_TRIES_IN_PROCESS):
    """The smallest case reached greedily from `case` for which
    still_fails(candidate) stays true, within `tries` attempts."""
    seen = set([repr(case)])
    improved = True
    while improved and tries > 0:
        improved = False
        for candidate in _variants(case, simpler):
            text = repr(candidate)
            if text in seen:
                continue
            seen.add(text)
            tries -= 1
            if still_fails(candidate):
                case, improved = candidate, True
                break
            if tries <= 0:
                break
    return case


# ------------------------------------------------------------ outcome forms

def first_difference(ours, plain):
    """Where two outcome lists part, as a text, or None when they are equal."""
    if ours == plain:
        return None
    for index, (a, b) in enumerate(zip(ours, plain)):
        if a != b:
            return "entry %d:\n  ours:  %r\n  plain: %r" % (index, a, b)
    longer, name = (ours, "ours") if len(ours) > len(plain) else (plain, "plain")
    shorter = min(len(ours), len(plain))
    return "entry %d only in %s: %r" % (shorter, name, longer[shorter])


class Labels(object):
    """Stable names for objects met while one side runs: the same object gets
    the same label, objects of the same kind are numbered in order of first
    sight, so that both sides' logs can be compared."""

    def __init__(self):
        self._by_id = {}
        self._kept = []      # keeps labelled objects alive, so ids stay unique
        self._counts = {}

    def label(self, obj, kind):
        key = id(obj)
        if key not in self._by_id:
            number = self._counts.get(kind, 0) + 1
            self._counts[kind] = number
            self._by_id[key] = "%s#%d" % (kind, number)
            self._kept.append(obj)
        return self._by_id[key]


def describe_exception(exc):
    """(type name, message) of an exception, the message as str() gives it,
    or a note when str() itself fails."""
    try:
        message = str(exc)
    except Exception as error:  # the message itself may be an odd object
        message = "<str() raised %s>" % type(error).__name__
    return (type(exc).__name__, message)


# --------------------------------------------------------------- reporting

def _shown(path):
    """The fuzzer's path as a command line shows it: relative to here where
    it can be (Windows has none across drives)."""
    try:
        return os.path.relpath(path)
    except ValueError:
        return path


def _quoted(text):
    """text as one argument of this platform's command line."""
    return subprocess.list2cmdline([text]) if os.name == "nt" else pipes.quote(text)


def replay_command(fuzzer_path, case):
    return "%s --replay %s" % (_command_start(fuzzer_path), _quoted(repr(case)))


def report(fuzzer, fuzzer_path, what, seed, index, original, shrunk, detail):
    lines = ["", "=== %s in %s (seed %s, case %s)" % (what, fuzzer.NAME, seed, index),
             "reproduce: %s%s --seed %s --first %s --cases 1" % (_command_start(fuzzer_path),
                                                               _kinds_argument(), seed, index),
             "shrunk (%d -> %d characters): %s" % (len(repr(original)), len(repr(shrunk)),
                                                 replay_command(fuzzer_path, shrunk)),
             "--- as Python:", fuzzer.source(shrunk).rstrip(), "--- what happened:", detail.rstrip(), ""]
    print("\n".join(lines))
    sys.stdout.flush()


# ------------------------------------------------- interpreter flags, kinds

_kinds = []    # the further kinds of cases drawn (--kinds)


def interpreter_flags():
    """The command-line flags this interpreter runs with that change what a
    case does, so that workers and replays run with them too."""
    flags = sys.flags
    found = ["-" + "O" * flags.optimize] if flags.optimize else []
    found += ["-3"] if flags.py3k_warning else []
    found += ["-" + "b" * flags.bytes_warning] if flags.bytes_warning else []
    found += ["-R"] if flags.hash_randomization else []
    for option in sys.warnoptions:
        found += ["-W", option]
    return found


def _command_start(fuzzer_path):
    return " ".join(["python"] + [_quoted(flag) for flag in interpreter_flags()] + [_shown(fuzzer_path)])


def drawn(fuzzer, seed, index):
    """Case `index` of the run seeded `seed`, and the further kind it was
    drawn as ("ordinary" when none: the kinds whose steps go into ordinary
    cases are counted by the draw, not by what the case holds)."""
    case = fuzzer.generate(case_random(seed, index))
    kind = getattr(fuzzer, "drawn_kind", lambda: None)()
    return case, kind or "ordinary"


def _kinds_line(counts):
    """How many cases of each kind ran, ordinary first, as a run prints it."""
    names = sorted(counts, key=lambda name: (name != "ordinary", name))
    return ", ".join("%s %d" % (name, counts[name]) for name in names)


def _kinds_argument():
    return " --kinds %s" % ",".join(_kinds) if _kinds else ""


def _use_kinds(fuzzer, text):
    """Tells the fuzzer which further kinds to draw (`text` as given)."""
    names = [name.strip() for name in (text or "").split(",") if name.strip()]
    known = sorted(getattr(fuzzer, "KINDS", ()))
    if names == ["all"]:
        names = known
    unknown = [name for name in names if name not in known]
    if unknown:
        raise SystemExit("%s: no kind %s (kinds: %s)" % (fuzzer.NAME, ", ".join(unknown), ", ".join(known) or "none"))
    _kinds[:] = names
    if names:
        fuzzer.use_kinds(names)


# ------------------------------------------------------------------- runs

def _parse(argv, default_cases):
    parser = argparse.ArgumentParser()
    parser.add_argument("--seed", type=int, default=0)
    parser.add_argument("--cases", type=int, default=default_cases)
    parser.add_argument("--first", type=int, default=0)
    parser.add_argument("--seconds", type=float, default=None)
    parser.add_argument("--replay", default=None)
    parser.add_argument("--under", default="")
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--kinds", default="")
    parser.add_argument("--worker", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--breadcrumb", default=None, help=argparse.SUPPRESS)
    parser.add_argument("--deadline", type=float, default=None, help=argparse.SUPPRESS)
    # Two builds compared (against.py): the other build's folder, where the
    # differences are saved, a saved difference run again; a worker of one build.
    parser.add_argument("--against", default=None)
    parser.add_argument("--differences", default=None)
    parser.add_argument("--replay-file", default=None)
    parser.add_argument("--serve", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--declarations", action="store_true", help=argparse.SUPPRESS)
    return parser.parse_args(argv)


def _safe_check(fuzzer, case):
    """check(case), with an exception of the fuzzer's own machinery turned
    into a difference text rather than the end of the run."""
    try:
        return fuzzer.check(case)
    except Exception as exc:  # a fault in the harness still counts as a finding
        return "the harness raised %s: %s" % describe_exception(exc)


def _declarations_differ(fuzzer):
    """Compares what our module and the plain rendering declare (the
    fuzzer's both_declarations()), once a run; reports where they part."""
    if not hasattr(fuzzer, "both_declarations"):
        return False
    import against
    import declared
    try:
        ours, plain = fuzzer.both_declarations()
    except Exception as exc:  # a fault in the harness still counts as a finding
        print("\n=== difference in %s declarations: the harness raised %s: %s\n"
              % ((fuzzer.NAME,) + describe_exception(exc)))
        return True
    if ours == plain:
        return False
    print("\n".join(["", "=== difference in %s declarations: our module and the plain rendering declare "
                     "different things" % fuzzer.NAME, "--- what each declares ('*' where they part):"]
                    + against.side_by_side(declared.lines(ours), declared.lines(plain), ("ours", "plain"))
                    + [""]))
    sys.stdout.flush()
    return True


def _work(fuzzer, fuzzer_path, options):
    """Runs the cases in this process; prints each difference shrunk; the
    last line says how many cases ran."""
    # Bytes only: O_BINARY where Windows would otherwise open it as text.
    flags = os.O_WRONLY | os.O_CREAT | getattr(os, "O_BINARY", 0)
    crumb = os.open(options.breadcrumb, flags) if options.breadcrumb else None
    simpler = getattr(fuzzer, "simpler", lambda node: ())
    differences = ran = 0
    kinds = {}
    reported = {}    # repr of a shrunk case -> the case it was first reported for
    started = time.time()
    if options.declarations and _declarations_differ(fuzzer):
        differences += 1
    # xrange: a run bounded by time is given a number of cases no list could hold.
    for index in xrange(options.first, options.first + options.cases):
        if options.deadline is not None and time.time() >= options.deadline:
            break
        if crumb is not None:
            os.lseek(crumb, 0, os.SEEK_SET)
            os.write(crumb, b"%012d" % index)
        case, kind = drawn(fuzzer, options.seed, index)
        difference = _safe_check(fuzzer, case)
        ran += 1
        kinds[kind] = kinds.get(kind, 0) + 1
        if difference is not None:
            differences += 1
            if differences > MAX_SHRUNK_REPORTS:
                print("difference in case %d (not shrunk: %d reported already)" % (index, MAX_SHRUNK_REPORTS))
                continue
            shrunk = shrink(case, lambda candidate: _safe_check(fuzzer, candidate) is not None, simpler)
            if repr(shrunk) in reported:
                print("difference in case %d: shrinks to the one of case %d" % (index, reported[repr(shrunk)]))
                continue
            reported[repr(shrunk)] = index
            report(fuzzer, fuzzer_path, "difference", options.seed, index, case, shrunk,
                   _safe_check(fuzzer, shrunk) or difference)
        if not options.quiet and ran % 20000 == 0:
            print("%s: %d cases, %.0f s" % (fuzzer.NAME, ran, time.time() - started), file=sys.stderr)
    if crumb is not None:
        os.lseek(crumb, 0, os.SEEK_SET)
        os.write(crumb, b"%012d" % (options.first + options.cases))
        os.close(crumb)
    if _kinds:
        print("worker kinds: " + " ".join("%s=%d" % item for item in sorted(kinds.items())))
    print("worker: %d cases, %d differences" % (ran, differences))
    sys.stdout.flush()
    return DIFFERENCE_STATUS if differences else 0


def _replay_status(command, case):
    """(exit status, output) of the case replayed in a fresh process."""
    process = subprocess.Popen(command + ["--replay", repr(case)], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
    output = process.communicate()[0]
    return process.returncode, output.decode("utf-8", "replace")


def _crashes(status):
    return status not in (0, DIFFERENCE_STATUS)


def _tail(text, lines=60):
    return "\n".join(text.rstrip().splitlines()[-lines:])


def _supervise(fuzzer, fuzzer_path, options):
    """Runs the cases in workers; reports and passes over each case that
    kills one."""
    python = [sys.executable] + interpreter_flags()
    under = options.under.split() if options.under else []
    base = under + python + [fuzzer_path, "--seed", str(options.seed)]
    if options.quiet:
        base.append("--quiet")
    if _kinds:
        base += ["--kinds", ",".join(_kinds)]
    deadline = time.time() + options.seconds if options.seconds is not None else None
    handle, crumb_path = tempfile.mkstemp(prefix="fuzz-%s-" % fuzzer.NAME)
    os.close(handle)
    started = time.time()
    first, end = options.first, options.first + options.cases
    ran = differences = crashes = 0
    kinds = {}
    crashes_reported = {}
    simpler = getattr(fuzzer, "simpler", lambda node: ())
    try:
        while first < end and (deadline is None or time.time() < deadline):
            with open(crumb_path, "wb") as crumb:
                crumb.write(b"%012d" % first)
            command = base + ["--worker", "--breadcrumb", crumb_path, "--first", str(first),
                              "--cases", str(end - first)]
            if first == options.first:
                command.append("--declarations")
            if deadline is not None:
                command += ["--deadline", repr(deadline)]
            process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            output, errors = process.communicate()
            output = output.decode("utf-8", "replace")
            differences += sum(1 for line in output.splitlines()
                               if line.startswith(("=== difference in ", "difference in case ")))
            summary = [line for line in output.splitlines() if line.startswith("worker: ")]
            for line in output.splitlines():
                if line.startswith("worker kinds: "):
                    for item in line.split()[2:]:
                        name, count = item.split("=")
                        kinds[name] = kinds.get(name, 0) + int(count)
            sys.stdout.write("".join(line + "\n" for line in output.splitlines()
                                     if not line.startswith(("worker: ", "worker kinds: "))))
            with open(crumb_path, "rb") as crumb:
                reached = int(crumb.read() or first)
            if not _crashes(process.returncode) and summary:
                ran += int(summary[0].split()[1])
                break
            crashes += 1
            if not _crashes(process.returncode):
                # no summary: the worker failed before or outside the cases
                print(_tail(errors.decode("utf-8", "replace")))
                break
            ran += reached - first + 1
            if _kinds:
                # the dead worker told nothing: its cases' kinds drawn again
                for index in xrange(first, reached + 1):
                    name = drawn(fuzzer, options.seed, index)[1]
                    kinds[name] = kinds.get(name, 0) + 1
            case = fuzzer.generate(case_random(options.seed, reached))
            replay = under + python + [fuzzer_path]
            status, detail = _replay_status(replay, case)
            shrunk = case
            if _crashes(status):
                shrunk = shrink(case, lambda c: _crashes(_replay_status(replay, c)[0]), simpler,
                                tries=SHRINK_TRIES_BY_REPLAY)
                status, detail = _replay_status(replay, shrunk)
            else:
                detail = ("the case alone does not crash: the crash needed what earlier cases left "
                          "behind, or came while a difference was being shrunk\n") + _tail(errors.decode("utf-8", "replace"))
            if repr(shrunk) in crashes_reported:
                print("crash in case %d: shrinks to the one of case %d" % (reached, crashes_reported[repr(shrunk)]))
            else:
                crashes_reported[repr(shrunk)] = reached
                report(fuzzer, fuzzer_path, "crash (status %s)" % process.returncode, options.seed,
                       reached, case, shrunk, _tail(detail))
            first = reached + 1
    finally:
        os.remove(crumb_path)
    elapsed = time.time() - started
    if _kinds:
        print("%s: kinds: %s" % (fuzzer.NAME, _kinds_line(kinds)))
    print("%s: seed %d, %d cases in %.1f s, %d differences, %d crashes"
          % (fuzzer.NAME, options.seed, ran, elapsed, differences, crashes))
    return DIFFERENCE_STATUS if differences or crashes else 0


def main(fuzzer, fuzzer_path, argv=None, default_cases=1000):
    """Entry point of a fuzzer script; returns the exit status."""
    options = _parse(sys.argv[1:] if argv is None else argv, default_cases)
    _use_kinds(fuzzer, options.kinds)
    if options.serve or options.against:
        import against
        if options.serve:
            return against.serve(fuzzer)
        return against.main(fuzzer, os.path.abspath(fuzzer_path), options)
    if options.replay is not None:
        case = ast.literal_eval(options.replay)
        difference = _safe_check(fuzzer, case)
        print(fuzzer.source(case).rstrip())
        print(difference or "no difference")
        return DIFFERENCE_STATUS if difference else 0
    if options.worker:
        return _work(fuzzer, os.path.abspath(fuzzer_path), options)
    return _supervise(fuzzer, os.path.abspath(fuzzer_path), options)
