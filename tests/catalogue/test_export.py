# -*- coding: utf-8 -*-
"""The shared library the catalogue is loaded from exports one symbol, its
initialisation function: read from its dynamic symbol table (ELF, Linux) or
its export table (PE, Windows)."""
import distutils.spawn
import os
import re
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

    def test_no_cxx_exception_runtime_is_linked_in(self):
        # Errors travel as the C API reports them; nothing of the C++
        # runtime's exception machinery (made lazily per thread, and
        # allocating while it fails) is referenced or linked in, by either
        # module.
        nm = distutils.spawn.find_executable("nm")
        if not nm or binaries.read(tc.__file__)[:4] != "\x7fELF":
            raise unittest.SkipTest("nm reads the symbols of ELF files only")
        window = os.path.join(os.path.dirname(tc.__file__), "panelesComunes",
                              "ventanaTituloMedidas" + os.path.splitext(tc.__file__)[1])
        machinery = re.compile(r"__cxa_(throw|rethrow|begin_catch|allocate_exception|get_globals)|"
                               r"_Unwind_Resume|__gxx_personality|_ZSt9terminatev")
        for module in (tc.__file__, window):
            symbols = subprocess.check_output([nm, "-D", module]) + subprocess.check_output([nm, "-a", module])
            self.assertEqual(machinery.findall(symbols), [], module)


if __name__ == "__main__":
    unittest.main()
