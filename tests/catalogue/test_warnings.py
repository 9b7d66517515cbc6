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

from fixture import SOURCE, run
from beside_plain import ACTIONS, measured
import pyxtest

PLAIN_PATH = os.path.join(pyxtest.REPO, "plain", "tablasCatalogo.py")

SCRIPT = r'''
import imp
import os
import warnings

from beside_plain import python3_and_bb, source_file

if FLAGS:
    python3_and_bb()

if SIDE == "plain":
    m = imp.load_source("plain_tablasCatalogo", PLAIN_PATH)
else:
    import pyx.Quimbra.tablasCatalogo as m
NAMESPACE = vars(m)
OWN_FILE = source_file(m)


def place(filename, line):
    return ("module", line) if filename == OWN_FILE else (os.path.basename(filename), line)


def frame_place(frame):
    if frame.f_globals is NAMESPACE:
        return ("module", frame.f_lineno)
    return (os.path.basename(frame.f_code.co_filename), frame.f_lineno)


shown = []


# Here, not shared: a tracer sees the frames of this script's code.
def showwarning(message, category, filename, lineno, file=None, line=None):
    shown.append((category.__name__, str(message), place(filename, lineno)))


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


def outcome(action):
    try:
        action()
    except Exception as error:
        tb = sys.exc_info()[2]
        while tb.tb_next:
            tb = tb.tb_next
        return (type(error).__name__, str(error), frame_place(tb.tb_frame)[:1] + (tb.tb_lineno,))
    return None


def undecodable():
    """u"x" == "1" where the default encoding cannot decode "1"."""
    imp.reload(sys)
    sys.setdefaultencoding("utf-16")
    try:
        return outcome(lambda: m.BombaDeCalor(esBdCDomestica=u"x", esBdCTerciario="0", depositoIntegrado=True))
    finally:
        sys.setdefaultencoding("ascii")


events = []
# What the module's comparisons and formatting call: its caller is shown.
CALLED = ("__eq__", "__ne__", "__unicode__")


def tracer(frame, event, arg):
    if frame.f_code.co_filename == "<string>":
        events.append((event, frame.f_code.co_name, frame.f_lineno,
                       getattr(arg, "__name__", None) if event.startswith("c_") else None,
                       frame_place(frame.f_back) if event == "call" and frame.f_code.co_name in CALLED else None))
        return tracer
    return None


warnings.resetwarnings()
warnings.simplefilter(ACTION)
warnings.showwarning = showwarning
if TRACE:
    sys.settrace(tracer)
    sys.setprofile(tracer)
results = [
    outcome(lambda: m.BombaDeCalor(esBdCDomestica=Warns(), esBdCTerciario="0", depositoIntegrado=True)),
    outcome(lambda: m.BombaDeCalor(esBdCDomestica=True, esBdCTerciario=Warns(), depositoIntegrado=True)),
    outcome(lambda: m.Ventilacion(controlByPass=Warns())),
    outcome(lambda: m.Ventilacion(controlByPass=Warns())),
    outcome(lambda: unicode(named())),
    outcome(lambda: unicode(named())),
    undecodable(),
]
sys.settrace(None)
sys.setprofile(None)
print(repr((results, shown, sorted((key[0], key[1].__name__) + key[2:] for key
                                   in NAMESPACE.get("__warningregistry__", {})),
            "__warningregistry__" in globals(), events)))
'''

# Where each of the module's comparisons and formats stands: a text of its
# line (or lines) in our sources and in the rendering.
PLACES = [
    ("flags", "one_or_true(fn, PYL_HERE", "if valor == '1' or valor == True"),
    ("by-pass", "pyl::equals(PYL_HERE, value.get(), PYL_NAME(\"1\"))", "if kwargs['controlByPass'] == '1'"),
    ("display", "format_s(PYL_HERE", 'return u"%s" % self.'),
]


def labeller(side):
    """line -> place, for the module's lines of one side."""
    texts = {}
    paths = [PLAIN_PATH] if side == "plain" else [os.path.join(SOURCE, name) for name in os.listdir(SOURCE)
                                                  if name.endswith(".cpp")]
    for path in paths:
        with open(path) as source:
            for number, text in enumerate(source, 1):
                texts.setdefault(number, []).append(text)
    found = {}
    for label, ours, plain in PLACES:
        needle = plain if side == "plain" else ours
        for number, lines in texts.items():
            if any(needle in text for text in lines):
                found[number] = label
    return lambda line: found.get(line, ("unlabelled line", line))


def measure(side, action, trace, flags=False):
    values = {"PLAIN_PATH": PLAIN_PATH, "ACTION": action, "TRACE": trace, "FLAGS": flags}
    results, shown, registry, caller_registry, events = measured(run, side, values, SCRIPT)
    label = labeller(side)

    def placed(where):
        return ("module", label(where[1])) if where[0] == "module" else where
    return ([r and r[:2] + (placed(r[2]),) for r in results],
            [(kind, text, placed(where)) for kind, text, where in shown],
            sorted(key[:2] + tuple(label(line) if line else line for line in key[2:]) for key in registry),
            caller_registry,
            [event[:4] + (event[4] and placed(event[4]),) for event in events])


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
