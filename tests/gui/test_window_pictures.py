# -*- coding: utf-8 -*-
"""The picture buttons on the screen: each shows its whole 32x32 picture,
and its hover picture while the pointer is over it. Measured on a
screenshot of the window: the share of the picture's opaque pixels that
the screen shows at the button's place in their own colour (a toolkit
frame around the picture leaves only a strip of it, under half)."""
import os
import subprocess
import unittest

import screen
from screen import pyxtest, wx

from naming import MODES, NamingTest

IMAGES = os.path.join(pyxtest.HOST, "Quimbra", "imagenes")
TOLERANCE = 24      # per colour channel: the screen's own rounding
WHOLE = 0.9         # share of the picture that must show


def pixels(path, form, crop=None):
    """The image's pixels as a byte string of `form` ("rgb" or "rgba")."""
    command = ["convert", path] + (["-crop", "%dx%d+%d+%d" % crop, "+repage"] if crop else []) + [form + ":-"]
    return bytearray(subprocess.check_output(command))


def shown_share(shot, button, window, picture):
    """Share of the picture file's opaque pixels shown at button's place."""
    left = button.GetScreenPosition().x - window.GetScreenPosition().x
    top = button.GetScreenPosition().y - window.GetScreenPosition().y
    width, height = button.GetSize()
    screen_rgb = pixels(shot, "rgb", (width, height, left, top))
    picture_rgba = pixels(os.path.join(IMAGES, picture), "rgba")
    opaque = shown = 0
    for i in range(min(len(screen_rgb) // 3, len(picture_rgba) // 4)):
        if picture_rgba[4 * i + 3] != 255:
            continue
        opaque += 1
        if all(abs(screen_rgb[3 * i + c] - picture_rgba[4 * i + c]) <= TOLERANCE for c in range(3)):
            shown += 1
    return shown / float(opaque)


@unittest.skipUnless(screen.have_screenshot_tools(), "xwd and ImageMagick's convert are needed")
class Pictures(NamingTest):

    def test_whole_pictures_and_hover_pictures(self):
        for name, mode in MODES:
            window = self.open(mode)
            buttons = [(window.buttonAceptar, "botonAceptar"), (window.buttonCancelar, "botonCerrar")]
            away = window.nombreText
            wx.UIActionSimulator().MouseMove(*screen.centre_on_screen(away))
            shot = screen.screenshot("pictures_%s" % name, window)
            for button, picture in buttons:
                share = shown_share(shot, button, window, picture + ".png")
                self.assertGreaterEqual(share, WHOLE, "%s, %s: %.0f%% shown" % (name, picture, 100 * share))
            for button, picture in buttons:
                wx.UIActionSimulator().MouseMove(*screen.centre_on_screen(button))
                screen.settle(20)
                shot = screen.screenshot("pictures_%s_hover" % name, window)
                share = shown_share(shot, button, window, picture + "_Over.png")
                self.assertGreaterEqual(share, WHOLE, "%s, %s under the pointer: %.0f%% shown"
                                        % (name, picture, 100 * share))
            self.tearDown()
            self.setUp()


if __name__ == "__main__":
    unittest.main()
