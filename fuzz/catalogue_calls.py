# -*- coding: utf-8 -*-
"""The catalogue's initialisers called in every shape a program may call a
method in, with keywords written in the call (`--kinds calls`).

The interpreter binds a `def`'s keywords straight from the call, in the
order written; the base initialiser (the recording Model.__init__, which
logs the very dict it gets) shows that order. A step

    ("kwcall", model, shape, [(keyword, value), ...], extra)

calls the model's __init__ with those keywords, written in that order, as

    class        tc.Model(k=v, ...)
    bound        obj.__init__(k=v, ...)            obj = tc.Model.__new__(tc.Model)
    unbound      tc.Model.__init__(obj, k=v, ...)
    raw          vars(tc.Model)['__init__'](obj, k=v, ...)
    get          vars(tc.Model)['__init__'].__get__(obj, tc.Model)(k=v, ...)
    super        a Python subclass whose __init__ calls
                 super(Mine, self).__init__(k=v, ...)
    pass         a Python subclass whose __init__(self, **kwargs) hands
                 them on with super(Mine, self).__init__(**kwargs), called as
                 Mine(k=v, ...)
    apply        apply(tc.Model.__init__, (obj,), {'k': v, ...})
    partial      functools.partial(obj.__init__, <the first `extra` keywords>)(<the others>)
    mapping      obj.__init__(k=v, ..., **m), m the mapping `extra` (a dict, a
                 dict subclass whose methods log, or a mapping that is none)
    classmapping tc.Model(k=v, ..., **m)

Each call is compiled once as a function of the values, so that both sides
run the same bytecode; what the step returns is the call's result and the
object's attributes.
"""
from __future__ import print_function

import functools

import catalogue_state as state

SHAPES = ["class", "bound", "bound", "unbound", "raw", "get", "super", "super", "pass", "apply",
          "partial", "mapping", "classmapping"]
# Keywords a call may write: the fields, the parameters' own names.
ODD_NAMES = ["self", "args", "kwargs", "Fabricante", "id"]

_compiled = {}


def draw_keywords(rng, fz, model):
    """Distinct keyword names, in a random order, with their values."""
    pool = fz.FIELDS + fz.KEYS
    size = rng.choice([1, 2, 2, 3, 4, 5, 6, 8, 10, 14, 20, 30])
    names = rng.sample(sorted(set(pool)), min(size, len(set(pool))))
    if rng.random() < 0.08:
        names.append(rng.choice(ODD_NAMES))
    if model == "VersionActual" and rng.random() < 0.3:
        names.append("args")
    if rng.random() < 0.4 and "fabricante" not in names:
        names.append("fabricante")
    names = [name for index, name in enumerate(names) if name not in names[:index]]
    rng.shuffle(names)
    keywords = []
    for name in names:
        if name == "fabricante":
            value = fz.draw_fabricante(rng)
        elif name == "args" and model == "VersionActual":
            value = fz.draw_mapping(rng) if rng.random() < 0.7 else fz.draw_plain_value(rng)
        elif rng.random() < 0.85:
            value = fz.draw_plain_value(rng)
        else:
            value = fz.draw_value(rng)
        keywords.append((name, value))
    return keywords


def draw_step(rng, fz):
    model = rng.choice(fz.MODELS)
    shape = rng.choice(SHAPES)
    keywords = draw_keywords(rng, fz, model)
    if model in ("BombaDeCalor", "Aerotermia", "AerotermiaACS") and rng.random() < 0.6:
        keywords += [(flag, fz.draw_plain_value(rng)) for flag in fz.FLAGS[:3]
                     if flag not in dict(keywords) and rng.random() < 0.9]
    if model == "Ventilacion" and rng.random() < 0.6 and "controlByPass" not in dict(keywords):
        keywords.append(("controlByPass", fz.draw_plain_value(rng)))
    rng.shuffle(keywords)
    extra = None
    if shape == "partial":
        extra = rng.randint(0, len(keywords))
    elif shape in ("mapping", "classmapping"):
        written = set(name for name, _ in keywords)
        form = rng.choice(["dict", "dsub", "map", "map"])
        items = [(("s", name), value) for name, value in draw_keywords(rng, fz, model) if name not in written]
        extra = (form, items)
    return ("kwcall", model, shape, keywords, extra)


def draw(rng, fz):
    """A case of one to four steps, most of them calls with written
    keywords, the others the catalogue's ordinary steps."""
    steps = []
    for _ in range(rng.randint(1, 4)):
        steps.append(draw_step(rng, fz) if rng.random() < 0.7 else fz.draw_step(rng))
    return steps


