# -*- coding: utf-8 -*-
"""Collections forced at an allocation inside the catalogue's calls
(`--kinds gc`).

A case ("gc", steps) holds one step

    ("plant", drain, [(how, action), ...])

before the step whose first call into the module it arms: just before that
call, garbage is planted that a collection will find, each item a cycle
with a weakref callback (how "weakref") or a cycle holding an object with
__del__ (how "del", the object itself untracked so that the collector runs
its __del__ instead of keeping it in gc.garbage); with `drain`, the free
lists of dicts and lists are emptied first, so that the module's and the
interpreter's new dicts and lists are allocations the collector counts.
Then the threshold of the youngest generation is set so that a collection
starts at the n-th counted allocation from there. The callbacks act only
while the armed call runs:

    ("clear",)           the caller's mapping emptied (and new objects of
                         every small size made where the freed ones were)
    ("add", key)         a key added to it in place of its first one (its
                         size never grows: see _action)
    ("pop", k)           its k-th key removed
    ("replace", k)       its k-th key's value replaced (the old one freed)
    ("delname", name)    a name of the module's namespace deleted
    ("reenter", model)   a model made from inside the collection
    ("answers",)         the manufacturers' manager forgets its answers

The case is run for every n from 0 until the collection no longer falls
inside the call, on each side. Plain Python's allocations are not ours, so
the two sides are not compared at the same n: every outcome our module
gives at some n must be one plain Python gives at some point: at one of
its allocations, at a call or return of one of its Python frames (a trace
function collects there), or just before or after the call; for where the
module allocates and plain Python does not, a collection comes at a point
plain Python has no allocation at, which alone is no difference. Without
the collection the two must agree, as in any case. A crash is a crash.

Which of the host's allocations count towards a collection depends on the
free lists, which the whole interpreter shares: an object taken from one
counts for nothing. Plain Python's own code often frees just before the
host allocates (the args tuple of `kwargs.get('fabricante')`, a bound
method), and the host then takes that very object back, where a compiled
caller, making no such temporaries, leaves the host's allocation counted.
Plain Python collects there too when something else took those objects
in between, as another thread does when it runs between two lines. So
the last points plain Python is tried at are its line events: at the n-th
line of one of its frames, the free lists of the GC'd kinds are emptied
and the collection set for the frame's next counted allocation. (A thread
runs only after an opcode that is not one of the eval loop's fast ones; a
line reached right after a POP_TOP or a STORE_FAST stands for the check
before it, as long as what that opcode freed is nothing the lists hold.)
"""
from __future__ import print_function

import gc
import os
import sys
import weakref

MAX_POINTS = 400
MAX_LINES = 3000       # lines tried one by one
FURTHEST_LINE = 1 << 20  # lines found by halving
STANDARD_LIBRARY = os.path.dirname(os.__file__)
ACTIONS = ["clear", "clear", "clear", "add", "pop", "replace", "delname", "reenter", "answers"]
DELNAMES = ["Fabricante", "os", "fabricante", "rutaBD", "CalderaGasoil", "BombaDeCalor", "Ventilacion"]

# Where the run under way collects (see run_armed); None: the plant arms
# nothing (the ordinary run).
_point = [None]
# Whether the callbacks acted inside the armed call, in the run under way:
# False, or (how long the log was when they first did,).
_ran_inside = [False]


def draw_action(rng, fz):
    kind = rng.choice(ACTIONS)
    if kind == "add":
        return ("add", rng.choice(fz.KEYS + fz.ODD_KEYS))
    if kind in ("pop", "replace"):
        return (kind, rng.randint(0, 60))
    if kind == "delname":
        return ("delname", rng.choice(DELNAMES))
    if kind == "reenter":
        return ("reenter", rng.choice(fz.MODELS))
    return (kind,)


def draw_target(rng, fz):
    """The step whose call is armed: a model made from a row (often a long
    one), VersionActual, a method called, or a call with written keywords."""
    kind = rng.random()
    if kind < 0.55:
        cls = rng.choice(fz.MODELS[1:])
        step = fz.draw_new(rng, cls)
        if rng.random() < 0.5:
            items = fz.draw_long_items(rng)[:rng.randint(30, 60)]
            step = step[:3] + ((rng.choice(["dict", "dict", "dsub"]), items),)
        return step
    if kind < 0.7:
        how = rng.choice(["none", "pos", "kw"])
        return ("version", how, fz.draw_mapping(rng) if rng.random() < 0.8 else fz.draw_value(rng),
                fz.draw_mapping(rng))
    if kind < 0.8:
        step = fz.draw_step(rng)
        while step[0] not in ("call", "row", "text"):
            step = fz.draw_step(rng)
        return step
    import catalogue_calls
    return catalogue_calls.draw_step(rng, fz)


