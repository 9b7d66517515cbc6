# -*- coding: utf-8 -*-
"""Changes of the interpreter's state that the catalogue fuzzer makes between
calls, so that a shortcut which remembers what the interpreter does not (a
cache keyed by type version tags, a method looked up once, built-ins read
from the wrong frame) shows as a difference from plain Python.

A change is a step ("state", change) of a case, literal data like every
recipe of the fuzzer, and its description is the Python that makes it:

    ("clearcache",)                    sys._clear_type_cache()
    ("touch", [class, ...])            attribute look-ups on the classes, in
                                       order, so that they get version tags
                                       again (after a reset, in that order)
    ("replace", owner, attr, how, impl)
                                       owner.attr (Model's or a mixin's
                                       __init__ or diccionarioTablaSqlite, or
                                       the intruder's) replaced or deleted,
                                       through the type (how "set", "del")
                                       or behind its back in the type's own
                                       dict (how "behind", "delbehind"),
                                       which skips the modification notice
    ("bases", mixin, (name, ...))      mixin.__bases__ reassigned
    ("klass", index, model)            made[index].__class__ = model
    ("mro", model, where)              the model's metaclass becomes one
                                       whose mro() adds the intruder, a class
                                       that is not a base ("first", before
                                       Model, or "last" before object)
    ("trace", which)                   sys.settrace / sys.setprofile (or
                                       both) on with a recorder of the host's
                                       frames, or "off"
    ("builtins", [(name, action)...])  the calls of the following steps made
                                       from code with built-ins of its own
                                       (the real ones with these names bound
                                       as the namespace step's actions make
                                       them); None: from ordinary code again

Each side gets the same changes and undoes them when its run of the case
ends (`undo`), so that the next case starts from the state the library and
the module were loaded in; a change made behind the type's back is undone
the same way, then announced to the interpreter with an ordinary attribute
write.

The events of the host's frames while a recorder is on are compared: the
frames of the recording model library (by file) and of the case's own
objects (by code: CASE_CODE), never those of the plain rendering, whose
counterparts in our module are not Python frames.
"""
from __future__ import print_function

import __builtin__
import gc
import sys

MIXINS = ["Equipo", "Caldera", "Bdc"]
OWNERS = ["Model", "Model", "Model"] + MIXINS + ["Intruder"]
ATTRIBUTES = ["__init__", "diccionarioTablaSqlite"]
HOWS = ["set", "set", "set", "behind", "behind", "del", "delbehind"]
IMPLEMENTATIONS = ["log", "log", "only", "raise"]
NEW_BASES = [("Caldera", ("Bdc",)), ("Bdc", ("Caldera",)), ("Caldera", ("Equipo", "Intruder")),
             ("Bdc", ("Equipo", "Intruder")), ("Caldera", ("Bdc", "Intruder")), ("Equipo", ("object",))]
INTRUDER_PLACES = ["first", "first", "beforemodel", "last"]
TRACES = ["settrace", "setprofile", "both", "off"]
BUILTIN_NAMES = ["int", "super", "property", "getattr", "isinstance"]

# Code objects of the case's own Python: their frames' events are compared.
CASE_CODE = set()
# The name given to the code a step runs with built-ins of its own.
FRAMED_FILE = "<case>"
FRAMED_CALL = compile("__r = __f(*__a, **__k)", FRAMED_FILE, "exec")
FRAMED_CALL_ARGS = compile("__r = __f(*__a, args=__x, **__k)", FRAMED_FILE, "exec")


def case_code(function):
    """Marks a function as the case's own: its frames are host frames."""
    CASE_CODE.add(function.__code__)
    return function


class Boom(Exception):
    """What a pool object's special method or a replacement raises when told to."""


# ------------------------------------------------------------------ drawing

def draw_change(rng, models, draw_value, draw_namespace_action, module_names):
    """A state change; `draw_value` and `draw_namespace_action` are the
    fuzzer's drawers of value recipes and of namespace bindings."""
    kind = rng.randint(0, 99)
    if kind < 12:
        return ("clearcache",)
    if kind < 18:
        return ("touch", rng.sample(models + MIXINS + ["Model"], rng.randint(1, 4)))
    if kind < 48:
        owner = rng.choice(OWNERS)
        attribute = rng.choice(ATTRIBUTES)
        how = rng.choice(HOWS)
        if attribute == "diccionarioTablaSqlite" and rng.random() < 0.2:
            return ("replace", owner, attribute, how, ("value", draw_value(rng)))
        return ("replace", owner, attribute, how, (rng.choice(IMPLEMENTATIONS),))
    if kind < 55:
        mixin, bases = rng.choice(NEW_BASES)
        return ("bases", mixin, bases)
    if kind < 62:
        return ("klass", rng.randint(0, 3), rng.choice(models))
    if kind < 72:
        return ("mro", rng.choice(models), rng.choice(INTRUDER_PLACES))
    if kind < 88:
        return ("trace", rng.choice(TRACES))
    if rng.random() < 0.15:
        return ("builtins", None)
    names = rng.sample(module_names + BUILTIN_NAMES, rng.randint(1, 3))
    return ("builtins", [(name, ("logging",) if name in BUILTIN_NAMES and rng.random() < 0.7
                          else draw_namespace_action(rng)) for name in names])


