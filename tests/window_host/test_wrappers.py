# -*- coding: utf-8 -*-
"""The host's window wrappers, run on the recording `wx` double."""

import os
import unittest

import paths  # noqa: F401  (sys.path)
import recorder
import wx
from Quimbra.miWx.miBitmapButton import MiBitmapButton
from Quimbra.miWx.miFrame import MiFrame
from Quimbra.miWx.miStaticText import MiStaticText
from Quimbra.miWx.miTextCtrl import MiTextCtrl

WARNING = u'Indique un nombre'


class WithWindow(unittest.TestCase):
    def setUp(self):
        recorder.reset()
        self.window = wx.Frame(None)
        recorder.clear_log()


class MiTextCtrlTest(WithWindow):
    def box(self, text):
        box = MiTextCtrl(self.window, id=0, value=u'')
        wx.type_into(box, text)
        return box

    def test_validated_read(self):
        # typed text, returned value, mensajeError afterwards
        cases = [
            (u'', WARNING, WARNING),
            (u'   ', WARNING, WARNING),
            (u' \t\n ', WARNING, WARNING),
            (u'Mi casa\nnueva', WARNING, WARNING),
            (u'Mi casa\r\n', WARNING, WARNING),
            (u'Alternativa 1', u'Alternativa 1', None),
            (u'  con blancos  ', u'  con blancos  ', None),
            (u'x', u'x', None),
        ]
        for text, returned, message in cases:
            box = self.box(text)
            self.assertEqual(box.GetValue(mensajeError=WARNING), returned,
                             repr(text))
            self.assertEqual(box.mensajeError, message, repr(text))

    def test_plain_read_does_not_validate(self):
        box = self.box(u'')
        self.assertIsNone(box.mensajeError)
        self.assertEqual(box.GetValue(), u'')
        self.assertIsNone(box.mensajeError)

    def test_an_accepted_read_clears_the_earlier_refusal(self):
        box = self.box(u'')
        box.GetValue(mensajeError=WARNING)
        wx.type_into(box, u'Nombre')
        self.assertEqual(box.GetValue(mensajeError=WARNING), u'Nombre')
        self.assertIsNone(box.mensajeError)

    def test_arguments_reach_wx_as_given(self):
        size = wx.Size(50, 41)
        recorder.clear_log()
        MiTextCtrl(self.window, id=0, size=size, value=u'',
                   style=wx.TE_MULTILINE | wx.TE_WORDWRAP)
        self.assertEqual(recorder.log[-1], (
            'MiTextCtrl#1', '__init__', (self.window,),
            {'id': 0, 'size': size, 'value': u'',
             'style': wx.TE_MULTILINE | wx.TE_WORDWRAP}))


class MiBitmapButtonTest(WithWindow):
    def setUp(self):
        WithWindow.setUp(self)
        self.normal = wx.Bitmap(os.path.join(paths.PICTURES, 'botonAceptar.png'))
        self.hover = wx.Bitmap(os.path.join(paths.PICTURES, 'botonAceptar_Over.png'))

    def test_shows_the_hover_picture_only_under_the_pointer(self):
        button = MiBitmapButton(self.window, id=-1, bitmap=self.normal,
                                bitmapOver=self.hover,
                                size=self.normal.GetSize())
        for inside, expected in [(False, self.normal), (True, self.hover),
                                 (False, self.normal)]:
            wx.point_at(button, inside)
            self.assertIs(wx.shown_bitmap(button), expected, inside)
        self.assertIs(button.bitmapOver, self.hover)
        self.assertEqual(button.GetSize(), (32, 32))

    def test_without_a_hover_picture_the_normal_one_shows(self):
        button = MiBitmapButton(self.window, -1, self.normal)
        wx.point_at(button)
        self.assertIs(wx.shown_bitmap(button), self.normal)
        self.assertIsNone(button.bitmapOver)

    def test_wx_does_not_receive_bitmapOver(self):
        recorder.clear_log()
        button = MiBitmapButton(self.window, id=-1, bitmap=self.normal,
                                bitmapOver=self.hover)
        self.assertEqual(recorder.calls(button, '__init__')[0][2:],
                         ((self.window,), {'id': -1, 'bitmap': self.normal,
                                           'style': wx.BU_AUTODRAW | wx.BORDER_NONE}))

    def test_the_picture_is_drawn_without_the_button_frame(self):
        # style given by keyword, by position, or not at all
        for args, kwargs, style in [
                ((), {}, wx.BU_AUTODRAW | wx.BORDER_NONE),
                ((), {'style': wx.BU_EXACTFIT}, wx.BU_EXACTFIT | wx.BORDER_NONE),
                ((-1, self.normal, wx.DefaultPosition, wx.DefaultSize, 0), {}, wx.BORDER_NONE)]:
            if not args:
                kwargs = dict(kwargs, bitmap=self.normal)
            button = MiBitmapButton(self.window, *args, **kwargs)
            self.assertEqual(wx.state(button)['style'], style, (args, kwargs))

    def test_a_press_reaches_its_handler(self):
        button = MiBitmapButton(self.window, bitmap=self.normal,
                                bitmapOver=self.hover)
        presses = []
        button.Bind(wx.EVT_BUTTON, presses.append)
        self.assertTrue(wx.fire(button, wx.EVT_BUTTON))
        self.assertEqual(len(presses), 1)


