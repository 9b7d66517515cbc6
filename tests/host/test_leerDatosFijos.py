# -*- coding: utf-8 -*-
"""Fixed data: embedded defaults and their environment overrides, each read
in a fresh interpreter since the module reads them once, at import."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HOST = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "standins", "host"))

READ = ("import sys; sys.path.insert(0, sys.argv[1]); "
        "from Quimbra import leerDatosFijos as d; "
        "print repr((d.rutaBD, d.fabricante, d.DirectorioImagenes))")

ENVIRONMENT = ("QUIMBRA_RUTA_BD", "QUIMBRA_FABRICANTE", "QUIMBRA_DIRECTORIO_IMAGENES")


class FixedDataTest(unittest.TestCase):

    def setUp(self):
        self.home = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.home)

    def read(self, **variables):
        environment = dict((k, v) for k, v in os.environ.items() if k not in ENVIRONMENT)
        environment["HOME"] = self.home
        environment.update(variables)
        output = subprocess.check_output([sys.executable, "-c", READ, HOST], env=environment)
        return eval(output)

    def test_values(self):
        defaults = (os.path.join(self.home, ".quimbra", "catalogo.sqlite"), u"quimbra",
                      os.path.join(HOST, "Quimbra", "imagenes"))
        cases = [
            ({}, defaults),
            ({"QUIMBRA_RUTA_BD": "", "QUIMBRA_FABRICANTE": "", "QUIMBRA_DIRECTORIO_IMAGENES": ""},
             defaults),
            ({"QUIMBRA_RUTA_BD": "/datos/otro.sqlite", "QUIMBRA_FABRICANTE": "acmé",
              "QUIMBRA_DIRECTORIO_IMAGENES": "/datos/img"},
             ("/datos/otro.sqlite", u"acm\xe9", "/datos/img")),
        ]
        for variables, expected in cases:
            values = self.read(**variables)
            self.assertEqual(values, expected, variables)
            self.assertIsInstance(values[1], unicode)
        self.assertEqual(os.listdir(self.home), [], "importing must not create the data folder")


if __name__ == "__main__":
    unittest.main()