def draw(rng, fz):
    steps = [fz.draw_step(rng) for _ in range(rng.choice([0, 0, 0, 1]))]
    planted = [(rng.choice(["weakref", "weakref", "del"]), draw_action(rng, fz))
               for _ in range(rng.choice([1, 1, 1, 2, 3]))]
    steps.append(("plant", rng.random() < 0.8, planted))
    steps.append(draw_target(rng, fz))
    if rng.random() < 0.3:
        steps.append(fz.draw_step(rng))
    return ("gc", steps)


# ------------------------------------------------------------------ running

class Planted(object):
    """A member of a planted cycle."""


class Finalizer(object):
    """An object with __del__ that the collector does not track: freed when
    the cycle holding it is, it runs its action then."""
    __slots__ = ()

    def __del__(self):
        action = _finalizers.pop(id(self), None)
        if action is not None:
            action()


_finalizers = {}


def plant_garbage(planted, act, armed, inside, raised, logged):
    """Garbage for the collector to find: for each (how, action) of
    planted, a cycle whose collection calls back, through a weakref to a
    member (how "weakref") or the __del__ of a Finalizer it holds ("del").
    A callback acts only while armed[0]: the first one sets inside[0] to
    (logged(),), how long the case's log is, and each runs act(action);
    what that raises goes to raised(exc) (the collector would print and
    drop it). Returns the weakrefs, to be held while the garbage may be
    collected. (The window's kind plants with it too.)"""
    holders = []
    for how, action in planted:
        def callback(_=None, action=action):
            if not armed[0]:
                return
            if not inside[0]:
                inside[0] = (logged(),)
            try:
                act(action)
            except Exception as exc:
                raised(exc)
        if how == "weakref":
            member = Planted()
            member.cycle = member
            holders.append(weakref.ref(member, callback))
            del member
        else:
            cycle = [Planted()]
            cycle[0].cycle = cycle
            finalizer = Finalizer()
            _finalizers[id(finalizer)] = callback
            cycle.append(finalizer)
            del cycle, finalizer
    return holders


def _action(side, fz, action):
    caller = side.caller
    kind = action[0]
    if kind == "clear":
        if hasattr(caller, "clear"):
            caller.clear()
        side.kept.append([("%d" % i) * (i % 50) for i in range(300)])
    elif kind in ("add", "pop", "replace") and isinstance(caller, dict):
        keys = list(caller)
        if kind == "add":
            # a key in place of another, never one more: 2.7's function_call
            # sizes the tuple of a def's keywords by the dict, allocates it
            # (a collection may run there) and then copies the dict into
            # it; a key added by the collection is written past the tuple,
            # in plain Python alone as in any def called with **mapping
            caller[action[1]] = "added"
            if len(caller) > len(keys) and keys:
                caller.pop(keys[0], None)
        elif keys and kind == "pop":
            caller.pop(keys[action[1] % len(keys)], None)
        elif keys:
            caller[keys[action[1] % len(keys)]] = "replaced %d" % action[1]
    elif kind == "delname":
        side.module.__dict__.pop(action[1], None)
    elif kind == "reenter" and side.reentered < 1:
        side.reentered += 1
        try:
            made = side.saved[action[1]](fabricante="12", nombreEquipo=u"r")
            fz.log.append(("reentered", type(made).__name__))
        except Exception as exc:
            fz.log.append(("reentered", exc.__class__.__name__))
        finally:
            side.reentered -= 1
    elif kind == "answers":
        answers = side.saved["Fabricante"].objects.answers
        kept = dict(answers)
        answers.clear()
        side.host.undo.append(lambda: answers.update(kept))


def _plant(side, fz, planted, armed):
    """The case's garbage; what a callback raised is logged."""
    return plant_garbage(planted, lambda action: _action(side, fz, action), armed, _ran_inside,
                         lambda exc: fz.log.append(("callback raised",) + fz.common.describe_exception(exc)),
                         lambda: len(fz.log))


class _Bound(object):
    def method(self):
        pass


def _suspended():
    yield


_TUPLE_SIZES = 20          # tuples of 1 to 19 items have free lists,
_TUPLES_KEPT = 2000        # of at most 2000 each
_ITEMS = tuple(range(_TUPLES_KEPT + _TUPLE_SIZES))


