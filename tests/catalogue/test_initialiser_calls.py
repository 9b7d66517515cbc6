# -*- coding: utf-8 -*-
"""The initialisers called in every shape a program can call them, against
the plain-Python rendering run in the same state: the order in which the
library's initialiser receives the keywords, the interpreter's own errors,
the recursion levels a call needs, and a collection started at any
allocation during the call whose callback empties the caller's dict. Each
side runs in a fresh interpreter (a fault could crash it)."""

from fixture import SIDE_IMPORTS as IMPORTS, TestCase, run


# What each case prints: the keywords in the order the library's
# initialiser met them, or the exception.
SHOW = r"""
import functools, random

def received():
    seen = [list(entry[2]) for entry in models.log if entry[0] == 'Model.__init__']
    del models.log[:]
    return seen

def attempt(label, call):
    del models.log[:]
    try:
        call()
        print label, 'ok', received()
    except Exception as exc:
        print label, 'raised', type(exc).__name__, exc, received()

NAMES = ['nombreEquipo', 'modelo', 'codigoAS400', 'descripcion', 'descripcionBreve', 'fichaTecnica', 'precio',
         'orden', 'potencia', 'imagen', 'tipoCaldera', 'servicioCubierto', 'rendimientoACS', 'id', 'nombre',
         'descripcionCatalan', 'descripcionGamaProducto', 'fichaHomologacion', 'rendimientoCalefaccionPCS',
         'descripcionUsuarioFinal', 'descripcionBreveCatalan', 'a', 'b', 'c', 'zz', 'k0', 'k1', 'k2']
"""

