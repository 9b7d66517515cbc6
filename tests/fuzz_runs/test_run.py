# -*- coding: utf-8 -*-
"""`make fuzz`'s plan of runs (fuzz/run.py) for a campaign: the kinds each
fuzzer is given, slow kinds in runs of their own, a run split in parts,
and a run that starts at a given case; no case run twice, none left out."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "fuzz"))

import run  # noqa: E402

os.environ.pop("FUZZ_ARGS", None)    # the options are the test's own

REQUIRED = ["--python", "python", "--cxx", "c++", "--source", ".", "--build", "build"]


def planned(fuzzer, cases, *argv):
    """(first case, cases, --kinds) of each run of `fuzzer` on one build."""
    options = run.parse_options(REQUIRED + list(argv))
    found = []
    for _, _, _, command, _ in run.fuzzer_runs("normal build", fuzzer, options, cases, {}, parts=options.parts):
        value = lambda name, default: command[command.index(name) + 1] if name in command else default
        found.append((int(value("--first", 0)), int(value("--cases", None)), value("--kinds", "")))
    return found


class PlanTest(unittest.TestCase):

    def test_each_fuzzer_is_given_the_kinds_it_has(self):
        self.assertEqual(planned("catalogue", 10, "--kinds", "calls,warnings"), [(0, 10, "calls")])
        self.assertEqual(planned("window", 10, "--kinds", "calls,warnings"), [(0, 10, "warnings")])
        self.assertEqual(planned("window", 10), [(0, 10, "")])

    def test_parts_and_kinds_apart_follow_each_other(self):
        argv = ("--kinds", "all", "--kind-cases", "gc=7,names=5", "--parts", "3", "--first", "100")
        self.assertEqual(planned("catalogue", 10, *argv),
                         [(100, 4, "calls,depth,docs,truth"), (104, 3, "calls,depth,docs,truth"),
                          (107, 3, "calls,depth,docs,truth"), (110, 7, "gc"), (117, 5, "names")])
        self.assertEqual(planned("window", 10, *argv),
                         [(100, 4, "depth,docs,exc_info,truth,warnings"), (104, 3, "depth,docs,exc_info,truth,warnings"),
                          (107, 3, "depth,docs,exc_info,truth,warnings"), (110, 7, "gc")])

    def test_a_kind_no_fuzzer_has_is_refused(self):
        for argv in (["--kinds", "cals"], ["--kind-cases", "gc=x"], ["--kind-cases", "gcc=3"]):
            with self.assertRaises(SystemExit):
                run.parse_options(REQUIRED + argv)


if __name__ == "__main__":
    unittest.main()
