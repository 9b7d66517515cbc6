# -*- coding: utf-8 -*-
"""The plain-Python rendering of the catalogue (plain/tablasCatalogo.py),
imported beside the module over the same recording library, must declare
and do the same: the import log call for call, the namespace and the class
bodies, and a table of calls compared by what the library saw, the result
and the exception's type and text. The benchmark measures against that
rendering, so it must not drift from the module."""
import imp
import os
import sys
import types

from fixture import IMPORT_LOG, TestCase, models, tc
import pyxtest

PLAIN_PATH = os.path.join(pyxtest.REPO, "plain", "tablasCatalogo.py")

del models.log[:]
plain = imp.load_source("plain_tablasCatalogo", PLAIN_PATH)
PLAIN_IMPORT_LOG = list(models.log)

CATALOGUE_CLASSES = [name for name in vars(tc) if isinstance(vars(tc)[name], type)]
MODULES = (tc, plain)


def normal(value, module):
    """The value with the module's classes, its instances and the objects
    it made at import replaced by names, so that the two sides compare."""
    if isinstance(value, type) and vars(module).get(value.__name__) is value:
        return ("class", value.__name__)
    if type(value).__name__ in CATALOGUE_CLASSES and type(value).__module__ == tc.__name__:
        return ("instance", type(value).__name__)
    if isinstance(value, models._Field):
        return (type(value).__name__, normal(value.args, module), normal(value.kwargs, module))
    if isinstance(value, dict):
        return ("dict", type(value), sorted((normal(k, module), normal(v, module)) for k, v in value.items()))
    if isinstance(value, (tuple, list)):
        return (type(value), [normal(v, module) for v in value])
    return value


def outcome(module, call):
    """What `call(module)` returns or raises, and what the library saw."""
    del models.log[:]
    try:
        result = ("result", normal(call(module), module))
    except Exception as exc:
        result = ("raised", type(exc), str(exc))
    return result, normal(list(models.log), module)


MANUFACTURER = object()
PUMP = {"fabricante": "7", "esBdCDomestica": "1", "esBdCTerciario": "0", "depositoIntegrado": True}


def stored(name, **fields):
    """An instance of one of the module's models with these attributes,
    made without its initialiser."""
    def make(m):
        instance = object.__new__(getattr(m, name))
        vars(instance).update(fields)
        return instance
    return make


class Maker(object):
    """A manufacturer reference with an id."""
    id = 7


class Text(unicode):
    def __int__(self):
        return 3

    def __unicode__(self):
        return u"texto"


class Reversed(unicode):
    """A text whose type answers `%` from the right: asked before the
    pattern's own formatting, as for any subtype of the pattern's type."""
    def __rmod__(self, pattern):
        return u"rmod"


class Shown(object):
    """Not a text: its __rmod__ is never asked, the pattern formats it."""
    def __rmod__(self, pattern):
        return u"rmod"

    def __unicode__(self):
        return u"shown"


def big_row(**changes):
    """A row of many keys, some deleted again, with what the heat pumps and
    ventilation units need."""
    row = dict(("campo%d" % i, i) for i in range(60))
    row.update(fabricante="7", esBdCDomestica="1", esBdCTerciario="0", depositoIntegrado=True, controlByPass="1")
    for i in range(0, 60, 3):
        del row["campo%d" % i]
    row.update(changes)
    return row


# int() of every form an id can take, exact or not
IDS = ["12", " 12 ", "+12", "1\x002", "99999999999999999999", "", "zz", u"12", u"\u0661\u0662", u"1\x002",
       u"doce", 12.7, True, [1]]

