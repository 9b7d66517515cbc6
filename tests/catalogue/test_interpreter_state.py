# -*- coding: utf-8 -*-
"""The module against its plain-Python rendering in states of the
interpreter that a shortcut could miss: the type cache emptied, a class dict
changed without the interpreter's notice, a metaclass whose mro() adds a
class that is not a base, a super() left unbound, built-ins of the caller's
own or replaced, and long keyword rows whose order the base initialiser sees. Each case
runs in a fresh interpreter per side, since a stale shortcut can crash."""
import os

from fixture import TestCase, run
import pyxtest

PLAIN_PATH = os.path.join(pyxtest.REPO, "plain", "tablasCatalogo.py")

IMPORTS = {
    "module": "import pyx.Quimbra.tablasCatalogo as m\n",
    "plain": "import imp\nm = imp.load_source('plain_tablasCatalogo', %r)\n" % PLAIN_PATH,
}

# Each case prints what it saw; the library's log is reduced to names and
# keyword orders so that the two sides compare as text.
SHOW = """
KINDS = (str, unicode, int, float, tuple)

def seen():
    shown = []
    for entry in models.log:
        if entry[0] == 'Model.__init__':
            shown.append(('Model.__init__', type(entry[1]).__name__, list(entry[2])))
        else:
            shown.append(tuple(x if isinstance(x, KINDS) else type(x).__name__
                               for x in entry))
    del models.log[:]
    return shown

def attempt(call):
    try:
        call()
        print 'ok', seen()
    except Exception as exc:
        print 'raised', type(exc).__name__, exc, seen()
"""

CASES = {
    "type cache emptied between calls": """
import sys
def call(version):
    # The same look-ups after each reset: the classes get the same tags again.
    sys._clear_type_cache()
    m.VersionActual(version=version)
attempt(lambda: call(1.0))
def new_init(self, **kwargs):
    models.log.append(('new', sorted(kwargs)))
models.Model.__init__ = new_init      # the old one is freed: nothing else holds it
attempt(lambda: call(2.0))
attempt(lambda: call(3.0))
""",
    "metaclass mro() with a class that is not a base": """
class Extra(object):
    def __init__(self, **kwargs):
        models.log.append(('Extra', 1, sorted(kwargs)))

class Meta(type(m.VersionActual)):
    def mro(cls):
        order = type.mro(cls)
        return order[:2] + [Extra] + order[2:]

Sub = Meta('Sub', (m.VersionActual,), {})
attempt(lambda: Sub(version=1.0))
for n in (2, 3):
    def replaced(self, **kwargs):
        models.log.append(('Extra', n, sorted(kwargs)))
    Extra.__init__ = replaced
    attempt(lambda: Sub(version=float(n)))
""",
    "class dict changed without notice": """
import gc
attempt(lambda: m.VersionActual(version=1.0))
def behind(self, **kwargs):
    models.log.append(('behind', sorted(kwargs)))
gc.get_referents(models.Model.__dict__)[0]['__init__'] = behind
attempt(lambda: m.VersionActual(version=2.0))
attempt(lambda: m.CalderaGasoil(modelo=u'x'))
""",
    "super() unbound for None": """
init = vars(m.VersionActual)['__init__']
m.VersionActual = type(None)
attempt(lambda: init(None))
attempt(lambda: init(None, {'version': 1.0}))
""",
    "built-ins of the module, not of the caller": """
import __builtin__
class Path(object):
    def __init__(self, name):
        self.name = name
    def basename(self, value):
        models.log.append((self.name, value))
        return value
class Os(object):
    def __init__(self, name):
        self.path = Path(name)
del m.os
__builtin__.os = Os('builtin')
attempt(lambda: m.Fabricante(imagen='a/b'))
exec "attempt(lambda: m.Fabricante(imagen='c/d'))" in {'__builtins__': {'os': Os('own')}, 'm': m, 'attempt': attempt}
del __builtin__.os
attempt(lambda: m.Fabricante(imagen='e/f'))
""",
    "super and int replaced among the built-ins": """
import __builtin__
real_super, real_int = super, int
def logged_super(*args):
    models.log.append(('super', len(args)))
    return real_super(*args)
def logged_int(value):
    models.log.append(('int', value))
    return real_int(value) + 1
__builtin__.super = logged_super
__builtin__.int = logged_int
attempt(lambda: m.VersionActual(version=1.0))
attempt(lambda: m.CalderaGasoil(fabricante='7', modelo=u'x'))
attempt(lambda: m.Fabricante(imagen='a/b').diccionarioTablaSqlite)
__builtin__.super, __builtin__.int = real_super, real_int
attempt(lambda: m.CalderaGasoil(fabricante='7'))
""",
    "keyword order as the base initialiser receives it": """
import random
random.seed(5)
def order(self, **kwargs):
    models.log.append(('order', tuple(kwargs)))
models.Model.__init__ = order
for size in list(range(0, 120, 3)) + [200, 341, 342, 1000]:
    # every table size a row goes through, up to past the longest laid out at once
    names = ['k%d' % i for i in range(size // 2)] + ['descripcion%d' % i for i in range(size - size // 2)]
    random.shuffle(names)
    row = dict((name, i) for i, name in enumerate(names))
    attempt(lambda: m.CalderaGasoil(**row))
attempt(lambda: m.SolarTermica(fabricante='7', version=1, descripcionUsuarioFinal=u'd', args=(),
                               codigoAS400='c', orden=3))
keys = ['k%d' % i for i in range(42)]
attempt(lambda: m.Ventilacion(controlByPass='1', **dict.fromkeys(keys, 0)))
""",
}


class InterpreterStateTest(TestCase):

    def test_each_case_agrees_with_plain_python(self):
        for name, code in sorted(CASES.items()):
            outputs = {}
            for side, importing in IMPORTS.items():
                status, out, err = run(importing + SHOW + code)
                self.assertEqual(status, 0, (name, side, err))
                outputs[side] = out
            self.assertTrue(outputs["plain"].strip(), name)
            self.assertEqual(outputs["module"].splitlines(), outputs["plain"].splitlines(), name)
