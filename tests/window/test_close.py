# -*- coding: utf-8 -*-
"""Closing the window: the close box, the cancel button and a direct call
all run OnCloseWindow's three calls in order, and let every failure
through."""

import sys
import unittest

from fixture import WindowCase, Dialog, E, V, current_log, recorder, wx

CLOSING = [E(V, 'MakeModal', False), E(V, 'Destroy'), E('opener', 'MakeModal', True)]

# ways to close: (name, how)
WAYS = [
    ('close box', lambda v: wx.fire(v, wx.EVT_CLOSE)),
    ('cancel button', lambda v: wx.fire(v.buttonCancelar, wx.EVT_BUTTON)),
    ('OnCancelar', lambda v: v.OnCancelar(object())),
    ('OnCancelar by keyword', lambda v: v.OnCancelar(event=object())),
    ('OnCloseWindow(None)', lambda v: v.OnCloseWindow(None)),
]


class CloseTest(WindowCase):

    def test_the_three_calls_in_order(self):
        for name, close in WAYS:
            for alternative in (False, True):
                self.reset()
                window = self.window(alternative)
                wx.type_into(window.nombreCuadro, u'Lo que sea')
                close(window)
                self.assertEqual(current_log(), CLOSING, name)
                self.assertTrue(wx.state(window)['destroyed'], name)
                self.assertTrue(wx.state(self.opener)['modal'], name)
                self.assertEqual(wx.top_level_windows(), [self.opener], name)
                self.assertIs(window.parent, self.opener)

    def test_failures_are_not_caught(self):
        # (what fails, the log up to it)
        failures = [
            (lambda: recorder.fail('MakeModal', who=V), CLOSING[:1]),
            (lambda: recorder.fail('Destroy', who=V), CLOSING[:2]),
            (lambda: recorder.fail('MakeModal', who='opener'), CLOSING),
        ]
        for name, close in WAYS:
            for fail, expected in failures:
                self.reset()
                window = self.window()
                fail()
                self.assertRaises(RuntimeError, close, window)
                self.assertEqual(current_log(), expected, name)
                self.assertFalse(wx.state(self.opener)['modal'], name)

    def test_opener_without_MakeModal_fails_after_the_destroy(self):
        for name, close in WAYS:
            self.reset(make_opener=lambda: wx.Window(None))
            window = self.window()
            with self.assertRaises(AttributeError) as caught:
                close(window)
            self.assertIn("'MakeModal'", str(caught.exception), name)
            self.assertEqual(current_log(), CLOSING[:2], name)
            self.assertTrue(wx.state(window)['destroyed'], name)

    def test_cancel_and_close_go_through_the_instance(self):
        received = []

        class Own(Dialog):
            def OnCloseWindow(self, event):
                received.append(event)

        for name, close in WAYS[:-1]:
            del received[:]
            self.reset()
            with recorder.silenced():
                window = Own(self.opener, [])
            close(window)
            self.assertEqual(len(received), 1, name)
            if name == 'close box':
                self.assertIsInstance(received[0], wx.CloseEvent)
            else:
                self.assertIsNone(received[0], name)
            self.assertEqual(recorder.log, [], name)


    # A trace function that unbinds the handlers' `event` at their 'call'
    # event (del frame.f_locals['event'], which the trampoline writes back
    # to the frame): their source never reads it, so they close as ever.
    # Listed in the README as staying, kept as an expected failure: the
    # entry (pyl/handover.cpp) raises UnboundLocalError for any parameter
    # unbound when the body starts; a fix needs the method's declaration to say which parameters its body
    # reads, and where (before or after what effects), so that the entry
    # checks those only, or bodies that take an unbound parameter as NULL
    # and raise where the source would read it.
    @unittest.expectedFailure
    def test_event_unbound_by_a_tracer(self):
        def tracer(frame, event, arg):
            if event == 'call' and frame.f_code.co_name in ('OnCancelar', 'OnCloseWindow'):
                del frame.f_locals['event']
        for name, close in WAYS[2:]:
            self.reset()
            window = self.window()
            sys.settrace(tracer)
            try:
                close(window)
            finally:
                sys.settrace(None)
            self.assertEqual(current_log(), CLOSING, name)


if __name__ == '__main__':
    unittest.main()
