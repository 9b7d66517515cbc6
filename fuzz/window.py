# -*- coding: utf-8 -*-
"""Differential fuzzer of the naming window.

Each case is drawn from a seed: a state of the global variables (a mode flag
whose truth may change from one read to the next or fail), the list of
existing sets or alternatives, the set being named, the two follow-up flags,
an opening window that may lack a method or raise from one, the way the
constructor is called, what the text box's validating read and the name check
answer, calls made to fail, re-entrant actions run from inside a call
(rebinding or deleting module-level names, changing the flag, deleting window
attributes, closing the window, collecting, looking at sys.exc_info()), and a
few user steps: typing a name, accepting, cancelling, the close box, direct,
unbound and malformed handler calls, keywords of str subclasses. The module
namespace may lose names or hold them under str-subclass keys; `wx` may be
read through an object that logs each read, which shows the order of
evaluation; the window may be a Python subclass handing over through super().

A case is plain data (fuzz/common.py replays it from its repr): a dict whose
fields name entries of the tables below ('flag', 'list', 'set', 'parent',
'call'...), with lists of faults, hooks, namespace changes and steps; PLAIN
gives each field's plain value.

The case runs on the extension module and on its plain-Python rendering
(plain/ventanaTituloMedidas.py), each against the recording doubles of the
window tests. For every step the outcome is the whole log of calls with their
arguments, the result, and the exception's type and message; at the end, the
window's attributes. The command line, the worker that survives crashes, the
shrinking and the reports are fuzz/common.py's:

    python fuzz/window.py --seed N --cases N [--seconds S]

What the two declare (the module's names, the class's methods and their
defaults) is compared once a run. With --against DIR (against.py) our
module and the build in DIR run each in a worker of its own: record(case)
and declarations() give what the build on the path does, as data.
"""

from __future__ import print_function

import datetime as _datetime
import gc
import imp
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
WINDOW_TESTS = os.path.join(REPO, 'tests', 'window')
RENDERING = os.path.join(REPO, 'plain', 'ventanaTituloMedidas.py')

sys.dont_write_bytecode = True
if WINDOW_TESTS not in sys.path:
    sys.path.insert(0, WINDOW_TESTS)

import fixture  # noqa: E402  (the doubles first on sys.path, then the built module)
from fixture import app_objects, recorder, vg, wx  # noqa: E402
import common  # noqa: E402
import kinds  # noqa: E402
import declared  # noqa: E402
from Quimbra import idiomaComplemento, otrasFunciones  # noqa: E402
from Quimbra.miWx.miTextCtrl import MiTextCtrl  # noqa: E402
from Quimbra.modelsNuevos import Alternativa  # noqa: E402

EXTENSION = fixture.module


def load_rendering():
    """The plain-Python window, imported against the same doubles."""
    name = 'plain_ventanaTituloMedidas'
    if name not in sys.modules:
        imp.load_source(name, RENDERING)
    return sys.modules[name]


# --------------------------------------------------------------------------
# Objects the cases are made of. Their special methods log themselves, so
# that which of them runs, in what order and how often is part of the
# outcome.

class Oddity(Exception):
    pass


class OldStyle:
    """An old-style class instance raised as an exception."""

    def __repr__(self):
        return 'OldStyle()'


def _logged(obj, method, *args):
    # a text is taken for a label: texts of our classes are logged by class
    text = isinstance(obj, basestring) and type(obj) is not str
    recorder.record(type(obj).__name__ if text else obj, method, args)


class Flag(object):
    """A truth value that follows `plan`, one item per truth test ('T', 'F',
    or 'X' to raise); the last item holds once the plan is used up."""

    def __init__(self, plan):
        self.plan, self.tests = plan or ['F'], 0

    def __nonzero__(self):
        _logged(self, '__nonzero__')
        step = self.plan[min(self.tests, len(self.plan) - 1)]
        self.tests += 1
        if step == 'X':
            raise Oddity('truth')
        return step == 'T'


def _comparing(base, name, answer):
    """A subclass of base (str or unicode) whose == and != log themselves
    and return answer(operator name, base's own method, self, other)."""
    def comparison(operator):
        def compare(self, other):
            _logged(self, operator, other)
            return answer(operator, getattr(base, operator), self, other)
        compare.__name__ = operator
        return compare
    return type(name, (base,), {'__eq__': comparison('__eq__'), '__ne__': comparison('__ne__'),
                                '__hash__': base.__hash__})


