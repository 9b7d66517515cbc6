# -*- coding: utf-8 -*-
"""What the naming window's tests share.

Importing this module puts the `wx` double, the recording host package and
the build tree first on sys.path and imports the window module against them.
The log of recorder.py is compared in a plain form (shape): texts, numbers
and flags keep their type, labelled objects become ('obj', label), bound
methods name their instance and the class that defines them, event binders
their wx name, unlabelled wx.Size objects their width and height.
"""

import glob
import os
import struct
import sys
import textwrap
import types
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, 'tests', 'support'))

import pyxtest  # noqa: E402
# Every text the window hands to _C (the one list the GUI tests, the demo's
# walk-through and the check kit take theirs from too).
from window_texts import (ALTERNATIVE_TITLE, SET_TITLE, SET_CAPTION, PATTERN,  # noqa: E402,F401
                          ACCEPT_TIP, CANCEL_TIP, EMPTY_ALTERNATIVE, EMPTY_SET, TAKEN_SET,
                          TAKEN_ALTERNATIVE, WARNING, TEXTS)

DOUBLE = os.path.join(HERE, 'double')
RECORDING_HOST = os.path.join(DOUBLE, 'host')
# the doubles first: the build tree may hold a `wx` of its own
PATHS = [DOUBLE, RECORDING_HOST, pyxtest.BUILD_PYTHON]
pyxtest.use_paths(*PATHS)

import recorder  # noqa: E402
import wx  # noqa: E402
import app_objects  # noqa: E402
import Quimbra.variablesGlobales as vg  # noqa: E402
from Quimbra import idiomaComplemento, otrasFunciones  # noqa: E402
from Quimbra.leerDatosFijos import DirectorioImagenes  # noqa: E402
from pyx.Quimbra.panelesComunes import ventanaTituloMedidas as module  # noqa: E402

Dialog = module.DialogCambioNombreProducto
MODULE_NAME = 'pyx.Quimbra.panelesComunes.ventanaTituloMedidas'
CLASS_NAME = MODULE_NAME + '.DialogCambioNombreProducto'
TRACEBACK_FILE = 'Quimbra\\panelesComunes\\ventanaTituloMedidas'
SOURCES = sorted(glob.glob(os.path.join(REPO, 'src', 'ventanaTituloMedidas', '*.cpp')))
# the shared library the module came from (.so on Linux, .pyd on Windows)
LIBRARY = module.__file__

VG = 'variablesGlobales'
LANG = 'idiomaComplemento'
OTHERS = 'otrasFunciones'
ZELQUA = 'funcionesRelacionZelqua'
CHECK = 'OnComprobarNombresConjuntosOAlternativas'
V = 'DialogCambioNombreProducto#1'   # the first window of a test
BOX = 'MiTextCtrl#1'

STYLE = wx.DEFAULT_FRAME_STYLE | wx.FRAME_FLOAT_ON_PARENT
DATE_FORMAT = '%d/%m/%y - %H:%M:%S h'


def T(text):
    """What the tests' translation table makes of text."""
    return u'T[' + text + u']'


def translate_all():
    """Fill the recording _C's table, so that a translated text shows."""
    idiomaComplemento.table.update((text, T(text)) for text in TEXTS)


# --------------------------------------------------------------------------
# The log in comparable form

class Ref(object):
    """Stands for the object labelled `label` in an expected entry."""

    def __init__(self, label):
        self.shape = ('obj', label)


class Method(Ref):
    """Stands for the bound method `name` of the object labelled `label`,
    defined in the class called `klass`."""

    def __init__(self, label, name, klass='DialogCambioNombreProducto'):
        self.shape = ('method', ('obj', label), klass + '.' + name)


class SizeOf(Ref):
    """Stands for an unlabelled wx.Size of width x height."""

    def __init__(self, width, height):
        self.shape = ('Size', width, height)


