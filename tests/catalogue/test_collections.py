# -*- coding: utf-8 -*-
"""A collection at each allocation a call makes, whose weakref callback
changes what the call is reading (the caller's mapping). The collector's
thresholds are set to 1, so that it runs at every second container
allocation, and each case runs twice more for each count of collections,
once with the callback making one container more, so that between them a
collection falls at every allocation. The module must neither crash nor
give an outcome the plain rendering cannot give: the call reads the
mapping as it is before the change, or as it is after it, never a mix.
Each case runs in a process of its own per side."""
import unittest

from fixture import SIDE_IMPORTS as IMPORTS, TestCase, run


# sweep(case, change, received): runs case() with change() made by the
# collector at its n-th collection from the call on, for each n up to the
# end of the call and both offsets; prints each distinct outcome once:
# what the call gave or raised, and received() of what the base saw.
SWEEP = r'''
import gc, weakref

class Cycle(object):
    pass

state = {}
kept = []

def plant():
    made = Cycle()
    made.self = made
    state["ref"] = weakref.ref(made, collected)

def collected(ref):
    if not state.get("n"):
        return
    state["seen"] += 1
    if state["seen"] == state["n"]:
        state["n"] = 0
        state["change"]()
        return
    plant()
    for i in range(state["offset"]):
        kept.append(Cycle())

def sweep(case, change, received, collections=40):
    outcomes = set()
    for n in range(1, collections):
        for offset in (0, 1):
            del models.log[:]
            gc.collect()
            del kept[:]
            state.update(n=n, seen=0, offset=offset, change=change)
            plant()
            gc.set_threshold(1, 1000000, 1000000)
            try:
                case()
                result = "made"
            except Exception as exc:
                result = "raised %s: %s" % (type(exc).__name__, exc)
            state["n"] = 0
            gc.set_threshold(700, 10, 10)
            seen = [entry[2] for entry in models.log if entry[0] == "Model.__init__"]
            outcomes.add((result, tuple(received(kwargs) for kwargs in seen)))
    for outcome in sorted(outcomes):
        print repr(outcome)
'''

CASES = {
    # A dict given to VersionActual is handed to the base as `**args`.
    "VersionActual's mapping grown by the callback": r'''
def case():
    global given
    given = {"version": 1.0}
    m.VersionActual(given)
def change():
    given.update(("k%02d" % i, i) for i in range(20))
sweep(case, change, lambda kwargs: len(kwargs))
''',
    # Its keys and values are held elsewhere too: 2.7 releases whose function
    # call takes them from the dict without holding them would otherwise
    # meet them freed.
    "VersionActual's mapping given by keyword, emptied by the callback": r'''
held = [("k%02d" % i, [i]) for i in range(12)]
def case():
    global given
    given = dict(held)
    m.VersionActual(args=given)
def change():
    given.clear()
sweep(case, change, lambda kwargs: len(kwargs))
''',
}

# A row whose keys are not all exact str, grown by the callback: the base
# receives the row as it was, or as it is after the change.
UNICODE_KEYS = r'''
def case():
    global given, before
    given = dict((u"k%d" % i, i) for i in range(12))
    before = set(given)
    m.CalderaGasoil(**given)
def change():
    given.update(("g%02d" % i, i) for i in range(20))
def received(kwargs):
    return "before" if set(kwargs) == before else "after" if set(kwargs) == set(given) else "mixed"
sweep(case, change, received)
'''


class CollectionTest(TestCase):

    def outcomes(self, side, code):
        status, out, err = run(IMPORTS[side] + SWEEP + code)
        self.assertEqual(status, 0, (side, err))
        return set(out.splitlines())

    def assertModuleWithinPlain(self, name, code, plain_code=None):
        plain = self.outcomes("plain", plain_code or code)
        module = self.outcomes("module", code)
        self.assertTrue(plain, name)
        self.assertEqual(sorted(module - plain), [], name)

    def test_each_case_agrees_with_plain_python(self):
        for name, code in sorted(CASES.items()):
            self.assertModuleWithinPlain(name, code)

    # A row whose keys are not all str, grown by a collection while the
    # call binds it: the base receives the row as it was or as it is after,
    # never as many keys as it had taken from the grown one. 2.7.11 reads
    # its size and items with nothing allocated in between that could start
    # a collection; 2.7.18 makes a tuple there, which a collection that
    # grows the row overruns, so there is no plain run to compare with.
    def test_row_with_unicode_keys_grown_at_the_binding(self):
        module = self.outcomes("module", UNICODE_KEYS)
        received = set(line.split("(")[-1] for line in module)
        self.assertTrue(received)
        self.assertEqual(sorted(received - set(["'after',))", "'before',))"])), [])
