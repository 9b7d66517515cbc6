# -*- coding: utf-8 -*-
"""What only the C code of wx can get wrong: references kept or dropped on
the way through a call (success and error paths alike), and objects whose
special methods raise, which must end in a Python exception, never a crash."""
import gc
import os
import sys
import textwrap
import unittest

import screen
from screen import pyxtest, wx

IMAGES = os.path.join(pyxtest.HOST, "Quimbra", "imagenes")
ROUNDS = 300


class Window(wx.Frame):
    def __init__(self):
        wx.Frame.__init__(self, None, title=u"referencias", size=(300, 200))
        self.text = wx.TextCtrl(self, id=0, value=u"", style=wx.TE_MULTILINE | wx.TE_WORDWRAP)
        self.label = wx.StaticText(self, -1, u"")
        self.picture = wx.Bitmap(os.path.join(IMAGES, "botonAceptar.png"))
        self.button = wx.BitmapButton(self, id=-1, bitmap=self.picture, size=self.picture.GetSize())
        self.pressed = 0
        self.button.Bind(wx.EVT_BUTTON, self.OnPress)

    def OnPress(self, event):
        self.pressed += 1
        event.GetEventObject()


class Counts(unittest.TestCase):
    """Each case: what it calls, and the objects whose reference counts must
    come back to where they were once the calls have run many times."""

    def setUp(self):
        self.window = Window()

    def tearDown(self):
        screen.close_all()

    def cases(self):
        w = self.window
        text, tip, font = u"Nombre de la alternativa", wx.ToolTip(u"Aceptar"), wx.Font(
            11, wx.FONTFAMILY_DEFAULT, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_BOLD)
        bad, size, flag, colour = object(), (120, 40), wx.EXPAND | wx.LEFT, wx.Colour(1, 2, 3)

        def fails(call, *args, **kwargs):
            def run():
                try:
                    call(*args, **kwargs)
                except (TypeError, ValueError, wx.PyAssertionError):
                    return
                raise AssertionError("%r did not fail" % (args,))
            return run

        def sizer_round():
            sizer = wx.BoxSizer(wx.VERTICAL)
            sizer.Add((-1, 20))
            sizer.Add(w.label, 0, flag, 10)
            sizer.Add(w.text, 1, wx.EXPAND)

        return [
            ("SetValue/GetValue", lambda: (w.text.SetValue(text), w.text.GetValue()), [text, w.text]),
            ("SetLabel", lambda: w.label.SetLabel(text), [text, w.label]),
            ("SetToolTip", lambda: w.button.SetToolTip(tip), [tip, w.button]),
            ("SetFont", lambda: w.label.SetFont(font), [font]),
            ("SetSize/GetSize", lambda: (w.SetSize(size), w.GetSize()), [size, w]),
            ("SetBackgroundColour", lambda: (w.label.SetBackgroundColour(colour), w.label.GetBackgroundColour()),
             [colour, w.label]),
            ("a sizer made and dropped", sizer_round, [w.label, w.text]),
            ("pressing the button", lambda: screen.press(w.button), [w, w.button, w.OnPress.im_func]),
            ("MakeModal", lambda: (w.MakeModal(True), w.MakeModal(False)), [w, True, False]),
            ("a bad size", fails(w.SetSize, bad), [bad, w]),
            ("a colour out of range", fails(w.SetBackgroundColour, (1, 2, 300)), [w]),
            ("a bad label", fails(w.label.SetLabel, bad), [bad, w.label]),
            ("a bad keyword", fails(w.text.SetValue, value=text, other=bad), [bad, text]),
            ("a bad sizer item", fails(wx.BoxSizer(wx.VERTICAL).Add, bad), [bad]),
            ("a bad parent", fails(wx.StaticText, bad), [bad]),
            ("a bad bitmap", fails(wx.BitmapButton, w, -1, bad), [bad, w]),
        ]

    def test_counts_come_back(self):
        for name, call, objects in self.cases():
            call()  # caches made on first use are not leaks
            gc.collect()
            before = [sys.getrefcount(o) for o in objects]
            for _ in range(ROUNDS):
                call()
            gc.collect()
            after = [sys.getrefcount(o) for o in objects]
            self.assertEqual(before, after, name)

    def test_no_objects_pile_up(self):
        calls = [call for _, call, _ in self.cases()]
        for call in calls:
            call()
        gc.collect()
        before = len(gc.get_objects())
        for _ in range(ROUNDS):
            for call in calls:
                call()
        gc.collect()
        self.assertLess(len(gc.get_objects()) - before, 20)
        self.assertEqual(self.window.pressed, ROUNDS + 1)