# ------------------------------------------------------------------ running

def _written(names, first="v"):
    return ", ".join("%s=%s%d" % (name, first, i) for i, name in enumerate(names))


def call_text(model, shape, names, extra):
    """The body of the function that makes the call; its parameters are tc,
    obj, m, functools and v0, v1, ... (the keywords' values in order)."""
    cls = "tc." + model
    written = _written(names)
    comma = ", " if written else ""
    if shape == "class":
        return ["return %s(%s)" % (cls, written)]
    if shape == "bound":
        return ["return obj.__init__(%s)" % written]
    if shape == "unbound":
        return ["return %s.__init__(obj%s%s)" % (cls, comma, written)]
    if shape == "raw":
        return ["return vars(%s)['__init__'](obj%s%s)" % (cls, comma, written)]
    if shape == "get":
        return ["return vars(%s)['__init__'].__get__(obj, %s)(%s)" % (cls, cls, written)]
    if shape == "super":
        return ["class Mine(%s):" % cls,
                "    def __init__(self):",
                "        super(Mine, self).__init__(%s)" % written,
                "return Mine()"]
    if shape == "pass":
        return ["class Mine(%s):" % cls,
                "    def __init__(self, **kwargs):",
                "        super(Mine, self).__init__(**kwargs)",
                "return Mine(%s)" % written]
    if shape == "apply":
        literal = ", ".join("%r: v%d" % (name, i) for i, name in enumerate(names))
        return ["return apply(%s.__init__, (obj,), {%s})" % (cls, literal)]
    if shape == "partial":
        first = ", ".join("%s=v%d" % (name, i) for i, name in enumerate(names) if i < extra)
        rest = ", ".join("%s=v%d" % (name, i) for i, name in enumerate(names) if i >= extra)
        return ["return functools.partial(obj.__init__%s%s)(%s)" % (", " if first else "", first, rest)]
    if shape == "mapping":
        return ["return obj.__init__(%s%s**m)" % (written, comma)]
    return ["return %s(%s%s**m)" % (cls, written, comma)]


def compiled(model, shape, names, extra):
    """The call as a function of (tc, obj, m, functools, *values), made once."""
    key = (model, shape, tuple(names), extra if shape == "partial" else None)
    if key not in _compiled:
        parameters = ", ".join(["tc", "obj", "m", "functools"] + ["v%d" % i for i in range(len(names))])
        body = "".join("    %s\n" % line for line in call_text(model, shape, names, extra))
        scope = {}
        exec(compile("def kwcall(%s):\n%s" % (parameters, body), "<kwcall>", "exec"), scope)
        function = scope["kwcall"]
        state.CASE_CODE.add(function.__code__)
        for constant in function.__code__.co_consts:
            if hasattr(constant, "co_code"):
                state.CASE_CODE.add(constant)
        _compiled[key] = function
    return _compiled[key]


def run_step(side, canon, step, fz):
    _, model, shape, keywords, extra = step
    cls = side.saved[model]
    names = [name for name, _ in keywords]
    values = [fz.build(side, value, "v%d" % i) for i, (_, value) in enumerate(keywords)]
    obj = side.keep(cls.__new__(cls), "obj")
    mapping = None
    if shape in ("mapping", "classmapping"):
        mapping = side.caller = fz.build_mapping(side, extra[0], extra[1], "kw")
    function = compiled(model, shape, names, extra)
    result = side.host.call(function, [side.module, obj, mapping, functools] + values, {})
    made = obj if result is None else result
    side.instances.append(made)
    return ("returned", canon(result), canon(dict(vars(made))) if hasattr(made, "__dict__") else None)


def describe(step, fz):
    _, model, shape, keywords, extra = step
    lines = [] if shape in ("class", "super", "pass", "classmapping") else [
        "obj = tc.%s.__new__(tc.%s)" % (model, model)]
    lines += ["v%d = %s" % (i, fz._value_source(value)) for i, (_, value) in enumerate(keywords)]
    if shape in ("mapping", "classmapping"):
        lines.append("m = %s" % fz._mapping_source(extra))
    body = call_text(model, shape, [name for name, _ in keywords], extra)
    body[-1] = body[-1].replace("return ", "made.append(", 1) + ")"
    return lines + body


def simpler(node):
    """A call with written keywords becomes the class call."""
    if isinstance(node, tuple) and len(node) == 5 and node[0] == "kwcall" and node[2] != "class":
        return [node[:2] + ("class",) + node[3:4] + (None,)]
    return []