# ---------------------------------------------------------------- the host

class Host(object):
    """What one side's run of a case has changed: the undo actions, the
    recorder's events, the globals of the code calls are made from."""

    def __init__(self, side, models):
        self.side = side
        self.models = models        # the recording model library
        self.undo = []
        self.events = []
        self.framed = None          # globals with own __builtins__, or None
        self._intruder = None
        self.canon = None
        self.recording = (None, None)   # what the case set with sys.settrace, sys.setprofile

    def intruder(self):
        """A class that is no base of any model, made afresh for each case:
        slots of its own none, so that it fits beside a mixin as a base."""
        if self._intruder is None:
            self._intruder = type("Intruder", (object,), {"__slots__": ()})
        return self._intruder

    def owner(self, name):
        if name == "Intruder":
            return self.intruder()
        if name == "Model":
            return self.models.Model
        if name == "object":
            return object
        return self.side.saved[name]

    def call(self, function, positional, mapping, args=None, with_args=False):
        """function(*positional, **mapping) (and args=args), made from the
        step's code: ordinary code, or code with built-ins of its own."""
        if self.framed is None:
            if with_args:
                return function(args=args, *positional, **mapping)
            return function(*positional, **mapping)
        scope = self.framed
        scope.update(__f=function, __a=positional, __k=mapping, __x=args)
        try:
            exec(FRAMED_CALL_ARGS if with_args else FRAMED_CALL, scope)
            return scope.pop("__r")
        finally:
            for name in ("__f", "__a", "__k", "__x", "__r"):
                scope.pop(name, None)

    def pause(self):
        """The recorder off (when the case turned it on)."""
        if self.recording != (None, None):
            sys.settrace(None)
            sys.setprofile(None)

    def resume(self):
        if self.recording != (None, None):
            sys.settrace(self.recording[0])
            sys.setprofile(self.recording[1])

    def finish(self):
        """Undoes every change, newest first."""
        self.pause()
        self.recording = (None, None)
        self.framed = None
        while self.undo:
            self.undo.pop()()
        self._intruder = None
        del self.events[:]


def _announce(cls):
    """Tells the interpreter that cls's dict changed (what an attribute
    write through the type does)."""
    setattr(cls, "_fz_announced", None)
    delattr(cls, "_fz_announced")


def _remember(host, cls, attribute):
    """Registers the undo of a change of cls.attribute: its dict entry put
    back as it was, then announced."""
    namespace = gc.get_referents(cls.__dict__)[0]
    absent = object()
    original = namespace.get(attribute, absent)

    def undo():
        if original is absent:
            namespace.pop(attribute, None)
        else:
            namespace[attribute] = original
        _announce(cls)
    host.undo.append(undo)
    return None if original is absent else original


def _replacement(host, where, owner, attribute, implementation, original, build):
    """What stands for owner.attribute: a function or property that logs
    and then calls the original (or the next class's, through super), does
    nothing, raises, or (a property's place) a plain value."""
    log = host.models.log
    kind = implementation[0]
    if kind == "value":
        return build(host.side, implementation[1], "replaced")
    if attribute == "__init__":
        @case_code
        def replaced_init(self, *args, **kwargs):
            log.append(("replaced", where, self, list(kwargs)))
            if kind == "raise":
                raise Boom(where)
            if kind == "log":
                if original is not None:
                    return original(self, *args, **kwargs)
                return super(owner, self).__init__(*args, **kwargs)
            return None
        return replaced_init

    @case_code
    def replaced_row(self):
        log.append(("replaced", where, self))
        if kind == "raise":
            raise Boom(where)
        if kind == "log":
            if original is not None:
                return original.__get__(self, type(self))
            return super(owner, self).diccionarioTablaSqlite
        return {"replaced": where}
    return property(replaced_row)


def _intruding_meta(host, cls, place):
    """A metaclass of cls's own whose mro() puts the intruder into the MRO."""
    intruder = host.intruder()

    @case_code
    def mro(klass):
        order = type.mro(klass)
        if intruder in order:
            return order
        if place == "first":
            order.insert(1, intruder)
        elif place == "beforemodel" and host.models.Model in order:
            order.insert(order.index(host.models.Model), intruder)
        else:
            order.insert(len(order) - 1, intruder)
        return order
    return type("IntrudingMeta", (type(cls),), {"mro": mro})


def _recorder(host):
    """The trace and profile function: events of the host's frames."""
    files = host.host_files

    @case_code
    def record(frame, event, arg):
        code = frame.f_code
        if code in CASE_CODE or code.co_filename in files:
            if event == "return":
                shown = host.canon(arg)
            elif event == "exception":
                shown = arg[0].__name__
            elif event.startswith("c_"):
                shown = getattr(arg, "__name__", "?")
            else:
                shown = None
            host.events.append((event, code.co_name, frame.f_lineno, shown))
            return record
        return None
    return record


