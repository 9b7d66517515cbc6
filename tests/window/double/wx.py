# -*- coding: utf-8 -*-
"""Recording test double of the `wx` toolkit module (classic API).

Put this folder on sys.path ahead of any real toolkit and `import wx` gets
this module. It offers the part of the classic API that the naming window and
the host window wrappers use, and it records every call made on it.

The log
-------
`wx.log` is the shared list of recorder.py (the same object): every
call of a function of this module or of a method of one of its objects
(constructors included) appends one entry (who, method, args, kwargs), as
described in recorder.py, *before* the call does its work. Module functions
are logged under the label "wx" (e.g. ("wx", "MessageBox", (text, u"Aviso"),
{})). Calls that the double makes on itself are not logged, nor are the test
helpers below.

Behaviour kept from the real toolkit
------------------------------------
- Constructors check their arguments roughly as the real bindings do and raise
  TypeError otherwise: a window's parent must be None or a window of this
  module; sizes are a Size or a (w, h) pair; texts are str or unicode; a
  BitmapButton needs a Bitmap; a sizer item is a window, a sizer, a Size or a
  (w, h) pair. Adding a window that already is in a sizer raises
  PyAssertionError, as an assertion of the toolkit does.
- Bind(binder, handler, source=None, id=ID_ANY, id2=ID_ANY) connects by
  window id (source stands for its id), as the real Bind does.
- Events: handlers bound on the target window run last-bound first; the
  first that does not call event.Skip() ends the search. Command events
  (EVT_BUTTON, EVT_TEXT) then go up through the parents, up to and including
  the first top-level window.
- Close() sends EVT_CLOSE; with no handler (or only skipping ones) the frame
  is destroyed. Destroy() marks the window destroyed; like a top-level frame
  of the real toolkit, whose deletion waits for the next idle time, the Python
  object stays fully usable afterwards.
- MakeModal(modal) enables (False) or disables (True) every other live
  top-level window, as the classic frame does, and remembers the flag.
- TextCtrl.SetValue puts the insertion point at 0 and sends EVT_TEXT;
  ChangeValue does not send it; SetInsertionPointEnd puts it at len(value).
- Bitmap(path) reads the width and height of a PNG file; a missing or
  unreadable file gives an invalid bitmap (IsOk() False, size (-1, -1)).
- BitmapButton shows its label bitmap, or its "current" (hover) bitmap while
  the pointer is over it; SetBitmapHover is the same as SetBitmapCurrent.

Test helpers (not logged)
-------------------------
- type_into(box, text): the user types text into a TextCtrl (value set,
  insertion point at the end, EVT_TEXT sent).
- fire(window, binder, event=None): deliver an event of that binder
  from window, as the toolkit would (e.g. fire(button, wx.EVT_BUTTON),
  fire(frame, wx.EVT_CLOSE)). Returns True if a handler took it.
  For EVT_CLOSE with no handler taking it, the frame is destroyed.
- point_at(button, inside=True): the pointer enters (or leaves) the window;
  sends EVT_ENTER_WINDOW / EVT_LEAVE_WINDOW.
- shown_bitmap(button): the bitmap the button shows now.
- state(window): the dict of the double's state of a window ('parent', 'id',
  'value', 'label', 'title', 'shown', 'destroyed', 'modal',
  'enabled', 'centred', 'sizer', 'font', 'tooltip', 'bindings',
  'children', 'bitmaps', 'under_pointer', 'insertion_point', ...).
- top_level_windows(): the live top-level windows, oldest first.
- message_box_answer: module variable; when not None, MessageBox returns it
  (otherwise wx.OK).
- Making a call raise, or running code during a call: recorder.fail() and
  recorder.on_call() (e.g. recorder.fail('Destroy', who='MiFrame')).
- recorder.reset() also forgets the state of every window.

Constant values are those of the wxWidgets 3.2 headers; the event type
numbers are this double's own (the toolkit allocates them at run time).
"""

import struct

import recorder as _r
from recorder import log

# --------------------------------------------------------------------------
# Constants (wxWidgets 3.2 values)

ID_ANY = -1
ID_OK = 5100
ID_CANCEL = 5101

# orientation, directions, alignment, stretch (defs.h)
HORIZONTAL = 0x0004
VERTICAL = 0x0008
BOTH = VERTICAL | HORIZONTAL
LEFT = 0x0010
RIGHT = 0x0020
UP = TOP = 0x0040
DOWN = BOTTOM = 0x0080
ALL = TOP | BOTTOM | RIGHT | LEFT
ALIGN_NOT = ALIGN_LEFT = ALIGN_TOP = 0x0000
ALIGN_CENTER_HORIZONTAL = ALIGN_CENTRE_HORIZONTAL = 0x0100
ALIGN_RIGHT = 0x0200
ALIGN_BOTTOM = 0x0400
ALIGN_CENTER_VERTICAL = ALIGN_CENTRE_VERTICAL = 0x0800
ALIGN_CENTER = ALIGN_CENTRE = 0x0900
SHRINK = 0x1000
GROW = EXPAND = 0x2000
SHAPED = 0x4000
FIXED_MINSIZE = 0x8000
CENTRE = CENTER = 0x0001

