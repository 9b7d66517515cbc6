# -*- coding: utf-8 -*-
"""Recursion near the limit. Each public path of the catalogue (the
initialisers, __unicode__, diccionarioTablaSqlite) needs as many free
recursion levels as the plain-Python rendering (plain/), no more and no
fewer, and one level short fails with the same error; each call it makes
into the host is made at the rendering's depth, whatever stands in the
host's place (a def, a bound method of an old-style instance, a callable
instance, a class, a builtin).

Each side runs in a fresh interpreter of its own on the recording library,
whose initialiser, row property and manager's get (and the os.path.basename
and int the methods reach by name, where a case rebinds them) are wrapped
in defs that can measure, on both sides alike, how many frames still fit
below them. For each path: the smallest recursion limit at which it
completes (by bisection, each attempt on a fresh instance), the error one
below it, and the frames that fit below each host call.

The methods are entered here through calls written in Python
(`inst.__init__(...)`, `inst.__unicode__()`, the row property's getter
called) and from C (the class call, `**` unpacking, unicode(), the property
itself), where the interpreter spends a level on the bound method's call and
another on the function's before the def's frame: the methods are defs
(pyl/initialiser.h, pyl/method_def.h), entered as the rendering's are."""

import os
import unittest

from fixture import run
from beside_plain import SameDepths, measured
import pyxtest

PLAIN_PATH = os.path.join(pyxtest.REPO, "plain", "tablasCatalogo.py")

