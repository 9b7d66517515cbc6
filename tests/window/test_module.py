# -*- coding: utf-8 -*-
"""The module: its imports in order, the names it binds, the class, the
names it reads when they are used, a second import after a failed one,
and the one symbol the library exports."""

import ast
import datetime
import os
import sys
import types
import unittest
import weakref

from fixture import (WindowCase, Dialog, T, V, ALTERNATIVE_TITLE, LIBRARY, TRACEBACK_FILE, MODULE_NAME, source_lines,
                     module, app_objects, recorder, run_in_subprocess, vg, wx)
import binaries  # noqa: E402 (tests/support, put on sys.path by fixture)

METHODS = ['__init__', '_init_ctrls', 'OnCloseWindow', 'OnAceptar', 'OnCancelar']

# (statement's module, fromlist, names it binds), in source order
IMPORTS = [
    ('wx', None, ['wx']),
    ('Quimbra.miWx.miFrame', ('MiFrame',), ['MiFrame']),
    ('Quimbra.miWx.miStaticText', ('MiStaticText',), ['MiStaticText']),
    ('Quimbra.miWx.miTextCtrl', ('MiTextCtrl',), ['MiTextCtrl']),
    ('Quimbra.miWx.miBitmapButton', ('MiBitmapButton',), ['MiBitmapButton']),
    ('Quimbra.otrasFunciones', ('OnComprobarNombresConjuntosOAlternativas',),
     ['OnComprobarNombresConjuntosOAlternativas']),
    ('Quimbra.leerDatosFijos', ('DirectorioImagenes',), ['DirectorioImagenes']),
    ('os', None, ['os']),
    ('Quimbra.variablesGlobales', None, ['vg']),
    ('Quimbra.idiomaComplemento', ('_C',), ['_C']),
    ('Quimbra.modelsNuevos', ('Alternativa',), ['Alternativa']),
    ('datetime', ('datetime',), ['datetime']),
    ('Quimbra.funcionesRelacionZelqua', ('cargarAlternativasBorvik',
                                         'actualizarPanelesAlternativas'),
     ['cargarAlternativasBorvik', 'actualizarPanelesAlternativas']),
]
NAMES = [n for _, _, names in IMPORTS for n in names] + ['DialogCambioNombreProducto']

WATCHER = '''
    import __builtin__
    real = __builtin__.__import__
    events = []

    def bound_names():
        m = sys.modules.get(%(module)r)
        return sorted(k for k in vars(m) if not k.startswith('__'))

    class Watched(object):
        def __init__(self, name, obj):
            self.name, self.obj = name, obj

        def __getattr__(self, attribute):
            events.append(('getattr', self.name, attribute, bound_names()))
            return getattr(self.obj, attribute)

    def hook(name, globals=None, locals=None, fromlist=None, level=-1):
        m = sys.modules.get(%(module)r)
        if m is None or globals is not vars(m):
            return real(name, globals, locals, fromlist, level)
        events.append(('import', name, fromlist, level, locals is globals, bound_names()))
        return Watched(name, real(name, globals, locals, fromlist, level))

    __builtin__.__import__ = hook
    try:
        import pyx.Quimbra.panelesComunes.ventanaTituloMedidas as m
    finally:
        __builtin__.__import__ = real
    import datetime
    bound = {}
    for name, value in vars(m).items():
        if isinstance(value, Watched):
            bound[name] = 'what __import__(%%r) gave' %% value.name
        elif value is sys.modules.get('Quimbra.variablesGlobales'):
            bound[name] = 'Quimbra.variablesGlobales'
        elif value is datetime.datetime:
            bound[name] = 'datetime.datetime'
    print repr((events, bound))
'''


