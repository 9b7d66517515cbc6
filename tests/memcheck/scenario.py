# Runs every path of both modules once under the memory checker: the
# catalogue against the recording library, the window against the wx double.
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
sys.path[:0] = [os.path.join(TESTS, "support")]
import pyxtest

mode = sys.argv[1]
if mode == "catalogue":
    pyxtest.use_paths(os.path.join(TESTS, "catalogue", "recording"), pyxtest.BUILD_PYTHON)
    from Quimbra.librerias.miDjangoModel_v124 import models
    models.install_translation()
    import pyx.Quimbra.tablasCatalogo as tc

    class Maker(object):
        id = 12
    tc.Fabricante.objects.answers[12] = Maker()
    flags = dict(esBdCDomestica="1", esBdCTerciario=u"0", depositoIntegrado=True)
    # A row copied in one pass (some of its slots deleted), and one whose key
    # empties it while it is compared.
    large = dict([("campo%d" % i, [i]) for i in range(60)], fabricante="12", **flags)
    for i in range(0, 60, 3):
        del large["campo%d" % i]

    class Emptying(str):
        def __eq__(self, other):
            emptied.clear()
            return str.__eq__(self, other)
        __hash__ = str.__hash__
    emptied = {Emptying("fabricante"): "12".zfill(30)}
    calls = [
        lambda: tc.CalderaGasoil(fabricante="12", nombreEquipo=u"c"),
        lambda: tc.BombaDeCalor(fabricante=12.7, **flags),
        lambda: tc.Ventilacion(fabricante=None, controlByPass="1"),
        lambda: tc.Ventilacion(fabricante=12),
        lambda: tc.SolarTermica(fabricante="zz"),
        lambda: tc.SolarTermica(fabricante="99"),
        lambda: tc.SolarTermica(1, 2),
        lambda: tc.Fabricante(imagen="a/b.png", nombre=u"n"),
        lambda: tc.Fabricante(imagen=3),
        lambda: tc.VersionActual({"version": 1.0}, descripcion=u"x"),
        lambda: tc.VersionActual(args=[("version", 2.0)]),
        lambda: tc.VersionActual(args=5),
        lambda: unicode(tc.CalderaGasoil(nombreEquipo=u"x")),
        lambda: tc.BombaDeCalor(**large),
        lambda: tc.CalderaGasoil(**emptied),
    ]
    for call in calls:
        try:
            made = call()
            made.id = 1
            made.fabricante = Maker()
            made.diccionarioTablaSqlite
        except Exception:
            pass
else:
    pyxtest.use_paths(os.path.join(TESTS, "window", "double"), pyxtest.BUILD_PYTHON, pyxtest.HOST)
    import wx
    import Quimbra.variablesGlobales as vg
    from pyx.Quimbra.panelesComunes.ventanaTituloMedidas import DialogCambioNombreProducto
    sys.path.insert(0, os.path.join(TESTS, "window", "double"))
    from app_objects import Opener

    class NamedSet(object):
        nombre = u"viejo"
    for alternative, text in [(False, u"nuevo"), (False, u""), (True, u"alt"), (True, u"  ")]:
        vg.obraNueva = alternative
        parent = Opener()
        dialog = DialogCambioNombreProducto(parent, [NamedSet()], NamedSet(),
                                            esProyecto=alternative, aplicandoProyecto=False)
        wx.type_into(dialog.nombreCuadro, text)
        try:
            dialog.OnAceptar(None)
        except Exception:
            pass
        dialog.OnCancelar(None)
    try:
        DialogCambioNombreProducto(None)
    except TypeError:
        pass
print("done")