def _as_base(operator, own, self, other):
    return own(self, other)


def _all_equal(operator, own, self, other):
    return operator == '__eq__'


def _raising(operator, own, self, other):
    raise Oddity(operator)


# Names typed into the box and keywords: answering as their base does,
# equal to anything, or raising.
LoggedText = _comparing(unicode, 'LoggedText', _as_base)
AlwaysEqualText = _comparing(unicode, 'AlwaysEqualText', _all_equal)
BrokenText = _comparing(unicode, 'BrokenText', _raising)
KeyText = _comparing(str, 'KeyText', _as_base)
AllEqualKey = _comparing(str, 'AllEqualKey', _all_equal)
BrokenKey = _comparing(str, 'BrokenKey', _raising)


KEYS = {
    "KeyText('event')": lambda: KeyText('event'),
    "KeyText('evento')": lambda: KeyText('evento'),
    "AllEqualKey('x')": lambda: AllEqualKey('x'),
    "BrokenKey('event')": lambda: BrokenKey('event'),
    "u'event'": lambda: u'event',
}


class EqualsTrue(object):
    """Not True, yet `== True` holds; truthy."""

    def __eq__(self, other):
        _logged(self, '__eq__', other)
        return other is True

    def __ne__(self, other):
        _logged(self, '__ne__', other)
        return other is not True

    __hash__ = object.__hash__


class NoDifference(object):
    """Not None, yet `!= None` says False."""

    def __ne__(self, other):
        _logged(self, '__ne__', other)
        return False

    def __eq__(self, other):
        _logged(self, '__eq__', other)
        return True

    __hash__ = object.__hash__


class BrokenTruth(object):
    def __nonzero__(self):
        _logged(self, '__nonzero__')
        raise Oddity('nonzero')


class BrokenCompare(object):
    def __eq__(self, other):
        _logged(self, '__eq__', other)
        raise Oddity('compare')

    __ne__ = __eq__
    __hash__ = object.__hash__


class UntruthfulDifference(object):
    """`!=` gives an object whose truth test raises."""

    def __ne__(self, other):
        _logged(self, '__ne__', other)
        return BrokenTruth()

    __eq__ = __ne__
    __hash__ = object.__hash__


class NameProperty(recorder.RecordedAttributes):
    """A set whose `nombre` raises when read."""

    @property
    def nombre(self):
        _logged(self, 'getattr', 'nombre')
        raise Oddity('nombre')


class BrokenCopy(object):
    """vg.alternativaCopia whose aplicarACasoBase raises."""

    def aplicarACasoBase(self):
        _logged(self, 'aplicarACasoBase')
        raise Oddity('copy')


class Clock(object):
    """Stands for the datetime class: a fixed moment, its reads logged."""

    def now(self, *args, **kwargs):
        _logged(self, 'now', *args)
        return Moment(2025, 11, 5, 9, 7, 3)


class Moment(_datetime.datetime):
    def strftime(self, pattern):
        _logged(self, 'strftime', pattern)
        return _datetime.datetime.strftime(self, pattern)


class WxReads(object):
    """Stands for the `wx` module: each attribute read is logged."""

    def __getattr__(self, name):
        _logged('wx', 'getattr', name)
        return getattr(wx, name)


# Values by name. A case holds only names, so that it prints as a literal and
# shrinks towards the first names of each list.
VALUES = {
    'None': lambda: None,
    'False': lambda: False,
    'True': lambda: True,
    '0': lambda: 0,
    '1': lambda: 1,
    "u''": lambda: u'',
    "u'   '": lambda: u'   ',
    "u'Nuevo'": lambda: u'Nuevo',
    "u'Viejo'": lambda: u'Viejo',
    "u'Alt 1'": lambda: u'Alt 1',
    "'Nuevo'": lambda: 'Nuevo',
    "u'\\xd1and\\xfa'": lambda: u'\xd1and\xfa',
    "u'x'": lambda: u'x',
    "u'falta'": lambda: u'falta',
    "u'Escriba algo'": lambda: u'Escriba algo',
    "LoggedText(u'Nuevo')": lambda: LoggedText(u'Nuevo'),
    "LoggedText(u'Viejo')": lambda: LoggedText(u'Viejo'),
    "AlwaysEqualText(u'Nuevo')": lambda: AlwaysEqualText(u'Nuevo'),
    "BrokenText(u'Nuevo')": lambda: BrokenText(u'Nuevo'),
    '42': lambda: 42,
    'object()': object,
    'EqualsTrue()': EqualsTrue,
    'NoDifference()': NoDifference,
    'BrokenTruth()': BrokenTruth,
    'BrokenCompare()': BrokenCompare,
    'UntruthfulDifference()': UntruthfulDifference,
}

