# -*- coding: utf-8 -*-
"""The release archive (tools/release_archive.py, which make windows runs on
the Windows modules), written here from the Linux build: the same inputs
give the same bytes, wherever and whenever it is written, and it holds the
modules, the kit, the README and sums that match."""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import pyxtest  # noqa: E402

BUILDER = os.path.join(pyxtest.REPO, "tools", "release_archive.py")
with open(os.path.join(pyxtest.REPO, "VERSION")) as source:
    VERSION = source.read().strip()
NAME = "pyx-quimbra-%s-test" % VERSION


def write_archive(folder):
    """The archive written into folder, from the Linux build's modules."""
    output = os.path.join(folder, NAME + ".zip")
    subprocess.check_call([pyxtest.PYTHON, "-B", BUILDER, "--modules", pyxtest.BUILD_PYTHON,
                           "--output", output])
    return output


class ArchiveTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folders = [tempfile.mkdtemp(prefix="release-") for _ in range(2)]
        cls.first = write_archive(cls.folders[0])
        time.sleep(1.1)   # a zip entry's time has two-second steps; the files' own times move on
        cls.second = write_archive(cls.folders[1])
        cls.archive = zipfile.ZipFile(cls.first)

    @classmethod
    def tearDownClass(cls):
        cls.archive.close()
        for folder in cls.folders:
            shutil.rmtree(folder, True)

    def test_written_twice_the_bytes_are_the_same(self):
        with open(self.first, "rb") as first, open(self.second, "rb") as second:
            self.assertEqual(hashlib.sha256(first.read()).hexdigest(), hashlib.sha256(second.read()).hexdigest())

    def test_entries_sorted_with_one_date_and_one_mode_under_one_folder(self):
        names = self.archive.namelist()
        self.assertEqual(names, sorted(names))
        self.assertTrue(all(name.startswith(NAME + "/") for name in names), names[:3])
        self.assertEqual(set(entry.date_time for entry in self.archive.infolist()), set([(1980, 1, 1, 0, 0, 0)]))
        self.assertEqual(set(entry.external_attr >> 16 for entry in self.archive.infolist()), set([0o100644]))

    def test_holds_the_package_the_kit_the_readme_and_the_sums(self):
        names = set(name[len(NAME) + 1:] for name in self.archive.namelist())
        for expected in ["pyx/__init__.py", "pyx/Quimbra/__init__.py", "pyx/Quimbra/tablasCatalogo.so",
                         "pyx/Quimbra/panelesComunes/__init__.py",
                         "pyx/Quimbra/panelesComunes/ventanaTituloMedidas.so",
                         "check/run.py", "check/suite.py", "check/walk.py", "check/compare.py",
                         "check/build.py", "check/database.py", "check/demo/proyecto.py",
                         "check/fuzz/against.py", "check/fuzz/declared.py",
                         "check/fuzz/common.py", "check/fuzz/catalogue.py", "check/fuzz/catalogue_state.py",
                         "check/fuzz/window.py",
                         "check/plain/tablasCatalogo.py", "check/plain/ventanaTituloMedidas.py",
                         "check/tests/support/pyxtest.py", "check/tests/catalogue/fixture.py",
                         "check/tests/window/double/wx.py", "check/standins/host/Quimbra/miWx/miBitmapButton.py",
                         "check/standins/host/Quimbra/imagenes/botonAceptar.png",
                         "check/src/tablasCatalogo/classes.cpp", "README.txt", "SHA256SUMS"]:
            self.assertIn(expected, names)
        self.assertFalse([name for name in names if name.endswith((".pyc", ".pyo"))])
        self.assertFalse([name for name in names if name.startswith("wx/")])

    def test_the_sums_list_every_other_file_with_its_digest(self):
        listed = {}
        for line in self.archive.read(NAME + "/SHA256SUMS").splitlines():
            digest, name = line.split(" *", 1)
            listed[name] = digest
        files = [name[len(NAME) + 1:] for name in self.archive.namelist()]
        self.assertEqual(sorted(listed), sorted(name for name in files if name != "SHA256SUMS"))
        for name, digest in listed.items():
            self.assertEqual(hashlib.sha256(self.archive.read(NAME + "/" + name)).hexdigest(), digest, name)

    def test_readme_names_the_version_with_windows_line_ends(self):
        text = self.archive.read(NAME + "/README.txt")
        self.assertIn(VERSION, text.splitlines()[0])
        self.assertEqual(text.count("\r\n"), text.count("\n"))
        self.assertNotIn("@VERSION@", text)


if __name__ == "__main__":
    unittest.main()
