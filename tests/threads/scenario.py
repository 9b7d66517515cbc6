# -*- coding: utf-8 -*-
"""Both modules called from several Python threads at once, on the recording
doubles, while the inputs' special methods give the interpreter lock away
(time.sleep(0)) and another thread runs the collector.

Each catalogue thread makes boilers and heat pumps from its own keywords and
reads back their rows and display texts; each window thread names its own set
in the naming window and accepts it. Every result is checked against what
that thread asked for. A second round runs after a first, warming one, and
the reference counts of the modules' classes and shared objects must be the
same after it as before, and the collector may track no more objects than
the interpreter's own first-use caches account for. Prints "ok" and exits 0, or prints what went wrong and exits 1.

    scenario.py [THREADS] [ROUNDS]
"""
import gc
import os
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(TESTS, "support"))
import pyxtest  # noqa: E402

THREADS = int(sys.argv[1]) if len(sys.argv) > 1 else 6
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 40

# The catalogue over its recording library first; its `Quimbra` package is
# then put aside for the window's recording host, whose package has the same
# name (the catalogue keeps what it imported).
pyxtest.use_paths(os.path.join(TESTS, "catalogue", "recording"), pyxtest.BUILD_PYTHON)
from Quimbra.librerias.miDjangoModel_v124 import models  # noqa: E402
models.install_translation()
import pyx.Quimbra.tablasCatalogo as tc  # noqa: E402
for name in [name for name in sys.modules if name == "Quimbra" or name.startswith("Quimbra.")]:
    del sys.modules[name]
sys.path.remove(os.path.join(TESTS, "catalogue", "recording"))
DOUBLE = os.path.join(TESTS, "window", "double")
pyxtest.use_paths(DOUBLE, os.path.join(DOUBLE, "host"), pyxtest.BUILD_PYTHON)
import recorder  # noqa: E402
import wx  # noqa: E402
import app_objects  # noqa: E402
import Quimbra.variablesGlobales as vg  # noqa: E402
from pyx.Quimbra.panelesComunes import ventanaTituloMedidas as window_module  # noqa: E402

Dialog = window_module.DialogCambioNombreProducto
failures = []


def yield_lock():
    time.sleep(0)


def yielding(base):
    """A subclass of base whose comparisons let other threads run."""

    class Yielding(base):
        def __eq__(self, other):
            yield_lock()
            return base.__eq__(self, other)

        def __ne__(self, other):
            yield_lock()
            return base.__ne__(self, other)

        __hash__ = base.__hash__

    Yielding.__name__ = "Yielding" + base.__name__.capitalize()
    return Yielding


Key = yielding(str)       # keywords, and heat-pump flags read as text
Name = yielding(unicode)  # names typed into the window


class Id(int):
    """A manufacturer id whose truth test lets other threads run."""

    def __nonzero__(self):
        yield_lock()
        return int.__nonzero__(self)


class SetMode(object):
    """vg.obraNueva: always set mode, giving the lock away when tested."""

    def __nonzero__(self):
        yield_lock()
        return False


def check(condition, text):
    if not condition:
        failures.append(text)


def catalogue_thread(number, rounds):
    for turn in range(rounds):
        name = u"equipo %d.%d" % (number, turn)
        boiler = tc.CalderaGasoil(**{Key("fabricante"): Id(7), Key("nombreEquipo"): name})
        boiler.id = number * 1000 + turn
        row = boiler.diccionarioTablaSqlite
        check(boiler.fabricante is MANUFACTURER, "boiler %s: manufacturer %r" % (name, boiler.fabricante))
        check(unicode(boiler) == name, "boiler %s: text %r" % (name, unicode(boiler)))
        check(row["id"] == boiler.id and row["fabricante"] == 7, "boiler %s: row %r" % (name, row))
        on = turn % 2 == 0
        pump = tc.BombaDeCalor(fabricante=str(7), nombreEquipo=name, esBdCDomestica=Key("1" if on else "0"),
                               esBdCTerciario=Key("0" if on else "1"), depositoIntegrado=on)
        check((pump.esBdCDomestica, pump.esBdCTerciario, pump.depositoIntegrado) == (on, not on, on),
              "pump %s: flags %r" % (name, (pump.esBdCDomestica, pump.esBdCTerciario, pump.depositoIntegrado)))
        check(u"%s" % pump == name, "pump %s: text" % name)
        if turn % 5 == 0:
            gc.collect(0)


class Opener(app_objects.Opener):
    """The opening window, counting its own call-backs (the double's one log
    is silenced while any thread makes some of its objects)."""

    wizards = 0

    def cargarWizardConjuntoOAlternativa(self, *args, **kwargs):
        self.wizards += 1
        app_objects.Opener.cargarWizardConjuntoOAlternativa(self, *args, **kwargs)


def window_objects(rounds):
    """What a window thread's turns are given: made beforehand, because the
    double's NamedSet silences the one log while it is made."""
    return [(Opener(with_close_function=False), app_objects.NamedSet(u"Viejo"),
             [app_objects.NamedSet(u"Otro")]) for _ in range(rounds)]


def window_thread(number, objects):
    for turn, (opener, named, listing) in enumerate(objects):
        name = Name(u"conjunto %d.%d" % (number, turn))
        window = Dialog(opener, listing, conjuntoOAlternativa=named)
        wx.type_into(window.nombreCuadro, name)
        wx.fire(window.buttonAceptar, wx.EVT_BUTTON)
        check(named.nombre == name, "set %s: named %r" % (name, named.nombre))
        check(wx.state(window)["destroyed"], "set %s: window not destroyed" % name)
        check(opener.wizards == 1, "set %s: opener called back %d times" % (name, opener.wizards))


def collector(stop):
    while not stop.is_set():
        gc.collect()
        time.sleep(0.001)


def one_round(rounds):
    stop = threading.Event()
    threads = [threading.Thread(target=collector, args=(stop,))]
    for number in range(THREADS):
        if number % 2 == 0:
            threads.append(threading.Thread(target=catalogue_thread, args=(number, rounds)))
        else:
            threads.append(threading.Thread(target=window_thread, args=(number, window_objects(rounds))))
    for thread in threads[1:]:
        thread.start()
    threads[0].start()
    for thread in threads[1:]:
        thread.join()
    stop.set()
    threads[0].join()
    recorder.reset()
    vg.obraNueva = SetMode()
    del models.log[:]
    gc.collect()


WATCHED = [tc, tc.CalderaGasoil, tc.BombaDeCalor, tc.Fabricante, tc.Fabricante.objects, Dialog,
           window_module, Key, Id, Name]


def counts():
    gc.collect()
    return [sys.getrefcount(obj) for obj in WATCHED], len(gc.get_objects())


def main():
    global MANUFACTURER
    MANUFACTURER = tc.Fabricante(nombre=u"F7")
    MANUFACTURER.id = 7
    tc.Fabricante.objects.answers[7] = MANUFACTURER
    WATCHED.append(MANUFACTURER)
    recorder.reset()
    vg.obraNueva = SetMode()
    sys.setcheckinterval(10)
    one_round(ROUNDS)
    before = counts()
    one_round(ROUNDS)
    after = counts()
    check(before[0] == after[0], "reference counts changed: %r -> %r" % (before[0], after[0]))
    # the interpreter makes some descriptors and caches on first use; an
    # object kept per call would add one for each of the thousands of calls
    check(after[1] - before[1] < ROUNDS, "objects tracked by the collector: %d -> %d" % (before[1], after[1]))
    for text in failures[:20]:
        print(text)
    print("ok" if not failures else "%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