def take_free_lists(taken):
    """Takes what the free lists of the collected kinds hold (each kind's
    list is at most as long as taken here) into the list `taken`, so that
    the next object of each kind is a counted allocation. Written to free
    nothing of those kinds once it has taken them: no temporary tuples,
    bound methods, lists or frames; what it makes, it keeps. The collector
    must not run meanwhile."""
    items, put = _ITEMS, 0
    for _ in xrange(250):                   # frames, first: looping frees nothing
        frame = _suspended()
        for _ in frame:
            break
        taken[put] = frame
        put += 1
    for _ in xrange(100):
        taken[put] = {}
        taken[put + 1] = []
        taken[put + 2] = set()
        put += 3
    holder, instance = {}, _Bound()
    taken[put], taken[put + 1] = holder, instance
    put += 2
    for _ in xrange(300):
        taken[put] = holder.get             # builtin methods
        taken[put + 1] = instance.method    # bound methods
        put += 2
    kept = xrange(_TUPLES_KEPT)             # its args tuple freed before the tuples are taken
    for size in xrange(1, _TUPLE_SIZES):
        for first in kept:
            taken[put] = items[first:first + size]
            put += 1


_TAKEN_LENGTH = 250 + 300 + 2 + 600 + (_TUPLE_SIZES - 1) * _TUPLES_KEPT
_CO_OPTIMIZED = 0x0001


def _synced_unbound(frame):
    """Whether a name the interpreter copies back from the frame's f_locals
    when its trace function returns (PyFrame_LocalsToFast) is unbound: it
    then makes a KeyError's 1-tuple there (and frees it, so once)."""
    code, names = frame.f_code, frame.f_locals
    if type(names) is not dict:
        return False
    synced = code.co_varnames + code.co_cellvars
    if code.co_flags & _CO_OPTIMIZED:
        synced += code.co_freevars
    return any(name not in names for name in synced)


def run_armed(action, point, drain, plant, skipped=()):
    """action() with garbage planted (plant(armed) plants it and returns
    what holds the weakrefs) and collected at `point`: ("allocation", n),
    the n-th counted allocation; ("event", n), the n-th call or return of a
    Python frame (not of the standard library's, nor of files whose paths
    start with one of `skipped`); ("line", n), the first counted allocation
    after the n-th line event of a frame not of the standard library's (the
    skipped files' too: which objects the free lists hold differs in the
    harness's and the recorder's code as much as anywhere), the free lists
    emptied there;
    "before" or "after" the action. The callbacks act only while
    `armed[0]`. At the points of a tracer the collector starts at no
    allocation before the point, and the tracer stops at it."""
    if isinstance(point, tuple) and point[0] != "allocation" and sys.gettrace() is not None:
        # the case's own trace function stays: no points of a tracer here
        return action()
    armed = [False]
    before = gc.get_threshold()
    gc.collect(1)
    drained = [{} for _ in range(100)] + [[] for _ in range(100)] if drain else []
    holders = plant(armed)
    armed[0] = True
    events = [0]
    taken = [None] * _TAKEN_LENGTH if point[0] == "line" else None
    if point[0] == "line":
        skipped = (STANDARD_LIBRARY,)

    def collecting(frame, event, arg):
        if event == "call" and frame.f_code.co_filename.startswith(skipped):
            return None
        if point[0] == "line":
            if event == "line":
                if events[0] == point[1]:
                    sys.settrace(None)
                    unbound = 1 if _synced_unbound(frame) else 0
                    take_free_lists(taken)
                    # the collection at the frame's next counted allocation;
                    # the count read is before get_count's own tuple, which
                    # is counted, and which set_threshold's arguments reuse;
                    # the KeyError of an unbound local, made when this
                    # function returns, is let pass. That one 1-tuple and
                    # two 3-tuples, set_threshold's arguments and the ones
                    # this function was called with, are back on their
                    # lists then.
                    gc.set_threshold(gc.get_count()[0] + 1 + unbound, 1000000, 1000000)
                events[0] += 1
        elif event in ("call", "return"):
            if events[0] == point[1]:
                gc.collect(0)
                sys.settrace(None)
            events[0] += 1
        return collecting
    if point == "before":
        gc.collect(0)
    elif point[0] == "allocation":
        gc.set_threshold(gc.get_count()[0] + point[1], 1000000, 1000000)
    else:
        gc.set_threshold(1 << 30, 1000000, 1000000)
        sys.settrace(collecting)
    try:
        result = action()
        if point == "after":
            gc.collect(0)
        return result
    finally:
        sys.settrace(None)
        gc.set_threshold(*before)
        armed[0] = False
        del drained[:]
        if taken is not None:
            del taken[:]
        del holders[:]
        gc.collect(1)
        _finalizers.clear()


def run_step(side, canon, step, fz):
    """The plant: arms the next call the case makes into the module."""
    _, drain, planted = step
    point = _point[0]
    if point is None:
        return ("planted",)
    call = side.host.call

    def armed_call(*args, **kwargs):
        side.host.call = call       # the first call only
        return run_armed(lambda: call(*args, **kwargs), point, drain,
                         lambda armed: _plant(side, fz, planted, armed), (STANDARD_LIBRARY,))
    side.host.call = armed_call
    return ("planted",)


