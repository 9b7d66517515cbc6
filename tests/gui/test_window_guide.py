# -*- coding: utf-8 -*-
"""The developer guide's examples that open windows, on the real toolkit
(in a process of their own, on this suite's display)."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import pyxtest  # noqa: E402

RUNNER = os.path.join(pyxtest.REPO, "tests", "support", "guide_examples.py")


class GuideExamples(unittest.TestCase):
    def test_every_window_example_prints_what_the_guide_shows(self):
        process = subprocess.Popen([pyxtest.PYTHON, RUNNER, "toolkit"], stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
        output = process.communicate()[0]
        self.assertEqual(process.returncode, 0, output)


if __name__ == "__main__":
    unittest.main()
