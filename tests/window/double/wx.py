# -*- coding: utf-8 -*-
"""Recording test double of the `wx` toolkit module (classic API).

Put this folder on sys.path ahead of any real toolkit and `import wx` gets
this module. It offers the part of the classic API that the naming window and
the host window wrappers use, and it records every call made on it.

How it is declared
------------------
Every class is a table of rows (method, parameters, behaviour), turned into a
class by _class(). The parameters are written as a def's are, each with the
kind of value it takes: "parent:window, id:int=ID_ANY, label:text=EmptyString".
One recorder serves every row: it logs the call as made, binds the arguments
to the parameters as a Python def binds them, converts each by its kind (a
TypeError names the method and the parameter otherwise) and runs the
behaviour with them as keywords. A style flag, like any other integer
argument, is simply kept (state(window)['style']).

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
- Arguments are checked roughly as the real bindings do: a window's parent
  must be None or a window of this module (a control's must be a window);
  sizes and positions are a Size, a Point or a pair of integers; texts are
  str or unicode; a BitmapButton needs a Bitmap; a sizer item is a window, a
  sizer, a Size or a (w, h) pair. Adding a window that already is in a sizer
  raises PyAssertionError, as an assertion of the toolkit does.
- Bind(event, handler, source=None, id=ID_ANY, id2=ID_ANY) connects by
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
  the pointer is over it; SetBitmapHover is the same as SetBitmapCurrent
  (the name classic 2.8 and 3.0 both have).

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
  'name', 'position', 'size', 'style', 'value', 'label', 'title', 'shown',
  'destroyed', 'modal', 'enabled', 'centred', 'sizer', 'containing_sizer',
  'font', 'tooltip', 'bindings', 'children', 'bitmaps', 'under_pointer',
  'insertion_point').
- top_level_windows(): the live top-level windows, oldest first.
- message_box_answer: module variable; when not None, MessageBox returns it
  (otherwise wx.OK).
- Making a call raise, or running code during a call: recorder.fail() and
  recorder.on_call() (e.g. recorder.fail('Destroy', who='MiFrame')).
- recorder.reset() also forgets the state of every window.
- classic_2_8(): a context manager that hides the names classic wxPython
  2.8 lacks (NOT_IN_CLASSIC_2_8), to run code as it runs there.

Constant values are those of the wxWidgets 3.2 headers; the event type
numbers are this double's own (the toolkit allocates them at run time).
"""

import struct

import recorder as _r
from recorder import log  # noqa: F401  (wx.log is the shared log)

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
BORDER_NONE = NO_BORDER = 0x00200000
BORDER_SIMPLE = SIMPLE_BORDER = 0x02000000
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
# The recorder and the class builder

_REQUIRED = object()


def _kind(description, types=None, test=None, convert=None):
    """A kind of argument: what it takes (an isinstance check on types, or
    a test), said by description, and how a taken argument is converted."""
    return (types, test, convert, description)


def _is_pair(value):
    return isinstance(value, (Size, Point)) or (
        isinstance(value, (tuple, list)) and len(value) == 2 and
        all(isinstance(v, (int, long)) for v in value))


def _as_pair(value):
    return value._tuple() if isinstance(value, _Pair) else tuple(value)


def _as_tooltip(value):
    return _made(ToolTip, value) if isinstance(value, basestring) else value


_KINDS = {
    'any': None,
    'int': _kind('an integer', (int, long)),
    'text': _kind('a string', basestring),
    'pair': _kind('a wx.Size, a wx.Point or a pair of integers', test=_is_pair,
                  convert=_as_pair),
    'parent': _kind('None or a wx.Window', test=lambda v: v is None or isinstance(v, Window)),
    'window': _kind('a wx.Window', test=lambda v: isinstance(v, Window)),
    'bitmap': _kind('a wx.Bitmap', test=lambda v: isinstance(v, Bitmap)),
    'font': _kind('a wx.Font', test=lambda v: isinstance(v, Font)),
    'sizer': _kind('a wx.Sizer or None', test=lambda v: v is None or isinstance(v, Sizer)),
    'tip': _kind('a wx.ToolTip, a string or None',
                 test=lambda v: v is None or isinstance(v, (ToolTip, basestring)),
                 convert=_as_tooltip),
    'binder': _kind('an event binder (wx.EVT_...)',
                    test=lambda v: isinstance(v, PyEventBinder)),
    'callable': _kind('callable', test=callable),
    'orientation': _kind('wx.HORIZONTAL or wx.VERTICAL',
                         test=lambda v: v in (HORIZONTAL, VERTICAL)),
    'item': _kind('a wx.Window, a wx.Sizer, a wx.Size or a pair of integers',
                  test=lambda v: isinstance(v, (Window, Sizer)) or _is_pair(v),
                  convert=lambda v: v if isinstance(v, (Window, Sizer)) else _as_pair(v)),
}


