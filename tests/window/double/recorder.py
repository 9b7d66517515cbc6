# -*- coding: utf-8 -*-
"""One ordered log shared by every recording double of the window tests.

The `wx` double (wx.py beside this file), the recording host modules under
host/Quimbra/ and the opening-window double (app_objects.py) all append to the
single list `log`, so that a test sees the exact interleaving of toolkit
calls and host calls.

Entry format
------------
Each entry is an `Entry`: a 4-tuple

    (who, method, args, kwargs)

- who:    the label of the object called. Objects are labelled on their first
          call as "<ClassName>#<n>", n counting from 1 per class name since the
          last reset() (e.g. "MiTextCtrl#1", "Bitmap#3"); module-level
          functions use the module's short name ("wx", "otrasFunciones",
          "idiomaComplemento", "funcionesRelacionZelqua"); a test may give an
          object its own label with label_as().
- method: the method or function name as called ("__init__", "Bind",
          "MessageBox"...). Attribute traffic on recording objects is logged
          as "getattr" with args (name,) and "setattr" with args (name, value).
- args:   the positional arguments as passed (without self), a tuple.
- kwargs: the keyword arguments as passed, a dict (Python 2 keeps no order).
          Arguments are kept by reference: a list logged and changed later
          shows its later content.

An entry compares equal to the plain tuple of its four fields; the object
called is also available as `entry.obj` (None for module functions).

Knobs
-----
- on_call(method, action, who=None, times=None): run action(entry) right
  after a matching call is logged and before the call does anything else.
- fail(method, exception=None, who=None, times=None): make a matching call
  raise (it is logged first).
- silenced(): a context in which nothing is logged and no knob fires.

RecordedAttributes is a base class for recording objects whose attribute
writes are to be logged.

`who` in the knobs matches an entry whose label equals it, whose class part
(the label before "#") equals it, or whose object is it.
"""

import contextlib

__all__ = ['log', 'Entry', 'record', 'label', 'given_label', 'label_as', 'clear_log',
           'reset', 'on_call', 'fail', 'silenced', 'calls',
           'summary', 'on_reset', 'RecordedAttributes']

log = []

_labels = {}       # id(obj) -> (obj, label); keeps objects alive
_counters = {}     # class name -> last number given
_hooks = []        # [method, who, action, times left]
_on_reset = []     # callables run by reset()
_silenced = [0]


class Entry(tuple):
    """A log entry: (who, method, args, kwargs), with .obj besides."""

    def __new__(cls, who, method, args, kwargs, obj=None):
        entry = tuple.__new__(cls, (who, method, args, kwargs))
        entry.obj = obj
        return entry

    who = property(lambda self: self[0])
    method = property(lambda self: self[1])
    args = property(lambda self: self[2])
    kwargs = property(lambda self: self[3])

    def __repr__(self):
        return 'Entry(%r, %r, %r, %r)' % tuple(self)


def label(obj):
    """The label of obj; a string stands for itself."""
    if isinstance(obj, basestring):
        return obj
    pair = _labels.get(id(obj))
    if pair is not None and pair[0] is obj:
        return pair[1]
    klass = type(obj).__name__
    number = _counters.get(klass, 0) + 1
    _counters[klass] = number
    text = '%s#%d' % (klass, number)
    _labels[id(obj)] = (obj, text)
    return text


def given_label(obj):
    """The label obj already has, or None (gives none)."""
    pair = _labels.get(id(obj))
    return pair[1] if pair is not None and pair[0] is obj else None


def label_as(obj, text):
    """Give obj the label text from now on."""
    _labels[id(obj)] = (obj, text)
    return obj


def _matches(who, entry):
    if who is None:
        return True
    if isinstance(who, basestring):
        return entry.who == who or entry.who.split('#')[0] == who
    return entry.obj is who


def record(obj, method, args=(), kwargs=None):
    """Log one call and run the knobs that match it.

    obj is the object called, or a string for a module function.
    Returns the entry, or None inside silenced().
    """
    if _silenced[0]:
        return None
    who = label(obj)
    entry = Entry(who, method, tuple(args), dict(kwargs or {}),
                  None if isinstance(obj, basestring) else obj)
    log.append(entry)
    for hook in list(_hooks):
        h_method, h_who, action, times = hook
        if h_method != method or not _matches(h_who, entry):
            continue
        if times is not None:
            if times <= 0:
                continue
            hook[3] = times - 1
        action(entry)
    return entry


def on_call(method, action, who=None, times=None):
    """Run action(entry) on each matching call (at most `times` times)."""
    _hooks.append([method, who, action, times])


def fail(method, exception=None, who=None, times=None):
    """Make each matching call raise exception (at most `times` times)."""
    def raise_it(entry):
        if exception is None:
            raise RuntimeError('forced failure of %s.%s'
                               % (entry.who, entry.method))
        raise exception
    on_call(method, raise_it, who, times)


@contextlib.contextmanager
def silenced():
    """Nothing is logged and no knob fires inside."""
    _silenced[0] += 1
    try:
        yield
    finally:
        _silenced[0] -= 1


def clear_log():
    """Empty the log; labels, knobs and object state stay."""
    del log[:]


def on_reset(function):
    """Have reset() also call function (used by the doubles' own state)."""
    _on_reset.append(function)
    return function


def reset():
    """Empty the log and forget labels, counters and knobs."""
    del log[:]
    _labels.clear()
    _counters.clear()
    del _hooks[:]
    _silenced[0] = 0
    for function in _on_reset:
        function()


def calls(who=None, method=None):
    """The entries for who (matched as in the knobs) and/or method."""
    return [e for e in log
            if (method is None or e.method == method) and _matches(who, e)]


def summary(start=0):
    """(who, method) of each entry from index start, for order checks."""
    return [(e.who, e.method) for e in log[start:]]


class RecordedAttributes(object):
    """Base of recording objects whose public attribute writes are logged
    as "setattr" entries (names starting with "_" are not)."""

    def __repr__(self):
        return '<%s>' % (given_label(self) or type(self).__name__)

    def __setattr__(self, name, value):
        if not name.startswith('_'):
            record(self, 'setattr', (name, value))
        object.__setattr__(self, name, value)
