# -*- coding: utf-8 -*-
"""The window's constructor: its arguments bound as a Python def binds them,
the attributes it stores, the title, and the calls it makes through the
instance."""

import unittest

from fixture import (WindowCase, Dialog, E, Flag, Method, T, VG, LANG, ALTERNATIVE_TITLE,
                     SET_TITLE, STYLE, shape, current_log, module, app_objects, recorder, wx)


def reference_class():
    """A class of the same name and base whose methods are Python defs with
    the window's parameters; __init__ keeps what it was given."""
    received = []

    def __init__(self, parent, listadoObjetos, conjuntoOAlternativa=None, nombre=u'',
                 esProyecto=False, aplicandoProyecto=False):
        received.append((parent, listadoObjetos, conjuntoOAlternativa, nombre,
                         esProyecto, aplicandoProyecto))

    def _init_ctrls(self, parent):
        pass

    def OnCloseWindow(self, event):
        pass

    def OnAceptar(self, event):
        pass

    def OnCancelar(self, event):
        pass

    namespace = dict(__init__=__init__, _init_ctrls=_init_ctrls, OnCloseWindow=OnCloseWindow,
                     OnAceptar=OnAceptar, OnCancelar=OnCancelar)
    return type('DialogCambioNombreProducto', (module.MiFrame,), namespace), received


def result(call):
    try:
        return ('ok', call())
    except TypeError as error:
        return ('TypeError', str(error))


ATTRIBUTES = ('parent', 'listadoObjetos', 'conjuntoOAlternativa', 'nombre', 'esProyecto',
              'aplicandoProyecto')


class ArgumentsTest(WindowCase):

    def test_constructor_binds_as_a_python_def(self):
        p, l, c = self.opener, recorder.label_as([], 'l'), app_objects.NamedSet(u'C')
        recorder.label_as(c, 'c')
        e, a = recorder.label_as(object(), 'e'), recorder.label_as(object(), 'a')
        n = u'Guardado'
        everything = dict(parent=p, listadoObjetos=l, conjuntoOAlternativa=c, nombre=n,
                          esProyecto=e, aplicandoProyecto=a)
        cases = [
            ((p, l), {}),
            ((p, l, c, n, e, a), {}),
            ((), everything),
            ((p,), dict(aplicandoProyecto=a, listadoObjetos=l)),
            ((p, l, c), dict(esProyecto=e)),
            ((), {u'parent': p, u'listadoObjetos': l}),
            ((), {}),
            ((p,), {}),
            ((), dict(listadoObjetos=l, nombre=n)),
            ((p, l, c, n, e, a, 7), {}),
            ((p, l, c, n, e, a, 7), dict(nombre=n)),
            ((p, l, c, n, e, a, 7), dict(color=1)),
            ((p, l), dict(color=1)),
            ((), dict(color=1)),
            ((p, l), {u'\xf1and\xfa': 1}),
            ((p, l), dict(parent=p)),
            ((p, l, c), dict(conjuntoOAlternativa=c)),
            ((p, l), {1: 2}),
        ]
        Reference, received = reference_class()
        for args, kwargs in cases:
            del received[:]
            recorder.clear_log()
            expected = result(lambda: Reference(*args, **kwargs))
            got = result(lambda: Dialog(*args, **kwargs))
            self.assertEqual(expected[0], got[0], (args, kwargs, got))
            if expected[0] == 'ok':
                window = got[1]
                self.assertEqual(shape(received[0]),
                                 shape(tuple(getattr(window, name) for name in ATTRIBUTES)),
                                 (args, kwargs))
            else:
                self.assertEqual(got, expected, (args, kwargs))
                self.assertEqual(recorder.log, [], (args, kwargs))
                uninitialised = Dialog.__new__(Dialog)
                self.assertEqual(result(lambda: Dialog.__init__(uninitialised, *args, **kwargs)),
                                 expected, (args, kwargs))
                self.assertEqual(vars(uninitialised), {}, (args, kwargs))

    def compare(self, cases):
        Reference, _ = reference_class()
        window, reference = self.window(), Reference.__new__(Reference)
        for method, call in cases:
            recorder.clear_log()
            expected = result(lambda: call(reference, method))
            self.assertEqual(expected[0], 'TypeError')
            self.assertEqual(result(lambda: call(window, method)), expected, method)
            self.assertEqual(recorder.log, [], method)

    def test_methods_bind_as_python_defs(self):
        self.compare([
            ('_init_ctrls', lambda obj, m: getattr(obj, m)()),
            ('_init_ctrls', lambda obj, m: getattr(obj, m)(1, 2)),
            ('OnCloseWindow', lambda obj, m: getattr(obj, m)()),
            ('OnCloseWindow', lambda obj, m: getattr(obj, m)(None, None)),
            ('OnAceptar', lambda obj, m: getattr(obj, m)(evt=None)),
            ('OnAceptar', lambda obj, m: getattr(obj, m)(None, event=None)),
            ('OnCancelar', lambda obj, m: getattr(obj, m)(self=obj)),
        ])

    def test_unbound_calls_as_python_methods(self):
        other = object()
        self.compare([
            ('OnCancelar', lambda obj, m: getattr(type(obj), m)()),
            ('OnCancelar', lambda obj, m: getattr(type(obj), m)(other, None)),
            ('OnAceptar', lambda obj, m: getattr(type(obj), m)(None)),
            ('__init__', lambda obj, m: getattr(type(obj), m)(other, other, [])),
        ])

    def test_defaults(self):
        window = self.window()
        self.assertIsNone(window.conjuntoOAlternativa)
        self.assertIs(type(window.nombre), unicode)
        self.assertEqual(window.nombre, u'')
        self.assertIs(window.esProyecto, False)
        self.assertIs(window.aplicandoProyecto, False)
        self.assertIs(window.parent, self.opener)


