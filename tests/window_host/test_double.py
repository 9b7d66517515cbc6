# -*- coding: utf-8 -*-
"""The recording `wx` double and the recording host package of the window
tests: they must behave like the toolkit and log what they are told to."""

import os
import subprocess
import sys
import tempfile
import shutil
import textwrap
import unittest

import paths
import recorder
import wx

HEADERS = ['wx/defs.h', 'wx/toplevel.h', 'wx/frame.h', 'wx/textctrl.h',
           'wx/anybutton.h', 'wx/font.h', 'wx/fontenc.h', 'wx/gdicmn.h']


def double_constants():
    return sorted(n for n, v in vars(wx).items()
                  if n.isupper() and isinstance(v, (int, long)))


def _compile(source):
    """(compiler exit code, output) of a syntax-only C++ compile against the
    installed wxWidgets headers; None when those are not installed."""
    folder = tempfile.mkdtemp()
    try:
        path = os.path.join(folder, 'constants.cpp')
        with open(path, 'w') as stream:
            stream.write(source)
        try:
            flags = subprocess.check_output(['wx-config', '--cxxflags'])
            process = subprocess.Popen(
                ['c++', '-std=c++11', '-fsyntax-only'] + flags.split() +
                [path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        except (OSError, subprocess.CalledProcessError):
            return None
        return process.wait(), process.stdout.read()
    finally:
        shutil.rmtree(folder)


class ConstantsTest(unittest.TestCase):
    def test_equal_to_those_of_the_installed_headers(self):
        source = ''.join('#include <%s>\n' % c for c in HEADERS) + ''.join(
            'static_assert((long)(wx%s) == %dL, "wx.%s differs");\n'
            % (n, getattr(wx, n), n) for n in double_constants())
        result = _compile(source)
        if result is None:
            self.skipTest('wxWidgets headers or wx-config not installed')
        code, output = result
        self.assertEqual(code, 0, output)


class WithWindows(unittest.TestCase):
    def setUp(self):
        recorder.reset()
        self.frame = wx.Frame(None)
        self.button = wx.Button(self.frame)
        self.other = wx.Button(self.frame)
        self.seen = []
        recorder.clear_log()

    def handler(self, name, skip=False):
        def handle(event):
            self.seen.append(name)
            if skip:
                event.Skip()
        return handle


class EventsTest(WithWindows):
    def test_button_press(self):
        # bindings (on, name, source, skips), expected handlers run, taken
        cases = [
            ([('button', 'b', None, False)], ['b'], True),
            ([('frame', 'f', 'button', False)], ['f'], True),
            ([('frame', 'f', 'other', False)], [], False),
            ([('frame', 'f', None, False)], ['f'], True),
            ([('button', 'b', None, False), ('frame', 'f', 'button', False)],
             ['b'], True),
            ([('button', 'b', None, True), ('frame', 'f', 'button', False)],
             ['b', 'f'], True),
            ([('button', 'b1', None, False), ('button', 'b2', None, True)],
             ['b2', 'b1'], True),
        ]
        for bindings, expected, taken in cases:
            self.setUp()
            for where, name, source, skip in bindings:
                getattr(self, where).Bind(
                    wx.EVT_BUTTON, self.handler(name, skip),
                    getattr(self, source) if source else None)
            self.assertEqual(wx.fire(self.button, wx.EVT_BUTTON), taken,
                             bindings)
            self.assertEqual(self.seen, expected, bindings)

    def test_close(self):
        # handler of EVT_CLOSE (None: none bound), destroyed afterwards
        cases = [(None, True), ('stays', False), ('skips', True),
                 ('destroys', True)]
        for case, destroyed in cases:
            self.setUp()
            if case == 'stays':
                self.frame.Bind(wx.EVT_CLOSE, self.handler('c'))
            elif case == 'skips':
                self.frame.Bind(wx.EVT_CLOSE, self.handler('c', True))
            elif case == 'destroys':
                self.frame.Bind(wx.EVT_CLOSE, lambda e: self.frame.Destroy())
            for close in (lambda: wx.fire(self.frame, wx.EVT_CLOSE),
                          self.frame.Close):
                wx.state(self.frame)['destroyed'] = False
                close()
                self.assertEqual(wx.state(self.frame)['destroyed'],
                                 destroyed, case)

    def test_close_is_logged_before_its_handler(self):
        self.frame.Bind(wx.EVT_CLOSE, lambda e: self.frame.Destroy())
        recorder.clear_log()
        self.frame.Close()
        self.assertEqual(recorder.summary(), [('Frame#1', 'Close'),
                                              ('Frame#1', 'Destroy')])

    def test_typing_and_set_value(self):
        box = wx.TextCtrl(self.frame)
        box.Bind(wx.EVT_TEXT, self.handler('t'))
        wx.type_into(box, u'abc')
        self.assertEqual((box.GetValue(), box.GetInsertionPoint()),
                         (u'abc', 3))
        box.SetValue(u'Alternativa 1')
        self.assertEqual(box.GetInsertionPoint(), 0)
        box.SetInsertionPointEnd()
        self.assertEqual(box.GetInsertionPoint(), 13)
        box.ChangeValue(u'x')
        self.assertEqual(self.seen, ['t', 't'])


class RecorderTest(WithWindows):
    def test_fail(self):
        # knob arguments, the call made, does it raise
        cases = [
            (('Destroy',), lambda: self.frame.Destroy(), True),
            (('Destroy', None, 'Frame'), lambda: self.frame.Destroy(), True),
            (('Destroy', None, 'Button'), lambda: self.frame.Destroy(), False),
            (('Destroy', None, 'Frame#1'), lambda: self.frame.Destroy(), True),
            (('Show', None, self.button), lambda: self.other.Show(), False),
            (('Show', None, self.button), lambda: self.button.Show(), True),
            (('MessageBox', ValueError('x'), 'wx'),
             lambda: wx.MessageBox(u'm', u'Aviso'), True),
            (('__init__', None, 'Bitmap'), lambda: wx.Bitmap('b.png'), True),
        ]
        for arguments, call, failing in cases:
            recorder.reset()
            recorder.fail(*arguments)
            before = len(recorder.log)
            if failing:
                self.assertRaises(Exception, call)
            else:
                call()
            self.assertEqual(len(recorder.log), before + 1, arguments)

    def test_fail_a_number_of_times(self):
        recorder.fail('Layout', times=1)
        self.assertRaises(RuntimeError, self.frame.Layout)
        self.assertTrue(self.frame.Layout())

    def test_on_call_acts_before_the_body(self):
        box = wx.TextCtrl(self.frame)
        recorder.on_call('GetValue', lambda e: wx.type_into(box, u'other'))
        self.assertEqual(box.GetValue(), u'other')

    def test_labels_entries_and_silence(self):
        recorder.reset()
        frame = wx.Frame(None)
        a, b = wx.Button(frame), wx.Button(frame)
        with recorder.silenced():
            frame.Layout()
        wx.MessageBox(u'm', u'c')
        self.assertEqual(recorder.summary(), [
            ('Frame#1', '__init__'), ('Button#1', '__init__'),
            ('Button#2', '__init__'), ('wx', 'MessageBox')])
        entry = recorder.log[1]
        self.assertEqual(entry, ('Button#1', '__init__', (frame,), {}))
        self.assertIs(entry.obj, a)
        self.assertIsNone(recorder.log[-1].obj)


class ChecksTest(WithWindows):
    def test_calls_the_toolkit_refuses(self):
        sizer = wx.BoxSizer(wx.VERTICAL)
        sizer.Add(self.button)
        cases = [
            (TypeError, lambda: wx.Frame(object())),
            (TypeError, lambda: wx.TextCtrl(None)),
            (TypeError, lambda: wx.BitmapButton(self.frame, bitmap='a.png')),
            (TypeError, lambda: wx.Size(1.5, 2)),
            (TypeError, lambda: wx.Frame(None, size=(1, 2, 3))),
            (TypeError, lambda: sizer.Add(5)),
            (TypeError, lambda: wx.BoxSizer(wx.EXPAND)),
            (TypeError, lambda: self.frame.SetSizer((1, 2))),
            (TypeError, lambda: self.frame.Bind(wx.EVT_CLOSE, None)),
            (wx.PyAssertionError, lambda: sizer.Add(self.button)),
        ]
        for exception, call in cases:
            self.assertRaises(exception, call)

    def test_a_refusal_names_the_call_and_the_parameter(self):
        cases = [
            (lambda: wx.Frame(None, title=3), 'Frame: title must be a string'),
            (lambda: wx.StaticText(None), 'StaticText: parent must be a wx.Window'),
            (lambda: self.frame.SetSize((1, 2, 3)),
             'SetSize: size must be a wx.Size, a wx.Point or a pair of integers'),
            (lambda: wx.Font(9, wx.DEFAULT, wx.NORMAL, 1.5), 'Font: weight must be an integer'),
            (lambda: self.frame.Show(True, 1), 'Show: takes at most 1 argument (2 given)'),
            (lambda: self.frame.SetLabel(text=u'x'), "SetLabel: unexpected or repeated "
                                                     "argument 'text'"),
        ]
        for call, message in cases:
            with self.assertRaises(TypeError) as caught:
                call()
            self.assertEqual(str(caught.exception), message)

    def test_a_style_flag_is_kept(self):
        for style in (wx.BORDER_NONE, wx.BORDER_NONE | wx.BU_EXACTFIT):
            button = wx.BitmapButton(self.frame, bitmap=wx.NullBitmap, style=style)
            self.assertEqual(wx.state(button)['style'], style)

    def test_bitmap_of_a_missing_file(self):
        picture = wx.Bitmap(os.path.join(paths.PICTURES, 'missing.png'))
        self.assertFalse(picture.IsOk())
        self.assertEqual(picture.GetSize(), (-1, -1))


RECORDING_HOST_SCRIPT = textwrap.dedent(r'''
    import sys
    sys.path[:0] = [%(double)r, %(recording_host)r]
    import os
    import recorder, wx, app_objects
    import Quimbra.variablesGlobales as vg
    from Quimbra import idiomaComplemento, otrasFunciones
    from Quimbra.idiomaComplemento import _C
    from Quimbra.otrasFunciones import OnComprobarNombresConjuntosOAlternativas
    from Quimbra.modelsNuevos import Alternativa
    from Quimbra.funcionesRelacionZelqua import cargarAlternativasBorvik
    from Quimbra.leerDatosFijos import DirectorioImagenes
    from Quimbra.miWx.miTextCtrl import MiTextCtrl
    from Quimbra.miWx.miBitmapButton import MiBitmapButton

    recorder.reset()
    vg.obraNueva = True
    assert vg.obraNueva is True
    idiomaComplemento.table[u'Aviso'] = u'W'
    assert _C(u'Aviso') == u'W'
    c = app_objects.NamedSet(u'A')
    assert OnComprobarNombresConjuntosOAlternativas([c], u'A') is c
    otrasFunciones.answer = None
    assert OnComprobarNombresConjuntosOAlternativas([c], u'A') is None
    a = Alternativa()
    a.nombre = u'n'
    a.calculoCalificacion()
    cargarAlternativasBorvik()
    assert recorder.summary() == [
        ('variablesGlobales', 'setattr'), ('variablesGlobales', 'getattr'),
        ('idiomaComplemento', '_C'),
        ('otrasFunciones', 'OnComprobarNombresConjuntosOAlternativas'),
        ('otrasFunciones', 'OnComprobarNombresConjuntosOAlternativas'),
        ('Alternativa#1', '__init__'), ('Alternativa#1', 'setattr'),
        ('Alternativa#1', 'calculoCalificacion'),
        ('funcionesRelacionZelqua', 'cargarAlternativasBorvik')], \
        recorder.summary()

    recorder.reset()
    assert vg.obraNueva is False and _C(u'Aviso') == u'Aviso'
    assert OnComprobarNombresConjuntosOAlternativas([c], u'A') is c

    v = app_objects.Opener()
    box = MiTextCtrl(v, id=0, value=u'')
    recorder.clear_log()
    assert box.GetValue(mensajeError=u'm') == u'm' and box.mensajeError == u'm'
    wx.type_into(box, u'x')
    assert box.GetValue(mensajeError=u'm') == u'x' and box.mensajeError is None
    box.validation = lambda text, m: (u'other', u'says')
    assert box.GetValue(mensajeError=u'm') == u'says' and box.mensajeError == u'other'
    assert recorder.log == [('MiTextCtrl#1', 'GetValue', (), {'mensajeError': u'm'})] * 3

    b, bo = wx.Bitmap(os.path.join(DirectorioImagenes, 'botonCerrar.png')), \
        wx.Bitmap(os.path.join(DirectorioImagenes, 'botonCerrar_Over.png'))
    assert b.IsOk() and bo.IsOk()
    recorder.clear_log()
    button = MiBitmapButton(v, id=-1, bitmap=b, bitmapOver=bo)
    assert recorder.log == [('MiBitmapButton#1', '__init__', (v,),
                             {'id': -1, 'bitmap': b, 'bitmapOver': bo})]
    wx.point_at(button)
    assert wx.shown_bitmap(button) is bo
    print 'ok'
''')


class RecordingHostTest(unittest.TestCase):
    def test_logs_each_service_and_resets(self):
        code = RECORDING_HOST_SCRIPT % {'double': paths.DOUBLE,
                                        'recording_host': paths.RECORDING_HOST}
        process = subprocess.Popen([sys.executable, '-c', code],
                                   stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        output, errors = process.communicate()
        self.assertEqual((process.returncode, output.strip()), (0, 'ok'),
                         errors)


if __name__ == '__main__':
    unittest.main()
