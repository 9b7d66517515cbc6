# -*- coding: utf-8 -*-
"""Collections forced at an allocation inside one of the window's calls
(`--kinds gc`), as the catalogue's kind of that name does (see
catalogue_gc.py: garbage planted with weakref callbacks and __del__, the
free lists of dicts and lists drained, a collection at the n-th counted
allocation, every n swept on each side, every outcome of ours one plain Python gives
at one of its allocations, at a call or return of one of its frames, or
with the collection just before or after the action).

A case ("gc", armed, drain, planted, case) arms the observed action
`armed` of an ordinary case (0 the construction, i the i-th step); the
callbacks act only while it runs, each one of

    ("act", action, target)   one of the window fuzzer's re-entrant actions
                              (the mode flag changed, a module name deleted
                              or rebound, a window attribute deleted, the
                              window closed or accepted from inside ...)
    ("keywords", how)         the constructor's keywords (the caller's
                              mapping) emptied ("clear"), given a key in
                              place of their first ("add"), or without
                              their first key ("pop")
"""
from __future__ import print_function

import os

import window_around
from catalogue_gc import STANDARD_LIBRARY, compare, plant_garbage, run_armed

# Frames where plain Python is not collected at their calls and returns: the
# harness's and the recorder's own (the same code on both sides), the
# standard library's.
SKIPPED = (STANDARD_LIBRARY, os.path.dirname(os.path.abspath(__file__)), os.path.join(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "window", "double", "recorder.py"))

ACTS = ["flag T", "flag F", "flag raises", "del global", "global None", "del attribute", "attribute None",
        "close", "accept", "copy None", "alternativa None", "type"]

_inside = [False]    # whether the callbacks acted inside the armed action (see plant_garbage)


def draw_action(rng, fz):
    if rng.random() < 0.3:
        return ("keywords", rng.choice(["clear", "clear", "add", "pop"]))
    action = rng.choice(ACTS)
    target = None
    if action in ("del global", "global None"):
        target = rng.choice(fz.MODULE_NAMES)
    elif action in ("del attribute", "attribute None"):
        target = rng.choice(fz.WINDOW_ATTRIBUTES)
    return ("act", action, target)


def draw(rng, fz):
    case = fz.draw(rng)
    if rng.random() < 0.5:
        case["call"] = rng.choice(["keywords", "unicode keywords", "three keywords", "KeyText keyword"])
    # the construction makes many more allocations than a step: armed less often
    armed = 0 if rng.random() < 0.2 or not case["steps"] else rng.randint(1, len(case["steps"]))
    planted = [(rng.choice(["weakref", "weakref", "del"]), draw_action(rng, fz)) for _ in range(rng.choice([1, 1, 2]))]
    return ("gc", armed, rng.random() < 0.8, planted, case)


def _action(run, captured, action):
    if action[0] == "act":
        run.act(action[1], action[2])
        return
    kwargs = captured.get("kwargs")
    if not isinstance(kwargs, dict):
        return
    if action[1] == "clear":
        kwargs.clear()
    elif action[1] == "add":
        # in place of another key, never one more (see catalogue_gc._action)
        had = sorted(kwargs, key=repr)
        kwargs["color"] = "added"
        if len(kwargs) > len(had) and had:
            kwargs.pop(had[0], None)
    elif kwargs:
        kwargs.pop(sorted(kwargs, key=repr)[0], None)


def _outcomes(fz, module, case, point):
    """One run with the collection at `point` of the armed action (see
    catalogue_gc.run_armed; None: no collection); (outcomes, whether the
    callbacks ran inside the action)."""
    _, armed_index, drain, planted, inner = case
    captured = {}
    observed = [0]
    runs = []
    constructor_call = fz.constructor_call
    _inside[0] = False

    def capturing_call(*args, **kwargs):
        made = constructor_call(*args, **kwargs)
        captured["kwargs"] = made[1]
        return made

    def plant(armed):
        # what a callback raised is logged
        return plant_garbage(planted, lambda action: _action(runs[0], captured, action), armed, _inside,
                             lambda exc: fz.recorder.record("gc", "callback raised", (type(exc).__name__,)),
                             lambda: len(fz.recorder.log))

    def around(what, action):
        index = observed[0]
        observed[0] += 1
        if point is None or index != armed_index:
            return action()
        return run_armed(action, point, drain, plant, SKIPPED)

    original_go = fz.Run.go

    def go(self):
        runs.append(self)
        return original_go(self)
    fz.constructor_call, fz.Run.go = capturing_call, go
    try:
        return window_around.outcomes(fz, module, inner, around=around), _inside[0]
    finally:
        fz.constructor_call, fz.Run.go = constructor_call, original_go


def check(case, fz):
    ordinary = fz.check(case[4])
    if ordinary is not None:
        return ordinary
    return compare(lambda point: _outcomes(fz, fz.EXTENSION, case, point),
                   lambda point: _outcomes(fz, fz.load_rendering(), case, point),
                   lambda ours, plain: window_around.compare(fz, ours, plain))


def source(case, fz):
    _, armed, drain, planted, inner = case
    lines = ["# %s: a collection at its n-th allocation%s, which runs:"
             % ("the construction" if armed == 0 else "step %d" % armed,
                " (the dict and list free lists drained)" if drain else "")]
    lines += ["#   a %s callback: %r" % ("weakref" if how == "weakref" else "__del__", action)
              for how, action in planted]
    return "\n".join(lines + [fz.source(inner)])
