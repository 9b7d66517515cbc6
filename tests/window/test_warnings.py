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

from fixture import REPO, run_in_subprocess, source_lines
from beside_plain import ACTIONS, measured

RENDERING = os.path.join(REPO, 'plain', 'ventanaTituloMedidas.py')

SCRIPT = r'''
import imp
import os
import warnings

from beside_plain import python3_and_bb, source_file

if FLAGS:
    python3_and_bb()
from Quimbra import idiomaComplemento
from Quimbra.miWx.miTextCtrl import MiTextCtrl

if SIDE == 'plain':
    module = imp.load_source('plain_ventanaTituloMedidas', RENDERING)
else:
    from pyx.Quimbra.panelesComunes import ventanaTituloMedidas as module
Dialog = module.DialogCambioNombreProducto
OWN_FILE = source_file(module)
NAMESPACE = vars(module)


def place(filename, line):
    return ('module', line) if filename == OWN_FILE else (os.path.basename(filename), line)


def frame_place(frame):
    if frame.f_globals is NAMESPACE:
        return ('module', frame.f_lineno, frame.f_code.co_name.split('.')[-1])
    return (frame.f_code.co_filename, frame.f_lineno, frame.f_code.co_name)


shown = []


def showwarning(message, category, filename, lineno, file=None, line=None):
    shown.append((category.__name__, str(message), place(filename, lineno)))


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


def outcome(action, *args):
    try:
        action(*args)
    except Exception as error:
        tb = sys.exc_info()[2]
        while tb.tb_next:
            tb = tb.tb_next
        return (type(error).__name__, str(error), frame_place(tb.tb_frame)[:1] + (tb.tb_lineno,))
    return None


events = []
# What the module's comparisons and formatting call: its caller is shown.
CALLED = ('__eq__', '__ne__', '__mod__')


def tracer(frame, event, arg):
    if frame.f_code.co_filename == '<string>':
        back = frame.f_back
        events.append((event, frame.f_code.co_name, frame.f_lineno,
                       getattr(arg, '__name__', None) if event.startswith('c_') else None,
                       frame_place(back) if event == 'call' and frame.f_code.co_name in CALLED else None))
        return tracer
    return None


warnings.resetwarnings()
warnings.simplefilter(ACTION)
warnings.showwarning = showwarning
if TRACE:
    sys.settrace(tracer)
    sys.setprofile(tracer)
results = [outcome(accepted, named_window()), outcome(accepted_again, named_window()),
           outcome(accepted, named_window()), outcome(accepted, warning_hosts()),
           outcome(pattern_constructor)]
sys.settrace(None)
sys.setprofile(None)
print(repr((results, shown, sorted((key[0], key[1].__name__) + key[2:] for key
                                   in NAMESPACE.get('__warningregistry__', {})),
            '__warningregistry__' in globals(), events)))
'''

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


def our_lines():
    import glob
    lines = {}
    for path in sorted(glob.glob(os.path.join(REPO, 'src', 'ventanaTituloMedidas', '*.cpp'))):
        with open(path) as source:
            for number, text in enumerate(source, 1):
                lines.setdefault(number, []).append(text)
    return lines


def labeller(side):
    """line -> (place, occurrence) for the module's lines of one side."""
    if side == 'plain':
        with open(RENDERING) as source:
            texts = dict((number, [text]) for number, text in enumerate(source, 1))
    else:
        texts = our_lines()
    found = {}
    for label, ours, plain in PLACES:
        needle = plain if side == 'plain' else ours
        numbers = sorted(n for n, lines in texts.items() if any(needle in text for text in lines))
        for occurrence, number in enumerate(numbers):
            found[number] = (label, occurrence)
    return lambda line: found.get(line, ('unlabelled line', line))


def run(side, action, trace, flags=False):
    values = {'RENDERING': RENDERING, 'ACTION': action, 'TRACE': trace, 'FLAGS': flags}
    results, shown, registry, caller_registry, events = measured(
        lambda code: run_in_subprocess(code, with_module=False), side, values, SCRIPT)
    label = labeller(side)

    def placed(where):
        return ('module', label(where[1])) + tuple(where[2:]) if where[0] == 'module' else where
    return ([r and r[:2] + (placed(r[2]),) for r in results],
            [(kind, text, placed(where)) for kind, text, where in shown],
            sorted(key[:2] + tuple(label(line) if line else line for line in key[2:]) for key in registry),
            caller_registry,
            [event[:4] + (event[4] and placed(event[4]),) for event in events])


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