NAMES = ["u'Nuevo'", "u''", "u'   '", "u'Viejo'", "u'Alt 1'", "'Nuevo'", "u'\\xd1and\\xfa'",
         "LoggedText(u'Nuevo')", "LoggedText(u'Viejo')", "AlwaysEqualText(u'Nuevo')",
         "BrokenText(u'Nuevo')", 'None', '42', 'object()']
FLAGS = ['False', 'True', '1', '0', 'None', "u'x'", "u''", 'EqualsTrue()', 'NoDifference()',
         'BrokenTruth()', 'BrokenCompare()', 'object()']
ANSWERS = ['None', 'object()', 'NoDifference()', 'BrokenCompare()', 'UntruthfulDifference()',
           "u'Nuevo'", '0']
ERRORS = ['None', "u'falta'", 'NoDifference()', 'BrokenCompare()', 'UntruthfulDifference()',
          '0', "u''"]
SHOWN = ["u'Escriba algo'", 'None', '42', "u''", "LoggedText(u'Nuevo')"]

EXCEPTIONS = {
    'RuntimeError': lambda: RuntimeError('forced'),
    'Oddity': lambda: Oddity(u'forced \xf1'),
    'KeyboardInterrupt': lambda: KeyboardInterrupt(),
    'OldStyle': OldStyle,
    'AttributeError': lambda: AttributeError('forced'),
}

# Logged calls that a case may make fail or act on, with whose they are
# (None: any caller).
CALLS = [
    ('GetValue', None), ('MakeModal', None), ('Destroy', None), ('_C', None),
    ('MessageBox', None), ('OnComprobarNombresConjuntosOAlternativas', None),
    ('getattr', 'variablesGlobales'), ('setattr', 'variablesGlobales'), ('__init__', None),
    ('crearAlternativaDesdeCasoBase', None), ('calculoCalificacion', None),
    ('aplicarACasoBase', None), ('actualizarPanelesAlternativas', None),
    ('cargarAlternativasBorvik', None), ('funcionCerrarPantalla', None),
    ('cargarWizardConjuntoOAlternativa', None), ('OnCargarListadoAlternativas', None),
    ('setattr', None), ('Bind', None), ('Add', None), ('SetLabel', None), ('SetValue', None),
    ('Centre', None), ('SetSizer', None), ('Bitmap', None), ('GetSize', None),
    ('SetToolTip', None), ('__nonzero__', None), ('__ne__', None), ('__eq__', None),
    ('now', None), ('strftime', None), ('getattr', 'wx'),
]

MODULE_NAMES = ['wx', 'MiFrame', 'MiStaticText', 'MiTextCtrl', 'MiBitmapButton',
                'OnComprobarNombresConjuntosOAlternativas', 'DirectorioImagenes', 'os', 'vg',
                '_C', 'Alternativa', 'datetime', 'cargarAlternativasBorvik',
                'actualizarPanelesAlternativas', 'DialogCambioNombreProducto']
WINDOW_ATTRIBUTES = ['nombreCuadro', 'parent', 'listadoObjetos', 'conjuntoOAlternativa',
                     'esProyecto', 'aplicandoProyecto', 'buttonAceptar', 'nombreText', 'vbox',
                     'imagenButtonAceptar', 'OnCloseWindow', 'MakeModal']

# A fault or hook acts on the nth matching call counted from the start of
# the construction or of the steps.
PHASES = ['construction', 'steps']
NTH = [1, 1, 1, 2, 2, 3, 4, 5, 7]