def _parameters(signature):
    """(names, kinds, defaults) of "name:kind=default, ..."; a default is an
    expression over this module's names, evaluated once."""
    names, kinds, defaults = [], [], []
    for part in filter(None, (p.strip() for p in signature.split(','))):
        head, _, default = part.partition('=')
        name, _, kind = head.partition(':')
        names.append(name.strip())
        kinds.append(_KINDS[kind.strip() or 'any'])
        defaults.append(eval(default, globals()) if default else _REQUIRED)
    return names, kinds, defaults


def _bind(where, parameters, args, kwargs):
    """The arguments bound to the parameters as a def binds them, each
    converted by its kind, as a dict by name."""
    names, kinds, defaults = parameters
    if len(args) > len(names):
        raise TypeError('%s: takes at most %d argument%s (%d given)'
                        % (where, len(names), '' if len(names) == 1 else 's', len(args)))
    values = list(args) + defaults[len(args):]
    for name, value in kwargs.items():
        index = names.index(name) if name in names else -1
        if index < len(args):
            raise TypeError('%s: unexpected or repeated argument %r' % (where, name))
        values[index] = value
    bound = {}
    for name, kind, value in zip(names, kinds, values):
        if value is _REQUIRED:
            raise TypeError('%s: the argument %s is missing' % (where, name))
        if kind is not None:
            types, test, convert, description = kind
            if not (isinstance(value, types) if types else test(value)):
                raise TypeError('%s: %s must be %s' % (where, name, description))
            if convert is not None:
                value = convert(value)
        bound[name] = value
    return bound


def _recorded(where, name, signature, behaviour, who=None):
    """The one recorder: a method (or, with `who`, a module function logged
    under that label) that logs its call as made, then binds the arguments
    and runs behaviour(self, **arguments)."""
    parameters = _parameters(signature)
    if who is None:
        def call(self, *args, **kwargs):
            _r.record(self, name, args, kwargs)
            return behaviour(self, **_bind(where, parameters, args, kwargs))
    else:
        def call(*args, **kwargs):
            _r.record(who, name, args, kwargs)
            return behaviour(**_bind(where, parameters, args, kwargs))
    call.__name__ = name
    return call


def _class(name, base, rows, plain=None):
    """A class of the double from its table of recorded methods; `plain`
    holds what is not logged (special methods, the double's own helpers)."""
    namespace = dict(plain or {}, __module__=__name__)
    for method, signature, behaviour in rows:
        where = name if method == '__init__' else method
        namespace[method] = _recorded(where, method, signature, behaviour)
    return type(name, (base,), namespace)


# Behaviours shared by many rows. A window keeps its fields beside it
# (state()), so that its __dict__ holds only what its own code puts there;
# any other object keeps them in its __dict__.

def _fields(obj):
    return state(obj) if isinstance(obj, Window) else vars(obj)


def _field(key):
    """The field `key`."""
    return lambda obj: _fields(obj)[key]


def _put(key, result=None):
    """The one argument becomes the field `key`."""
    def put(obj, **arguments):
        (_fields(obj)[key],) = arguments.values()
        return result
    return put


def _keep(obj, **arguments):
    """Each argument becomes the field of its name, behind an underscore."""
    vars(obj).update(('_' + name, value) for name, value in arguments.items())


def _constant(result=None):
    return lambda obj, **arguments: result


def _made(cls, *args):
    """An object of the double made by the double itself (not logged)."""
    with _r.silenced():
        return cls(*args)


