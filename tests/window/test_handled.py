# -*- coding: utf-8 -*-
"""The failure of the opening window's funcionCerrarPantalla, which OnAceptar
swallows (`try: ... except: pass`), as host code sees it: beside the plain
rendering (plain/), in a fresh interpreter per side.

While it is handled (the rest of OnAceptar: host code it calls, a __del__
or a weakref callback that runs meanwhile) sys.exc_info() and the copies
sys.exc_type, sys.exc_value and sys.exc_traceback show it, its traceback
starting with the window's own entry (OnAceptar, at the line of the call),
then the opener's; sys.exc_clear() clears it for the rest of the method;
when the method returns the caller's exception comes back, and only then
does the handled one go (what only it keeps dies seeing the caller's)."""

import ast
import os
import unittest

from fixture import REPO, TRACEBACK_FILE, run_in_subprocess, source_lines

RENDERING = os.path.join(REPO, 'plain', 'ventanaTituloMedidas.py')

SCRIPT = r'''
import imp
import traceback
import weakref
from Quimbra.modelsNuevos import Alternativa

if SIDE == 'plain':
    module = imp.load_source('plain_ventanaTituloMedidas', RENDERING)
else:
    from pyx.Quimbra.panelesComunes import ventanaTituloMedidas as module
Dialog = module.DialogCambioNombreProducto
ABSENT = object()


def look(where):
    """What sys shows now, in the log."""
    kind, value, tb = sys.exc_info()
    copies = tuple(getattr(sys, name, ABSENT) for name in ('exc_type', 'exc_value', 'exc_traceback'))
    recorder.record('observer', where, (
        getattr(kind, '__name__', repr(kind)),
        getattr(value, 'marker', repr(value)),
        [(entry[0], entry[1], entry[2]) for entry in traceback.extract_tb(tb)] if tb else None,
        tuple('absent' if copy is ABSENT else copy is shown for copy, shown in zip(copies, (kind, value, tb)))))


class Failure(Exception):
    marker = 'the failure'

    def __init__(self):
        Exception.__init__(self)
        self.witness = Witness('the failure dies')


class Witness(object):
    def __init__(self, where):
        self.where = where

    def __del__(self):
        look(self.where)


class Copy(Witness):
    """vg.alternativaCopia, let go while the failure is handled."""

    def aplicarACasoBase(self):
        recorder.record('copy', 'aplicarACasoBase')


def raise_failure(entry):
    raise Failure()


def scenario(clear, caller_handles):
    recorder.reset()
    opener = app_objects.Opener()
    with recorder.silenced():
        vg.obraNueva = True
        vg.proyecto, vg.alternativaCopia = object(), Copy('the copy dies')
    copy_seen = weakref.ref(vg.alternativaCopia, lambda ref: look('weakref callback'))
    window = Dialog(opener, [], None, u'', True, True)
    wx.type_into(window.nombreCuadro, u'Nuevo')
    recorder.clear_log()
    recorder.on_call('funcionCerrarPantalla', raise_failure)

    def after_the_clause(entry):
        if entry.args[0] == 'alternativaCopia':
            look('after the clause')
            if clear:
                sys.exc_clear()
                look('cleared')
    recorder.on_call('setattr', after_the_clause, who='variablesGlobales')
    sys.exc_clear()
    if caller_handles:
        try:
            raise KeyError('the caller\'s')
        except KeyError:
            window.OnAceptar(None)
            look('back in the caller')
    else:
        window.OnAceptar(None)
        look('back in the caller')
    del copy_seen
    return [(e.who, e.method, e.args if e.who == 'observer' else ()) for e in recorder.log
            if e.who in ('observer', 'copy', 'opener') or e.method == 'setattr']


print(repr([scenario(clear, caller_handles) for clear in (False, True) for caller_handles in (False, True)]))
'''


def run(side):
    code = 'SIDE, RENDERING = %r, %r\n%s' % (side, RENDERING, SCRIPT)
    status, out, err = run_in_subprocess(code, with_module=False)
    if status != 0:
        raise AssertionError('the %s side ended with %d:\n%s' % (side, status, err))
    return ast.literal_eval(out.strip().splitlines()[-1])


def comparable(scenarios, own_entry):
    """The logs, each traceback entry of the module replaced by what it
    shows: which method, and whether its line is the call's."""
    def entry(item):
        path, line, name = item
        mine = own_entry(path, line, name)
        return mine if mine else (os.path.basename(path), name)

    def shown(args):
        if len(args) == 4 and isinstance(args[2], list):
            return args[:2] + ([entry(item) for item in args[2]],) + args[3:]
        return args
    return [[(who, method, shown(args) if who == 'observer' else method) for who, method, args in log]
            for log in scenarios]


def ours_entry(path, line, name):
    if path != TRACEBACK_FILE:
        return None
    return ('own', name.split('.')[-1], any('funcionCerrarPantalla' in text for text in source_lines(line)))


def plain_entry(path, line, name):
    if not path.startswith(RENDERING[:-3]):
        return None
    with open(RENDERING) as source:
        text = source.read().splitlines()[line - 1]
    return ('own', name, 'funcionCerrarPantalla' in text)


class HandledFailureTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    def test_what_host_code_sees(self):
        ours = comparable(run('ours'), ours_entry)
        plain = comparable(run('plain'), plain_entry)
        self.assertEqual(ours, plain)
        # what the comparison covers, on the plain side
        handled = [args for who, method, args in plain[0] if method == 'after the clause'][0]
        self.assertEqual(handled[:2], ('Failure', 'the failure'))
        self.assertEqual(handled[2][0], ('own', 'OnAceptar', True))
        self.assertEqual(handled[2][1], ('app_objects.py', '_close_function'))
        self.assertEqual(handled[3], (True, True, True))
        self.assertEqual([method for who, method, args in plain[0] if who == 'observer'],
                         ['after the clause', 'weakref callback', 'the copy dies', 'the failure dies',
                          'back in the caller'])


if __name__ == '__main__':
    unittest.main()
