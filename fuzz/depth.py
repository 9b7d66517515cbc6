# -*- coding: utf-8 -*-
"""Each case run again near the recursion limit (`--kinds depth`, both
fuzzers).

A case ("depth", case, where) holds an ordinary case of the fuzzer. After
the ordinary comparison, the recursion limit is set just around each call
the case makes into the module (the catalogue's Host.call, the window's
observed actions: the harness around them runs with the limit it had;
`where` "all", or "steps": the window's construction, the catalogue's steps
but the last, with the limit they had), and
plain Python's threshold T for the case is found by bisection: the least
limit at which plain Python gives the outcome it gives with the limit it
had. Our module must then give plain Python's outcome at T (where plain
Python just succeeds) and at T - 1 (where it just fails): needing more
levels than plain Python, or fewer, is a difference.

The limits are absolute, and both sides are run from the same frame, so
that they start at the same depth. A case whose outcome is itself an
unbounded recursion (it holds the text "maximum recursion depth exceeded")
is not run so.
"""
from __future__ import print_function

import sys

SPAN = 400        # plain Python's threshold is looked for this far above the harness's depth
RECURSION = "maximum recursion depth exceeded"


def draw(rng, fz):
    where = "all" if rng.random() < 0.5 else "steps"
    if fz.NAME == "window":
        return ("depth", fz.draw(rng), where)
    steps = []
    for _ in range(rng.randint(1, 3)):
        if rng.random() < 0.25:
            import catalogue_calls
            steps.append(catalogue_calls.draw_step(rng, fz))
        else:
            steps.append(fz.draw_step(rng))
    return ("depth", steps, where)


def _limited(limit, call):
    before = sys.getrecursionlimit()
    sys.setrecursionlimit(limit)
    try:
        return call()
    finally:
        sys.setrecursionlimit(before)


class _Catalogue(object):
    """Runs a catalogue case with the limit around each Host.call (of the
    last step only, when `where` says "steps")."""

    def __init__(self, fz, where):
        self.fz = fz
        self.sides = fz._load()
        self.where = where

    def outcome(self, which, case, limit):
        fz = self.fz
        side = self.sides[which]
        if limit is None:
            return fz.run_case(side, case)
        host, run_step = fz.state.Host, fz.run_step
        original = host.call
        steps = [0]

        def counted(*args):
            steps[0] += 1
            return run_step(*args)

        def call(self, *args, **kwargs):
            if where == "steps" and steps[0] < len(case):
                return original(self, *args, **kwargs)
            return _limited(limit, lambda: original(self, *args, **kwargs))
        where = self.where
        host.call, fz.run_step = call, counted
        try:
            return fz.run_case(side, case)
        finally:
            host.call, fz.run_step = original, run_step


class _Window(object):
    """Runs a window case with the limit around each observed action (but
    the construction, when `where` says "steps")."""

    def __init__(self, fz, where):
        self.fz = fz
        self.modules = (fz.EXTENSION, fz.load_rendering())
        self.where = where

    def outcome(self, which, case, limit):
        fz = self.fz
        run = fz.Run(self.modules[which], case)
        if limit is None:
            return run.go()
        original = fz.Run.observe
        where = self.where

        def observe(self, what, action):
            if where == "steps" and what == "construction":
                return original(self, what, action)
            return original(self, what, lambda: _limited(limit, action))
        fz.Run.observe = observe
        try:
            return [_plain_recursion(outcome) for outcome in run.go()]
        finally:
            fz.Run.observe = original


def _plain_recursion(outcome):
    """An outcome with the recursion error's text cut to its start: which of
    the interpreter's checks trips first is no part of the comparison (the
    catalogue's outcomes are cut so already)."""
    what, log, result = outcome
    if result and result[0] == "raised" and result[1][0] == "RuntimeError" and RECURSION in result[1][1]:
        result = ("raised", ("RuntimeError", RECURSION))
    return (what, log, result)


def _depth():
    frame, depth = sys._getframe(), 0
    while frame is not None:
        frame, depth = frame.f_back, depth + 1
    return depth


# Near the limit, a keyword's own __hash__ or __eq__ (Python code) fails
# with RuntimeError while the interpreter binds **kwargs; the interpreter
# ignores that failure and runs on with the exception pending (to surface
# later, or to abort in the collector), where our modules raise it at once:
# the difference kept on purpose (README), so such cases are not run near
# the limit.
KEY_METHODS = ("__hash__", "__eq__", "__ne__")


def _key_code(node):
    """True when a case holds a str or unicode subclass whose hash or
    comparison is Python code of the case."""
    if isinstance(node, tuple) and len(node) == 3 and node[0] in ("ssub", "usub") and isinstance(node[2], tuple):
        if any(isinstance(item, tuple) and item and item[0] in KEY_METHODS for item in node[2]):
            return True
    if isinstance(node, (list, tuple)):
        return any(_key_code(child) for child in node)
    if isinstance(node, dict):
        return any(_key_code(child) for child in node.values())
    return False


def check(case, fz):
    inner = case[1]
    ordinary = fz.check(inner)
    if ordinary is not None:
        return ordinary
    if fz.NAME == "catalogue" and _key_code(inner):
        return None
    runner = (_Catalogue if fz.NAME == "catalogue" else _Window)(fz, case[2])
    return _near_the_limit(fz, runner, inner)


def _near_the_limit(fz, runner, inner):
    OURS, PLAIN = 0, 1
    full = runner.outcome(PLAIN, inner, None)
    if RECURSION in repr(full):
        return None
    low = _depth()
    high = low + SPAN
    if runner.outcome(PLAIN, inner, high) != full:
        return None     # deeper than looked for, or not the same at any limit
    # the least limit at which plain Python gives its whole outcome
    while high - low > 1:
        middle = (low + high) // 2
        if runner.outcome(PLAIN, inner, middle) == full:
            high = middle
        else:
            low = middle
    threshold = high
    for limit, what in ((threshold, "just succeeds"), (threshold - 1, "just fails")):
        plain = full if limit == threshold else runner.outcome(PLAIN, inner, limit)
        ours = runner.outcome(OURS, inner, limit)
        if ours != plain:
            return ("at the recursion limit where plain Python %s (%d, %d above the harness's frame):\n%s"
                    % (what, limit, limit - _depth(), _show(fz, ours, plain)))
    return None


def _show(fz, ours, plain):
    """Where two outcomes part, as the fuzzer shows it."""
    if fz.NAME == "catalogue":
        return fz.common.first_difference(ours, plain)
    for index in range(max(len(ours), len(plain))):
        a = ours[index] if index < len(ours) else None
        b = plain[index] if index < len(plain) else None
        if a != b:
            return fz.describe_difference(index, a, b)
    return "no difference"


def source(case, fz):
    return ("# run at plain Python's recursion threshold and one below, the limit around %s\n"
            % ("every call" if case[2] == "all" else "the steps' calls" if fz.NAME == "window"
               else "the last step's calls")) + fz.source(case[1])


def simpler(node):
    if isinstance(node, tuple) and len(node) == 3 and node[0] == "depth" and node[2] == "all":
        return [node[:2] + ("steps",)]
    return []
