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


class KeywordBinding(unittest.TestCase):
    """The caller's mapping handed to an initialiser, changed or inspected by
    Python code that the binding of its keywords runs."""

    def assertAgrees(self, case):
        status, output = replay(case)
        self.assertEqual(status, 0, output)

    @unittest.expectedFailure  # binding borrows the caller's key and value across __eq__ (being mended in pyl/signature)
    def test_key_compare_empties_the_callers_mapping(self):
        # the fault of the first outside run: the value is used after the
        # comparison with "self" freed it
        self.assertAgrees([("new", "CalderaGasoil", [], ("dict", [
            (key("fabricante", (("__eq__", ("clear",)),)), ("s", "000000000000000000000000000000000000012"))]))])

    @unittest.expectedFailure  # binding borrows the caller's key and value across __hash__ (being mended in pyl/signature)
    def test_key_hash_empties_the_callers_mapping(self):
        self.assertAgrees([("new", "CalderaGasoil", [], ("dict", [
            (("usub", u"fabricante", (("__hash__", ("clear",)),)), ("s", "000000000000000000000000000000000000012"))]))])

    @unittest.expectedFailure  # the interpreter binds from a snapshot of the caller's mapping (being mended in pyl/signature)
    def test_keys_added_or_removed_while_binding(self):
        for action in (("add", "kwargs"), ("clear",)):
            self.assertAgrees([("new", "CalderaBiomasa", [], ("dict", [
                (key("x", (("__eq__", action),)), ("none",)), (("s", "nombre"), ("none",))]))])

    @unittest.expectedFailure  # the TypeError names the parameter instead of the keyword (being mended in pyl/signature)
    def test_key_equal_to_a_parameter_is_named_as_given(self):
        self.assertAgrees([("new", "Aerotermia", [], ("dict", [
            (key("Fabricante", (("__eq__", ("ret", ("b", True))),)), ("s", ""))]))])

    @unittest.expectedFailure  # an exception while "fabricante" is looked up is swallowed (being mended in tablasCatalogo)
    def test_exception_while_looking_up_fabricante(self):
        self.assertAgrees([("new", "CalderaGasoil", [], ("dict", [
            (key("fabricante", (("__eq__", ("later", 1)),)), ("s", "12"))]))])


class VersionActualMapping(unittest.TestCase):

    assertAgrees = KeywordBinding.__dict__["assertAgrees"]

    @unittest.expectedFailure  # a VersionActual args that is no mapping goes through dict() (being mended in tablasCatalogo)
    def test_args_that_is_not_a_mapping(self):
        for how, args in (("kw", ("b", True)), ("pos", ("s", "ab")),
                          ("pos", ("pairs", [(("s", "version"), ("i", 1))]))):
            self.assertAgrees([("version", how, args, ("dict", []))])

    @unittest.expectedFailure  # the mapping is converted before VersionActual is looked up (being mended in tablasCatalogo)
    def test_mapping_converted_after_the_class_is_looked_up(self):
        # super(VersionActual, self) comes before **args in the plain code
        self.assertAgrees([("ns", "VersionActual", ("del",)), ("version", "kw", ("map", []), ("dict", []))])


if __name__ == "__main__":
    unittest.main()