# --------------------------------------------------------------------------
# Geometry

class _Pair(object):
    """What Size and Point share: compared by value with their own kind and
    with plain tuples, unhashable, and read as a pair."""

    def _tuple(self):
        return tuple(vars(self)[name] for name in self._NAMES)

    def __eq__(self, other):
        if isinstance(other, type(self)):
            return self._tuple() == other._tuple()
        if isinstance(other, tuple):
            return self._tuple() == other
        return NotImplemented

    def __ne__(self, other):
        equal = self.__eq__(other)
        return equal if equal is NotImplemented else not equal

    __hash__ = None

    def __len__(self):
        return 2

    def __getitem__(self, index):
        return self._tuple()[index]

    def __repr__(self):
        return 'wx.%s(%d, %d)' % ((type(self).__name__,) + self._tuple())


def _update(obj, **arguments):
    vars(obj).update(arguments)


Size = _class('Size', _Pair, [
    ('__init__', 'width:int=0, height:int=0', _update),
    ('Get', '', lambda size: size._tuple()),
    ('GetWidth', '', _field('width')),
    ('GetHeight', '', _field('height')),
    ('SetWidth', 'width', _put('width')),
    ('SetHeight', 'height', _put('height')),
    ('Set', 'width, height', _update),
], plain=dict(_NAMES=('width', 'height')))

Point = _class('Point', _Pair, [
    ('__init__', 'x:int=0, y:int=0', _update),
    ('Get', '', lambda point: point._tuple()),
], plain=dict(_NAMES=('x', 'y')))

DefaultSize = _made(Size, -1, -1)
DefaultPosition = _made(Point, -1, -1)


# --------------------------------------------------------------------------
# Pictures, fonts, tooltips

def _png_size(path):
    """(width, height) of a PNG file, or None if it cannot be read as one."""
    try:
        with open(path, 'rb') as stream:
            header = stream.read(24)
    except (IOError, OSError, TypeError):
        return None
    if len(header) < 24 or header[:8] != '\x89PNG\r\n\x1a\n' \
            or header[12:16] != 'IHDR':
        return None
    return struct.unpack('>II', header[16:24])


def _open_bitmap(bitmap, name, type):
    _keep(bitmap, path=name, size=_png_size(name) if name else None)


def _bitmap_size(bitmap):
    return bitmap._size or (-1, -1)


Bitmap = _class('Bitmap', object, [
    ('__init__', 'name:text, type:int=BITMAP_TYPE_ANY', _open_bitmap),
    ('IsOk', '', lambda bitmap: bitmap._size is not None),
    ('Ok', '', lambda bitmap: bitmap._size is not None),
    ('GetWidth', '', lambda bitmap: _bitmap_size(bitmap)[0]),
    ('GetHeight', '', lambda bitmap: _bitmap_size(bitmap)[1]),
    ('GetSize', '', lambda bitmap: _made(Size, *_bitmap_size(bitmap))),
], plain=dict(__repr__=lambda bitmap: 'wx.Bitmap(%r)' % (bitmap._path,)))

NullBitmap = _made(Bitmap, '')

Font = _class('Font', object, [
    ('__init__', 'pointSize:int, family:int, style:int, weight:int, underline=False, '
                 'face:text=EmptyString, encoding:int=FONTENCODING_DEFAULT', _keep),
    ('IsOk', '', _constant(True)),
    ('GetPointSize', '', _field('_pointSize')),
    ('GetFamily', '', _field('_family')),
    ('GetStyle', '', _field('_style')),
    ('GetWeight', '', _field('_weight')),
    ('GetUnderlined', '', lambda font: bool(font._underline)),
    ('GetFaceName', '', _field('_face')),
    ('SetPointSize', 'pointSize:int', _put('_pointSize')),
    ('SetWeight', 'weight:int', _put('_weight')),
], plain=dict(__repr__=lambda font: 'wx.Font(%d, %d, %d, %d)' % (
    font._pointSize, font._family, font._style, font._weight)))

NORMAL_FONT = _made(Font, 9, FONTFAMILY_DEFAULT, FONTSTYLE_NORMAL, FONTWEIGHT_NORMAL)