# window and frame styles (defs.h, toplevel.h, frame.h)
CAPTION = 0x20000000
CLIP_CHILDREN = 0x00400000
TAB_TRAVERSAL = 0x00080000
STAY_ON_TOP = 0x8000
CLOSE_BOX = 0x1000
SYSTEM_MENU = 0x0800
MINIMIZE_BOX = 0x0400
MAXIMIZE_BOX = 0x0200
RESIZE_BORDER = 0x0040
DEFAULT_FRAME_STYLE = (SYSTEM_MENU | RESIZE_BORDER | MINIMIZE_BOX |
                       MAXIMIZE_BOX | CLOSE_BOX | CAPTION | CLIP_CHILDREN)
FRAME_FLOAT_ON_PARENT = 0x0008
FRAME_TOOL_WINDOW = 0x0004
FRAME_NO_TASKBAR = 0x0002

# text control styles (defs.h, textctrl.h)
TE_READONLY = 0x0010
TE_MULTILINE = 0x0020
TE_PROCESS_TAB = 0x0040
TE_RICH = 0x0080
TE_PROCESS_ENTER = 0x0400
TE_PASSWORD = 0x0800
TE_WORDWRAP = 0x0001
TE_CHARWRAP = 0x4000
TE_BESTWRAP = 0x0000

# buttons (anybutton.h)
BU_EXACTFIT = 0x0001
BU_NOTEXT = 0x0002
BU_AUTODRAW = 0x0004

# message boxes (defs.h)
YES = 0x0002
OK = 0x0004
NO = 0x0008
YES_NO = YES | NO
CANCEL = 0x0010
ICON_EXCLAMATION = ICON_WARNING = 0x0100
ICON_ERROR = ICON_HAND = 0x0200
ICON_QUESTION = 0x0400
ICON_INFORMATION = 0x0800

# fonts (defs.h, font.h)
FONTFAMILY_DEFAULT = DEFAULT = 70
FONTFAMILY_DECORATIVE = 71
FONTFAMILY_ROMAN = 72
FONTFAMILY_SCRIPT = 73
FONTFAMILY_SWISS = SWISS = 74
FONTFAMILY_MODERN = 75
FONTFAMILY_TELETYPE = 76
FONTSTYLE_NORMAL = NORMAL = 90
FONTSTYLE_ITALIC = ITALIC = 93
FONTSTYLE_SLANT = SLANT = 94
FONTWEIGHT_LIGHT = 300
FONTWEIGHT_NORMAL = 400
FONTWEIGHT_BOLD = 700
FONTENCODING_DEFAULT = 0
LIGHT = 91
BOLD = 92

# bitmaps (gdicmn.h)
BITMAP_TYPE_PNG = 15
BITMAP_TYPE_ANY = 50

EmptyString = u''
FrameNameStr = 'frame'
PanelNameStr = 'panel'
ButtonNameStr = 'button'
StaticTextNameStr = 'staticText'
TextCtrlNameStr = 'text'
MessageBoxCaptionStr = 'Message'

message_box_answer = None


class PyAssertionError(AssertionError):
    """What a failed toolkit assertion raises in the classic bindings."""


# --------------------------------------------------------------------------
# Recording machinery

def _registrado(function):
    """Method that logs its call (self, name, args, kwargs) before running."""
    name = function.__name__

    def envoltura(self, *args, **kwargs):
        _r.record(self, name, args, kwargs)
        return function(self, *args, **kwargs)
    envoltura.__name__ = name
    envoltura.__doc__ = function.__doc__
    return envoltura


def _funcionRegistrada(function):
    """Module function logged under the label "wx"."""
    name = function.__name__

    def envoltura(*args, **kwargs):
        _r.record('wx', name, args, kwargs)
        return function(*args, **kwargs)
    envoltura.__name__ = name
    envoltura.__doc__ = function.__doc__
    return envoltura


def _comprobar(condicion, text):
    if not condicion:
        raise TypeError(text)


def _esTexto(value):
    return isinstance(value, basestring)


def _esEntero(value):
    return isinstance(value, (int, long))


def _nuevo(klass, *args):
    """An object of the double made by the double itself (not logged)."""
    with _r.silenced():
        return klass(*args)


# --------------------------------------------------------------------------
# Geometry

