# -*- coding: utf-8 -*-
import recorder
import wx

from Quimbra.miWx import build_recorded


class MiStaticText(wx.StaticText):
    def __init__(self, *args, **kwargs):
        build_recorded(self, wx.StaticText, args, kwargs)

    def SetFormatoTextoGrande(self):
        recorder.record(self, 'SetFormatoTextoGrande')
