# -*- coding: utf-8 -*-
"""Installation of the translation function among the builtins."""

import __builtin__
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "standins", "host"))

from Quimbra.arranque import instalarTraduccion  # noqa: E402

_MISSING = object()


class InstallTranslationTest(unittest.TestCase):

    def setUp(self):
        self.previous = getattr(__builtin__, "_", _MISSING)

    def tearDown(self):
        if self.previous is _MISSING:
            if hasattr(__builtin__, "_"):
                del __builtin__._
        else:
            __builtin__._ = self.previous

    def test_translation(self):
        table = {u"Potencia kW": u"Potència kW"}
        cases = [
            # table, text, expected
            (None, u"Potencia kW", u"Potencia kW"),
            (table, u"Potencia kW", u"Potència kW"),
            (table, u"Orden", u"Orden"),
        ]
        for given, text, expected in cases:
            instalarTraduccion(given)
            self.assertEqual(eval("_(text)", {"text": text}), expected)

    def test_the_table_is_copied_on_install(self):
        table = {u"a": u"b"}
        instalarTraduccion(table)
        table[u"a"] = u"c"
        self.assertEqual(__builtin__._(u"a"), u"b")

    def test_a_table_that_is_no_dict(self):
        with self.assertRaises(TypeError):
            instalarTraduccion([(u"a", u"b")])


if __name__ == "__main__":
    unittest.main()