class _Par(object):
    """What Size and Point share: compared by value with their own kind and
    with plain tuples, unhashable, and read as a pair."""

    def __eq__(self, other):
        if isinstance(other, type(self)):
            return self._tupla() == other._tupla()
        if isinstance(other, tuple):
            return self._tupla() == other
        return NotImplemented

    def __ne__(self, other):
        igual = self.__eq__(other)
        return igual if igual is NotImplemented else not igual

    __hash__ = None

    def __len__(self):
        return 2

    def __getitem__(self, indice):
        return self._tupla()[indice]

    def __repr__(self):
        return 'wx.%s(%d, %d)' % ((type(self).__name__,) + self._tupla())


class Size(_Par):
    @_registrado
    def __init__(self, width=0, height=0):
        _comprobar(_esEntero(width) and _esEntero(height),
                   'Size: width and height must be integers')
        self.width, self.height = width, height

    @_registrado
    def Get(self):
        return (self.width, self.height)

    @_registrado
    def GetWidth(self):
        return self.width

    @_registrado
    def GetHeight(self):
        return self.height

    @_registrado
    def SetWidth(self, width):
        self.width = width

    @_registrado
    def SetHeight(self, height):
        self.height = height

    @_registrado
    def Set(self, width, height):
        self.width, self.height = width, height

    def _tupla(self):
        return (self.width, self.height)


class Point(_Par):
    @_registrado
    def __init__(self, x=0, y=0):
        _comprobar(_esEntero(x) and _esEntero(y),
                   'Point: x and y must be integers')
        self.x, self.y = x, y

    @_registrado
    def Get(self):
        return (self.x, self.y)

    def _tupla(self):
        return (self.x, self.y)


def _par(value, text):
    """A Size, Point or pair of integers, as a plain tuple."""
    if isinstance(value, (Size, Point)):
        return value._tupla()
    _comprobar(isinstance(value, (tuple, list)) and len(value) == 2 and
               all(isinstance(v, (int, long)) for v in value), text)
    return tuple(value)


DefaultSize = _nuevo(Size, -1, -1)
DefaultPosition = _nuevo(Point, -1, -1)


# --------------------------------------------------------------------------
# Pictures, fonts, tooltips

def _medidasPng(path):
    """(width, height) of a PNG file, or None if it cannot be read as one."""
    try:
        with open(path, 'rb') as file_name:
            cabecera = file_name.read(24)
    except (IOError, OSError, TypeError):
        return None
    if len(cabecera) < 24 or cabecera[:8] != '\x89PNG\r\n\x1a\n' \
            or cabecera[12:16] != 'IHDR':
        return None
    return struct.unpack('>II', cabecera[16:24])


class Bitmap(object):
    @_registrado
    def __init__(self, name, type=BITMAP_TYPE_ANY):
        _comprobar(_esTexto(name), 'Bitmap: the file name must be a string')
        self._path = name
        self._medidas = _medidasPng(name) if name else None

    @_registrado
    def IsOk(self):
        return self._medidas is not None

    Ok = IsOk

    @_registrado
    def GetWidth(self):
        return self._medidas[0] if self._medidas else -1

    @_registrado
    def GetHeight(self):
        return self._medidas[1] if self._medidas else -1

    @_registrado
    def GetSize(self):
        return _nuevo(Size, *(self._medidas or (-1, -1)))

    def __repr__(self):
        return 'wx.Bitmap(%r)' % (self._path,)


NullBitmap = _nuevo(Bitmap, '')


class Font(object):
    @_registrado
    def __init__(self, pointSize, family, style, weight, underline=False,
                 face=EmptyString, encoding=FONTENCODING_DEFAULT):
        _comprobar(all(isinstance(v, (int, long))
                       for v in (pointSize, family, style, weight)),
                   'Font: size, family, style and weight must be integers')
        _comprobar(_esTexto(face), 'Font: face must be a string')
        self._datos = {'pointSize': pointSize, 'family': family,
                       'style': style, 'weight': weight,
                       'underline': bool(underline), 'face': face}

    @_registrado
    def IsOk(self):
        return True

    @_registrado
    def GetPointSize(self):
        return self._datos['pointSize']

    @_registrado
    def GetFamily(self):
        return self._datos['family']

    @_registrado
    def GetStyle(self):
        return self._datos['style']

    @_registrado
    def GetWeight(self):
        return self._datos['weight']

    @_registrado
    def GetUnderlined(self):
        return self._datos['underline']

    @_registrado
    def GetFaceName(self):
        return self._datos['face']

    @_registrado
    def SetPointSize(self, pointSize):
        self._datos['pointSize'] = pointSize

    @_registrado
    def SetWeight(self, weight):
        self._datos['weight'] = weight

    def __repr__(self):
        return 'wx.Font(%(pointSize)d, %(family)d, %(style)d, %(weight)d)' \
            % self._datos


NORMAL_FONT = _nuevo(Font, 9, FONTFAMILY_DEFAULT, FONTSTYLE_NORMAL,
                     FONTWEIGHT_NORMAL)


