# -*- coding: utf-8 -*-
"""Both modules with memory running out: each path of paths.PATHS swept by
sweep.py, every point of the catalogue's paths and of the window's shorter
ones, a sample of the window's longer ones (sweep.FULL_UP_TO),
each allocation failing alone and memory exhausted from it on, beside the
plain renderings run the same way. The process never dies; the path completes
or raises MemoryError (or what plain Python raises there); where the
interpreter itself hangs or crashes, ours does no more often; and with memory
back nothing is left behind and the path is right again. `make fuzz` sweeps
every point of every path."""
from __future__ import print_function

import os
import unittest

import sweep
from paths import PATHS


@unittest.skipUnless(os.path.exists(sweep.INJECTOR), "the injector was not built: " + sweep.INJECTOR)
class AllocationFailureTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.results, cls.references = sweep.sweep(range(len(PATHS)), sample=True, jobs=2)
        cls.faults = sweep.judge(cls.results, cls.references, sample=True)
        for group in ("catalogue", "window"):
            print("\n" + sweep.table([result for result in cls.results if PATHS[result.index][0] == group], group))

    def broken(self, rule):
        return [text for kind, text in self.faults if kind == rule]

    def test_the_injector_fails_the_allocations_asked_for(self):
        # in single mode exactly one allocation of the path fails, in
        # exhausted mode at least one, until the sweep's last point, where
        # none does: the path allocates the same way in every fresh process
        self.assertEqual([], self.broken("end"))
        for result in self.results:
            count = self.references[result.index, result.side]["seen"]
            expected = (0,) if result.n > count else (1,) if result.mode == 1 else None
            if result.failed is not None:
                if expected:
                    self.assertIn(result.failed, expected, result)
                else:
                    self.assertGreater(result.failed, 0, result)

    def test_the_process_never_dies(self):
        self.assertEqual([], self.broken("death"))

    def test_hangs_and_crashes_only_where_the_interpreter_has_them(self):
        self.assertEqual([], self.broken("interpreter"))

    def test_memory_error_or_what_plain_python_raises(self):
        self.assertEqual([], self.broken("exception"))

    def test_with_memory_back_nothing_is_left_and_the_path_is_right(self):
        # the recursion budget, the collector's objects and the inputs'
        # reference counts as after a run with memory to spare, and a repeat
        # of the path giving what such a run gives
        self.assertEqual([], self.broken("left"))


if __name__ == "__main__":
    unittest.main()
