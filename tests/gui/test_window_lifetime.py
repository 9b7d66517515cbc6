# -*- coding: utf-8 -*-
"""The naming window after its toolkit window has gone: the handlers still
read their Python object, and toolkit calls on it raise RuntimeError."""
import ast
import os
import textwrap
import unittest

import screen
from screen import pyxtest

from naming import ALTERNATIVE, NamingTest, outcome

HERE = os.path.dirname(os.path.abspath(__file__))


class AfterTheWindowWent(NamingTest):

    def test_python_object_outlives_the_window_and_toolkit_calls_raise(self):
        window = self.open(ALTERNATIVE, esProyecto=True, aplicandoProyecto=False)
        window.nombreCuadro.SetValue(u"Alternativa nueva")
        screen.press(window.buttonAceptar)
        self.assertClosed(window)
        after = outcome(self.opener)
        # The handler went on with self.esProyecto, self.aplicandoProyecto and
        # self.parent after closing the window.
        self.assertEqual(after["opener"], [("OnCargarListadoAlternativas", True)])

        self.assertIs(window.parent, self.opener)
        self.assertEqual((window.esProyecto, window.aplicandoProyecto), (True, False))
        self.assertRaisesRegexp(RuntimeError, "DialogCambioNombreProducto object has been deleted", window.GetSize)
        calls = [
            ("Show", window.Show), ("MakeModal", lambda: window.MakeModal(True)), ("Close", window.Close),
            ("name box GetValue", window.nombreCuadro.GetValue), ("button GetSize", window.buttonAceptar.GetSize),
            ("sizer Layout", window.vbox.Layout),
            ("OnAceptar", lambda: window.OnAceptar(None)), ("OnCancelar", lambda: window.OnCancelar(None)),
            ("OnCloseWindow", lambda: window.OnCloseWindow(None)),
        ]
        screen.assert_each_raises(self, RuntimeError, calls)
        # None of them reached the application's state or the opener.
        self.assertEqual(outcome(self.opener), after)
        self.assertTrue(self.opener.IsEnabled())


# Run in a process of its own: the toolkit runs its idle-time deletion from
# within a follow-up, so that the window and the button whose event is being
# handled are really gone while OnAceptar still runs. Prints the outcome.
DESTROYED_WHILE_HANDLING = textwrap.dedent("""
    import signal
    import sys
    signal.alarm(30)  # a hang fails the case instead of the whole run
    sys.path.insert(0, %(here)r)
    import screen
    import naming
    from screen import wx

    class Opener(naming.Opener):
        def record(self, name):
            screen.settle()  # what a follow-up that redraws does
            self.calls.append((name, self.IsEnabled(), naming.is_open(window)))

    naming.reset_state()
    opener = Opener()
    opener.Show()
    window = naming.open_window(opener, %(mode)r, **%(flags)r)
    window.nombreCuadro.SetValue(u"Alternativa nueva")
    screen.press(window.buttonAceptar)
    dead = []
    for call in (window.GetSize, window.nombreCuadro.GetValue, lambda: window.OnAceptar(None)):
        try:
            call()
        except RuntimeError as error:
            dead.append(type(error).__name__)
    result = naming.outcome(opener)
    result["dead"] = dead
    result["parent"] = window.parent is opener
    print(repr(result))
""")


class DestroyedWhileHandling(unittest.TestCase):
    """Each case: name, mode, the window's flags, what the opener saw (each
    follow-up with: opener enabled, naming window still there)."""

    CASES = [
        ("set renamed, the opener's wizard yields", False, {},
         [("cargarWizardConjuntoOAlternativa", True, False)]),
        ("alternative handed to the host, every follow-up yields", True,
         {"esProyecto": True, "aplicandoProyecto": True},
         [("actualizarPanelesAlternativas", True, False), ("cargarAlternativasBorvik", True, False),
          ("funcionCerrarPantalla", True, False)]),
    ]

    def test_cases(self):
        for name, mode, flags, calls in self.CASES:
            code = DESTROYED_WHILE_HANDLING % {"here": HERE, "mode": mode, "flags": flags}
            rc, out, err = pyxtest.run_python(code, [HERE])
            self.assertEqual(rc, 0, "%s: exit %s\n%s" % (name, rc, err))
            self.assertNotIn("Traceback", err, name)
            result = ast.literal_eval(out.strip().splitlines()[-1])
            self.assertEqual(result["opener"], calls, name)
            self.assertEqual(result["dead"], ["PyDeadObjectError"] * 3, name)
            self.assertTrue(result["parent"], name)
            if mode:
                self.assertEqual(result["copia"], (None, ["aplicarACasoBase"]), name)
            else:
                self.assertEqual(result["conjuntos"][0], u"Alternativa nueva", name)


if __name__ == "__main__":
    unittest.main()
