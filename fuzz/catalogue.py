# -*- coding: utf-8 -*-
"""Differential fuzzer of the catalogue: every case runs on our module and on
the plain-Python rendering (plain/tablasCatalogo.py), both over the recording
model library (tests/catalogue/recording), and the two outcomes must be
equal: the whole log of calls into the library and into the case's own
objects, with their arguments, each step's result, and each exception's
type and message.

    python fuzz/catalogue.py --seed 3 --cases 100000 [--seconds 60]

A case is a list of steps (see `generate`): create an instance of a random
class from keywords drawn from the real field names and others, handed over
as a dict, a dict subclass or another mapping; VersionActual with its
mapping given by position or keyword; the methods called from the class,
through their descriptors or from objects, on foreign objects and with odd
arguments; the row dictionary and the display text of what was made;
attributes of made instances replaced; names of the module namespace
rebound or deleted. Values come from a pool: texts and ids in every form a
data layer could hand over, bytes and unicode, ints, longs, floats, None,
bools, subclasses of str, unicode, int and dict, objects whose special
methods log, raise, return odd things, empty the caller's mapping, re-enter
the catalogue, delete module names or run the collector.

A fifth of the cases also change the interpreter's state between the calls
(catalogue_state.py): the type cache reset, Model's or a mixin's methods
replaced or deleted (also behind the type's back), a mixin's bases or an
instance's class reassigned, a metaclass whose mro() adds a class that is
no base, tracing and profiling switched on (the events of the host's
frames compared), the calls made from code with built-ins of its own, a
class's module name bound to another type. Dicts are compared in their
iteration order: the order in which the base initialiser meets its
keywords is part of what the interpreter shows, so rows of 30 to 120 keys
and the six-key row are drawn too.

What the two sides declare (every class with its fields, their arguments
and translated texts, table names, and the library's log of the import)
is compared once a run. With --against DIR (against.py) our module and the
build in DIR run each in a worker of its own: record(case) and
declarations() give what the build on the path does, as data.
"""
from __future__ import print_function

import gc
import operator
import os
import re
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import common  # noqa: E402
import declared  # noqa: E402
import catalogue_state as state  # noqa: E402
from catalogue_state import Boom, case_code  # noqa: E402
import kinds  # noqa: E402

NAME = "catalogue"
MODULE_NAME = "pyx.Quimbra.tablasCatalogo"
RECORDING = os.path.join(REPO, "tests", "catalogue", "recording")
PLAIN = os.path.join(REPO, "plain", "tablasCatalogo.py")
BUILD_PYTHON = os.environ.get("PYX_BUILD_PYTHON") or os.path.join(REPO, "build", "python")

# ----------------------------------------------------------------- the pool

EQUIPMENT = ["CalderaGasNatural", "CalderaBiomasa", "CalderaGasoil", "BombaDeCalor", "Aerotermia",
             "AerotermiaACS", "Ventilacion", "SistemaHibrido", "SolarTermica"]
MODELS = ["VersionActual", "Fabricante"] + EQUIPMENT
MODULE_NAMES = MODELS + ["Equipo", "Caldera", "Bdc", "os", "Model", "rutaBD", "fabricante"]
FLAGS = ["esBdCDomestica", "esBdCTerciario", "depositoIntegrado", "controlByPass"]
KEYS = ["fabricante", "imagen", "nombreEquipo", "nombre", "modelo", "precio", "orden", "potencia",
        "tipoCaldera", "servicioCubierto", "listadoCOP", "version", "descripcion", "id"] + FLAGS
# Field names of the catalogue's classes and others, for rows of many keys.
FIELDS = ["nombreEquipo", "modelo", "codigoAS400", "descripcion", "descripcionBreve",
          "descripcionUsuarioFinal", "descripcionGamaProducto", "descripcionCatalan",
          "descripcionBreveCatalan", "descripcionUsuarioFinalCatalan", "descripcionGamaProductoCatalan",
          "fichaTecnica", "fichaHomologacion", "precio", "orden", "potencia", "rendimientoCalefaccionPCS",
          "rendimientoACS", "tipoCaldera", "servicioCubierto", "imagen", "potenciaCal", "potenciaRef",
          "eer_3518", "eer_357", "cop_35", "cop_45", "copACS_55", "esTrifasica", "unidadExterior",
          "ratedCapacity", "listadoCapacidadCalor", "ratedCOP", "listadoCOP", "potenciaFrio",
          "listadoCapacidadFrio", "ratedEER", "listadoEER", "unidadInterior", "volumen", "uA", "scopDhw",
          "tipoServicio", "caudalNominal", "caudalMaximo", "rendNominal", "potenciaSFI", "areaUtilSolar",
          "coeficienteA1", "coeficienteA2", "rendimientoOptico", "iam", "volumenAcumulacion", "perdidas24h",
          "clase", "bdc_potencia", "bdc_eer", "bdc_cop", "bdc_copACS", "porcentajeACS_BDC", "version", "id"]
LONG_ROW_NAMES = FIELDS + ["k%d" % i for i in range(120)] + ["descripcion%d" % i for i in range(60)]
SIX_KEYS = ["fabricante", "version", "descripcionUsuarioFinal", "args", "codigoAS400", "orden"]
ODD_KEYS = ["self", "args", "kwargs", "", "a b", "\xc3\xb1", "fabricante ", "Fabricante"]
TEXTS = ["", "12", "7", " 12 ", "0", "1", "-3", "12.7", "x", "1e3", "0x10", "True", "si",
         "99999999999999999999", "C:\\fotos\\logo.png", "fotos/logo.png", "logo.png", "fotos/",
         "\xc3\xb1", "\x00", "1\x00"]
UNICODE_ONLY = [u"\u0661\u0662", u"\xf1", u"C:\\fot\xf3s\\l\xf3go.png", u"\ud800"]
INTS = [0, 1, 2, 7, 12, -1, 99, 2147483647]
LONGS = ["0", "1", "12", "18446744073709551616"]
FLOATS = ["0.0", "1.0", "12.7", "-0.5", "7.0", "1e300", "nan", "inf"]
ANSWERED_IDS = (1, 7, 12)   # ids Fabricante.objects.get answers on each side

