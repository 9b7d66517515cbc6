# -*- coding: utf-8 -*-
"""Odd objects where the window expects ordinary ones: each case runs in a
fresh interpreter, which must end normally with the exception that Python
code would give (or none, where the window swallows it)."""

import ast
import unittest

from fixture import PATTERN, SET_TITLE, run_in_subprocess

HARNESS = '''
    class OddError(Exception):
        pass

    def raise_odd(*args):
        raise OddError('odd')

    class BrokenTruth(object):
        __nonzero__ = raise_odd

    class BrokenDifference(unicode):
        __ne__ = raise_odd

    class DifferenceWithoutTruth(object):
        def __ne__(self, other):
            return BrokenTruth()

    class BrokenComparison(object):
        __ne__ = __eq__ = raise_odd

    class OldStyle:
        pass

    def window(alternative=False, *args, **kwargs):
        from Quimbra.modelsNuevos import Alternativa
        vg.obraNueva, vg.alternativaCopia = alternative, Alternativa()
        v = Dialog(kwargs.pop('opener', opener), *(args or ([],)), **kwargs)
        wx.type_into(v.nombreCuadro, u'Nuevo')
        return v

    v = None
    %s
    try:
        action()
        result = 'no error'
    except BaseException as error:
        result = (error.__class__.__name__, str(error))
    except:
        result = (sys.exc_info()[0].__name__, '')
    with recorder.silenced():
        print repr((result, v is not None and wx.state(v)['destroyed'],
                    len(recorder.calls(method='MessageBox')), vg.alternativa is not None))
'''

ODD = ('OddError', 'odd')

# (case, code defining action, result, window destroyed, warnings, new alternative)
CASES = [
    ('obraNueva without a truth value, on building',
     'vg.obraNueva = BrokenTruth(); action = lambda: Dialog(opener, [])',
     ODD, False, 0, False),
    ('obraNueva without a truth value, on accepting',
     'v = window(); vg.obraNueva = BrokenTruth(); action = lambda: v.OnAceptar(None)',
     ODD, False, 0, False),
    ('a name whose != fails',
     'v = window(False, [], app_objects.NamedSet(u"Viejo")); '
     'wx.type_into(v.nombreCuadro, BrokenDifference(u"x")); action = lambda: v.OnAceptar(None)',
     ODD, False, 0, False),
    ('a mensajeError whose != gives no truth value',
     'v = window(); v.nombreCuadro.validation = lambda t, m: (DifferenceWithoutTruth(), u"x"); '
     'action = lambda: v.OnAceptar(None)',
     ODD, False, 0, False),
    ('a name check answer whose != fails',
     'v = window(True); otrasFunciones.answer = BrokenComparison(); '
     'action = lambda: v.OnAceptar(None)',
     ODD, False, 0, False),
    ('esProyecto without a truth value',
     'v = window(True, [], None, u"", BrokenTruth()); action = lambda: v.OnAceptar(None)',
     ODD, True, 0, True),
    ('esProyecto whose == fails',
     'v = window(True, [], None, u"", BrokenComparison()); action = lambda: v.OnAceptar(None)',
     ODD, True, 0, True),
    ('aplicandoProyecto whose == fails',
     'v = window(True, [], None, u"", True, BrokenComparison()); '
     'action = lambda: v.OnAceptar(None)',
     ODD, True, 0, True),
    ('an opener without MakeModal',
     'v = window(opener=wx.Window(None)); action = lambda: v.OnCancelar(None)',
     ('AttributeError', "'Window' object has no attribute 'MakeModal'"), True, 0, False),
    ('a _C that gives no text',
     'idiomaComplemento.table[%r] = 42; ' % SET_TITLE +
     'action = lambda: Dialog(opener, [])',
     ('TypeError', 'Frame: title must be a string'), False, 0, False),
    ('a pattern without %s',
     'idiomaComplemento.table[%r] = u"Alternativa"; vg.obraNueva = True; ' % PATTERN +
     'action = lambda: Dialog(opener, [])',
     ('TypeError', 'not all arguments converted during string formatting'), False, 0, False),
    ('a _C that raises an old-style instance',
     'v = window(); module._C = lambda t: raise_old_style(); action = lambda: v.OnAceptar(None)\n'
     'def raise_old_style():\n    raise OldStyle()',
     ('OldStyle', ''), False, 0, False),
    ('a module without wx',
     'del module.wx; action = lambda: Dialog(opener, [])',
     ('NameError', "global name 'wx' is not defined"), False, 0, False),
    ('vg None',
     'module.vg = None; action = lambda: Dialog(opener, [])',
     ('AttributeError', "'NoneType' object has no attribute 'obraNueva'"), False, 0, False),
    ('a window without nombreCuadro',
     'v = window(); del v.nombreCuadro; action = lambda: v.OnAceptar(None)',
     ('AttributeError',
      "'DialogCambioNombreProducto' object has no attribute 'nombreCuadro'"), False, 0, False),
    ('the class dict entry on another object',
     'action = lambda: vars(Dialog)["OnCancelar"](object(), None)',
     ('AttributeError', "'object' object has no attribute 'OnCloseWindow'"), False, 0, False),
    ('the class dict __init__ on None',
     'action = lambda: vars(Dialog)["__init__"](None, opener, [])',
     ('AttributeError', "'NoneType' object has no attribute 'listadoObjetos'"), False, 0, False),
    ('the class dict entry without arguments',
     'action = lambda: vars(Dialog)["OnAceptar"]()',
     ('TypeError', 'OnAceptar() takes exactly 2 arguments (0 given)'), False, 0, False),
    ('funcionCerrarPantalla raises KeyboardInterrupt',
     'v = window(True, [], None, u"", True, True); '
     'recorder.fail("funcionCerrarPantalla", KeyboardInterrupt()); '
     'action = lambda: v.OnAceptar(None)',
     'no error', True, 0, True),
    ('funcionCerrarPantalla raises an old-style instance',
     'v = window(True, [], None, u"", True, True); '
     'recorder.fail("funcionCerrarPantalla", OldStyle()); action = lambda: v.OnAceptar(None)',
     'no error', True, 0, True),
    ('funcionCerrarPantalla is not callable',
     'v = window(True, [], None, u"", True, True); opener.funcionCerrarPantalla = 42; '
     'action = lambda: v.OnAceptar(None)',
     'no error', True, 0, True),
]


class OddObjectsTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    def test_no_crash_and_the_exception_python_gives(self):
        for case, code, result, destroyed, warnings, alternative in CASES:
            rc, output, errors = run_in_subprocess(HARNESS % code.replace('\n', '\n    '))
            self.assertEqual((rc, errors), (0, ''), case)
            self.assertEqual(ast.literal_eval(output.strip()),
                             (result, destroyed, warnings, alternative), case)

    def test_the_entries_of_the_methods_code(self):
        # What each method's code advances to reach its C++ body is a
        # constant of the code, which Python can reach: odd keys (an odd
        # self among them), a call, copies. Each use fails with an
        # exception or runs the body; none crashes.
        rc, output, errors = run_in_subprocess('''
            import copy, pickle, weakref, gc

            def outcome(action):
                try:
                    action()
                except Exception as error:
                    return type(error).__name__
                return 'ok'

            made = Dialog(opener, [])
            entries = [(key, value.func_code.co_argcount, value.func_code.co_consts[1])
                       for key, value in sorted(vars(Dialog).items())
                       if hasattr(value, 'func_code') and len(value.func_code.co_consts) == 2]
            assert len(entries) >= 5, entries
            outcomes = set()
            with recorder.silenced():
                for key, count, entry in entries:
                    odd = [None, 1, object(), Dialog.__new__(Dialog), opener, entry]
                    keys = odd + [(), (made,), tuple(odd[:count])] + [(self,) + (None,) * (count - 1) for self in odd]
                    keys += [(self, opener, []) for self in odd] + [(made, None, None, None)]
                    for k in keys:
                        outcomes.add(outcome(lambda: entry[k]))
                    for use in (lambda: entry(), lambda: len(entry), lambda: repr(entry), lambda: hash(entry),
                                lambda: copy.copy(entry), lambda: pickle.dumps(entry), lambda: weakref.ref(entry),
                                lambda: gc.get_referents(entry), lambda: type(entry)()):
                        outcomes.add(outcome(use))
            gc.collect()
            print sorted(outcomes)
            ''')
        self.assertEqual((rc, errors), (0, ''))
        self.assertIn('TypeError', output)


if __name__ == '__main__':
    unittest.main()
