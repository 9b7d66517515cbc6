# -*- coding: utf-8 -*-
"""Recording doubles of what the application hands to the naming window.

Opener: the opening window, a frame of the `wx` double (so MakeModal
and friends are logged by it) with the follow-up methods the naming window
calls, each logged under its label ("Opener#<n>"):
cargarWizardConjuntoOAlternativa(), funcionCerrarPantalla() (only when built
with with_close_function=True, else the attribute is missing) and
panelCuerpo.OnCargarListadoAlternativas() ("BodyPanel#<n>").

NamedSet: a set of improvement measures with a `nombre`; its writes are logged
as "setattr" entries under "NamedSet#<n>". It also serves as any named object
of the list of existing sets or alternatives.

Use recorder.fail() to make any of these calls raise.
"""

import recorder
import wx


class BodyPanel(object):
    def OnCargarListadoAlternativas(self, *args, **kwargs):
        recorder.record(self, 'OnCargarListadoAlternativas', args, kwargs)


class Opener(wx.Frame):
    def __init__(self, with_close_function=True, title=u'Principal'):
        wx.Frame.__init__(self, None, -1, title)
        self.panelCuerpo = BodyPanel()
        if with_close_function:
            self.funcionCerrarPantalla = self._close_function

    def cargarWizardConjuntoOAlternativa(self, *args, **kwargs):
        recorder.record(self, 'cargarWizardConjuntoOAlternativa', args,
                        kwargs)

    def _close_function(self, *args, **kwargs):
        recorder.record(self, 'funcionCerrarPantalla', args, kwargs)


class NamedSet(recorder.RecordedAttributes):
    def __init__(self, name=u''):
        with recorder.silenced():
            self.nombre = name

    def __repr__(self):
        return '<NamedSet %r>' % (self.nombre,)
