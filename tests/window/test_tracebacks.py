# -*- coding: utf-8 -*-
"""The traceback entries a failure gains on its way through the window's
methods: the method's dotted name, the module's source path and the line
of the statement that failed."""

import sys
import unittest

from fixture import (WindowCase, Dialog, SET_TITLE, CLASS_NAME, TRACEBACK_FILE, V, module_entries,
                     source_lines, app_objects, recorder, wx)


class TracebacksTest(WindowCase):

    def test_entries_of_each_method(self):
        def with_no_set():
            window = self.window(False, [], None)
            wx.type_into(window.nombreCuadro, u'Nuevo')
            return window

        def with_a_set():
            window = self.window(False, [], app_objects.NamedSet(u'Viejo'))
            wx.type_into(window.nombreCuadro, u'Nuevo')
            return window

        # (preparation returning the window, what fails, the action,
        #  expected entries outermost first: (method, text of its line or None))
        cases = [
            (lambda: None, None, lambda v: Dialog(self.opener), []),
            (lambda: None, ('_C', None), lambda v: Dialog(self.opener, []),
             [('__init__', SET_TITLE)]),
            (lambda: None, ('__init__', 'MiTextCtrl'), lambda v: Dialog(self.opener, []),
             [('__init__', '_init_ctrls'), ('_init_ctrls', None)]),
            (with_no_set, None, lambda v: v.OnAceptar(None), [('OnAceptar', '"nombre"')]),
            (with_no_set, None, lambda v: wx.fire(v.buttonAceptar, wx.EVT_BUTTON),
             [('OnAceptar', '"nombre"')]),
            (with_a_set, ('Destroy', V), lambda v: v.OnAceptar(None),
             [('OnAceptar', None), ('OnCloseWindow', 'Destroy')]),
            (self.window, ('Destroy', V), lambda v: wx.fire(v, wx.EVT_CLOSE),
             [('OnCloseWindow', 'Destroy')]),
            (self.window, ('MakeModal', 'opener'), lambda v: v.OnCancelar(None),
             [('OnCancelar', None), ('OnCloseWindow', 'MakeModal')]),
            (self.window, ('MakeModal', 'opener'),
             lambda v: wx.fire(v.buttonCancelar, wx.EVT_BUTTON),
             [('OnCancelar', None), ('OnCloseWindow', 'MakeModal')]),
        ]
        for n, (prepare, failure, action, expected) in enumerate(cases):
            self.reset()
            window = prepare()
            if failure:
                recorder.fail(failure[0], who=failure[1])
            try:
                action(window)
            except (RuntimeError, AttributeError, TypeError):
                tb = sys.exc_info()[2]
            else:
                self.fail('case %d does not fail' % n)
            entries = module_entries(tb)
            self.assertEqual([name for name, _ in entries],
                             [CLASS_NAME + '.' + method for method, _ in expected], n)
            for (name, line), (_, text) in zip(entries, expected):
                lines = source_lines(line)
                self.assertTrue(line > 0 and any(l.strip() for l in lines), (n, name, line))
                if text:
                    self.assertTrue(any(text in l for l in lines), (n, name, line, text))
            del tb

    def test_entries_between_the_caller_and_what_fails(self):
        window = self.window()
        recorder.fail('Destroy', who=V)
        try:
            window.OnCancelar(None)
        except RuntimeError:
            import traceback
            files = [entry[0] for entry in traceback.extract_tb(sys.exc_info()[2])]
        self.assertEqual(files[0], __file__.replace('.pyc', '.py'))
        self.assertEqual(files[1:3], [TRACEBACK_FILE, TRACEBACK_FILE])
        self.assertTrue(files[3].endswith('wx.py'), files)

    def test_frames_behind_each_entry(self):
        # Each entry stands for its method's frame: behind it the method's
        # caller (the test, or the method that called it), as behind the
        # frame of the rendering's method.
        window = self.window()
        recorder.fail('Destroy', who=V)
        try:
            window.OnCancelar(None)
        except RuntimeError:
            tb = sys.exc_info()[2].tb_next
            behind = []
            while tb.tb_frame.f_code.co_filename == TRACEBACK_FILE:
                behind.append(tb.tb_frame.f_back.f_code.co_name)
                tb = tb.tb_next
        self.assertEqual(behind, ['test_frames_behind_each_entry', 'OnCancelar'])


if __name__ == '__main__':
    unittest.main()