# One call shape a case: `inst` is an instance of CalderaGasoil and `vinst`
# of VersionActual, both made without their initialiser; ROW and ARGS are
# dicts, MAPPING a mapping that is not one.
SHAPES = r"""
class Mapping(object):
    def __init__(self, items):
        self.items = items
    def keys(self):
        return [k for k, v in self.items]
    def __getitem__(self, key):
        return dict(self.items)[key]

ROW = dict((name, i) for i, name in enumerate(NAMES[:20]))
ARGS = {'version': 2.0, 'descripcion': u'd', 'zz': 1, 'a': 2, 'orden': 3}
MAPPING = Mapping([('orden', 1), ('nombre', 2), ('precio', 3), ('a', 4), ('zz', 5)])
inst = m.CalderaGasoil.__new__(m.CalderaGasoil)
vinst = m.VersionActual.__new__(m.VersionActual)

class Written(m.CalderaGasoil):
    def __init__(self, **kwargs):
        super(Written, self).__init__(precio=0, descripcion=1, orden=2, modelo=3, nombre=4, zz=5)

class Unpacked(m.CalderaGasoil):
    def __init__(self, **kwargs):
        super(Unpacked, self).__init__(**kwargs)

class Keyed(str):
    __hash__ = str.__hash__

CASES = [
    ('class call, keywords written', lambda: m.CalderaGasoil(precio=1.0, nombreEquipo=u'x', orden=2, modelo=u'm')),
    ('class call, ** of a dict', lambda: m.CalderaGasoil(**ROW)),
    ('class call, ** of a mapping', lambda: m.CalderaGasoil(**MAPPING)),
    ('class call, written and **', lambda: m.CalderaGasoil(zz=1, a=2, **ROW)),
    ('class call, str subclass keys', lambda: m.CalderaGasoil(**{Keyed('orden'): 1, Keyed('a'): 2, 'zz': 3})),
    ('class call, unicode keys', lambda: m.CalderaGasoil(**{u'orden': 1, u'a': 2, 'zz': 3})),
    ('bound, keywords written', lambda: inst.__init__(nombre=u'x', orden=2, zz=3, a=4)),
    ('bound, ** of a dict', lambda: inst.__init__(**ROW)),
    ('bound, ** of a mapping', lambda: inst.__init__(**MAPPING)),
    ('unbound, keywords written', lambda: m.CalderaGasoil.__init__(inst, orden=2, nombre=u'x', a=1)),
    ('unbound, ** of a dict', lambda: m.CalderaGasoil.__init__(inst, **ROW)),
    ('the def itself', lambda: vars(m.CalderaGasoil)['__init__'](inst, zz=1, orden=2, **ROW)),
    ('super() from a subclass, written', lambda: Written()),
    ('super() from a subclass, **', lambda: Unpacked(zz=1, orden=2, a=3, nombre=4)),
    ('apply, class', lambda: apply(m.CalderaGasoil, (), ROW)),
    ('apply, bound', lambda: apply(inst.__init__, (), ROW)),
    ('partial, class', lambda: functools.partial(m.CalderaGasoil, orden=1)(zz=2, nombre=3, a=4)),
    ('partial, bound', lambda: functools.partial(inst.__init__, orden=1)(**ROW)),
    ('version, mapping', lambda: m.VersionActual(ARGS)),
    ('version, args=', lambda: m.VersionActual(args=ARGS)),
    ('version, mapping and keywords', lambda: m.VersionActual(ARGS, version=9, zz=1)),
    ('version, empty mapping and keywords', lambda: m.VersionActual({}, version=1, descripcion=2, zz=3)),
    ('version, keywords', lambda: m.VersionActual(zz=1, version=1, a=2, orden=3)),
    ('version, a mapping that is not a dict', lambda: m.VersionActual(MAPPING)),
    ('version, bound', lambda: vinst.__init__(ARGS)),
    ('version, bound keywords', lambda: vinst.__init__(zz=1, version=1, a=2)),
    ('version, bound args=', lambda: vinst.__init__(args=ARGS, zz=1)),
    ('error: positional', lambda: m.CalderaGasoil(1)),
    ('error: bound positional', lambda: inst.__init__(1, zz=2)),
    ('error: self twice', lambda: m.CalderaGasoil(self=1)),
    ('error: bound self twice', lambda: inst.__init__(self=1)),
    ('error: self twice, str subclass', lambda: m.CalderaGasoil(**{Keyed('self'): 1})),
    ('error: not a string', lambda: m.CalderaGasoil(**{1: 2})),
    ('error: bound, not a string', lambda: inst.__init__(**{1: 2})),
    ('error: unbound without instance', lambda: m.CalderaGasoil.__init__(1)),
    ('error: unbound without anything', lambda: m.CalderaGasoil.__init__()),
    ('error: the def without self', lambda: vars(m.CalderaGasoil)['__init__']()),
    ('error: keyword twice in the call', lambda: m.CalderaGasoil(orden=1, **{'orden': 2})),
    ('error: ** of a list', lambda: m.CalderaGasoil(**[1])),
    ('error: version, too many', lambda: m.VersionActual(1, 2)),
    ('error: version, args twice', lambda: m.VersionActual({}, args={})),
    ('error: version, no mapping', lambda: m.VersionActual([('a', 1)])),
    ('error: manufacturer positional', lambda: m.Fabricante(1)),
    ('error: manufacturer, bound positional', lambda: m.Fabricante.__new__(m.Fabricante).__init__(1)),
]
for label, call in CASES:
    attempt(label, call)

# Rows of as many keys but other ones, and of the same keys met in another
# order, called in turn: each is laid out for its own keys
random.seed(21)
ROWS = [dict((name, i) for i, name in enumerate(random.sample(NAMES, 20))) for _ in range(6)]
ROWS += [dict(zip(NAMES[:9] + ['s%d' % i], range(10))) for i in range(40)]
for number, index in enumerate([0, 1, 0, 2, 3, 3, 4, 5, 0] + range(6, len(ROWS)) + [6, 7, 6]):
    attempt('turn %d' % number, lambda: m.CalderaGasoil(**ROWS[index]))

# Keyword sets written in a random order, bound and through super()
for number in range(200):
    names = random.sample(NAMES, random.randint(2, len(NAMES)))
    written = ', '.join('%s=%d' % (name, i) for i, name in enumerate(names))
    exec 'attempt("written %d bound", lambda: inst.__init__(%s))' % (number, written)
    exec 'attempt("written %d unbound", lambda: m.CalderaGasoil.__init__(inst, %s))' % (number, written)
    exec ('class Sub(m.Ventilacion):\n    def __init__(self):\n        super(Sub, self).__init__(controlByPass=1, %s)\n'
          'attempt("written %d super", Sub)' % (written, number))
"""

