# -*- coding: utf-8 -*-
"""Recording MiTextCtrl.

GetValue(mensajeError=m) gives the text and m to `validation(text, m)`,
which returns (new mensajeError, value to return). By default it refuses an
empty or blank text as the host's box does: (m, m), else (None, text). A
test may replace it on one box (box.validation = f) or on the class
(MiTextCtrl.validation = staticmethod(f)); recorder.reset() restores it.
"""

import recorder
import wx

from Quimbra.miWx import build_recorded


def usual_validation(text, mensajeError):
    if not text.strip():
        return mensajeError, mensajeError
    return None, text


class MiTextCtrl(wx.TextCtrl):
    validation = staticmethod(usual_validation)

    def __init__(self, *args, **kwargs):
        build_recorded(self, wx.TextCtrl, args, kwargs)
        self.mensajeError = None

    def SetFormatoTextoTitulo(self):
        recorder.record(self, 'SetFormatoTextoTitulo')

    def GetValue(self, *args, **kwargs):
        recorder.record(self, 'GetValue', args, kwargs)
        with recorder.silenced():
            text = wx.TextCtrl.GetValue(self)
        if not args and not kwargs:
            return text
        mensajeError = args[0] if args else kwargs['mensajeError']
        if mensajeError is None:
            return text
        self.mensajeError, returned = self.validation(text, mensajeError)
        return returned


@recorder.on_reset
def _restore():
    MiTextCtrl.validation = staticmethod(usual_validation)
