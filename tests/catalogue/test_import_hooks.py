# -*- coding: utf-8 -*-
"""Import hooks at work while the module's body runs: `__import__`
replaced by one that takes the module out of sys.modules, or puts another
module in its place, or reads the importing module's globals. Each case
runs on the module and on the plain rendering imported under the module's
name, each in a process of its own (the module could crash), and the two
must print the same."""
import os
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