def _logging_builtin(host, name):
    real = getattr(__builtin__, name)
    log = host.models.log

    @case_code
    def logging_builtin(*args, **kwargs):
        log.append(("builtin", name, len(args), sorted(kwargs)))
        return real(*args, **kwargs)
    logging_builtin.__name__ = name
    return logging_builtin


def apply(host, change, build, namespace_value):
    """Makes one change on host's side; what it returned, for the outcome.
    `namespace_value(side, action)` makes the object a namespace step binds."""
    kind = change[0]
    if kind == "clearcache":
        sys._clear_type_cache()
    elif kind == "touch":
        for name in change[1]:
            hasattr(host.owner(name), "_fz_absent")
    elif kind == "replace":
        _, owner_name, attribute, how, implementation = change
        owner = host.owner(owner_name)
        where = "%s.%s" % (owner_name, attribute)
        original = _remember(host, owner, attribute)
        if how in ("del", "delbehind"):
            if how == "del":
                delattr(owner, attribute)
            else:
                del gc.get_referents(owner.__dict__)[0][attribute]
        else:
            value = _replacement(host, where, owner, attribute, implementation, original, build)
            if how == "set":
                setattr(owner, attribute, value)
            else:
                gc.get_referents(owner.__dict__)[0][attribute] = value
    elif kind == "bases":
        mixin = host.owner(change[1])
        before = mixin.__bases__
        mixin.__bases__ = tuple(host.owner(name) for name in change[2])

        def undo_bases():
            mixin.__bases__ = before
        host.undo.append(undo_bases)
    elif kind == "klass":
        if not host.side.instances:
            return ("no instance",)
        instance = host.side.instances[change[1] % len(host.side.instances)]
        instance.__class__ = host.side.saved[change[2]]
    elif kind == "mro":
        cls = host.side.saved[change[1]]
        before = type(cls)
        cls.__class__ = _intruding_meta(host, cls, change[2])

        def undo_mro():
            cls.__class__ = before
            cls.__bases__ = cls.__bases__
        host.undo.append(undo_mro)
        cls.__bases__ = cls.__bases__
    elif kind == "trace":
        which = change[1]
        recorder = _recorder(host)
        host.recording = (recorder if which in ("settrace", "both") else None,
                          recorder if which in ("setprofile", "both") else None)
        sys.settrace(host.recording[0])
        sys.setprofile(host.recording[1])
    elif kind == "builtins":
        if change[1] is None:
            host.framed = None
        else:
            own = dict(vars(__builtin__))
            for name, action in change[1]:
                own[name] = (_logging_builtin(host, name) if action == ("logging",)
                             else namespace_value(host.side, action))
            host.framed = {"__builtins__": own, "__name__": "case"}
    else:
        raise ValueError("unknown state change %r" % (change,))
    return ("state",)


# ------------------------------------------------------------- describing

def _owner_source(name):
    return {"Model": "Model", "Intruder": "Intruder", "object": "object"}.get(name, "tc." + name)


def describe(change, value_source, namespace_source):
    """The change as Python lines (Model is the recording library's; the
    helpers named are described in catalogue.source)."""
    kind = change[0]
    if kind == "clearcache":
        return ["sys._clear_type_cache()"]
    if kind == "touch":
        return ["hasattr(%s, '_fz_absent')" % _owner_source(name) for name in change[1]]
    if kind == "replace":
        _, owner_name, attribute, how, implementation = change
        owner = _owner_source(owner_name)
        raw = "gc.get_referents(%s.__dict__)[0]" % owner
        if how == "del":
            return ["del %s.%s" % (owner, attribute)]
        if how == "delbehind":
            return ["del %s[%r]" % (raw, attribute)]
        if implementation[0] == "value":
            value = value_source(implementation[1])
        else:
            value = "replacement(%r, %r, %s)" % ("%s.%s" % (owner_name, attribute), implementation[0],
                                                 "vars(%s).get(%r)" % (owner, attribute))
        if how == "set":
            return ["%s.%s = %s" % (owner, attribute, value)]
        return ["%s[%r] = %s" % (raw, attribute, value)]
    if kind == "bases":
        bases = ", ".join(_owner_source(name) for name in change[2])
        return ["tc.%s.__bases__ = (%s,)" % (change[1], bases)]
    if kind == "klass":
        return ["made[%d %% len(made)].__class__ = tc.%s" % (change[1], change[2])]
    if kind == "mro":
        cls = "tc." + change[1]
        return ["%s.__class__ = intruding_meta(type(%s), Intruder, %r)" % (cls, cls, change[2]),
                "%s.__bases__ = %s.__bases__" % (cls, cls)]
    if kind == "trace":
        which = change[1]
        return ["sys.settrace(%s)" % ("host_events" if which in ("settrace", "both") else "None"),
                "sys.setprofile(%s)" % ("host_events" if which in ("setprofile", "both") else "None")]
    if change[1] is None:
        return ["# the following calls from ordinary code again"]
    bindings = ", ".join("%s=%s" % (name, "logging(__builtin__.%s)" % name if action == ("logging",)
                                    else namespace_source(action)) for name, action in change[1])
    return ["own = dict(vars(__builtin__), %s)" % bindings]
