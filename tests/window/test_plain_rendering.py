# -*- coding: utf-8 -*-
"""The window module beside its plain-Python rendering (plain/), on the
recording doubles: the same calls in the same order, the same results and
exceptions on a scenario of each path, so that neither can drift from the
other. The differences the fuzzer (fuzz/window.py) found are kept in
tests/fuzz_cases; its fixed-seed run is the fuzz_window test."""

import os
import sys
import unittest

from fixture import REPO

sys.path.insert(0, os.path.join(REPO, 'fuzz'))
import common  # noqa: E402
import window as fuzz  # noqa: E402


def case(**changes):
    return dict(fuzz.PLAIN, **changes)


# (what it shows, case)
SCENARIOS = [
    ('set renamed', case(steps=[('type', "u'Nuevo'"), ('accept button', None)])),
    ('set name taken', case(list='[Nuevo]', steps=[('type', "u'Nuevo'"), ('accept', None)])),
    ('set name refused by the box', case(steps=[('type', "u'   '"), ('accept', None)])),
    ('set None', case(set='None', steps=[('type', "u'Nuevo'"), ('accept', None)])),
    ('alternative, wizard', case(flag=['T'], steps=[('accept', None)])),
    ('alternative taken, flag falls before the warning',
     case(flag=['T', 'T', 'T', 'T', 'T', 'F'], answer='object()', steps=[('accept', None)])),
    ('alternative from the base case, applied',
     case(flag=['T'], esProyecto='True', aplicandoProyecto='True',
          parent='opener without funcionCerrarPantalla', steps=[('accept', None)])),
    ('alternative from the base case, listed',
     case(flag=['T'], esProyecto='1', aplicandoProyecto='0', steps=[('accept', None)])),
    ('funcionCerrarPantalla raises',
     case(flag=['T'], esProyecto='True', aplicandoProyecto='True',
          faults=[('steps', 'funcionCerrarPantalla', None, 1, 'OldStyle')],
          steps=[('accept', None)])),
    ('close box, cancel, close', case(steps=[('close box', None), ('cancel button', None),
                                             ('close', None)])),
    ('an opening window without MakeModal', case(parent='wx.Window', steps=[('cancel', None)])),
    ('constructor called with keywords, badly', case(call='twice')),
    ('unbound and malformed handler calls',
     case(steps=[('unbound accept', None), ('accept()', None), ('accept(None, event=)', None)])),
    ('flag whose truth test raises', case(flag=['T', 'X'])),
    ('comparisons that raise or lie',
     case(validation=('UntruthfulDifference()', "u'x'"), steps=[('accept', None)])),
]


class PlainRenderingTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    def test_same_outcome_on_each_scenario(self):
        for what, scenario in SCENARIOS:
            difference = fuzz.check(scenario)
            if difference is not None:
                self.fail('%s: the module (extension) and its plain rendering differ, at %s' % (what, difference))

    def test_a_difference_is_seen_and_shrunk(self):
        # a rendering whose cancel forgets the opening window
        plain = fuzz.load_rendering()
        cls = plain.DialogCambioNombreProducto
        original = vars(cls)['OnCloseWindow']

        def OnCloseWindow(self, event):
            self.MakeModal(False)
            self.Destroy()
        cls.OnCloseWindow = OnCloseWindow
        try:
            noisy = case(flag=['T'], copy='None', list='[Viejo, Alt 1]',
                         steps=[('type', "u'Viejo'"), ('cancel', None), ('flag', 'True')])
            self.assertIsNotNone(fuzz.check(noisy))
            shrunk = common.shrink(noisy, lambda c: fuzz.check(c) is not None, fuzz.simpler)
            self.assertEqual(shrunk, case(steps=[('cancel', None)]))
        finally:
            cls.OnCloseWindow = original


if __name__ == '__main__':
    unittest.main()
