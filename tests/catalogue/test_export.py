# -*- coding: utf-8 -*-
"""The shared library the catalogue is loaded from exports one symbol, its
initialisation function: read from its dynamic symbol table (ELF, Linux) or
its export table (PE, Windows)."""
import distutils.spawn
import subprocess
import unittest

from fixture import TestCase, tc
import binaries  # noqa: E402 (tests/support, put on sys.path by fixture)


class ExportTest(TestCase):

    def test_exports_only_the_init_function(self):
        self.assertEqual(binaries.exported_names(tc.__file__), ["inittablasCatalogo"])

    def test_nm_agrees_on_elf(self):
        nm = distutils.spawn.find_executable("nm")
        if not nm or binaries.read(tc.__file__)[:4] != "\x7fELF":
            raise unittest.SkipTest("nm reads the dynamic symbols of ELF files only")
        out = subprocess.check_output([nm, "-D", "--defined-only", tc.__file__])
        self.assertEqual([line.split()[-1] for line in out.splitlines() if line.strip()],
                         ["inittablasCatalogo"])


if __name__ == "__main__":
    unittest.main()