# Run in a process of its own: a crash there fails one test, not the suite.
ODD = textwrap.dedent(r'''
    import wx

    class Boom(Exception):
        pass

    class Falsy(object):
        def __nonzero__(self):
            raise Boom("__nonzero__")

    class Number(object):
        def __int__(self):
            raise Boom("__int__")
        __index__ = __long__ = __int__

    class Key(str):
        def __eq__(self, other):
            raise Boom("__eq__")
        __hash__ = str.__hash__

    class Text(object):
        def __unicode__(self):
            raise Boom("__unicode__")
        __str__ = __unicode__

    class Pair(tuple):
        def __getitem__(self, i):
            raise Boom("__getitem__")
        def __len__(self):
            raise Boom("__len__")

    app = wx.App(False)
    frame = wx.Frame(None, title=u"raros")
    box = wx.TextCtrl(frame)
    sizer = wx.BoxSizer(wx.VERTICAL)
    cases = [
        ("Show", lambda: frame.Show(Falsy())),
        ("Enable", lambda: frame.Enable(Falsy())),
        ("MakeModal", lambda: frame.MakeModal(Falsy())),
        ("Close", lambda: frame.Close(Falsy())),
        ("Centre", lambda: frame.Centre(Number())),
        ("id", lambda: wx.StaticText(frame, Number())),
        ("style", lambda: wx.Frame(None, style=Number())),
        ("Size", lambda: wx.Size(Number(), 1)),
        ("keyword", lambda: frame.SetTitle(**{Key("title"): u"t"})),
        ("label", lambda: box.SetValue(Text())),
        ("pair", lambda: frame.SetSize(Pair((1, 2)))),
        ("Add proportion", lambda: sizer.Add(box, Number())),
        ("Add spacer", lambda: sizer.Add(Pair((1, 2)))),
        ("MessageBox", lambda: wx.MessageBox(Text(), u"Aviso")),
        ("self as a keyword", lambda: wx.Window.__dict__["GetSize"](self=frame)),
        ("no self", lambda: wx.Window.__dict__["GetSize"]()),
        ("CallAfter", lambda: wx.CallAfter(Number())),
    ]
    for name, call in cases:
        try:
            call()
        except (Boom, TypeError, ValueError) as error:
            print("%s: %s" % (name, type(error).__name__))
        else:
            print("%s: no error" % name)
    frame.Destroy()
''')


class OddObjects(unittest.TestCase):
    def test_raising_special_methods_raise_and_never_crash(self):
        rc, out, err = pyxtest.run_python(ODD, [pyxtest.BUILD_PYTHON])
        self.assertEqual(rc, 0, err)
        seen = dict(line.split(": ") for line in out.splitlines())
        self.assertEqual(len(seen), 17, out)
        # A truth or a number that cannot be taken is the caller's error;
        # values that are not of the expected type are a TypeError.
        for name in ("Show", "Enable", "MakeModal", "Close"):
            self.assertEqual(seen[name], "Boom", name)
        for name in ("Centre", "id", "style", "Size", "label", "Add proportion", "no self", "CallAfter",
                     "MessageBox"):
            self.assertEqual(seen[name], "TypeError", name)
        self.assertEqual(seen["keyword"], "Boom")
        # A tuple subclass is read by the items it holds, as a tuple.
        for name in ("pair", "Add spacer", "self as a keyword"):
            self.assertEqual(seen[name], "no error", name)


if __name__ == "__main__":
    unittest.main()
