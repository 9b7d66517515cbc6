# -*- coding: utf-8 -*-
"""The UnicodeWarning of the window's set mode (`--kinds warnings`): the
name typed compared with the set's stored name, one a byte string with
bytes beyond ASCII, the other unicode.

A case ("warnings", action, case) runs an ordinary case with the warnings
filter for UnicodeWarning set to `action` ("default", "always", "once",
"module", "error", "ignore"; None keeps the process's filters, as -W gave
them) and every warning shown recorded in the run's log, where it came:
its category, text, file and line. Plain Python reports it at the
comparison's line in the rendering's file; the file is compared as "the
window's module" (ours or the rendering) or the caller's module by name,
the line as the place it is (the first place seen in a file, the second...),
since the two modules' lines are not the same numbers. After the run, the
registries of once-shown warnings (`__warningregistry__` of the globals the
warnings machinery chose) are compared too, by whose globals they are.
"""
from __future__ import print_function

import os
import sys
import warnings

import window_around

ACTIONS = ["default", "default", "always", "once", "module", "error", "ignore", None]
STORED = "\xc3\x91and\xc3\xba"          # u"Ñandú" in UTF-8
TYPED = ["u'\\xd1and\\xfa'", "u'\\xd1and\\xfa'", "u'Nuevo'", "'\\xc3\\x91and\\xc3\\xba'", "'\\xff'"]
SETS = ["NamedSet(b'\\xc3\\x91and\\xc3\\xba')", "NamedSet(b'\\xc3\\x91and\\xc3\\xba')",
        "NamedSet(u'\\xd1and\\xfa')", "NamedSet(Viejo)"]
LISTS = ["[b'\\xc3\\x91and\\xc3\\xba']", "[]", "[Nuevo]"]
_BYTE_SETS = {"NamedSet(b'\\xc3\\x91and\\xc3\\xba')": STORED, "NamedSet(u'\\xd1and\\xfa')": STORED.decode("utf-8")}


def _install(fz):
    """The window fuzzer's tables learn the byte-string names."""
    fz.VALUES.setdefault("'\\xc3\\x91and\\xc3\\xba'", lambda: STORED)
    fz.VALUES.setdefault("'\\xff'", lambda: "\xff")
    if getattr(fz.make_set, "_fz_bytes", False):
        return
    make_set, make_list = fz.make_set, fz.make_list

    def byte_set(kind):
        if kind in _BYTE_SETS:
            return fz.app_objects.NamedSet(_BYTE_SETS[kind])
        return make_set(kind)

    def byte_list(kind):
        if kind == LISTS[0]:
            return [fz.app_objects.NamedSet(STORED)]
        return make_list(kind)
    byte_set._fz_bytes = True
    fz.make_set, fz.make_list = byte_set, byte_list


def draw(rng, fz):
    case = fz.draw(rng)
    case["flag"] = "False" if rng.random() < 0.8 else case["flag"]
    case["set"] = rng.choice(SETS)
    if rng.random() < 0.3:
        case["list"] = rng.choice(LISTS)
    typed = [("type", rng.choice(TYPED))]
    accepts = [(rng.choice(["accept", "accept", "accept button", "accept()"]), None)
               for _ in range(rng.randint(1, 3))]
    if rng.random() < 0.3:
        typed.append(("type", rng.choice(TYPED)))
    case["steps"] = typed + accepts + (case["steps"] if rng.random() < 0.3 else [])
    return ("warnings", rng.choice(ACTIONS), case)


class _Shown(object):
    """Records each warning shown as an entry of the run's log."""

    def __init__(self, fz, module):
        self.fz = fz
        self.own = set(_source(path) for path in (getattr(module, "__file__", None), fz.RENDERING) if path)
        self.places = {}

    def file(self, filename):
        if _source(filename) in self.own:
            return "<module>"
        return os.path.splitext(os.path.basename(filename or "?"))[0]

    def place(self, filename, lineno):
        """The line as the how-manyth place seen in its file."""
        where = self.file(filename)
        key = (where, lineno)
        if key not in self.places:
            self.places[key] = "%s:place%d" % (where, sum(1 for other in self.places if other[0] == where) + 1)
        return self.places[key]

    def __call__(self, message, category, filename, lineno, file=None, line=None):
        self.fz.recorder.record("warnings", "showwarning",
                                (category.__name__, unicode(message), self.file(filename),
                                 self.place(filename, lineno)))


def _source(path):
    return path[:-1] if path and path.endswith((".pyc", ".pyo")) else path


def _registries():
    """(globals' module, registry) of every module whose globals hold one."""
    found = []
    for name, module in sorted(sys.modules.items()):
        registry = getattr(module, "__dict__", {}).get("__warningregistry__") if module else None
        if registry:
            found.append((module, registry))
    return found


def _clear_registries():
    for module, registry in _registries():
        registry.clear()
    warnings.onceregistry.clear()


def _run(fz, module, action, case):
    shown = _Shown(fz, module)
    saved = (warnings.filters[:], warnings.showwarning)
    _clear_registries()
    try:
        if action is not None:
            warnings.simplefilter(action, UnicodeWarning)
        warnings.showwarning = shown.__call__    # a function or method, as the warnings module asks
        found = window_around.outcomes(fz, module, case)
        registries = []
        for owner, registry in _registries():
            who = "<module>" if owner is module else owner.__name__
            for key in registry:
                if isinstance(key, tuple) and len(key) == 3:
                    text, category, lineno = key
                    registries.append((who, unicode(text), category.__name__,
                                       shown.place(owner.__dict__.get("__file__"), lineno)
                                       if who != "<module>" else shown.place(fz.RENDERING, lineno)))
        return found + [("warning registries", sorted(registries), None)]
    finally:
        warnings.filters[:], warnings.showwarning = saved
        _clear_registries()


def check(case, fz):
    _install(fz)
    _, action, inner = case
    ours = _run(fz, fz.EXTENSION, action, inner)
    plain = _run(fz, fz.load_rendering(), action, inner)
    return window_around.compare(fz, ours, plain)


def source(case, fz):
    action = case[1]
    head = ("warnings.simplefilter(%r, UnicodeWarning)" % action if action
            else "# the warnings filters the interpreter was started with")
    return "%s  # each warning shown recorded\n%s" % (head, fz.source(case[2]))
