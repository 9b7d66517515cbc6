# -*- coding: utf-8 -*-
"""Keywords whose comparison or look-up runs Python code: a str subclass
whose __eq__ empties or changes the caller's dict while the call binds it,
keys that equal a parameter name without being it, a look-up that raises,
and a VersionActual argument that is no mapping. Each case runs in a
process of its own (a fault could crash it) on the module and on the
plain-Python rendering, which must end the same way."""
import os

from fixture import TestCase, run
import pyxtest

PLAIN_PATH = os.path.join(pyxtest.REPO, "plain", "tablasCatalogo.py")

# Defines K(text, on_eq), a str whose __eq__ calls on_eq(other) first;
# Always, a str equal to anything; outcome(make), what make(module) returns
# or raises with what the base initialiser received; and prints one line per
# implementation.
HARNESS = r'''
import imp
import pyx.Quimbra.tablasCatalogo as tc
plain = imp.load_source("plain_tablasCatalogo", %r)

class K(str):
    def __new__(cls, text, on_eq=None):
        made = str.__new__(cls, text)
        made.on_eq = on_eq
        return made
    def __eq__(self, other):
        if self.on_eq:
            self.on_eq(self, other)
        return str.__eq__(self, other)
    __hash__ = str.__hash__

class Always(str):
    def __eq__(self, other):
        return True
    __hash__ = str.__hash__

def outcome(make):
    del models.log[:]
    try:
        made = make()
        result = ("made", type(made).__name__)
    except Exception as exc:
        result = ("raised", type(exc).__name__, str(exc))
    received = [sorted((str(k), type(k).__name__, repr(v)) for k, v in entry[2].items())
                for entry in models.log if entry[0] == "Model.__init__"]
    return result, received

for module in (tc, plain):
    print repr(outcome(lambda: case(module)))
''' % PLAIN_PATH

CASES = {
    "the caller's dict emptied and its memory reused while a key is compared": r'''
junk = []
def empty(key, other):
    if other == "self":
        caller.clear()
        junk.extend([u"x%d" % i] * 3 for i in range(2000))
def case(m):
    global caller
    caller = {K("fabricante", empty): "12".zfill(40)}
    return m.CalderaGasoil(**caller)
''',
    "keys added and removed while binding do not reach the base": r'''
def change(key, other):
    if other == "self" and "borrada" in caller:
        del caller["borrada"]
        caller["nueva"] = 1
def case(m):
    global caller
    caller = {K("modelo", change): u"m", "borrada": 2, "potencia": 3.0}
    return m.CalderaGasoil(**caller)
''',
    "a key equal to a parameter is reported by its own name": r'''
def case(m):
    return m.CalderaGasoil(nombreEquipo=u"c").__unicode__(**{Always("zz"): 1})
''',
    "a key equal to self is reported by its own name on a gathering initialiser": r'''
def case(m):
    return m.CalderaGasoil(**{Always("otra"): 1})
''',
    "an exception raised while fabricante is looked up propagates": r'''
def refuse(key, other):
    if other == "fabricante":
        raise ArithmeticError("no comparison")
def case(m):
    return m.SolarTermica(**{K("fabricante", refuse): "12"})
''',
    "a list of pairs is no mapping for VersionActual": r'''
def case(m):
    return m.VersionActual([("version", 1.0)])
''',
    "a text is no mapping for VersionActual": r'''
def case(m):
    return m.VersionActual(args="ab")
''',
    "a mapping that is not a dict is read through keys()": r'''
class Mapping(object):
    def keys(self):
        return ["version"]
    def __getitem__(self, key):
        return 5.0
def case(m):
    return m.VersionActual(Mapping(), descripcion="dropped")
''',
    "keys() raising AttributeError is refused as ** refuses it": r'''
class Broken(object):
    def keys(self):
        raise AttributeError("keys")
def case(m):
    return m.VersionActual(Broken())
''',
}


class ReentrantKeywordTest(TestCase):

    def test_each_case_ends_as_the_plain_rendering_ends(self):
        for name, case in sorted(CASES.items()):
            code, out, err = run(case + HARNESS)
            self.assertEqual(code, 0, (name, err))
            lines = out.splitlines()
            self.assertEqual(len(lines), 2, (name, out, err))
            self.assertEqual(lines[0], lines[1], name)

    def test_the_interpreters_texts(self):
        expected = {
            "a key equal to a parameter is reported by its own name":
                "__unicode__() got multiple values for keyword argument 'zz'",
            "a list of pairs is no mapping for VersionActual":
                "__init__() argument after ** must be a mapping, not list",
            "a text is no mapping for VersionActual":
                "__init__() argument after ** must be a mapping, not str",
            "an exception raised while fabricante is looked up propagates": "no comparison",
        }
        for name, text in expected.items():
            code, out, err = run(CASES[name] + HARNESS)
            self.assertIn(repr(text), out.splitlines()[0], (name, out, err))