SCRIPT = r'''
import imp
import posixpath

from beside_plain import budget, outcome, smallest

if SIDE == "plain":
    m = imp.load_source("plain_tablasCatalogo", PLAIN_PATH)
else:
    import pyx.Quimbra.tablasCatalogo as m

probes = []
probing = [False]


def probe(what):
    if probing[0]:
        probes.append((what, budget()))


def wrapped(what, function):
    def host(*args, **kwargs):
        probe(what)
        return function(*args, **kwargs)
    return host


class Maker(object):
    id = 7


models.Model.__init__ = wrapped("Model.__init__", models.Model.__init__)
models.Manager.get = wrapped("Manager.get", models.Manager.get)
models.Model.diccionarioTablaSqlite = property(
    wrapped("Model.diccionarioTablaSqlite", models.Model.diccionarioTablaSqlite.fget))
m.Fabricante.objects.answers[7] = Maker()


class Path(object):
    basename = staticmethod(wrapped("os.path.basename", posixpath.basename))


class Os(object):
    path = Path


class Old:
    def init(self, **kwargs):
        probe("Old.init")


class Callable(object):
    def __call__(self, **kwargs):
        probe("Callable.__call__")


class Kind(object):
    def __init__(self, **kwargs):
        probe("Kind.__init__")


class Named(object):
    def __unicode__(self):
        probe("Named.__unicode__")
        return u"nombre"


# What stands for Model.__init__ in a case, the original restored after it.
STAND_INS = {
    "old-style bound method": lambda: Old().init,
    "callable instance": Callable,
    "class": lambda: Kind,
    "builtin": lambda: vars,
}


def made(name, **fields):
    inst = object.__new__(getattr(m, name))
    vars(inst).update(fields)
    return inst


def fresh(name):
    """An instance of the model whose initialiser has not run."""
    return object.__new__(getattr(m, name))


def with_init(stand_in, action):
    def prepare():
        run = action()

        def go():
            original = vars(models.Model)["__init__"]
            models.Model.__init__ = STAND_INS[stand_in]()
            try:
                return run()
            finally:
                models.Model.__init__ = original
        return go
    return prepare


def rebound(name, value, action):
    def prepare():
        run = action()

        def go():
            namespace = vars(m)
            absent = object()
            original = namespace.get(name, absent)
            namespace[name] = value
            try:
                return run()
            finally:
                if original is absent:
                    del namespace[name]
                else:
                    namespace[name] = original
        return go
    return prepare


ROW = {"fabricante": "7", "nombreEquipo": u"c", "esBdCDomestica": "1", "esBdCTerciario": "0",
       "depositoIntegrado": True, "controlByPass": "1"}


class Mapping(object):
    def keys(self):
        probe("Mapping.keys")
        return ["version"]

    def __getitem__(self, key):
        return 1.0


WRITTEN = {
    "boiler": lambda: (lambda inst: lambda: inst.__init__(fabricante="7", nombreEquipo=u"c"))(
        fresh("CalderaGasoil")),
    "boiler, a manufacturer that is no number": lambda: (
        lambda inst: lambda: inst.__init__(fabricante=u"si", nombreEquipo=u"c"))(fresh("CalderaGasoil")),
    "boiler, a manufacturer of the wrong type": lambda: (
        lambda inst: lambda: inst.__init__(fabricante=[7]))(fresh("CalderaGasoil")),
    "boiler, nothing given": lambda: (lambda inst: lambda: inst.__init__())(fresh("CalderaGasoil")),
    "heat pump": lambda: (lambda inst: lambda: inst.__init__(
        fabricante="7", esBdCDomestica="1", esBdCTerciario=u"0", depositoIntegrado=True))(fresh("BombaDeCalor")),
    "ventilation": lambda: (lambda inst: lambda: inst.__init__(fabricante="7", controlByPass=u"1"))(
        fresh("Ventilacion")),
    "manufacturer": lambda: (lambda inst: lambda: inst.__init__(nombre=u"x", imagen="/a/b.png"))(
        fresh("Fabricante")),
    "manufacturer, os rebound": rebound("os", Os, lambda: (
        lambda inst: lambda: inst.__init__(nombre=u"x", imagen="/a/b.png"))(fresh("Fabricante"))),
    "boiler, int rebound": rebound("int", wrapped("int", int), lambda: (
        lambda inst: lambda: inst.__init__(fabricante="7"))(fresh("CalderaGasoil"))),
    "version, mapping given": lambda: (lambda inst: lambda: inst.__init__({"version": 1.0}))(
        fresh("VersionActual")),
    "version, another mapping given": lambda: (lambda inst: lambda: inst.__init__(Mapping()))(
        fresh("VersionActual")),
    "version, keywords": lambda: (lambda inst: lambda: inst.__init__(version=1.0))(fresh("VersionActual")),
    "unicode, of a name that converts itself":
        lambda: (lambda inst: lambda: inst.__unicode__())(made("CalderaGasoil", nombreEquipo=Named())),
    "row": lambda: (lambda inst: lambda: type(inst).diccionarioTablaSqlite.fget(inst))(
        made("CalderaGasoil", id=3, fabricante=Maker())),
    "manufacturer's row": lambda: (lambda inst: lambda: type(inst).diccionarioTablaSqlite.fget(inst))(
        made("Fabricante", id=7)),
}
for stand_in in STAND_INS:
    WRITTEN["boiler, base initialiser a " + stand_in] = with_init(
        stand_in, lambda: (lambda inst: lambda: inst.__init__(fabricante="7"))(fresh("CalderaGasoil")))
    WRITTEN["version, base initialiser a " + stand_in] = with_init(
        stand_in, lambda: (lambda inst: lambda: inst.__init__(Mapping()))(fresh("VersionActual")))

FROM_C = {
    "boiler, class called": lambda: lambda: m.CalderaGasoil(**ROW),
    "heat pump, class called": lambda: lambda: m.BombaDeCalor(**ROW),
    "boiler, ** unpacked": lambda: (lambda inst: lambda: inst.__init__(**ROW))(fresh("CalderaGasoil")),
    "unicode()": lambda: (lambda inst: lambda: unicode(inst))(made("CalderaGasoil", nombreEquipo=u"c")),
    "unicode, its entry the deepest point":
        lambda: (lambda inst: lambda: inst.__unicode__())(made("CalderaGasoil", nombreEquipo=u"c")),
    "row property": lambda: (lambda inst: lambda: inst.diccionarioTablaSqlite)(
        made("CalderaGasoil", id=3, fabricante=Maker())),
    "row property, getattr": lambda: (lambda inst: lambda: getattr(inst, "diccionarioTablaSqlite"))(
        made("Fabricante", id=7)),
    "u'%s' % inst": lambda: (lambda inst: lambda: u"%s" % inst)(made("Fabricante", nombre=u"f")),
    "unicode, unbound": lambda: (lambda inst: lambda: m.CalderaGasoil.__unicode__(inst))(
        made("CalderaGasoil", nombreEquipo=u"c")),
    "boiler, unbound": lambda: (lambda inst: lambda: m.CalderaGasoil.__init__(inst, fabricante="7"))(
        fresh("CalderaGasoil")),
}
PATHS = dict(WRITTEN, **FROM_C)


def depths(name):
    """The path's outcome, and the host calls it made with the frames that
    fit below each."""
    action = PATHS[name]()
    del probes[:]
    probing[0] = True
    try:
        result = outcome(action)
    finally:
        probing[0] = False
    return result, list(probes)


print(repr(dict((name, (smallest(PATHS, name), depths(name))) for name in PATHS)))
print(repr(sorted(FROM_C)))
'''


def measure(side):
    return measured(run, side, {"PLAIN_PATH": PLAIN_PATH}, SCRIPT, lines=2)


# Paths that fail in the conversion of the manufacturer, before any call
# into the host (int()'s own levels: its call's, and the repr of the text
# in the message).
FAILING_BEFORE_THE_HOST = ("boiler, a manufacturer that is no number",
                           "boiler, a manufacturer of the wrong type")


class RecursionTest(SameDepths, unittest.TestCase):
    maxDiff = None
    longMessage = True

    @classmethod
    def setUpClass(cls):
        cls.ours, cls.from_c = measure("ours")
        cls.plain, _ = measure("plain")

    def test_each_path_entered_by_a_written_call(self):
        for path in sorted(self.plain):
            if path not in self.from_c:
                self.check(path)

    def test_each_path_entered_from_c(self):
        for path in sorted(self.from_c):
            self.check(path)

    def test_every_host_call_is_measured(self):
        for path, (_, (_, calls)) in self.plain.items():
            if path not in self.from_c and path not in FAILING_BEFORE_THE_HOST:
                self.assertTrue(calls, path)


if __name__ == "__main__":
    unittest.main()
