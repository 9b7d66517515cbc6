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
import subprocess
import traceback

import wx

import Quimbra.variablesGlobales as vg

PAUSA = 250  # ms between steps: time for the toolkit to draw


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


def aviso():
    """The warning box being shown, or None."""
    for ventana in wx.GetTopLevelWindows():
        if isinstance(ventana, wx.MessageDialog) and ventana.IsModal():
            return ventana
    return None


# The texts of the warning boxes shown, newest last. Classic wxPython 2.8's
# MessageDialog cannot say its text (GetMessage came with 2.9), so the
# walk-through notes each text on its way into the real wx.MessageBox, which
# the naming window reads from the module at each call.
avisos = []


def anotarAvisos():
    """Puts a noting wx.MessageBox in place; returns the one it calls."""
    mostrar = wx.MessageBox

    def MessageBox(mensaje, *args, **kwargs):
        avisos.append(mensaje)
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

    def comprobar(condicion, texto):
        print(("  ok: " if condicion else "  FAILED: ") + texto)
        if not condicion:
            fallos.append(texto)

    nombres = lambda objetos: [o.nombre for o in objetos]

    def rechazado(dialogo, texto, mensaje, que):
        """Types texto and accepts: a warning box that starts with mensaje
        must come up, and the window must stay open once it is answered."""
        for accion in escribir(dialogo.nombreCuadro, texto):
            yield accion
        yield lambda: clic(dialogo.buttonAceptar)
        for _ in range(3):
            yield esperar  # the box appears and is drawn
        caja = aviso()
        comprobar(caja is not None and bool(avisos) and avisos[-1].startswith(mensaje), "warning for " + que)
        if caja:
            caja.EndModal(wx.ID_OK)
        yield esperar
        comprobar(dialogo.IsShown() and not ventana.IsEnabled(), "the naming window stays open and modal")

    print("1. Set: rename 'Conjunto 1'")
    ventana.panelCuerpo.listaConjuntos.SetSelection(0)
    yield lambda: clic(ventana.botonConjunto)
    dialogo = ventana.dialogo
    comprobar(dialogo is not None and dialogo.IsShown(), "the naming window opens")
    comprobar(not ventana.IsEnabled(), "the project window is disabled meanwhile")
    for accion in escribir(dialogo.nombreCuadro, u"Conjunto renovado"):
        yield accion
    captura(capturas, "ventana_conjunto", dialogo)
    yield lambda: clic(dialogo.buttonAceptar)
    comprobar(nombres(vg.conjuntos) == [u"Conjunto renovado", u"Conjunto 2"], "the set is renamed")
    comprobar(ventana.panelCuerpo.listaConjuntos.GetString(0) == u"Conjunto renovado", "the list is refreshed")
    comprobar(ventana.IsEnabled(), "the project window is enabled again")

    print("2. Set: an empty name and a taken one are refused; then cancel")
    yield lambda: clic(ventana.botonConjunto)
    dialogo = ventana.dialogo
    for accion in rechazado(dialogo, u"", u"Indique un nombre para el conjunto de medidas de mejora",
                            "an empty name"):
        yield accion
    for accion in rechazado(dialogo, u"Conjunto 2", u"Revise el nombre del conjunto", "a taken name"):
        yield accion
    yield lambda: clic(dialogo.buttonCancelar)
    comprobar(nombres(vg.conjuntos) == [u"Conjunto renovado", u"Conjunto 2"], "cancel changes nothing")
    comprobar(ventana.IsEnabled(), "enabled again after cancel")

    print("3. Alternative: the proposed name, accepted")
    yield lambda: clic(ventana.botonAlternativa)
    dialogo = ventana.dialogo
    propuesto = dialogo.nombreCuadro.GetValue()
    comprobar(propuesto.startswith(u"Alternativa "), "proposed name with the date: " + propuesto)
    captura(capturas, "ventana_alternativa", dialogo)
    yield lambda: clic(dialogo.buttonAceptar)
    comprobar(nombres(vg.alternativas) == [u"Alternativa base", propuesto], "the alternative is added")
    comprobar(ventana.panelCuerpo.listaAlternativas.GetCount() == 2, "the list of alternatives is refreshed")

    print("4. Rated alternative: a taken name refused, then a new one")
    yield lambda: clic(ventana.botonCalificada)
    dialogo = ventana.dialogo
    for accion in rechazado(dialogo, u"Alternativa base", u"Revise el nombre de la alternativa",
                            "a taken alternative name"):
        yield accion
    for accion in escribir(dialogo.nombreCuadro, u"Alternativa con aislamiento"):
        yield accion
    yield lambda: clic(dialogo.buttonAceptar)
    nueva = vg.alternativas[-1]
    comprobar(nueva.nombre == u"Alternativa con aislamiento" and nueva.calificacion == u"C",
              "made from the base case, rated and listed")

    print("5. Close the naming window with its close box")
    yield lambda: clic(ventana.botonAlternativa)
    dialogo = ventana.dialogo
    yield dialogo.Close
    comprobar(ventana.IsEnabled() and len(vg.alternativas) == 3, "closing creates nothing")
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
