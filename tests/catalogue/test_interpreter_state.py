# -*- coding: utf-8 -*-
"""The module against its plain-Python rendering in states of the
interpreter that a shortcut could miss: the type cache emptied, a class dict
changed without the interpreter's notice, a metaclass whose mro() adds a
class that is not a base, a super() left unbound, built-ins of the caller's
own or replaced, long keyword rows whose order the base initialiser sees,
__trunc__ given to str and unicode, names (True, False, the class's own)
rebound or read through a key whose comparison raises; and states set before
the import: an __import__ of four parameters, a program's own property or
False, built-ins of the importing frame, -O and -OO. Each case runs in a
fresh interpreter per side, since a stale shortcut can crash."""
from fixture import SIDE_IMPORTS, TestCase, run
from beside_plain import ATTEMPT, BROKEN_KEY, IMPORT_HOOKS, IMPORTED, SameOutput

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
""" + ATTEMPT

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
    "__trunc__ given to str and unicode": """
seen()      # the import's own calls
import ctypes, gc
for cls in (m.CalderaGasoil, m.Fabricante):
    cls.objects.answers.update((n, 'maker %d' % n) for n in range(12))
def give(kind, trunc, tell=True):
    gc.get_referents(kind.__dict__)[0]['__trunc__'] = trunc
    if tell:
        ctypes.pythonapi.PyType_Modified(ctypes.py_object(kind))
def make(value):
    try:
        shown = 'made with %r' % (m.CalderaGasoil(fabricante=value).fabricante,)
    except BaseException as exc:
        shown = 'raised %s %s' % (type(exc).__name__, exc)
    print shown, seen()
make('7'); make(u'7')
int('0'); int(u'0')      # the type cache now holds: no __trunc__
give(str, lambda self: 8, tell=False); give(unicode, lambda self: 9, tell=False)
make('7'); make(u'7')    # what the cache says, as the interpreter reads it
sys._clear_type_cache()
make('7'); make(u'7')
give(str, lambda self: 10); give(unicode, lambda self: 11)
make('7'); make(u'7')
class Counted(int):
    def __init__(self, *args):
        models.log.append(('Counted.__init__', args))
give(str, lambda self: Counted(3))
make('7')
class Refusing(object):
    def __get__(self, obj, kind):
        raise KeyboardInterrupt('read')
give(str, Refusing())
make('7')
give(str, lambda self: 'four')
make('7')
give(unicode, lambda self: 1.5)
make(u'7')
give(str, staticmethod(lambda: 5))
make('7')
""",
    "manufacturer ids written every way int() reads text": """
seen()      # the import's own calls
m.Fabricante.objects.answers.update((n, 'maker %d' % n) for n in (0, 7, 12, 999999999, 1234567890))
for text in ['7', u'7', '007', u'000000012', '999999999', u'999999999', '1234567890', u'1234567890',
             ' 7', u'7 ', '+7', u'-7', '0x7', u'1e2', '7\\x00', u'\\u0667', u'\\uff17', '', u'', u'\\u00b2', '12a']:
    try:
        shown = 'made with %r' % (m.CalderaGasoil(fabricante=text).fabricante,)
    except BaseException as exc:
        shown = 'raised %s %s' % (type(exc).__name__, exc)
    print repr(text), shown, seen()
""",
    "a global read whose key comparison raises": BROKEN_KEY + """
seen()      # the import's own calls
import __builtin__
m.Fabricante.objects.answers[7] = 'maker'
row = dict(fabricante='7', esBdCDomestica='0', esBdCTerciario='1', depositoIntegrado=True)
cls = m.BombaDeCalor
init, names = vars(cls)['__init__'], vars(m)
for name in ('BombaDeCalor', 'Fabricante', 'super', 'int', 'True', 'False'):
    Broken.spelling = name
    value = names.pop(name, None)
    key = Broken('x')
    names[key] = None          # met before the name's own key: both have one hash
    if value is not None:
        names[name] = value
    Broken.armed = True
    attempt(lambda: init(cls.__new__(cls), **row))
    attempt(lambda: init(cls.__new__(cls), **row))
    Broken.armed = False
    del names[key]
""",
    "True and False rebound": """
seen()      # the import's own calls
import __builtin__
FLAGS = ('esBdCDomestica', 'esBdCTerciario', 'depositoIntegrado', 'controlByPass')
def flags(self, **kwargs):
    models.log.append(('flags', tuple(sorted((k, v) for k, v in kwargs.items() if k in FLAGS))))
models.Model.__init__ = flags
class Loud(object):
    def __init__(self, name):
        self.name = name
    def __eq__(self, other):
        models.log.append(('==', self.name, other))
        return other == 'yes'
    def __repr__(self):
        return 'Loud(%s)' % self.name
