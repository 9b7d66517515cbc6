# -*- coding: utf-8 -*-
import wx

from Quimbra.miWx import build_recorded


class MiFrame(wx.Frame):
    def __init__(self, *args, **kwargs):
        build_recorded(self, wx.Frame, args, kwargs)