CALLS = [lambda m, given=given: m.CalderaGasoil(fabricante=given) for given in IDS] + [
    # what is called, on each side
    lambda m: m.CalderaGasoil(fabricante="12", nombreEquipo=u"caldera", potencia=24.0),
    lambda m: m.CalderaGasNatural(fabricante=12.7),
    lambda m: m.CalderaBiomasa(fabricante="doce"),
    lambda m: m.SolarTermica(fabricante=3),
    lambda m: m.SistemaHibrido(fabricante=u"", listadoCOP=[1.0] * 6),
    lambda m: m.CalderaGasoil(),
    lambda m: m.BombaDeCalor(**big_row()),
    lambda m: m.Ventilacion(**big_row(controlByPass=u"1")),
    lambda m: m.Aerotermia(**big_row(fabricante=None, lista=[1.0])),
    lambda m: m.CalderaGasoil(**big_row(fabricante=[1])),
    lambda m: m.CalderaGasoil(fabricante=Text(u"12")),
    lambda m: m.SolarTermica(fabricante=12L),
    lambda m: m.CalderaGasoil(1),
    lambda m: m.CalderaGasoil.__init__(1),
    lambda m: m.BombaDeCalor(**PUMP),
    lambda m: m.Aerotermia(fabricante="7", esBdCDomestica=u"1", esBdCTerciario=1.0, depositoIntegrado="si"),
    lambda m: m.AerotermiaACS(fabricante="7", esBdCDomestica="1"),
    lambda m: m.Ventilacion(fabricante=None, controlByPass="1"),
    lambda m: m.Ventilacion(controlByPass=True),
    lambda m: m.Ventilacion(fabricante="7"),
    lambda m: m.Fabricante(nombre=u"Marca", imagen="C:\\imagenes/marca.png"),
    lambda m: m.Fabricante(imagen=None),
    lambda m: m.Fabricante(1),
    lambda m: m.VersionActual({"version": 2.0}, version=1.0),
    lambda m: m.VersionActual(args={}, version=3.0),
    lambda m: m.VersionActual(version=4.0),
    lambda m: m.VersionActual(1, 2),
    lambda m: unicode(stored("CalderaGasoil", nombreEquipo="caldera")(m)),
    lambda m: unicode(stored("Fabricante", nombre=u"Marca")(m)),
    lambda m: unicode(stored("Ventilacion", nombreEquipo=5)(m)),
    lambda m: unicode(stored("Fabricante", nombre=Text(u"t"))(m)),
    lambda m: [type(t) for t in [unicode(stored("Ventilacion", nombreEquipo=u"")(m))]],
    lambda m: unicode(stored("CalderaGasoil", nombreEquipo=u"\xe9" * 150)(m)),
    lambda m: unicode(stored("CalderaGasoil", nombreEquipo=Reversed(u"t"))(m)),
    lambda m: unicode(stored("CalderaGasoil", nombreEquipo=Shown())(m)),
    lambda m: stored("BombaDeCalor", id=3, fabricante=Maker(), potencia=1.0)(m).diccionarioTablaSqlite,
    lambda m: stored("Fabricante", id=7, nombre=u"Marca")(m).diccionarioTablaSqlite,
    lambda m: stored("SolarTermica", id=3, fabricante=None)(m).diccionarioTablaSqlite,
]


