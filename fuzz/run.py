"""`make fuzz`: both differential fuzzers on the normal build, on a build
with AddressSanitizer and UndefinedBehaviorSanitizer, and under valgrind;
and on the normal build, the allocation-failure sweep of tests/oom over every
point of every path (where its injector was built).

    run.py --python PY --cxx CXX --source DIR --build DIR [--seed N]
           [--cases N] [--sanitizer-cases N] [--valgrind-cases N] [--jobs N]
           [--seconds S] [--only TEXT] [--skip TEXT]
           [--kinds K,...] [--imports-cases N] [--flags-cases N]
           [--kind-cases K=N,...] [--parts N] [--first I]

With --kinds (e.g. "all"), the fuzzers also draw those further kinds of
cases (fuzz/kinds.py), and the imports fuzzer (a fresh interpreter per
case) and the runs under the interpreter's flags (fuzz/flags.py) are made
on the normal build and, the imports fuzzer, on the sanitizer build. Each
fuzzer is given the kinds it has of those named.

A campaign: --kind-cases gc=4000 gives a slow kind runs of its own (N cases
of each fuzzer that has it, on the normal and the sanitizer build, after
the other runs' cases, so that no case is run twice), and keeps it out of
--kinds; --parts N splits each fuzzer's run on a build into N runs of
consecutive cases (run --jobs at a time); --first I starts at case I (a
run cut short goes on from the case its summary reached).

The sanitizer tree is configured and built here, in <build>/sanitize, with
only the two modules and the allocator shim. In both memory-checked runs
the interpreter's object allocator is routed to malloc (the shim
tests/memcheck/plain_malloc.cpp, preloaded), so that every object is seen.
The interpreter itself is not instrumented: the sanitizers see the accesses
our modules make, and freed memory is filled with a poison byte so that a
freed object the interpreter is handed back makes it fault at once.
valgrind sees every access, ours and the interpreter's, on a shorter run.

Runs two at a time by default (--jobs); prints each run's output when it
ends and a table at the end; exits 1 when any run found a difference or a
report.
"""
from __future__ import print_function

import argparse
import os
import shlex
import subprocess
import sys
import threading
import time

import kinds

HERE = os.path.dirname(os.path.abspath(__file__))
FUZZERS = ("catalogue", "window")
CRASH_STATUS = "66"


def sanitizer_environment(cxx, shim):
    runtime = subprocess.check_output([cxx, "-print-file-name=libasan.so"]).decode().strip()
    suppressions = os.path.join(HERE, "lsan.supp")
    return {
        "LD_PRELOAD": " ".join([runtime, shim]),
        "ASAN_OPTIONS": ":".join(["exitcode=" + CRASH_STATUS, "detect_leaks=1", "max_free_fill_size=4096",
                                  "free_fill_byte=190", "detect_odr_violation=0", "print_summary=1"]),
        "LSAN_OPTIONS": "suppressions=%s:print_suppressions=0" % suppressions,
        "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1:exitcode=" + CRASH_STATUS,
    }


VALGRIND = ("valgrind -q --error-exitcode=%s --exit-on-first-error=yes --leak-check=full "
            "--errors-for-leak-kinds=definite --show-leak-kinds=definite --num-callers=30 "
            "--suppressions=%s" % (CRASH_STATUS, os.path.join(HERE, "valgrind.supp")))


def build_sanitizer_tree(options):
    tree = os.path.join(options.build, "sanitize")
    subprocess.check_call(["cmake", "-S", options.source, "-B", tree, "-DPYX_SANITIZE=ON",
                           "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DPython2_EXECUTABLE=" + options.python])
    subprocess.check_call(["cmake", "--build", tree, "-j", str(options.jobs), "--target",
                           "tablasCatalogo", "ventanaTituloMedidas", "plain_malloc"])
    return tree


def kind_cases(text):
    """--kind-cases "gc=4000,depth=20000" as [(kind, cases)]."""
    pairs = [item.split("=") for item in text.split(",") if item.strip()]
    if any(len(pair) != 2 or not pair[1].isdigit() for pair in pairs):
        raise argparse.ArgumentTypeError("KIND=N,... expected: %r" % text)
    return [(kind.strip(), int(cases)) for kind, cases in pairs]


