# -*- coding: utf-8 -*-
"""The allocation-failure sweep: each path of paths.PATHS, on our module and on
its plain rendering, in a fresh interpreter with the injector preloaded
(child.py), for N = 1, 2, ... until the path completes with no allocation
failed, in both modes: the Nth allocation of the path failing alone (single),
or every one from the Nth on (exhausted).

    sweep.py [--sample] [--jobs N] [--only TEXT] [--details] [--runs]

A first run of each path counts its allocations (C) and is the reference:
what the path gives, and what the process holds after it, with memory to
spare. The sweep then runs N = 1 .. C+1, C+1 being the point at which nothing
fails; --sample (what `make test` runs) keeps every N but for the window's
longer paths, which it samples. Prints the table of outcomes (--details: one
per path besides; --runs: every run) and the rules ours breaks (judge());
exits 1 when it breaks one.

The injector is PYX_FAILING_MALLOC, else build/tests/oom/libfailing_malloc.so.
"""
from __future__ import print_function

import argparse
import collections
import json
import os
import signal
import subprocess
import sys
from multiprocessing.pool import ThreadPool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "support"))
import pyxtest  # noqa: E402

sys.path.insert(0, HERE)
from paths import PATHS  # noqa: E402

INJECTOR = os.environ.get("PYX_FAILING_MALLOC") or os.path.join(pyxtest.REPO, "build", "tests", "oom",
                                                                 "libfailing_malloc.so")
SIDES = ("plain", "ours")
MODES = {1: "single", 2: "exhausted"}
# how a child that never ends is stopped (child.py)
STOPPED = {signal.SIGXCPU, signal.SIGKILL, signal.SIGALRM}
SIGNAL_NAMES = dict((number, name) for name, number in vars(signal).items()
                    if name.startswith("SIG") and not name.startswith("SIG_"))
# --sample: the window's paths of up to FULL_UP_TO allocations are swept
# whole, the others at WINDOW_SAMPLE points spread over the path
FULL_UP_TO = 130
WINDOW_SAMPLE = 24

COMPLETE = "complete, nothing failed"
SURVIVED = "complete, a failure absorbed"
OTHER_RESULT = "complete, another result"
HANG = "hang"
# what a process that printed its record may have left behind
LEFT = ("recursion budget changed", "objects or references left", "wrong when memory came back")


def child(index, side, mode, n):
    """(returncode, stdout, stderr) of one run."""
    group = PATHS[index][0]
    command = [pyxtest.PYTHON, os.path.join(HERE, "child.py"), group, side, str(index), str(mode), str(n)]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, close_fds=True,
                               env=dict(os.environ, LD_PRELOAD=INJECTOR))
    out, err = process.communicate()
    return process.returncode, out, err


def record_of(returncode, out):
    if returncode != 0:
        return None
    try:
        return json.loads(out.splitlines()[-1])
    except (ValueError, IndexError):
        return None


def outcome(run, reference):
    """(kind, allocations failed, what it left behind, detail) of one run."""
    returncode, out, err = run
    record = record_of(returncode, out)
    if record is None:
        last = (err.strip().splitlines() or [""])[-1][:120]
        if returncode < 0:
            kind = HANG if -returncode in STOPPED else "crash (%s)" % SIGNAL_NAMES.get(-returncode, -returncode)
        else:
            kind = "died (exit %d)" % returncode
        return kind, None, (), last
    if record["raised"]:
        kind = record["raised"]
    elif not record["failed"]:
        kind = COMPLETE
    else:
        kind = SURVIVED if record["result"] == reference["result"] else OTHER_RESULT
    left = [LEFT[0]] if record["budget"][0] != record["budget"][1] else []
    more = (record["objects"] - reference["objects"], record["references"] - reference["references"])
    if more != (0, 0):
        left.append(LEFT[1])
    if record["repeat"] != reference["result"]:
        left.append(LEFT[2])
    detail = "raised at %s; budget %s; objects, references %+d, %+d" % (
        record["where"], record["budget"], more[0], more[1])
    return kind, record["failed"], tuple(left), detail


def raised_at(result):
    """The Python frame the run's MemoryError came from, as its detail
    names it ("raised at [file, line, function]"), or None."""
    start = result.detail.find("raised at [")
    return result.detail[start:result.detail.find("]", start) + 1] if start >= 0 else None


def sampled(index, count, sample):
    return sample and PATHS[index][0] == "window" and count > FULL_UP_TO