METHODS = ["__nonzero__", "__int__", "__eq__", "__ne__", "__unicode__", "__hash__", "__len__"]
STR_METHODS = ["__eq__", "__ne__", "__hash__", "__int__", "__nonzero__", "__unicode__"]
ACTIONS = ["log", "log", "log", "raise", "later", "ret", "clear", "add", "reenter", "delname", "gc"]


def draw_text(rng):
    return rng.choice(TEXTS)


def draw_behaviour(rng, methods):
    """A tuple of (method, action) pairs: what some special methods do."""
    chosen = rng.sample(methods, rng.randint(1, 2))
    behaviour = []
    for method in chosen:
        action = rng.choice(ACTIONS)
        if action == "ret":
            behaviour.append((method, ("ret", draw_plain_value(rng))))
        elif action == "add":
            behaviour.append((method, ("add", rng.choice(KEYS + ODD_KEYS))))
        elif action == "reenter":
            behaviour.append((method, ("reenter", rng.choice(MODELS))))
        elif action == "later":
            behaviour.append((method, ("later", rng.randint(1, 3))))
        elif action == "delname":
            behaviour.append((method, ("delname", rng.choice(MODULE_NAMES))))
        else:
            behaviour.append((method, (action,)))
    return tuple(behaviour)


def draw_plain_value(rng):
    """A value of a plain built-in type."""
    kind = rng.randint(0, 8)
    if kind <= 1:
        return ("s", draw_text(rng))
    if kind == 2:
        return ("u", rng.choice([t.decode("utf-8", "replace") for t in TEXTS] + UNICODE_ONLY))
    if kind == 3:
        return ("i", rng.choice(INTS))
    if kind == 4:
        return ("l", rng.choice(LONGS))
    if kind == 5:
        return ("f", rng.choice(FLOATS))
    if kind == 6:
        return ("none",)
    return ("b", rng.random() < 0.5)


def draw_value(rng, depth=0):
    kind = rng.randint(0, 19)
    if kind <= 9 or depth > 1:
        return draw_plain_value(rng)
    if kind <= 11:
        return ("ssub", draw_text(rng), draw_behaviour(rng, STR_METHODS))
    if kind == 12:
        return ("usub", draw_text(rng).decode("utf-8", "replace"), draw_behaviour(rng, STR_METHODS))
    if kind == 13:
        return ("isub", rng.choice(INTS), draw_behaviour(rng, STR_METHODS))
    if kind <= 15:
        return ("odd", draw_behaviour(rng, METHODS))
    if kind == 16:
        return ("inst", rng.randint(0, 3))
    if kind == 17:
        return ("dsub", draw_items(rng, depth + 1))
    if kind == 18:
        return ("pairs", [(draw_key(rng), draw_value(rng, depth + 1)) for _ in range(rng.randint(0, 2))])
    return ("bare", rng.choice(MODELS))


# What a keyword's __hash__ may do: nothing that can make it fail once the
# key is in the caller's dict (raise, return a non-integer, or add a key that
# compares with a raising one). The interpreter ignores that failure while it
# binds **kwargs and runs the function with the exception pending (it
# surfaces later, or aborts the interpreter in the collector); our modules
# raise it at once.
SAFE_KEY_HASH = ("log", "clear", "reenter", "delname", "gc")


def draw_key_behaviour(rng):
    """What a keyword's __eq__, __ne__ and __hash__ do."""
    return tuple((method, ("log",) if method == "__hash__" and action[0] not in SAFE_KEY_HASH else action)
                 for method, action in draw_behaviour(rng, STR_METHODS[:3]))


def draw_key(rng):
    kind = rng.randint(0, 19)
    name = rng.choice(KEYS) if rng.random() < 0.8 else rng.choice(ODD_KEYS)
    if kind <= 12:
        return ("s", name)
    if kind <= 14:
        return ("u", name.decode("utf-8", "replace"))
    if kind <= 17:
        return ("ssub", name, draw_key_behaviour(rng))
    if kind == 18:
        return ("usub", name.decode("utf-8", "replace"), draw_key_behaviour(rng))
    return ("i", rng.choice(INTS))


def fails_when_compared(key):
    return key[0] in ("ssub", "usub") and any(
        method in ("__eq__", "__ne__") and action[0] in ("raise", "later") for method, action in key[2])


def key_text(key):
    return key[1].decode("utf-8", "replace") if isinstance(key[1], str) else key[1]


def admissible(case):
    """False when a mapping bound as keywords holds two keys of one text and
    one of them fails when compared (see draw_items); shrinking can make
    such a case out of a sound one."""
    for step in case:
        mappings = {"new": (step[-1],), "call": (step[-1],), "version": step[2:]}.get(step[0], ())
        for mapping in mappings:
            if mapping[0] not in ("dict", "dsub", "map"):
                continue
            keys = [key for key, _ in mapping[1]]
            if any(fails_when_compared(key) for key in keys) and len(set(map(key_text, keys))) < len(keys):
                return False
    return True


def draw_items(rng, depth=0):
    """Keyword items. Two keys of one text share a hash, so a dict compares
    them; when such a comparison can fail, only the first is kept, for the
    same reason as SAFE_KEY_HASH: the interpreter ignores the failure while
    it puts the second into the **kwargs dict it binds."""
    count = rng.choice([0, 1, 1, 2, 2, 3, 4, 6])
    items = [(draw_key(rng), draw_value(rng, depth)) for _ in range(count)]
    if not any(fails_when_compared(key) for key, _ in items):
        return items
    texts, kept = set(), []
    for key, value in items:
        text = key_text(key)
        if text not in texts:
            texts.add(text)
            kept.append((key, value))
    return kept


def draw_mapping(rng):
    return (rng.choice(["dict", "dict", "dict", "dsub", "map"]), draw_items(rng))


def draw_fabricante(rng):
    return draw_value(rng) if rng.random() < 0.5 else rng.choice(
        [("s", "12"), ("i", 7), ("u", u"1"), ("f", "12.7"), ("l", "7")])