def fuzzer_kinds(fuzzer, options):
    """The further kinds of --kinds that `fuzzer` has, but those run apart
    (--kind-cases), as its --kinds argument."""
    own = sorted(kinds.CATALOGUE if fuzzer == "catalogue" else kinds.WINDOW)
    named = [name.strip() for name in options.kinds.split(",") if name.strip()]
    wanted = own if named == ["all"] else [name for name in named if name in own]
    apart = [kind for kind, _ in options.kind_cases]
    return ",".join(name for name in wanted if name not in apart)


def fuzzer_job(label, fuzzer, options, cases, environment, under=None, first=0, kind=None):
    """A run of `cases` cases of `fuzzer` from case `first`: with --kinds,
    or with the one kind `kind` (a run of its own)."""
    command = [options.python, os.path.join(HERE, fuzzer + ".py"), "--seed", str(options.seed),
               "--cases", str(cases), "--quiet"]
    size = "%s cases" % cases
    if first:
        command += ["--first", str(first)]
        size += " from %d" % first
    named = kind if kind else fuzzer_kinds(fuzzer, options) if fuzzer in FUZZERS else ""
    if named:
        command += ["--kinds", named]
    if options.seconds:
        command += ["--seconds", str(options.seconds)]
    if under:
        command += ["--under", under]
    return (fuzzer + (" " + kind if kind else ""), label, size, command, environment)


def fuzzer_runs(label, fuzzer, options, cases, environment, under=None, parts=1):
    """A fuzzer's runs on one build: its cases from --first in `parts` runs
    of consecutive cases, then the runs of the kinds run apart, each on the
    cases after."""
    jobs = []
    first = options.first
    for part in range(parts):
        count = cases // parts + (1 if part < cases % parts else 0)
        if count:
            jobs.append(fuzzer_job(label, fuzzer, options, count, environment, under, first))
        first += count
    own = kinds.CATALOGUE if fuzzer == "catalogue" else kinds.WINDOW
    for kind, count in options.kind_cases:
        if kind in own and count:
            jobs.append(fuzzer_job(label, fuzzer, options, count, environment, under, first, kind))
            first += count
    return jobs


