# -*- coding: utf-8 -*-
"""What one build of the modules is, in a process of its own:

    python build.py FOLDER

imports pyx.Quimbra.tablasCatalogo from FOLDER over the kit's recording
model library and pyx.Quimbra.panelesComunes.ventanaTituloMedidas over its
recording toolkit and host (the doubles the fuzzers run them on), and
prints one line, `build: ` and a dict literal: for each module its file
and the version it says (__version__), or the import's own message.
"""
from __future__ import print_function

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = HERE if os.path.isdir(os.path.join(HERE, "tests")) else os.path.dirname(HERE)
CATALOGUE_PATHS = [os.path.join(ROOT, "tests", "catalogue", "recording")]
WINDOW_PATHS = [os.path.join(ROOT, "tests", "window", "double"),
                os.path.join(ROOT, "tests", "window", "double", "host")]


def probe(name, paths, folder, prepare=lambda: None):
    """{file, version} of the module, or {error}."""
    saved = list(sys.path)
    sys.path[:0] = paths + [folder]
    try:
        prepare()
        __import__(name)
        module = sys.modules[name]
        version = getattr(module, "__version__", None)
        path = os.path.abspath(module.__file__)
        if not os.path.normcase(path).startswith(os.path.normcase(os.path.join(folder, ""))):
            # the folder lacks a package file: the name was found further on the path
            return {"error": "it was imported from %s, not from this folder: pyx/__init__.py, "
                             "pyx/Quimbra/__init__.py and pyx/Quimbra/panelesComunes/__init__.py must "
                             "be there" % path}
        return {"file": path, "version": None if version is None else str(version)}
    except Exception as error:  # the import's own message is the answer
        return {"error": "%s: %s" % (type(error).__name__, error)}
    finally:
        sys.path[:] = saved
        # the next module's host is another Quimbra package
        for loaded in [loaded for loaded in sys.modules if loaded == "Quimbra" or loaded.startswith("Quimbra.")]:
            del sys.modules[loaded]


def translation():
    from Quimbra.librerias.miDjangoModel_v124 import models
    models.install_translation()


def main(argv):
    folder = os.path.abspath(argv[0])
    found = {"catalogue": probe("pyx.Quimbra.tablasCatalogo", CATALOGUE_PATHS, folder, translation),
             "window": probe("pyx.Quimbra.panelesComunes.ventanaTituloMedidas", WINDOW_PATHS, folder)}
    print("build: %r" % (found,))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
