# -*- coding: utf-8 -*-
"""Recording global state: every read and write of an attribute is logged.

The module puts an instance of _RecordingModule in its own place in
sys.modules, so that `import Quimbra.variablesGlobales as vg` gets the
recording object.
recorder.reset() restores the start values below.
"""

import sys
import types

import recorder

INITIAL = {'obraNueva': False, 'proyecto': None, 'alternativa': None,
           'alternativaCopia': None}


class _RecordingModule(types.ModuleType):
    def __getattribute__(self, name):
        if not name.startswith('_'):
            recorder.record('variablesGlobales', 'getattr', (name,))
        return types.ModuleType.__getattribute__(self, name)

    def __setattr__(self, name, value):
        if not name.startswith('_'):
            recorder.record('variablesGlobales', 'setattr', (name, value))
        types.ModuleType.__setattr__(self, name, value)


_module = _RecordingModule(__name__, __doc__)
for _key in ('__file__', '__package__'):
    types.ModuleType.__setattr__(_module, _key, globals().get(_key))
# keeps this module (and so the globals of _RecordingModule's methods) alive
types.ModuleType.__setattr__(_module, '_original', sys.modules[__name__])


@recorder.on_reset
def _restore():
    for name in list(vars(_module)):
        if not name.startswith('_'):
            delattr(_module, name)
    for name, value in INITIAL.items():
        types.ModuleType.__setattr__(_module, name, value)


_restore()
sys.modules[__name__] = _module