def flags_job(options, environment):
    """Both fuzzers and the imports fuzzer under each of the interpreter's flags."""
    command = [options.python, os.path.join(HERE, "flags.py"), "--seed", str(options.seed),
               "--cases", str(options.flags_cases), "--window-cases", str(options.flags_cases // 4),
               "--imports-cases", str(max(1, options.flags_cases // 100))]
    return ("flags", "normal build", "%s cases a flag set" % options.flags_cases, command, environment)


def threads_job(label, options, rounds, environment, under=None):
    """The threads scenario of the tests, on the same build and checker."""
    command = (under.split() if under else []) + [
        options.python, os.path.join(options.source, "tests", "threads", "scenario.py"), "6", str(rounds)]
    return ("threads", label, "%s rounds" % rounds, command, environment)


def oom_job(options, injector, environment):
    """The allocation-failure sweep of the tests (tests/oom), every point of
    every path, one run at a time inside this run."""
    command = [options.python, os.path.join(options.source, "tests", "oom", "sweep.py"), "--jobs", "1"]
    return ("oom", "normal build", "every point", command, dict(environment, PYX_FAILING_MALLOC=injector))


def run_job(job, options, printing):
    """Runs one job; its output is printed in one piece when it ends."""
    what, label, size, command, environment = job
    env = dict(os.environ)
    env.update(environment)
    started = time.time()
    # close_fds: a run started meanwhile in the other thread must not hold
    # this run's pipe open, or its end would wait for that one's
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
                               cwd=options.source, close_fds=True)
    output = process.communicate()[0].decode("utf-8", "replace")
    seconds = time.time() - started
    lines = output.rstrip().splitlines()
    with printing:
        print("--- %s, %s: %s (%.0f s)" % (what, label, size, seconds))
        print(output.rstrip())
        sys.stdout.flush()
    return (what, label, lines[-1] if lines else "no output", seconds, process.returncode)


def run_all(jobs, options):
    """The jobs, `options.jobs` at a time, in the order given."""
    printing = threading.Lock()
    pending = list(enumerate(jobs))
    results = [None] * len(jobs)

    def worker():
        while True:
            with printing:
                if not pending:
                    return
                index, job = pending.pop(0)
            results[index] = run_job(job, options, printing)

    workers = [threading.Thread(target=worker) for _ in range(max(1, options.jobs))]
    for thread in workers:
        thread.start()
    for thread in workers:
        thread.join()
    return results


def parse_options(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--python", required=True)
    parser.add_argument("--cxx", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--seed", type=int, default=int(time.strftime("%Y%m%d")))
    parser.add_argument("--cases", type=int, default=1000000)
    parser.add_argument("--sanitizer-cases", type=int, default=100000)
    parser.add_argument("--valgrind-cases", type=int, default=1000)
    parser.add_argument("--jobs", type=int, default=2, help="runs at a time")
    parser.add_argument("--seconds", type=float, default=None, help="at most this long for each fuzzer run")
    parser.add_argument("--only", default="", help="only the runs whose name ('window, valgrind') holds this")
    parser.add_argument("--skip", default=None, help="not the runs whose name holds this")
    parser.add_argument("--kinds", default="", help="further kinds of cases (fuzz/kinds.py), or 'all'")
    parser.add_argument("--imports-cases", type=int, default=2000)
    parser.add_argument("--flags-cases", type=int, default=20000)
    parser.add_argument("--kind-cases", type=kind_cases, default=[],
                        help="KIND=N,...: these kinds in runs of their own, N cases on each build")
    parser.add_argument("--parts", type=int, default=1, help="each fuzzer's run on a build in this many runs")
    parser.add_argument("--first", type=int, default=0, help="the fuzzers' first case")
    options = parser.parse_args(argv + shlex.split(os.environ.get("FUZZ_ARGS", "")))
    known = set(kinds.CATALOGUE) | set(kinds.WINDOW) | set(["all"])
    unknown = [name for name in options.kinds.split(",") + [kind for kind, _ in options.kind_cases]
               if name.strip() and name.strip() not in known]
    if unknown:
        parser.error("no kind %s (kinds: %s)" % (", ".join(unknown), ", ".join(sorted(known))))
    return options


def main(argv):
    options = parse_options(argv)
    fuzzers = [name for name in FUZZERS if os.path.exists(os.path.join(HERE, name + ".py"))]
    normal = {"PYX_BUILD_PYTHON": os.path.join(options.build, "python")}
    normal_shim = os.path.join(options.build, "tests", "memcheck", "libplain_malloc.so")
    checked = dict(normal, LD_PRELOAD=normal_shim)
    tree = build_sanitizer_tree(options)
    sanitized = dict(sanitizer_environment(options.cxx, os.path.join(tree, "tests", "memcheck",
                                                                     "libplain_malloc.so")),
                     PYX_BUILD_PYTHON=os.path.join(tree, "python"))
    # the longest runs first, so that the runs at a time end together
    jobs = sum([fuzzer_runs("normal build", fuzzer, options, options.cases, normal, parts=options.parts)
                for fuzzer in reversed(fuzzers)], [])
    if options.kinds:
        jobs += [fuzzer_job("normal build", "imports", options, options.imports_cases, normal),
                 flags_job(options, normal)]
    injector = os.path.join(options.build, "tests", "oom", "libfailing_malloc.so")
    if os.path.exists(injector):
        jobs.append(oom_job(options, injector, normal))
    jobs += sum([fuzzer_runs("ASan+UBSan build", fuzzer, options, options.sanitizer_cases, sanitized,
                             parts=options.parts) for fuzzer in reversed(fuzzers)], [])
    if options.kinds:
        jobs.append(fuzzer_job("ASan+UBSan build", "imports", options, options.imports_cases // 10, sanitized))
    jobs += [fuzzer_job("valgrind", fuzzer, options, options.valgrind_cases, checked, under=VALGRIND)
             for fuzzer in reversed(fuzzers)]
    jobs += [threads_job("ASan+UBSan build", options, 200, sanitized),
             threads_job("valgrind", options, 10, checked, under=VALGRIND)]
    jobs = [job for job in jobs if options.only in "%s, %s" % job[:2]
            and not (options.skip and options.skip in "%s, %s" % job[:2])]
    started = time.time()
    results = run_all(jobs, options)
    print("\n=== make fuzz, seed %d, %.0f s in all, %d run(s) at a time" % (options.seed, time.time() - started,
                                                                        options.jobs))
    for what, label, summary, seconds, status in results:
        print("%-12s %-17s %-6s %6.0f s  %s" % (what, label, "ok" if status == 0 else "FAILED", seconds, summary))
    return 0 if all(result[4] == 0 for result in results) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
