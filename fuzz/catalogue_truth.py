# -*- coding: utf-8 -*-
"""`True` and `False` bound to other objects before the heat pumps and the
ventilation unit are made (`--kinds truth`).

The plain rendering reads the two names as its source does: from the
module's namespace, else from the built-ins; what the flags are stored as
and what they are compared with follow what the names are bound to. A case
is the catalogue's list of steps with, before the models are made, either
kind of binding:

    ("ns", "True", ("value", v))     tc.True = v   (an ordinary namespace step)
    ("builtin", "False", v)          __builtin__.False = v, for the calls
                                     into the module only (the harness reads
                                     the names too), undone when the case ends
"""
from __future__ import print_function

import __builtin__

NAMES = ["True", "False"]
MODELS = ["BombaDeCalor", "Aerotermia", "AerotermiaACS", "Ventilacion"]
BOUND = [("b", False), ("b", True), ("i", 1), ("i", 0), ("none",), ("s", "1"), ("s", ""), ("u", u"1")]
ABSENT = object()


def draw_binding(rng, fz):
    name = rng.choice(NAMES)
    value = rng.choice(BOUND) if rng.random() < 0.8 else fz.draw_value(rng)
    if rng.random() < 0.5:
        return ("ns", name, ("value", value))
    return ("builtin", name, value)


def draw_model(rng, fz):
    """A heat pump or ventilation unit with its flags in the row."""
    cls = rng.choice(MODELS)
    step = fz.draw_new(rng, cls)
    form, items = step[3]
    present = set(key[1] for key, _ in items if key[0] == "s")
    flags = fz.FLAGS[3:] if cls == "Ventilacion" else fz.FLAGS[:3]
    for flag in flags:
        if flag not in present:
            value = rng.choice([("s", "1"), ("s", "0"), ("b", True), ("b", False), ("i", 1), ("i", 0)])
            items = items + [(("s", flag), value if rng.random() < 0.8 else fz.draw_value(rng))]
    return step[:3] + ((form, items),)


def draw(rng, fz):
    steps = [draw_binding(rng, fz) for _ in range(rng.randint(1, 3))]
    for _ in range(rng.randint(1, 3)):
        steps.append(draw_model(rng, fz))
        if rng.random() < 0.6:
            steps.append(("row", -1))
    if rng.random() < 0.3:
        steps.insert(rng.randint(0, len(steps)), fz.draw_step(rng))
    return steps


def run_step(side, canon, step, fz):
    """Binds the built-in name around each call the case makes into the
    module from here on."""
    _, name, recipe = step
    value = fz.build(side, recipe, "builtin")
    call = side.host.call

    def bound_call(*args, **kwargs):
        before = __builtin__.__dict__.get(name, ABSENT)
        __builtin__.__dict__[name] = value
        try:
            return call(*args, **kwargs)
        finally:
            if before is ABSENT:
                __builtin__.__dict__.pop(name, None)
            else:
                __builtin__.__dict__[name] = before
    side.host.call = bound_call
    return ("bound",)


def describe(step, fz):
    return ["__builtin__.%s = %s  # for the calls into the module" % (step[1], fz._value_source(step[2]))]
