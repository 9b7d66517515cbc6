# -*- coding: utf-8 -*-
"""Names the window refuses: a real message box, answered by the test, and
the window still open and modal afterwards, ready for a better name."""
import unittest

import screen

from naming import ALTERNATIVE, EMPTY, SET, TAKEN, WARNING, NamingTest, expected, is_open, outcome


class Warnings(NamingTest):
    """Each case: name, mode, the refused text, the warning."""

    CASES = [
        ("empty set name", SET, u"", EMPTY[SET]),
        ("blank alternative name", ALTERNATIVE, u"  \n ", EMPTY[ALTERNATIVE]),
        ("set name taken", SET, u"Conjunto 2", TAKEN[SET]),
        ("alternative name taken", ALTERNATIVE, u"Alternativa base", TAKEN[ALTERNATIVE]),
    ]

    # what a better name then does, by mode
    CORRECTED = {
        SET: expected(conjuntos=[u"Nombre corregido", u"Conjunto 2"],
                      opener=[("cargarWizardConjuntoOAlternativa", True)]),
        ALTERNATIVE: expected(alternativa=(u"Nombre corregido", True, []),
                              opener=[("cargarWizardConjuntoOAlternativa", True)]),
    }

    def test_cases(self):
        for name, mode, refused, warning in self.CASES:
            self.tearDown()
            self.setUp()
            window = self.open(mode)
            window.nombreCuadro.SetValue(refused)
            with screen.answering() as seen:
                screen.press(window.buttonAceptar)
            self.assertEqual(seen, [(WARNING, warning)], name)
            self.assertTrue(is_open(window) and window.IsShown(), name)
            self.assertEqual((self.opener.IsEnabled(), window.IsEnabled()), (False, True), name)
            self.assertEqual(window.nombreCuadro.GetValue(), refused, name)
            self.assertEqual(outcome(self.opener), expected(), name)

            window.nombreCuadro.SetValue(u"Nombre corregido")
            with screen.answering() as seen:
                screen.press(window.buttonAceptar)
            self.assertEqual(seen, [], name)
            self.assertClosed(window, name)
            self.assertTrue(self.opener.IsEnabled(), name)
            self.assertEqual(outcome(self.opener), self.CORRECTED[mode], name)


if __name__ == "__main__":
    unittest.main()