# Runs a call with `free` recursion levels left, for free in 0..LEVELS:
# what it gives at each (the levels it needs, and the text of the error).
DEPTHS = r"""
import sys
LEVELS = 14

def depth():
    frame, n = sys._getframe(1), 0
    while frame:
        frame, n = frame.f_back, n + 1
    return n

def at_each_depth(label, call):
    shown = []
    limit = sys.getrecursionlimit()
    for free in range(LEVELS):
        error = None
        sys.setrecursionlimit(depth() + free)
        try:
            call()
        except Exception as exc:     # nothing here may spend a level
            error = exc
        sys.setrecursionlimit(limit)
        shown.append('%s: %s' % (type(error).__name__, error) if error else 'ok')
        del models.log[:]
    print label, shown

ROW = dict(('campo%d' % i, i) for i in range(40))
ROW['fabricante'] = 0
inst = m.CalderaGasoil.__new__(m.CalderaGasoil)
for label, call in [
        ('class call **', lambda: m.CalderaGasoil(**ROW)),
        ('class call', lambda: m.CalderaGasoil()),
        ('manufacturer', lambda: m.Fabricante(nombre=u'n')),
        ('version, mapping', lambda: m.VersionActual({'version': 1.0})),
        ('version, keywords', lambda: m.VersionActual(version=1.0)),
        ('class call, str subclass keys', lambda: m.CalderaGasoil(**{type('K', (str,), {})('a'): 1})),
        ('class call, positional', lambda: m.CalderaGasoil(1)),
        ('bound', lambda: inst.__init__(**ROW)),
        ('bound, written', lambda: inst.__init__(orden=1, a=2)),
        ]:
    at_each_depth(label, call)
"""

# A collection started at the n-th collector allocation of the call, for
# every n that falls in the call: a weakref callback run by it empties the
# caller's dict (whose keys and values nothing else holds) and fills the
# freed memory. What the library's initialiser received and what was left
# of the dict, per shape, as the set of what each n gave.
COLLECTED = r"""
import gc, weakref

class Junk(object):
    pass

holder = []

def arm(given):
    junk = Junk()
    junk.cycle = junk
    def empty(reference):
        given.clear()
        holder.append([u'x%d' % i * 3 for i in range(3000)])
    holder.append((junk, weakref.ref(junk, empty)))

def fresh_row():
    return dict(('campo%d' % i, u'valor %d' % i) for i in range(40))

inst = m.CalderaGasoil.__new__(m.CalderaGasoil)
shapes = [
    ('class call **', lambda row: m.CalderaGasoil(**row)),
    ('bound **', lambda row: inst.__init__(**row)),
    ('version, mapping', lambda row: m.VersionActual(row)),
    ('subclass **', lambda row: Sub(**row)),
]

class Sub(m.CalderaGasoil):
    pass

threshold = gc.set_threshold
collect = gc.collect
count = gc.get_count
for label, shape in shapes:
    outcomes = set()
    for n in range(40):
        row = fresh_row()
        del models.log[:]
        collect()
        arm(row)
        kept = holder.pop()          # the junk is young garbage from now on
        weak = kept[1]
        del kept
        drained = [{} for _ in range(100)]   # no dict of the call comes from the free list
        threshold(count()[0] + n)
        shape(row)
        threshold(700, 10, 10)
        collect()
        received = [len(entry[2]) for entry in models.log if entry[0] == 'Model.__init__']
        outcomes.add((tuple(received), len(row)))
        del holder[:]
        del weak, drained
    print label, sorted(outcomes)
"""


def outputs(code):
    """{side: stdout} of code run on each side; each must end well."""
    shown = {}
    for side, importing in sorted(IMPORTS.items()):
        status, out, err = run(importing + code)
        assert status == 0, (side, status, err[-2000:])
        shown[side] = out.splitlines()
    return shown


class InitialiserCallTest(TestCase):

    def test_every_call_shape_as_plain_python_binds_it(self):
        shown = outputs(SHOW + SHAPES)
        self.assertGreater(len(shown["plain"]), 600)
        for plain, module in zip(shown["plain"], shown["module"]):
            self.assertEqual(module, plain)
        self.assertEqual(len(shown["module"]), len(shown["plain"]))

    def test_the_recursion_levels_a_call_needs(self):
        shown = outputs(DEPTHS)
        for plain, module in zip(shown["plain"], shown["module"]):
            self.assertTrue(plain.endswith(" 'ok']") or "Error: __init__()" in plain, plain)
            self.assertEqual(module, plain)
        self.assertEqual(len(shown["module"]), len(shown["plain"]))

    def test_a_collection_at_any_allocation_that_empties_the_callers_dict(self):
        shown = outputs(COLLECTED)
        for plain, module in zip(shown["plain"], shown["module"]):
            label = plain.split(" [")[0]
            got = eval(module[len(label):])
            possible = eval(plain[len(label):])
            self.assertTrue(set(got) <= set(possible), (label, got, possible))
        self.assertEqual(len(shown["module"]), len(shown["plain"]))


if __name__ == "__main__":
    import unittest
    unittest.main()
