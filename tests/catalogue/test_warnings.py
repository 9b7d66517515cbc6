# -*- coding: utf-8 -*-
"""Warnings raised by what the catalogue compares and formats, beside the
plain rendering (plain/), in a fresh interpreter per side and filter action.

The warnings machinery reports a warning at the current frame; the
rendering compares inside its method's frame, and so must the catalogue: a
flag compared with "1" under a default encoding that cannot decode it warns
(UnicodeWarning), and host objects warn one level up (stacklevel=2) from
their comparisons and from converting themselves for u"%s". Each is
reported at the module's file and the statement's line, once per place (a
statement that compares twice is one place), its registry in the module's
namespace (the classes that share a method share its places: README, "Where
the modules differ from plain Python"); under "error" the warning is the exception, its innermost entry
the module's at that line. With tracing and profiling on, the host's frames
see the same events and the same caller."""

import os
import unittest

from fixture import PLAIN_PATH, SOURCE, run
from beside_plain import ACTIONS, labeller, measured, warnings_labelled, warnings_script

SCRIPT = warnings_script(r'''
if SIDE == "plain":
    m = imp.load_source("plain_tablasCatalogo", PLAIN_PATH)
else:
    import pyx.Quimbra.tablasCatalogo as m
NAMESPACE = vars(m)
OWN_FILE = source_file(m)


def frame_place(frame):
    if frame.f_globals is NAMESPACE:
        return ("module", frame.f_lineno)
    return (os.path.basename(frame.f_code.co_filename), frame.f_lineno)


class Warns(object):
    """Equal to nothing, warning one level up when compared."""

    def __eq__(self, other):
        warnings.warn("compared", stacklevel=2)
        return False

    def __ne__(self, other):
        warnings.warn("compared", stacklevel=2)
        return True

    __hash__ = object.__hash__


class Named(object):
    """A name that warns one level up when it converts itself."""

    def __unicode__(self):
        warnings.warn("converted", stacklevel=2)
        return u"nombre"


def named():
    inst = object.__new__(m.CalderaGasoil)
    inst.nombreEquipo = Named()
    return inst


def undecodable():
    """u"x" == "1" where the default encoding cannot decode "1"."""
    imp.reload(sys)
    sys.setdefaultencoding("utf-16")
    try:
        return outcome(lambda: m.BombaDeCalor(esBdCDomestica=u"x", esBdCTerciario="0", depositoIntegrado=True))
    finally:
        sys.setdefaultencoding("ascii")


# What the module's comparisons and formatting call: its caller is shown.
CALLED = ("__eq__", "__ne__", "__unicode__")
''', r'''
results = [
    outcome(lambda: m.BombaDeCalor(esBdCDomestica=Warns(), esBdCTerciario="0", depositoIntegrado=True)),
    outcome(lambda: m.BombaDeCalor(esBdCDomestica=True, esBdCTerciario=Warns(), depositoIntegrado=True)),
    outcome(lambda: m.Ventilacion(controlByPass=Warns())),
    outcome(lambda: m.Ventilacion(controlByPass=Warns())),
    outcome(lambda: unicode(named())),
    outcome(lambda: unicode(named())),
    undecodable(),
]
''')

# Where each of the module's comparisons and formats stands: a text of its
# line (or lines) in our sources and in the rendering.
PLACES = [
    ("flags", "one_or_true(fn, PYL_HERE", "if valor == '1' or valor == True"),
    ("by-pass", "pyl::equals(PYL_HERE, value.get(), PYL_NAME(\"1\"))", "if kwargs['controlByPass'] == '1'"),
    ("display", "format_s(PYL_HERE", 'return u"%s" % self.'),
]


OUR_SOURCES = [os.path.join(SOURCE, name) for name in os.listdir(SOURCE) if name.endswith(".cpp")]


def measure(side, action, trace, flags=False):
    values = {"PLAIN_PATH": PLAIN_PATH, "ACTION": action, "TRACE": trace, "FLAGS": flags}
    return warnings_labelled(measured(run, side, values, SCRIPT), labeller(PLACES, side, PLAIN_PATH, OUR_SOURCES))


class WarningsTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    def test_each_filter_action(self):
        for action in ACTIONS:
            ours, plain = measure("ours", action, False), measure("plain", action, False)
            self.assertEqual(ours, plain, action)
            if action == "default":
                self.assertEqual(plain[1], [
                    ("UserWarning", "compared", ("module", "flags")),
                    ("UserWarning", "compared", ("module", "by-pass")),
                    ("UserWarning", "converted", ("module", "display")),
                    ("UnicodeWarning", "Unicode equal comparison failed to convert both arguments to Unicode - "
                     "interpreting them as being unequal", ("module", "flags"))])
                self.assertFalse(plain[3])
            if action == "error":
                # raised in the host's __eq__, whose caller the warning names
                self.assertEqual(plain[0][0][:2], ("UserWarning", "compared"))
                self.assertEqual(plain[0][0][2][0], "<string>")
                self.assertEqual(plain[0][-1][0], "UnicodeWarning")
                self.assertEqual(plain[0][-1][2], ("module", "flags"))

    def test_under_python_3_and_bb(self):
        # nothing the catalogue does warns of Python 3 or of bytes
        for action in ("default", "error"):
            ours, plain = measure("ours", action, False, True), measure("plain", action, False, True)
            self.assertEqual(ours, plain, action)
            self.assertEqual(plain, measure("plain", action, False), action)

    def test_with_tracing_and_profiling(self):
        ours, plain = measure("ours", "always", True), measure("plain", "always", True)
        self.assertEqual(ours, plain)
        callers = [event[4] for event in plain[4] if event[0] == "call" and event[1] in ("__eq__", "__unicode__")]
        self.assertTrue(callers and all(caller[0] == "module" for caller in callers), callers)


if __name__ == "__main__":
    unittest.main()
