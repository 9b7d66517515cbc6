# -*- coding: utf-8 -*-
"""No reference is kept or lost: thousands of constructions, refused calls
and handler runs on every path leave the reference counts of what the
window was given where they were, free every window and keep the number of
objects the collector sees steady."""

import gc
import sys
import unittest
import weakref

from fixture import (WindowCase, Dialog, EqualToTrue, V, otrasFunciones, app_objects, recorder,
                     vg, wx)

ROUNDS = 2000


class ReferencesTest(WindowCase):

    def setUp(self):
        WindowCase.setUp(self)
        self.listing = [app_objects.NamedSet(u'Ocupado')]
        self.named_set = app_objects.NamedSet(u'Viejo')
        self.name = u''.join([u'Guar', u'dado'])
        self.text = u''.join([u'Nue', u'vo'])
        self.esProyecto, self.applying = EqualToTrue(), EqualToTrue()
        self.the_project, self.the_copy = object(), app_objects.NamedSet(u'copy')
        self.the_copy.aplicarACasoBase = lambda: None
        self.alive = []

    def watched(self):
        return [self.opener, self.listing, self.named_set, self.name, self.text,
                self.esProyecto, self.applying, self.the_project, self.the_copy, Dialog,
                Dialog.OnAceptar.im_func]

    def window(self, alternative=False, *args):
        with recorder.silenced():
            vg.obraNueva = alternative
            vg.proyecto, vg.alternativaCopia = self.the_project, self.the_copy
        window = Dialog(self.opener, self.listing, *args)
        self.alive.append(weakref.ref(window))
        return window

    def scenarios(self):
        s = self

        def build_set():
            s.window(False, s.named_set, s.name, s.esProyecto, s.applying)

        def build_alternative():
            s.window(True, s.named_set, s.name, s.esProyecto, s.applying)

        def refusals():
            for args, kwargs in [((s.opener, s.listing, s.named_set, s.name, 1, 2, 3), {}),
                                 ((s.opener, s.listing), dict(color=s.name)),
                                 ((s.opener, s.listing), dict(parent=s.opener)),
                                 ((s.opener,), dict(nombre=s.name))]:
                try:
                    Dialog(*args, **kwargs)
                except TypeError:
                    sys.exc_clear()

        def accept(alternative, text, *args, **options):
            def scenario():
                window = s.window(alternative, *args)
                if 'fail' in options:
                    recorder.fail(options['fail'], who=options.get('who'))
                if 'answer' in options:
                    otrasFunciones.answer = options['answer']
                wx.type_into(window.nombreCuadro, text)
                try:
                    window.OnAceptar(None)
                except options.get('error', ()):
                    sys.exc_clear()
                s.named_set.nombre = u'Viejo'
            return scenario

        def close(how):
            def scenario():
                how(s.window())
            return scenario

        return [
            ('build a set', build_set),
            ('build an alternative', build_alternative),
            ('arguments refused', refusals),
            ('read refused', accept(False, u' ', s.named_set)),
            ('set name taken', accept(False, u'Ocupado', s.named_set)),
            ('set renamed', accept(False, s.text, s.named_set)),
            ('set unchanged', accept(False, u'Viejo', s.named_set)),
            ('alternative name taken', accept(True, u'Ocupado')),
            ('alternative and wizard', accept(True, s.text)),
            ('project applied, closing fails',
             accept(True, s.text, None, s.name, s.esProyecto, s.applying,
                    fail='funcionCerrarPantalla')),
            ('project not applied', accept(True, s.text, None, s.name, True, False)),
            ('an answer of its own', accept(True, s.text, answer=s.esProyecto)),
            ('no set', accept(False, s.text, None, error=AttributeError)),
            ('Destroy fails', accept(False, s.text, s.named_set, fail='Destroy', who=V,
                                    error=RuntimeError)),
            ('close box', close(lambda v: wx.fire(v, wx.EVT_CLOSE))),
            ('cancel button', close(lambda v: wx.fire(v.buttonCancelar, wx.EVT_BUTTON))),
        ]

    def round(self, scenario):
        scenario()
        self.reset(self.opener)

    def test_no_leak_on_any_path(self):
        for name, scenario in self.scenarios():
            self.round(scenario)
            del self.alive[:]
            gc.collect()
            counts = [sys.getrefcount(obj) for obj in self.watched()]
            singletons = [sys.getrefcount(obj) for obj in (None, True, False)]
            objects = len(gc.get_objects())
            for _ in range(ROUNDS):
                self.round(scenario)
            gc.collect()
            self.assertEqual([sys.getrefcount(obj) for obj in self.watched()], counts,
                             name)
            now = [sys.getrefcount(obj) for obj in (None, True, False)]
            for before, after in zip(singletons, now):
                self.assertLess(abs(after - before), ROUNDS / 10, name)
            self.assertEqual([r for r in self.alive if r() is not None], [], name)
            del self.alive[:]
            self.assertLess(abs(len(gc.get_objects()) - objects), ROUNDS / 10, name)


if __name__ == '__main__':
    unittest.main()
