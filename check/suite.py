# -*- coding: utf-8 -*-
"""Runs one unittest suite of the kit, in a process of its own:

    python suite.py FOLDER

Every test_*.py file of FOLDER, verbose, as `python -m unittest discover`
runs them; the last line of the output is the tally the runner reads:

    suite: ran N, failures F, errors E, skipped S

The exit status is 0 when every test passed and at least one ran.
"""
import os
import sys
import unittest


def main(argv):
    folder = os.path.abspath(argv[1])
    # discover imports the test files as top-level modules of their folder,
    # which is also where they find their fixture.
    os.chdir(folder)
    tests = unittest.TestLoader().discover(folder, pattern="test_*.py", top_level_dir=folder)
    result = unittest.TextTestRunner(stream=sys.stderr, verbosity=2).run(tests)
    sys.stderr.flush()
    failures = len(result.failures) + len(result.unexpectedSuccesses)
    print("suite: ran %d, failures %d, errors %d, skipped %d"
          % (result.testsRun, failures, len(result.errors), len(result.skipped)))
    sys.stdout.flush()
    return 0 if result.testsRun and not failures and not result.errors else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