class ImportTest(unittest.TestCase):
    maxDiff = None

    def test_imports_in_order_each_name_bound_at_once(self):
        code, output, errors = run_in_subprocess(WATCHER % {'module': MODULE_NAME},
                                                 with_module=False)
        self.assertEqual(code, 0, errors)
        events, bound = ast.literal_eval(output.strip())
        expected, bound_so_far = [], []
        for module_, fromlist, names in IMPORTS:
            expected.append(('import', module_, fromlist, -1, True, sorted(bound_so_far)))
            if module_ == 'Quimbra.variablesGlobales':
                expected.append(('getattr', module_, 'variablesGlobales', sorted(bound_so_far)))
            for name in fromlist or ():
                expected.append(('getattr', module_, name, sorted(bound_so_far)))
                bound_so_far.append(name)
            if not fromlist:
                bound_so_far.extend(names)
        self.assertEqual(events, expected)
        self.assertEqual(bound, {'wx': "what __import__('wx') gave",
                                 'os': "what __import__('os') gave",
                                 'vg': 'Quimbra.variablesGlobales',
                                 'datetime': 'datetime.datetime'})

    def test_names_of_the_module(self):
        self.assertIs(sys.modules[MODULE_NAME], module)
        self.assertEqual(module.__name__, MODULE_NAME)
        self.assertIsNone(module.__doc__)
        self.assertEqual(sorted(n for n in vars(module) if not n.startswith('__')), sorted(NAMES))
        host = lambda path, name: getattr(sys.modules[path], name)
        cases = [
            ('wx', sys.modules['wx']),
            ('MiFrame', host('Quimbra.miWx.miFrame', 'MiFrame')),
            ('MiStaticText', host('Quimbra.miWx.miStaticText', 'MiStaticText')),
            ('MiTextCtrl', host('Quimbra.miWx.miTextCtrl', 'MiTextCtrl')),
            ('MiBitmapButton', host('Quimbra.miWx.miBitmapButton', 'MiBitmapButton')),
            ('OnComprobarNombresConjuntosOAlternativas',
             host('Quimbra.otrasFunciones', 'OnComprobarNombresConjuntosOAlternativas')),
            ('DirectorioImagenes', host('Quimbra.leerDatosFijos', 'DirectorioImagenes')),
            ('os', os),
            ('vg', sys.modules['Quimbra.variablesGlobales']),
            ('_C', host('Quimbra.idiomaComplemento', '_C')),
            ('Alternativa', host('Quimbra.modelsNuevos', 'Alternativa')),
            ('datetime', datetime.datetime),
            ('cargarAlternativasBorvik',
             host('Quimbra.funcionesRelacionZelqua', 'cargarAlternativasBorvik')),
            ('actualizarPanelesAlternativas',
             host('Quimbra.funcionesRelacionZelqua', 'actualizarPanelesAlternativas')),
        ]
        for name, obj in cases:
            self.assertIs(getattr(module, name), obj, name)

    def test_the_class(self):
        self.assertEqual(Dialog.__name__, 'DialogCambioNombreProducto')
        self.assertEqual(Dialog.__bases__, (module.MiFrame,))
        self.assertIs(type(Dialog), type(module.MiFrame))
        self.assertEqual(Dialog.__module__, MODULE_NAME)
        self.assertIsNone(Dialog.__doc__)
        self.assertEqual(sorted(vars(Dialog)), sorted(['__module__', '__doc__'] + METHODS))
        for name in METHODS:
            function = vars(Dialog)[name]
            self.assertEqual(function.__name__, name)
            self.assertIsNone(function.__doc__)
            self.assertIs(getattr(Dialog, name).im_class, Dialog)

    def test_class_made_by_the_metaclass_of_the_frame(self):
        code, output, errors = run_in_subprocess('''
            import Quimbra.miWx.miFrame as miFrame
            seen = []

            class Meta(type):
                def __new__(meta, name, bases, namespace):
                    seen.append((name, bases == (miFrame.MiFrame,), sorted(namespace),
                                 namespace.get('__module__')))
                    return type.__new__(meta, name, bases, namespace)

            miFrame.MiFrame = Meta('MiFrame', (miFrame.MiFrame,), {})
            seen[:] = []
            import pyx.Quimbra.panelesComunes.ventanaTituloMedidas as m
            print repr((seen, type(m.DialogCambioNombreProducto).__name__))
            ''', with_module=False)
        self.assertEqual(code, 0, errors)
        self.assertEqual(ast.literal_eval(output.strip()), (
            [('DialogCambioNombreProducto', True, sorted(['__module__'] + METHODS),
              MODULE_NAME)], 'Meta'))

    def test_exports_only_the_init_function(self):
        # the ELF dynamic symbols or the PE export table, as the library is
        self.assertEqual(binaries.exported_names(LIBRARY), ['initventanaTituloMedidas'])


