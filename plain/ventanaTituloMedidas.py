# -*- coding: utf-8 -*-
# The naming window written in plain Python 2.7: what the extension module
# pyx.Quimbra.panelesComunes.ventanaTituloMedidas does, call for call, in the
# order Python evaluates it. The fuzzer and the window tests run both against
# the recording doubles and compare what they do; where they differ, this file
# is the reference, unless it is the one that is wrong.
import wx
from Quimbra.miWx.miFrame import MiFrame
from Quimbra.miWx.miStaticText import MiStaticText
from Quimbra.miWx.miTextCtrl import MiTextCtrl
from Quimbra.miWx.miBitmapButton import MiBitmapButton
from Quimbra.otrasFunciones import OnComprobarNombresConjuntosOAlternativas
from Quimbra.leerDatosFijos import DirectorioImagenes
import os
import Quimbra.variablesGlobales as vg
from Quimbra.idiomaComplemento import _C
from Quimbra.modelsNuevos import Alternativa
from datetime import datetime
from Quimbra.funcionesRelacionZelqua import cargarAlternativasBorvik, actualizarPanelesAlternativas


class DialogCambioNombreProducto(MiFrame):
    def __init__(self, parent, listadoObjetos, conjuntoOAlternativa=None, nombre=u'',
                 esProyecto=False, aplicandoProyecto=False):
        self.listadoObjetos = listadoObjetos
        self.conjuntoOAlternativa = conjuntoOAlternativa
        self.parent = parent
        self.nombre = nombre
        self.esProyecto = esProyecto
        self.aplicandoProyecto = aplicandoProyecto
        if vg.obraNueva:
            titulo = _C(u"Nombre de la alternativa")
        else:
            titulo = _C(u"Nombre del conjunto de medidas de mejora")
        tamano = (700, 200)
        MiFrame.__init__(self, parent, title=titulo, size=tamano,
                         style=wx.DEFAULT_FRAME_STYLE | wx.FRAME_FLOAT_ON_PARENT)
        self.Centre()
        self._init_ctrls(parent)
        self.Bind(wx.EVT_CLOSE, self.OnCloseWindow)

    def _init_ctrls(self, parent):
        self.imagenButtonAceptar = wx.Bitmap(os.path.join(DirectorioImagenes, "botonAceptar.png"))
        self.imagenButtonAceptarOver = wx.Bitmap(os.path.join(DirectorioImagenes,
                                                              "botonAceptar_Over.png"))
        self.imagenButtonCancelar = wx.Bitmap(os.path.join(DirectorioImagenes, "botonCerrar.png"))
        self.imagenButtonCancelarOver = wx.Bitmap(os.path.join(DirectorioImagenes,
                                                               "botonCerrar_Over.png"))

        self.vbox = wx.BoxSizer(wx.VERTICAL)
        self.vbox.Add((-1, 20))

        hbox1 = wx.BoxSizer(wx.HORIZONTAL)
        self.nombreText = MiStaticText(self, -1, u'')
        if vg.obraNueva:
            self.nombreText.SetLabel(_C(u"Nombre de la alternativa"))
        else:
            self.nombreText.SetLabel(_C(u"Nombre del conjunto de\nmedidas de mejora"))
        self.nombreText.SetFormatoTextoGrande()
        hbox1.Add(self.nombreText, flag=wx.EXPAND | wx.RIGHT, border=10)

        self.nombreCuadro = MiTextCtrl(self, id=0, size=wx.Size(50, 41), value=u'',
                                       style=wx.TE_MULTILINE | wx.TE_WORDWRAP)
        if vg.obraNueva:
            date = datetime.now()
            self.nombreCuadro.SetValue(_C(u"Alternativa %s") % date.strftime("%d/%m/%y - %H:%M:%S h"))
            self.nombreCuadro.SetInsertionPointEnd()
        self.nombreCuadro.SetFormatoTextoTitulo()
        hbox1.Add(self.nombreCuadro, proportion=1, flag=wx.EXPAND)

        self.vbox.Add(hbox1, flag=wx.LEFT | wx.RIGHT | wx.EXPAND, border=10)
        self.vbox.Add((-1, 50))

        hbox2 = wx.BoxSizer(wx.HORIZONTAL)
        self.buttonAceptar = MiBitmapButton(self, id=-1, bitmap=self.imagenButtonAceptar,
                                            bitmapOver=self.imagenButtonAceptarOver,
                                            size=self.imagenButtonAceptar.GetSize())
        self.buttonAceptar.SetToolTip(wx.ToolTip(_C(u"Aceptar")))
        self.buttonAceptar.Bind(wx.EVT_BUTTON, self.OnAceptar)
        hbox2.Add(self.buttonAceptar)
        self.buttonCancelar = MiBitmapButton(self, id=-1, bitmap=self.imagenButtonCancelar,
                                             bitmapOver=self.imagenButtonCancelarOver,
                                             size=self.imagenButtonCancelar.GetSize())
        self.buttonCancelar.SetToolTip(wx.ToolTip(_C(u"Cancelar")))
        self.buttonCancelar.Bind(wx.EVT_BUTTON, self.OnCancelar)
        hbox2.Add(self.buttonCancelar, flag=wx.LEFT, border=10)
        self.vbox.Add(hbox2, flag=wx.RIGHT | wx.TOP | wx.BOTTOM | wx.ALIGN_RIGHT, border=10)

        self.SetSizer(self.vbox)

    def OnCloseWindow(self, event):
        self.MakeModal(False)
        self.Destroy()
        self.parent.MakeModal(True)

    def OnAceptar(self, event):
        nombreCuadro = self.nombreCuadro.GetValue()
        if vg.obraNueva:
            aux = self.nombreCuadro.GetValue(
                mensajeError=_C(u"Indique un nombre para la alternativa"))
        else:
            aux = self.nombreCuadro.GetValue(
                mensajeError=_C(u"Indique un nombre para el conjunto de medidas de mejora"))
        if self.nombreCuadro.mensajeError != None:  # noqa: E711 (the comparison is meant)
            wx.MessageBox(aux, _C(u"Aviso"))
            return

        aux = OnComprobarNombresConjuntosOAlternativas(self.listadoObjetos, nombreCuadro)
        if not vg.obraNueva:
            if nombreCuadro != self.conjuntoOAlternativa.nombre:
                if aux != None:  # noqa: E711
                    wx.MessageBox(_C(u"Revise el nombre del conjunto de mejoras definido ya que ya "
                                     u"existe un conjunto de medidas de mejora con el mismo nombre"),
                                  _C(u"Aviso"))
                    return
                self.conjuntoOAlternativa.nombre = nombreCuadro
                self.OnCloseWindow(None)
                self.parent.cargarWizardConjuntoOAlternativa()
            else:
                self.OnCloseWindow(None)
            return

        if aux != None:  # noqa: E711
            if vg.obraNueva:
                wx.MessageBox(_C(u"Revise el nombre de la alternativa definida ya que ya existe "
                                 u"una alternativa con el mismo nombre"), _C(u"Aviso"))
            return
        vg.alternativa = Alternativa()
        vg.alternativa.proyecto = vg.proyecto
        vg.alternativa.nombre = nombreCuadro
        self.OnCloseWindow(None)
        if not self.esProyecto:
            self.parent.cargarWizardConjuntoOAlternativa()
        elif self.esProyecto == True and self.aplicandoProyecto == True:  # noqa: E712
            vg.alternativa.crearAlternativaDesdeCasoBase()
            vg.alternativa.calculoCalificacion()
            vg.alternativaCopia.aplicarACasoBase()
            actualizarPanelesAlternativas()
            cargarAlternativasBorvik()
            try:
                self.parent.funcionCerrarPantalla()
            except:  # noqa: E722 (whatever the opening window does here is of no consequence)
                pass
            vg.alternativaCopia = None
        elif self.esProyecto == True and self.aplicandoProyecto == False:  # noqa: E712
            vg.alternativa.crearAlternativaDesdeCasoBase()
            vg.alternativa.calculoCalificacion()
            self.parent.panelCuerpo.OnCargarListadoAlternativas()

    def OnCancelar(self, event):
        self.OnCloseWindow(None)