def draw_long_items(rng):
    """A row of 30 to 120 keys in a random order: real field names and
    others, so that the keyword dicts grow through several table sizes."""
    names = rng.sample(LONG_ROW_NAMES, rng.randint(30, 120))
    return [(("s", name), draw_plain_value(rng)) for name in names]


def draw_six_keys(rng):
    """The six-key row, in the order the application writes it or shuffled:
    a dict the interpreter grows key by key ends with another table size
    than one sized for six keys up front."""
    items = [(("s", name), draw_fabricante(rng) if name == "fabricante" else draw_plain_value(rng))
             for name in SIX_KEYS]
    if rng.random() < 0.5:
        rng.shuffle(items)
    return items


def draw_new(rng, cls=None):
    cls = cls or rng.choice(MODELS[1:])
    positional = [draw_value(rng)] if rng.random() < 0.05 else []
    form = rng.choice(["dict", "dict", "dict", "dsub", "map"])
    size = rng.random()
    if size < 0.03 and cls == "SolarTermica" or size < 0.01:
        return ("new", cls, positional, (form, draw_six_keys(rng)))
    items = draw_long_items(rng) if size < 0.06 else draw_items(rng)
    if cls in ("BombaDeCalor", "Aerotermia", "AerotermiaACS") and rng.random() < 0.6:
        items += [(("s", flag), draw_value(rng)) for flag in FLAGS[:3] if rng.random() < 0.9]
    if cls == "Ventilacion" and rng.random() < 0.6:
        items.append((("s", "controlByPass"), draw_value(rng)))
    if rng.random() < 0.5:
        items.append((("s", "fabricante"), draw_fabricante(rng)))
    rng.shuffle(items)
    return ("new", cls, positional, (form, items))


def draw_namespace_action(rng):
    """What a name of the module namespace (or of a frame's own built-ins)
    is bound to."""
    what = rng.randint(0, 4)
    if what == 0:
        return ("fakefab", draw_value(rng))
    if what == 1:
        return ("class", rng.choice(MODELS))
    if what == 2:
        return ("fakeos",)
    if what == 3 and rng.random() < 0.5:
        return ("type", draw_value(rng))
    return ("value", draw_value(rng))


def draw_state(rng):
    """A change of the interpreter's state; a frame with built-ins of its own
    often comes with the module name it could stand for deleted."""
    change = state.draw_change(rng, MODELS, draw_value, draw_namespace_action, MODULE_NAMES)
    steps = [("state", change)]
    if change[0] == "builtins" and change[1] and rng.random() < 0.6:
        steps.append(("ns", rng.choice(change[1])[0], ("del",)))
    return steps


def draw_stale_tag(rng):
    """A model made, a base method changed, the type cache reset and the
    classes looked up again (their version tags handed out anew, possibly
    the old ones), the model made again."""
    cls = rng.choice(MODELS[1:] if rng.random() < 0.5 else ["VersionActual"])
    if cls == "VersionActual":
        first = ("version", "none", ("dict", []), ("dict", [(("s", "version"), ("f", "1.0"))]))
        second = ("version", "none", ("dict", []), ("dict", [(("s", "version"), ("f", "2.0"))]))
    else:
        first, second = draw_new(rng, cls), draw_new(rng, cls)
    owner = rng.choice(["Model", "Model", rng.choice(state.MIXINS)])
    attribute = rng.choice(state.ATTRIBUTES)
    change = ("replace", owner, attribute, rng.choice(["set", "behind"]), (rng.choice(["log", "only"]),))
    touched = [cls] if rng.random() < 0.7 else rng.sample(MODELS, rng.randint(1, 4))
    steps = [first, ("state", change), ("state", ("clearcache",)), ("state", ("touch", touched)), second]
    if attribute == "diccionarioTablaSqlite":
        steps.append(("row", 1))
    return steps


def draw_rebound_call(rng):
    """A method reached through the class's dict while the module's name of
    the class is bound to another type (often NoneType), then called on
    None or another object: super(T, None) with T the name's new value."""
    cls = rng.choice(MODELS)
    value = ("none",) if rng.random() < 0.6 else draw_value(rng)
    target = ("none",) if rng.random() < 0.6 else rng.choice([draw_value(rng), ("inst", 0), ("absent",)])
    method = rng.choice(["__init__", "__init__", "__unicode__", "fget"])
    mapping = draw_mapping(rng) if rng.random() < 0.3 else ("dict", [])
    return [("ns", cls, ("type", value)),
            ("call", cls, method, rng.choice(["raw", "raw", "get", "class"]), target, [], mapping)]


def draw_step(rng):
    kind = rng.randint(0, 99)
    if kind < 45:
        return draw_new(rng)
    if kind < 55:
        how = rng.choice(["none", "pos", "kw"])
        return ("version", how, draw_mapping(rng) if rng.random() < 0.7 else draw_value(rng), draw_mapping(rng))
    if kind < 62:
        cls = rng.choice(MODELS)
        method = rng.choice(["__init__", "__unicode__", "fget"])
        how = rng.choice(["class", "class", "get", "bound", "raw"])
        target = rng.choice([draw_value(rng), ("bare", rng.choice(MODELS)), ("bare", cls), ("inst", 0), ("absent",)])
        positional = [draw_value(rng) for _ in range(rng.choice([0, 0, 0, 1, 2]))]
        mapping = draw_mapping(rng) if rng.random() < 0.5 else ("dict", [])
        return ("call", cls, method, how, target, positional, mapping)
    if kind < 72:
        return ("row", rng.randint(0, 3))
    if kind < 82:
        return ("text", rng.randint(0, 3), rng.choice(["unicode", "method", "format"]))
    if kind < 89:
        return ("set", rng.randint(0, 3), rng.choice(["fabricante", "id", "nombreEquipo", "nombre"]),
                draw_value(rng))
    if kind < 90:
        return ("gc",)
    name = rng.choice(MODULE_NAMES)
    if rng.random() < 0.35:
        return ("ns", name, ("del",))
    return ("ns", name, draw_namespace_action(rng))


