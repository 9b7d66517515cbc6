# -*- coding: utf-8 -*-
"""Further kinds of cases of the differential fuzzers, drawn only when asked
for (`--kinds calls,gc` or `--kinds all`, fuzz/common.py), each in a module
of its own, loaded when first needed.

A kind module offers, for the fuzzer module `fz` it is handed:

    draw(rng, fz)              a case of the kind (literal data, as every case;
                               the fuzzer's drawn_kind() then names the kind)
    check(case, fz)            for a case tagged with the kind's name (a tuple
    source(case, fz)           whose first item is the name): None or where
                               the two sides part, and the case as Python
    run_step(side, canon, step, fz), describe(step, fz)
                               for the steps of its own in an ordinary case
                               (the catalogue's), listed in the table below
    simpler(node)              smaller variants of its own nodes (optional)

A case of a further kind names its kind in its data, so that a replay
(`--replay CASE`) needs no --kinds.
"""
from __future__ import print_function

import importlib

# kind -> (module, the step kinds of its own in ordinary cases)
CATALOGUE = {
    "calls": ("catalogue_calls", ("kwcall",)),
    "gc": ("catalogue_gc", ("plant",)),
    "truth": ("catalogue_truth", ("builtin",)),
    "names": ("catalogue_names", ("nskey", "patchtype")),
    "depth": ("depth", ()),
    "docs": ("docs", ()),
}
WINDOW = {
    "depth": ("depth", ()),
    "truth": ("window_truth", ()),
    "warnings": ("window_warnings", ()),
    "exc_info": ("window_exc_info", ()),
    "gc": ("window_gc", ()),
    "docs": ("docs", ()),
}
# A case is of a further kind this often when any is asked for.
SHARE = 0.5
# Modules the kinds' modules import.
HELPERS = ["window_around", "catalogue_calls"]


def module_names():
    """Every module the further kinds may load (for the check kit's files)."""
    return sorted(set([module for module, _ in list(CATALOGUE.values()) + list(WINDOW.values())] + HELPERS))


class Further(object):
    """The further kinds of one fuzzer."""

    def __init__(self, fuzzer, table):
        self.fuzzer = fuzzer
        self.table = table
        self.enabled = []
        self.last = None     # the kind of the case drawn last, None for an ordinary one
        self.loaded = {}
        self.steps = dict((step, kind) for kind, (_, steps) in table.items() for step in steps)

    def module(self, kind):
        if kind not in self.loaded:
            self.loaded[kind] = importlib.import_module(self.table[kind][0])
        return self.loaded[kind]

    def use(self, names):
        self.enabled = sorted(names)
        for name in self.enabled:
            self.module(name)

    def draw(self, rng):
        """A case of a kind asked for, or None (with no random number drawn
        when none is asked for, so that the ordinary runs draw as before)."""
        self.last = None
        if not self.enabled or rng.random() >= SHARE:
            return None
        kind = self.last = rng.choice(self.enabled)
        return self.module(kind).draw(rng, self.fuzzer)

    def tagged(self, case):
        """The kind a tagged case is of, or None."""
        if isinstance(case, tuple) and case and case[0] in self.table:
            return case[0]
        return None

    def check(self, case):
        return self.module(case[0]).check(case, self.fuzzer)

    def source(self, case):
        return self.module(case[0]).source(case, self.fuzzer)

    def run_step(self, side, canon, step):
        return self.module(self.steps[step[0]]).run_step(side, canon, step, self.fuzzer)

    def describe(self, step):
        return self.module(self.steps[step[0]]).describe(step, self.fuzzer)

    def simpler(self, node):
        found = []
        for kind in sorted(self.loaded):
            simpler = getattr(self.loaded[kind], "simpler", None)
            if simpler is not None:
                found += simpler(node)
        return found
