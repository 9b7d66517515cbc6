# -*- coding: utf-8 -*-
"""The fuzzers compare, once a run, what our module and the plain rendering
declare (fuzz/declared.py): a plain rendering left without a field, or
whose window method takes another default, differs from the module even
where no case of the run reads it."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))

import pyxtest  # noqa: E402

# The fuzzer's worker, in this process, with the rendering it compares with
# taken from another file.
WORKER = """\
import sys
sys.path.insert(0, %(fuzz)r)
import %(fuzzer)s as fuzzer, common
fuzzer.%(variable)s = %(rendering)r
sys.exit(common.main(fuzzer, fuzzer.__file__, ["--worker", "--declarations", "--seed", "1", "--cases", "2"]))
"""


class DeclarationsTest(unittest.TestCase):

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="declarations-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def run_worker(self, fuzzer, variable, rendering, old, new):
        """(exit status, output) of the fuzzer's first worker, comparing with
        a copy of the plain rendering where `old` is `new`."""
        with open(os.path.join(pyxtest.REPO, "plain", rendering)) as source:
            code = source.read()
        self.assertEqual(code.count(old), 1, old)
        changed = os.path.join(self.folder, rendering)
        with open(changed, "w") as target:
            target.write(code.replace(old, new))
        script = WORKER % dict(fuzz=os.path.join(pyxtest.REPO, "fuzz"), fuzzer=fuzzer, variable=variable,
                               rendering=changed)
        process = subprocess.Popen([pyxtest.PYTHON, "-c", script], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = process.communicate()[0]
        return process.returncode, output

    def marked(self, output):
        """The lines marked as parting, ours and plain, each line's pieces
        joined."""
        pieces = [line[2:].split(" | ", 1) for line in output.splitlines() if line.startswith("* ")]
        return tuple("".join(piece[side].strip() for piece in pieces) for side in (0, 1))

    def test_a_field_missing_from_the_plain_catalogue(self):
        status, output = self.run_worker(
            "catalogue", "PLAIN", "tablasCatalogo.py",
            '    codigoAS400 = CharField(max_length=500, verbose_name=_(u"Codigo AS400 del equipo"))\n', "")
        self.assertEqual(status, 1, output)
        self.assertIn("=== difference in catalogue declarations", output)
        ours, plain = self.marked(output)
        self.assertIn("Equipo.codigoAS400 = CharField(max_length=500, verbose_name=u'T[Codigo AS400 del equipo]')",
                      ours)
        self.assertNotIn("codigoAS400", plain)
        self.assertIn("worker: 2 cases, 1 differences", output)

    def test_another_default_in_the_plain_window(self):
        status, output = self.run_worker(
            "window", "RENDERING", "ventanaTituloMedidas.py", "nombre=u'',", "nombre=u'x',")
        self.assertEqual(status, 1, output)
        self.assertIn("=== difference in window declarations", output)
        ours, plain = self.marked(output)
        self.assertEqual((ours, plain), ("DialogCambioNombreProducto.__init__ = function('__init__', (None, u'', False, False))",
                                         "DialogCambioNombreProducto.__init__ = function('__init__', (None, u'x', False, False))"))


if __name__ == "__main__":
    unittest.main()
