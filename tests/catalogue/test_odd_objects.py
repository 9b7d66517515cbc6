# -*- coding: utf-8 -*-
"""Objects that misbehave where the catalogue tests, converts, compares or
formats them: each call must fail with the exception the same Python
operation raises, never crash, and never reach the library's initialiser.
Each case runs in an interpreter of its own."""
import ast

from fixture import TestCase, run

ODD = r'''
import os
import pyx.Quimbra.tablasCatalogo as tc

class Boom(Exception):
    pass

class Raising(object):
    """Every special method named in `fails` raises Boom(its name)."""
    def __init__(self, *fails, **results):
        self.fails, self.results = fails, results
    def answer(self, name, default):
        if name in self.fails:
            raise Boom(name)
        return self.results.get(name, default)
    def __nonzero__(self): return self.answer("__nonzero__", True)
    def __int__(self): return self.answer("__int__", 5)
    def __eq__(self, other): return self.answer("__eq__", False)
    def __ne__(self, other): return self.answer("__ne__", True)
    def __len__(self): return self.answer("__len__", 1)
    def keys(self): return self.answer("keys", ["version"])
    def __getitem__(self, key): return self.answer("__getitem__", 1.0)
    def __unicode__(self): return self.answer("__unicode__", u"raro")
    def rfind(self, *args): return self.answer("rfind", -1)

class RaisingId(object):
    @property
    def id(self):
        raise Boom("id")

def row_with(manufacturer):
    instance = tc.CalderaBiomasa()
    instance.fabricante = manufacturer
    return instance.diccionarioTablaSqlite

FLAGS = {"esBdCDomestica": "1", "esBdCTerciario": "0", "depositoIntegrado": "1"}
tc.Fabricante.objects.answers[5] = "cinco"

def outcome(call):
    del models.log[:]
    try:
        call()
    except Exception as exc:
        return (type(exc).__name__, exc.args, [e[0] for e in models.log])
    return (None, (), [e[0] for e in models.log])

print repr(outcome(lambda: %s))
print repr(outcome(lambda: %s))
'''

# initialisers given odd values: the call, the Python operation it comes
# down to
INITIALISERS = [
    ("tc.CalderaGasoil(fabricante=Raising('__nonzero__'))", "bool(Raising('__nonzero__'))"),
    ("tc.CalderaGasoil(fabricante=Raising(__nonzero__='yes'))", "bool(Raising(__nonzero__='yes'))"),
    ("tc.SolarTermica(fabricante=Raising('__int__'))", "int(Raising('__int__'))"),
    ("tc.SolarTermica(fabricante=Raising(__int__='5'))", "int(Raising(__int__='5'))"),
    ("tc.BombaDeCalor(**dict(FLAGS, fabricante='5', esBdCTerciario=Raising('__eq__')))",
     "Raising('__eq__') == '1'"),
    ("tc.Aerotermia(**dict(FLAGS, depositoIntegrado=Raising(__eq__=Raising('__nonzero__'))))",
     "bool(Raising(__eq__=Raising('__nonzero__')) == '1')"),
    ("tc.Ventilacion(controlByPass=Raising('__eq__'))", "Raising('__eq__') == '1'"),
    ("tc.Ventilacion(controlByPass=Raising(__eq__=Raising('__nonzero__')))",
     "bool(Raising(__eq__=Raising('__nonzero__')) == '1')"),
    ("tc.VersionActual(Raising('keys'))", "dict(Raising('keys'))"),
    ("tc.VersionActual(args=Raising('__getitem__'))", "dict(Raising('__getitem__'))"),
    ("tc.VersionActual(Raising('__nonzero__'))", "bool(Raising('__nonzero__'))"),
    ("tc.VersionActual(Raising(keys=5))", "dict(Raising(keys=5))"),
    ("tc.Fabricante(imagen=Raising('rfind'))", "os.path.basename(Raising('rfind'))"),
]

# the display text and the row dictionary of instances holding odd values
READERS = [
    ("unicode(tc.Fabricante(nombre=Raising('__unicode__')))", "u'%s' % Raising('__unicode__')"),
    ("unicode(tc.Fabricante(nombre=Raising(__unicode__=5)))", "u'%s' % Raising(__unicode__=5)"),
    ("row_with(RaisingId())", "RaisingId().id"),
]

WORKING = [
    # calls that must succeed, and what the library's initialiser then got
    ("tc.SolarTermica(fabricante=Raising(__int__=5L))", ["Manager.get", "Model.__init__"]),
    ("tc.CalderaGasNatural(fabricante=Raising(__nonzero__=False))", ["Model.__init__"]),
    ("tc.BombaDeCalor(**dict(FLAGS, esBdCDomestica=Raising(__eq__=1)))", ["Model.__init__"]),
    ("tc.Fabricante(**{u'imagen': u'a/b.png', u'nombre': u'\\xf1'})", ["Model.__init__"]),
]


