# -*- coding: utf-8 -*-
"""Two builds of the modules compared on a fuzzer's cases (the check kit's
--against): ours, from PYX_BUILD_PYTHON, and another one, each laid out as
the application loads them (pyx/Quimbra/..., as .pyd, .so or .py).

Both builds have the same module names, so each runs in a worker process of
its own: the fuzzer's script with --serve and PYX_BUILD_PYTHON naming the
build. The cases are drawn here from the run's seed, as the fuzzer's own
run draws them; each worker runs each case on its build alone (the fuzzer's
record(case)) and sends back what the build did as data: the library's and
the toolkit's logs, results, exceptions with their messages, the host's
events in order, keyword dicts in the order their callee met them. The two
are compared here; so are, once, the builds' declarations (the fuzzer's
declarations()). A case on which they part is shrunk with both workers,
shown with both outcomes side by side and, with --differences FOLDER,
saved there so that `check/run.py --replay FILE` runs it again.

A worker that dies on a case is started again for the next one; its death
is that case's outcome ("crashed" with the exit status), compared like any
other.

Fuzzer interface used here (beside generate, simpler, source, NAME):
    record(case)       the outcome of the case on the build on the path
    declarations()     what the build on the path declares
    outcome_lines(o)   an outcome as text lines (optional)
"""
from __future__ import print_function

import ast
import base64
import difflib
import marshal
import os
import subprocess
import sys
import tempfile
import time

import common
import declared

CRASHED = "crashed"
SHRINK_TRIES = 1500
RESTARTS_PER_SHRINK = 25    # a case that kills a worker costs a restart per try
MAX_REPORTS = 10
BATCH = 20                  # cases sent to the workers at once
MAX_NOTES = 5               # lines naming further cases that part as reported ones
COLUMN = 62                 # characters of each side in the side-by-side view
CONTEXT = 3                 # lines shown around the lines that part
MAX_ROWS = 40               # differing lines shown per difference


# ------------------------------------------------------------ the channel
# Values go one a line: marshal's bytes in base64 (data only, and nothing a
# text-mode pipe changes), through the descriptors themselves: a file
# object's readline costs a pipe round trip per call under wine.

def _binary(fd):
    if os.name == "nt":
        import msvcrt
        msvcrt.setmode(fd, os.O_BINARY)


def _send(fd, value):
    data = base64.b64encode(marshal.dumps(value)) + b"\n"
    while data:
        data = data[os.write(fd, data):]


class Lines(object):
    """Values read from a descriptor, one a line."""

    def __init__(self, fd):
        self.fd, self.buffer = fd, b""

    def receive(self):
        """The next value, or None at the end."""
        while b"\n" not in self.buffer:
            chunk = os.read(self.fd, 1 << 16)
            if not chunk:
                return None
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return marshal.loads(base64.b64decode(line.strip()))


def _answer(action):
    """("ok", what action returned), or what the harness raised, as data."""
    try:
        value = action()
    except Exception as exc:  # a fault of the harness on this build is an outcome too
        return ("harness raised",) + common.describe_exception(exc)
    try:
        marshal.dumps(value)
    except ValueError as error:
        return ("outcome is not data", str(error))
    return ("ok", value)


def serve(fuzzer):
    """The worker: answers requests from stdin until it closes, a case's
    answer sent as soon as it is known. Whatever the cases print goes to
    stderr, not into the channel."""
    channel = os.dup(sys.stdout.fileno())
    os.dup2(sys.stderr.fileno(), sys.stdout.fileno())
    _binary(channel)
    _binary(0)
    requests = Lines(0)
    while True:
        request = requests.receive()
        if request is None:
            return 0
        if request[0] == "declarations":
            _send(channel, _answer(fuzzer.declarations))
        else:
            for case in request[1]:
                _send(channel, _answer(lambda: fuzzer.record(case)))


