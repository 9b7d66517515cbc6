# -*- coding: utf-8 -*-
"""The check kit run as the people who install the modules run it: from the
unpacked release archive (written here with the Linux build's modules), with
nothing of the project on its path but the build's wx, and the walk-through
of the naming window under Xvfb where our wx was built."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_archive import NAME, write_archive  # noqa: E402
import pyxtest  # noqa: E402

WX_BUILT = os.path.isfile(os.path.join(pyxtest.BUILD_PYTHON, "wx", "__init__.py"))
PICTURES = os.path.join(os.path.dirname(pyxtest.BUILD_PYTHON), "screenshots", "kit")


class KitFromArchiveTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="kit-")
        with zipfile.ZipFile(write_archive(cls.folder)) as archive:
            archive.extractall(cls.folder)
        cls.top = os.path.join(cls.folder, NAME)
        command = [pyxtest.PYTHON, os.path.join("check", "run.py"), "--minutes", "0.5"]
        cls.walked = WX_BUILT and pyxtest.XVFB_RUN
        if cls.walked:
            command = pyxtest.on_display(command + ["--wx", "--pictures", PICTURES], "1024x768x24", cls.folder)
        environment = dict(os.environ, PYTHONPATH=pyxtest.BUILD_PYTHON if WX_BUILT else "")
        for name in ("PYX_BUILD_PYTHON", "PYX_PYTHON"):
            environment.pop(name, None)
        process = subprocess.Popen(command, cwd=cls.top, env=environment, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
        cls.output = process.communicate()[0]
        cls.status = process.returncode
        sys.stderr.write(cls.output)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, True)

    def test_passes_with_its_verdict_last(self):
        self.assertEqual(self.status, 0)
        last = self.output.splitlines()[-1]
        self.assertTrue(last.startswith("verdict: PASSED; checks: "), last)
        self.assertRegexpMatches(last, r"; Python 2\.7\.\d+ (32|64)-bit (narrow|wide) \(UCS-[24]\); wx ")

    def test_takes_the_modules_beside_it_and_checks_the_sums(self):
        self.assertIn("check: the modules in %s;" % self.top, self.output)
        self.assertRegexpMatches(self.output, r"files: the \d+ files of SHA256SUMS are intact")

    def test_every_part_ran(self):
        for suite in ("catalogue", "catalogue_sqlite", "window", "fuzz_cases"):
            self.assertRegexpMatches(self.output, r"\n%s: (\d+) tests, \1 passed, 0 failed" % suite)
        for fuzzer in ("catalogue", "window"):
            self.assertRegexpMatches(self.output, r"\n%s: seed \d+, [1-9]\d* cases in [\d.]+ s, 0 differences, "
                                                  r"0 crashes" % fuzzer)

    def test_the_walk_through_on_our_wx(self):
        if not self.walked:
            self.skipTest("our wx was not built or xvfb-run is missing: the kit ran without --wx")
        self.assertRegexpMatches(self.output, r"\nwalk: [1-9]\d* checks, 0 failed; wx 3\.")
        found = re.search(r"\npictures: (\d+) in ", self.output)
        self.assertEqual(found and int(found.group(1)), 6)


if __name__ == "__main__":
    unittest.main()
