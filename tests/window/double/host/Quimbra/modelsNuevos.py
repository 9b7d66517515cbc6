# -*- coding: utf-8 -*-
"""Recording Alternativa: construction, the three methods and the writes of
its attributes are logged under "Alternativa#<n>"."""

import recorder


class Alternativa(recorder.RecordedAttributes):
    def __init__(self, *args, **kwargs):
        recorder.record(self, '__init__', args, kwargs)
        with recorder.silenced():
            self.project = None
            self.nombre = u''

    def crearAlternativaDesdeCasoBase(self, *args, **kwargs):
        recorder.record(self, 'crearAlternativaDesdeCasoBase', args, kwargs)

    def calculoCalificacion(self, *args, **kwargs):
        recorder.record(self, 'calculoCalificacion', args, kwargs)

    def aplicarACasoBase(self, *args, **kwargs):
        recorder.record(self, 'aplicarACasoBase', args, kwargs)
