# -*- coding: utf-8 -*-
"""What a call takes as it starts and what it meets between its steps: the
built-ins it runs with, and a signal whose handler is pending when one of
its steps returns. Each case runs on the module and on the plain rendering,
each in a process of its own, and the two must print the same."""
import sys
import unittest

from fixture import SameOutputTestCase


class CallStateTest(SameOutputTestCase):

    # A function runs with the built-ins its frame took when the call
    # started (the namespace's __builtins__ then): a rebinding during the
    # call changes the `super` of the next call, not of this one.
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

    # Each thread's call keeps its own: A rebinds the built-ins inside its
    # call and waits there while B's call starts (with the new ones) and
    # waits in turn; A's call goes on with the old ones, then B's ends.
    def test_builtins_of_calls_of_two_threads(self):
        self.assertSameOutput(r'''
import threading, __builtin__
def logged_super(*args):
    models.log.append(("logged super", threading.current_thread().name))
    return __builtin__.super(*args)
rebound, b_inside, a_done = threading.Event(), threading.Event(), threading.Event()
def get(**kwargs):
    if threading.current_thread().name == "A":
        builtins = dict(vars(__builtin__))
        builtins["super"] = logged_super
        m.__builtins__ = builtins
        rebound.set()
        b_inside.wait()
    else:
        b_inside.set()
        a_done.wait()
    return "manufacturer"
m.Fabricante.objects.get = get
def first():
    m.CalderaGasoil(fabricante="7")
    a_done.set()
def second():
    rebound.wait()
    m.CalderaGasoil(fabricante="7")
del models.log[:]
threads = [threading.Thread(target=first, name="A"), threading.Thread(target=second, name="B")]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print [entry for entry in models.log if entry[0] == "logged super"]
''')

    # A method's function copied with globals of its own (as code that
    # runs a function against stand-in names does: FunctionType(code,
    # globals)) reads its global names there. The module's bodies read the
    # module's namespace whatever def entered them (their Function's
    # globals). Listed in the README as staying; a fix: the entry
    # (pyl/handover.cpp) runs the body with the globals of the def frame
    # that advances it,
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

    # A signal raised while a step of the call runs C code only is handled,
    # by the interpreter, as soon as that step returns: its handler's
    # exception ends the method there, before the base initialiser runs.
    @unittest.skipIf(sys.platform == "win32", "POSIX signals")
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

    # A signal raised while the class call is bound (here while the
    # caller's `**` mapping is read, by C code that runs nothing after it)
    # is handled where the def's frame runs its first instruction: the
    # handler's exception ends the call at the def's line, before the body
    # takes a step. Both ways of binding: keywords all exact str, and one
    # that is a str subclass.
    @unittest.skipIf(sys.platform == "win32", "POSIX signals")
    def test_signal_handled_before_the_body_starts(self):
        self.assertSameOutput(r'''
import ctypes, signal, traceback
class Interrupt(object):
    @classmethod
    def from_param(cls, obj):
        return ctypes.c_int(signal.SIGINT)
interrupt = ctypes.CDLL(None)["raise"]
interrupt.argtypes = [Interrupt]
class Row(object):
    def __init__(self, *keys):
        self.keys = lambda: list(keys)
    __getitem__ = interrupt
class Key(str):
    pass
for cls, key in ((m.Fabricante, "imagen"), (m.CalderaGasoil, "fabricante"), (m.CalderaGasoil, Key("modelo"))):
    del models.log[:]
    try:
        cls(**Row(key))
        print "not interrupted"
    except KeyboardInterrupt:
        line = traceback.extract_tb(sys.exc_info()[2])[-1][1]
        print cls.__name__, line == cls.__init__.im_func.func_code.co_firstlineno, [entry[0] for entry in models.log]
''')