class ToolTip(object):
    @_registrado
    def __init__(self, tip):
        _comprobar(_esTexto(tip), 'ToolTip: the tip must be a string')
        self._texto = tip

    @_registrado
    def GetTip(self):
        return self._texto

    @_registrado
    def SetTip(self, tip):
        self._texto = tip

    def __repr__(self):
        return 'wx.ToolTip(%r)' % (self._texto,)


# --------------------------------------------------------------------------
# Events

_tipos = [10000]


def NewEventType():
    _tipos[0] += 1
    return _tipos[0]


wxEVT_NULL = 0
wxEVT_CLOSE_WINDOW = NewEventType()
wxEVT_COMMAND_BUTTON_CLICKED = wxEVT_BUTTON = NewEventType()
wxEVT_COMMAND_TEXT_UPDATED = wxEVT_TEXT = NewEventType()
wxEVT_ENTER_WINDOW = NewEventType()
wxEVT_LEAVE_WINDOW = NewEventType()
_TIPOS_ORDEN = (wxEVT_COMMAND_BUTTON_CLICKED, wxEVT_COMMAND_TEXT_UPDATED)


class PyEventBinder(object):
    def __init__(self, evtType, expectedIDs=0):
        self.evtType = [evtType]
        self.expectedIDs = expectedIDs

    @property
    def typeId(self):
        return self.evtType[0]

    def __repr__(self):
        return '<wx.PyEventBinder %d>' % self.typeId


EVT_CLOSE = PyEventBinder(wxEVT_CLOSE_WINDOW)
EVT_BUTTON = PyEventBinder(wxEVT_COMMAND_BUTTON_CLICKED, 1)
EVT_TEXT = PyEventBinder(wxEVT_COMMAND_TEXT_UPDATED, 1)
EVT_ENTER_WINDOW = PyEventBinder(wxEVT_ENTER_WINDOW)
EVT_LEAVE_WINDOW = PyEventBinder(wxEVT_LEAVE_WINDOW)


class Event(object):
    def __init__(self, id=0, eventType=wxEVT_NULL):
        self._id, self._tipo = id, eventType
        self._objeto = None
        self._saltado = False

    @_registrado
    def Skip(self, skip=True):
        self._saltado = skip

    @_registrado
    def GetSkipped(self):
        return self._saltado

    @_registrado
    def GetId(self):
        return self._id

    @_registrado
    def GetEventType(self):
        return self._tipo

    @_registrado
    def GetEventObject(self):
        return self._objeto

    @_registrado
    def SetEventObject(self, obj):
        self._objeto = obj

    @_registrado
    def IsCommandEvent(self):
        return False


class CommandEvent(Event):
    def __init__(self, commandType=wxEVT_NULL, winid=0):
        Event.__init__(self, winid, commandType)

    @_registrado
    def IsCommandEvent(self):
        return True


class CloseEvent(Event):
    def __init__(self, type=wxEVT_CLOSE_WINDOW, winid=0):
        Event.__init__(self, winid, type)
        self._vetable = True
        self._vetado = False

    @_registrado
    def CanVeto(self):
        return self._vetable

    @_registrado
    def SetCanVeto(self, canVeto):
        self._vetable = canVeto

    @_registrado
    def Veto(self, veto=True):
        self._vetado = veto

    @_registrado
    def GetVeto(self):
        return self._vetado


class MouseEvent(Event):
    def __init__(self, mouseType=wxEVT_NULL):
        Event.__init__(self, 0, mouseType)


# --------------------------------------------------------------------------
# Window state kept beside the objects, so that a window's __dict__ holds
# only what its own code puts there.

_estados = {}
_superiores = []     # top-level windows, oldest first
_ids = [-31000]      # ids given to windows created with ID_ANY


def _reiniciarEstado():
    _estados.clear()
    del _superiores[:]
    _ids[0] = -31000
    global message_box_answer
    message_box_answer = None


_r.on_reset(_reiniciarEstado)


def state(window):
    """The double's state dict of a window (made on first use)."""
    pair = _estados.get(id(window))
    if pair is None or pair[0] is not window:
        pair = (window, {'parent': None, 'id': ID_ANY, 'nombre': '',
                         'position': (-1, -1), 'size': (-1, -1),
                         'style': 0, 'shown': True, 'destroyed': False,
                         'enabled': True, 'modal': False, 'centred': None,
                         'sizer': None, 'containing_sizer': None,
                         'font': None, 'tooltip': None, 'bindings': [],
                         'children': [], 'label': u'', 'title': u'',
                         'value': u'', 'insertion_point': 0, 'bitmaps': {},
                         'under_pointer': False})
        _estados[id(window)] = pair
    return pair[1]


def top_level_windows():
    """The live (not destroyed) top-level windows, oldest first."""
    return [v for v in _superiores if not state(v)['destroyed']]


