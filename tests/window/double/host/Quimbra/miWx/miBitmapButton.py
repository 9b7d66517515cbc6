# -*- coding: utf-8 -*-
import recorder
import wx

from Quimbra.miWx import build_recorded


class MiBitmapButton(wx.BitmapButton):
    def __init__(self, *args, **kwargs):
        build_recorded(self, wx.BitmapButton, args, kwargs, own_keywords=('bitmapOver',))
        self.bitmapOver = kwargs.get('bitmapOver')
        if self.bitmapOver is not None:
            with recorder.silenced():
                self.SetBitmapHover(self.bitmapOver)