def points(index, count, sample):
    """The points N of a path that counted `count` allocations."""
    if not sampled(index, count, sample):
        return range(1, count + 2)
    spread = [1 + i * count // (WINDOW_SAMPLE - 4) for i in range(WINDOW_SAMPLE - 4)]
    return sorted(set(spread + [2, 3, count, count + 1]))


Result = collections.namedtuple("Result", "index side mode n kind failed left detail")


def sweep(indexes, sample, jobs):
    """Every run's Result, and each path's reference record by (index, side)."""
    pool = ThreadPool(jobs)
    try:
        keys = [(index, side) for index in indexes for side in SIDES]
        counted = pool.map(lambda key: child(key[0], key[1], 1, 0), keys)
        references = {}
        for key, run in zip(keys, counted):
            record = record_of(run[0], run[1])
            if record is None or record["failed"]:
                raise RuntimeError("%s, %s: the counting run failed:\n%s" % (PATHS[key[0]][1], key[1], run[2]))
            references[key] = record
        tasks = [(index, side, mode, n) for index, side in keys for mode in MODES
                 for n in points(index, references[index, side]["seen"], sample)]

        def one(task):
            return Result(*(task + outcome(child(*task), references[task[:2]])))
        return pool.map(one, tasks, chunksize=1), references
    finally:
        pool.close()
        pool.join()


# --------------------------------------------------------------------------
# The rules ours keeps, path by path and mode by mode

def judge(results, references, sample):
    """What ours does that it must not, as (rule, text) pairs, path by path and
    mode by mode. The rules: "end" (each sweep ends in a run where nothing
    fails), "death" (never), "interpreter" (hangs, crashes and other results
    no more often than plain), "exception" (MemoryError, or a type plain
    raises on the same path; on a sampled path, on any path of its group),
    "left" (nothing left behind more often than plain)."""
    runs = collections.defaultdict(list)
    for result in results:
        runs[result.index, result.mode, result.side].append(result)
        runs[PATHS[result.index][0], result.mode, result.side].append(result)
    faults = []
    for index, mode in sorted(set((result.index, result.mode) for result in results)):
        where = "%s, %s:" % (PATHS[index][1], MODES[mode])
        ours, plain = runs[index, mode, "ours"], runs[index, mode, "plain"]
        for side, swept in (("plain", plain), ("ours", ours)):
            last = max(swept, key=lambda result: result.n)
            if last.kind != COMPLETE:
                faults.append(("end", "%s the %s sweep did not end in a run with nothing failed (N=%d: %s)"
                               % (where, side, last.n, last.kind)))
        plain_kinds = collections.Counter(result.kind for result in plain)
        path_sampled = any(sampled(index, references[index, side]["seen"], sample) for side in SIDES)
        raised_by_plain = set(result.kind for result in runs[PATHS[index][0], mode, "plain"]) \
            if path_sampled else set(plain_kinds)
        for kind, count in sorted(collections.Counter(result.kind for result in ours).items()):
            at = [result.n for result in ours if result.kind == kind][:8]
            if kind.startswith("died"):
                last_words = [result.detail for result in ours if result.kind == kind][0]
                faults.append(("death", "%s the process %s at N=%s (its last line: %r)"
                               % (where, kind, at, last_words)))
            elif kind in (HANG, OTHER_RESULT) or kind.startswith("crash"):
                if count > plain_kinds[kind]:
                    faults.append(("interpreter", "%s %d run(s) end in '%s' (plain: %d), at N=%s"
                                   % (where, count, kind, plain_kinds[kind], at)))
            elif kind not in (COMPLETE, SURVIVED, "MemoryError") and kind not in raised_by_plain:
                faults.append(("exception", "%s raises %s, which plain Python does not, at N=%s" % (where, kind, at)))
        # Where the MemoryError came from decides whose leak it is: a point of
        # the hosts' Python code at which plain Python leaves the same behind
        # is the interpreter's own (a tuple subclass's __new__ that fails
        # leaks its temporary tuple, for one); the two sides' allocations
        # differ, so they meet such a point at different N, and ours, with
        # more points, may meet it more often.
        # On a sampled path the two sides' samples fall on different points:
        # what plain leaves on any path of the group counts.
        compared = runs[PATHS[index][0], mode, "plain"] if path_sampled else plain
        plain_points = set((item, raised_at(result)) for result in compared for item in result.left)
        plain_left = collections.Counter(item for result in compared for item in result.left)
        for item in sorted(set(item for result in ours for item in result.left)):
            own = [result for result in ours if item in result.left
                   and ((item, raised_at(result)) not in plain_points or raised_at(result) is None)]
            if len(own) > plain_left[item]:
                faults.append(("left", "%s %s after %d run(s) (plain: %d), at N=%s"
                               % (where, item, len(own), plain_left[item], [result.n for result in own][:8])))
    return faults


# --------------------------------------------------------------------------
# The table

def table(results, title):
    """A Markdown table: how many runs ended each way, per side and mode."""
    columns = [(side, mode) for mode in MODES for side in SIDES]
    counts = collections.Counter((result.side, result.mode, result.kind) for result in results)
    counts.update((result.side, result.mode, "then: " + item) for result in results for item in result.left)
    tried = collections.Counter((result.side, result.mode) for result in results)
    kinds = sorted(set(key[2] for key in counts), key=lambda kind: (kind.startswith("then"), kind))
    lines = ["| %s | %s |" % (title, " | ".join("%s, %s" % (side, MODES[mode]) for side, mode in columns)),
             "|---|" + "---:|" * len(columns),
             "| points tried | %s |" % " | ".join(str(tried[column]) for column in columns)]
    for kind in kinds:
        lines.append("| %s | %s |" % (kind, " | ".join(str(counts[column + (kind,)]) for column in columns)))
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sample", action="store_true", help="a sample of the window's points, not every one")
    parser.add_argument("--jobs", type=int, default=2, help="runs at a time")
    parser.add_argument("--only", default="", help="only the paths whose name holds this")
    parser.add_argument("--details", action="store_true", help="a table for each path besides")
    parser.add_argument("--runs", action="store_true", help="each run besides")
    options = parser.parse_args(argv)
    indexes = [index for index, path in enumerate(PATHS) if options.only in path[1]]
    results, references = sweep(indexes, options.sample, options.jobs)
    for group in ("catalogue", "window"):
        runs = [result for result in results if PATHS[result.index][0] == group]
        if runs:
            print(table(runs, "%s paths (%d)" % (group, len(set(result.index for result in runs)))) + "\n")
    if options.details:
        for index in indexes:
            print(table([result for result in results if result.index == index], PATHS[index][1]) + "\n")
    if options.runs:
        for result in sorted(results):
            print(PATHS[result.index][1], *result[1:])
        print()
    faults = judge(results, references, options.sample)
    print("\n".join(text for _, text in faults) if faults else "ours kept every rule")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
