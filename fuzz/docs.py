# -*- coding: utf-8 -*-
"""The docstrings of the modules, their classes and methods (`--kinds docs`,
both fuzzers), compared as the interpreter leaves them: with -OO plain
Python compiles none, and the module must show none either.

A case ("docs",) reads `__doc__` of the module, of each class it defines
and of each function and property in those classes' own dicts, on both
sides, in name order. It draws nothing else; its use is under the
interpreter's flags (fuzz/flags.py).
"""
from __future__ import print_function


def draw(rng, fz):
    return ("docs",)


def _docs(module):
    found = [("module", getattr(module, "__doc__", None))]
    for name in sorted(vars(module)):
        cls = vars(module)[name]
        if not isinstance(cls, type) or cls.__module__ != module.__name__:
            continue
        found.append((name, cls.__dict__.get("__doc__")))
        for attribute in sorted(cls.__dict__):
            value = cls.__dict__[attribute]
            if isinstance(value, property) or callable(value) and not isinstance(value, type):
                found.append(("%s.%s" % (name, attribute), getattr(value, "__doc__", None)))
    return found


def check(case, fz):
    if fz.NAME == "catalogue":
        ours, plain = [side.module for side in fz._load()]
    else:
        ours, plain = fz.EXTENSION, fz.load_rendering()
    found = fz.common.first_difference(_docs(ours), _docs(plain))
    return None if found is None else "docstrings:\n" + found


def source(case, fz):
    return "# __doc__ of the module, its classes, their functions and properties"
