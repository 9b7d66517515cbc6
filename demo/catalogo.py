# -*- coding: utf-8 -*-
"""Stores a small equipment catalogue through the catalogue classes and shows
what the database holds.

The database is the application's default (see Quimbra.leerDatosFijos); the
environment variable QUIMBRA_RUTA_BD moves it, a relative path being taken
from PYX_USER_CWD (the folder `make demo` was run in) when that is set. The
check "already stored?" and the storing are one transaction, so runs started
together store the catalogue once; a later run only shows it. A database
that cannot be used ends the run with one line saying why (exit status 1).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path[:0] = [os.environ.get("PYX_BUILD_PYTHON") or os.path.join(REPO, "build", "python"),
                os.path.join(REPO, "standins", "host")]

RUTA_BD = os.environ.get("QUIMBRA_RUTA_BD")
if RUTA_BD and not os.path.isabs(RUTA_BD) and os.environ.get("PYX_USER_CWD"):
    os.environ["QUIMBRA_RUTA_BD"] = os.path.join(os.environ["PYX_USER_CWD"], RUTA_BD)

from Quimbra.arranque import instalarTraduccion
instalarTraduccion()

from Quimbra import leerDatosFijos
from Quimbra.librerias.miDjangoModel_v124 import models
import pyx.Quimbra.tablasCatalogo as catalogo

FABRICANTES = [
    dict(nombre=u"Termotecnia del Norte", imagen=u"logos/termotecnia.png"),
    dict(nombre=u"Climática Levante", imagen=u"climatica.png"),
]

# The equipment as the application's data layer hands rows over: the
# manufacturer as its id in text (here its place in FABRICANTES), flags as
# "1"/"0". Every figure given here is stored and shown, in this order.
EQUIPOS = [
    (catalogo.CalderaGasNatural, 0, u"Condensa 24", [("potencia", 24.0), ("rendimientoCalefaccionPCS", 93.0)]),
    (catalogo.CalderaBiomasa, 0, u"Pellet 18", [("potencia", 18.0), ("rendimientoCalefaccionPCS", 88.5)]),
    (catalogo.CalderaGasoil, 1, u"Gasóleo 30", [("potencia", 30.0), ("rendimientoCalefaccionPCS", 90.0)]),
    (catalogo.BombaDeCalor, 1, u"Split 5", [("potenciaCal", 5.2), ("cop_35", 4.1), ("esBdCDomestica", "1"),
                                            ("esBdCTerciario", "0"), ("depositoIntegrado", "0")]),
    (catalogo.Aerotermia, 1, u"Aero 8", [("potenciaCal", 8.0), ("cop_35", 4.6), ("esBdCDomestica", "1"),
                                         ("esBdCTerciario", "0"), ("depositoIntegrado", "1"),
                                         ("listadoCOP", [4.6, 4.2, 3.9, 3.5, 3.1, 2.8])]),
    (catalogo.AerotermiaACS, 0, u"ACS 200", [("volumen", 200.0), ("scopDhw", 3.2), ("esBdCDomestica", "1"),
                                             ("esBdCTerciario", "0"), ("depositoIntegrado", "1")]),
    (catalogo.Ventilacion, 0, u"Recupera 350", [("caudalNominal", 350.0), ("rendNominal", 89.0),
                                                ("controlByPass", "1")]),
    (catalogo.SistemaHibrido, 1, u"Híbrido 25", [("caldera_potencia", 25.0), ("bdc_potencia", 6.0),
                                                 ("rendimientoTotalCalefaccion", 120.0)]),
    (catalogo.SolarTermica, 0, u"Captador 2.1", [("areaUtilSolar", 2.1), ("rendimientoOptico", 78.0),
                                                 ("volumenAcumulacion", 150.0)]),
]

# Unit of each figure shown (none: a ratio or a flag).
UNIDADES = {
    "potencia": u"kW", "potenciaCal": u"kW", "caldera_potencia": u"kW", "bdc_potencia": u"kW",
    "rendimientoCalefaccionPCS": u"%", "rendNominal": u"%", "rendimientoTotalCalefaccion": u"%",
    "rendimientoOptico": u"%", "volumen": u"l", "volumenAcumulacion": u"l", "caudalNominal": u"m³/h",
    "areaUtilSolar": u"m²",
}


def guardar():
    ids = []
    for datos in FABRICANTES:
        fabricante = catalogo.Fabricante(**datos)
        fabricante.save()
        ids.append(str(fabricante.id))
    for modelo, fabricante, nombre, cifras in EQUIPOS:
        modelo(fabricante=ids[fabricante], nombreEquipo=nombre, **dict(cifras)).save()


def texto(valor):
    """A stored value as shown: flags as yes/no, series as their numbers."""
    if isinstance(valor, bool):
        return u"yes" if valor else u"no"
    if isinstance(valor, list):
        return u" ".join(texto(v) for v in valor)
    if valor is None:
        return u"-"
    return unicode(valor)


def tabla(titulo, cabeceras, filas, derecha):
    """Lines of a table whose columns are as wide as their widest text;
    columns whose index is in `derecha` (numbers) are right-aligned."""
    filas = [[texto(v) for v in fila] for fila in filas]
    anchos = [max(len(t) for t in columna) for columna in zip(cabeceras, *filas)]

    def linea(textos):
        celdas = [t.rjust(a) if i in derecha else t.ljust(a) for i, (t, a) in enumerate(zip(textos, anchos))]
        return u"  " + u"  ".join(celdas).rstrip()
    return [titulo, linea(cabeceras)] + [linea(f) for f in filas] + [u""]


def leer():
    """What the database holds, as the lines to print."""
    lineas = tabla(u"Manufacturers (table %s)" % catalogo.Fabricante.nombreTabla,
                   [u"id", u"name", u"picture"],
                   [[f.id, unicode(f), f.imagen] for f in catalogo.Fabricante.objects.all()], {0})
    for modelo, _, _, cifras in EQUIPOS:
        campos = [campo for campo, _ in cifras]
        cabeceras = [u"id", u"equipment", u"manufacturer"] + [
            u"%s (%s)" % (c, UNIDADES[c]) if c in UNIDADES else unicode(c) for c in campos]
        filas = []
        for equipo in modelo.objects.all():
            filas.append([equipo.id, unicode(equipo), unicode(equipo.fabricante)] +
                         [getattr(equipo, c) for c in campos])
        numeros = set(i for i, c in enumerate(campos, 3) if not isinstance(filas and filas[0][i], (bool, list)))
        lineas += tabla(u"%s (table %s)" % (modelo.__name__, modelo.nombreTabla), cabeceras, filas, {0} | numeros)
    return lineas


def origen():
    if os.environ.get("QUIMBRA_RUTA_BD"):
        return u"set by QUIMBRA_RUTA_BD"
    return u"the default; QUIMBRA_RUTA_BD sets another"


def main():
    print("Catalogue database: %s" % leerDatosFijos.rutaBD)
    try:
        with models.transaccion(catalogo.Fabricante):
            guardado = not catalogo.Fabricante.objects.all()
            if guardado:
                guardar()
            lineas = leer()
    except models.ErrorBaseDatos as error:
        linea = u"Cannot use the catalogue database %s (%s): %s. %s." % (
            error.ruta, origen(), error.causa, error.remedio[:1].upper() + error.remedio[1:])
        sys.stdout.flush()
        sys.stderr.write(linea.encode("utf-8") + "\n")
        return 1
    if guardado:
        print("Stored %d manufacturers and %d pieces of equipment.\n" % (len(FABRICANTES), len(EQUIPOS)))
    else:
        print("Already stored; showing what is there.\n")
    for linea in lineas:
        print(linea.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
