# -*- coding: utf-8 -*-
"""Names the catalogue reads where a program may have changed what they
find (`--kinds names`): keys of the module's namespace that are str
subclasses, and methods added to the built-in types the module's
conversions meet.

    ("nskey", name, behaviour)   the module's key `name` replaced by a str
                                 subclass of the same text and hash whose
                                 __eq__ (and __ne__) act as told (the pool's
                                 behaviours: log, raise, later, ...), bound to
                                 what the name was bound to
    ("patchtype", type, method, impl)
                                 `method` (__trunc__, __int__, __long__,
                                 __float__) put into the built-in type's own
                                 dict (str, unicode, int, long, float), the
                                 type told of it (PyType_Modified), for the
                                 calls into the module only (the harness
                                 converts texts too): impl "answer" returns
                                 an id the manager answers (12), "raise"
                                 raises, "log" logs and returns 7

Both are undone when the case ends.
"""
from __future__ import print_function

import gc
import sys

try:
    import ctypes
    _modified = ctypes.pythonapi.PyType_Modified
    _modified.argtypes = [ctypes.py_object]
    _modified.restype = None
except (ImportError, AttributeError):   # no ctypes: the whole cache is reset instead
    _modified = None

from catalogue_state import Boom, case_code

NAMESPACE_NAMES = ["CalderaGasoil", "CalderaGasNatural", "BombaDeCalor", "Ventilacion", "Fabricante",
                   "VersionActual", "SolarTermica", "os", "fabricante", "rutaBD", "Model", "Equipo"]
EQ_ACTIONS = [("raise",), ("raise",), ("raise",), ("later", 1), ("later", 2), ("log",)]
TYPES = {"str": str, "unicode": unicode, "int": int, "long": long, "float": float}
METHODS = ["__trunc__", "__trunc__", "__int__", "__long__", "__float__"]
IMPLEMENTATIONS = ["answer", "answer", "raise", "log"]
ABSENT = object()


def draw_step(rng, fz):
    if rng.random() < 0.5:
        behaviour = tuple((method, rng.choice(EQ_ACTIONS)) for method in ("__eq__", "__ne__")
                          if method == "__eq__" or rng.random() < 0.3)
        return ("nskey", rng.choice(NAMESPACE_NAMES), behaviour)
    base = rng.choice(["str", "str", "unicode", "int", "float"])
    return ("patchtype", base, rng.choice(METHODS), rng.choice(IMPLEMENTATIONS))


def draw(rng, fz):
    """One or two changes, each followed by steps that read the names or
    convert: models made from a row with a manufacturer given as a text."""
    steps = []
    for _ in range(rng.randint(1, 2)):
        change = draw_step(rng, fz)
        steps.append(change)
        for _ in range(rng.randint(2, 3)):
            if rng.random() < 0.8:
                named = change[0] == "nskey" and change[1] in fz.MODELS[1:] and rng.random() < 0.7
                cls = change[1] if named else rng.choice(fz.MODELS[1:])
                step = fz.draw_new(rng, cls)
                items = [item for item in step[3][1] if item[0] != ("s", "fabricante")]
                items.append((("s", "fabricante"), rng.choice([("s", "7"), ("s", "12"), ("u", u"7"), ("f", "7.0"),
                                                               ("i", 7), ("l", "12")])))
                steps.append(step[:3] + ((step[3][0], items),))
            else:
                steps.append(fz.draw_step(rng))
    return steps


def _told(cls):
    """The type told that its dict changed, as type_setattro tells it."""
    if _modified is not None:
        _modified(cls)
    else:
        sys._clear_type_cache()


def run_step(side, canon, step, fz):
    if step[0] == "nskey":
        return _replace_key(side, step, fz)
    _, base_name, method, implementation = step
    base = TYPES[base_name]
    log = fz.log
    where = "%s.%s" % (base_name, method)

    @case_code
    def added(self):
        if implementation == "raise":
            raise Boom(where)
        if implementation == "log":
            log.append(("called", where))
            return 7
        return 12
    namespace = gc.get_referents(base.__dict__)[0]
    call = side.host.call

    def patched_call(*args, **kwargs):
        before = namespace.get(method, ABSENT)
        namespace[method] = added
        _told(base)
        try:
            return call(*args, **kwargs)
        finally:
            if before is ABSENT:
                namespace.pop(method, None)
            else:
                namespace[method] = before
            _told(base)
    side.host.call = patched_call
    return ("patched",)


def _replace_key(side, step, fz):
    _, name, behaviour = step
    namespace = side.module.__dict__
    if name not in namespace:
        return ("absent",)
    value = namespace.pop(name)
    key = fz.make_pool_object(side, str, name, behaviour, "key")
    namespace[key] = value
    if not getattr(side.host, "_fz_keys_replaced", False):
        side.host._fz_keys_replaced = True

        def undo():
            # every key of ours taken out at once, none compared (the
            # namespace's own names are put back when the case ends)
            kept = [(known, bound) for known, bound in dict.items(namespace) if type(known) is str]
            dict.clear(namespace)
            dict.update(namespace, kept)
        side.host.undo.append(undo)
    return ("replaced",)


def describe(step, fz):
    if step[0] == "nskey":
        return ["vars(tc)[Pool(str, %r, %s)] = vars(tc).pop(%r)" % (step[1], fz._behaviour_source(step[2]), step[1])]
    _, base, method, implementation = step
    return ["gc.get_referents(%s.__dict__)[0][%r] = added_%s; PyType_Modified(%s)  # for the calls into the module"
            % (base, method, implementation, base)]
