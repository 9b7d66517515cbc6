# -*- coding: utf-8 -*-
"""What a trace function (sys.settrace) and a profile function
(sys.setprofile) are told while the catalogue's methods run, beside the
plain-Python rendering (plain/).

Each side runs in a fresh interpreter of its own on the recording library.
A compiled body has no line of its own to step through and no locals but
its parameters (README: where the modules differ), so the tracer's 'line'
events are left aside; every other event is compared: the methods'
'call' and 'return', the 'exception' a method's frame gets when its body
fails, a tracer that raises at that event; the profiler's 'call', 'return',
'c_call' and 'c_return', but for the calls of built-in methods that the
rendering's bodies make (kwargs.get), which a compiled body makes in C."""

import os
import unittest

from fixture import TestCase, run
from beside_plain import measured
import pyxtest

PLAIN_PATH = os.path.join(pyxtest.REPO, "plain", "tablasCatalogo.py")

SCRIPT = r'''
import imp
import posixpath

from beside_plain import described, told

if SIDE == "plain":
    m = imp.load_source("plain_tablasCatalogo", PLAIN_PATH)
else:
    import pyx.Quimbra.tablasCatalogo as m


class Maker(object):
    id = 7


m.Fabricante.objects.answers[7] = Maker()
# The built-in methods the rendering's bodies call.
BODY_CALLS = ("get",)


def made(name, **fields):
    inst = object.__new__(getattr(m, name))
    vars(inst).update(fields)
    return inst


def with_host(owner, name, stand_in, action):
    """action() with owner.name a stand-in of the host's, put back after."""
    def run():
        original = vars(owner)[name]
        setattr(owner, name, stand_in)
        try:
            return action()
        finally:
            setattr(owner, name, original)
    return run


CASES = {
    "boiler": lambda: m.CalderaGasoil(fabricante="7"),
    "boiler, a manufacturer that is no number": lambda: m.CalderaGasoil(fabricante="zz"),
    "boiler, bound": lambda: object.__new__(m.CalderaGasoil).__init__(fabricante="zz"),
    "manufacturer": lambda: m.Fabricante(nombre=u"x", imagen="a/b.png"),
    "version": lambda: m.VersionActual({"version": 1.0}),
    "unicode": lambda: unicode(made("CalderaGasoil", nombreEquipo=u"c")),
    "unicode, failing": lambda: unicode(made("CalderaGasoil", nombreEquipo=())),
    "row": lambda: made("CalderaGasoil", id=3, fabricante=Maker()).diccionarioTablaSqlite,
    "row, failing": lambda: made("CalderaGasoil", id=3).diccionarioTablaSqlite,
    # Host functions that are builtins: the method's frame makes C calls.
    "manufacturer, basename a builtin": with_host(
        posixpath, "basename", repr, lambda: m.Fabricante(nombre=u"x", imagen="a/b.png")),
    "boiler, base initialiser a builtin": with_host(
        models.Model, "__init__", vars, lambda: m.CalderaGasoil(fabricante="7")),
    "version, base initialiser a builtin": with_host(
        models.Model, "__init__", vars, lambda: object.__new__(m.VersionActual).__init__(version=1.0)),
}


def shown(frame, event, arg):
    if event != "line" and not (event.startswith("c_") and arg.__name__ in BODY_CALLS):
        return (event, frame.f_code.co_name, described(event, arg))
    return None


def events(case, setter, raising_at=None):
    return told(CASES[case], setter, shown, raising_at, ("__init__", "__unicode__", "diccionarioTablaSqlite"))




def set_inside(case, setter):
    """The events of a case whose base initialiser (the host's) sets the
    function, the last thing the body calls."""
    seen = []

    def tracer(frame, event, arg):
        if event in ("call", "return", "exception"):
            seen.append((event, frame.f_code.co_name, described(event, arg)))
        return tracer
    original = vars(models.Model)["__init__"]

    def init(self, **kwargs):
        setter(tracer)
        return original(self, **kwargs)
    models.Model.__init__ = init
    try:
        CASES[case]()
    except Exception as error:
        seen.append(("raised", type(error).__name__, str(error)))
    finally:
        setter(None)
        models.Model.__init__ = original
    return seen


print(repr(dict((case, (events(case, sys.settrace), events(case, sys.setprofile),
                        events(case, sys.settrace, "exception"), set_inside(case, sys.setprofile),
                        set_inside(case, sys.settrace))) for case in CASES)))
'''


def measure(side):
    return measured(run, side, {"PLAIN_PATH": PLAIN_PATH}, SCRIPT)


class TraceEventsTest(TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.ours = measure("ours")
        cls.plain = measure("plain")

    def compare(self, index):
        for case in sorted(self.plain):
            self.assertEqual(self.ours[case][index], self.plain[case][index], case)

    def test_what_a_tracer_is_told(self):
        # The 'exception' event of a method's frame where its body fails.
        self.compare(0)

    def test_what_a_profiler_is_told(self):
        # The initialiser's def calls into its body with no 'c_call'; a
        # builtin of the host's that a method calls is told as a 'c_call'
        # and 'c_return' (or 'c_exception') of the method's frame.
        self.compare(1)

    def test_a_tracer_raising_at_the_exception_event(self):
        # Its error takes the failure's place and tracing stops.
        self.compare(2)

    def test_a_profiler_set_by_host_code_the_body_calls(self):
        # The class call's path of its own runs with no frame while nothing
        # profiles; one set on the way is told of the def frame's return.
        self.compare(3)

    def test_a_tracer_set_by_host_code_the_body_calls(self):
        self.compare(4)

    # A profile function set by host code the body calls, which also puts
    # another code in the initialiser's def: the 'return' event shows the
    # frame of the code the call started with (its frame holds it), with
    # self and kwargs bound. The class call's path of its own made that
    # frame with whatever code the def had then.
    def test_the_def_given_another_code_by_the_body(self):
        script = r"""
import gc, imp
if SIDE == "plain":
    m = imp.load_source("plain_tablasCatalogo", PLAIN_PATH)
else:
    import pyx.Quimbra.tablasCatalogo as m
class Key(str):
    pass
def wide(self, a=1, b=2, c=3, d=4, e=5, f=6, g=7, h=8, i=9, **kwargs):
    x = y = z = 0
def bare():
    pass
seen = []
def profiler(frame, event, arg):
    if event == "return" and frame.f_code.co_name == "__init__":
        seen.append((frame.f_code is started, "self" in frame.f_locals, "kwargs" in frame.f_locals))
def_ = m.CalderaGasoil.__init__.im_func
started = def_.func_code
for other in (wide, bare):
    def init(self, **kwargs):
        def_.func_code = other.func_code
        gc.collect()
        sys.setprofile(profiler)
    models.Model.__init__ = init
    for row in ({"nombreEquipo": u"x"}, {Key("nombreEquipo"): u"x"}):
        m.CalderaGasoil(**row)
        sys.setprofile(None)
        def_.func_code = started
print(repr(seen))
"""
        ours = measured(run, "ours", {"PLAIN_PATH": PLAIN_PATH}, script)
        plain = measured(run, "plain", {"PLAIN_PATH": PLAIN_PATH}, script)
        self.assertEqual(plain, [(True, True, True)] * 4)
        self.assertEqual(ours, plain)


if __name__ == "__main__":
    unittest.main()