def _wx_name(value):
    for name, obj in vars(wx).items():
        if obj is value:
            return name
    return repr(value)


def _defining_class(method):
    for klass in type(method.im_self).__mro__:
        if vars(klass).get(method.__name__) is method.im_func:
            return klass.__name__
    return '?'


def shape(value):
    if isinstance(value, Ref):
        return value.shape
    label = recorder.given_label(value)
    if label is not None:
        return ('obj', label)
    if isinstance(value, types.MethodType):
        return ('method', shape(value.im_self),
                _defining_class(value) + '.' + value.__name__)
    if isinstance(value, wx.PyEventBinder):
        return ('wx', _wx_name(value))
    if isinstance(value, wx.Size):
        return ('Size', value.width, value.height)
    if isinstance(value, (tuple, list)):
        return (type(value).__name__,) + tuple(shape(v) for v in value)
    if isinstance(value, dict):
        return ('dict',) + tuple(sorted((k, shape(v)) for k, v in value.items()))
    if value is None or isinstance(value, (bool, int, long, float, str, unicode)):
        return (type(value).__name__, value)
    return ('unlabelled', type(value).__name__)


def E(who, method, *args, **kwargs):
    """An expected entry, in the form of current_log()."""
    return (who, method, shape(args), shape(kwargs))


def current_log(start=0):
    """The log from index start, in comparable form."""
    return [(e.who, e.method, shape(e.args), shape(e.kwargs))
            for e in recorder.log[start:]]


# --------------------------------------------------------------------------
# Fixtures

class Flag(object):
    """A vg.obraNueva whose truth follows values, one per truth test; one
    test more than there are values fails the test."""

    def __init__(self, *values):
        self.values = list(values)
        self.truth_tests = 0

    def __nonzero__(self):
        if self.truth_tests >= len(self.values):
            raise AssertionError('vg.obraNueva tested more than %d times'
                                 % len(self.values))
        self.truth_tests += 1
        return self.values[self.truth_tests - 1]

    def __repr__(self):
        return 'Flag%r' % (tuple(self.values),)


class NeverDifferent(object):
    """Not None, yet `!= None` says False (and `== None` True)."""

    def __ne__(self, other):
        return False

    def __eq__(self, other):
        return True

    __hash__ = object.__hash__


class EqualToTrue(object):
    """Not True, yet `== True` holds; truthy."""

    def __eq__(self, other):
        return other is True

    def __ne__(self, other):
        return other is not True

    __hash__ = object.__hash__


class EqualName(unicode):
    """A typed name that `!=` finds equal to anything."""

    def __ne__(self, other):
        return False


class FixedClock(object):
    """Stands for the datetime class: now() is always `moment`; calls are
    counted in `calls`."""
    calls = []

    def __init__(self, moment):
        self.moment = moment
        self.calls = []

    def now(self, *args, **kwargs):
        self.calls.append((args, kwargs))
        return self.moment