def _idNuevo():
    _ids[0] -= 1
    return _ids[0]


def _crearVentana(window, parent, id, pos, size, style, name, superior):
    _comprobar(parent is None or isinstance(parent, Window),
               '%s: parent must be None or a wx.Window, not %s'
               % (type(window).__name__, type(parent).__name__))
    _comprobar(isinstance(id, (int, long)), 'id must be an integer')
    _comprobar(isinstance(style, (int, long)), 'style must be an integer')
    _comprobar(_esTexto(name), 'name must be a string')
    data = state(window)
    data.update(parent=parent, id=_idNuevo() if id == ID_ANY else id,
                 position=_par(pos, 'pos must be a wx.Point or (x, y)'),
                 size=_par(size, 'size must be a wx.Size or (w, h)'),
                 style=style, nombre=name, shown=not superior)
    if parent is not None:
        state(parent)['children'].append(window)
    if superior:
        _superiores.append(window)
    return data


def _coincideVinculo(binding, event):
    binder, handler, ident, ident2 = binding
    if binder.typeId != event._tipo:
        return False
    if ident == ID_ANY:
        return True
    if ident2 == ID_ANY:
        return ident == event._id
    return ident <= event._id <= ident2


def _procesar(window, event):
    """Run the handlers of window for event; True if one took it."""
    for binding in reversed(list(state(window)['bindings'])):
        if not _coincideVinculo(binding, event):
            continue
        event._saltado = False
        binding[1](event)
        if not event._saltado:
            return True
    return False


def _enviar(window, event):
    if _procesar(window, event):
        return True
    if event._tipo not in _TIPOS_ORDEN:
        return False
    actual = window
    while not isinstance(actual, TopLevelWindow):
        actual = state(actual)['parent']
        if actual is None:
            return False
        if _procesar(actual, event):
            return True
    return False


def _eventoPara(window, binder):
    kind = binder.typeId
    ident = state(window)['id']
    if kind == wxEVT_CLOSE_WINDOW:
        event = CloseEvent(kind, ident)
    elif kind in _TIPOS_ORDEN:
        event = CommandEvent(kind, ident)
    elif kind in (wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW):
        event = MouseEvent(kind)
        event._id = ident
    else:
        event = Event(ident, kind)
    event._objeto = window
    return event


def _cerrar(window, event):
    """Send a close event; without a handler taking it, destroy window.

    Returns (taken by a handler, not vetoed)."""
    taken = _enviar(window, event)
    if not taken:
        state(window)['destroyed'] = True
    return taken, not event._vetado


# --------------------------------------------------------------------------
# Windows

class Object(object):
    def __repr__(self):
        return '<%s>' % (_r.given_label(self) or 'wx.' + type(self).__name__)


class EvtHandler(Object):
    @_registrado
    def Bind(self, event, handler, source=None, id=ID_ANY, id2=ID_ANY):
        _comprobar(isinstance(event, PyEventBinder),
                   'Bind: the event must be an event binder (wx.EVT_...)')
        _comprobar(callable(handler), 'Bind: the handler must be callable')
        if source is not None:
            id = state(source)['id']
        state(self)['bindings'].append((event, handler, id, id2))

    @_registrado
    def Unbind(self, event, source=None, id=ID_ANY, id2=ID_ANY, handler=None):
        if source is not None:
            id = state(source)['id']
        bindings = state(self)['bindings']
        for binding in reversed(bindings):
            if binding[0] is event and binding[2] == id and \
                    binding[3] == id2 and handler in (None, binding[1]):
                bindings.remove(binding)
                return True
        return False


