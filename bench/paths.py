# -*- coding: utf-8 -*-
"""The paths the benchmark measures, each once per implementation of the
catalogue and once for the host alone.

A path is made from a catalogue module (ours, the plain rendering or its
compiled peer) as a function of two arguments (so that reduce() can run it
with no wrapper of its own). The host-alone path does on the model library
what the path needs of it, without the catalogue: a model class of its own
with no methods (`Bare`) called with the keywords the catalogue's
initialiser would hand on, the manager's look-up, the row property read on
such an instance. What is left is the catalogue's own cost.

Two paths are measured a second time against a host alone that also does
what the catalogue cannot leave out and the model library does not do
(the name says what, after " / "): the interpreter's dispatch of unicode()
to a method of the model, and os.path.basename.
"""
import __builtin__
import os

from Quimbra.librerias.miDjangoModel_v124 import models

__builtin__._ = lambda texto: texto


class Manufacturer(object):
    """What Fabricante.objects.get answers."""
    id = 12


MANUFACTURER = Manufacturer()
models.Manager.respuesta = MANUFACTURER

EQUIPO = ["nombreEquipo", "modelo", "codigoAS400", "descripcion", "descripcionBreve", "descripcionUsuarioFinal",
          "descripcionGamaProducto", "descripcionCatalan", "descripcionBreveCatalan",
          "descripcionUsuarioFinalCatalan", "descripcionGamaProductoCatalan", "fichaTecnica", "fichaHomologacion"]
CALDERA = ["potencia", "rendimientoCalefaccionPCS", "rendimiento30_5030CalefaccionPCI",
           "rendimiento100_5030CalefaccionPCI", "rendimiento30_8060CalefaccionPCI",
           "rendimiento100_8060CalefaccionPCI", "rendimientoACS"]
BDC_REALES = ["potenciaCal", "potenciaRef", "eer_3518", "eer_357", "cop_35", "cop_45", "copACS_55", "ratedCapacity",
              "ratedCOP", "potenciaFrio", "ratedEER"]
BDC_SERIES = ["listadoCapacidadCalor", "listadoCOP", "listadoCapacidadFrio", "listadoEER",
              "listadoCargaParcialCalor", "listadoCargaParcialFrio"]
VENTILACION = ["caudalNominal", "caudalMaximo", "rendNominal", "potencia", "potenciaSFI"]


def row(texts, reals, **others):
    """A row as the data layer hands it over: texts as unicode, numbers as
    floats, the id as int, the manufacturer id as text."""
    made = dict((name, u"%s 1" % name) for name in texts)
    made.update((name, float(i)) for i, name in enumerate(reals))
    made.update(id=5, fabricante=u"12", precio=100.0, orden=1.0, imagen=u"")
    made.update(others)
    return made


CALDERA_ROW = row(EQUIPO, CALDERA, tipoCaldera=u"calefaccion", servicioCubierto=u"soloCalefaccion")
BOMBA_ROW = row(EQUIPO, BDC_REALES, esTrifasica=u"mono", unidadExterior=u"aire", unidadInterior=u"aire",
                servicioCubierto=u"clima", depositoIntegrado="0", esBdCDomestica="1", esBdCTerciario="0",
                **dict((name, [0.0] * 6) for name in BDC_SERIES))
VENTILACION_ROW = row(EQUIPO, VENTILACION, tipoServicio=u"Residencial", controlByPass="1")
VERSION = {"version": 3.0, "descripcion": u"catalogo de equipos"}

# What the base initialiser receives from each row.
CONVERTED = {
    "caldera": dict(CALDERA_ROW, fabricante=MANUFACTURER),
    "bomba": dict(BOMBA_ROW, fabricante=MANUFACTURER, depositoIntegrado=False, esBdCDomestica=True,
                  esBdCTerciario=False),
    "ventilacion": dict(VENTILACION_ROW, fabricante=MANUFACTURER, controlByPass=True),
}


def stored(cls, **fields):
    """An instance as the library leaves it after loading."""
    instance = cls()
    vars(instance).update(fields)
    return instance


class Bare(models.Model):
    """A model with nothing of the catalogue: the host's part of a path."""


class Shown(Bare):
    """A model whose display text comes from a method as the catalogue's
    does, found, bound and called as the catalogue's are, whose body is one
    dict look-up in C (a frame or any code of ours would be a body's cost)."""


Shown.__unicode__ = classmethod({Shown: u"Caldera de gasoil 24 kW"}.__getitem__)


def paths():
    """[(name shown, make(module) -> step, step of the host alone)]"""
    get = models.Manager().get
    bare = Bare(id=5, fabricante=MANUFACTURER)
    shown = Shown()
    basename = os.path.basename

    def keyword_row(class_name, fields, converted):
        return ("%s(**fila)" % class_name,
                lambda m: lambda a, i, cls=getattr(m, class_name): cls(**fields),
                lambda a, i: (get(id=12), Bare(**converted)))

    def display(m):
        instance = stored(m.CalderaGasoil, nombreEquipo=u"Caldera de gasoil 24 kW")
        return lambda a, i: unicode(instance)

    def manufacturer(m):
        return lambda a, i, cls=m.Fabricante: cls(nombre=u"Marca", imagen=u"marca.png")

    def row_dictionary(m):
        instance = stored(m.CalderaGasoil, id=5, fabricante=MANUFACTURER)
        return lambda a, i: instance.diccionarioTablaSqlite

    return [
        keyword_row("CalderaGasoil", CALDERA_ROW, CONVERTED["caldera"]),
        keyword_row("BombaDeCalor", BOMBA_ROW, CONVERTED["bomba"]),
        keyword_row("Ventilacion", VENTILACION_ROW, CONVERTED["ventilacion"]),
        # The host has no display text: only the call of the step is taken off.
        ("unicode(inst)", display, lambda a, i: None),
        ("unicode(inst) / host alone: unicode() of a model's method", display, lambda a, i: unicode(shown)),
        ("Fabricante(nombre=, imagen=)", manufacturer, lambda a, i: Bare(nombre=u"Marca", imagen=u"marca.png")),
        ("Fabricante(nombre=, imagen=) / host alone: with os.path.basename", manufacturer,
         lambda a, i: (basename(u"marca.png"), Bare(nombre=u"Marca", imagen=u"marca.png"))),
        ("VersionActual({...})", lambda m: lambda a, i, cls=m.VersionActual: cls(VERSION),
         lambda a, i: Bare(**VERSION)),
        ("VersionActual(version=...)", lambda m: lambda a, i, cls=m.VersionActual: cls(version=3.0),
         lambda a, i: Bare(version=3.0)),
        ("CalderaGasoil()", lambda m: lambda a, i, cls=m.CalderaGasoil: cls(), lambda a, i: Bare()),
        ("inst.diccionarioTablaSqlite", row_dictionary, lambda a, i: bare.diccionarioTablaSqlite),
    ]


def outcome(step):
    """What one run of a step gives, comparable between implementations."""
    try:
        made = step(None, 0)
    except Exception as exc:
        return ("raised", type(exc).__name__, str(exc))
    if isinstance(made, models.Model):
        return ("made", type(made).__name__, sorted(vars(made).items()))
    return ("result", type(made).__name__, made)