REIMPORT = '''
    import traceback
    import pyx.Quimbra.panelesComunes as package
    %(break_it)s
    result = {}
    try:
        import pyx.Quimbra.panelesComunes.ventanaTituloMedidas
    except ImportError as error:
        entry = traceback.extract_tb(sys.exc_info()[2])[-1]
        result['error'] = str(error)
        result['entry'] = entry[:3]
    result['in sys.modules'] = %(module)r in sys.modules
    result['in the package'] = hasattr(package, 'ventanaTituloMedidas')
    %(mend)s
    import pyx.Quimbra.panelesComunes.ventanaTituloMedidas as m
    result['names'] = sorted(n for n in vars(m) if not n.startswith('__'))
    result['is the one of sys.modules'] = m is sys.modules[%(module)r]
    v = m.DialogCambioNombreProducto(opener, [])
    v.OnCancelar(None)
    result['opener modal'] = wx.state(opener)['modal']
    print repr(result)
'''


class ReimportTest(unittest.TestCase):
    maxDiff = None

    def test_after_a_failure_the_next_import_starts_afresh(self):
        # (how the host is broken, how it is mended, message, text of the failing line)
        cases = [
            ('import Quimbra.modelsNuevos as broken; stored = broken.Alternativa; '
             'del broken.Alternativa', 'broken.Alternativa = stored',
             'cannot import name Alternativa', 'Quimbra.modelsNuevos'),
            ('import Quimbra.funcionesRelacionZelqua as broken; '
             'stored = broken.actualizarPanelesAlternativas; '
             'del broken.actualizarPanelesAlternativas',
             'broken.actualizarPanelesAlternativas = stored',
             'cannot import name actualizarPanelesAlternativas',
             'Quimbra.funcionesRelacionZelqua'),
            ("sys.modules['Quimbra.otrasFunciones'] = None",
             "del sys.modules['Quimbra.otrasFunciones']",
             'No module named otrasFunciones', 'Quimbra.otrasFunciones'),
            ("stored = sys.modules['wx']; sys.modules['wx'] = None",
             "sys.modules['wx'] = stored", 'No module named wx', '"wx"'),
        ]
        for break_it, mend, message, text in cases:
            code, output, errors = run_in_subprocess(REIMPORT % dict(
                module=MODULE_NAME, break_it=break_it, mend=mend), with_module=False)
            self.assertEqual(code, 0, errors)
            result = ast.literal_eval(output.strip())
            path, line, function = result.pop('entry')
            self.assertEqual((path, function), (TRACEBACK_FILE, 'init ' + MODULE_NAME),
                             break_it)
            self.assertTrue(any(text in l for l in source_lines(line)), (line, text))
            self.assertEqual(result, {
                'error': message, 'in sys.modules': False, 'in the package': False,
                'names': sorted(NAMES), 'is the one of sys.modules': True,
                'opener modal': True}, break_it)


