# -*- coding: utf-8 -*-
"""Import hooks at work while the module's body runs: `__import__`
replaced by one that takes the module out of sys.modules, or puts another
module in its place, or reads the importing module's globals. Each case
runs on the module and on the plain rendering imported under the module's
name, each in a process of its own (the module could crash), and the two
must print the same."""
import os
import sys
import unittest

from fixture import TestCase, run
import pyxtest

PLAIN_PATH = os.path.join(pyxtest.REPO, "plain", "tablasCatalogo.py")

IMPORTS = {
    "module": "def importing():\n    import pyx.Quimbra.tablasCatalogo as m\n    return m\n",
    "plain": ("import imp, pyx.Quimbra\n"
              "def importing():\n    return imp.load_source('pyx.Quimbra.tablasCatalogo', %r)\n" % PLAIN_PATH),
}

# hook(act): __import__ replaced by one that calls act(globals) at the
# body's first import (of os), then puts the interpreter's back.
HOOK = r'''
import __builtin__, os, types
real_import = __builtin__.__import__
NAME = "pyx.Quimbra.tablasCatalogo"

def hook(act):
    def hooked(name, globals=None, locals=None, fromlist=None, level=-1):
        if name == "os" and (globals or {}).get("__name__") == NAME:
            __builtin__.__import__ = real_import
            act(globals)
        return real_import(name, globals, locals, fromlist, level)
    __builtin__.__import__ = hooked

def attempt():
    try:
        m = importing()
    except Exception as exc:
        return "raised %s: %s" % (type(exc).__name__, exc)
    return "imported %s %s" % (type(m).__name__, getattr(m, "__name__", "?"))

def works():
    m = sys.modules[NAME]
    del models.log[:]
    m.CalderaGasoil(modelo=u"x")
    return [entry[0] for entry in models.log]
'''

CASES = {
    "the module taken out of sys.modules while its body runs": r'''
def taken_out(globals):
    del sys.modules[NAME]
hook(taken_out)
print attempt(), NAME in sys.modules
print attempt(), works()
''',
    "another module put in its place while its body runs": r'''
def replaced(globals):
    sys.modules[NAME] = types.ModuleType("other")
hook(replaced)
print attempt(), type(sys.modules[NAME]).__name__
''',
}


class ImportHookTest(TestCase):

    def outputs(self, code):
        outputs = {}
        for side, importing in IMPORTS.items():
            status, out, err = run(importing + HOOK + code)
            self.assertEqual(status, 0, (side, err))
            outputs[side] = out.splitlines()
        self.assertTrue(outputs["plain"])
        return outputs

    def test_each_case_agrees_with_plain_python(self):
        for name, code in sorted(CASES.items()):
            outputs = self.outputs(code)
            self.assertEqual(outputs["module"], outputs["plain"], name)

    def test_loaded_into_a_module_already_registered_under_its_name(self):
        # imp.load_dynamic (as imp.load_source for the rendering) loads into
        # the module sys.modules already has under the name, whatever that
        # module calls itself.
        outputs = {}
        for side, load in (("module", "imp.load_dynamic(NAME, imp.find_module('tablasCatalogo', pyx.Quimbra.__path__)[1])"),
                           ("plain", "imp.load_source(NAME, %r)" % PLAIN_PATH)):
            status, out, err = run(r'''
import imp, types, pyx.Quimbra
NAME = "pyx.Quimbra.tablasCatalogo"
stub = types.ModuleType("stub")
stub.extra = 1
sys.modules[NAME] = stub
loaded = %s
print loaded is stub, loaded.extra, sys.modules[NAME] is stub, hasattr(stub, "CalderaGasoil")
''' % load)
            self.assertEqual(status, 0, (side, err))
            outputs[side] = out.splitlines()
        self.assertEqual(outputs["module"], ["True 1 True True"])
        self.assertEqual(outputs["module"], outputs["plain"])

    # An import hook that reads the importing module's __file__ (to look
    # beside it, as older programs' hooks do) finds it, as a module run from
    # source has it before its body runs: the module's own file (the loader
    # sets it again after the initialisation, with the path it was given).
    def test_hook_reading_the_importing_module_file(self):
        outputs = self.outputs(r'''
seen = []
def beside(globals):
    print "__file__" in globals
    seen.append(globals.get("__file__"))
hook(beside)
print attempt()
def where(path):
    return os.path.normcase(os.path.abspath(path))
print where(seen[0]) == where(sys.modules[NAME].__file__)
''')
        self.assertEqual(outputs["module"], outputs["plain"])

    # Loaded a second time through another path to the same file (a
    # symlinked folder, the same folder twice on sys.path spelled
    # otherwise), a module run from source has the path it was loaded from
    # before its body runs. The shared object's own path is the one the
    # process first loaded it from (the system loader hands the object
    # already loaded back), so the hook sees the first path. The fix needs
    # the loader's path during the initialisation, which 2.7 gives no
    # extension: only the loaded object's own name is at hand, so either
    # __file__ is left unset before the body on a second initialisation (a
    # difference of its own) or the loader's path is found another way.
    # Listed in the README with the differences that stay.
    @unittest.expectedFailure
    @unittest.skipIf(sys.platform == "win32", "symbolic links")
    def test_hook_reading_the_file_of_a_second_load_through_another_path(self):
        outputs = {}
        for side, load in (("module", "imp.load_dynamic(NAME, %s)"), ("plain", "imp.load_source(NAME, %s)")):
            first = ("imp.find_module('tablasCatalogo', pyx.Quimbra.__path__)[1]" if side == "module"
                     else repr(PLAIN_PATH))
            status, out, err = run(r"""
import imp, os, tempfile, pyx.Quimbra
""" + HOOK + r"""
real = %s
loaded = %s
link = os.path.join(tempfile.mkdtemp(), "elsewhere")
os.symlink(os.path.dirname(os.path.abspath(real)), link)
given = os.path.join(link, os.path.basename(real))
seen = []
hook(lambda globals: seen.append(globals.get("__file__")))
%s
print seen == [given], sys.modules[NAME].__file__ == given
""" % (first, load % "real", load % "given"))
            self.assertEqual(status, 0, (side, err))
            outputs[side] = out.splitlines()
        self.assertEqual(outputs["plain"], ["True True"])
        self.assertEqual(outputs["module"], outputs["plain"])
