# -*- coding: utf-8 -*-
"""Picture button of the application's windows."""

import wx

# Place of `style` among wx.BitmapButton's positional arguments (after
# parent, id, bitmap, pos, size).
_ESTILO = 5


class MiBitmapButton(wx.BitmapButton):
    """A wx.BitmapButton that shows a second picture under the pointer.

    Takes wx.BitmapButton's arguments plus the keyword `bitmapOver`: the
    picture shown while the pointer is over the button (none if omitted).
    The picture is drawn without the toolkit's button frame
    (wx.BORDER_NONE is added to the style): the application sizes its
    buttons to their pictures, and a frame would leave only a strip of them.
    """

    def __init__(self, *args, **kwargs):
        bitmapOver = kwargs.pop('bitmapOver', None)
        if len(args) > _ESTILO:
            args = args[:_ESTILO] + (args[_ESTILO] | wx.BORDER_NONE,) + args[_ESTILO + 1:]
        else:
            kwargs['style'] = kwargs.get('style', wx.BU_AUTODRAW) | wx.BORDER_NONE
        wx.BitmapButton.__init__(self, *args, **kwargs)
        self.bitmapOver = bitmapOver
        if bitmapOver is not None:
            self.SetBitmapHover(bitmapOver)