class Worker(object):
    """One build's worker process, started again after it dies."""

    def __init__(self, label, folder, fuzzer_path):
        self.label, self.folder = label, os.path.abspath(folder)
        self.command = [sys.executable, "-B", fuzzer_path, "--serve"]
        self.environment = dict(os.environ, PYX_BUILD_PYTHON=self.folder, PYTHONDONTWRITEBYTECODE="1")
        self.process = self.errors = self.lines = None
        self.restarts = 0
        self.last_death = ""

    def send(self, request):
        if self.process is None:
            self.errors = tempfile.TemporaryFile()
            self.process = subprocess.Popen(self.command, bufsize=0, stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE, stderr=self.errors, env=self.environment)
            self.lines = Lines(self.process.stdout.fileno())
            self.restarts += 1
        try:
            _send(self.process.stdin.fileno(), request)
        except (IOError, OSError):
            pass    # it died: the answer says how

    def answer(self):
        try:
            value = self.lines.receive()
        except (IOError, OSError, ValueError, EOFError, TypeError):
            value = None
        if value is not None:
            return value
        for stream in (self.process.stdin, self.process.stdout):
            try:
                stream.close()
            except (IOError, OSError):
                pass
        status = self.process.wait()
        self.errors.seek(0)
        self.last_death = self.errors.read().decode("utf-8", "replace")
        self.errors.close()
        self.process = None
        return (CRASHED, "exit status %s" % status)

    def answers(self, cases):
        """The answer to each case sent with send(("cases", cases)); a case
        that kills the worker answers so, and the cases after it go to a
        worker started again."""
        found = []
        while len(found) < len(cases):
            found.append(self.answer())
            if found[-1][0] == CRASHED and len(found) < len(cases):
                self.send(("cases", cases[len(found):]))
        return found

    def stop(self):
        if self.process is not None:
            self.process.stdin.close()
            self.process.wait()
            self.process = None
            self.errors.close()


# ------------------------------------------------------------- comparing

def parting(a, b, head=None):
    """Where two outcomes first part, as (the tag of the data around it,
    a's value, b's value): two cases that part at the same values are
    taken for the same difference and shrunk once."""
    if type(a) is type(b) and isinstance(a, (list, tuple)):
        if a and isinstance(a[0], str):
            head = a[0]
        for x, y in zip(a, b):
            if x != y:
                return parting(x, y, head)
        return (head, "length", len(a), len(b))
    if isinstance(a, basestring) and isinstance(b, basestring):
        # two texts by what sets them apart: one change met in texts of
        # several cases is one difference
        start = 0
        while start < min(len(a), len(b)) and a[start] == b[start]:
            start += 1
        end = 0
        while end < min(len(a), len(b)) - start and a[len(a) - 1 - end] == b[len(b) - 1 - end]:
            end += 1
        return (head, a[start:len(a) - end], b[start:len(b) - end])
    return (head, a, b)


def _cells(text, width):
    return [text[start:start + width] for start in range(0, len(text), width)] or [""]


def side_by_side(left, right, titles, width=COLUMN, context=CONTEXT, limit=MAX_ROWS):
    """Two lists of text lines as two columns, each cut into pieces of
    `width`, the lines that part marked with '*' (every piece of them) and
    shown with `context` lines around them."""
    matcher = difflib.SequenceMatcher(None, left, right, autojunk=False)
    rows = []
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag == "equal":
            rows += [(False, left[i], right[j1 + i - i1]) for i in range(i1, i2)]
        else:
            count = max(i2 - i1, j2 - j1)
            rows += [(True, left[i1 + k] if i1 + k < i2 else "", right[j1 + k] if j1 + k < j2 else "")
                     for k in range(count)]
    marked = [number for number, row in enumerate(rows) if row[0]]
    kept = set()
    for number in marked:
        kept.update(range(number - context, number + context + 1))
    shown = ["  %-*s | %s" % (width, titles[0][:width], titles[1])]
    previous, differing = -1, 0
    for number, (parts, a, b) in enumerate(rows):
        if number not in kept:
            continue
        if differing >= limit:
            shown.append("  ... and %d more lines that part" % (len(marked) - differing))
            break
        if number != previous + 1:
            shown.append("  ...")
        previous = number
        differing += parts
        a_cells, b_cells = _cells(a, width), _cells(b, width)
        for k in range(max(len(a_cells), len(b_cells))):
            shown.append("%s %-*s | %s" % ("*" if parts else " ", width,
                                           a_cells[k] if k < len(a_cells) else "",
                                           b_cells[k] if k < len(b_cells) else ""))
    return shown


def answer_lines(fuzzer, answer):
    if answer[0] != "ok":
        return ["%s: %s" % (answer[0], " ".join(str(part) for part in answer[1:]))]
    lines_of = getattr(fuzzer, "outcome_lines", None)
    if lines_of is not None:
        return lines_of(answer[1])
    return [repr(entry) for entry in answer[1]]