class Window(EvtHandler):
    @_registrado
    def __init__(self, parent, id=ID_ANY, pos=DefaultPosition,
                 size=DefaultSize, style=0, name=PanelNameStr):
        _crearVentana(self, parent, id, pos, size, style, name, False)

    @_registrado
    def Show(self, show=True):
        data = state(self)
        changed = data['shown'] != bool(show)
        data['shown'] = bool(show)
        return changed

    @_registrado
    def Hide(self):
        data = state(self)
        changed = data['shown']
        data['shown'] = False
        return changed

    @_registrado
    def IsShown(self):
        return state(self)['shown']

    @_registrado
    def Centre(self, direction=BOTH):
        state(self)['centred'] = direction

    @_registrado
    def Center(self, direction=BOTH):
        state(self)['centred'] = direction

    @_registrado
    def Close(self, force=False):
        event = _eventoPara(self, EVT_CLOSE)
        event._vetable = not force
        return _cerrar(self, event)[1]

    @_registrado
    def Destroy(self):
        state(self)['destroyed'] = True
        return True

    @_registrado
    def IsBeingDeleted(self):
        return state(self)['destroyed']

    @_registrado
    def Enable(self, enable=True):
        data = state(self)
        changed = data['enabled'] != bool(enable)
        data['enabled'] = bool(enable)
        return changed

    @_registrado
    def Disable(self):
        data = state(self)
        changed = data['enabled']
        data['enabled'] = False
        return changed

    @_registrado
    def IsEnabled(self):
        return state(self)['enabled']

    @_registrado
    def SetSizer(self, sizer, deleteOld=True):
        _comprobar(sizer is None or isinstance(sizer, Sizer),
                   'SetSizer: a wx.Sizer or None is expected')
        state(self)['sizer'] = sizer
        if sizer is not None:
            sizer._ventana = self

    @_registrado
    def GetSizer(self):
        return state(self)['sizer']

    @_registrado
    def GetContainingSizer(self):
        return state(self)['containing_sizer']

    @_registrado
    def Layout(self):
        return True

    @_registrado
    def Fit(self):
        pass

    @_registrado
    def Refresh(self, eraseBackground=True, rect=None):
        pass

    @_registrado
    def SetFocus(self):
        pass

    @_registrado
    def SetFont(self, font):
        _comprobar(isinstance(font, Font), 'SetFont: a wx.Font is expected')
        state(self)['font'] = font
        return True

    @_registrado
    def GetFont(self):
        return state(self)['font'] or NORMAL_FONT

    @_registrado
    def SetToolTip(self, tip):
        _comprobar(tip is None or _esTexto(tip) or isinstance(tip, ToolTip),
                   'SetToolTip: a wx.ToolTip or a string is expected')
        if _esTexto(tip):
            tip = _nuevo(ToolTip, tip)
        state(self)['tooltip'] = tip

    @_registrado
    def SetToolTipString(self, tip):
        _comprobar(_esTexto(tip), 'SetToolTipString: a string is expected')
        state(self)['tooltip'] = _nuevo(ToolTip, tip)

    @_registrado
    def GetToolTip(self):
        return state(self)['tooltip']

    @_registrado
    def GetSize(self):
        return _nuevo(Size, *state(self)['size'])

    @_registrado
    def SetSize(self, size):
        state(self)['size'] = _par(size, 'SetSize: a wx.Size is expected')

    @_registrado
    def GetPosition(self):
        return _nuevo(Point, *state(self)['position'])

    @_registrado
    def GetParent(self):
        return state(self)['parent']

    @_registrado
    def GetChildren(self):
        return list(state(self)['children'])

    @_registrado
    def GetId(self):
        return state(self)['id']

    @_registrado
    def SetId(self, winid):
        state(self)['id'] = winid

    @_registrado
    def GetName(self):
        return state(self)['nombre']

    @_registrado
    def SetLabel(self, label):
        _comprobar(_esTexto(label), 'SetLabel: a string is expected')
        state(self)['label'] = label

    @_registrado
    def GetLabel(self):
        return state(self)['label']

    @_registrado
    def IsTopLevel(self):
        return isinstance(self, TopLevelWindow)


class TopLevelWindow(Window):
    @_registrado
    def SetTitle(self, title):
        _comprobar(_esTexto(title), 'SetTitle: a string is expected')
        state(self)['title'] = title

    @_registrado
    def GetTitle(self):
        return state(self)['title']

    @_registrado
    def Raise(self):
        pass

    @_registrado
    def MakeModal(self, modal=True):
        state(self)['modal'] = bool(modal)
        for other in top_level_windows():
            if other is not self:
                state(other)['enabled'] = not modal


class Frame(TopLevelWindow):
    @_registrado
    def __init__(self, parent, id=ID_ANY, title=EmptyString,
                 pos=DefaultPosition, size=DefaultSize,
                 style=DEFAULT_FRAME_STYLE, name=FrameNameStr):
        _comprobar(_esTexto(title), 'Frame: the title must be a string')
        data = _crearVentana(self, parent, id, pos, size, style, name, True)
        data['title'] = title


class Panel(Window):
    @_registrado
    def __init__(self, parent, id=ID_ANY, pos=DefaultPosition,
                 size=DefaultSize, style=TAB_TRAVERSAL, name=PanelNameStr):
        _comprobar(parent is not None, 'Panel: a parent window is required')
        _crearVentana(self, parent, id, pos, size, style, name, False)


class Control(Window):
    pass


def _crearControl(control, parent, id, pos, size, style, name):
    _comprobar(parent is not None,
               '%s: a parent window is required' % type(control).__name__)
    return _crearVentana(control, parent, id, pos, size, style, name, False)


class StaticText(Control):
    @_registrado
    def __init__(self, parent, id=ID_ANY, label=EmptyString,
                 pos=DefaultPosition, size=DefaultSize, style=0,
                 name=StaticTextNameStr):
        _comprobar(_esTexto(label), 'StaticText: the label must be a string')
        data = _crearControl(self, parent, id, pos, size, style, name)
        data['label'] = label

    @_registrado
    def Wrap(self, width):
        pass


