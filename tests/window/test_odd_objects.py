# -*- coding: utf-8 -*-
"""Odd objects where the window expects ordinary ones: each case runs in a
fresh interpreter, which must end normally with the exception that Python
code would give (or none, where the window swallows it)."""

import ast
import unittest

from fixture import subprocess_run

HARNESS = '''
    class ErrorRaro(Exception):
        pass

    def rompe(*args):
        raise ErrorRaro('raro')

    class VerdadRota(object):
        __nonzero__ = rompe

    class DistintoRoto(unicode):
        __ne__ = rompe

    class DistintoSinVerdad(object):
        def __ne__(self, other):
            return VerdadRota()

    class Roto(object):
        __ne__ = __eq__ = rompe

    class Viejo:
        pass

    def window(alternativa=False, *args, **kwargs):
        from Quimbra.modelsNuevos import Alternativa
        vg.obraNueva, vg.alternativaCopia = alternativa, Alternativa()
        v = Dialog(kwargs.pop('opener', opener), *(args or ([],)), **kwargs)
        wx.type_into(v.nombreCuadro, u'Nuevo')
        return v

    v = None
    %s
    try:
        action()
        result = 'sin error'
    except BaseException as error:
        result = (error.__class__.__name__, str(error))
    except:
        result = (sys.exc_info()[0].__name__, '')
    with recorder.silenced():
        print repr((result, v is not None and wx.state(v)['destroyed'],
                    len(recorder.calls(method='MessageBox')), vg.alternativa is not None))
'''

ODD = ('ErrorRaro', 'raro')

# (case, code defining action, result, window destroyed, warnings, new alternative)
CASES = [
    ('obraNueva sin truth al build',
     'vg.obraNueva = VerdadRota(); action = lambda: Dialog(opener, [])',
     ODD, False, 0, False),
    ('obraNueva sin truth al accept',
     'v = window(); vg.obraNueva = VerdadRota(); action = lambda: v.OnAceptar(None)',
     ODD, False, 0, False),
    ('nombre cuyo != failing',
     'v = window(False, [], app_objects.NamedSet(u"Viejo")); '
     'wx.type_into(v.nombreCuadro, DistintoRoto(u"x")); action = lambda: v.OnAceptar(None)',
     ODD, False, 0, False),
    ('mensajeError cuyo != da algo sin truth',
     'v = window(); v.nombreCuadro.validation = lambda t, m: (DistintoSinVerdad(), u"x"); '
     'action = lambda: v.OnAceptar(None)',
     ODD, False, 0, False),
    ('answer de la name_check cuyo != failing',
     'v = window(True); otrasFunciones.answer = Roto(); action = lambda: v.OnAceptar(None)',
     ODD, False, 0, False),
    ('esProyecto sin truth',
     'v = window(True, [], None, u"", VerdadRota()); action = lambda: v.OnAceptar(None)',
     ODD, True, 0, True),
    ('esProyecto cuyo == failing',
     'v = window(True, [], None, u"", Roto()); action = lambda: v.OnAceptar(None)',
     ODD, True, 0, True),
    ('aplicandoProyecto cuyo == failing',
     'v = window(True, [], None, u"", True, Roto()); action = lambda: v.OnAceptar(None)',
     ODD, True, 0, True),
    ('opener sin MakeModal',
     'v = window(opener=wx.Window(None)); action = lambda: v.OnCancelar(None)',
     ('AttributeError', "'Window' object has no attribute 'MakeModal'"), True, 0, False),
    ('_C que no da text',
     'idiomaComplemento.table[u"Nombre del conjunto de medidas de mejora"] = 42; '
     'action = lambda: Dialog(opener, [])',
     ('TypeError', 'Frame: the title must be a string'), False, 0, False),
    ('pattern sin %s',
     'idiomaComplemento.table[u"Alternativa %s"] = u"Alternativa"; vg.obraNueva = True; '
     'action = lambda: Dialog(opener, [])',
     ('TypeError', 'not all arguments converted during string formatting'), False, 0, False),
    ('_C que lanza una instancia de klass antigua',
     'v = window(); module._C = lambda t: rompeViejo(); action = lambda: v.OnAceptar(None)\n'
     'def rompeViejo():\n    raise Viejo()',
     ('Viejo', ''), False, 0, False),
    ('module sin wx',
     'del module.wx; action = lambda: Dialog(opener, [])',
     ('NameError', "global name 'wx' is not defined"), False, 0, False),
    ('vg None',
     'module.vg = None; action = lambda: Dialog(opener, [])',
     ('AttributeError', "'NoneType' object has no attribute 'obraNueva'"), False, 0, False),
    ('window sin nombreCuadro',
     'v = window(); del v.nombreCuadro; action = lambda: v.OnAceptar(None)',
     ('AttributeError',
      "'DialogCambioNombreProducto' object has no attribute 'nombreCuadro'"), False, 0, False),
    ('entry del diccionario con other obj',
     'action = lambda: vars(Dialog)["OnCancelar"](object(), None)',
     ('AttributeError', "'object' object has no attribute 'OnCloseWindow'"), False, 0, False),
    ('__init__ del diccionario hover None',
     'action = lambda: vars(Dialog)["__init__"](None, opener, [])',
     ('AttributeError', "'NoneType' object has no attribute 'listadoObjetos'"), False, 0, False),
    ('entry del diccionario sin arguments',
     'action = lambda: vars(Dialog)["OnAceptar"]()',
     ('TypeError', 'OnAceptar() takes exactly 2 arguments (0 given)'), False, 0, False),
    ('funcionCerrarPantalla lanza KeyboardInterrupt',
     'v = window(True, [], None, u"", True, True); '
     'recorder.fail("funcionCerrarPantalla", KeyboardInterrupt()); '
     'action = lambda: v.OnAceptar(None)',
     'sin error', True, 0, True),
    ('funcionCerrarPantalla lanza una instancia de klass antigua',
     'v = window(True, [], None, u"", True, True); '
     'recorder.fail("funcionCerrarPantalla", Viejo()); action = lambda: v.OnAceptar(None)',
     'sin error', True, 0, True),
    ('funcionCerrarPantalla que no se puede llamar',
     'v = window(True, [], None, u"", True, True); opener.funcionCerrarPantalla = 42; '
     'action = lambda: v.OnAceptar(None)',
     'sin error', True, 0, True),
]


class OddObjectsTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    def test_no_crash_and_the_exception_python_gives(self):
        for case, code, result, destroyed, warnings, alternative in CASES:
            rc, output, errors = subprocess_run(HARNESS % code.replace('\n', '\n    '))
            self.assertEqual((rc, errors), (0, ''), case)
            self.assertEqual(ast.literal_eval(output.strip()),
                             (result, destroyed, warnings, alternative), case)


if __name__ == '__main__':
    unittest.main()