class OddObjectTest(TestCase):

    def outcomes(self, call, reference):
        status, out, err = run(ODD % (call, reference))
        self.assertEqual(status, 0, "%s: exit %d\n%s" % (call, status, err))
        return [ast.literal_eval(line) for line in out.splitlines()]

    def test_odd_values_fail_as_python_does(self):
        for call, reference in INITIALISERS + READERS:
            got, expected = self.outcomes(call, reference)
            self.assertIsNotNone(expected[0], reference)
            self.assertEqual(got[:2], expected[:2], call)
            if (call, reference) in INITIALISERS:
                self.assertNotIn("Model.__init__", got[2], call)

    def test_odd_objects_that_are_still_acceptable(self):
        for call, log in WORKING:
            got, _reference = self.outcomes(call, "None")
            self.assertEqual(got, (None, (), log), call)

    def test_instance_whose_class_changes_while_an_attribute_is_read(self):
        # The instance dict has a key that compares equal to nothing but,
        # when compared with the name looked up, gives the instance another
        # class and collects the old one; the name is then found in the old
        # class as a function, bound as Python binds it: to the instance's
        # class as it is now.
        status, out, err = run(r'''
import gc
import pyx.Quimbra.tablasCatalogo as tc
def shown(self):
    return u"shown"
class Key(str):
    def __hash__(self):
        return hash("nombreEquipo")
    def __eq__(self, other):
        if other == "nombreEquipo" and self.target is not None:
            target, self.target = self.target, None
            target.__class__ = tc.CalderaGasoil
            gc.collect()
        return False
def make():
    Odd = type("Odd", (tc.CalderaGasoil,), {"nombreEquipo": shown})
    made = Odd.__new__(Odd)
    key = Key("k")
    key.target = made
    made.__dict__[key] = 1
    return made
shown_text = vars(tc.CalderaGasoil)["__unicode__"](make())
print shown_text.split(" of ")[0]
''')
        self.assertEqual(status, 0, err)
        self.assertEqual(out.strip(), "<bound method CalderaGasoil.shown")

    def test_the_entries_of_the_methods_code(self):
        # What each method's code advances to reach its C++ body is a
        # constant of the code, so Python can reach it and use it as any
        # object: odd keys, a call, copies, the collector's view. Each use
        # fails with an exception or runs the body; none crashes.
        status, out, err = run(r'''
import copy, gc, pickle, weakref
import pyx.Quimbra.tablasCatalogo as tc

class Boom(Exception):
    pass

class Odd(dict):
    def __getitem__(self, key):
        raise Boom(key)
    def keys(self):
        raise Boom("keys")

class Tuple(tuple):
    pass

def outcome(action):
    try:
        result = action()
    except Exception as error:
        return type(error).__name__
    return "ok"

entries = []
for name in sorted(dir(tc)):
    cls = getattr(tc, name)
    if not isinstance(cls, type):
        continue
    for key, value in sorted(vars(cls).items()):
        function = value.fget if isinstance(value, property) else value
        code = getattr(function, "func_code", None)
        if code is not None and len(code.co_consts) == 2:
            entries.append((name, key, code.co_argcount, code.co_consts[1]))
assert len(entries) >= 20, entries
outcomes = set()
for name, key, count, entry in entries:
    inst = object.__new__(getattr(tc, name))
    keys = [None, 1, (), (1,), (1, 2), (1, 2, 3), (inst,), (inst, {}), (inst, {}, {}), (inst, None, {}),
            (inst, {1: 2}), (inst, {"fabricante": "zz"}), (inst, Odd(fabricante=1)), (inst, {"version": Boom}),
            Tuple((inst, {})), inst, entry, (entry, {}), ({}, {})]
    for k in keys:
        outcomes.add(outcome(lambda: entry[k]))
    for use in (lambda: entry(), lambda: entry(inst), lambda: len(entry), lambda: iter(entry), lambda: next(entry),
                lambda: repr(entry),
                lambda: hash(entry), lambda: inst in entry, lambda: entry.__setitem__(1, 2),
                lambda: entry.__delitem__(1), lambda: copy.copy(entry), lambda: copy.deepcopy(entry),
                lambda: pickle.dumps(entry), lambda: weakref.ref(entry), lambda: gc.get_referents(entry),
                lambda: type(entry)(), lambda: type(entry).__new__(type(entry))):
        outcomes.add(outcome(use))
gc.collect()
print sorted(outcomes)
''')
        self.assertEqual(status, 0, err)
        self.assertIn("TypeError", out)


if __name__ == "__main__":
    import unittest
    unittest.main()
