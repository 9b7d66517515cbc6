# -*- coding: utf-8 -*-
"""`True` and `False` bound to other objects before the window is made and
its handlers run (`--kinds truth`).

The plain rendering reads the two names as its source does (the follow-up
flags compared `== True` and `== False`, MakeModal(False) and
MakeModal(True) on closing): from the module's namespace, else from the
built-ins. A case

    ("truth", [(name, value), ...], case)

holds the built-ins' bindings (made around each action the run observes:
the harness reads the names too) and an ordinary case whose namespace
changes bind the names in the module, (value, "True") as any namespace
change; values are names of the fuzzer's VALUES.
"""
from __future__ import print_function

import __builtin__

import window_around

NAMES = ["True", "False"]
BOUND = ["False", "True", "0", "1", "None", "u'x'", "u''", "EqualsTrue()", "NoDifference()", "object()"]
ABSENT = object()


def draw(rng, fz):
    case = fz.draw(rng)
    for _ in range(rng.randint(0, 2)):
        case["namespace"].append((rng.choice(BOUND), rng.choice(NAMES)))
    builtins = [(rng.choice(NAMES), rng.choice(BOUND)) for _ in range(rng.randint(0, 2))]
    if not builtins and not case["namespace"]:
        case["namespace"].append((rng.choice(BOUND), rng.choice(NAMES)))
    # the alternative-applying path and the closing path are where the names are read
    share = rng.random()
    case["esProyecto"] = "True" if share < 0.6 else case["esProyecto"]
    case["aplicandoProyecto"] = rng.choice(["True", "False"]) if share < 0.8 else case["aplicandoProyecto"]
    if rng.random() < 0.6:
        case["steps"] = case["steps"] + [(rng.choice(["accept", "close", "cancel", "accept button"]), None)]
    return ("truth", builtins, case)


def check(case, fz):
    _, builtins, inner = case
    if not builtins:
        return fz.check(inner)

    def bound(what, action):
        saved = [(name, __builtin__.__dict__.get(name, ABSENT)) for name, _ in builtins]
        for name, value in builtins:
            __builtin__.__dict__[name] = fz.value(value)
        try:
            return action()
        finally:
            for name, before in reversed(saved):
                if before is ABSENT:
                    __builtin__.__dict__.pop(name, None)
                else:
                    __builtin__.__dict__[name] = before
    return window_around.check(fz, inner, around=bound)


def source(case, fz):
    lines = ["__builtin__.%s = %s  # around each call into the window" % binding for binding in case[1]]
    return "\n".join(lines + [fz.source(case[2])])