ToolTip = _class('ToolTip', object, [
    ('__init__', 'tip:text', _keep),
    ('GetTip', '', _field('_tip')),
    ('SetTip', 'tip:text', _put('_tip')),
], plain=dict(__repr__=lambda tip: 'wx.ToolTip(%r)' % (tip._tip,)))


# --------------------------------------------------------------------------
# Events

_event_types = [10000]


def NewEventType():
    _event_types[0] += 1
    return _event_types[0]


wxEVT_NULL = 0
wxEVT_CLOSE_WINDOW = NewEventType()
wxEVT_COMMAND_BUTTON_CLICKED = wxEVT_BUTTON = NewEventType()
wxEVT_COMMAND_TEXT_UPDATED = wxEVT_TEXT = NewEventType()
wxEVT_ENTER_WINDOW = NewEventType()
wxEVT_LEAVE_WINDOW = NewEventType()
_COMMAND_TYPES = (wxEVT_COMMAND_BUTTON_CLICKED, wxEVT_COMMAND_TEXT_UPDATED)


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


def _start_event(event, id=0, eventType=wxEVT_NULL):
    _keep(event, id=id, type=eventType, object=None, skipped=False,
          can_veto=True, vetoed=False)


# Event constructors are the double's own (the toolkit makes the events the
# handlers get), so they are not logged.
Event = _class('Event', object, [
    ('Skip', 'skip=True', _put('_skipped')),
    ('GetSkipped', '', _field('_skipped')),
    ('GetId', '', _field('_id')),
    ('GetEventType', '', _field('_type')),
    ('GetEventObject', '', _field('_object')),
    ('SetEventObject', 'obj', _put('_object')),
    ('IsCommandEvent', '', _constant(False)),
], plain=dict(__init__=_start_event))

CommandEvent = _class('CommandEvent', Event, [
    ('IsCommandEvent', '', _constant(True)),
], plain=dict(__init__=lambda event, commandType=wxEVT_NULL, winid=0:
              _start_event(event, winid, commandType)))

CloseEvent = _class('CloseEvent', Event, [
    ('CanVeto', '', _field('_can_veto')),
    ('SetCanVeto', 'canVeto', _put('_can_veto')),
    ('Veto', 'veto=True', _put('_vetoed')),
    ('GetVeto', '', _field('_vetoed')),
], plain=dict(__init__=lambda event, type=wxEVT_CLOSE_WINDOW, winid=0:
              _start_event(event, winid, type)))

MouseEvent = _class('MouseEvent', Event, [], plain=dict(
    __init__=lambda event, mouseType=wxEVT_NULL: _start_event(event, 0, mouseType)))


# --------------------------------------------------------------------------
# Window state kept beside the objects, so that a window's __dict__ holds
# only what its own code puts there.

_states = {}
_top_level = []      # top-level windows, oldest first
_ids = [-31000]      # ids given to windows created with ID_ANY


def _reset_state():
    _states.clear()
    del _top_level[:]
    _ids[0] = -31000
    global message_box_answer
    message_box_answer = None


_r.on_reset(_reset_state)


def state(window):
    """The double's state dict of a window (made on first use)."""
    pair = _states.get(id(window))
    if pair is None or pair[0] is not window:
        pair = (window, {'parent': None, 'id': ID_ANY, 'name': '',
                         'position': (-1, -1), 'size': (-1, -1),
                         'style': 0, 'shown': True, 'destroyed': False,
                         'enabled': True, 'modal': False, 'centred': None,
                         'sizer': None, 'containing_sizer': None,
                         'font': None, 'tooltip': None, 'bindings': [],
                         'children': [], 'label': u'', 'title': u'',
                         'value': u'', 'insertion_point': 0, 'bitmaps': {},
                         'under_pointer': False})
        _states[id(window)] = pair
    return pair[1]


def top_level_windows():
    """The live (not destroyed) top-level windows, oldest first."""
    return [w for w in _top_level if not state(w)['destroyed']]


def _new_id():
    _ids[0] -= 1
    return _ids[0]


