# -*- coding: utf-8 -*-
"""Recursion near the limit. Each public path of the window needs as many
free recursion levels as its plain-Python rendering (plain/), no more and no
fewer, and one level short fails with the same error; each call it makes
into the host is made at the rendering's depth.

Each side runs in a fresh interpreter of its own on the recording doubles:
for each path, the smallest recursion limit at which the path completes
(found by bisection, every attempt on a fresh window), the error one below
it, and at every call the doubles log, how many frames still fit below it.

The window's own methods are entered here through calls written in Python,
the way the toolkit double and the application's code call them, and from
C: the class call (`Dialog(...)`: type_call's slot_tp_init), a bound
handler called as the toolkit calls it, an unbound method; there the
interpreter spends a level on the method's call and another on the
function's before the def's frame. The methods are defs (pyl/method_def.h),
entered as the rendering's are."""

import unittest

from fixture import REPO, SIDE_SCRIPT_HEAD, run_in_subprocess
from beside_plain import SameDepths, measured

SCRIPT = SIDE_SCRIPT_HEAD + r'''
from beside_plain import budget, smallest


def constructor(alternative, written):
    opener = fresh(alternative)
    if not written:
        return lambda: Dialog(opener, [])
    made = Dialog.__new__(Dialog)
    return lambda: made.__init__(opener, [])


def accept(*args, **kwargs):
    made = window(*args, **kwargs)
    return lambda: made.OnAceptar(None)


def failing(method, *args, **kwargs):
    action = accept(*args, **kwargs)
    recorder.fail(method)
    return action


def taken(*args):
    action = accept(*args)
    otrasFunciones.answer = object()
    return action


class Old:
    def wizard(self):
        recorder.record('stand-in', 'Old.wizard')


class Callable(object):
    def __call__(self):
        recorder.record('stand-in', 'Callable.__call__')


class Kind(object):
    def __init__(self):
        recorder.record('stand-in', 'Kind.__init__')


# What stands for the opening window's cargarWizardConjuntoOAlternativa.
STAND_INS = {
    'an old-style bound method': lambda: Old().wizard,
    'a callable instance': Callable,
    'a class': lambda: Kind,
    'a builtin': lambda: sys.getrecursionlimit,
}


def wizard(stand_in):
    made = window(True)
    made.parent.cargarWizardConjuntoOAlternativa = STAND_INS[stand_in]()
    return lambda: made.OnAceptar(None)


NAMED = (app_objects.NamedSet(u'Viejo'),)
PATHS = {
    'constructor, set': lambda: constructor(False, True),
    'constructor, alternative': lambda: constructor(True, True),
    'constructor called as the class': lambda: constructor(False, False),
    'accept, refused by the box': lambda: accept(False, u'   '),
    'accept, set renamed': lambda: accept(False, u'Nuevo', NAMED),
    'accept, set keeps its name': lambda: accept(False, u'Viejo', NAMED),
    'accept, set name taken': lambda: taken(False, u'Nuevo', NAMED),
    'accept, alternative name taken': lambda: taken(True),
    'accept, alternative, wizard': lambda: accept(True),
    'accept, alternative applied': lambda: accept(True, u'Nuevo', (None, u'', True, True)),
    'accept, alternative applied, funcionCerrarPantalla fails':
        lambda: failing('funcionCerrarPantalla', True, u'Nuevo', (None, u'', True, True)),
    'accept, alternative applied, no funcionCerrarPantalla':
        lambda: accept(True, u'Nuevo', (None, u'', True, True), False),
    'accept, alternative listed': lambda: accept(True, u'Nuevo', (None, u'', True, False)),
    'accept, alternative, neither': lambda: accept(True, u'Nuevo', (None, u'', 2, None)),
    'accept button': lambda: (lambda made: lambda: wx.fire(made.buttonAceptar, wx.EVT_BUTTON))(
        window(False, u'Nuevo', NAMED)),
    'cancel': lambda: (lambda made: lambda: made.OnCancelar(None))(window()),
    'cancel button': lambda: (lambda made: lambda: wx.fire(made.buttonCancelar, wx.EVT_BUTTON))(window()),
    'close': lambda: (lambda made: lambda: made.OnCloseWindow(None))(window()),
    'close box': lambda: (lambda made: lambda: wx.fire(made, wx.EVT_CLOSE))(window()),
    # entered from C, as the toolkit's dispatch calls a bound handler
    'accept, called from C': lambda: (lambda made: lambda: apply(made.OnAceptar, (None,)))(
        window(False, u'Nuevo', NAMED)),
    'close, called from C': lambda: (lambda made: lambda: apply(made.OnCloseWindow, (None,)))(window()),
    'cancel, unbound': lambda: (lambda made: lambda: Dialog.OnCancelar(made, None))(window()),
}
for stand_in in STAND_INS:
    PATHS['accept, alternative, the wizard ' + stand_in] = lambda stand_in=stand_in: wizard(stand_in)


def depths(name):
    """(who, method, frames that fit below) at each logged call of the path."""
    action = PATHS[name]()
    seen = []
    record = recorder.record

    def probing(obj, method, args=(), kwargs=None):
        entry = record(obj, method, args, kwargs)
        if entry is not None:
            seen.append((entry.who, entry.method, budget()))
        return entry
    recorder.record = probing
    try:
        action()
    finally:
        recorder.record = record
    return seen


print(repr(dict((name, (smallest(PATHS, name), depths(name))) for name in PATHS)))
'''


# The paths whose method the interpreter enters from C: the class call
# (type_call's slot_tp_init), a bound handler called with PyObject_Call, an
# unbound method's call.
FROM_C = ['constructor called as the class', 'accept, called from C', 'close, called from C', 'cancel, unbound']


def measure(side):
    return measured(lambda code: run_in_subprocess(code, with_module=False), side, {'REPO': REPO}, SCRIPT)


class RecursionTest(SameDepths, unittest.TestCase):
    maxDiff = None
    longMessage = True

    @classmethod
    def setUpClass(cls):
        cls.ours, cls.plain = measure('ours'), measure('plain')

    def test_each_path_entered_by_a_written_call(self):
        for path in sorted(self.plain):
            if path not in FROM_C:
                self.check(path)

    def test_each_path_entered_from_c(self):
        for path in FROM_C:
            self.check(path)

    def test_a_path_that_fails_a_level_short(self):
        (limit, error), _ = self.plain['accept, set renamed']
        self.assertGreater(limit, 1)
        self.assertEqual(error[0], 'RuntimeError')
        self.assertIn('maximum recursion depth exceeded', error[1])


if __name__ == '__main__':
    unittest.main()
