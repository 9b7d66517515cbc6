# -*- coding: utf-8 -*-
"""The scripted walk through the project window and the naming window, for
a display that no one watches: each mode opened, a name typed and accepted,
an empty and a duplicate name refused, a cancel and a close. Real mouse
clicks and key presses through the X server; screenshots of both modes.

run(ventana, capturas) drives the script from the event loop and returns
the list of failed checks once the loop has ended.

It keeps to the names classic wxPython 2.8 has, but for the key presses and
clicks themselves: wx.UIActionSimulator came with 2.9.2, and xwd with X.
"""
import os
import re
import subprocess
import traceback

import wx

import Quimbra.variablesGlobales as vg
# the texts the window is expected to show (tests/support/window_texts.py)
from window_texts import EMPTY_SET, PATTERN, TAKEN_ALTERNATIVE, TAKEN_SET, WARNING

PAUSA = 250  # ms between steps: time for the toolkit to draw
# the date and time in a proposed name
FECHA = re.compile(r"\d\d/\d\d/\d\d - \d\d:\d\d:\d\d h")


def centro(ventana):
    posicion, tamano = ventana.GetScreenPosition(), ventana.GetSize()
    return posicion.x + tamano.width // 2, posicion.y + tamano.height // 2


def clic(ventana):
    simulador = wx.UIActionSimulator()
    simulador.MouseMove(*centro(ventana))
    simulador.MouseClick()


def escribir(cuadro, texto):
    """The actions that replace the box's text by typing, as a person
    would: a click first (with no window manager, keys go to the window
    under the pointer), then, once it has arrived, the keys."""
    def teclear():
        cuadro.SelectAll()
        simulador = wx.UIActionSimulator()
        if texto:
            simulador.Text(texto)
        else:
            simulador.Char(wx.WXK_BACK)
    return [lambda: clic(cuadro), teclear]


def esperar():
    """An action that does nothing: one more pause."""


def hasta(condicion, pausas=40):
    """Pauses (up to pausas of them, 10 s) until condicion() holds: a click
    goes through the X server, which a loaded machine may keep a while."""
    for _ in range(pausas):
        if condicion():
            return
        yield esperar


def aviso():
    """The warning box being shown, or None."""
    for ventana in wx.GetTopLevelWindows():
        if isinstance(ventana, wx.MessageDialog) and ventana.IsModal():
            return ventana
    return None


# The (text, caption) of each warning box shown, newest last. Classic
# wxPython 2.8's MessageDialog cannot say its text (GetMessage came with
# 2.9), so the walk-through notes each text on its way into the real
# wx.MessageBox, which the naming window reads from the module at each call.
avisos = []


def anotarAvisos():
    """Puts a noting wx.MessageBox in place; returns the one it calls."""
    mostrar = wx.MessageBox

    def MessageBox(mensaje, *args, **kwargs):
        avisos.append((mensaje, args[0] if args else kwargs.get("caption")))
        return mostrar(mensaje, *args, **kwargs)
    wx.MessageBox = MessageBox
    return mostrar


def captura(carpeta, nombre, ventana):
    """The top-level window `ventana`, as carpeta/nombre.png. It is taken by
    its title: under Xvfb with no window manager, a window over another one
    shows black in a grab of the whole screen."""
    if not os.path.isdir(carpeta):
        os.makedirs(carpeta)
    ruta = os.path.join(carpeta, nombre + ".png")
    xwd = subprocess.Popen(["xwd", "-silent", "-name", ventana.GetTitle().encode("utf-8")], stdout=subprocess.PIPE)
    convert = subprocess.Popen(["convert", "xwd:-", "png:" + ruta], stdin=xwd.stdout)
    xwd.stdout.close()
    if convert.wait() != 0 or xwd.wait() != 0:
        raise RuntimeError("could not save the screenshot " + ruta)
    print("screenshot: " + ruta)