# ------------------------------------------------------------------ a run

class Comparison(object):
    """The two workers of a run and what it found."""

    def __init__(self, fuzzer, fuzzer_path, ours, theirs, options):
        self.fuzzer, self.path, self.options = fuzzer, fuzzer_path, options
        self.workers = (Worker("ours", ours, fuzzer_path), Worker("theirs", theirs, fuzzer_path))
        self.saved = 0

    def both(self, request):
        """Each build's answer to the request, both at work at once."""
        for worker in self.workers:
            worker.send(request)
        return tuple(worker.answer() for worker in self.workers)

    def batch(self, cases):
        """[(ours, theirs)] for each case, both builds at work at once."""
        for worker in self.workers:
            worker.send(("cases", cases))
        return zip(*[worker.answers(cases) for worker in self.workers])

    def one(self, case):
        return self.batch([case])[0]

    def titles(self):
        return tuple("%s: %s" % (worker.label, worker.folder) for worker in self.workers)

    def detail(self, answers, lines):
        shown = side_by_side(lines[0], lines[1], self.titles())
        for worker, answer in zip(self.workers, answers):
            if answer[0] == CRASHED and worker.last_death.strip():
                shown += ["--- %s's worker died; the end of what it wrote:" % worker.label,
                          common._tail(worker.last_death, 20)]
        return "\n".join(shown)

    def save(self, record):
        """The difference written for --replay; its path, or None."""
        folder = self.options.differences
        if not folder:
            return None
        if not os.path.isdir(folder):
            os.makedirs(folder)
        self.saved += 1
        path = os.path.join(folder, "fuzz_%s-%d.txt" % (self.fuzzer.NAME, self.saved))
        record = dict(record, part="fuzz_" + self.fuzzer.NAME, fuzzer=self.fuzzer.NAME,
                      ours=self.workers[0].folder, theirs=self.workers[1].folder)
        with open(path, "w") as target:
            target.write(repr(record) + "\n")
        return path

    def replay_hint(self, path, case):
        if path:
            return "replay: python check/run.py --replay %s" % common._quoted(path)
        if case == "declarations":
            return "replay: python %s --against %s --cases 0" % (common._shown(self.path),
                                                                  common._quoted(self.workers[1].folder))
        return "replay: python %s --against %s --replay %s" % (
            common._shown(self.path), common._quoted(self.workers[1].folder), common._quoted(repr(case)))

    def compare_declarations(self):
        """Reports the declarations where they part; True when they do.
        None when a build cannot be started."""
        answers = self.both(("declarations",))
        for worker, answer in zip(self.workers, answers):
            if answer[0] == CRASHED:
                print("%s: the %s build in %s does not import: its worker died (%s): %s" % (
                    self.fuzzer.NAME, worker.label, worker.folder, answer[1],
                    (worker.last_death.strip().splitlines() or ["it wrote nothing"])[-1]))
                return None
            if answer[0] != "ok":
                print("%s: the %s build in %s does not import: %s" % (
                    self.fuzzer.NAME, worker.label, worker.folder, ": ".join(answer[1:])))
                return None
        if answers[0] == answers[1]:
            return False
        lines = [declared.lines(answer[1]) for answer in answers]
        path = self.save({"declarations": True})
        print("\n".join(["", "=== difference in %s declarations: the builds declare different things"
                         % self.fuzzer.NAME, self.replay_hint(path, "declarations"),
                         "--- what each build declares:", self.detail(answers, lines), ""]))
        return True

    def still_differs(self, case):
        restarts = sum(worker.restarts for worker in self.workers)
        if restarts - self.restarts_at_shrink > RESTARTS_PER_SHRINK:
            return False
        answers = self.one(case)
        return answers[0] != answers[1]

    def report(self, index, case, answers):
        self.restarts_at_shrink = sum(worker.restarts for worker in self.workers)
        shrunk = common.shrink(case, self.still_differs, getattr(self.fuzzer, "simpler", lambda node: ()),
                               tries=SHRINK_TRIES)
        shrunk_answers = self.one(shrunk)
        if shrunk_answers[0] == shrunk_answers[1]:
            shrunk, shrunk_answers = case, answers   # the difference needed what went before it
        path = self.save({"case": shrunk, "seed": self.options.seed, "index": index})
        lines = [answer_lines(self.fuzzer, answer) for answer in shrunk_answers]
        print("\n".join([
            "", "=== difference in %s (seed %s, case %s): the builds part" % (self.fuzzer.NAME, self.options.seed, index),
            self.replay_hint(path, shrunk),
            "shrunk (%d -> %d characters): %r" % (len(repr(case)), len(repr(shrunk)), shrunk),
            "--- as Python:", self.fuzzer.source(shrunk).rstrip(),
            "--- what each build did ('*' where they part):", self.detail(shrunk_answers, lines), ""]))
        sys.stdout.flush()

    def run(self):
        options = self.options
        started = time.time()
        deadline = started + options.seconds if options.seconds is not None else None
        found = self.compare_declarations()
        if found is None:
            return 2
        ran, differences, crashes = 0, int(found), 0
        reported = {}    # where a difference parts -> the case first reported with it
        notes = []

        def note(text):
            notes.append(text)
            if len(notes) <= MAX_NOTES:
                print(text)
        index, end = options.first, options.first + options.cases
        while index < end and (deadline is None or time.time() < deadline):
            cases = [self.fuzzer.generate(common.case_random(options.seed, number))
                     for number in xrange(index, min(end, index + BATCH))]
            for offset, (case, answers) in enumerate(zip(cases, self.batch(cases))):
                ran += 1
                if any(answer[0] == CRASHED for answer in answers):
                    crashes += 1
                    note("crash in case %d: %s" % (index + offset, ", ".join(
                        "%s %s" % (worker.label, answer[1]) for worker, answer in zip(self.workers, answers)
                        if answer[0] == CRASHED)))
                if answers[0] == answers[1]:
                    continue
                differences += 1
                key = repr(parting(answers[0], answers[1]))
                if key in reported:
                    note("difference in case %d: where case %d's parts" % (index + offset, reported[key]))
                elif len(reported) >= MAX_REPORTS:
                    note("difference in case %d (not shrunk: %d reported already)" % (index + offset, MAX_REPORTS))
                else:
                    reported[key] = index + offset
                    self.report(index + offset, case, answers)
            index += len(cases)
        for worker in self.workers:
            worker.stop()
        if len(notes) > MAX_NOTES:
            print("... and %d more such cases" % (len(notes) - MAX_NOTES))
        print("%s: seed %d, %d cases in %.1f s, %d differences, %d crashes"
              % (self.fuzzer.NAME, options.seed, ran, time.time() - started, differences, crashes))
        return common.DIFFERENCE_STATUS if differences or crashes else 0

    def replay(self, saved):
        """One saved difference (or a case given as its repr) run again on
        both builds."""
        if saved.get("declarations"):
            found = self.compare_declarations()
            print("no difference in the declarations" if found is False else "")
            status = 0 if found is False else common.DIFFERENCE_STATUS
        else:
            case = saved["case"]
            answers = self.one(case)
            print(self.fuzzer.source(case).rstrip())
            if answers[0] == answers[1]:
                print("no difference")
                status = 0
            else:
                lines = [answer_lines(self.fuzzer, answer) for answer in answers]
                print("--- what each build did ('*' where they part):")
                print(self.detail(answers, lines))
                status = common.DIFFERENCE_STATUS
        for worker in self.workers:
            worker.stop()
        return status


def main(fuzzer, fuzzer_path, options):
    """The comparison of ours (PYX_BUILD_PYTHON) with options.against."""
    if not (hasattr(fuzzer, "record") and hasattr(fuzzer, "declarations")):
        print("%s: this fuzzer compares our module with the plain rendering only (it has no record(case) "
              "and declarations()): no case run against another build" % fuzzer.NAME)
        print("%s: seed %d, 0 cases in 0.0 s, 0 differences, 0 crashes" % (fuzzer.NAME, options.seed))
        return 0
    ours = os.environ.get("PYX_BUILD_PYTHON") or os.path.join(
        os.path.dirname(os.path.dirname(fuzzer_path)), "build", "python")
    if options.replay_file:
        with open(options.replay_file) as source:
            saved = ast.literal_eval(source.read())
        return Comparison(fuzzer, fuzzer_path, ours, options.against, options).replay(saved)
    comparison = Comparison(fuzzer, fuzzer_path, ours, options.against, options)
    if options.replay is not None:
        return comparison.replay({"case": ast.literal_eval(options.replay)})
    return comparison.run()
