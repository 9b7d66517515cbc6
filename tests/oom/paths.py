# -*- coding: utf-8 -*-
"""The paths the allocation-failure sweep runs, each on our module and on its
plain rendering (plain/), over the recording doubles of the catalogue and
window tests.

A path is (group, name, prepare): prepare(module) does the set-up, which runs
with memory to spare, and returns the call that runs with allocations failing.
EARLIER[group](module) sends one error through the module before that.
"""
import functools
import imp
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(TESTS, "support"))
import pyxtest  # noqa: E402

RECORDING = os.path.join(TESTS, "catalogue", "recording")
DOUBLE = os.path.join(TESTS, "window", "double")
RENDERINGS = {"catalogue": "tablasCatalogo", "window": "ventanaTituloMedidas"}
CATALOGUE_MODULE = "pyx.Quimbra.tablasCatalogo"


def load(group, side):
    """The group's module on that side ("ours" or "plain"), over its doubles."""
    if group == "catalogue":
        pyxtest.use_paths(RECORDING, pyxtest.BUILD_PYTHON)
        from Quimbra.librerias.miDjangoModel_v124 import models
        models.install_translation()
    else:
        pyxtest.use_paths(DOUBLE, os.path.join(DOUBLE, "host"), pyxtest.BUILD_PYTHON)
    if side == "plain":
        rendering = RENDERINGS[group]
        return imp.load_source("plain_" + rendering, os.path.join(pyxtest.REPO, "plain", rendering + ".py"))
    if group == "catalogue":
        import pyx.Quimbra.tablasCatalogo as module
    else:
        from pyx.Quimbra.panelesComunes import ventanaTituloMedidas as module
    return module


# --------------------------------------------------------------------------
# The catalogue

class Maker(object):
    """The manufacturer the rows name (id 12)."""
    id = 12


MAKER = Maker()
# Rows as the data layer hands them over, with enough fields that the keyword
# dicts the interpreter fills for them grow while memory runs out
BOILER = dict(fabricante="12", nombreEquipo=u"caldera", modelo=u"C-24", descripcion=u"de gasoil", potencia=24.0,
              rendimientoCalefaccionPCS=92.0, rendimientoACS=88.0, tipoCaldera=u"calefaccion")
PUMP = dict(fabricante="12", nombreEquipo=u"bomba", modelo=u"B-8", potenciaCal=8.0, listadoCOP=[3.1, 2.9],
            esBdCDomestica="1", esBdCTerciario="0", depositoIntegrado=True, unidadExterior=u"aire")
VENTILATION = dict(fabricante="12", nombreEquipo=u"ventilador", modelo=u"V-2", caudalNominal=250.0, potencia=80.0,
                   tipoServicio=u"Residencial", controlByPass="1")
VERSION = {"version": 2.0, "descripcion": u"actual"}
IMAGE = "C:\\imagenes/marca.png"


def catalogue(module):
    """The catalogue's set-up: the manufacturer answers for id 12."""
    module.Fabricante.objects.answers[12] = MAKER
    return module


def stored(instance):
    """instance as read back from the database: with its id."""
    instance.id = 1
    return instance


def row_of(instance):
    return lambda: instance.diccionarioTablaSqlite


# --------------------------------------------------------------------------
# The naming window

TAKEN = u"Tomado"


def window_doubles():
    import app_objects
    import recorder
    import wx
    return app_objects, recorder, wx


def opener(alternative):
    """A fresh log and opening window, the window's mode set."""
    app_objects, recorder, _ = window_doubles()
    recorder.reset()
    import Quimbra.variablesGlobales as vg
    with recorder.silenced():
        vg.obraNueva = alternative
    return app_objects.Opener()


LISTING = []
NAMED = []


def window_inputs():
    """The list of existing names and the set being named, made once; the
    set's name put back (an accept renames it)."""
    app_objects, recorder, _ = window_doubles()
    if not LISTING:
        LISTING.append(app_objects.NamedSet(TAKEN))
        NAMED.append(app_objects.NamedSet())
    with recorder.silenced():
        NAMED[0].nombre = u"Viejo"
    return LISTING, NAMED[0]


def renamed_across_encodings(module):
    """A set stored under its UTF-8 name renamed to a typed unicode one: the
    comparison warns (UnicodeWarning, ignored: nothing is shown or kept, but
    the warnings machinery runs) while memory runs out."""
    import warnings
    warnings.simplefilter("ignore")
    _, recorder, wx = window_doubles()
    listing, named = window_inputs()
    with recorder.silenced():
        named.nombre = "\xc3\x91and\xc3\xba"
    window = module.DialogCambioNombreProducto(opener(False), listing, named)
    wx.type_into(window.nombreCuadro, u"Nuevo \xd1and\xfa")
    recorder.clear_log()
    return functools.partial(window.OnAceptar, None)


def building(alternative):
    def prepare(module):
        listing, named = window_inputs()
        return functools.partial(module.DialogCambioNombreProducto, opener(alternative), listing, named)
    return prepare


