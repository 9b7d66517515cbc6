# -*- coding: utf-8 -*-
"""Enter typed in the name box puts a line break into the multi-line box;
the host's text box refuses such a name with the window's warning, so no
name ever holds a line break."""
import unittest

import screen
from screen import wx

from naming import ALTERNATIVE, EMPTY, SET, WARNING, NamingTest, expected, is_open, outcome


class EnterInTheNameBox(NamingTest):

    def test_a_name_typed_over_two_lines_is_refused(self):
        for mode in (SET, ALTERNATIVE):
            self.tearDown()
            self.setUp()
            window = self.open(mode)
            box = window.nombreCuadro
            self.assertTrue(screen.type_into(box, u"Mi casa"))
            keys = wx.UIActionSimulator()
            keys.Char(wx.WXK_RETURN)
            keys.Text("nueva")
            self.assertTrue(screen.until(lambda: box.GetValue().endswith(u"nueva")), box.GetValue())
            self.assertEqual(box.GetValue(), u"Mi casa\nnueva")
            with screen.answering() as seen:
                screen.click(window.buttonAceptar)
                screen.until(lambda: seen)
            self.assertEqual(seen, [(WARNING, EMPTY[mode])])
            self.assertTrue(is_open(window) and window.IsShown())
            self.assertEqual(outcome(self.opener), expected())


if __name__ == "__main__":
    unittest.main()
