# -*- coding: utf-8 -*-
"""The flag comparisons of the heat pumps and the ventilation units
(`valor == '1'`, `valor == True`) at the recursion limit. A comparison
spends a level (" in cmp") for the moment it compares, even between a str
and a str or a bool, which the module answers without the generic
comparison. With the limit at the method's own depth it is the first
thing that fails, before the base initialiser is called: both sides must
fail there, with its message, at every limit around it. Each side runs in
a process of its own."""
import unittest

from fixture import SIDE_IMPORTS as IMPORTS, TestCase, run


# For each limit from the caller's depth on, what the call gives: the base
# initialiser's keywords, or the error and whether the base was reached.
SWEEP = r'''
def depth():
    frame, n = sys._getframe(1), 0
    while frame:
        frame, n = frame.f_back, n + 1
    return n

CASES = [
    ("heat pump, str flags", "BombaDeCalor",
     dict(esBdCDomestica="1", esBdCTerciario="0", depositoIntegrado="1")),
    ("heat pump, bool flags", "BombaDeCalor",
     dict(esBdCDomestica=True, esBdCTerciario=False, depositoIntegrado=True)),
    ("ventilation", "Ventilacion", dict(controlByPass="1")),
]
for name, cls, given in CASES:
    inst = getattr(m, cls).__new__(getattr(m, cls))
    here = depth()
    for extra in range(2, 10):
        del models.log[:]
        before = sys.getrecursionlimit()
        sys.setrecursionlimit(here + extra)
        try:
            inst.__init__(**given)
            result = "made"
        except RuntimeError as error:
            result = str(error)
        finally:
            sys.setrecursionlimit(before)
        print name, extra, result, [entry[0] for entry in models.log]
'''


class ComparisonDepthTest(TestCase):

    def test_flag_comparisons_at_the_limit(self):
        outputs = {}
        for side, importing in IMPORTS.items():
            status, out, err = run(importing + SWEEP)
            self.assertEqual(status, 0, (side, err))
            outputs[side] = out.splitlines()
        self.assertTrue(any(" in cmp " in line for line in outputs["plain"]), outputs["plain"])
        self.assertEqual(outputs["module"], outputs["plain"])
