# -*- coding: utf-8 -*-
"""Changes planted on purpose in copies of the modules' sources, one build
each (tests/against/builds.cmake), for the kit's --against to find:

    python plants.py --list                       name, module and source of each
    python plants.py NAME SOURCE OUTPUT BUILD     SOURCE with NAME's change, as OUTPUT

A change applies where its text is found exactly once. Where it is not
(the source changed since), OUTPUT is SOURCE unchanged and BUILD/NOT-PLANTED
says why: the build still succeeds, and the test that expects the change
found fails, naming the plant to update here.
"""
from __future__ import print_function

import os
import sys

# name: (module, source file, text, planted text, what it changes)
PLANTS = {
    "default": ("tablasCatalogo", "classes.cpp",
                'default_(tr(u8"mono"))',
                'default_(tr(u8"tri"))',
                "a field's default: Bdc.esTrifasica's, u'mono' becomes u'tri'"),
    "text": ("ventanaTituloMedidas", "construction.cpp",
             'PYL_TEXT(u8"Nombre del conjunto de medidas de mejora")',
             'PYL_TEXT(u8"Nombre del conjunto de mejoras")',
             "a window text: the title in set mode"),
    "flag": ("tablasCatalogo", "methods.cpp",
             "return pyl::equals(at, value, true_.get());",
             "return pyl::equals(at, value, Py_Ellipsis);",
             "a flag conversion: a heat pump's flags given as True (or 1) become False"),
    # a file of the layer, given from the module's folder: the copy is linked
    # into that module before the layer, whose own object is then not used
    "message": ("tablasCatalogo", "../pyl/calls.cpp",
                "argument after ** must be a mapping, not",
                "argument after ** must be a dict, not",
                "an exception's message: the TypeError of VersionActual(args=<not a mapping>)"),
    "order": ("tablasCatalogo", "classes.cpp",
              'verbose_name(tr(u8"Tipo caldera: calefaccion, acumulacion, mixtaInstantanea")), '
              'default_(tr(u8"calefaccion"))',
              'default_(tr(u8"calefaccion")), '
              'verbose_name(tr(u8"Tipo caldera: calefaccion, acumulacion, mixtaInstantanea"))',
              "the order of two keywords: Caldera.tipoCaldera's default before its verbose_name"),
}
MARKER = "NOT-PLANTED"


def plant(name, source, output, build):
    module, _, text, planted, _ = PLANTS[name]
    with open(source) as original:
        code = original.read()
    marker = os.path.join(build, MARKER)
    for folder in (build, os.path.dirname(output)):
        if not os.path.isdir(folder):
            os.makedirs(folder)
    if code.count(text) == 1:
        code = code.replace(text, planted)
        if os.path.exists(marker):
            os.remove(marker)
    else:
        with open(marker, "w") as note:
            note.write("%s: %r is found %d times in %s, not once: update tests/against/plants.py\n"
                       % (name, text, code.count(text), source))
    with open(output, "w") as copy:
        copy.write(code)


def main(argv):
    if argv == ["--list"]:
        for name in sorted(PLANTS):
            print("%s %s %s" % (name, PLANTS[name][0], PLANTS[name][1]))
        return 0
    plant(*argv)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