def built(alternative, typed=None, then="accept"):
    """A window built in that mode, `typed` typed into its box; the call
    runs its accept (or cancel, or close)."""
    def prepare(module):
        listing, named = window_inputs()
        window = module.DialogCambioNombreProducto(opener(alternative), listing, named)
        _, recorder, wx = window_doubles()
        if typed is not None:
            wx.type_into(window.nombreCuadro, typed)
        recorder.clear_log()
        if then == "close":
            return window.Close
        return functools.partial(window.OnAceptar if then == "accept" else window.OnCancelar, None)
    return prepare


PATHS = [
    ("catalogue", "CalderaGasoil(**row)", lambda m: lambda: m.CalderaGasoil(**BOILER)),
    ("catalogue", "BombaDeCalor(**row)", lambda m: lambda: m.BombaDeCalor(**PUMP)),
    ("catalogue", "Ventilacion(**row)", lambda m: lambda: m.Ventilacion(**VENTILATION)),
    ("catalogue", "VersionActual({...})", lambda m: lambda: m.VersionActual(VERSION)),
    ("catalogue", "VersionActual(version=...)", lambda m: lambda: m.VersionActual(version=2.0)),
    ("catalogue", "Fabricante(nombre=, imagen=)", lambda m: lambda: m.Fabricante(nombre=u"Marca", imagen=IMAGE)),
    ("catalogue", "unicode(boiler)", lambda m: functools.partial(unicode, m.CalderaGasoil(**BOILER))),
    ("catalogue", "unicode(manufacturer)", lambda m: functools.partial(unicode, m.Fabricante(nombre=u"Marca"))),
    ("catalogue", "pump.diccionarioTablaSqlite", lambda m: row_of(stored(m.BombaDeCalor(**PUMP)))),
    ("catalogue", "manufacturer.diccionarioTablaSqlite", lambda m: row_of(stored(m.Fabricante(nombre=u"Marca")))),
    ("window", "built, set", building(False)),
    ("window", "built, alternative", building(True)),
    ("window", "accept, set renamed", built(False, u"Nuevo")),
    ("window", "accept, set renamed across encodings", renamed_across_encodings),
    ("window", "accept, alternative made", built(True, u"Nueva")),
    ("window", "accept refused, set name empty", built(False, u"")),
    ("window", "accept refused, set name taken", built(False, TAKEN)),
    ("window", "accept refused, alternative name empty", built(True, u"")),
    ("window", "accept refused, alternative name taken", built(True, TAKEN)),
    ("window", "cancel", built(False, then="cancel")),
    ("window", "close", built(False, then="close")),
]

PREPARE = {"catalogue": catalogue, "window": lambda module: module}

# One earlier error through the module: a positional row, a window without
# its list.
EARLIER = {
    "catalogue": lambda m: m.CalderaGasoil(1),
    "window": lambda m: m.DialogCambioNombreProducto(None),
}


def shared(value):
    """The interpreter's own shared objects (truth values, one-character
    strings), whose counts follow whatever else runs."""
    return isinstance(value, bool) or isinstance(value, basestring) and len(value) < 2


def inputs(group, module):
    """The objects whose reference counts must come back as they were."""
    if group == "catalogue":
        rows = [BOILER, PUMP, VENTILATION, VERSION]
        classes = [module.CalderaGasoil, module.BombaDeCalor, module.Ventilacion, module.VersionActual,
                   module.Fabricante]
        values = [value for row in rows for value in row.values() if not shared(value)]
        return rows + values + classes + [MAKER, IMAGE]
    listing, named = window_inputs()
    return [listing, named, listing[0], module.DialogCambioNombreProducto]


def cleanup(group):
    """What a path leaves in the doubles forgotten: their logs (which hold the
    objects logged) and the window's labels."""
    if group == "window":
        window_doubles()[1].reset()
    else:
        del sys.modules["Quimbra.librerias.miDjangoModel_v124.models"].log[:]


# --------------------------------------------------------------------------
# What a run gives, in a form that compares across processes and sides

def shape(value):
    if value is None or isinstance(value, (bool, int, long, float, basestring)):
        return value
    if isinstance(value, (list, tuple)):
        return [shape(item) for item in value]
    if isinstance(value, dict):
        return sorted((shape(key), shape(item)) for key, item in value.items())
    if type(value).__module__ == CATALOGUE_MODULE:
        return (type(value).__name__, shape(vars(value)))
    if "recorder" in sys.modules:
        label = sys.modules["recorder"].given_label(value)
        if label is not None:
            return label
    return type(value).__name__


def summary(group, result):
    """The result, and for the window what the doubles saw, as text: labels
    lose their numbers (a failed run may have made objects the repeat does
    not) and the alternative's default name its time."""
    seen = [(entry.who, entry.method, shape(entry.args), shape(entry.kwargs))
            for entry in sys.modules["recorder"].log] if group == "window" else []
    text = repr((shape(result), seen))
    return re.sub(r"\d\d/\d\d/\d\d - \d\d:\d\d:\d\d", "<time>", re.sub(r"#\d+", "#", text))