class Recorded(Dialog):
    """The window, with its attribute writes logged and its instances kept."""
    made = []

    def __new__(cls, *args, **kwargs):
        window = Dialog.__new__(cls)
        cls.made.append(window)
        return window

    def __setattr__(self, name, value):
        recorder.record(self, 'setattr', (name, value))
        Dialog.__setattr__(self, name, value)


class ConstructionTest(WindowCase):

    def test_attributes_in_order_before_the_frame_and_unchanged(self):
        listing, named_set = recorder.label_as([], 'listing'), app_objects.NamedSet(u'C')
        recorder.label_as(named_set, 'named_set')
        esProyecto, applying = recorder.label_as(object(), 'e'), recorder.label_as(object(), 'a')
        name = u'Guardado'
        Recorded(self.opener, listing, named_set, name, esProyecto, applying)
        self.assertEqual(current_log()[:10], [
            E('Recorded#1', 'setattr', 'listadoObjetos', listing),
            E('Recorded#1', 'setattr', 'conjuntoOAlternativa', named_set),
            E('Recorded#1', 'setattr', 'parent', self.opener),
            E('Recorded#1', 'setattr', 'nombre', name),
            E('Recorded#1', 'setattr', 'esProyecto', esProyecto),
            E('Recorded#1', 'setattr', 'aplicandoProyecto', applying),
            E(VG, 'getattr', 'obraNueva'),
            E(LANG, '_C', SET_TITLE),
            E('Recorded#1', '__init__', self.opener, title=T(SET_TITLE), size=(700, 200),
              style=STYLE),
            E('Recorded#1', 'Centre'),
        ])
        self.assertIs(recorder.log[3].args[1], name)
        self.assertEqual(current_log()[-1], E('Recorded#1', 'Bind', wx.EVT_CLOSE,
                                              Method('Recorded#1', 'OnCloseWindow')))

    def test_title_follows_the_truth_of_obraNueva(self):
        cases = [(True, ALTERNATIVE_TITLE), (1, ALTERNATIVE_TITLE), (u'x', ALTERNATIVE_TITLE),
                 ([0], ALTERNATIVE_TITLE), (False, SET_TITLE), (None, SET_TITLE),
                 (0, SET_TITLE), ('', SET_TITLE), ([], SET_TITLE)]
        for value, title in cases:
            self.reset()
            window = self.window(value)
            self.assertEqual(wx.state(window)['title'], T(title), value)
        for truth, title in ((True, ALTERNATIVE_TITLE), (False, SET_TITLE)):
            self.reset()
            flag = Flag(truth, truth, truth)
            window = self.window(flag)
            self.assertEqual(wx.state(window)['title'], T(title))
            self.assertEqual(flag.truth_tests, 3)

    def test_what_the_frame_receives(self):
        Recorded(self.opener, [])
        init_entry = [e for e in recorder.log if e.method == '__init__'][0]
        self.assertEqual(init_entry.args, (self.opener,))
        self.assertEqual(sorted(init_entry.kwargs), ['size', 'style', 'title'])
        self.assertIs(type(init_entry.kwargs['size']), tuple)
        self.assertEqual(init_entry.kwargs['size'], (700, 200))
        self.assertEqual(wx.state(init_entry.obj)['style'],
                         wx.DEFAULT_FRAME_STYLE | wx.FRAME_FLOAT_ON_PARENT)
        self.assertEqual(wx.state(init_entry.obj)['centred'], wx.BOTH)

    def test_calls_on_self_go_through_the_instance(self):
        class Own(Dialog):
            def Centre(self, *args, **kwargs):
                recorder.record(self, 'own Centre', args, kwargs)

            def _init_ctrls(self, parent):
                recorder.record(self, 'own _init_ctrls', (parent,))
                Dialog._init_ctrls(self, parent)

            def Bind(self, *args, **kwargs):
                recorder.record(self, 'own Bind', args, kwargs)

            def OnCloseWindow(self, event):
                pass

            def OnAceptar(self, event):
                pass

            def OnCancelar(self, event):
                pass

        Own(self.opener, [])
        logged = current_log()
        self.assertEqual(logged[3:5], [E('Own#1', 'own Centre'),
                                       E('Own#1', 'own _init_ctrls', self.opener)])
        self.assertIs(recorder.log[4].args[0], self.opener)
        self.assertEqual([e for e in logged if e[1] in ('Centre', 'Bind')], [
            E('MiBitmapButton#1', 'Bind', wx.EVT_BUTTON, Method('Own#1', 'OnAceptar', 'Own')),
            E('MiBitmapButton#2', 'Bind', wx.EVT_BUTTON,
              Method('Own#1', 'OnCancelar', 'Own'))])
        self.assertEqual(logged[-1], E('Own#1', 'own Bind', wx.EVT_CLOSE,
                                       Method('Own#1', 'OnCloseWindow', 'Own')))

    def test_a_failure_comes_out_as_it_is_and_leaves_what_was_done(self):
        # (call made to fail, whose, attributes already there)
        cases = [
            ('_C', LANG, ATTRIBUTES),
            ('__init__', 'Recorded#1', ATTRIBUTES),
            ('Centre', 'Recorded#1', ATTRIBUTES),
            ('__init__', 'MiTextCtrl#1', ATTRIBUTES + ('vbox', 'nombreText')),
            ('Bind', 'Recorded#1', ATTRIBUTES + ('nombreCuadro', 'buttonCancelar')),
        ]
        for method, who, present in cases:
            self.reset()
            del Recorded.made[:]
            failure = RuntimeError('%s fails' % method)
            recorder.fail(method, failure, who=who)
            with self.assertRaises(RuntimeError) as caught:
                Recorded(self.opener, [])
            self.assertIs(caught.exception, failure)
            self.assertEqual(recorder.summary()[-1], (who, method))
            window = Recorded.made[-1]
            for name in present:
                self.assertTrue(hasattr(window, name), (method, who, name))


if __name__ == '__main__':
    unittest.main()