# Re-entrant actions, run from inside a logged call.
ACTIONS = ['flag T', 'flag F', 'flag raises', 'del global', 'global None', 'del attribute',
           'attribute None', 'attribute object()', 'close', 'cancel', 'accept', 'answer taken',
           'copy None',
           'alternativa None', 'collect', 'exc_info', 'init again', 'type']

PARENTS = ['opener', 'opener without funcionCerrarPantalla', 'wx.Frame', 'wx.Window', 'None',
           'opener with panelCuerpo None']
SETS = ['NamedSet(Viejo)', 'None', 'NamedSet(Nuevo)', 'NamedSet(LoggedText)', 'object()',
        'NameProperty()']
COPIES = ['Alternativa', 'None', 'BrokenCopy()', 'object()']
LISTS = ['[]', '[Nuevo]', '[Viejo, Alt 1]', '[Nuevo, Nuevo]', 'None', '42', '[BrokenText]']
CALL_FORMS = ['positional', 'keywords', 'two', 'three keywords', 'seven', 'unknown keyword',
              'twice', 'one', 'unicode keywords', 'KeyText keyword', 'AllEqualKey keyword',
              'BrokenKey keyword']
STEPS = ['accept', 'accept button', 'accept event=', 'cancel', 'cancel button', 'close box',
         'close', 'type', 'accept()', 'accept(None, event=)', 'unbound accept', 'unbound cancel',
         'del attribute', 'flag', 'accept **key', 'init again', '_init_ctrls']

# Changes to the module namespace before the window is made: a name deleted
# or rebound, or its key replaced by a str subclass of the same spelling that
# logs its comparisons or raises from them.
NAMESPACE_CHANGES = ['del', 'None', '42', 'KeyText', 'BrokenKey']


# --------------------------------------------------------------------------
# Drawing a case

def draw(rng):
    """A random case: a dict of names and small lists of them."""
    def pick(options, bias=0.5):
        # the first option, the plain one, half of the time
        return options[0] if rng.random() < bias else rng.choice(options)

    def flag_plan():
        if rng.random() < 0.5:  # one mode throughout
            return [rng.choice('TF')]
        return [rng.choice('TTFFX' if rng.random() < 0.2 else 'TF')
                for _ in range(rng.randint(1, 6))]

    def follow_up_flag(true_share):
        share = rng.random()
        return 'True' if share < true_share else 'False' if share < 0.6 else rng.choice(FLAGS)

    case = {
        'flag': flag_plan() if rng.random() < 0.6 else pick(FLAGS, 0.3),
        'copy': pick(COPIES, 0.7),
        'list': pick(LISTS, 0.3),
        'set': pick(SETS, 0.5),
        'nombre': pick(NAMES, 0.7),
        'esProyecto': follow_up_flag(0.4),
        'aplicandoProyecto': follow_up_flag(0.3),
        'parent': pick(PARENTS, 0.6),
        'call': pick(CALL_FORMS, 0.7),
        'validation': None if rng.random() < 0.7 else (pick(ERRORS, 0.2), pick(SHOWN, 0.2)),
        'answer': None if rng.random() < 0.7 else pick(ANSWERS, 0.2),
        'wx': 'module' if rng.random() < 0.7 else 'logged reads',
        'class': 'module' if rng.random() < 0.8 else 'subclass',
        'faults': [], 'hooks': [], 'steps': [], 'namespace': [],
    }
    if rng.random() < 0.1:
        case['namespace'].append((rng.choice(NAMESPACE_CHANGES), rng.choice(MODULE_NAMES)))
    for _ in range(rng.choice([0, 0, 0, 1, 1, 2])):
        method, whose = rng.choice(CALLS)
        case['faults'].append((rng.choice(PHASES), method, whose, rng.choice(NTH),
                               rng.choice(sorted(EXCEPTIONS))))
    for _ in range(rng.choice([0, 0, 1, 1, 2])):
        method, whose = rng.choice(CALLS)
        action = rng.choice(ACTIONS)
        if action in ('del global', 'global None'):
            target = rng.choice(MODULE_NAMES)
        elif action in ('del attribute', 'attribute None', 'attribute object()'):
            target = rng.choice(WINDOW_ATTRIBUTES)
        else:
            target = None
        case['hooks'].append((rng.choice(PHASES), method, whose, rng.choice(NTH), action, target))
    if rng.random() < 0.5:
        case['steps'].append(('type', pick(NAMES, 0.5)))
    for _ in range(rng.randint(1, 3)):
        step = pick(STEPS, 0.3)
        if step == 'type':
            case['steps'].append((step, rng.choice(NAMES)))
        elif step == 'del attribute':
            case['steps'].append((step, rng.choice(WINDOW_ATTRIBUTES)))
        elif step == 'flag':
            case['steps'].append((step, pick(FLAGS, 0.2) if rng.random() < 0.5 else flag_plan()))
        elif step == 'accept **key':
            case['steps'].append((step, rng.choice(sorted(KEYS))))
        else:
            case['steps'].append((step, pick(NAMES, 0.4) if step.startswith('accept') else None))
    return case