def generate(rng):
    """A case: steps, with changes of the interpreter's state between them
    in a fifth of the cases."""
    further = _further.draw(rng)
    if further is not None:
        return further
    if rng.random() < 0.8:
        return [draw_step(rng) for _ in range(rng.randint(1, 6))]
    if rng.random() < 0.15:
        return draw_stale_tag(rng)
    steps = []
    for _ in range(rng.randint(2, 8)):
        draw = rng.random()
        steps += (draw_state(rng) if draw < 0.35 else draw_rebound_call(rng) if draw < 0.38
                  else [draw_step(rng)])
    return steps


# -------------------------------------------------------- building objects

class Side(object):
    """One module under test and what a case has made with it so far."""

    def __init__(self, name, module):
        self.name = name
        self.module = module
        self.saved = dict(module.__dict__)
        self.caller = {}
        self.instances = []
        self.labels = {}    # id(pool object) -> its label
        self.kept = []      # keeps labelled objects alive while the case runs
        self.reentered = 0
        self.answers = {}   # id(manufacturer the manager answers) -> "F<id>"
        self.classes = {}   # id(class of the module) -> its name
        self.host = None    # the interpreter state the case changed (catalogue_state.Host)

    def reset(self):
        namespace = self.module.__dict__
        for name in list(namespace):
            if name not in self.saved:
                del namespace[name]
        for name, value in self.saved.items():
            if namespace.get(name, self) is not value:
                namespace[name] = value
        self.caller = {}
        del self.instances[:]
        self.labels.clear()
        del self.kept[:]

    def keep(self, obj, label):
        self.labels[id(obj)] = label
        self.kept.append(obj)
        return obj


@case_code
def _perform(side, obj, method, default):
    """What a pool object's special method does: its action from the
    behaviour, then (unless it raised or returned) the default."""
    action = obj._fz_behaviour[method]
    log.append(("call", obj._fz_label, method))
    kind = action[0]
    if kind == "raise":
        raise Boom("%s.%s" % (obj._fz_label, method))
    if kind == "later":
        # answers as the base type the first n times, then raises: a value
        # that is fine when first looked at and fails when looked at again
        calls = obj._fz_calls[method] = obj._fz_calls.get(method, 0) + 1
        if calls > action[1]:
            raise Boom("%s.%s#%d" % (obj._fz_label, method, calls))
    if kind == "ret":
        return build(side, action[1], obj._fz_label + ".ret")
    if kind == "clear":
        side.caller.clear()
        # new objects of every small size take the place of what was freed
        side.kept.append([("%d" % i) * (i % 50) for i in range(300)])
    elif kind == "add":
        side.caller[action[1]] = "added"
    elif kind == "reenter" and side.reentered < 2:
        side.reentered += 1
        try:
            made = side.saved[action[1]](fabricante="12", nombreEquipo=u"r")
            log.append(("reentered", type(made).__name__))
        except Exception as exc:
            log.append(("reentered", common.describe_exception(exc)))
        finally:
            side.reentered -= 1
    elif kind == "delname":
        side.module.__dict__.pop(action[1], None)
    elif kind == "gc":
        gc.collect(0)
    return default()


@case_code
def _exact(obj, base):
    """The built-in value inside a pool object, without its own methods."""
    if base is int:
        return int.__int__(obj)
    return obj[:]


@case_code
def _default(base, method, obj, args):
    """What the special method of `base` would have done."""
    if method in ("__eq__", "__ne__"):
        if base in (str, unicode):
            return getattr(base, method)(obj, *args)
        return NotImplemented
    if method == "__hash__":
        return base.__hash__(obj)
    if method == "__nonzero__":
        return bool(_exact(obj, base)) if base is not object else True
    if method == "__int__":
        return int(_exact(obj, base)) if base is not object else 5
    if method == "__unicode__":
        if base is object:
            return u"odd"
        value = _exact(obj, base)
        return value.decode("utf-8", "replace") if base is str else unicode(value)
    return len(_exact(obj, base)) if base is not object else 1   # __len__


def _special(base, method):
    """The special method `method` of a pool class derived from `base`."""
    @case_code
    def special(self, *args):
        return _perform(self._fz_side, self, method, lambda: _default(base, method, self, args))
    special.__name__ = method
    return special


_pool_classes = {}


@case_code
def _pool_repr(self):
    return "<%s>" % self._fz_label


def pool_class(base, methods):
    """A class derived from `base` whose listed special methods follow each
    object's behaviour; made once per combination."""
    key = (base, methods)
    if key not in _pool_classes:
        namespace = {"__repr__": _pool_repr}
        for method in methods:
            namespace[method] = _special(base, method)
        if "__hash__" not in methods and base is not object:
            namespace["__hash__"] = base.__hash__
        if base is object:
            namespace["__slots__"] = ("_fz_behaviour", "_fz_label", "_fz_side", "_fz_calls", "__weakref__")
        _pool_classes[key] = type("Pool" + base.__name__.capitalize(), (base,), namespace)
    return _pool_classes[key]


def make_pool_object(side, base, value, behaviour, label):
    cls = pool_class(base, tuple(sorted(method for method, _ in behaviour)))
    obj = cls() if base is object else cls(value)
    obj._fz_behaviour = dict(behaviour)
    obj._fz_label = label
    obj._fz_side = side
    obj._fz_calls = {}
    return side.keep(obj, label)


class LoggingDict(dict):
    """A dict subclass whose mapping methods log; the interpreter's own
    calls pass them over, Python code does not."""

    @case_code
    def keys(self):
        log.append(("call", self._fz_label, "keys"))
        return dict.keys(self)

    @case_code
    def __getitem__(self, key):
        log.append(("call", self._fz_label, "__getitem__"))
        return dict.__getitem__(self, key)

    @case_code
    def __iter__(self):
        log.append(("call", self._fz_label, "__iter__"))
        return dict.__iter__(self)