def describe(step, fz):
    _, drain, planted = step
    lines = ["# the next call into the module: a collection at its n-th allocation%s, which runs:"
             % (" (the dict and list free lists drained)" if drain else "")]
    lines += ["#   a %s callback: %r" % ("weakref" if how == "weakref" else "__del__", action)
              for how, action in planted]
    return lines


def _outcome(fz, side, steps, point):
    _point[0] = point
    _ran_inside[0] = False
    try:
        outcome = fz.run_case(side, steps)
    finally:
        _point[0] = None
    return outcome, _ran_inside[0]


def sweep(outcome, kind):
    """[(point, outcome, stamp)] for each point of the kind ("allocation",
    "event") at which the callbacks ran inside the action, stamp how long
    the log was when they did; outcome(point) gives (outcome, False or
    (stamp,))."""
    found = []
    for n in range(MAX_POINTS):
        got, inside = outcome((kind, n))
        if not inside:
            break
        found.append(((kind, n), got, inside[0]))
    return found


class LinePoints(object):
    """Plain Python's line points, tried as needed: a case runs up to its
    n-th line traced, so trying every line of a long case costs the square
    of its length. The later the line, the later the collection (the log no
    shorter when the callbacks act, nearly always: which objects the free
    lists hold as a run starts differs from run to run), so the lines whose
    stamps are near the one sought are found by halving first; every line,
    up to MAX_LINES, only when those do not give it."""

    def __init__(self, outcome):
        self.outcome = outcome
        self.tried = {}     # n -> (outcome, stamp), stamp None past the last line

    def at(self, n):
        if n not in self.tried:
            got, inside = self.outcome(("line", n))
            self.tried[n] = (got, inside[0] if inside else None)
        return self.tried[n]

    def _first_at_least(self, stamp):
        """The first line whose stamp is at least `stamp` (or past the
        last line): doubling, then halving."""
        high = 1
        while high < FURTHEST_LINE and self.at(high)[1] is not None and self.at(high)[1] < stamp:
            high *= 2
        low = 0
        while low < high:
            middle = (low + high) // 2
            got = self.at(middle)[1]
            if got is not None and got < stamp:
                low = middle + 1
            else:
                high = middle
        return low

    def give(self, wanted, stamp):
        """Whether a line point gives the outcome `wanted` (repr), ours with
        the callbacks first acting at `stamp`."""
        n = self._first_at_least(stamp - 1)
        while n < FURTHEST_LINE:
            got, got_stamp = self.at(n)
            if got_stamp is None or got_stamp > stamp + 1:
                break
            if repr(got) == wanted:
                return True
            n += 1
        for n in range(MAX_LINES):
            got, got_stamp = self.at(n)
            if got_stamp is None:
                return False
            if repr(got) == wanted:
                return True
        return False


def compare(ours_outcome, plain_outcome, show):
    """None, or how one of ours' outcomes (a collection at each of its
    allocations) is none plain Python gives (a collection at each of its
    allocations, just before or after the action, or, looked at only when
    needed, at each call and return of a Python frame, and then at its
    lines with the free lists taken)."""
    plain_found = [(point, got) for point, got, _ in sweep(plain_outcome, "allocation")]
    plain_found += [(point, plain_outcome(point)[0]) for point in ("before", "after")]
    known = set(repr(outcome) for _, outcome in plain_found)
    events = lines = None
    for point, outcome, stamp in sweep(ours_outcome, "allocation"):
        wanted = repr(outcome)
        if wanted in known:
            continue
        if events is None:
            events = sweep(plain_outcome, "event")
            plain_found += [(found, got) for found, got, _ in events]
            known.update(repr(got) for _, got, _ in events)
            if wanted in known:
                continue
        if lines is None:
            lines = LinePoints(plain_outcome)
        if lines.give(wanted, stamp):
            known.add(wanted)
            continue
        tried = len(plain_found) + len(lines.tried)
        nearest = [found for found in plain_found if found[0][0] == "allocation"] or plain_found
        nearest = min(nearest, key=lambda found: abs(found[0][1] - point[1]) if found[0][0] == "allocation" else 0)
        return ("with the collection at allocation %d, ours gives what plain Python gives at no point "
                "(%d tried); against plain's at %s:\n%s"
                % (point[1], tried, nearest[0], show(outcome, nearest[1])))
    return None


def check(case, fz):
    steps = case[1]
    ordinary = fz.check(steps)
    if ordinary is not None:
        return ordinary
    ours, plain = fz._load()
    return compare(lambda point: _outcome(fz, ours, steps, point),
                   lambda point: _outcome(fz, plain, steps, point),
                   fz.common.first_difference)


def source(case, fz):
    return fz.source(case[1])