# --------------------------------------------------------------------------
# Running a case on one module

def value(name):
    return VALUES[name]()


def make_flag(recipe):
    return Flag(recipe) if isinstance(recipe, list) else value(recipe)


def make_parent(kind):
    if kind == 'opener':
        return app_objects.Opener()
    if kind == 'opener without funcionCerrarPantalla':
        return app_objects.Opener(with_close_function=False)
    if kind == 'opener with panelCuerpo None':
        made = app_objects.Opener()
        made.panelCuerpo = None
        return made
    if kind == 'wx.Frame':
        return wx.Frame(None)
    if kind == 'wx.Window':
        return wx.Window(None)
    return None


def make_set(kind):
    if kind.startswith('NamedSet('):
        inner = kind[len('NamedSet('):-1]
        return app_objects.NamedSet(LoggedText(u'Viejo') if inner == 'LoggedText' else unicode(inner))
    if kind == 'NameProperty()':
        return NameProperty()
    return value(kind)


def make_list(kind):
    if kind.startswith('['):
        made = []
        for name in filter(None, kind[1:-1].split(', ')):
            made.append(app_objects.NamedSet(BrokenText(u'Nuevo') if name == 'BrokenText'
                                       else unicode(name)))
        return made
    return value(kind)


def make_copy(kind):
    if kind == 'Alternativa':
        return Alternativa()
    if kind == 'BrokenCopy()':
        return BrokenCopy()
    return value(kind)


def namespace_change(names, change, name):
    if change == 'del':
        names.pop(name, None)
    elif change in ('KeyText', 'BrokenKey'):
        if name in names:
            names[globals()[change](name)] = names.pop(name)
    else:
        names[name] = value(change)


def constructor_call(form, parent, listado, conjunto, nombre, es, aplicando):
    """(args, kwargs) for the class, by the way the case calls it."""
    full = (parent, listado, conjunto, nombre, es, aplicando)
    keys = ('parent', 'listadoObjetos', 'conjuntoOAlternativa', 'nombre', 'esProyecto',
            'aplicandoProyecto')
    if form == 'positional':
        return full, {}
    if form == 'keywords':
        return (), dict(zip(keys, full))
    if form == 'unicode keywords':
        return (), dict(zip([unicode(k) for k in keys], full))
    if form == 'two':
        return full[:2], {}
    if form == 'three keywords':
        return full[:3], dict(esProyecto=es, aplicandoProyecto=aplicando)
    if form == 'seven':
        return full + (7,), {}
    if form == 'unknown keyword':
        return full[:2], {'color': 1}
    if form == 'twice':
        return full[:2], {'parent': parent}
    if form == 'KeyText keyword':
        return full[:2], {KeyText('conjuntoOAlternativa'): conjunto, KeyText('nombre'): nombre}
    if form == 'AllEqualKey keyword':
        return full[:2], {AllEqualKey('x'): conjunto}
    if form == 'BrokenKey keyword':
        return full[:2], {BrokenKey('esProyecto'): es}
    return full[:1], {}


def window_class(module, kind):
    """The window class, or a Python subclass of it whose handlers log
    themselves and hand over to the window's own through super()."""
    base = module.DialogCambioNombreProducto
    if kind == 'module':
        return base

    class Sub(base):
        def __init__(self, *args, **kwargs):
            _logged(self, 'Sub.__init__')
            super(Sub, self).__init__(*args, **kwargs)

        def OnCloseWindow(self, event):
            _logged(self, 'Sub.OnCloseWindow', event)
            return super(Sub, self).OnCloseWindow(event)

        def OnAceptar(self, event):
            _logged(self, 'Sub.OnAceptar', event)
            return super(Sub, self).OnAceptar(event)
    return Sub