class LoggingMapping(object):
    """A mapping that is not a dict: keys() and __getitem__, and clear() for
    a key's behaviour that empties the caller's mapping (which must not fail
    in a key's __hash__, see SAFE_KEY_HASH)."""

    def __init__(self, items):
        self._items = items

    @case_code
    def keys(self):
        log.append(("call", self._fz_label, "keys"))
        return [key for key, _ in self._items]

    @case_code
    def __getitem__(self, key):
        log.append(("call", self._fz_label, "__getitem__"))
        for known, value in self._items:
            if known == key:
                return value
        raise KeyError(key)

    @case_code
    def clear(self):
        del self._items[:]


class FakeFabricante(object):
    """Stands for the manufacturer class: objects.get logs and answers."""

    class objects(object):
        pass


class FakeManager(object):
    def __init__(self, answer):
        self.answer = answer

    @case_code
    def get(self, **kwargs):
        log.append(("call", "fakefab.objects", "get", kwargs))
        return self.answer


class FakeOs(object):
    class path(object):
        @staticmethod
        @case_code
        def basename(value):
            log.append(("call", "fakeos.path", "basename", value))
            return u"fake"


def build_items(side, items, label):
    return [(build(side, key, "%s.k%d" % (label, i)), build(side, value, "%s.v%d" % (label, i)))
            for i, (key, value) in enumerate(items)]


def build_mapping(side, form, items, label):
    pairs = build_items(side, items, label)
    if form == "dict":
        result = {}
    elif form == "dsub":
        result = side.keep(LoggingDict(), label)
        result._fz_label = label
    else:
        result = side.keep(LoggingMapping(pairs), label)
        result._fz_label = label
        return result
    for key, value in pairs:
        try:
            result[key] = value
        except Exception:  # a key whose hash raises stays out of the mapping
            pass
    return result


def build(side, recipe, label):
    """The object a value recipe stands for, made for one side."""
    kind = recipe[0]
    if kind in ("s", "u"):
        # a copy of its own, freed when the last holder lets go (a literal
        # of the case would outlive any use after free)
        return recipe[1][:1].join(["", recipe[1][1:]]) if len(recipe[1]) > 1 else recipe[1]
    if kind == "i":
        return int(repr(recipe[1]))
    if kind == "l":
        return long(recipe[1])
    if kind == "f":
        return float(recipe[1])
    if kind == "none":
        return None
    if kind == "b":
        return recipe[1]
    if kind == "ssub":
        return make_pool_object(side, str, recipe[1], recipe[2], label)
    if kind == "usub":
        return make_pool_object(side, unicode, recipe[1], recipe[2], label)
    if kind == "isub":
        return make_pool_object(side, int, recipe[1], recipe[2], label)
    if kind == "odd":
        return make_pool_object(side, object, None, recipe[1], label)
    if kind == "inst":
        return side.instances[recipe[1] % len(side.instances)] if side.instances else None
    if kind == "bare":
        cls = side.saved[recipe[1]]
        return side.keep(cls.__new__(cls), label)
    if kind == "dsub":
        return build_mapping(side, "dsub", recipe[1], label)
    if kind in ("dict", "map"):
        return build_mapping(side, kind, recipe[1], label)
    if kind == "pairs":
        return [tuple(pair) for pair in build_items(side, recipe[1], label)]
    raise ValueError("unknown value recipe %r" % (recipe,))


# ------------------------------------------------------------- the outcome

ADDRESS = re.compile(r" at 0x[0-9a-fA-F]+")
RECURSION = "maximum recursion depth exceeded"
UNPACKED = re.compile(r"^.* argument after (\*\*?) must be")


class Canon(object):
    """Plain, comparable forms of what one side's step logged and returned."""

    def __init__(self, side):
        self.side = side
        self.labels = common.Labels()
        self.classes = side.classes

    def __call__(self, obj, depth=0):
        if depth > 6:
            return "..."
        kind = type(obj)
        if kind in (str, unicode):
            # a field object shown by its default repr differs only by address
            return (kind.__name__, ADDRESS.sub(" at 0x?", obj) if " at 0x" in obj else obj)
        if kind in (int, long, bool) or obj is None:
            return (kind.__name__, obj)
        if kind is float:
            return ("float", repr(obj))
        label = self.side.labels.get(id(obj)) or self.side.answers.get(id(obj))
        if label is not None:
            return ("pool", label)
        if id(obj) in self.classes:
            return ("class", self.classes[id(obj)])
        if kind is dict:
            # in the order iteration meets them: the order a base initialiser
            # sees its keywords in is what the interpreter shows
            items = [(self(key, depth + 1), self(value, depth + 1)) for key, value in obj.items()]
            return ("dict", self.labels.label(obj, "dict"), items)
        if kind in (list, tuple):
            return (kind.__name__, [self(item, depth + 1) for item in obj])
        if isinstance(obj, BaseException):
            return ("exception",) + common.describe_exception(obj)
        if id(kind) in self.classes:
            return ("instance", self.labels.label(obj, kind.__name__))
        if isinstance(obj, type):
            return ("type", obj.__name__)
        if kind.__name__ == "Manager":
            return ("manager", self(obj.model, depth + 1))
        return ("object", kind.__name__)

    def entry(self, entry):
        return tuple(self(part, 1) if i else part for i, part in enumerate(entry))

    def exception(self, exc):
        name, message = common.describe_exception(exc)
        if message.startswith(RECURSION):
            # which of the interpreter's checks trips first depends on the
            # depth the case starts at: its suffix says which, nothing more
            message = RECURSION
        # the interpreter names a callable in these texts only when it is a
        # function of its own kinds; ours it names by its type
        # A function, not a template: _sre expands a template through an
        # import of "re" (five arguments), which a four-parameter import
        # hook of the imports fuzzer refuses.
        message = UNPACKED.sub(lambda found: "<callable> argument after %s must be" % found.group(1), message)
        return ("raised", name, ADDRESS.sub(" at 0x?", message))


