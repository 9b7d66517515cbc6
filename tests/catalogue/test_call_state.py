# -*- coding: utf-8 -*-
"""What a call takes as it starts and what it meets between its steps: the
built-ins it runs with, and a signal whose handler is pending when one of
its steps returns. Each case runs on the module and on the plain rendering,
each in a process of its own, and the two must print the same."""
import os
import sys
import unittest

from fixture import TestCase, run
import pyxtest

PLAIN_PATH = os.path.join(pyxtest.REPO, "plain", "tablasCatalogo.py")

IMPORTS = {
    "module": "import pyx.Quimbra.tablasCatalogo as m\n",
    "plain": "import imp\nm = imp.load_source('plain_tablasCatalogo', %r)\n" % PLAIN_PATH,
}


class CallStateTest(TestCase):

    def assertSameOutput(self, code):
        outputs = {}
        for side, importing in IMPORTS.items():
            status, out, err = run(importing + code)
            self.assertEqual(status, 0, (side, err))
            outputs[side] = out.splitlines()
        self.assertTrue(outputs["plain"])
        self.assertEqual(outputs["module"], outputs["plain"])

    # A function runs with the built-ins its frame took when the call
    # started (the namespace's __builtins__ then). The module reads the
    # namespace's __builtins__ again at each look-up of a built-in name
    # (pyl/globals.cpp, builtins_of), so a rebinding during the call
    # changes the `super` the same call uses.
    @unittest.expectedFailure
    def test_builtins_rebound_during_a_call(self):
        self.assertSameOutput(r'''
import __builtin__
def logged_super(*args):
    models.log.append(("logged super",))
    return __builtin__.super(*args)
def get(**kwargs):
    builtins = dict(vars(__builtin__))
    builtins["super"] = logged_super
    m.__builtins__ = builtins
    return "manufacturer"
m.Fabricante.objects.get = get
for attempt in range(2):
    del models.log[:]
    m.CalderaGasoil(fabricante="7")
    print [entry[0] for entry in models.log]
''')

    # A signal raised while a step of the call runs C code only is handled,
    # by the interpreter, as soon as that step returns: its handler's
    # exception ends the method there. The module has no instruction
    # boundaries; the handler runs at the next Python code, here the first
    # line of the base initialiser, whose entry the traceback then shows.
    # The fix: PyErr_CheckSignals() after each step that calls out, as the
    # evaluation loop checks its pending calls after each instruction that
    # may have run code.
    @unittest.skipIf(sys.platform == "win32", "POSIX signals")
    # A method's function copied with globals of its own (as code that
    # runs a function against stand-in names does: FunctionType(code,
    # globals)) reads its global names there. The module's bodies read the
    # module's namespace whatever def entered them (their Function's
    # globals); the fix: the entry (pyl/method_def.cpp, initialiser.cpp)
    # runs the body with the globals of the def frame that subscripts it,
    # and its built-ins, where they are not the module's.
    @unittest.expectedFailure
    def test_a_method_copied_with_globals_of_its_own(self):
        self.assertSameOutput(r'''
import types
class Path(object):
    @staticmethod
    def basename(path):
        print "stand-in basename", path
        return "b"
class Os(object):
    path = Path
names = dict(vars(m), os=Os)
init = types.FunctionType(vars(m.Fabricante)["__init__"].func_code, names, "__init__")
init(object.__new__(m.Fabricante), imagen="a/b")
row = types.FunctionType(vars(m.Fabricante)["diccionarioTablaSqlite"].fget.func_code, {}, "row")
try:
    row(object.__new__(m.Fabricante))
except NameError as error:
    print error
''')

    @unittest.expectedFailure
    def test_signal_handled_when_a_step_returns(self):
        self.assertSameOutput(r'''
import functools, os, signal, traceback
class Namespace(object):
    pass
m.os = Namespace()
m.os.path = Namespace()
m.os.path.basename = functools.partial(os.kill, os.getpid())
del models.log[:]
try:
    m.Fabricante(imagen=signal.SIGINT)
except KeyboardInterrupt:
    last = traceback.extract_tb(sys.exc_info()[2])[-1][0]
    print "in the library:", os.path.basename(last) == "models.py", [entry[0] for entry in models.log]
''')