def _binding_matches(binding, event):
    binder, handler, ident, ident2 = binding
    if binder.typeId != event._type:
        return False
    if ident == ID_ANY:
        return True
    if ident2 == ID_ANY:
        return ident == event._id
    return ident <= event._id <= ident2


def _process(window, event):
    """Run the handlers of window for event; True if one took it."""
    for binding in reversed(list(state(window)['bindings'])):
        if not _binding_matches(binding, event):
            continue
        event._skipped = False
        binding[1](event)
        if not event._skipped:
            return True
    return False


def _send(window, event):
    if _process(window, event):
        return True
    if event._type not in _COMMAND_TYPES:
        return False
    current = window
    while not isinstance(current, TopLevelWindow):
        current = state(current)['parent']
        if current is None:
            return False
        if _process(current, event):
            return True
    return False


def _event_for(window, binder):
    kind, ident = binder.typeId, state(window)['id']
    if kind == wxEVT_CLOSE_WINDOW:
        event = CloseEvent(kind, ident)
    elif kind in _COMMAND_TYPES:
        event = CommandEvent(kind, ident)
    elif kind in (wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW):
        event = MouseEvent(kind)
        event._id = ident
    else:
        event = Event(ident, kind)
    event._object = window
    return event


def _close(window, event):
    """Send a close event; without a handler taking it, destroy window.

    Returns (taken by a handler, not vetoed)."""
    taken = _send(window, event)
    if not taken:
        state(window)['destroyed'] = True
    return taken, not event._vetoed


# --------------------------------------------------------------------------
# Windows

class Object(object):
    def __repr__(self):
        return '<%s>' % (_r.given_label(self) or 'wx.' + type(self).__name__)


def _source_id(source, id):
    return id if source is None else state(source)['id']


def _bind_handler(handler_owner, event, handler, source, id, id2):
    state(handler_owner)['bindings'].append((event, handler, _source_id(source, id), id2))


def _unbind_handler(handler_owner, event, source, id, id2, handler):
    id, bindings = _source_id(source, id), state(handler_owner)['bindings']
    for binding in reversed(bindings):
        if binding[0] is event and binding[2] == id and binding[3] == id2 and \
                handler in (None, binding[1]):
            bindings.remove(binding)
            return True
    return False


EvtHandler = _class('EvtHandler', Object, [
    ('Bind', 'event:binder, handler:callable, source=None, id:int=ID_ANY, id2:int=ID_ANY',
     _bind_handler),
    ('Unbind', 'event, source=None, id:int=ID_ANY, id2:int=ID_ANY, handler=None',
     _unbind_handler),
])


def _create(*content, **how):
    """A window constructor: the window's state from its arguments; content
    names the arguments kept under their own name (title, label, value);
    how=dict(top_level=True) for a frame."""
    top_level = how.get('top_level', False)

    def create(window, parent, id, pos, size, style, name, **rest):
        data = state(window)
        data.update(parent=parent, id=_new_id() if id == ID_ANY else id,
                    position=pos, size=size, style=style, name=name,
                    shown=not top_level)
        data.update((key, rest[key]) for key in content)
        if parent is not None:
            state(parent)['children'].append(window)
        if top_level:
            _top_level.append(window)
    return create


def _switch(window, key, on):
    """Set the flag `key`; True if it changed."""
    data = state(window)
    changed = data[key] != bool(on)
    data[key] = bool(on)
    return changed


def _close_by_call(window, force):
    event = _event_for(window, EVT_CLOSE)
    event._can_veto = not force
    return _close(window, event)[1]


def _destroy(window):
    state(window)['destroyed'] = True
    return True


def _set_sizer(window, sizer, deleteOld):
    state(window)['sizer'] = sizer
    if sizer is not None:
        sizer._window = window


def _make_modal(frame, modal):
    state(frame)['modal'] = bool(modal)
    for other in top_level_windows():
        if other is not frame:
            state(other)['enabled'] = not modal


_WINDOW_AT = 'pos:pair=DefaultPosition, size:pair=DefaultSize'