def heat_pump():
    attempt(lambda: m.BombaDeCalor(esBdCDomestica='yes', esBdCTerciario=True, depositoIntegrado='1'))
def ventilation():
    attempt(lambda: m.Ventilacion(controlByPass='1'))
    attempt(lambda: m.Ventilacion(controlByPass=True))
heat_pump(); ventilation()
m.True, m.False = 'yes', 'no'
heat_pump(); ventilation()
m.True = Loud('True')
heat_pump()
del m.True, m.False
__builtin__.True, __builtin__.False = 2, ''
heat_pump(); ventilation()
del __builtin__.True
heat_pump()
""",
}

# States set before the import: `before` runs, then the side is imported
# (its exception, if any, printed), then `after`; `env` is added to the
# environment of both sides.
# The __import__ hooks are the window's suite's too.
BEFORE_IMPORT = dict(IMPORT_HOOKS)
BEFORE_IMPORT.update({
    "a name the from-list asks for, refused by the module": dict(before="""
import __builtin__
real_import = __builtin__.__import__
class Refusing(object):
    def __init__(self, real, error):
        self.real, self.error = real, error
    def __getattr__(self, name):
        if name == 'Manager':
            raise self.error
        return getattr(self.real, name)
errors = [AttributeError('no Manager here'), KeyError('Manager')]
def hook(name, globals=None, locals=None, fromlist=None, level=-1):
    imported = real_import(name, globals, locals, fromlist, level)
    if fromlist and 'Manager' in fromlist and errors:
        return Refusing(imported, errors.pop(0))
    return imported
__builtin__.__import__ = hook
""", after="""
sys.modules.pop(NAME, None)
exec IMPORTED
""", fails=True),
    "a program's own property and False among the built-ins": dict(before="""
import __builtin__
real_property = property
def own_property(getter):
    models.log.append(('property', getter.__name__))
    return real_property(getter)
__builtin__.property = own_property
__builtin__.False = 'no'
""", after="""
print [entry for entry in seen() if entry[0] == 'property']
print [(name, type(vars(cls).get('diccionarioTablaSqlite')).__name__)
       for name, cls in sorted(vars(m).items()) if isinstance(cls, type)]
print m.Bdc.depositoIntegrado.default, m.Ventilacion.controlByPass.default
"""),
    "built-ins of the frame the import runs in": dict(load="""
import __builtin__
def own_property(getter):
    models.log.append(('own property', getter.__name__))
    return property(getter)
own = dict(vars(__builtin__), property=own_property)
own['_'] = lambda text: u'own ' + text
namespace = {'__builtins__': own, 'NAME': NAME}
exec IMPORT in namespace
m = namespace['m']
""", after="""
print [entry for entry in seen() if entry[0] == 'own property']
print m.Equipo.modelo.verbose_name
"""),
    "__name__ of the module changed while its classes are made": dict(before="""
def renaming(text):
    if text == u'Fabricante':
        sys.modules[NAME].__name__ = 'renamed'
    return text
import __builtin__
__builtin__._ = renaming
""", after="""
print [(name, cls.__module__) for name, cls in sorted(vars(m).items()) if isinstance(cls, type)]
"""),
    "docstrings under -OO": dict(after="""
print repr(m.__doc__), [(c.__name__, c.__doc__) for c in (m.Fabricante, m.Caldera, m.Bdc, m.Equipo)]
""", env={'PYTHONOPTIMIZE': '2', 'PYTHONDONTWRITEBYTECODE': '1'}),
    "docstrings under -O": dict(after="""
print repr(m.__doc__), [(c.__name__, c.__doc__) for c in (m.Fabricante, m.Caldera, m.Bdc, m.Equipo)]
""", env={'PYTHONOPTIMIZE': '1', 'PYTHONDONTWRITEBYTECODE': '1'}),
})

NAMES = {"module": "pyx.Quimbra.tablasCatalogo", "plain": "plain_tablasCatalogo"}


class InterpreterStateTest(SameOutput, TestCase):

    def test_each_case_agrees_with_plain_python(self):
        for name, code in sorted(CASES.items()):
            self.assertPrintSame(dict((side, importing + SHOW + code) for side, importing in SIDE_IMPORTS.items()),
                                 run, name)

    def test_each_state_set_before_the_import_agrees_with_plain_python(self):
        for name, case in sorted(BEFORE_IMPORT.items()):
            programs = {}
            for side, importing in SIDE_IMPORTS.items():
                programs[side] = "IMPORT = %r\nNAME = %r\nIMPORTED = %r\n" % (importing, NAMES[side], IMPORTED)
                programs[side] += SHOW + case.get("before", "") + case.get("load", IMPORTED) + case["after"]
            outputs = self.assertPrintSame(programs, lambda program: run(program, env=case.get("env")), name)
            self.assertEqual("import raised" in outputs["plain"], case.get("fails", False), name)
