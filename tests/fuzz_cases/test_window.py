# -*- coding: utf-8 -*-
"""Cases the window's fuzzer found, shrunk, replayed each in an interpreter
of its own: the window module and its plain rendering must agree on them
(the same log, results and exceptions) and neither may crash.

A case is the fuzzer's own notation (fuzz/window.py; `--replay CASE` runs
one): each field left out here has its plain value (window.PLAIN).
"""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))

import pyxtest  # noqa: E402

FUZZER = os.path.join(pyxtest.REPO, "fuzz", "window.py")
sys.path.insert(0, os.path.dirname(FUZZER))

from window import PLAIN  # noqa: E402


def case(**changes):
    return dict(PLAIN, **changes)


ACCEPT_NEW_NAME = [("type", "u'Nuevo'"), ("accept", None)]


class CaseTest(unittest.TestCase):

    def assertAgrees(self, changes):
        process = subprocess.Popen([pyxtest.PYTHON, FUZZER, "--replay", repr(case(**changes))],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = process.communicate()[0]
        self.assertEqual(process.returncode, 0, output)


class EvaluationOrder(CaseTest):
    """What the module reads, in the order Python reads it: a callee before
    its arguments, the arguments left to right, a condition before the
    branch it chooses. `wx` is read through an object that logs each read."""

    def test_sizer_items_read_after_the_cancel_button_is_made(self):
        self.assertAgrees(dict(wx="logged reads"))

    def test_message_box_read_before_its_text_is_translated(self):
        self.assertAgrees(dict(wx="logged reads", list="[Nuevo]", steps=ACCEPT_NEW_NAME))

    def test_no_translation_once_wx_is_gone(self):
        self.assertAgrees(dict(list="[Nuevo]", steps=ACCEPT_NEW_NAME,
                               hooks=[("steps", "GetValue", None, 1, "del global", "wx")]))

    def test_mode_read_before_the_caption_is_looked_up(self):
        self.assertAgrees(dict(hooks=[("construction", "getattr", "variablesGlobales", 2,
                                       "del attribute", "nombreText")]))

    def test_mode_read_before_the_validating_read_is_looked_up(self):
        self.assertAgrees(dict(steps=ACCEPT_NEW_NAME,
                               hooks=[("steps", "getattr", "variablesGlobales", 1,
                                       "del attribute", "nombreCuadro")]))


class ModuleNamespace(CaseTest):
    """A module-level name whose key in the namespace is a str subclass:
    an error raised while it is compared propagates, as from a Python
    function's global read, instead of becoming NameError."""

    def test_comparison_raises(self):
        self.assertAgrees(dict(namespace=[("BrokenKey", "MiStaticText")]))

    def test_comparison_raises_an_old_style_instance(self):
        self.assertAgrees(dict(namespace=[("KeyText", "_C")], steps=[("accept", None)],
                               faults=[("steps", "__eq__", None, 1, "OldStyle")]))


class SwallowedFailure(CaseTest):

    def test_exc_info_while_and_after_the_handler_runs(self):
        # sys.exc_info() is the swallowed AttributeError while OnAceptar
        # goes on, and the caller's again once it has returned
        self.assertAgrees(dict(flag=["T"], esProyecto="True", aplicandoProyecto="True",
                               parent="opener without funcionCerrarPantalla",
                               hooks=[("steps", "setattr", "variablesGlobales", 2, "exc_info", None),
                                      ("steps", "Destroy", None, 2, "exc_info", None)],
                               steps=[("accept", None), ("close", None)]))


if __name__ == "__main__":
    unittest.main()
