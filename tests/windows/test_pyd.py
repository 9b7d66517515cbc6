# -*- coding: utf-8 -*-
"""The .pyd files built for the application's 32-bit Windows, narrow (UCS-2)
CPython 2.7, checked as files: nothing here can load them."""
import filecmp
import glob
import os
import re
import sys
import sysconfig
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "support"))
import binaries  # noqa: E402

TREE = os.environ.get("PYX_WINDOWS_TREE") or os.path.join(REPO, "build-windows", "python")
DEF = os.environ.get("PYX_WINDOWS_DEF") or os.path.join(REPO, "build-windows", "python27-win32", "python27.def")

# (path in the tree, init function, folder of its sources)
MODULES = [
    ("pyx/Quimbra/tablasCatalogo.pyd", "inittablasCatalogo", "src/tablasCatalogo"),
    ("pyx/Quimbra/panelesComunes/ventanaTituloMedidas.pyd", "initventanaTituloMedidas",
     "src/ventanaTituloMedidas"),
]
PACKAGES = ["pyx/__init__.py", "pyx/Quimbra/__init__.py", "pyx/Quimbra/panelesComunes/__init__.py"]
WINDOWS = "kernel32.dll"
C_RUNTIME = re.compile(r"^(msvcrt|msvcr\d+|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\.dll$")
# A UTF-8 string literal, with any literals that follow it (concatenated).
U8_LITERAL = re.compile(r'u8"((?:[^"\\]|\\.)*)"((?:\s*(?:u8)?"(?:[^"\\]|\\.)*")*)')
NEXT_LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def narrow_32bit_names():
    """The C API names a narrow 32-bit Python 2.7 exports, from this
    machine's Python 2.7: its unicode functions under their UCS2 names and
    Py_InitModule4 under its 32-bit name."""
    if sysconfig.get_config_var("Py_ENABLE_SHARED"):
        library = os.path.join(sysconfig.get_config_var("LIBDIR"), sysconfig.get_config_var("LDLIBRARY"))
    else:
        library = sys.executable
    names = set()
    for name in binaries.exported_names(library):
        if name.startswith("PyUnicodeUCS4_"):
            name = "PyUnicodeUCS2_" + name[len("PyUnicodeUCS4_"):]
        elif name == "Py_InitModule4_64":
            name = "Py_InitModule4"
        names.add(name)
    return names


def utf8_literals(folder):
    """The UTF-8 string literals of a module's sources, as the bytes they
    stand for."""
    found = set()
    for source in glob.glob(os.path.join(REPO, folder, "*.cpp")) + glob.glob(os.path.join(REPO, folder, "*.h")):
        with open(source) as f:
            text = f.read()
        for match in U8_LITERAL.finditer(text):
            pieces = [match.group(1)] + NEXT_LITERAL.findall(match.group(2))
            found.add("".join(piece.decode("string_escape") for piece in pieces))
    return found


def python_imports(image):
    return dict((name.lower(), names) for name, names in image.imports().items()).get("python27.dll", [])


class PydTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.images = {}
        for path, init, sources in MODULES:
            cls.images[path] = binaries.PortableExecutable(binaries.read(os.path.join(TREE, path)))
        cls.narrow = narrow_32bit_names()

    def each(self):
        for path, init, sources in MODULES:
            yield path, self.images[path], init, sources

    def test_laid_out_as_the_application_imports_them(self):
        for path in PACKAGES:
            self.assertTrue(filecmp.cmp(os.path.join(TREE, path), os.path.join(REPO, "package", path), shallow=False),
                            path)
        found = sorted(os.path.relpath(p, TREE).replace(os.sep, "/")
                       for p in glob.glob(os.path.join(TREE, "pyx", "*", "*.pyd")) +
                       glob.glob(os.path.join(TREE, "pyx", "*", "*", "*.pyd")))
        self.assertEqual(found, sorted(path for path, _init, _sources in MODULES))

    def test_the_release_archive_beside_holds_them_as_built(self):
        with open(os.path.join(REPO, "VERSION")) as source:
            name = "pyx-quimbra-%s-win32" % source.read().strip()
        with zipfile.ZipFile(os.path.join(os.path.dirname(TREE), name + ".zip")) as archive:
            held = dict((entry[len(name) + 1:], entry) for entry in archive.namelist())
            for path in PACKAGES + [path for path, _init, _sources in MODULES]:
                with open(os.path.join(TREE, path), "rb") as built:
                    self.assertEqual(archive.read(held[path]), built.read(), path)
            self.assertEqual(sorted(path for path in held if path.startswith("pyx/")),
                             sorted(PACKAGES + [path for path, _init, _sources in MODULES]))
            self.assertIn("check/run.py", held)

    def test_a_32bit_windows_dll(self):
        for path, image, _init, _sources in self.each():
            self.assertEqual((hex(image.machine), hex(image.magic)),
                             (hex(binaries.IMAGE_FILE_MACHINE_I386), hex(binaries.PE32_MAGIC)), path)
            self.assertTrue(image.characteristics & binaries.IMAGE_FILE_DLL, path)

    def test_exports_its_init_function_alone(self):
        for path, image, init, _sources in self.each():
            self.assertEqual(image.exports(), (1, [init]), path)

    def test_needs_only_python27_windows_and_the_c_runtime(self):
        for path, image, _init, _sources in self.each():
            dlls = [name.lower() for name in image.imports()]
            self.assertIn("python27.dll", dlls, path)
            others = [name for name in dlls if name not in ("python27.dll", WINDOWS) and not C_RUNTIME.match(name)]
            self.assertEqual(others, [], path)
            self.assertEqual(image.directory(binaries.DELAY_IMPORT_DIRECTORY)[1], 0, path)

    def test_imports_from_python27_what_a_narrow_27_exports(self):
        self.assertIn("PyUnicodeUCS2_DecodeUTF8", self.narrow)
        for path, image, _init, _sources in self.each():
            imported = python_imports(image)
            self.assertEqual(sorted(set(imported) - self.narrow), [], path)
            self.assertFalse([n for n in imported if n.startswith(("PyUnicodeUCS4_", "Py_InitModule4_64"))], path)

    def test_imports_match_the_import_library_definition(self):
        with open(DEF) as f:
            defined = set(line.split()[0] for line in f.read().split("EXPORTS", 1)[1].splitlines() if line.strip())
        for path, image, _init, _sources in self.each():
            imported = python_imports(image)
            self.assertEqual(sorted(set(imported) - defined), [], path)

    def test_unicode_literals_are_utf8_for_the_narrow_decoder(self):
        # The modules make their unicode texts at run time from UTF-8 bytes
        # with PyUnicode_DecodeUTF8, which on the narrow build is
        # PyUnicodeUCS2_DecodeUTF8 and gives UTF-16 code units: the bytes in
        # the file must be the UTF-8 of the source's literals, whatever the
        # compiler's own character sets.
        checked = ""
        for path, image, _init, sources in self.each():
            imported = python_imports(image)
            self.assertIn("PyUnicodeUCS2_DecodeUTF8", imported, path)
            stored = "".join(contents for _name, contents in image.section_bytes())
            for literal in utf8_literals(sources):
                literal.decode("utf-8")
                self.assertIn(literal + "\0", stored, "%s: %r" % (path, literal))
                checked += literal
        self.assertTrue(any(c > "\x7f" for c in checked), "no literal beyond ASCII was found")


if __name__ == "__main__":
    unittest.main()