class ClassicTwoEightTest(WithWindow):
    """The wrappers use only names that classic wxPython 2.8 has too."""

    def test_each_wrapper_works_without_the_newer_names(self):
        normal = wx.Bitmap(os.path.join(paths.PICTURES, 'botonAceptar.png'))
        hover = wx.Bitmap(os.path.join(paths.PICTURES, 'botonAceptar_Over.png'))
        with wx.classic_2_8():
            self.assertFalse(hasattr(wx.BitmapButton, 'SetBitmapCurrent'))
            button = MiBitmapButton(self.window, bitmap=normal, bitmapOver=hover)
            wx.point_at(button)
            self.assertIs(wx.shown_bitmap(button), hover)
            MiStaticText(self.window, -1, u'').SetFormatoTextoGrande()
            box = MiTextCtrl(self.window, value=u'')
            box.SetFormatoTextoTitulo()
            self.assertEqual(box.GetValue(mensajeError=WARNING), WARNING)
            MiFrame(self.window).MakeModal(True)
        self.assertTrue(hasattr(wx.BitmapButton, 'SetBitmapCurrent'))


class MiFrameTest(unittest.TestCase):
    def setUp(self):
        recorder.reset()

    def test_chains_to_wx_frame_and_keeps_parent(self):
        class OwnFrame(MiFrame):
            def __init__(self, parent):
                self.parent = parent
                MiFrame.__init__(self, parent, title=u'T', size=(700, 200),
                                 style=wx.DEFAULT_FRAME_STYLE |
                                 wx.FRAME_FLOAT_ON_PARENT)

        parent = wx.Frame(None)
        window = OwnFrame(parent)
        self.assertIs(window.parent, parent)
        self.assertEqual(recorder.calls(window, '__init__')[0][2], (
            parent, -1, u'T', wx.DefaultPosition, (700, 200),
            wx.DEFAULT_FRAME_STYLE | wx.FRAME_FLOAT_ON_PARENT, 'frame'))
        self.assertEqual(window.GetTitle(), u'T')

    def test_make_modal_toggles_the_other_windows(self):
        parent, window = wx.Frame(None), MiFrame(None)
        window.MakeModal(True)
        self.assertFalse(parent.IsEnabled())
        window.MakeModal(False)
        self.assertTrue(parent.IsEnabled())


class FormatsTest(WithWindow):
    def test_big_text_is_bold_and_larger_than_normal(self):
        text = MiStaticText(self.window, -1, u'')
        text.SetFormatoTextoGrande()
        font = text.GetFont()
        self.assertEqual(font.GetWeight(), wx.FONTWEIGHT_BOLD)
        self.assertGreater(font.GetPointSize(),
                           wx.NORMAL_FONT.GetPointSize())


if __name__ == '__main__':
    unittest.main()
