# -*- coding: utf-8 -*-
"""What `sys.exc_info()` shows while the window handles a failure of the
opener's code (`--kinds exc_info`).

When the alternative is applied, the window calls the opener's
funcionCerrarPantalla and passes over whatever it raises; until the handler
returns, sys.exc_info() holds that failure, and its traceback starts with
the window's own entry (OnAceptar), then the opener's. A case
("exc_info", case) makes funcionCerrarPantalla (or another call) fail and
reads sys.exc_info() from a later call the window makes (hook action
"exc_info traceback"): the type, and each traceback entry as its function's
name and whether its file is the window's module (ours or the rendering),
else the file's name.
"""
from __future__ import print_function

import os
import sys
import traceback

import window_around

READ_AT = [("setattr", "variablesGlobales"), ("setattr", "variablesGlobales"), ("setattr", "variablesGlobales"),
           ("getattr", "variablesGlobales"),
           ("cargarAlternativasBorvik", None), ("actualizarPanelesAlternativas", None),
           ("funcionCerrarPantalla", None), ("MakeModal", None)]
FAILING = ["funcionCerrarPantalla", "funcionCerrarPantalla", "funcionCerrarPantalla", "cargarAlternativasBorvik",
           "aplicarACasoBase"]
ACTION = "exc_info traceback"


def _install(fz):
    """The window runs learn the hook action that records the traceback."""
    if getattr(fz.Run.act, "_fz_traceback", False):
        return
    act = fz.Run.act
    own = set([fz.RENDERING, fz.fixture.TRACEBACK_FILE])

    def reading_act(self, action, target):
        if action != ACTION:
            return act(self, action, target)
        kind, _, tb = sys.exc_info()
        entries = []
        for filename, _, function, _ in traceback.extract_tb(tb):
            where = "<module>" if filename.rstrip("co") in own or filename in own else \
                os.path.splitext(os.path.basename(filename))[0]
            entries.append((where, function.split(".")[-1]))
        fz.recorder.record("sys", "exc_info", (getattr(kind, "__name__", repr(kind)), tuple(entries)))
    reading_act._fz_traceback = True
    fz.Run.act = reading_act


def draw(rng, fz):
    case = fz.draw(rng)
    if rng.random() < 0.7:
        # the path to the opener's code kept clear of other failures
        case.update(copy="Alternativa", list="[]", validation=None, answer=None, namespace=[], faults=[],
                    hooks=[])
    case.update(flag=["T"] if rng.random() < 0.8 else case["flag"], esProyecto="True", aplicandoProyecto="True",
                parent="opener", steps=[("accept", None)] + case["steps"][:rng.randint(0, 1)])
    case["faults"] = [("steps", rng.choice(FAILING), None, 1, rng.choice(sorted(fz.EXCEPTIONS)))]
    case["hooks"] = []
    for _ in range(rng.randint(1, 2)):
        if rng.random() < 0.6:
            # vg.alternativaCopia = None: the window's first call once the failure is handled
            case["hooks"].append(("steps", "setattr", "variablesGlobales", 2, ACTION, None))
            continue
        method, whose = rng.choice(READ_AT)
        case["hooks"].append(("steps", method, whose, rng.randint(1, 3), ACTION, None))
    return ("exc_info", case)


def check(case, fz):
    _install(fz)
    return window_around.check(fz, case[1])


def source(case, fz):
    return "# %r: sys.exc_info() read, its traceback's entries recorded\n%s" % (ACTION, fz.source(case[1]))
