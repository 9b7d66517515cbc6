# -*- coding: utf-8 -*-
"""The window module against its plain-Python rendering in states of the
interpreter that change what its names read: True and False rebound in the
module or among the built-ins, or read through a key whose comparison
raises; and states set before the import: an __import__ of four parameters
or one that counts its arguments, the module's built-ins replaced halfway,
False among the built-ins or in those of the importing frame, the module
renamed before its class is made. Each case runs in a fresh interpreter per
side, on the recording doubles, and prints what it saw."""

import os
import unittest

from fixture import REPO, run_in_subprocess
from beside_plain import ATTEMPT, BROKEN_KEY, HOOK_FILTER, IMPORT_HOOKS, IMPORTED, SameOutput

RENDERING = os.path.join(REPO, 'plain', 'ventanaTituloMedidas.py')
NAME = 'pyx.Quimbra.panelesComunes.ventanaTituloMedidas'
# The rendering is loaded under the module's own name, in its package.
IMPORTS = {
    'module': 'from pyx.Quimbra.panelesComunes import ventanaTituloMedidas as module\n',
    'plain': 'import imp, pyx.Quimbra.panelesComunes\nmodule = imp.load_source(%r, %r)\n' % (NAME, RENDERING),
}

# The log in plain form: labelled objects by label, values of plain types as
# they are, anything else by its type's name.
SHOW = '''
def shape(value):
    label = recorder.given_label(value)
    if label is not None:
        return label
    if isinstance(value, (tuple, list)):
        return tuple(shape(v) for v in value)
    if isinstance(value, dict):
        return sorted((k, shape(v)) for k, v in value.items())
    if value is None or isinstance(value, (bool, int, long, float, str, unicode)):
        return value
    return type(value).__name__

def seen():
    shown = [(e.who, e.method, shape(e.args), shape(e.kwargs)) for e in recorder.log]
    del recorder.log[:]
    return shown
''' + ATTEMPT

# A window in alternative mode with the two follow-up flags, accepted: what
# follows the new alternative compares the flags with True and False, and
# the close gives MakeModal False, then True.
ACCEPT = '''
import datetime
from Quimbra.modelsNuevos import Alternativa

class Clock(object):
    @staticmethod
    def now():
        return datetime.datetime(2020, 1, 2, 3, 4, 5)
vars(module)['datetime'] = Clock

def accept(es, aplicando, cls=None):
    with recorder.silenced():
        vg.obraNueva = 1
        vg.proyecto = recorder.label_as(object(), 'project')
        vg.alternativaCopia = recorder.label_as(Alternativa(), 'copy')
        window = (cls or module.DialogCambioNombreProducto)(opener, [], None, u'', es, aplicando)
    del recorder.log[:]
    attempt(lambda: window.OnAceptar(None))
'''

AFTER_IMPORT = {
    'True and False rebound': '''
import __builtin__
for flags in [(True, True), (True, False), (1, 0)]:
    accept(*flags)
module.True, module.False = 'yes', 'no'
for flags in [('yes', 'yes'), ('yes', 'no'), (True, False)]:
    accept(*flags)
class Loud(object):
    def __init__(self, name):
        self.name = name
    def __eq__(self, other):
        recorder.record('test', '==', (self.name, other))
        return other == 'yes'
module.True = Loud('True')
accept('yes', 'no')
del module.True, module.False
__builtin__.True, __builtin__.False = 2, ''
for flags in [(2, 2), (2, ''), (1 == 1, 1 == 0)]:     # the last two the bools themselves
    accept(*flags)
''',
    'the method read before its argument': '''
class Reading(module.DialogCambioNombreProducto):
    @property
    def MakeModal(self):
        recorder.record(self, 'reading MakeModal')
        module.False = 'read after'
        return lambda flag: recorder.record(self, 'MakeModal', (flag,))
accept(True, True, Reading)
''',
    'True and False read through a key whose comparison raises': BROKEN_KEY + '''
names = vars(module)
for name in ('True', 'False'):
    Broken.spelling = name
    key = Broken('x')
    names[key] = None
    Broken.armed = True
    accept(True, True)
    Broken.armed = False
    del names[key]
''',
}

# States set before the import: `before` runs, then the side is imported as
# `load` says (by default as IMPORTED), then `after`.
CLASS_SHOWN = '''
Dialog = module.DialogCambioNombreProducto
print Dialog.__module__, vars(Dialog)['__init__'].__defaults__
with recorder.silenced():
    vg.obraNueva = 0
    window = Dialog(opener, [])
print window.esProyecto, window.aplicandoProyecto
'''

# The __import__ hooks are the catalogue's suite's too.
BEFORE_IMPORT = dict(IMPORT_HOOKS)
BEFORE_IMPORT.update({
    'False among the built-ins': dict(before='''
import __builtin__
__builtin__.False = 'no'
''', after=CLASS_SHOWN),
    'built-ins of the frame the import runs in': dict(load='''
import __builtin__
namespace = {'__builtins__': dict(vars(__builtin__), False='own no')}
exec IMPORT in namespace
module = namespace['module']
''', after=CLASS_SHOWN),
    'the module renamed before its class is made': dict(before=HOOK_FILTER + '''
def hook(name, globals=None, locals=None, fromlist=None, level=-1):
    if ours(globals) and name == 'Quimbra.funcionesRelacionZelqua':
        globals['__name__'] = 'renamed'
    return real_import(name, globals, locals, fromlist, level)
__builtin__.__import__ = hook
''', after=CLASS_SHOWN),
})


def program(side, case):
    """The code one side runs for a case of BEFORE_IMPORT (a dict) or of
    AFTER_IMPORT (a text)."""
    head = 'IMPORT = %r\nNAME = %r\nIMPORTED = %r\n' % (IMPORTS[side], NAME, IMPORTED) + SHOW
    if isinstance(case, dict):
        return head + case.get('before', '') + case.get('load', IMPORTED) + case['after']
    return head + IMPORTS[side] + ACCEPT + case


class InterpreterStateTest(SameOutput, unittest.TestCase):
    maxDiff = None

    def test_each_case_agrees_with_plain_python(self):
        cases = sorted(AFTER_IMPORT.items()) + sorted(BEFORE_IMPORT.items())
        for name, case in cases:
            outputs = self.assertPrintSame(dict((side, program(side, case)) for side in IMPORTS),
                                           lambda code: run_in_subprocess(code, with_module=False), name)
            self.assertNotIn('import raised', outputs['plain'], name)


if __name__ == '__main__':
    unittest.main()