Window = _class('Window', EvtHandler, [
    ('__init__', 'parent:parent, id:int=ID_ANY, %s, style:int=0, name:text=PanelNameStr'
     % _WINDOW_AT, _create()),
    ('Show', 'show=True', lambda window, show: _switch(window, 'shown', show)),
    ('Hide', '', lambda window: _switch(window, 'shown', False)),
    ('IsShown', '', _field('shown')),
    ('Centre', 'direction:int=BOTH', _put('centred')),
    ('Center', 'direction:int=BOTH', _put('centred')),
    ('Close', 'force=False', _close_by_call),
    ('Destroy', '', _destroy),
    ('IsBeingDeleted', '', _field('destroyed')),
    ('Enable', 'enable=True', lambda window, enable: _switch(window, 'enabled', enable)),
    ('Disable', '', lambda window: _switch(window, 'enabled', False)),
    ('IsEnabled', '', _field('enabled')),
    ('SetSizer', 'sizer:sizer, deleteOld=True', _set_sizer),
    ('GetSizer', '', _field('sizer')),
    ('GetContainingSizer', '', _field('containing_sizer')),
    ('Layout', '', _constant(True)),
    ('Fit', '', _constant()),
    ('Refresh', 'eraseBackground=True, rect=None', _constant()),
    ('SetFocus', '', _constant()),
    ('SetFont', 'font:font', _put('font', True)),
    ('GetFont', '', lambda window: state(window)['font'] or NORMAL_FONT),
    ('SetToolTip', 'tip:tip', _put('tooltip')),
    ('SetToolTipString', 'tip:text',
     lambda window, tip: state(window).update(tooltip=_as_tooltip(tip))),
    ('GetToolTip', '', _field('tooltip')),
    ('GetSize', '', lambda window: _made(Size, *state(window)['size'])),
    ('SetSize', 'size:pair', _put('size')),
    ('GetPosition', '', lambda window: _made(Point, *state(window)['position'])),
    ('GetParent', '', _field('parent')),
    ('GetChildren', '', lambda window: list(state(window)['children'])),
    ('GetId', '', _field('id')),
    ('SetId', 'winid:int', _put('id')),
    ('GetName', '', _field('name')),
    ('SetLabel', 'label:text', _put('label')),
    ('GetLabel', '', _field('label')),
    ('IsTopLevel', '', lambda window: isinstance(window, TopLevelWindow)),
])

TopLevelWindow = _class('TopLevelWindow', Window, [
    ('SetTitle', 'title:text', _put('title')),
    ('GetTitle', '', _field('title')),
    ('Raise', '', _constant()),
    ('MakeModal', 'modal=True', _make_modal),
])

Frame = _class('Frame', TopLevelWindow, [
    ('__init__', 'parent:parent, id:int=ID_ANY, title:text=EmptyString, %s, '
                 'style:int=DEFAULT_FRAME_STYLE, name:text=FrameNameStr' % _WINDOW_AT,
     _create('title', top_level=True)),
])

Panel = _class('Panel', Window, [
    ('__init__', 'parent:window, id:int=ID_ANY, %s, style:int=TAB_TRAVERSAL, '
                 'name:text=PanelNameStr' % _WINDOW_AT, _create()),
])

Control = _class('Control', Window, [])

StaticText = _class('StaticText', Control, [
    ('__init__', 'parent:window, id:int=ID_ANY, label:text=EmptyString, %s, style:int=0, '
                 'name:text=StaticTextNameStr' % _WINDOW_AT, _create('label')),
    ('Wrap', 'width:int', _constant()),
])


def _change_value(box, value, point=None, notify=False):
    """A TextCtrl's new value, its insertion point (None: the end), and
    EVT_TEXT sent if notify."""
    data = state(box)
    data['value'] = value
    data['insertion_point'] = len(value) if point is None else point
    if notify:
        _send(box, _event_for(box, EVT_TEXT))


