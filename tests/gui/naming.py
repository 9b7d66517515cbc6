# -*- coding: utf-8 -*-
"""What the naming window's GUI tests share: the application's global state
reset before each test, a project window that opens the naming window as the
application's panels do (Show, then MakeModal(True)) and records what the
naming window calls back on it, and the outcome of a test in one value.
"""
import unittest

import screen
import window_texts  # tests/support, put on sys.path by screen
from screen import wx

import Quimbra.variablesGlobales as vg
from Quimbra import funcionesRelacionZelqua, idiomaComplemento
from Quimbra.modelsNuevos import Alternativa
from pyx.Quimbra.panelesComunes.ventanaTituloMedidas import DialogCambioNombreProducto

SET, ALTERNATIVE = False, True  # the two values of vg.obraNueva used here
COPY = None  # the stored copy alternative of the current test (reset_state)
MODES = [("set", SET), ("alternative", ALTERNATIVE)]

# What the window says in each mode (tests/support/window_texts.py)
TITLES, CAPTIONS = window_texts.TITLE, window_texts.CAPTION
EMPTY, TAKEN, PATTERN = window_texts.EMPTY, window_texts.TAKEN, window_texts.PATTERN
WARNING = window_texts.WARNING  # the warning boxes' caption


class Conjunto(object):
    """A set of improvement measures: what the window renames."""

    def __init__(self, nombre):
        self.nombre = nombre


class Proyecto(object):
    nombre = u"Vivienda unifamiliar"


class PanelCuerpo(wx.Panel):
    def OnCargarListadoAlternativas(self):
        self.GetParent().record("OnCargarListadoAlternativas")


class Opener(wx.Frame):
    """The project window. MakeModal is the frame's own; each follow-up is
    recorded with whether this window was enabled when it came, which tells
    whether the naming window had already handed the modal state back. The
    host's refresh functions are recorded here too, in the same order."""

    current = None  # the opener the host's refresh functions report to

    def __init__(self, title=u"Proyecto"):
        wx.Frame.__init__(self, None, -1, title, pos=(20, 60), size=(760, 480))
        self.panelCuerpo = PanelCuerpo(self)
        self.calls = []
        Opener.current = self

    def record(self, name):
        self.calls.append((name, self.IsEnabled()))

    def cargarWizardConjuntoOAlternativa(self):
        self.record("cargarWizardConjuntoOAlternativa")

    def funcionCerrarPantalla(self):
        self.record("funcionCerrarPantalla")


@funcionesRelacionZelqua.alLlamar
def _report_to_the_opener(name):
    if Opener.current is not None:
        Opener.current.record(name)


def reset_state():
    """The project's starting state: two sets, one alternative, a stored
    copy alternative (also kept as COPY), no translation, no opener."""
    global COPY
    vg.obraNueva = SET
    vg.proyecto = Proyecto()
    vg.alternativa = None
    vg.alternativaCopia = Alternativa()
    vg.alternativaCopia.nombre = u"Copia"
    COPY = vg.alternativaCopia
    vg.conjuntos[:] = [Conjunto(u"Conjunto 1"), Conjunto(u"Conjunto 2")]
    base = Alternativa()
    base.proyecto, base.nombre = vg.proyecto, u"Alternativa base"
    vg.alternativas[:] = [base]
    idiomaComplemento.instalarTabla(None)
    Opener.current = None


def is_open(window):
    return window in wx.GetTopLevelWindows()


def open_window(opener, mode, **arguments):
    """The naming window over opener, as the application opens it: in set
    mode naming vg.conjuntos[0] among vg.conjuntos, in alternative mode
    among vg.alternativas. Returns it once it is on the screen."""
    vg.obraNueva = mode
    if mode == SET:
        window = DialogCambioNombreProducto(opener, vg.conjuntos, vg.conjuntos[0], **arguments)
    else:
        window = DialogCambioNombreProducto(opener, vg.alternativas, **arguments)
    window.Show()
    window.MakeModal(True)
    assert screen.until(window.IsShown), "the naming window did not show"
    screen.settle()
    return window


def outcome(opener):
    """What the application's state and the opener show after a test."""
    nueva = vg.alternativa
    return {
        "conjuntos": [c.nombre for c in vg.conjuntos],
        "alternativa": None if nueva is None else (nueva.nombre, nueva.proyecto is vg.proyecto, nueva.historial),
        # whether vg still holds the stored copy, and what was done with it
        "copia": ("kept" if vg.alternativaCopia is COPY else vg.alternativaCopia, COPY.historial),
        "opener": opener.calls,
    }


UNCHANGED = {
    "conjuntos": [u"Conjunto 1", u"Conjunto 2"],
    "alternativa": None,
    "copia": ("kept", []),
    "opener": [],
}


def expected(**changes):
    result = dict(UNCHANGED)
    result.update(changes)
    return result


class NamingTest(unittest.TestCase):
    """Fresh global state and an opener on the screen for each test."""

    maxDiff = None
    longMessage = True  # a failed check shows expected and got beside its note

    def setUp(self):
        screen.close_all()
        reset_state()
        self.opener = Opener()
        self.opener.Show()
        screen.until(self.opener.IsShown)

    def tearDown(self):
        screen.close_all()
        reset_state()

    def open(self, mode, **arguments):
        return open_window(self.opener, mode, **arguments)

    def assertClosed(self, window, name=None):
        self.assertTrue(screen.until(lambda: not is_open(window)), "%s: the window is still open" % name)
