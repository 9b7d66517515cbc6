# -*- coding: utf-8 -*-
"""The naming window as the toolkit lays it out, in both modes, and its
pictures on the screen."""
import datetime
import os
import subprocess
import unittest

import screen
from screen import pyxtest

from naming import ALTERNATIVE, CAPTIONS, MODES, PATTERN, SET, TITLES, NamingTest

IMAGES = os.path.join(pyxtest.HOST, "Quimbra", "imagenes")


def rect(window):
    """(left, top, right, bottom) in the client area of its frame."""
    (x, y), (w, h) = window.GetPosition(), window.GetSize()
    return x, y, x + w, y + h


class Geometry(NamingTest):

    def test_layout_in_both_modes(self):
        for name, mode in MODES:
            window = self.open(mode)
            self.assertEqual(window.GetSize(), (700, 200), name)
            # Without a window manager the frame has no decorations, so the
            # client area may be the whole frame; everything below is
            # measured from the client area, whatever it is.
            width, height = window.GetClientSize()
            self.assertTrue(0 < width <= 700 and 0 < height <= 200, name)

            caption, box = rect(window.nombreText), rect(window.nombreCuadro)
            accept, cancel = rect(window.buttonAceptar), rect(window.buttonCancelar)

            # The row: 20 px down, 10 px in from both sides, the caption at
            # its own width, 10 px of gap, the box taking the rest.
            self.assertEqual((caption[0], caption[1], box[1]), (10, 20, 20), name)
            self.assertEqual(caption[2] - caption[0], window.nombreText.GetBestSize().width, name)
            self.assertEqual(box[0], caption[2] + 10, name)
            self.assertEqual(box[2], width - 10, name)
            self.assertEqual(caption[3], box[3], name + ": both fill the row's height")
            self.assertGreaterEqual(box[3] - box[1], 41, name)

            # The buttons: accept left of cancel, 10 px apart, 10 px from the
            # right edge, 50 + 10 px below the row, each the size of its
            # normal picture.
            self.assertEqual(cancel[0] - accept[2], 10, name)
            self.assertEqual(cancel[2], width - 10, name)
            self.assertEqual((accept[1], cancel[1]), (box[3] + 60,) * 2, name)
            for button, picture, file_name in [(window.buttonAceptar, window.imagenButtonAceptar, "botonAceptar.png"),
                                               (window.buttonCancelar, window.imagenButtonCancelar, "botonCerrar.png")]:
                self.assertEqual(tuple(button.GetSize()), tuple(picture.GetSize()), name)
                self.assertEqual(tuple(picture.GetSize()), screen.png_size(os.path.join(IMAGES, file_name)), name)
            # Nothing stretches down to the bottom edge: the sizer keeps
            # 10 px under the buttons, and the client area has room for them.
            self.assertEqual(window.vbox.GetMinSize().height, accept[3] + 10, name)
            self.assertLessEqual(accept[3] + 10, height, name)
            window.Destroy()

    def test_centred_over_the_opener(self):
        (x, y), (w, h) = self.opener.GetPosition(), self.opener.GetSize()
        window = self.open(SET)
        self.assertEqual(tuple(window.GetPosition()), (x + (w - 700) // 2, y + (h - 200) // 2))

    def test_what_each_mode_shows(self):
        before = datetime.datetime.now().replace(microsecond=0)
        shown = {}
        for name, mode in MODES:
            window = self.open(mode)
            shown[name] = (window.GetTitle(), window.nombreText.GetLabel(), window.nombreCuadro.GetValue())
            window.Destroy()
        proposed = shown["alternative"][2]
        self.assertEqual(shown, {
            "set": (TITLES[SET], CAPTIONS[SET], u""),
            "alternative": (TITLES[ALTERNATIVE], CAPTIONS[ALTERNATIVE], proposed),
        })
        prefix, suffix = PATTERN.split(u"%s")
        self.assertTrue(proposed.startswith(prefix) and proposed.endswith(suffix), proposed)
        stamp = proposed[len(prefix):len(proposed) - len(suffix)]
        self.assertRegexpMatches(stamp, u"^\\d\\d/\\d\\d/\\d\\d - \\d\\d:\\d\\d:\\d\\d h$")
        when = datetime.datetime.strptime(stamp, "%d/%m/%y - %H:%M:%S h")
        self.assertTrue(before <= when <= datetime.datetime.now(), proposed)


class Screenshots(NamingTest):
    """Each mode's window kept as a picture beside the test results."""

    def setUp(self):
        if not screen.have_screenshot_tools():
            self.skipTest("xwd or ImageMagick's convert is not installed")
        NamingTest.setUp(self)

    def test_a_picture_of_each_mode(self):
        for name, mode in MODES:
            window = self.open(mode)
            path = screen.screenshot("naming_window_" + name, window)
            self.assertEqual(os.path.dirname(path), screen.SCREENSHOTS)
            self.assertEqual(screen.png_size(path), tuple(window.GetSize()), name)
            # A drawn window, not a blank grab: caption, box and pictures
            # give it many colours.
            colours = int(subprocess.check_output(["convert", path, "-format", "%k", "info:"]))
            self.assertGreater(colours, 16, name)
            window.Destroy()


if __name__ == "__main__":
    unittest.main()
