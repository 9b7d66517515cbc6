# -*- coding: utf-8 -*-
"""Accepting and cancelling through the naming window's own buttons on the
real toolkit: by a button event, and by hand (keys and a real mouse click)."""
import unittest

import screen

from naming import ALTERNATIVE, SET, NamingTest, expected, outcome

PROPOSED = u"<proposed>"  # the alternative's name as the window proposes it

WIZARD = [("cargarWizardConjuntoOAlternativa", True)]


# How the user acts: the name set in the box and a button event, or the
# name typed on the keyboard and a real click.
BY_EVENT = (lambda box, text: box.SetValue(text), screen.press)
BY_HAND = (screen.type_into, screen.click)


class AcceptAndCancel(NamingTest):
    """Each case: name, mode, the window's flags, the text in the box, the
    button, how the user acts, then the outcome. Every follow-up on the
    opener comes with the opener enabled: after the window has closed."""

    CASES = [
        ("set renamed", SET, {}, u"Conjunto renovado", "accept", BY_EVENT,
         expected(conjuntos=[u"Conjunto renovado", u"Conjunto 2"], opener=WIZARD)),
        ("set renamed by hand", SET, {}, u"Conjunto renovado", "accept", BY_HAND,
         expected(conjuntos=[u"Conjunto renovado", u"Conjunto 2"], opener=WIZARD)),
        ("set keeping its name", SET, {}, u"Conjunto 1", "accept", BY_EVENT, expected()),
        ("alternative created", ALTERNATIVE, {}, u"Alternativa con aislamiento", "accept", BY_EVENT,
         expected(alternativa=(u"Alternativa con aislamiento", True, []), opener=WIZARD)),
        ("alternative of the proposed name, by a click", ALTERNATIVE, {}, PROPOSED, "accept", BY_HAND,
         expected(alternativa=(PROPOSED, True, []), opener=WIZARD)),
        ("alternative built, rated and handed to the host", ALTERNATIVE,
         {"esProyecto": True, "aplicandoProyecto": True}, u"Alternativa calificada", "accept", BY_EVENT,
         expected(alternativa=(u"Alternativa calificada", True, ["crearAlternativaDesdeCasoBase", "calculoCalificacion"]),
                  copia=(None, ["aplicarACasoBase"]),
                  opener=[("actualizarPanelesAlternativas", True), ("cargarAlternativasBorvik", True),
                          ("funcionCerrarPantalla", True)])),
        ("alternative built, rated and listed", ALTERNATIVE,
         {"esProyecto": True, "aplicandoProyecto": False}, u"Alternativa listada", "accept", BY_EVENT,
         expected(alternativa=(u"Alternativa listada", True, ["crearAlternativaDesdeCasoBase", "calculoCalificacion"]),
                  opener=[("OnCargarListadoAlternativas", True)])),
        ("set cancelled", SET, {}, u"Conjunto renovado", "cancel", BY_EVENT, expected()),
        ("set cancelled by hand", SET, {}, u"Conjunto renovado", "cancel", BY_HAND, expected()),
        ("alternative cancelled", ALTERNATIVE, {"esProyecto": True, "aplicandoProyecto": True},
         u"Alternativa nueva", "cancel", BY_EVENT, expected()),
    ]

    def test_cases(self):
        for name, mode, flags, typed, button, (enter, press), result in self.CASES:
            self.tearDown()
            self.setUp()
            window = self.open(mode, **flags)
            proposed = window.nombreCuadro.GetValue()
            if typed != PROPOSED:
                enter(window.nombreCuadro, typed)
                self.assertEqual(window.nombreCuadro.GetValue(), typed, name)
            press(window.buttonAceptar if button == "accept" else window.buttonCancelar)
            self.assertClosed(window, name)
            self.assertTrue(self.opener.IsEnabled(), name)
            got = outcome(self.opener)
            if got["alternativa"] is not None and got["alternativa"][0] == proposed:
                got["alternativa"] = (PROPOSED,) + got["alternativa"][1:]
            self.assertEqual(got, result, name)



class FailingAccept(NamingTest):
    """A failure inside OnAceptar reaches the toolkit's event dispatch: it is
    printed with the window's traceback entry, and the window goes on."""

    def test_the_failure_is_printed_and_the_window_still_answers(self):
        window = self.open(SET)
        window.conjuntoOAlternativa = None  # its name cannot be read
        window.nombreCuadro.SetValue(u"Nuevo")
        with screen.captured_stderr() as printed:
            self.assertTrue(screen.press(window.buttonAceptar))
        text = printed.getvalue()
        self.assertIn("Traceback (most recent call last):", text)
        self.assertIn("pyx.Quimbra.panelesComunes.ventanaTituloMedidas.DialogCambioNombreProducto.OnAceptar", text)
        self.assertIn("AttributeError: 'NoneType' object has no attribute 'nombre'", text)
        self.assertTrue(window.IsShown())
        self.assertEqual(outcome(self.opener), expected())
        screen.press(window.buttonCancelar)
        self.assertClosed(window)
        self.assertTrue(self.opener.IsEnabled())


if __name__ == "__main__":
    unittest.main()
