# -*- coding: utf-8 -*-
"""The naming window's modal state on the real toolkit: the project window
that opened it is disabled while it is open, and is the modal window again
after each way of closing it."""
import unittest

import screen
from screen import wx

from naming import MODES, NamingTest


def accept_a_free_name(window):
    window.nombreCuadro.SetValue(u"Nombre libre")
    screen.press(window.buttonAceptar)


class Modality(NamingTest):

    # ways of closing: (name, how)
    WAYS = [
        ("cancel button", lambda window: screen.press(window.buttonCancelar)),
        ("close request", lambda window: window.Close()),
        ("accepted name", accept_a_free_name),
    ]

    def test_each_way_of_closing_gives_the_modal_state_back(self):
        # The application's main window, kept disabled by the project window
        # as long as the project window is the modal one.
        main = wx.Frame(None, -1, u"Principal", pos=(0, 0), size=(200, 100))
        main.Show()
        self.opener.MakeModal(True)
        for way, close in self.WAYS:
            for mode_name, mode in MODES:
                name = "%s, %s mode" % (way, mode_name)
                window = self.open(mode)
                self.assertEqual((main.IsEnabled(), self.opener.IsEnabled(), window.IsEnabled()),
                                 (False, False, True), name)
                close(window)
                self.assertClosed(window, name)
                self.assertEqual((main.IsEnabled(), self.opener.IsEnabled()), (False, True), name)
                self.assertItemsEqual(wx.GetTopLevelWindows(), [main, self.opener], name)


if __name__ == "__main__":
    unittest.main()