class NamesLookedUpWhenUsedTest(WindowCase):
    """Each module-level name is looked up when it is used: rebinding it on
    the module changes what the window does."""

    def test_each_name(self):
        received = []

        def recording_stub(name, result=None):
            def function(*args, **kwargs):
                received.append((name, args, kwargs))
                return result
            return function

        class FakeFrame(object):
            __init__ = staticmethod(recording_stub('MiFrame.__init__'))

        class OtherAlternative(object):
            pass

        class OwnText(module.MiStaticText):
            pass

        class OwnBox(module.MiTextCtrl):
            pass

        class OwnButton(module.MiBitmapButton):
            pass

        other_vg = types.ModuleType('other_vg')
        other_vg.obraNueva = True
        other_os = types.ModuleType('other_os')
        other_os.path = types.ModuleType('other_os.path')
        other_os.path.join = lambda *parts: '|'.join(parts)
        other_wx = types.ModuleType('other_wx')
        vars(other_wx).update(vars(wx))
        other_wx.MessageBox = recording_stub('MessageBox')

        def build():
            return self.window()

        def accept_taken_name():
            window = self.window(False, [app_objects.NamedSet(u'Nuevo')],
                                 app_objects.NamedSet(u'Viejo'))
            wx.type_into(window.nombreCuadro, u'Nuevo')
            window.OnAceptar(None)
            return window

        def accept_alternative(esProyecto):
            def accept():
                window = self.window(True, [], None, u'', esProyecto, True)
                window.OnAceptar(None)
                with recorder.silenced():
                    return vg.alternativa
            return accept

        cases = [
            ('vg', other_vg, build,
             lambda v: wx.state(v)['title'] == T(ALTERNATIVE_TITLE)),
            ('_C', recording_stub('_C', u'other'), build,
             lambda v: wx.state(v)['title'] == u'other'),
            ('DirectorioImagenes', 'other', build,
             lambda v: v.imagenButtonAceptar._path == os.path.join('other', 'botonAceptar.png')),
            ('os', other_os, build,
             lambda v: v.imagenButtonCancelarOver._path == '%s|botonCerrar_Over.png'
             % module.DirectorioImagenes),
            ('MiFrame', FakeFrame, build,
             lambda v: received[0][:2] == ('MiFrame.__init__', (v, self.opener))),
            ('MiStaticText', OwnText, build, lambda v: type(v.nombreText) is OwnText),
            ('MiTextCtrl', OwnBox, build, lambda v: type(v.nombreCuadro) is OwnBox),
            ('MiBitmapButton', OwnButton, build, lambda v: type(v.buttonCancelar) is OwnButton),
            ('wx', other_wx, accept_taken_name, lambda v: received[0][0] == 'MessageBox'),
            ('OnComprobarNombresConjuntosOAlternativas', recording_stub('check', u'taken'),
             accept_taken_name, lambda v: v.conjuntoOAlternativa.nombre == u'Viejo' and
             received[0][0] == 'check'),
            ('Alternativa', OtherAlternative, accept_alternative(False),
             lambda a: type(a) is OtherAlternative),
            ('actualizarPanelesAlternativas', recording_stub('update'), accept_alternative(True),
             lambda a: received == [('update', (), {})]),
            ('cargarAlternativasBorvik', recording_stub('load'), accept_alternative(True),
             lambda a: received == [('load', (), {})]),
        ]
        for name, replacement, action, check in cases:
            self.reset()
            del received[:]
            original = getattr(module, name)
            self.rebind(name, replacement)
            try:
                self.assertTrue(check(action()), name)
            finally:
                self.rebind(name, original)


class HandlerObjectsTest(WindowCase):

    def test_handler_held_as_a_weak_method(self):
        # A dispatcher holds a handler by weak references to the window and to
        # the method's function (weakref.ref(method.im_func)); a tool marks
        # the function with an attribute. Both work on a def.
        window = self.window()
        handler = window.OnCancelar
        function, owner = weakref.ref(handler.im_func), weakref.ref(handler.im_self)
        handler.im_func.marked = True
        self.addCleanup(delattr, handler.im_func, 'marked')
        function()(owner(), None)
        self.assertEqual(recorder.summary(), [(V, 'MakeModal'), (V, 'Destroy'), ('opener', 'MakeModal')])
        self.assertEqual(vars(Dialog)['OnCancelar'].__dict__, {'marked': True})


if __name__ == '__main__':
    unittest.main()