def png(path, width, height):
    """Write a small valid RGBA PNG of width x height pixels."""
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    rows = ''.join('\x00' + '\x80\x80\x80\xff' * width for _ in range(height))
    with open(path, 'wb') as stream:
        stream.write('\x89PNG\r\n\x1a\n' +
                     chunk('IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
                     chunk('IDAT', zlib.compress(rows)) + chunk('IEND', ''))


def source_lines(line):
    """The text of line `line` in each source file of the window module
    that has one."""
    texts = []
    for path in SOURCES:
        with open(path) as stream:
            lines = stream.read().splitlines()
        if 0 < line <= len(lines):
            texts.append(lines[line - 1])
    return texts


def module_entries(tb):
    """(name, line) of each traceback entry of the window module, outermost
    first."""
    import traceback
    return [(name, line) for path, line, name, _ in traceback.extract_tb(tb)
            if path == TRACEBACK_FILE]


# --------------------------------------------------------------------------
# Test cases

class WindowCase(unittest.TestCase):
    """Fresh log, knobs, window state and vg for each test; the module's
    namespace and the wx constants are put back afterwards. self.opener is
    the opening window (label 'opener'), vg.proyecto the object labelled
    'project', vg.alternativaCopia the alternative labelled 'copy'."""

    maxDiff = None
    longMessage = True

    def setUp(self):
        namespace, constants = dict(vars(module)), dict(vars(wx))

        def restore():
            vars(module).clear()
            vars(module).update(namespace)
            vars(wx).update(constants)
        self.addCleanup(restore)
        self.addCleanup(recorder.reset)
        self.reset()

    def reset(self, opener=None, make_opener=None):
        """A fresh start; the opening window is opener, or made by
        make_opener(), or a new app_objects.Opener()."""
        recorder.reset()
        translate_all()
        with recorder.silenced():
            self.opener = opener or (make_opener or app_objects.Opener)()
            self.project = recorder.label_as(object(), 'project')
            self.copy = recorder.label_as(
                sys.modules['Quimbra.modelsNuevos'].Alternativa(), 'copy')
            vg.proyecto, vg.alternativaCopia = self.project, self.copy
        recorder.label_as(self.opener, 'opener')

    def window(self, alternative=False, *args, **kwargs):
        """A window built in the given mode; the log starts after it."""
        with recorder.silenced():
            vg.obraNueva = alternative
        if not args and 'listadoObjetos' not in kwargs:
            args = (recorder.label_as([], 'listing'),)
        window = Dialog(self.opener, *args, **kwargs)
        recorder.clear_log()
        return window

    def rebind(self, name, value):
        """Rebind a name of the window module (put back after the test)."""
        setattr(module, name, value)


# The head of a script that runs a path of the window on each side beside
# the rendering (beside_plain.measured, with REPO bound): `module` the window
# module or its rendering, Dialog its class; fresh() sets the host's state
# for a new window and gives its opener, window() a window with a name typed
# in its box and the log cleared.
SIDE_SCRIPT_HEAD = r'''
import imp
import os

from Quimbra.modelsNuevos import Alternativa

if SIDE == 'plain':
    module = imp.load_source('plain_ventanaTituloMedidas',
                             os.path.join(REPO, 'plain', 'ventanaTituloMedidas.py'))
else:
    from pyx.Quimbra.panelesComunes import ventanaTituloMedidas as module
Dialog = module.DialogCambioNombreProducto


def fresh(alternative=False, opener_has_close=True):
    recorder.reset()
    with recorder.silenced():
        vg.obraNueva = alternative
        vg.proyecto, vg.alternativaCopia = object(), Alternativa()
    return app_objects.Opener(with_close_function=opener_has_close)


def window(alternative=False, name=u'Nuevo', args=(), opener_has_close=True):
    opener = fresh(alternative, opener_has_close)
    made = Dialog(opener, [], *args)
    wx.type_into(made.nombreCuadro, name)
    recorder.clear_log()
    return made
'''


def run_in_subprocess(code, with_module=True):
    """Run code (dedented) in a fresh interpreter that has the window's
    paths, with recorder, wx, app_objects and vg imported and an opening
    window `opener`; with_module, also the window module as `module` and its
    class as `Dialog` (an extension module is initialised only by its
    first import in a process). Returns (returncode, stdout, stderr)."""
    preamble = textwrap.dedent('''\
        # -*- coding: utf-8 -*-
        import sys
        import recorder, wx, app_objects
        import Quimbra.variablesGlobales as vg
        from Quimbra import idiomaComplemento, otrasFunciones
        recorder.reset()
        opener = app_objects.Opener()
        ''')
    if with_module:
        preamble += textwrap.dedent('''\
            from pyx.Quimbra.panelesComunes import ventanaTituloMedidas as module
            Dialog = module.DialogCambioNombreProducto
            ''')
    return pyxtest.run_python(preamble + textwrap.dedent(code), PATHS)
