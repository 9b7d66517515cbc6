# -*- coding: utf-8 -*-
"""Recording stand-ins of the host modules that the naming window imports.

Put tests/window/double (for `wx` and `recorder`) and this folder
(tests/window/double/host) on sys.path instead of host/. Every call the
window makes on these modules is appended to the shared log of recorder.py,
in order with the `wx` double's entries:

- Quimbra.miWx.*: MiFrame, MiStaticText, MiTextCtrl, MiBitmapButton are the
  `wx` double's classes whose constructor is logged once, with the arguments
  exactly as given (bitmapOver included), and whose own methods are logged
  by name (SetFormatoTextoGrande, SetFormatoTextoTitulo, GetValue with its
  keyword mensajeError).
- Quimbra.variablesGlobales: reads and writes of its attributes are logged as
  ("variablesGlobales", "getattr", (name,), {}) and
  ("variablesGlobales", "setattr", (name, value), {}).
- Quimbra.idiomaComplemento._C, Quimbra.otrasFunciones.
  OnComprobarNombresConjuntosOAlternativas, Quimbra.funcionesRelacionZelqua.*:
  logged under the module's short name.
- Quimbra.modelsNuevos.Alternativa: construction, methods and attribute
  writes logged under "Alternativa#<n>".
- Quimbra.leerDatosFijos.DirectorioImagenes: standins/host/Quimbra/imagenes.

recorder.reset() puts every knob and variablesGlobales back to its start.
"""