class TextCtrl(Control):
    @_registrado
    def __init__(self, parent, id=ID_ANY, value=EmptyString,
                 pos=DefaultPosition, size=DefaultSize, style=0,
                 validator=None, name=TextCtrlNameStr):
        _comprobar(_esTexto(value), 'TextCtrl: the value must be a string')
        data = _crearControl(self, parent, id, pos, size, style, name)
        data['value'] = value

    @_registrado
    def GetValue(self):
        return state(self)['value']

    @_registrado
    def SetValue(self, value):
        _comprobar(_esTexto(value), 'SetValue: a string is expected')
        data = state(self)
        data['value'], data['insertion_point'] = value, 0
        _enviar(self, _eventoPara(self, EVT_TEXT))

    @_registrado
    def ChangeValue(self, value):
        _comprobar(_esTexto(value), 'ChangeValue: a string is expected')
        data = state(self)
        data['value'], data['insertion_point'] = value, 0

    @_registrado
    def AppendText(self, text):
        data = state(self)
        data['value'] += text
        data['insertion_point'] = len(data['value'])
        _enviar(self, _eventoPara(self, EVT_TEXT))

    @_registrado
    def Clear(self):
        data = state(self)
        data['value'], data['insertion_point'] = u'', 0
        _enviar(self, _eventoPara(self, EVT_TEXT))

    @_registrado
    def IsEmpty(self):
        return not state(self)['value']

    @_registrado
    def SetInsertionPoint(self, pos):
        state(self)['insertion_point'] = pos

    @_registrado
    def SetInsertionPointEnd(self):
        data = state(self)
        data['insertion_point'] = len(data['value'])

    @_registrado
    def GetInsertionPoint(self):
        return state(self)['insertion_point']

    @_registrado
    def GetLastPosition(self):
        return len(state(self)['value'])

    @_registrado
    def SetMaxLength(self, len):
        pass

    @_registrado
    def SelectAll(self):
        pass


class Button(Control):
    @_registrado
    def __init__(self, parent, id=ID_ANY, label=EmptyString,
                 pos=DefaultPosition, size=DefaultSize, style=0,
                 validator=None, name=ButtonNameStr):
        _comprobar(_esTexto(label), 'Button: the label must be a string')
        data = _crearControl(self, parent, id, pos, size, style, name)
        data['label'] = label

    @_registrado
    def SetDefault(self):
        pass


def _bitmapDe(value, text):
    _comprobar(isinstance(value, Bitmap), text)
    return value


class BitmapButton(Button):
    @_registrado
    def __init__(self, parent, id=ID_ANY, bitmap=NullBitmap,
                 pos=DefaultPosition, size=DefaultSize, style=BU_AUTODRAW,
                 validator=None, name=ButtonNameStr):
        _bitmapDe(bitmap, 'BitmapButton: bitmap must be a wx.Bitmap')
        data = _crearControl(self, parent, id, pos, size, style, name)
        data['bitmaps'] = {'label': bitmap}

    def _poner(self, key, bitmap):
        state(self)['bitmaps'][key] = _bitmapDe(
            bitmap, 'a wx.Bitmap is expected')

    def _tomar(self, key):
        return state(self)['bitmaps'].get(key, NullBitmap)

    @_registrado
    def SetBitmapLabel(self, bitmap):
        self._poner('label', bitmap)

    @_registrado
    def SetBitmap(self, bitmap):
        self._poner('label', bitmap)

    @_registrado
    def SetBitmapCurrent(self, bitmap):
        self._poner('current', bitmap)

    @_registrado
    def SetBitmapHover(self, hover):
        self._poner('current', hover)

    @_registrado
    def SetBitmapSelected(self, bitmap):
        self._poner('selected', bitmap)

    @_registrado
    def SetBitmapFocus(self, bitmap):
        self._poner('focus', bitmap)

    @_registrado
    def SetBitmapDisabled(self, bitmap):
        self._poner('disabled', bitmap)

    @_registrado
    def GetBitmapLabel(self):
        return self._tomar('label')

    @_registrado
    def GetBitmap(self):
        return self._tomar('label')

    @_registrado
    def GetBitmapCurrent(self):
        return self._tomar('current')

    @_registrado
    def GetBitmapHover(self):
        return self._tomar('current')

    @_registrado
    def GetBitmapSelected(self):
        return self._tomar('selected')

    @_registrado
    def GetBitmapFocus(self):
        return self._tomar('focus')

    @_registrado
    def GetBitmapDisabled(self):
        return self._tomar('disabled')


# --------------------------------------------------------------------------
# Sizers