def call_method(side, step):
    """A method of a class reached as the class gives it, through its
    descriptor's __get__, or from an object, and called with odd
    arguments."""
    _, name, method, how, target_spec, positional_specs, mapping = step
    cls = side.saved[name]
    absent = target_spec == ("absent",)
    target = None if absent else build(side, target_spec, "self")
    positional = [build(side, value, "p%d" % i) for i, value in enumerate(positional_specs)]
    side.caller = build_mapping(side, mapping[0], mapping[1], "kw")
    attribute = "diccionarioTablaSqlite" if method == "fget" else method
    call = side.host.call
    if how == "get":
        if method == "fget":
            return call(cls.__dict__[attribute].__get__, [target, cls], {})
        return call(cls.__dict__[attribute].__get__(target, cls), positional, side.caller)
    if how == "bound":
        if method == "fget":
            return call(getattr, [target, attribute], {})
        return call(getattr(target, attribute), positional, side.caller)
    if how == "raw":
        function = cls.__dict__[attribute].fget if method == "fget" else cls.__dict__[attribute]
    else:
        function = cls.__dict__[attribute].fget if method == "fget" else getattr(cls, attribute)
    return call(function, ([] if absent else [target]) + positional, side.caller)


def run_step(side, canon, step):
    """Runs one step on one side; its result in plain form."""
    kind = step[0]
    module = side.module
    if kind == "new":
        cls = side.saved[step[1]]
        positional = [build(side, value, "p%d" % i) for i, value in enumerate(step[2])]
        side.caller = build_mapping(side, step[3][0], step[3][1], "kw")
        made = side.host.call(cls, positional, side.caller)
        side.instances.append(made)
        return ("made", canon(made), canon(dict(vars(made))))
    if kind == "version":
        cls = side.saved["VersionActual"]
        side.caller = build_mapping(side, step[3][0], step[3][1], "kw")
        given = step[2]
        args = (build_mapping(side, given[0], given[1], "args") if given[0] in ("dict", "dsub", "map")
                else build(side, given, "args"))
        if step[1] == "pos":
            made = side.host.call(cls, [args], side.caller)
        elif step[1] == "kw":
            made = side.host.call(cls, [], side.caller, args, with_args=True)
        else:
            made = side.host.call(cls, [], side.caller)
        side.instances.append(made)
        return ("made", canon(made), canon(dict(vars(made))))
    if kind == "call":
        return ("returned", canon(call_method(side, step)))
    if kind in ("row", "text", "set") and not side.instances:
        return ("no instance",)
    if kind == "row":
        instance = side.instances[step[1] % len(side.instances)]
        return ("returned", canon(side.host.call(getattr, [instance, "diccionarioTablaSqlite"], {})))
    if kind == "text":
        instance = side.instances[step[1] % len(side.instances)]
        if step[2] == "unicode":
            text = side.host.call(unicode, [instance], {})
        elif step[2] == "method":
            text = side.host.call(getattr(instance, "__unicode__"), [], {})
        else:
            text = side.host.call(operator.mod, [u"%s", instance], {})
        # which attribute of the instance the text is, if it is one: the
        # identity the interpreter's formatting gives
        same = sorted(name for name, value in vars(instance).items() if value is text)
        return ("returned", canon(text), same)
    if kind == "set":
        setattr(side.instances[step[1] % len(side.instances)], step[2], build(side, step[3], "set"))
        return ("set",)
    if kind == "gc":
        gc.collect(0)
        return ("collected",)
    if kind == "state":
        return state.apply(side.host, step[1], build, namespace_value)
    if kind in _further.steps:
        return _further.run_step(side, canon, step)
    name, action = step[1], step[2]
    if action[0] == "del":
        module.__dict__.pop(name, None)
    else:
        module.__dict__[name] = namespace_value(side, action)
    return ("namespace",)


def namespace_value(side, action):
    """What a namespace step (or a frame's own built-ins) binds a name to."""
    if action[0] == "fakefab":
        fake = FakeFabricante()
        fake.objects = FakeManager(build(side, action[1], "fakefab.answer"))
        return side.keep(fake, "fakefab")
    if action[0] == "class":
        return side.saved[action[1]]
    if action[0] == "fakeos":
        return side.keep(FakeOs(), "fakeos")
    if action[0] == "type":
        return type(build(side, action[1], "typeof"))
    return build(side, action[1], "nsvalue")


def warm_up(side, collect):
    """The start of a case that changes the interpreter's state: the type
    cache reset (version tags are handed out again from the first), then
    each model made, its row and its text read once, so that whatever the
    module remembers of the classes it remembers from this case, not from
    the cases before it. With `collect`, for a case that changes a class
    dict behind the interpreter's back, the garbage of the cases before is
    collected first: a stale entry of the type cache then survives or not
    by the look-ups made since, and a finaliser of that garbage run by a
    collection in the middle of the case (which falls where each side's
    allocations take it) would make look-ups on one side only."""
    if collect:
        gc.collect()
    sys._clear_type_cache()
    for name in MODELS:
        cls = side.saved[name]
        try:
            made = cls()
            made.diccionarioTablaSqlite
            unicode(made)
        except Exception:  # a model without its fields set has no row
            pass
    del log[:]


def run_case(side, case):
    """The outcome of the whole case on one side: per step, the log entries
    it made, its result or exception, and the caller's mapping after it."""
    side.reset()
    if any(step[0] == "state" for step in case):
        warm_up(side, any(step[0] == "state" and "behind" in step[1] for step in case))
    canon = Canon(side)
    host = side.host = state.Host(side, _models)
    host.canon = canon
    host.host_files = _host_files
    outcome = []
    try:
        for step in case:
            del log[:]
            try:
                result = run_step(side, canon, step)
            except Exception as exc:
                result = canon.exception(exc)
            # no events of the recorder's own while the outcome is read
            host.pause()
            entries = [canon.entry(entry) for entry in log]
            caller = ([(canon(k), canon(v)) for k, v in dict.items(side.caller)]
                      if isinstance(side.caller, dict) else None)
            events = list(host.events)
            del host.events[:]
            if result[0] == "raised" and result[2] == RECURSION:
                # how many rounds an unbounded recursion makes is left aside
                # (see docs/fuzzing.md), and so what was traced in them
                events = ["recursion"]
            outcome.append((step[0], entries, result, caller, events))
            side.caller = {}
            host.resume()
    finally:
        host.finish()
        side.reset()
        del log[:]
    return outcome


