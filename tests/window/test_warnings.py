# -*- coding: utf-8 -*-
"""Warnings raised by what the window compares and formats, beside the plain
rendering (plain/), in a fresh interpreter per side and filter action.

The warnings machinery reports a warning at the current frame: its module's
file, its line, its module's __warningregistry__. The rendering compares
inside its method's frame; so must the window: a typed unicode name compared
with a stored UTF-8 name warns (UnicodeWarning) at the module's file and the
comparison's line, once per place under the default action, the registry in
the module's namespace and not in the caller's; host objects that warn from
their comparisons or formatting one level up (stacklevel=2) are reported at
the module's statement too. Under "error" the warning is the exception, its
innermost entry the module's at that line. With tracing and profiling on,
the host's frames see the same events, their callers included."""

import os
import unittest

from fixture import REPO, SOURCES, run_in_subprocess
from beside_plain import ACTIONS, labeller, measured, warnings_labelled, warnings_script

RENDERING = os.path.join(REPO, 'plain', 'ventanaTituloMedidas.py')

SCRIPT = warnings_script(r'''
from Quimbra import idiomaComplemento
from Quimbra.miWx.miTextCtrl import MiTextCtrl

if SIDE == 'plain':
    module = imp.load_source('plain_ventanaTituloMedidas', RENDERING)
else:
    from pyx.Quimbra.panelesComunes import ventanaTituloMedidas as module
Dialog = module.DialogCambioNombreProducto
OWN_FILE = source_file(module)
NAMESPACE = vars(module)


def frame_place(frame):
    if frame.f_globals is NAMESPACE:
        return ('module', frame.f_lineno, frame.f_code.co_name.split('.')[-1])
    return (frame.f_code.co_filename, frame.f_lineno, frame.f_code.co_name)


class Warns(object):
    """Equal (or not) to anything, warning one level up when compared."""

    def __init__(self, equal):
        self.equal = equal

    def __eq__(self, other):
        warnings.warn('compared', stacklevel=2)
        return self.equal

    def __ne__(self, other):
        warnings.warn('compared', stacklevel=2)
        return not self.equal

    __hash__ = object.__hash__


class Pattern(object):
    """A translated pattern that warns one level up when formatted."""

    def __mod__(self, other):
        warnings.warn('formatted', stacklevel=2)
        return u'Alternativa'


def accepted(window):
    window.OnAceptar(None)


def accepted_again(window):
    window.OnAceptar(None)


def named_window():
    recorder.reset()
    vg.obraNueva = False
    made = Dialog(app_objects.Opener(), [], app_objects.NamedSet('\xc3\x91and\xc3\xba'))
    wx.type_into(made.nombreCuadro, u'\xd1and\xfa')
    return made


def warning_hosts():
    recorder.reset()
    vg.obraNueva = True
    vg.proyecto, vg.alternativaCopia = object(), app_objects.NamedSet()
    vg.alternativaCopia.aplicarACasoBase = lambda: None
    made = Dialog(app_objects.Opener(), [], None, u'', Warns(True), Warns(True))
    MiTextCtrl.validation = staticmethod(lambda text, message: (Warns(True), u'x'))
    otrasFunciones.answer = Warns(True)
    return made


def pattern_constructor():
    recorder.reset()
    vg.obraNueva = True
    idiomaComplemento.table[u'Alternativa %s'] = Pattern()
    return Dialog(app_objects.Opener(), [])


# What the module's comparisons and formatting call: its caller is shown.
CALLED = ('__eq__', '__ne__', '__mod__')
''', r'''
results = [outcome(accepted, named_window()), outcome(accepted_again, named_window()),
           outcome(accepted, named_window()), outcome(accepted, warning_hosts()),
           outcome(pattern_constructor)]
''')

# Where each of the module's comparisons and formats stands: a text of its
# line in our sources and in the rendering. A text found on more than one
# line names them in order.
PLACES = [
    ('renamed', 'nombreCuadro.get(), current.get(), Py_NE', 'if nombreCuadro != self.conjuntoOAlternativa'),
    ('refused', 'not_none(PYL_HERE, error_message', 'if self.nombreCuadro.mensajeError != None'),
    ('taken', 'not_none(PYL_HERE, aux', 'if aux != None'),
    ('applied', 'project_flags(fn, PYL_HERE, self, PYL_NAME("True"), PYL_NAME("True"))', 'self.aplicandoProyecto == True'),
    ('listed', 'project_flags(fn, PYL_HERE, self, PYL_NAME("True"), PYL_NAME("False"))', 'self.aplicandoProyecto == False'),
    ('pattern', 'remainder(PYL_HERE', '_C(u"Alternativa %s") %'),
]


def run(side, action, trace, flags=False):
    values = {'RENDERING': RENDERING, 'ACTION': action, 'TRACE': trace, 'FLAGS': flags}
    found = measured(lambda code: run_in_subprocess(code, with_module=False), side, values, SCRIPT)
    return warnings_labelled(found, labeller(PLACES, side, RENDERING, SOURCES, in_order=True))


class WarningsTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    def test_each_filter_action(self):
        for action in ACTIONS:
            ours, plain = run('ours', action, False), run('plain', action, False)
            self.assertEqual(ours, plain, action)
            if action == 'default':
                self.assertEqual(plain[1][0][:2], ('UnicodeWarning', 'Unicode unequal comparison failed to '
                                 'convert both arguments to Unicode - interpreting them as being unequal'))
                self.assertEqual([where for _, _, where in plain[1]],
                                 [('module', ('renamed', 0)), ('module', ('refused', 0)),
                                  ('module', ('taken', 1)), ('module', ('applied', 0)),
                                  ('module', ('pattern', 0))])
                self.assertFalse(plain[3])
            if action == 'error':
                self.assertEqual(plain[0][0][0], 'UnicodeWarning')
                self.assertEqual(plain[0][0][2], ('module', ('renamed', 0)))

    def test_under_python_3_and_bb(self):
        # nothing the window does warns of Python 3 or of bytes
        for action in ('default', 'error'):
            ours, plain = run('ours', action, False, True), run('plain', action, False, True)
            self.assertEqual(ours, plain, action)
            self.assertEqual(plain, run('plain', action, False), action)

    def test_with_tracing_and_profiling(self):
        ours, plain = run('ours', 'always', True), run('plain', 'always', True)
        self.assertEqual(ours, plain)
        callers = [event[4] for event in plain[4] if event[0] == 'call' and event[1] == '__ne__']
        self.assertTrue(callers and all(caller[0] == 'module' for caller in callers), callers)


if __name__ == '__main__':
    unittest.main()
