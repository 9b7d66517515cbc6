# -*- coding: utf-8 -*-
"""Cases the catalogue's fuzzer found, shrunk, replayed each in an
interpreter of its own: our module and the plain rendering must agree on
them (same log, result and exception) and neither may crash.

A case is the fuzzer's own notation (fuzz/catalogue.py; `--replay CASE`
prints it as Python): Pool(base, value, behaviour) is a str, unicode, int
or plain object whose listed special methods log, raise, return a value,
empty the caller's mapping, add a key to it, and so on.
"""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))

import pyxtest  # noqa: E402

FUZZER = os.path.join(pyxtest.REPO, "fuzz", "catalogue.py")


def replay(case):
    """(exit status, output) of the fuzzer replaying `case`."""
    process = subprocess.Popen([pyxtest.PYTHON, FUZZER, "--replay", repr(case)],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = process.communicate()[0]
    return process.returncode, output


def key(text, behaviour):
    return ("ssub", text, behaviour)


class CaseTest(unittest.TestCase):

    def assertAgrees(self, case):
        status, output = replay(case)
        self.assertEqual(status, 0, output)


class KeywordBinding(CaseTest):
    """The caller's mapping handed to an initialiser, changed or inspected by
    Python code that the binding of its keywords runs."""

    def test_key_compare_empties_the_callers_mapping(self):
        # the fault of the first outside run: the value is used after the
        # comparison with "self" freed it
        self.assertAgrees([("new", "CalderaGasoil", [], ("dict", [
            (key("fabricante", (("__eq__", ("clear",)),)), ("s", "000000000000000000000000000000000000012"))]))])

    def test_key_hash_empties_the_callers_mapping(self):
        self.assertAgrees([("new", "CalderaGasoil", [], ("dict", [
            (("usub", u"fabricante", (("__hash__", ("clear",)),)), ("s", "000000000000000000000000000000000000012"))]))])

    def test_keys_added_or_removed_while_binding(self):
        for action in (("add", "kwargs"), ("clear",)):
            self.assertAgrees([("new", "CalderaBiomasa", [], ("dict", [
                (key("x", (("__eq__", action),)), ("none",)), (("s", "nombre"), ("none",))]))])

    def test_key_equal_to_a_parameter_is_named_as_given(self):
        self.assertAgrees([("new", "Aerotermia", [], ("dict", [
            (key("Fabricante", (("__eq__", ("ret", ("b", True))),)), ("s", ""))]))])

    def test_exception_while_looking_up_fabricante(self):
        self.assertAgrees([("new", "CalderaGasoil", [], ("dict", [
            (key("fabricante", (("__eq__", ("later", 1)),)), ("s", "12"))]))])


    def test_key_whose_hash_fails_while_binding(self):
        # The interpreter ignores this failure while it binds **kwargs (the
        # function runs with the exception pending); ours raises it at once,
        # before the library's initialiser, and the interpreter lives on.
        status, out, err = pyxtest.run_python(HASH_FAILS_ON_SECOND_CALL, [
            os.path.join(pyxtest.REPO, "tests", "catalogue", "recording"), pyxtest.BUILD_PYTHON])
        self.assertEqual((status, out.split()), (0, ["Boom", "[]"]), err)


HASH_FAILS_ON_SECOND_CALL = """
import gc
from Quimbra.librerias.miDjangoModel_v124 import models
models.install_translation()
import pyx.Quimbra.tablasCatalogo as tc

class Boom(Exception):
    pass

class Key(str):
    hashes = 0
    def __hash__(self):
        Key.hashes += 1
        if Key.hashes > 1:
            raise Boom()
        return str.__hash__(self)

class Collecting(str):
    def __hash__(self):
        gc.collect()
        return str.__hash__(self)

caller = {Key("potencia"): 1.0, Collecting("nombreEquipo"): u"x"}
del models.log[:]
try:
    tc.CalderaGasoil(**caller)
except Boom:
    print "Boom"
print [entry[0] for entry in models.log]
"""


class VersionActualMapping(CaseTest):

    def test_args_that_is_not_a_mapping(self):
        for how, args in (("kw", ("b", True)), ("pos", ("s", "ab")),
                          ("pos", ("pairs", [(("s", "version"), ("i", 1))]))):
            self.assertAgrees([("version", how, args, ("dict", []))])

    def test_args_bound_in_the_callers_order(self):
        # `**args` binds from args itself: its keys are met in its own order,
        # here the hashed str subclass before the int that stops the binding
        self.assertAgrees([("version", "kw", ("dict", [
            (("i", 7), ("none",)), (("u", u"fabricante"), ("none",)),
            (key("id", (("__hash__", ("log",)),)), ("none",))]), ("dict", []))])

    def test_mapping_converted_after_the_class_is_looked_up(self):
        # super(VersionActual, self) comes before **args in the plain code
        self.assertAgrees([("ns", "VersionActual", ("del",)), ("version", "kw", ("map", []), ("dict", []))])


class NearTheRecursionLimit(CaseTest):
    """Cases of the kind "depth": each run again at plain Python's recursion
    threshold and one below."""

    def test_keywords_that_hash_in_python_code_are_not_run_near_the_limit(self):
        # Near the limit the keyword's own __hash__ fails while plain Python
        # binds **kwargs; the interpreter ignores that and collects with the
        # error pending: a fatal error of plain Python's own, not a finding.
        self.assertAgrees(("depth", [("new", "CalderaGasNatural", [], ("dict", [
            (("usub", u"version", (("__hash__", ("gc",)),)), ("none",)),
            (("s", "fabricante"), ("ssub", "1e3", (("__nonzero__", ("gc",)),)))]))], "steps"))


class CollectedInsideTheCall(CaseTest):
    """Cases of the kind "gc": a collection at each allocation of a call,
    whose callbacks change the caller's mapping."""

    def test_a_key_added_while_the_interpreter_copies_a_defs_keywords(self):
        # 2.7's function_call sizes a tuple by the dict, allocates it (the
        # collection runs here) and copies the dict into it: a key added
        # there is written past the tuple, in plain Python alone too; the
        # callback puts its key in place of another
        self.assertAgrees(("gc", [("plant", True, [("del", ("add", "fabricante "))]),
                                  ("new", "Fabricante", [], ("dict", [(("s", ""), ("dict", [])),
                                                                      (("s", "tipoCaldera"), ("none",))]))]))

    def test_collections_where_plain_python_reuses_what_it_just_freed(self):
        # Plain Python frees an args tuple, a bound method, a dict just
        # before the host allocates one and takes it back from the free
        # list: no collection can fall there unless something else (another
        # thread) took those objects. Ours makes no such temporaries, and
        # collects there: inside the manager's get, after its log entry and
        # before it reads its answers; in a mapping's keyword copy.
        self.assertAgrees(("gc", [("plant", True, [("weakref", ("answers",)),
                                                   ("weakref", ("reenter", "CalderaGasoil"))]),
                                  ("kwcall", "CalderaGasoil", "pass", [("fabricante", ("s", "12"))], None)]))
        self.assertAgrees(("gc", [("plant", False, [("weakref", ("reenter", "CalderaGasNatural")),
                                                    ("weakref", ("clear",))]),
                                  ("new", "SistemaHibrido", [], ("map", [
                                      (("u", u"\xf1"), ("ssub", "fotos/", (("__ne__", ("reenter", "CalderaGasoil")),))),
                                      (("s", "\xc3\xb1"), ("none",)),
                                      (("s", ""), ("dict", [(("s", ""), ("odd", (("__eq__", ("clear",)),)))]))]))]))


class FreeListsTaken(unittest.TestCase):
    """The gc kind's line points: plain Python with the free lists of the
    collected kinds taken at one of its lines (fuzz/catalogue_gc.py)."""

    def run_fuzz_code(self, code):
        status, out, err = pyxtest.run_python(code, [os.path.join(pyxtest.REPO, "fuzz")])
        self.assertEqual(status, 0, err)
        return out

    def test_each_kind_made_next_is_a_counted_allocation(self):
        # straight-line code that frees nothing of those kinds: each object
        # made right after counts (a frame with its generator, two); the
        # 3-tuple that get_count makes and frees is left out
        makers = [("tuple of %d" % size, "items[:%d]" % size) for size in range(1, 20) if size != 3]
        makers += [("dict", "{}"), ("list", "[]"), ("set", "set()"), ("builtin method", "holder.get"),
                   ("bound method", "instance.method"), ("frame", "suspended()")]
        code = ["import gc",
                "import catalogue_gc as g",
                "gc.disable()",
                "holder, instance, items, suspended = {}, g._Bound(), tuple(range(20)), g._suspended",
                "made, counted, count = [None] * 30, [None] * 30, 0",
                "taken = [None] * g._TAKEN_LENGTH",
                "g.take_free_lists(taken)",
                "gc.get_count()"]
        for index, (_, expression) in enumerate(makers):
            code += ["count = gc.get_count()[0]",
                     "made[%d] = %s" % (index, expression),
                     "counted[%d] = gc.get_count()[0] - count" % index]
        code.append("print(counted[:%d])" % len(makers))
        counted = eval(self.run_fuzz_code("\n".join(code)))
        reused = [(name, n) for (name, _), n in zip(makers, counted) if n != (2 if name == "frame" else 1)]
        self.assertEqual(reused, [], "(kind, allocations counted) not taken from the free lists: %r" % reused)

    def test_the_collection_falls_in_the_frames_own_code(self):
        # the tracer's return copies f_locals back (PyFrame_LocalsToFast):
        # the KeyError of the unbound `made` is an allocation too, before
        # the line's first, the builtin method holder.get
        out = self.run_fuzz_code("""if True:
            import sys, weakref
            import catalogue_gc as g

            def target(holder):
                made = holder.get
                return made

            class Member(object):
                pass

            where = []

            def plant(armed):
                member = Member()
                member.cycle = member
                return [weakref.ref(member, lambda _: where.append(sys._getframe(1).f_lasti))]
            g.run_armed(lambda: target({}), ("line", 1), False, plant)
            print(where)
            """)
        self.assertEqual(out.strip(), "[3]")


class KindsCounted(unittest.TestCase):

    def test_a_run_counts_the_cases_of_each_kind(self):
        # "calls" cases are ordinary lists of steps: counted by their draw
        process = subprocess.Popen([pyxtest.PYTHON, FUZZER, "--seed", "1", "--cases", "60", "--quiet",
                                    "--kinds", "calls,docs"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = process.communicate()[0]
        self.assertEqual(process.returncode, 0, output)
        line = [line for line in output.splitlines() if line.startswith("catalogue: kinds: ")]
        self.assertEqual(len(line), 1, output)
        counts = dict((name, int(count)) for name, count in
                      (item.split() for item in line[0][len("catalogue: kinds: "):].split(", ")))
        self.assertEqual((sorted(counts), sum(counts.values())), (["calls", "docs", "ordinary"], 60), line)
        self.assertTrue(all(counts.values()), line)


if __name__ == "__main__":
    unittest.main()