# -------------------------------------------------------------- the sides

log = None
_sides = None
_build = None         # the one build a worker of two builds' comparison runs
_models = None        # the recording model library
_host_files = None    # files whose frames are the host's (see catalogue_state)
_import_logs = {}     # side name -> what the library logged while it was imported


def _library():
    """The recording library, with `_` installed, once."""
    global log, _models, _host_files
    if _models is None:
        for path in (BUILD_PYTHON, RECORDING):
            if path not in sys.path:
                sys.path.insert(0, path)
        from Quimbra.librerias.miDjangoModel_v124 import models
        models.install_translation()
        log = models.log
        _models = models
        _host_files = frozenset([models.Model.__init__.__code__.co_filename, state.FRAMED_FILE])
    return _models


def _side(name, module):
    """One side over the loaded module: its Fabricante.objects answers the
    ids 1, 7, 12 with manufacturers of its own."""
    side = Side(name, module)
    manager = module.Fabricante.objects
    for ident in ANSWERED_IDS:
        manufacturer = module.Fabricante(nombre=u"F%d" % ident)
        manufacturer.id = ident
        manager.answers[ident] = manufacturer
    side.saved = dict(module.__dict__)
    side.classes = dict((id(value), name) for name, value in side.saved.items() if isinstance(value, type))
    side.answers = dict((id(m), "F%d" % i) for i, m in manager.answers.items())
    del log[:]
    return side


def _import_build():
    """pyx.Quimbra.tablasCatalogo of the build on the path, what the
    library logged while it was imported kept."""
    _library()
    del log[:]
    import pyx.Quimbra.tablasCatalogo as module
    _import_logs["build"] = list(log)
    del log[:]
    return module


def _load():
    """Imports our module and the plain rendering over the recording
    library, once."""
    global _sides
    if _sides is not None:
        return _sides
    ours = _import_build()
    _import_logs["ours"] = _import_logs.pop("build")
    plain = types.ModuleType(MODULE_NAME)
    plain.__file__ = PLAIN
    with open(PLAIN) as source:
        code = compile(source.read(), PLAIN, "exec")
    exec(code, plain.__dict__)
    _import_logs["plain"] = list(log)
    _sides = (_side("ours", ours), _side("plain", plain))
    return _sides


def check(case):
    if _further.tagged(case):
        return _further.check(case)
    if not admissible(case):
        return None
    ours, plain = _load()
    got = run_case(ours, case)
    expected = run_case(plain, case)
    difference = common.first_difference(got, expected)
    if difference is None:
        return None
    return difference


def _declarations(side):
    fields = (_models.CharField, _models.FloatField, _models.BooleanField, _models.ForeignKey)
    return declared.describe(side.module, fields, _import_logs[side.name])


def both_declarations():
    """(ours, plain): what each declares (declared.py), the library's
    import log included: fields, their arguments, translated texts, table
    names."""
    return tuple(_declarations(side) for side in _load())


# ------------------------------------------- one build alone (fuzz/against.py)

def _load_build():
    global _build
    if _build is None:
        _build = _side("build", _import_build())
    return _build


def declarations():
    """What the build on the path declares."""
    return _declarations(_load_build())


def record(case):
    """The outcome of the case on the build on the path alone, or None for
    a case that is no case (see admissible)."""
    if not admissible(case):
        return None
    return run_case(_load_build(), case)


def outcome_lines(outcome):
    """An outcome as text lines, step by step, for the side-by-side view."""
    if outcome is None:
        return ["(not run: the case is not admissible)"]
    lines = []
    for number, (kind, entries, result, caller, events) in enumerate(outcome, 1):
        lines.append("step %d (%s): %s" % (number, kind, declared.show(result)))
        lines += ["  %s" % " ".join(part if isinstance(part, str) else declared.show(part) for part in entry)
                  for entry in entries]
        if caller:
            lines.append("  caller's mapping after: {%s}" % ", ".join(
                "%s: %s" % (declared.show(k), declared.show(v)) for k, v in caller))
        lines += ["  event %s" % (event,) for event in events]
    return lines


# ------------------------------------------------------ shrinking, showing

def simpler(node):
    """Smaller variants of a node of a case: a pool object becomes a plain
    value, a behaviour loses a method, texts get shorter."""
    further = _further.simpler(node)
    if further:
        return further
    if not isinstance(node, tuple) or not node or not isinstance(node[0], str):
        return []
    kind = node[0]
    if kind in ("ssub", "usub", "isub"):
        found = [(("s" if kind == "ssub" else "u" if kind == "usub" else "i"), node[1])]
        if len(node[2]) > 1:
            found += [node[:2] + ((pair,),) for pair in node[2]]
        return found
    if kind == "odd":
        found = [("none",)]
        if len(node[1]) > 1:
            found += [("odd", (pair,)) for pair in node[1]]
        return found
    if kind in ("s", "u") and node[1] not in ("", "fabricante") and len(node) == 2:
        return [(kind, "")]
    if kind in ("dsub", "map") and len(node) == 2 and isinstance(node[1], list):
        return [("dict", node[1])]
    if kind in ("pairs", "bare", "inst"):
        return [("none",)]
    if kind in ("l", "f", "b", "i") and len(node) == 2:
        return [("none",)]
    return []


def _value_source(recipe):
    kind = recipe[0]
    if kind in ("s", "u", "i", "b"):
        return repr(recipe[1])
    if kind == "l":
        return "%sL" % recipe[1]
    if kind == "f":
        return "float(%r)" % recipe[1]
    if kind == "none":
        return "None"
    if kind in ("ssub", "usub", "isub"):
        base = {"ssub": "str", "usub": "unicode", "isub": "int"}[kind]
        return "Pool(%s, %r, %s)" % (base, recipe[1], _behaviour_source(recipe[2]))
    if kind == "odd":
        return "Pool(object, None, %s)" % _behaviour_source(recipe[1])
    if kind == "inst":
        return "made[%d %% len(made)]" % recipe[1]
    if kind == "bare":
        return "tc.%s.__new__(tc.%s)" % (recipe[1], recipe[1])
    if kind in ("dict", "dsub", "map"):
        return _mapping_source(recipe)
    if kind == "pairs":
        return "[%s]" % ", ".join("(%s, %s)" % (_value_source(k), _value_source(v)) for k, v in recipe[1])
    return repr(recipe)