class Run(object):
    """One run of a case on one module (the extension or the rendering)."""

    def __init__(self, module, case):
        self.module, self.case = module, case
        self.window = None
        self.outcomes = []

    # what a knob does
    def window_now(self):
        """The window, once it has made a logged call (it may be half-built)."""
        if self.window is not None:
            return self.window
        for obj, label in recorder._labels.values():
            if label in ('DialogCambioNombreProducto#1', 'Sub#1'):
                return obj
        return None

    def act(self, action, target):
        window = self.window_now()
        if action == 'flag T':
            vg.obraNueva = True
        elif action == 'flag F':
            vg.obraNueva = False
        elif action == 'flag raises':
            vg.obraNueva = BrokenTruth()
        elif action == 'del global':
            vars(self.module).pop(target, None)
        elif action == 'global None':
            vars(self.module)[target] = None
        elif action == 'answer taken':
            otrasFunciones.answer = object()
        elif action == 'copy None':
            vg.alternativaCopia = None
        elif action == 'alternativa None':
            vg.alternativa = None
        elif action == 'collect':
            gc.collect()
        elif action == 'exc_info':
            kind = sys.exc_info()[0]
            recorder.record('sys', 'exc_info', (getattr(kind, '__name__', repr(kind)),))
        elif window is None:
            return
        elif action == 'del attribute':
            vars(window).pop(target, None)
        elif action == 'attribute None':
            setattr(window, target, None)
        elif action == 'attribute object()':
            setattr(window, target, object())
        elif action == 'close':
            window.OnCloseWindow(None)
        elif action == 'cancel':
            window.OnCancelar(None)
        elif action == 'accept':
            window.OnAceptar(None)
        elif action == 'init again':
            window.__init__(app_objects.Opener(), [])
        elif action == 'type':
            wx.state(window.nombreCuadro)['value'] = u'Viejo'


    def install_knobs(self, phase):
        """The faults and hooks that count their calls from this phase on."""
        for when, method, whose, nth, exception in self.case['faults']:
            if when == phase:
                recorder.on_call(method, self.nth_call(nth, self.raiser(exception)), whose)
        for when, method, whose, nth, action, target in self.case['hooks']:
            if when == phase:
                recorder.on_call(method, self.nth_call(nth, lambda e, a=action, t=target:
                                                        self.act(a, t)), whose)

    @staticmethod
    def raiser(name):
        def fail(entry):
            raise EXCEPTIONS[name]()
        return fail

    @staticmethod
    def nth_call(nth, action):
        """action on the nth matching call only."""
        seen = [0]

        def on_call(entry):
            seen[0] += 1
            if seen[0] == nth:
                action(entry)
        return on_call

    # the steps
    def step(self, kind, argument):
        window, cls = self.window, self.module.DialogCambioNombreProducto
        if kind == 'type':
            wx.state(window.nombreCuadro)['value'] = value(argument)
        elif kind == 'del attribute':
            vars(window).pop(argument, None)
        elif kind == 'flag':
            vg.obraNueva = make_flag(argument)
        elif kind == 'accept':
            return window.OnAceptar(None)
        elif kind == 'accept button':
            return wx.fire(window.buttonAceptar, wx.EVT_BUTTON)
        elif kind == 'accept event=':
            return window.OnAceptar(event=value(argument))
        elif kind == 'accept **key':
            return window.OnAceptar(**{KEYS[argument](): None})
        elif kind == 'init again':
            return window.__init__(app_objects.Opener(), [], None)
        elif kind == '_init_ctrls':
            return window._init_ctrls(object())
        elif kind == 'accept()':
            return window.OnAceptar()
        elif kind == 'accept(None, event=)':
            return window.OnAceptar(None, event=None)
        elif kind == 'unbound accept':
            return cls.OnAceptar(object(), None)
        elif kind == 'unbound cancel':
            return vars(cls)['OnCancelar'](app_objects.Opener(), None)
        elif kind == 'cancel':
            return window.OnCancelar(None)
        elif kind == 'cancel button':
            return wx.fire(window.buttonCancelar, wx.EVT_BUTTON)
        elif kind == 'close box':
            return wx.fire(window, wx.EVT_CLOSE)
        elif kind == 'close':
            return window.OnCloseWindow(None)

    def observe(self, what, action):
        """Run action; keep the log it made, its result or exception."""
        start = len(recorder.log)
        try:
            result = ('returned', shape(action()))
        except BaseException as error:
            result = ('raised', describe(type(error), error))
        except:  # noqa: E722 (an old-style instance)
            kind, error = sys.exc_info()[:2]
            result = ('raised', describe(kind, error))
        log = [shape_entry(e) for e in recorder.log[start:]]
        self.outcomes.append((what, log, result))
        return result

    def go(self):
        case, module = self.case, self.module
        namespace = dict(vars(module))
        recorder.reset()
        idiomaComplemento.table.update((text, u'T[' + text + u']') for text in fixture.TEXTS)
        try:
            with recorder.silenced():
                vars(module)['datetime'] = Clock()
                if case['wx'] == 'logged reads':
                    vars(module)['wx'] = WxReads()
                for change, name in case['namespace']:
                    namespace_change(vars(module), change, name)
                parent = make_parent(case['parent'])
                listado = make_list(case['list'])
                conjunto = make_set(case['set'])
                vg.obraNueva = make_flag(case['flag'])
                vg.proyecto = recorder.label_as(object(), 'proyecto')
                vg.alternativaCopia = make_copy(case['copy'])
                if case['answer'] is not None:
                    otrasFunciones.answer = value(case['answer'])
                if case['validation'] is not None:
                    answer = (value(case['validation'][0]), value(case['validation'][1]))
                    MiTextCtrl.validation = staticmethod(lambda text, message: answer)
                args, kwargs = constructor_call(
                    case['call'], parent, listado, conjunto, value(case['nombre']),
                    value(case['esProyecto']), value(case['aplicandoProyecto']))
            if parent is not None:
                recorder.label_as(parent, 'opener')
            self.install_knobs('construction')
            made = []
            self.observe('construction',
                         lambda: made.append(window_class(module, case['class'])(*args, **kwargs)))
            if not made:
                return self.outcomes
            self.window = made[0]
            self.install_knobs('steps')
            for kind, argument in case['steps']:
                self.observe(kind, lambda: self.step(kind, argument))
            with recorder.silenced():
                self.outcomes.append(('window attributes', sorted(
                    (k, shape(v)) for k, v in vars(self.window).items()), None))
            return self.outcomes
        finally:
            recorder.reset()
            vars(module).clear()
            vars(module).update(namespace)


