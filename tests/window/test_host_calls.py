# -*- coding: utf-8 -*-
"""What host code sees of the window's calls into it: the keywords a call
writes, in the order its **kwargs meets them, and the frame that called it
(sys._getframe, a warning with stacklevel=2). Each case runs on the module
and on the plain rendering (plain/), each in a process of its own, and the
two must print the same."""
import os
import textwrap
import unittest

from fixture import PATHS, REPO
import pyxtest

PLAIN_PATH = os.path.join(REPO, 'plain', 'ventanaTituloMedidas.py')

PREAMBLE = textwrap.dedent('''\
    import sys
    import recorder, wx, app_objects
    import Quimbra.variablesGlobales as vg
    recorder.reset()
    opener = app_objects.Opener()
    ''')
IMPORTS = {
    'module': 'from pyx.Quimbra.panelesComunes import ventanaTituloMedidas as module\n',
    'plain': 'import imp\nmodule = imp.load_source("plain_ventana", %r)\n' % PLAIN_PATH,
}


class HostCallsTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    def outputs(self, code, env=None):
        outputs = {}
        for side, importing in IMPORTS.items():
            status, out, err = pyxtest.run_python(PREAMBLE + importing + textwrap.dedent(code), PATHS, env)
            self.assertEqual(status, 0, (side, err))
            outputs[side] = out.splitlines()
        self.assertTrue(outputs['plain'])
        return outputs

    # The interpreter hands keywords written in a call to a def (a bound
    # method of one included) in the order written, and to anything else (a
    # class, an unbound method) in a dict it fills from the last keyword to
    # the first (ceval.c, update_keyword_args): a host initialiser's
    # **kwargs meets keywords whose hashes collide in that order. The hashes
    # of this run's seeds make them collide.
    def test_keywords_written_in_calls_to_the_host(self):
        code = '''
            def filled(keys):
                made = {}
                for key in keys:
                    made[key] = None
                return list(made)
            keys = [('title', 'size', 'style'), ('id', 'bitmap', 'bitmapOver', 'size'),
                    ('id', 'size', 'value', 'style')]
            print 'order matters', any(filled(k) != filled(reversed(k)) for k in keys)
            seen = []
            def spy(cls, name):
                original = cls.__dict__[name]
                def spied(self, *args, **kwargs):
                    seen.append((cls.__name__, name, list(kwargs)))
                    return original(self, *args, **kwargs)
                setattr(cls, name, spied)
            spy(sys.modules['Quimbra.miWx.miFrame'].MiFrame, '__init__')
            spy(sys.modules['Quimbra.miWx.miBitmapButton'].MiBitmapButton, '__init__')
            spy(sys.modules['Quimbra.miWx.miTextCtrl'].MiTextCtrl, '__init__')
            module.DialogCambioNombreProducto(opener, [])
            for entry in seen:
                print entry
            '''
        # Seeds under which the insertion order of some keyword set shows.
        shown = 0
        for seed in range(1, 30):
            outputs = self.outputs(code, {'PYTHONHASHSEED': str(seed)})
            self.assertEqual(outputs['module'], outputs['plain'], seed)
            shown += outputs['plain'][0] == 'order matters True'
            if shown == 2:
                break
        self.assertEqual(shown, 2)

    # Host code called by a handler sees the handler's frame as its caller;
    # a warning it gives with stacklevel=2 is reported at the handler's line,
    # once per line of the handler, and registered in the window module. The
    # module's methods have no frame: the caller's frame is seen instead.
    @unittest.expectedFailure
    def test_host_code_looking_at_its_caller(self):
        outputs = self.outputs('''
            import warnings
            def shown(message, category, filename, lineno, file=None, line=None):
                print 'warning', message
            warnings.showwarning = shown
            text_ctrl = sys.modules['Quimbra.miWx.miTextCtrl'].MiTextCtrl
            get_value = text_ctrl.GetValue
            def looked_at(self, *args, **kwargs):
                caller = sys._getframe(1)
                print 'called from', caller.f_code.co_name, caller.f_globals is vars(module)
                warnings.warn('box read', UserWarning, stacklevel=2)
                return get_value(self, *args, **kwargs)
            text_ctrl.GetValue = looked_at
            def accept(name):
                window = module.DialogCambioNombreProducto(opener, [], app_objects.NamedSet(u'a'))
                window.nombreCuadro.SetValue(name)
                window.OnAceptar(None)
            accept(u'uno')
            accept(u'dos')
            print 'registry in the caller', '__warningregistry__' in globals()
            ''')
        self.assertEqual(outputs['module'], outputs['plain'])

    # `_C(u"Alternativa %s") % stamp` where the translation gives an exact
    # str: BINARY_MODULO formats it itself (PyString_Format). Up to 2.7.13
    # it does so whatever the stamp is; from 2.7.14 on a stamp of a str
    # subclass is asked first (its __rmod__ answers). Either way the window
    # must do what the interpreter it runs in does.
    def test_exact_str_pattern_with_a_str_subclass_operand(self):
        outputs = self.outputs('''
            import datetime as real_datetime
            class Stamp(str):
                def __rmod__(self, pattern):
                    return 'rmod'
                def __mod__(self, other):
                    return 'mod'
            class Now(object):
                def strftime(self, format):
                    return Stamp('stamp')
            class Clock(object):
                @staticmethod
                def now():
                    return Now()
            vg.obraNueva = True
            module.datetime = Clock
            module._C = lambda text: str(text)
            window = module.DialogCambioNombreProducto(opener, [])
            print repr(window.nombreCuadro.GetValue())
            print repr('Alternativa %s' % Stamp('stamp'))
            ''')
        self.assertEqual(outputs['module'], outputs['plain'])
