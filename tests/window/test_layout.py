# -*- coding: utf-8 -*-
"""What the constructor and _init_ctrls build: pictures, controls, captions,
the dated default name, tooltips, bindings and sizers, in the order the
calls are made."""

import datetime
import os
import shutil
import struct
import tempfile
import unittest

from fixture import (WindowCase, Dialog, DirectorioImagenes, E, Method, Ref, FixedClock, T,
                     SizeOf, VG, LANG, ALTERNATIVE_TITLE, SET_TITLE, SET_CAPTION, PATTERN,
                     ACCEPT_TIP, CANCEL_TIP, DATE_FORMAT, png, current_log, app_objects, recorder,
                     idiomaComplemento, vg, wx)

MOMENT = datetime.datetime(2025, 11, 5, 9, 7, 3)


class Recorded(Dialog):
    """The window with its attribute writes logged."""

    def __setattr__(self, name, value):
        recorder.record(self, 'setattr', (name, value))
        Dialog.__setattr__(self, name, value)


def png_size(path):
    with open(path, 'rb') as stream:
        return struct.unpack('>II', stream.read(24)[16:24])


def construction_log(v, opener, values, alternative, stamp=None):
    """The log of building window v in the given mode; stamp is the
    date text of the default name."""
    listing, named_set, name, esProyecto, applying = values
    title = ALTERNATIVE_TITLE if alternative else SET_TITLE
    caption = ALTERNATIVE_TITLE if alternative else SET_CAPTION
    entries = [
        E(v, 'setattr', 'listadoObjetos', listing),
        E(v, 'setattr', 'conjuntoOAlternativa', named_set),
        E(v, 'setattr', 'parent', opener),
        E(v, 'setattr', 'nombre', name),
        E(v, 'setattr', 'esProyecto', esProyecto),
        E(v, 'setattr', 'aplicandoProyecto', applying),
        E(VG, 'getattr', 'obraNueva'),
        E(LANG, '_C', title),
        E(v, '__init__', opener, title=T(title), size=(700, 200),
          style=wx.DEFAULT_FRAME_STYLE | wx.FRAME_FLOAT_ON_PARENT),
        E(v, 'Centre'),
    ]
    for n, (attribute, file_name) in enumerate([
            ('imagenButtonAceptar', 'botonAceptar.png'),
            ('imagenButtonAceptarOver', 'botonAceptar_Over.png'),
            ('imagenButtonCancelar', 'botonCerrar.png'),
            ('imagenButtonCancelarOver', 'botonCerrar_Over.png')], 1):
        entries += [E('Bitmap#%d' % n, '__init__', os.path.join(DirectorioImagenes, file_name)),
                    E(v, 'setattr', attribute, Ref('Bitmap#%d' % n))]
    entries += [
        E('BoxSizer#1', '__init__', wx.VERTICAL),
        E(v, 'setattr', 'vbox', Ref('BoxSizer#1')),
        E('BoxSizer#1', 'Add', (-1, 20)),
        E('BoxSizer#2', '__init__', wx.HORIZONTAL),
        E('MiStaticText#1', '__init__', Ref(v), -1, u''),
        E(v, 'setattr', 'nombreText', Ref('MiStaticText#1')),
        E(VG, 'getattr', 'obraNueva'),
        E(LANG, '_C', caption),
        E('MiStaticText#1', 'SetLabel', T(caption)),
        E('MiStaticText#1', 'SetFormatoTextoGrande'),
        E('BoxSizer#2', 'Add', Ref('MiStaticText#1'), flag=wx.EXPAND | wx.RIGHT, border=10),
        E('Size#1', '__init__', 50, 41),
        E('MiTextCtrl#1', '__init__', Ref(v), id=0, size=Ref('Size#1'), value=u'',
          style=wx.TE_MULTILINE | wx.TE_WORDWRAP),
        E(v, 'setattr', 'nombreCuadro', Ref('MiTextCtrl#1')),
        E(VG, 'getattr', 'obraNueva'),
    ]
    if alternative:
        entries += [
            E(LANG, '_C', PATTERN),
            E('MiTextCtrl#1', 'SetValue', T(PATTERN) % stamp),
            E('MiTextCtrl#1', 'SetInsertionPointEnd'),
        ]
    entries += [
        E('MiTextCtrl#1', 'SetFormatoTextoTitulo'),
        E('BoxSizer#2', 'Add', Ref('MiTextCtrl#1'), proportion=1, flag=wx.EXPAND),
        E('BoxSizer#1', 'Add', Ref('BoxSizer#2'), flag=wx.LEFT | wx.RIGHT | wx.EXPAND, border=10),
        E('BoxSizer#1', 'Add', (-1, 50)),
        E('BoxSizer#3', '__init__', wx.HORIZONTAL),
    ]
    for n, (attribute, picture, hover, tip, handler, extra) in enumerate([
            ('buttonAceptar', 'Bitmap#1', 'Bitmap#2', ACCEPT_TIP, 'OnAceptar', {}),
            ('buttonCancelar', 'Bitmap#3', 'Bitmap#4', CANCEL_TIP, 'OnCancelar',
             dict(flag=wx.LEFT, border=10))], 1):
        button = 'MiBitmapButton#%d' % n
        size = png_size(os.path.join(DirectorioImagenes, 'botonAceptar.png' if n == 1
                                     else 'botonCerrar.png'))
        entries += [
            E(picture, 'GetSize'),
            E(button, '__init__', Ref(v), id=-1, bitmap=Ref(picture), bitmapOver=Ref(hover),
              size=SizeOf(*size)),
            E(v, 'setattr', attribute, Ref(button)),
            E(LANG, '_C', tip),
            E('ToolTip#%d' % n, '__init__', T(tip)),
            E(button, 'SetToolTip', Ref('ToolTip#%d' % n)),
            E(button, 'Bind', wx.EVT_BUTTON, Method(v, handler)),
            E('BoxSizer#3', 'Add', Ref(button), **extra),
        ]
    return entries + [
        E('BoxSizer#1', 'Add', Ref('BoxSizer#3'),
          flag=wx.RIGHT | wx.TOP | wx.BOTTOM | wx.ALIGN_RIGHT, border=10),
        E(v, 'SetSizer', Ref('BoxSizer#1')),
        E(v, 'Bind', wx.EVT_CLOSE, Method(v, 'OnCloseWindow')),
    ]


