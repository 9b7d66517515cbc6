# -*- coding: utf-8 -*-
"""Recording model library for the catalogue's tests.

Nothing is stored.  Every call the catalogue makes into the library is
appended, in call order, to the one list ``log``:

    ('ModelMeta', name, bases)       a class created by the models' metaclass
                                     (Model's own creation is not logged)
    (kind, args, kwargs)             a field constructor call, kind one of
                                     'CharField', 'FloatField',
                                     'BooleanField', 'ForeignKey'; args is the
                                     positional tuple, kwargs a copy of the
                                     keyword dict (values are the objects
                                     passed, not copies)
    ('Manager', args, kwargs)        a Manager() creation
    ('_', text)                     a call of ``translate``
    ('Model.__init__', instance, kwargs)
                                     the base initialiser, kwargs being the very
                                     dict it received
    ('Model.diccionarioTablaSqlite', instance, dict)
                                     the base row dictionary, the very dict
                                     returned
    ('Manager.get', model, kwargs)   a lookup on the manager bound to model

Clear the log with ``del log[:]``.

Knobs:
    translate(text)       returns u"T[" + text + u"]"; install it with
                          ``install_translation()`` (sets ``__builtin__._``).
    manager.answers    dict id -> object returned by manager.get(id=...);
                          each Manager has its own, empty at creation.  An id
                          that is not a key raises NotFound.

Model.__init__ refuses positional arguments (TypeError) and sets each keyword
as an attribute of the instance; ``id`` is None until given.  The base row
dictionary is a copy of the instance's attributes.
"""

import __builtin__

log = []


class NotFound(LookupError):
    """manager.get found no configured answer."""


def translate(text):
    log.append(('_', text))
    return u"T[" + text + u"]"


def install_translation():
    __builtin__._ = translate


class _Field(object):

    def __init__(self, *args, **kwargs):
        log.append((type(self).__name__, args, dict(kwargs)))
        self.args = args
        self.kwargs = kwargs
        self.max_length = kwargs.get('max_length')
        self.default = kwargs.get('default')
        self.verbose_name = kwargs.get('verbose_name')
        self.related_name = kwargs.get('related_name')


class CharField(_Field):
    pass


class FloatField(_Field):
    pass


class BooleanField(_Field):
    pass


class ForeignKey(_Field):

    def __init__(self, *args, **kwargs):
        super(ForeignKey, self).__init__(*args, **kwargs)
        self.to = args[0] if args else None


class Manager(object):

    def __init__(self, *args, **kwargs):
        log.append(('Manager', args, dict(kwargs)))
        self.model = None
        self.answers = {}

    def get(self, **kwargs):
        log.append(('Manager.get', self.model, kwargs))
        ident = kwargs.get('id')
        if ident not in self.answers:
            raise NotFound("no %s with id=%r" % (getattr(self.model, '__name__', None), ident))
        return self.answers[ident]


class ModelMeta(type):

    def __new__(mcs, name, bases, namespace):
        log.append(('ModelMeta', name, bases))
        cls = super(ModelMeta, mcs).__new__(mcs, name, bases, namespace)
        for value in namespace.values():
            if isinstance(value, Manager):
                value.model = cls
        return cls


class Model(object):
    __metaclass__ = ModelMeta

    id = None

    def __init__(self, *args, **kwargs):
        log.append(('Model.__init__', self, kwargs))
        if args:
            raise TypeError("Model.__init__ takes keyword arguments only")
        for name, value in kwargs.items():
            setattr(self, name, value)

    @property
    def diccionarioTablaSqlite(self):
        row = dict(vars(self))
        log.append(('Model.diccionarioTablaSqlite', self, row))
        return row


del log[:]
