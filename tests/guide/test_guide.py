# -*- coding: utf-8 -*-
"""The examples of the developer guide that need no display, run against
the built modules and the host's stand-ins (those that open windows run
under Xvfb in tests/gui/test_window_guide.py)."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import pyxtest  # noqa: E402

RUNNER = os.path.join(pyxtest.REPO, "tests", "support", "guide_examples.py")


class GuideExamples(unittest.TestCase):
    def test_every_example_prints_what_the_guide_shows(self):
        process = subprocess.Popen([pyxtest.PYTHON, RUNNER], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = process.communicate()[0]
        self.assertEqual(process.returncode, 0, output)


if __name__ == "__main__":
    unittest.main()