TextCtrl = _class('TextCtrl', Control, [
    ('__init__', 'parent:window, id:int=ID_ANY, value:text=EmptyString, %s, style:int=0, '
                 'validator=None, name:text=TextCtrlNameStr' % _WINDOW_AT, _create('value')),
    ('GetValue', '', _field('value')),
    ('SetValue', 'value:text', lambda box, value: _change_value(box, value, 0, True)),
    ('ChangeValue', 'value:text', lambda box, value: _change_value(box, value, 0)),
    ('AppendText', 'text:text',
     lambda box, text: _change_value(box, state(box)['value'] + text, None, True)),
    ('Clear', '', lambda box: _change_value(box, u'', 0, True)),
    ('IsEmpty', '', lambda box: not state(box)['value']),
    ('SetInsertionPoint', 'pos:int', _put('insertion_point')),
    ('SetInsertionPointEnd', '',
     lambda box: state(box).update(insertion_point=len(state(box)['value']))),
    ('GetInsertionPoint', '', _field('insertion_point')),
    ('GetLastPosition', '', lambda box: len(state(box)['value'])),
    ('SetMaxLength', 'len:int', _constant()),
    ('SelectAll', '', _constant()),
])

Button = _class('Button', Control, [
    ('__init__', 'parent:window, id:int=ID_ANY, label:text=EmptyString, %s, style:int=0, '
                 'validator=None, name:text=ButtonNameStr' % _WINDOW_AT, _create('label')),
    ('SetDefault', '', _constant()),
])


def _create_bitmap_button(button, bitmap, **arguments):
    _create()(button, **arguments)
    state(button)['bitmaps'] = {'label': bitmap}


def _put_bitmap(which):
    def put(button, **arguments):
        (state(button)['bitmaps'][which],) = arguments.values()
    return put


def _bitmap_rows():
    """The setters and getters of each bitmap a button shows: (which, the
    setters with their parameter, the getters)."""
    rows = []
    for which, setters, getters in [
            ('label', [('SetBitmapLabel', 'bitmap'), ('SetBitmap', 'bitmap')],
             ['GetBitmapLabel', 'GetBitmap']),
            ('current', [('SetBitmapCurrent', 'bitmap'), ('SetBitmapHover', 'hover')],
             ['GetBitmapCurrent', 'GetBitmapHover']),
            ('selected', [('SetBitmapSelected', 'bitmap')], ['GetBitmapSelected']),
            ('focus', [('SetBitmapFocus', 'bitmap')], ['GetBitmapFocus']),
            ('disabled', [('SetBitmapDisabled', 'bitmap')], ['GetBitmapDisabled'])]:
        rows += [(name, parameter + ':bitmap', _put_bitmap(which)) for name, parameter in setters]
        rows += [(name, '', lambda button, which=which: state(button)['bitmaps'].get(
            which, NullBitmap)) for name in getters]
    return rows


BitmapButton = _class('BitmapButton', Button, [
    ('__init__', 'parent:window, id:int=ID_ANY, bitmap:bitmap=NullBitmap, %s, '
                 'style:int=BU_AUTODRAW, validator=None, name:text=ButtonNameStr' % _WINDOW_AT,
     _create_bitmap_button),
] + _bitmap_rows())


# --------------------------------------------------------------------------
# Sizers

SizerItem = _class('SizerItem', Object, [
    ('IsWindow', '', lambda item: isinstance(item._item, Window)),
    ('IsSizer', '', lambda item: isinstance(item._item, Sizer)),
    ('IsSpacer', '', lambda item: isinstance(item._item, tuple)),
    ('GetWindow', '', lambda item: item._item if isinstance(item._item, Window) else None),
    ('GetSizer', '', lambda item: item._item if isinstance(item._item, Sizer) else None),
    ('GetSpacer', '', lambda item: _made(
        Size, *(item._item if isinstance(item._item, tuple) else (0, 0)))),
    ('GetProportion', '', _field('_proportion')),
    ('GetFlag', '', _field('_flag')),
    ('GetBorder', '', _field('_border')),
    ('GetUserData', '', _field('_userData')),
], plain=dict(__init__=_keep))


def _add(sizer, item, proportion=0, flag=0, border=0, userData=None):
    if isinstance(item, Window):
        if state(item)['containing_sizer'] is not None:
            raise PyAssertionError('Adding a window already in a sizer, detach it first!')
        state(item)['containing_sizer'] = sizer
    added = SizerItem(item=item, proportion=proportion, flag=flag, border=border,
                      userData=userData)
    sizer._items.append(added)
    return added


