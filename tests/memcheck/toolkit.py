# -*- coding: utf-8 -*-
# The naming window on the real toolkit, every path once, for the memory
# checker: each mode accepted, refused (the warning box answered by a timer),
# cancelled and closed, then the wx calls that fail on bad arguments.
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
sys.path[:0] = [os.path.join(TESTS, "support")]
import pyxtest

pyxtest.use_paths(pyxtest.BUILD_PYTHON, pyxtest.HOST)
import wx
from Quimbra import arranque
arranque.instalarTraduccion()
import Quimbra.variablesGlobales as vg
from pyx.Quimbra.panelesComunes.ventanaTituloMedidas import DialogCambioNombreProducto

app = wx.App(False)


def settle():
    for _ in range(5):
        wx.Yield()


def answer_boxes():
    for window in wx.GetTopLevelWindows():
        if isinstance(window, wx.MessageDialog) and window.IsModal():
            window.EndModal(wx.ID_OK)
    if boxes_wanted:
        wx.CallLater(50, answer_boxes)


boxes_wanted = [True]
wx.CallLater(50, answer_boxes)


class NamedSet(object):
    def __init__(self, name):
        self.nombre = name


class Opener(wx.Frame):
    def __init__(self):
        wx.Frame.__init__(self, None, title=u"proyecto", size=(300, 200))
        self.calls = []

    def cargarWizardConjuntoOAlternativa(self):
        self.calls.append("wizard")


def press(button):
    event = wx.CommandEvent(wx.wxEVT_COMMAND_BUTTON_CLICKED, button.GetId())
    event.SetEventObject(button)
    button.GetEventHandler().ProcessEvent(event)


# (mode, typed name, how it ends)
CASES = [(False, u"Conjunto nuevo", "accept"), (False, u"Conjunto 2", "refused"), (False, u"", "refused"),
         (True, u"Alternativa nueva", "accept"), (True, u"  ", "refused"), (False, u"x", "cancel"),
         (True, u"y", "close")]
for alternative, typed, final in CASES:
    vg.obraNueva = alternative
    opener = Opener()
    opener.Show()
    named_sets = [NamedSet(u"Conjunto 1"), NamedSet(u"Conjunto 2")]
    dialog = DialogCambioNombreProducto(opener, named_sets, named_sets[0])
    dialog.Show()
    dialog.MakeModal(True)
    settle()
    dialog.nombreCuadro.SetValue(typed)
    if final in ("accept", "refused"):
        press(dialog.buttonAceptar)
    if final in ("refused", "cancel"):
        press(dialog.buttonCancelar)
    if final == "close":
        dialog.Close()
    settle()
    opener.Destroy()
    settle()

frame = wx.Frame(None)
for call in (lambda: frame.SetSize(object()), lambda: wx.StaticText(frame, u"x"), lambda: wx.BoxSizer(7),
             lambda: frame.Bind(None, None), lambda: wx.Bitmap(3), lambda: wx.MessageBox(1)):
    try:
        call()
    except (TypeError, ValueError, wx.PyAssertionError):
        pass
frame.Destroy()
boxes_wanted[:] = []
settle()
print("done")