def _behaviour_source(behaviour):
    return "{%s}" % ", ".join("%r: %r" % (method, action) for method, action in behaviour)


def _items_source(items):
    return "{%s}" % ", ".join("%s: %s" % (_value_source(k), _value_source(v)) for k, v in items)


def _mapping_source(mapping):
    form, items = mapping
    text = _items_source(items)
    return {"dict": text, "dsub": "LoggingDict(%s)" % text, "map": "LoggingMapping(%s)" % text}[form]


def _call_source(step):
    _, name, method, how, target_spec, positional_specs, mapping = step
    target = "None" if target_spec == ("absent",) else _value_source(target_spec)
    arguments = "".join(_value_source(value) + ", " for value in positional_specs) + "**" + _mapping_source(mapping)
    attribute = "diccionarioTablaSqlite" if method == "fget" else method
    if how == "get":
        got = "tc.%s.__dict__[%r].__get__(%s, tc.%s)" % (name, attribute, target, name)
        return got if method == "fget" else "%s(%s)" % (got, arguments)
    if how == "bound":
        got = "(%s).%s" % (target, attribute)
        return got if method == "fget" else "%s(%s)" % (got, arguments)
    function = ("tc.%s.__dict__['diccionarioTablaSqlite'].fget" % name if method == "fget"
                else "vars(tc.%s)[%r]" % (name, method) if how == "raw"
                else "tc.%s.%s" % (name, method))
    first = "" if target_spec == ("absent",) else target + ", "
    return "%s(%s%s)" % (function, first, arguments)


def _namespace_source(action):
    if action[0] == "fakefab":
        return "FakeFabricante(answer=%s)" % _value_source(action[1])
    if action[0] == "class":
        return "tc.%s" % action[1]
    if action[0] == "fakeos":
        return "FakeOs()"
    if action[0] == "type":
        return "type(%s)" % _value_source(action[1])
    return _value_source(action[1])


def source(case):
    """The case as the Python it runs (Pool(base, value, behaviour) is an
    object of `base` whose listed special methods act as told: log, raise,
    ret(urn a value), clear the caller's mapping, add a key to it, reenter
    the catalogue, delname from the module, gc, or later: behave, then
    raise from the n+1-th call on). Model is the recording library's;
    replacement(where, how, original) a function (or, for
    diccionarioTablaSqlite, a property) that logs and then calls the
    original or the next class's through super ("log"), does nothing
    ("only") or raises ("raise"); Intruder a class of no slots that is no
    base, intruding_meta(meta, Intruder, where) a subclass of meta whose
    mro() adds it; host_events the recorder of the events of the recording
    library's frames and the case's own; logging(f) f that logs its calls.
    A step after `own = ...` runs as exec'd code with those built-ins."""
    if _further.tagged(case):
        return _further.source(case)
    lines = ["import pyx.Quimbra.tablasCatalogo as tc", "made = []"]
    if any(step[0] == "state" for step in case):
        lines.append("warm_up(tc)  # sys._clear_type_cache(); each model made, its row and text read")
    framed = False
    for step in case:
        kind = step[0]
        start = len(lines)
        if kind == "state":
            lines += state.describe(step[1], _value_source, _namespace_source)
            if step[1][0] == "builtins":
                framed = step[1][1] is not None
            continue
        if kind == "new":
            positional = "".join(_value_source(v) + ", " for v in step[2])
            lines.append("made.append(tc.%s(%s**%s))" % (step[1], positional, _mapping_source(step[3])))
        elif kind == "version":
            given = step[2]
            args = (_mapping_source(given) if given[0] in ("dict", "dsub", "map") else _value_source(given))
            if step[1] == "pos":
                lines.append("made.append(tc.VersionActual(%s, **%s))" % (args, _mapping_source(step[3])))
            elif step[1] == "kw":
                lines.append("made.append(tc.VersionActual(args=%s, **%s))" % (args, _mapping_source(step[3])))
            else:
                lines.append("made.append(tc.VersionActual(**%s))" % _mapping_source(step[3]))
        elif kind == "call":
            lines.append(_call_source(step))
        elif kind == "row":
            lines.append("made[%d %% len(made)].diccionarioTablaSqlite" % step[1])
        elif kind == "text":
            pattern = {"unicode": "unicode(%s)", "method": "%s.__unicode__()", "format": "u'%%s' %% %s"}[step[2]]
            lines.append(pattern % ("made[%d %% len(made)]" % step[1]))
        elif kind == "set":
            lines.append("made[%d %% len(made)].%s = %s" % (step[1], step[2], _value_source(step[3])))
        elif kind == "gc":
            lines.append("gc.collect()")
        elif kind in _further.steps:
            lines += _further.describe(step)
        else:
            name, action = step[1], step[2]
            if action[0] == "del":
                lines.append("del tc.%s" % name)
            else:
                lines.append("tc.%s = %s" % (name, _namespace_source(action)))
        if framed and kind in ("new", "version", "call", "row", "text"):
            lines[start:] = ["exec %r in dict(globals(), __builtins__=own)" % line for line in lines[start:]]
    return "\n".join(lines)


# ------------------------------------------- further kinds of cases (--kinds)

KINDS = kinds.CATALOGUE
_further = kinds.Further(sys.modules[__name__], KINDS)


def use_kinds(names):
    _further.use(names)


def drawn_kind():
    """The further kind of the case drawn last, or None for an ordinary one."""
    return _further.last


if __name__ == "__main__":
    sys.exit(common.main(sys.modules[__name__], __file__, default_cases=2000))