Sizer = _class('Sizer', Object, [
    ('Add', 'item:item, proportion:int=0, flag:int=0, border:int=0, userData=None', _add),
    ('AddSpacer', 'size:int', lambda sizer, size: _add(sizer, (size, size))),
    ('AddStretchSpacer', 'prop:int=1', lambda sizer, prop: _add(sizer, (0, 0), prop)),
    ('GetChildren', '', lambda sizer: list(sizer._items)),
    ('GetItemCount', '', lambda sizer: len(sizer._items)),
    ('GetContainingWindow', '', _field('_window')),
    ('Layout', '', _constant()),
    ('Fit', 'window', lambda sizer, window: _made(Size, -1, -1)),
])

BoxSizer = _class('BoxSizer', Sizer, [
    ('__init__', 'orient:orientation=HORIZONTAL',
     lambda sizer, orient: _keep(sizer, items=[], window=None, orient=orient)),
    ('GetOrientation', '', _field('_orient')),
])


# --------------------------------------------------------------------------
# Application and message boxes

_app = [None]


def _start_app(app, **arguments):
    _app[0] = app
    on_init = getattr(app, 'OnInit', None)
    if on_init is not None:
        on_init()


App = _class('App', EvtHandler, [
    ('__init__', 'redirect=False, filename=None, useBestVisual=False, clearSigInt=True',
     _start_app),
    ('MainLoop', '', _constant(0)),
    ('ExitMainLoop', '', _constant()),
])

GetApp = _recorded('GetApp', 'GetApp', '', lambda: _app[0], who='wx')

MessageBox = _recorded(
    'MessageBox', 'MessageBox', 'message:text, caption:text=MessageBoxCaptionStr, '
    'style:int=OK | CENTRE, parent=None, x:int=-1, y:int=-1',
    lambda **arguments: OK if message_box_answer is None else message_box_answer, who='wx')


# --------------------------------------------------------------------------
# Test helpers (not logged)

def type_into(box, text):
    """The user types text into the TextCtrl box (replacing its text)."""
    _change_value(box, text, None, True)


def fire(window, binder, event=None):
    """Deliver an event of binder from window; True if a handler took it."""
    if event is None:
        event = _event_for(window, binder)
    if binder.typeId == wxEVT_CLOSE_WINDOW:
        return _close(window, event)[0]
    return _send(window, event)


def point_at(button, inside=True):
    """The pointer enters (inside) or leaves the window button."""
    state(button)['under_pointer'] = bool(inside)
    return _send(button, _event_for(button, EVT_ENTER_WINDOW if inside else EVT_LEAVE_WINDOW))


def shown_bitmap(button):
    """The bitmap that the BitmapButton button shows right now."""
    bitmaps = state(button)['bitmaps']
    if state(button)['under_pointer'] and 'current' in bitmaps:
        return bitmaps['current']
    return bitmaps.get('label', NullBitmap)


# The names of this double that classic wxPython 2.8 lacks (its BitmapButton
# has SetBitmapHover and no SetBitmapCurrent; GetItemCount and the short event
# names came with 2.9): (class or None for the module, name).
NOT_IN_CLASSIC_2_8 = (
    [('BitmapButton', name) for name in ('SetBitmap', 'GetBitmap', 'SetBitmapCurrent', 'GetBitmapCurrent')]
    + [('Sizer', 'GetItemCount')]
    + [(None, name) for name in ('BU_NOTEXT', 'wxEVT_BUTTON', 'wxEVT_TEXT')])


class classic_2_8(object):
    """with wx.classic_2_8(): the names of NOT_IN_CLASSIC_2_8 are gone, as
    code run on classic wxPython 2.8 finds them; they come back on leaving."""

    def __enter__(self):
        module = globals()
        self._hidden = []
        for owner_name, name in NOT_IN_CLASSIC_2_8:
            owner = module[owner_name] if owner_name else None
            where = vars(owner) if owner is not None else module
            self._hidden.append((owner, name, where[name]))
            if owner is not None:
                delattr(owner, name)
            else:
                del module[name]
        return self

    def __exit__(self, *exc):
        for owner, name, value in self._hidden:
            if owner is not None:
                setattr(owner, name, value)
            else:
                globals()[name] = value
        return False