class PlainRenderingTest(TestCase):

    def setUp(self):
        for module in MODULES:
            answers = module.Fabricante.objects.answers
            saved = dict(answers)
            answers.update({12: MANUFACTURER, 7: "siete", 3: "tres", 1: "uno", 99999999999999999999: "grande"})
            self.addCleanup(lambda answers=answers, saved=saved: (answers.clear(), answers.update(saved)))

    def test_the_import_logs_agree_call_for_call(self):
        # entry by entry, so that a field or text left out on one side shows
        # as the first entry that differs
        end = "(the log ends here)"
        for number in range(max(len(IMPORT_LOG), len(PLAIN_IMPORT_LOG))):
            ours = normal(IMPORT_LOG[number], tc) if number < len(IMPORT_LOG) else end
            theirs = normal(PLAIN_IMPORT_LOG[number], plain) if number < len(PLAIN_IMPORT_LOG) else end
            self.assertEqual(ours, theirs, "entry %d of the import log: the module's, then the plain rendering's"
                             % number)

    def test_the_namespaces_and_class_bodies_agree(self):
        own = lambda module: sorted(k for k in vars(module) if k not in ("__file__", "__builtins__", "__package__"))
        self.assertEqual(own(plain), own(tc))
        self.assertEqual(plain.__name__, tc.__name__)
        self.assertEqual(plain.__doc__, tc.__doc__)
        for name in CATALOGUE_CLASSES:
            ours, theirs = getattr(tc, name), getattr(plain, name)
            self.assertEqual([b.__name__ for b in theirs.__bases__], [b.__name__ for b in ours.__bases__], name)
            self.assertEqual([c.__name__ for c in theirs.__mro__], [c.__name__ for c in ours.__mro__], name)
            self.assertEqual(type(theirs).__name__, type(ours).__name__, name)
            self.assertEqual(sorted(vars(theirs)), sorted(vars(ours)), name)
            for attribute, value in vars(ours).items():
                other = vars(theirs)[attribute]
                if isinstance(value, (types.FunctionType, property)) or callable(value):
                    self.assertEqual(type(other) is property, type(value) is property, (name, attribute))
                elif attribute not in ("objects", "__dict__", "__weakref__"):
                    self.assertEqual(normal(other, plain), normal(value, tc), (name, attribute))

    def test_a_display_text_is_a_new_object_as_percent_makes_it(self):
        for name in [u"", u"a", u"\xe9", u"caldera", u"x" * 101, u"\u20ac" * 250]:
            same = [unicode(stored("CalderaGasoil", nombreEquipo=name)(m)) is name for m in MODULES]
            self.assertEqual(same[0], same[1], repr(name))

    def test_odd_bases_agree(self):
        class Row(property):
            pass

        def keep(self, **kwargs):
            models.log.append(("kept", sorted(kwargs)))

        odd = [
            # attribute of the base model, what stands there for this case
            ("diccionarioTablaSqlite", property()),
            ("diccionarioTablaSqlite", Row(lambda self: {"sub": 1})),
            ("diccionarioTablaSqlite", property(dict)),
            ("__init__", staticmethod(keep)),
            ("__init__", classmethod(keep)),
            ("__init__", object.__init__),
        ]
        calls = [
            lambda m: stored("BombaDeCalor", id=3, fabricante=Maker())(m).diccionarioTablaSqlite,
            lambda m: stored("Fabricante", id=7)(m).diccionarioTablaSqlite,
            lambda m: m.CalderaGasoil(fabricante=u"7", modelo=u"m"),
            lambda m: m.VersionActual({"version": 1.0}),
        ]
        for attribute, replacement in odd:
            original = vars(models.Model)[attribute]
            setattr(models.Model, attribute, replacement)
            try:
                for number, call in enumerate(calls):
                    self.assertEqual(outcome(plain, call), outcome(tc, call), (attribute, replacement, number))
            finally:
                setattr(models.Model, attribute, original)

    def test_bases_changed_between_calls_agree(self):
        # The base's attribute is found once and reused while no class of the
        # MRO changes: every change below must show on the very next call.
        def keep(self, **kwargs):
            models.log.append(("kept", sorted(kwargs)))

        boiler = lambda m: m.CalderaGasoil(fabricante=u"7", modelo=u"m")
        row = lambda m: stored("CalderaGasoil", id=3, fabricante=Maker())(m).diccionarioTablaSqlite
        changes = [
            # class of the module, attribute, what it gains
            ("Equipo", "__init__", keep),
            ("Caldera", "__init__", keep),
            ("Equipo", "diccionarioTablaSqlite", property(lambda self: {"equipo": 1})),
        ]
        for owner, attribute, gained in changes:
            for call in (boiler, row, boiler, row):  # found and kept before the change
                self.assertEqual(outcome(plain, call), outcome(tc, call), (owner, attribute))
            for module in MODULES:
                setattr(getattr(module, owner), attribute, gained)
            try:
                for call in (boiler, row):
                    self.assertEqual(outcome(plain, call), outcome(tc, call), (owner, attribute, "gained"))
            finally:
                for module in MODULES:
                    delattr(getattr(module, owner), attribute)
            for call in (boiler, row):
                self.assertEqual(outcome(plain, call), outcome(tc, call), (owner, attribute, "lost"))

    def test_manufacturers_of_every_make_agree(self):
        # The row reads `fabricante.id` as LOAD_ATTR does, whatever the
        # manufacturer's class and instance dict hold.
        class Key(str):
            """A key equal in hash to "id" whose comparison raises."""
            __hash__ = str.__hash__

            def __eq__(self, other):
                raise ValueError("compared")

        class Slotted(object):
            __slots__ = ("id",)

        class Named(str):
            pass

        class Method(object):
            def id(self):
                return 1

        class Fallback(object):
            def __getattr__(self, name):
                return name

        def made(cls, fields=(), *args):
            instance = cls(*args)
            vars(instance).update(fields)
            return instance

        slotted = Slotted()
        slotted.id = 3
        manufacturers = [
            made(Maker),                                  # the class's id
            made(Maker, {"id": 9}),                       # the instance's
            made(Maker, {"id": 9, 1: "not a str"}),       # the dict's generic look-up
            made(Maker, {Key("id"): 5}),                  # compared, fails, not found: the class's
            made(Named, {"id": 4}, "x"),                  # a dict past the variable part
            made(Method, {"id": 6}),                      # shadows a method
            made(Method),                                 # the bound method itself
            made(Fallback),
            slotted,
            Slotted(),                                    # an empty slot
            object(),                                     # none at all
        ]
        for number, manufacturer in enumerate(manufacturers):
            call = lambda m: stored("CalderaGasoil", id=3, fabricante=manufacturer)(m).diccionarioTablaSqlite
            self.assertEqual(outcome(plain, call), outcome(tc, call), number)

    def test_managers_of_every_make_agree(self):
        # Fabricante.objects.get(id=...) is called as the bound method would
        # be, whatever the manager is and wherever its `get` stands.
        class Plain(object):
            def get(self, **filters):
                models.log.append(("get", type(self).__name__, sorted(filters.items())))
                return MANUFACTURER

        class Shadowed(Plain):
            pass

        class Static(object):
            get = staticmethod(lambda **filters: ("static", sorted(filters.items())))

        class Refusing(Plain):
            def get(self, nombre):
                return nombre

        class Watched(Plain):
            def __getattribute__(self, name):
                models.log.append(("read", name))
                return object.__getattribute__(self, name)

        class Classic:
            def get(self, **filters):
                return ("classic", sorted(filters.items()))

        shadowed = Shadowed()
        shadowed.get = lambda **filters: ("instance", sorted(filters.items()))
        managers = [Plain(), shadowed, Static(), Refusing(), Watched(), Classic()]
        call = lambda m: m.CalderaGasoil(fabricante=u"7", modelo=u"m")
        originals = [vars(module.Fabricante)["objects"] for module in MODULES]
        try:
            for number, manager in enumerate(managers):
                for module in MODULES:
                    module.Fabricante.objects = manager
                self.assertEqual(outcome(plain, call), outcome(tc, call), number)
        finally:
            for module, original in zip(MODULES, originals):
                module.Fabricante.objects = original

    def test_recursion_count_is_left_as_found(self):
        # The layer calls the library's defs itself: the interpreter's
        # recursion count must come back to where it was, failures included,
        # and the limit must hold there as it does for a call in Python.
        def depth_reached(depth=0):
            try:
                return depth_reached(depth + 1)
            except RuntimeError:
                return depth

        def refuse(self, **kwargs):
            raise ValueError("no")

        before = depth_reached()
        original = vars(models.Model)["__init__"]
        for replacement in (original, refuse):
            models.Model.__init__ = replacement
            try:
                for _ in range(200):
                    for call in (lambda: tc.CalderaGasoil(fabricante=u"7"), lambda: tc.VersionActual(version=1.0),
                                 lambda: stored("Fabricante", id=7)(tc).diccionarioTablaSqlite,
                                 lambda: tc.Fabricante(imagen=u"a/b.png")):
                        try:
                            call()
                        except ValueError:
                            pass
            finally:
                models.Model.__init__ = original
        self.assertEqual(before, depth_reached())

        def deep(module, depth):
            if depth:
                return deep(module, depth - 1)
            return module.CalderaGasoil(fabricante=u"7")

        limit = sys.getrecursionlimit()
        for module in MODULES:
            self.assertRaises(RuntimeError, deep, module, limit)

    def test_calls_agree(self):
        for number, call in enumerate(CALLS):
            self.assertEqual(outcome(plain, call), outcome(tc, call), "call %d" % number)