class LayoutTest(WindowCase):

    def build(self, alternative, klass=Recorded):
        clock = FixedClock(MOMENT)
        self.rebind('datetime', clock)
        with recorder.silenced():
            vg.obraNueva = alternative
        values = (recorder.label_as([], 'listing'),
                  recorder.label_as(app_objects.NamedSet(u'C'), 'c'), u'Guardado',
                  recorder.label_as(object(), 'e'), recorder.label_as(object(), 'a'))
        recorder.clear_log()
        window = klass(self.opener, *values)
        return window, values, clock

    def test_whole_log_of_each_mode(self):
        for alternative in (False, True):
            self.reset()
            window, values, clock = self.build(alternative)
            self.assertEqual(current_log(), construction_log(
                'Recorded#1', self.opener, values, alternative, '05/11/25 - 09:07:03 h'))
            self.assertEqual(clock.calls, [((), {})] if alternative else [])
            box = wx.state(window.nombreCuadro)
            self.assertNotIn(u'Guardado', box['value'])
            self.assertEqual(box['insertion_point'], len(box['value']))
            self.assertIs(wx.state(window)['sizer'], window.vbox)

    def test_any_parent_given_to_init_ctrls_gives_the_same(self):
        others = []

        class OtherParent(Recorded):
            def _init_ctrls(self, parent):
                Dialog._init_ctrls(self, others[0])

        for alternative in (False, True):
            self.reset()
            self.build(alternative)
            usual = current_log()
            for other in (None, 42, object(), app_objects.Opener()):
                others[:] = [other]
                self.reset(self.opener)
                self.build(alternative, OtherParent)
                self.assertEqual(repr(current_log()).replace('OtherParent', 'Recorded'),
                                 repr(usual), other)

    def test_default_name_holds_the_clock_time(self):
        before = datetime.datetime.now().replace(microsecond=0)
        window = self.window(True)
        after = datetime.datetime.now()
        value = wx.state(window.nombreCuadro)['value']
        prefix, suffix = T(PATTERN).split(u'%s')
        self.assertTrue(value.startswith(prefix) and value.endswith(suffix), value)
        stamp = value[len(prefix):len(value) - len(suffix)]
        self.assertRegexpMatches(stamp, r'^\d\d/\d\d/\d\d - \d\d:\d\d:\d\d h$')
        moment = datetime.datetime.strptime(stamp, DATE_FORMAT)
        self.assertTrue(before <= moment <= after, (before, moment, after))

    def test_default_name_follows_the_translated_pattern(self):
        cases = [
            (datetime.datetime(2025, 11, 5, 9, 7, 3), u'Alternativa %s',
             u'Alternativa 05/11/25 - 09:07:03 h'),
            (datetime.datetime(2030, 12, 31, 23, 59, 59), u'Alternativa %s',
             u'Alternativa 31/12/30 - 23:59:59 h'),
            (datetime.datetime(2001, 2, 3, 0, 0, 0), u'%s (nueva)',
             u'03/02/01 - 00:00:00 h (nueva)'),
        ]
        for moment, pattern, expected in cases:
            self.reset()
            idiomaComplemento.table[PATTERN] = pattern
            self.rebind('datetime', FixedClock(moment))
            window = self.window(True)
            value = wx.state(window.nombreCuadro)['value']
            self.assertIs(type(value), unicode)
            self.assertEqual(value, expected)

    def test_each_button_has_the_size_of_its_normal_picture(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        for file_name, size in [('botonAceptar.png', (40, 30)),
                                ('botonAceptar_Over.png', (41, 31)),
                                ('botonCerrar.png', (42, 32)),
                                ('botonCerrar_Over.png', (43, 33))]:
            png(os.path.join(folder, file_name), *size)
        cases = [(folder, (40, 30), (42, 32)),
                 (os.path.join(folder, 'missing'), (-1, -1), (-1, -1))]
        for folder_path, accept, cancel in cases:
            self.rebind('DirectorioImagenes', folder_path)
            window = self.window()
            self.assertEqual(wx.state(window.buttonAceptar)['size'], accept)
            self.assertEqual(wx.state(window.buttonCancelar)['size'], cancel)
            self.assertIs(wx.shown_bitmap(window.buttonAceptar), window.imagenButtonAceptar)
            wx.point_at(window.buttonCancelar)
            self.assertIs(wx.shown_bitmap(window.buttonCancelar),
                          window.imagenButtonCancelarOver)

    def test_constants_are_read_from_the_toolkit(self):
        replaced = dict(DEFAULT_FRAME_STYLE=1 << 40, FRAME_FLOAT_ON_PARENT=1 << 41,
                        TE_MULTILINE=1 << 42, TE_WORDWRAP=1 << 43, LEFT=1 << 44, RIGHT=1 << 45,
                        TOP=1 << 46, BOTTOM=1 << 47, EXPAND=1 << 48, ALIGN_RIGHT=1 << 49,
                        VERTICAL=1 << 50, HORIZONTAL=1 << 51)
        for name, value in replaced.items():
            setattr(wx, name, value)
        for alternative in (False, True):
            self.reset()
            window, values, clock = self.build(alternative)
            self.assertEqual(current_log(), construction_log(
                'Recorded#1', self.opener, values, alternative, '05/11/25 - 09:07:03 h'))


if __name__ == '__main__':
    unittest.main()