def pasos(ventana, capturas, fallos):
    """The script: a generator of actions, each run after a pause."""

    def comprobar(texto, esperado, visto):
        """A check: what was seen must equal what was expected; a failure
        shows both."""
        if visto == esperado:
            print("  ok: " + texto)
            return
        print("  FAILED: %s\n    expected: %r\n    got:      %r" % (texto, esperado, visto))
        fallos.append(texto)

    nombres = lambda objetos: [o.nombre for o in objetos]
    # (shown, enabled) of the naming window and of the project window
    estado = lambda dialogo: (dialogo is not None and dialogo.IsShown(), ventana.IsEnabled())
    abierta = (True, False)  # the naming window shown, the project window disabled

    def abrir(boton):
        """Clicks boton of the project window, then waits for the naming
        window it opens."""
        anterior = ventana.dialogo
        yield lambda: clic(boton)
        for accion in hasta(lambda: ventana.dialogo is not anterior and ventana.dialogo.IsShown()):
            yield accion

    def cerrada(accion):
        """Runs accion, then waits for the naming window to close (the
        project window enabled again)."""
        yield accion
        for espera in hasta(ventana.IsEnabled):
            yield espera

    def rechazado(dialogo, texto, mensaje, que):
        """Types texto and accepts: one warning box saying mensaje must come
        up, and the window must stay open once it is answered."""
        for accion in escribir(dialogo.nombreCuadro, texto):
            yield accion
        antes = len(avisos)
        yield lambda: clic(dialogo.buttonAceptar)
        for accion in hasta(lambda: aviso() is not None):
            yield accion
        yield esperar  # the box is drawn
        caja = aviso()
        comprobar("warning for " + que, ([(mensaje, WARNING)], True), (avisos[antes:], caja is not None))
        if caja:
            caja.EndModal(wx.ID_OK)
        yield esperar
        comprobar("the naming window stays open and modal", abierta, estado(dialogo))

    print("1. Set: rename 'Conjunto 1'")
    ventana.panelCuerpo.listaConjuntos.SetSelection(0)
    for accion in abrir(ventana.botonConjunto):
        yield accion
    dialogo = ventana.dialogo
    comprobar("the naming window opens, the project window disabled meanwhile", abierta, estado(dialogo))
    for accion in escribir(dialogo.nombreCuadro, u"Conjunto renovado"):
        yield accion
    captura(capturas, "ventana_conjunto", dialogo)
    for accion in cerrada(lambda: clic(dialogo.buttonAceptar)):
        yield accion
    comprobar("the set is renamed", [u"Conjunto renovado", u"Conjunto 2"], nombres(vg.conjuntos))
    comprobar("the list is refreshed", u"Conjunto renovado", ventana.panelCuerpo.listaConjuntos.GetString(0))
    comprobar("the project window is enabled again", True, ventana.IsEnabled())

    print("2. Set: an empty name and a taken one are refused; then cancel")
    for accion in abrir(ventana.botonConjunto):
        yield accion
    dialogo = ventana.dialogo
    for accion in rechazado(dialogo, u"", EMPTY_SET, "an empty name"):
        yield accion
    for accion in rechazado(dialogo, u"Conjunto 2", TAKEN_SET, "a taken name"):
        yield accion
    for accion in cerrada(lambda: clic(dialogo.buttonCancelar)):
        yield accion
    comprobar("cancel changes nothing", [u"Conjunto renovado", u"Conjunto 2"], nombres(vg.conjuntos))
    comprobar("enabled again after cancel", True, ventana.IsEnabled())

    print("3. Alternative: the proposed name, accepted")
    for accion in abrir(ventana.botonAlternativa):
        yield accion
    dialogo = ventana.dialogo
    propuesto = dialogo.nombreCuadro.GetValue()
    comprobar("proposed name with the date: " + propuesto, PATTERN, FECHA.sub(u"%s", propuesto, 1))
    captura(capturas, "ventana_alternativa", dialogo)
    for accion in cerrada(lambda: clic(dialogo.buttonAceptar)):
        yield accion
    comprobar("the alternative is added", [u"Alternativa base", propuesto], nombres(vg.alternativas))
    comprobar("the list of alternatives is refreshed", 2, ventana.panelCuerpo.listaAlternativas.GetCount())

    print("4. Rated alternative: a taken name refused, then a new one")
    for accion in abrir(ventana.botonCalificada):
        yield accion
    dialogo = ventana.dialogo
    for accion in rechazado(dialogo, u"Alternativa base", TAKEN_ALTERNATIVE, "a taken alternative name"):
        yield accion
    for accion in escribir(dialogo.nombreCuadro, u"Alternativa con aislamiento"):
        yield accion
    for accion in cerrada(lambda: clic(dialogo.buttonAceptar)):
        yield accion
    nueva = vg.alternativas[-1]
    comprobar("made from the base case, rated and listed", (u"Alternativa con aislamiento", u"C"),
              (nueva.nombre, nueva.calificacion))

    print("5. Close the naming window with its close box")
    for accion in abrir(ventana.botonAlternativa):
        yield accion
    dialogo = ventana.dialogo
    for accion in cerrada(dialogo.Close):
        yield accion
    comprobar("closing creates nothing", (True, 3), (ventana.IsEnabled(), len(vg.alternativas)))
    captura(capturas, "proyecto", ventana)
    yield ventana.Close


def run(ventana, capturas):
    fallos = []
    guion = pasos(ventana, capturas, fallos)
    app = wx.GetApp()

    def paso():
        try:
            accion = next(guion)
        except StopIteration:
            return
        except Exception:
            traceback.print_exc()
            fallos.append("the script broke off")
            app.ExitMainLoop()
            return
        # The next step is set up first: the action may open a modal box,
        # whose loop runs the next steps until the box is answered.
        wx.CallLater(PAUSA, paso)
        accion()

    def tiempoAgotado():
        fallos.append("the script did not end in time")
        app.ExitMainLoop()

    wx.CallLater(PAUSA, paso)
    vigilante = wx.CallLater(120000, tiempoAgotado)
    mostrar = anotarAvisos()
    try:
        app.MainLoop()
    finally:
        wx.MessageBox = mostrar
    vigilante.Stop()
    return fallos
