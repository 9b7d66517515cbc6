# -*- coding: utf-8 -*-
"""The catalogue imported once for this suite, over the recording library.

The recording stand-in comes first on sys.path, so `Quimbra` is the one under
recording/.  `_` is the recording translation (u"T[" + text + u"]"), installed
before the import; IMPORT_LOG is what the library recorded during the import.
Tests clear models.log before what they observe.

run() starts a fresh interpreter with the same paths, for what needs an
import of its own or could crash; SameOutputTestCase runs a program after
each side's import (the module, or its plain rendering) and compares what
the two print.
"""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))

import pyxtest  # noqa: E402
from beside_plain import SameOutput  # noqa: E402

RECORDING = os.path.join(HERE, "recording")
PATHS = [RECORDING, pyxtest.BUILD_PYTHON]
pyxtest.use_paths(*PATHS)

from Quimbra import leerDatosFijos  # noqa: E402
from Quimbra.librerias.miDjangoModel_v124 import models  # noqa: E402

models.install_translation()
del models.log[:]
import pyx.Quimbra.tablasCatalogo as tc  # noqa: E402

IMPORT_LOG = list(models.log)
MODULE = "pyx.Quimbra.tablasCatalogo"
SOURCE = os.path.join(pyxtest.REPO, "src", "tablasCatalogo")
PLAIN_PATH = os.path.join(pyxtest.REPO, "plain", "tablasCatalogo.py")

# Each side's import of the catalogue as m.
SIDE_IMPORTS = {
    "module": "import pyx.Quimbra.tablasCatalogo as m\n",
    "plain": "import imp\nm = imp.load_source('plain_tablasCatalogo', %r)\n" % PLAIN_PATH,
}

# What every subprocess starts with: the recording library, `_` installed.
PREAMBLE = """\
import sys, traceback
from Quimbra import leerDatosFijos
from Quimbra.librerias.miDjangoModel_v124 import models
models.install_translation()
"""


class TestCase(unittest.TestCase):
    longMessage = True


def run(code, env=None, preamble=PREAMBLE):
    """(returncode, stdout, stderr) of `code` run after the preamble in a new
    interpreter on the recording library."""
    return pyxtest.run_python(preamble + code, PATHS, env)


class SameOutputTestCase(SameOutput, TestCase):

    def assertSameOutput(self, code):
        """code, run after each side's import in an interpreter of its own,
        prints the same lines on both, and something."""
        self.assertPrintSame(dict((side, importing + code) for side, importing in SIDE_IMPORTS.items()), run)


def path_error(value):
    """The exception os.path.basename(value) raises here: for a non-string,
    posixpath raises AttributeError and ntpath TypeError."""
    try:
        os.path.basename(value)
    except Exception as error:
        return type(error)
    return None


def calls(kind):
    """The entries of the recording log of that kind, in order."""
    return [entry for entry in models.log if entry[0] == kind]


def source_lines(file_name, *needles):
    """Numbers of the lines of one of our C++ sources that contain every
    one of the needles."""
    with open(os.path.join(SOURCE, file_name)) as source:
        return [number for number, line in enumerate(source, 1) if all(n in line for n in needles)]
