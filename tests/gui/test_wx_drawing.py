# -*- coding: utf-8 -*-
"""Pictures of the screen as the classic API takes them (the check kit's
walk-through does): wx.ScreenDC blitted into a wx.EmptyBitmap selected in a
wx.MemoryDC, saved as PNG."""
import hashlib
import os
import shutil
import tempfile
import unittest

import screen
from screen import wx


def picture(window, path):
    """window's screen area saved at path; SaveFile's answer."""
    position, size = window.GetScreenPosition(), window.GetSize()
    bitmap = wx.EmptyBitmap(size.width, size.height)
    memory = wx.MemoryDC()
    memory.SelectObject(bitmap)
    drawn = memory.Blit(0, 0, size.width, size.height, wx.ScreenDC(), position.x, position.y)
    memory.SelectObject(wx.NullBitmap)
    return drawn and bitmap.SaveFile(path, wx.BITMAP_TYPE_PNG)


def shown(title, colour):
    frame = wx.Frame(None, -1, title, pos=(30, 30), size=(240, 120))
    frame.SetBackgroundColour(colour)
    frame.Show()
    frame.Refresh()
    screen.settle(20)
    return frame


class Pictures(unittest.TestCase):

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="pictures-")

    def tearDown(self):
        screen.close_all()
        shutil.rmtree(self.folder, True)

    def digest(self, name):
        with open(os.path.join(self.folder, name), "rb") as source:
            return hashlib.sha256(source.read()).hexdigest()

    def test_a_window_saved_at_its_size(self):
        frame = shown("red", wx.RED)
        path = os.path.join(self.folder, "red.png")
        self.assertTrue(picture(frame, path))
        self.assertEqual(screen.png_size(path), tuple(frame.GetSize()))

    def test_each_picture_shows_the_screen_as_it_is_now(self):
        # Two windows in turn at one place: the second picture is not the
        # first one again (the screen's surface is read anew each time).
        for name, colour in (("first.png", wx.RED), ("second.png", wx.BLUE)):
            frame = shown(name, colour)
            self.assertTrue(picture(frame, os.path.join(self.folder, name)))
            frame.Destroy()
            screen.settle(10)
        self.assertNotEqual(self.digest("first.png"), self.digest("second.png"))

    def test_an_empty_bitmap_of_the_size_asked(self):
        bitmap = wx.EmptyBitmap(17, 9)
        self.assertEqual((bitmap.IsOk(), bitmap.GetWidth(), bitmap.GetHeight()), (True, 17, 9))

    def test_what_is_not_a_dc_or_a_bitmap_is_refused(self):
        memory = wx.MemoryDC()
        screen.assert_each_raises(self, TypeError, [
            ("Blit from a bitmap", lambda: memory.Blit(0, 0, 1, 1, wx.EmptyBitmap(1, 1), 0, 0)),
            ("Blit from None", lambda: memory.Blit(0, 0, 1, 1, None, 0, 0)),
            ("SelectObject of a DC", lambda: memory.SelectObject(wx.ScreenDC())),
            ("MemoryDC of a size", lambda: wx.MemoryDC((3, 3))),
            ("SelectObject on a ScreenDC", lambda: wx.MemoryDC.SelectObject(wx.ScreenDC(), wx.NullBitmap)),
            ("EmptyBitmap of text", lambda: wx.EmptyBitmap("3", 3)),
        ])

    def test_a_dc_before_its_init_raises(self):
        class Late(wx.ScreenDC):
            def __init__(self):
                pass
        self.assertRaises(RuntimeError, Late().GetSize)


if __name__ == "__main__":
    unittest.main()