class SizerItem(Object):
    def __init__(self, item, proportion, flag, border, userData):
        self._item = item
        self._datos = (proportion, flag, border, userData)

    @_registrado
    def IsWindow(self):
        return isinstance(self._item, Window)

    @_registrado
    def IsSizer(self):
        return isinstance(self._item, Sizer)

    @_registrado
    def IsSpacer(self):
        return isinstance(self._item, tuple)

    @_registrado
    def GetWindow(self):
        return self._item if isinstance(self._item, Window) else None

    @_registrado
    def GetSizer(self):
        return self._item if isinstance(self._item, Sizer) else None

    @_registrado
    def GetSpacer(self):
        item = self._item if isinstance(self._item, tuple) else (0, 0)
        return _nuevo(Size, *item)

    @_registrado
    def GetProportion(self):
        return self._datos[0]

    @_registrado
    def GetFlag(self):
        return self._datos[1]

    @_registrado
    def GetBorder(self):
        return self._datos[2]

    @_registrado
    def GetUserData(self):
        return self._datos[3]


class Sizer(Object):
    def _iniciar(self):
        self._elementos = []
        self._ventana = None

    def _anadir(self, item, proportion, flag, border, userData):
        if isinstance(item, Window):
            if state(item)['containing_sizer'] is not None:
                raise PyAssertionError(
                    'Adding a window already in a sizer, detach it first!')
            state(item)['containing_sizer'] = self
        elif isinstance(item, Sizer):
            pass
        else:
            item = _par(item, 'wx.Window, wx.Sizer, wx.Size, or (w,h) '
                              'expected for item')
        for value, text in ((proportion, 'proportion'), (flag, 'flag'),
                             (border, 'border')):
            _comprobar(isinstance(value, (int, long)),
                       'Add: %s must be an integer' % text)
        elemento = SizerItem(item, proportion, flag, border, userData)
        self._elementos.append(elemento)
        return elemento

    @_registrado
    def Add(self, item, proportion=0, flag=0, border=0, userData=None):
        return self._anadir(item, proportion, flag, border, userData)

    @_registrado
    def AddSpacer(self, size):
        return self._anadir((size, size), 0, 0, 0, None)

    @_registrado
    def AddStretchSpacer(self, prop=1):
        return self._anadir((0, 0), prop, 0, 0, None)

    @_registrado
    def GetChildren(self):
        return list(self._elementos)

    @_registrado
    def GetItemCount(self):
        return len(self._elementos)

    @_registrado
    def GetContainingWindow(self):
        return self._ventana

    @_registrado
    def Layout(self):
        pass

    @_registrado
    def Fit(self, window):
        return _nuevo(Size, -1, -1)


class BoxSizer(Sizer):
    @_registrado
    def __init__(self, orient=HORIZONTAL):
        _comprobar(orient in (HORIZONTAL, VERTICAL),
                   'BoxSizer: wx.HORIZONTAL or wx.VERTICAL expected')
        self._iniciar()
        self._orientacion = orient

    @_registrado
    def GetOrientation(self):
        return self._orientacion


# --------------------------------------------------------------------------
# Application and message boxes

_app = [None]


class App(EvtHandler):
    @_registrado
    def __init__(self, redirect=False, filename=None, useBestVisual=False,
                 clearSigInt=True):
        _app[0] = self
        iniciar = getattr(self, 'OnInit', None)
        if iniciar is not None:
            iniciar()

    @_registrado
    def MainLoop(self):
        return 0

    @_registrado
    def ExitMainLoop(self):
        pass


@_funcionRegistrada
def GetApp():
    return _app[0]


@_funcionRegistrada
def MessageBox(message, caption=MessageBoxCaptionStr, style=OK | CENTRE,
               parent=None, x=-1, y=-1):
    _comprobar(_esTexto(message) and _esTexto(caption),
               'MessageBox: message and caption must be strings')
    return OK if message_box_answer is None else message_box_answer


# --------------------------------------------------------------------------
# Test helpers (not logged)

def type_into(box, text):
    """The user types text into the TextCtrl box (replacing its text)."""
    data = state(box)
    data['value'], data['insertion_point'] = text, len(text)
    _enviar(box, _eventoPara(box, EVT_TEXT))


def fire(window, binder, event=None):
    """Deliver an event of binder from window; True if a handler took it."""
    if event is None:
        event = _eventoPara(window, binder)
    if binder.typeId == wxEVT_CLOSE_WINDOW:
        return _cerrar(window, event)[0]
    return _enviar(window, event)


def point_at(button, inside=True):
    """The pointer enters (inside) or leaves the window button."""
    state(button)['under_pointer'] = bool(inside)
    binder = EVT_ENTER_WINDOW if inside else EVT_LEAVE_WINDOW
    return _enviar(button, _eventoPara(button, binder))


def shown_bitmap(button):
    """The bitmap that the BitmapButton button shows right now."""
    bitmaps = state(button)['bitmaps']
    if state(button)['under_pointer'] and 'current' in bitmaps:
        return bitmaps['current']
    return bitmaps.get('label', NullBitmap)
