# -*- coding: utf-8 -*-
"""Both modules called from several threads while the inputs give the
interpreter lock away and the collector runs (scenario.py, in an
interpreter of its own so that a crash fails the test instead of ending
the suite)."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))

import pyxtest  # noqa: E402


class ThreadsTest(unittest.TestCase):

    def test_threads_get_their_own_results_and_leave_no_references(self):
        process = subprocess.Popen([pyxtest.PYTHON, os.path.join(HERE, "scenario.py"), "6", "40"],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = process.communicate()[0]
        self.assertEqual((process.returncode, output.strip().splitlines()[-1:]), (0, ["ok"]), output)


if __name__ == "__main__":
    unittest.main()