# --------------------------------------------------------------------------
# Outcomes in comparable form

ADDRESS = re.compile(r'0x[0-9a-fA-F]+')


def text_of(error):
    try:
        text = unicode(error) if isinstance(error, BaseException) else repr(error)
    except BaseException:
        text = '<unprintable>'
    return ADDRESS.sub('0x?', text)


def describe(kind, error):
    return (getattr(kind, '__name__', repr(kind)), text_of(error))


_PLAIN_TYPES = frozenset([str, unicode, int, long, float, bool, type(None)])


def shape(obj):
    """obj in the comparable form of the window tests (fixture.shape), made
    faster for the plain values most of a log holds; texts of our own
    classes become plain texts, so that comparing outcomes runs none of
    their methods."""
    kind = type(obj)
    if kind in _PLAIN_TYPES:
        return (kind.__name__, obj)
    if kind is tuple:
        return ('tuple',) + tuple(shape(item) for item in obj)
    if kind is dict:
        return ('dict',) + tuple(sorted((shape(key), shape(item)) for key, item in obj.items()))
    if isinstance(obj, basestring):
        return (kind.__name__, obj[:])
    if kind is list and recorder.given_label(obj) is None:
        return ('list',) + tuple(shape(item) for item in obj)
    try:
        return fixture.shape(obj)
    except BaseException:
        return ('unshaped', kind.__name__)


def shape_entry(entry):
    return (entry.who, entry.method, shape(entry.args), shape(entry.kwargs))


def run_both(case):
    """(outcomes of the extension, outcomes of the rendering)."""
    return Run(EXTENSION, case).go(), Run(load_rendering(), case).go()


