# -*- coding: utf-8 -*-
"""What a trace function (sys.settrace) and a profile function
(sys.setprofile) are told while the window's methods run, beside the
plain-Python rendering (plain/), each side in a fresh interpreter of its
own on the recording doubles. As for the catalogue
(tests/catalogue/test_trace_events.py), the tracer's 'line' events and the
profiler's events of the built-in methods the rendering's bodies call on
their own values are left aside; every other event is compared, with the
frame it is told at."""

import unittest

from fixture import REPO, SIDE_SCRIPT_HEAD, run_in_subprocess
from beside_plain import measured

SCRIPT = SIDE_SCRIPT_HEAD + r'''
from beside_plain import described, told

# The built-in methods the rendering's bodies call on their own values.
BODY_CALLS = ('strip', 'lower', 'append', 'format', 'encode', 'decode', 'upper', 'replace')
METHODS = ('__init__', '_init_ctrls', 'OnAceptar', 'OnCancelar', 'OnCloseWindow')


def failing(method, action):
    recorder.fail(method)
    return action


NAMED = (app_objects.NamedSet(u'Viejo'),)
PATHS = {
    'constructor': lambda: (lambda opener: lambda: Dialog(opener, []))(fresh()),
    'accept, refused by the box': lambda: (lambda made: lambda: made.OnAceptar(None))(window(False, u'   ')),
    'accept, set renamed': lambda: (lambda made: lambda: made.OnAceptar(None))(window(False, u'Nuevo', NAMED)),
    'accept, alternative applied': lambda: (lambda made: lambda: made.OnAceptar(None))(
        window(True, u'Nuevo', (None, u'', True, True))),
    'accept, funcionCerrarPantalla fails': lambda: (lambda made: failing(
        'funcionCerrarPantalla', lambda: made.OnAceptar(None)))(window(True, u'Nuevo', (None, u'', True, True))),
    'accept, the wizard a builtin': lambda: (lambda made: (
        setattr(made.parent, 'cargarWizardConjuntoOAlternativa', sys.getrecursionlimit),
        lambda: made.OnAceptar(None))[1])(window(True)),
    'cancel': lambda: (lambda made: lambda: made.OnCancelar(None))(window()),
    'close box': lambda: (lambda made: lambda: wx.fire(made, wx.EVT_CLOSE))(window()),
}


def shown(frame, event, arg):
    if event != 'line' and not (event.startswith('c_') and arg.__name__ in BODY_CALLS):
        back = frame.f_back.f_code.co_name if frame.f_back else None
        return (event, frame.f_code.co_name, described(event, arg), back)
    return None


def events(name, setter, raising_at=None):
    seen = told(PATHS[name](), setter, shown, raising_at, METHODS)
    return seen, [(entry.who, entry.method) for entry in recorder.log]


print(repr(dict((name, (events(name, sys.settrace), events(name, sys.setprofile),
                        events(name, sys.settrace, 'exception'))) for name in PATHS)))
'''


def measure(side):
    return measured(lambda code: run_in_subprocess(code, with_module=False), side, {'REPO': REPO}, SCRIPT)


class TraceEventsTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    @classmethod
    def setUpClass(cls):
        cls.ours, cls.plain = measure('ours'), measure('plain')

    def compare(self, index):
        for name in sorted(self.plain):
            self.assertEqual(self.ours[name][index], self.plain[name][index], name)

    def test_what_a_tracer_is_told(self):
        # The 'exception' event of the accept handler's frame where the
        # opener's funcionCerrarPantalla fails, before the handler takes it.
        self.compare(0)

    def test_what_a_profiler_is_told(self):
        self.compare(1)

    def test_a_tracer_raising_at_the_exception_event(self):
        # At the failure the window handles, its error is what is handled.
        self.compare(2)


if __name__ == '__main__':
    unittest.main()
