# -*- coding: utf-8 -*-
"""What a module declares, as data that two builds of it (or a build and its
plain rendering) can be compared by: every name of its namespace and every
class it defines, with the body's names, each bound value described by what
it is (a field by its kind and its arguments in the order the field saw
them, a manager by its model, a function by its name and defaults, a text as
the text it is).

Values are described, never kept: the description is literal data (tuples,
lists, texts, numbers), so that it can cross from a worker process and be
shown. Objects are named, not shown: the module's own classes as
("class", "<own>.Name") whatever the module is called, anything else by its
module and name or, failing that, by its type.
"""
import types

OWN = "<own>"
# Names every module has that say where it was loaded from, not what it
# declares; the descriptors every class statement makes.
SKIPPED_MODULE_NAMES = frozenset(["__builtins__", "__file__", "__name__", "__package__", "__path__"])
SKIPPED_CLASS_NAMES = frozenset(["__dict__", "__weakref__"])
DEPTH = 6


def _qualified(obj):
    return "%s.%s" % (getattr(obj, "__module__", None), getattr(obj, "__name__", "?"))


class Describer(object):
    """Descriptions of the values one module binds; `fields` names the
    model library's field classes (described by their arguments)."""

    def __init__(self, module, fields=()):
        self.module = module
        self.name = module.__name__
        self.fields = tuple(fields)

    def own(self, obj):
        return isinstance(obj, type) and obj.__module__ == self.name and \
            vars(self.module).get(obj.__name__) is obj

    def __call__(self, value, depth=0):
        if depth > DEPTH:
            return ("...",)
        kind = type(value)
        if value is None or kind in (bool, int, long, str, unicode):
            return (kind.__name__, value)
        if kind is float:
            return ("float", repr(value))
        if kind in (list, tuple):
            return (kind.__name__, [self(item, depth + 1) for item in value])
        if kind is dict:
            # in iteration order: the order a callee meets its keywords in
            return ("dict", [(self(key, depth + 1), self(item, depth + 1)) for key, item in value.items()])
        if self.own(value):
            return ("class", "%s.%s" % (OWN, value.__name__))
        if isinstance(value, type) or kind is types.ClassType:
            return ("class", _qualified(value))
        if kind is types.ModuleType:
            return ("module", value.__name__)
        if self.fields and isinstance(value, self.fields):
            if hasattr(value, "args") and hasattr(value, "kwargs"):
                # a recording field: the arguments as its constructor got them
                return ("field", kind.__name__, self(value.args, depth + 1), self(value.kwargs, depth + 1))
            # another library's field: what it keeps of them
            return ("field", kind.__name__, [(name, self(item, depth + 1))
                                             for name, item in sorted(vars(value).items())])
        if isinstance(value, property):
            return ("property", self(value.fget, depth + 1))
        if hasattr(value, "func_name") and hasattr(value, "func_defaults"):
            # a def of Python code or of an extension module alike
            return ("function", value.func_name, self(value.func_defaults, depth + 1))
        if kind.__name__ == "Manager":
            return ("manager", self(getattr(value, "model", None), depth + 1))
        if callable(value) and hasattr(value, "__name__"):
            return ("callable", _qualified(value))
        return ("object", kind.__name__)

    def namespace(self):
        names = sorted(name for name in vars(self.module) if name not in SKIPPED_MODULE_NAMES)
        return [(name, self(vars(self.module)[name])) for name in names]

    def classes(self):
        """(name, bases, [(name, value)...]) of each class of the module's own,
        by name; a class's __module__ is its own module's or named."""
        found = []
        for name in sorted(vars(self.module)):
            cls = vars(self.module)[name]
            if not self.own(cls) or cls.__name__ != name:
                continue
            body = []
            for attribute in sorted(vars(cls)):
                if attribute in SKIPPED_CLASS_NAMES:
                    continue
                value = vars(cls)[attribute]
                if attribute == "__module__" and value == self.name:
                    body.append((attribute, ("module name", OWN)))
                else:
                    body.append((attribute, self(value)))
            found.append((name, [self(base) for base in cls.__bases__], body))
        return found


def describe(module, fields=(), import_log=None):
    """The module's declarations: its namespace, its classes and, when given,
    what the library logged while the module was imported."""
    describer = Describer(module, fields)
    declarations = [("namespace", describer.namespace()), ("classes", describer.classes())]
    if import_log is not None:
        declarations.append(("import", [describer(entry) for entry in import_log]))
    return declarations


def lines(declarations):
    """The declarations as text lines, one a name, each saying where it is
    (module name, Class.name, import #n), for the side-by-side view."""
    shown = []
    for part, items in declarations:
        if part == "namespace":
            shown += ["%s = %s" % (name, show(value)) for name, value in items]
        elif part == "classes":
            for name, bases, body in items:
                shown.append("class %s(%s)" % (name, ", ".join(show(base) for base in bases)))
                shown += ["%s.%s = %s" % (name, attribute, show(value)) for attribute, value in body]
        else:
            shown += ["import #%d: %s" % (number, show(entry)) for number, entry in enumerate(items, 1)]
    return shown


def show(value):
    """A description (or any canonical form of the fuzzers: (type name,
    value) pairs, tagged tuples) as short readable text."""
    if not isinstance(value, tuple) or not value or not isinstance(value[0], str):
        return repr(value)
    tag = value[0]
    if tag in ("str", "unicode", "int", "long", "bool", "NoneType") and len(value) == 2:
        return repr(value[1])
    if tag == "float" and len(value) == 2:
        return str(value[1])
    if tag in ("list", "tuple") and len(value) == 2 and isinstance(value[1], list):
        items = ", ".join(show(item) for item in value[1])
        return "[%s]" % items if tag == "list" else "(%s%s)" % (items, "," if len(value[1]) == 1 else "")
    if tag == "dict" and isinstance(value[-1], list):
        label = "%s " % value[1] if len(value) == 3 else ""
        return "%s{%s}" % (label, ", ".join("%s: %s" % (show(k), show(v)) for k, v in value[-1]))
    if tag == "field" and len(value) == 3:
        return "%s(%s)" % (value[1], ", ".join("%s=%s" % (name, show(item)) for name, item in value[2]))
    if tag == "field" and len(value) == 4:
        arguments = [show(item) for item in value[2][1]]
        arguments += ["%s=%s" % (show(k)[1:-1] if k[0] == "str" else show(k), show(v)) for k, v in value[3][1]]
        return "%s(%s)" % (value[1], ", ".join(arguments))
    if tag in ("class", "module", "callable", "object", "pool", "instance", "type"):
        return "<%s %s>" % (tag, " ".join(show(item) if isinstance(item, tuple) else str(item)
                                         for item in value[1:]))
    return "%s(%s)" % (tag, ", ".join(show(item) if isinstance(item, tuple) else repr(item)
                                      for item in value[1:]))
