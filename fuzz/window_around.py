# -*- coding: utf-8 -*-
"""The window fuzzer's two runs of a case, with something done around each
action a run observes (the construction, each step): what the window's
further kinds of cases share."""
from __future__ import print_function


def outcomes(fz, module, case, around=None, before=None, after=None):
    """The outcomes of one run; around(what, action) stands for each
    observed action; before(run) and after(run, outcomes) are called around
    the whole run."""
    run = fz.Run(module, case)
    original = fz.Run.observe
    if around is not None:
        def observe(self, what, action):
            return original(self, what, lambda: around(what, action))
        fz.Run.observe = observe
    try:
        if before is not None:
            before(run)
        found = run.go()
        if after is not None:
            found = after(run, found)
        return found
    finally:
        fz.Run.observe = original


def compare(fz, ours, plain):
    """None, or where the two runs' outcomes part, as the fuzzer shows it."""
    for index in range(max(len(ours), len(plain))):
        a = ours[index] if index < len(ours) else None
        b = plain[index] if index < len(plain) else None
        if a != b:
            return fz.describe_difference(index, a, b)
    return None


def check(fz, case, around=None, before=None, after=None):
    """The case on both modules, compared."""
    ours = outcomes(fz, fz.EXTENSION, case, around, before, after)
    plain = outcomes(fz, fz.load_rendering(), case, around, before, after)
    return compare(fz, ours, plain)