def both_declarations():
    """(extension, rendering): what each declares (declared.py)."""
    return declared.describe(EXTENSION), declared.describe(load_rendering())


# --------------------------------------------------------------------------
# One build alone (fuzz/against.py): the module fixture imported from
# PYX_BUILD_PYTHON

def declarations():
    return declared.describe(EXTENSION)


def record(case):
    return Run(EXTENSION, case).go()


def outcome_lines(outcome):
    """An outcome as text lines, call by call, for the side-by-side view."""
    lines = []
    for what, log, result in outcome:
        if what == 'window attributes':
            lines.append('window attributes:')
            lines += ['  %s = %s' % (name, declared.show(value)) for name, value in log]
            continue
        lines.append('%s: %s %s' % (what, result[0], declared.show(result[1])))
        for who, method, args, kwargs in log:
            arguments = [declared.show(arg) for arg in args[1:]]
            arguments += ['%s=%s' % (declared.show(key), declared.show(value)) for key, value in kwargs[1:]]
            lines.append('  %s.%s(%s)' % (who, method, ', '.join(arguments)))
    return lines


# --------------------------------------------------------------------------
# What fuzz/common.py asks of a fuzzer

NAME = 'window'


def generate(rng):
    further = _further.draw(rng)
    return draw(rng) if further is None else further


# The plain value of each field, where the shrinker takes a case.
PLAIN = {'flag': 'False', 'copy': 'Alternativa', 'list': '[]', 'set': 'NamedSet(Viejo)',
         'nombre': "u'Nuevo'", 'esProyecto': 'False', 'aplicandoProyecto': 'False',
         'parent': 'opener', 'call': 'positional', 'validation': None, 'answer': None,
         'wx': 'module', 'class': 'module', 'faults': [], 'hooks': [], 'steps': [],
         'namespace': []}


def simpler(node):
    """A case with one field put back to its plain value; an earlier call
    for a fault or hook."""
    for smaller in _further.simpler(node):
        yield smaller
    if isinstance(node, dict):
        for key in sorted(PLAIN):
            if node.get(key) != PLAIN[key]:
                yield dict(node, **{key: PLAIN[key]})
    elif isinstance(node, int) and not isinstance(node, bool) and node > 1:
        yield node - 1


def check(case):
    """None when both run the case alike, else where they part."""
    if _further.tagged(case):
        return _further.check(case)
    ours, plain = run_both(case)
    for index in range(max(len(ours), len(plain))):
        a = ours[index] if index < len(ours) else None
        b = plain[index] if index < len(plain) else None
        if a != b:
            return describe_difference(index, a, b)
    return None


def source(case):
    if _further.tagged(case):
        return _further.source(case)
    lines = ['{']
    for key in sorted(case):
        lines.append('    %r: %r,' % (key, case[key]))
    lines.append('}')
    return '\n'.join(lines)


def describe_difference(index, ours, plain):
    start = 0
    if ours is not None and plain is not None and ours[0] != 'window attributes':
        while (start < min(len(ours[1]), len(plain[1])) and
               ours[1][start] == plain[1][start]):
            start += 1
        start = max(0, start - 2)
    lines = ['outcome #%d, its log from entry %d on:' % (index, start)]
    for name, outcome in (('extension', ours), ('rendering', plain)):
        if outcome is None:
            lines.append('  %s: nothing (its run ended before)' % name)
            continue
        what, log, result = outcome
        lines.append('  %s, %s:' % (name, what))
        if what == 'window attributes':
            lines.append('    %r' % (log,))
            continue
        lines.extend('    %r' % (entry,) for entry in log[start:start + 12])
        if len(log) > start + 12:
            lines.append('    ... %d more entries' % (len(log) - start - 12))
        lines.append('    -> %r' % (result,))
    return '\n'.join(lines)


# --------------------------------------------------------------------------
# Further kinds of cases (--kinds)

KINDS = kinds.WINDOW
_further = kinds.Further(sys.modules[__name__], KINDS)


def use_kinds(names):
    _further.use(names)


def drawn_kind():
    """The further kind of the case drawn last, or None for an ordinary one."""
    return _further.last


if __name__ == '__main__':
    sys.exit(common.main(sys.modules[__name__], __file__, default_cases=2000))
