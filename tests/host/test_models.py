# -*- coding: utf-8 -*-
"""The host's model library stand-in, on throwaway models and a temporary
SQLite file."""

import os
import shutil
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "standins", "host"))

from Quimbra.librerias.miDjangoModel_v124.models import (  # noqa: E402
    Model, Manager, ForeignKey, CharField, FloatField, BooleanField,
    ErrorModelo, ObjetoNoExiste)


class Brand(Model):
    objects = Manager()
    nombre = CharField(max_length=50, default='')
    nombreTabla = u"test_Brand"


class Base(object):
    marca = ForeignKey(Brand, verbose_name=u"Marca", related_name="%(class)s")
    nombreEquipo = CharField(max_length=500, verbose_name=u"Nombre")
    precio = FloatField(verbose_name=u"Precio (€)")


class Middle(Base):
    activo = BooleanField(verbose_name=u"Activo", default=False)
    serie = CharField(max_length=500, verbose_name=u"Serie", default=[0.0] * 3)


class Appliance(Model, Middle):
    """Model first among the bases; keeps what its initialiser receives."""
    objects = Manager()
    imagen = CharField(max_length=5000, default='')
    nombreTabla = u"test_Appliance"
    received = []

    def __init__(self, **kwargs):
        Appliance.received.append(dict(kwargs))
        super(Appliance, self).__init__(**kwargs)


class ApplianceMixinFirst(Middle, Model):
    objects = Manager()
    imagen = CharField(max_length=5000, default='')
    nombreTabla = u"test_ApplianceMixinFirst"


class Labelled(Model):
    """Overrides the row dictionary, as the catalogue's models do."""
    objects = Manager()
    nombre = CharField(max_length=50)
    nombreTabla = u"test_Labelled"

    @property
    def diccionarioTablaSqlite(self):
        row = super(Labelled, self).diccionarioTablaSqlite
        row["nombre"] = u"desde la propiedad"
        return row


MODELS = (Brand, Appliance, ApplianceMixinFirst, Labelled)
APPLIANCE_ORDER = ["marca", "nombreEquipo", "precio", "activo", "serie", "imagen"]


class DeclarationTest(unittest.TestCase):

    def test_mixin_fields_in_declaration_order_whatever_the_order_of_bases(self):
        for model in (Appliance, ApplianceMixinFirst):
            self.assertEqual([n for n, _ in model.campos()], APPLIANCE_ORDER, model.__name__)
        self.assertIs(type(Middle), type)

    def test_fields_keep_their_arguments(self):
        fields = dict(Appliance.campos())
        self.assertIs(fields["marca"].to, Brand)
        self.assertEqual(fields["marca"].related_name, "%(class)s")
        self.assertEqual(fields["precio"].verbose_name, u"Precio (€)")
        self.assertEqual(fields["serie"].max_length, 500)
        self.assertIs(fields["serie"], Middle.__dict__["serie"])

    def test_a_subclass_may_hide_an_inherited_field(self):
        class WithoutPrice(Appliance):
            precio = None
        self.assertNotIn("precio", dict(WithoutPrice.campos()))

    def test_id_cannot_be_a_field(self):
        with self.assertRaises(ErrorModelo):
            class WithId(Model):
                id = FloatField()

    def test_model_has_no_table(self):
        with self.assertRaises(ErrorModelo):
            Model.crearTabla()


class InstanceTest(unittest.TestCase):

    def test_defaults(self):
        a, b = Appliance(), Appliance()
        self.assertEqual(
            (a.id, a.marca, a.nombreEquipo, a.precio, a.activo, a.serie, a.imagen),
            (None, None, None, None, False, [0.0, 0.0, 0.0], ''))
        a.serie.append(9.0)
        self.assertEqual(b.serie, [0.0, 0.0, 0.0])
        self.assertEqual(dict(Appliance.campos())["serie"].default, [0.0, 0.0, 0.0])

    def test_refused_arguments(self):
        with self.assertRaisesRegexp(TypeError, "'potencia'"):
            Appliance(nombreEquipo=u"x", potencia=3.0)
        with self.assertRaises(TypeError):
            Brand(u"posicional")

    def test_row_dictionary(self):
        brand = Brand(id=4)
        cases = [
            # marca given as      stored under "marca"
            (brand, 4),
            (u"7", u"7"),
            (None, None),
        ]
        for value, expected in cases:
            a = Appliance(id=2, marca=value, nombreEquipo=u"n", activo=True)
            row = a.diccionarioTablaSqlite
            self.assertEqual(row, {"id": 2, "marca": expected, "nombreEquipo": u"n",
                                    "precio": None, "activo": True,
                                    "serie": [0.0, 0.0, 0.0], "imagen": ''})
            self.assertIsNot(row, a.diccionarioTablaSqlite)


class StorageTest(unittest.TestCase):

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.path = os.path.join(self.folder, "nueva", "catalogo.sqlite")
        for model in MODELS:
            model.rutaBaseDatos = self.path
        del Appliance.received[:]

    def tearDown(self):
        for model in MODELS:
            del model.rutaBaseDatos
        shutil.rmtree(self.folder)

    def test_missing_table(self):
        self.assertEqual(Appliance.objects.all(), [])
        self.assertTrue(os.path.isfile(self.path))
        with self.assertRaises(ObjetoNoExiste) as error:
            Brand.objects.get(id=12)
        self.assertIsInstance(error.exception, LookupError)
        self.assertIn("Brand", str(error.exception))
        self.assertIn("12", str(error.exception))

    def test_insert_and_update(self):
        first, second = Brand(nombre=u"A"), Brand(nombre=u"B")
        first.save()
        second.save()
        self.assertEqual((first.id, second.id), (1, 2))
        first.nombre = u"A2"
        first.save()
        self.assertEqual([(m.id, m.nombre) for m in Brand.objects.all()],
                         [(1, u"A2"), (2, u"B")])
        Brand(id=9, nombre=u"C").save()
        self.assertEqual(Brand.objects.get(id=9).nombre, u"C")

    def test_rows_reach_the_initialiser_as_the_data_layer_gives_them(self):
        brand = Brand(nombre=u"Acmé")
        brand.save()
        Appliance(marca=brand, nombreEquipo=u"Caldera °º", precio=3, activo=True,
                serie=[1.5, 2.0, 3.0]).save()
        Appliance(marca=None, activo=False).save()
        del Appliance.received[:]

        first = Appliance.objects.get(id=1)
        everything = Appliance.objects.all()

        expected = [
            {"id": 1, "marca": u"1", "nombreEquipo": u"Caldera °º", "precio": 3.0,
             "activo": "1", "serie": [1.5, 2.0, 3.0], "imagen": u""},
            {"id": 2, "marca": None, "nombreEquipo": None, "precio": None,
             "activo": "0", "serie": [0.0, 0.0, 0.0], "imagen": u""},
        ]
        self.assertEqual(Appliance.received, [expected[0]] + expected)
        self.assertEqual(dict((k, type(v)) for k, v in Appliance.received[0].items()),
                         {"id": int, "marca": unicode, "nombreEquipo": unicode, "precio": float,
                          "activo": str, "serie": list, "imagen": unicode})
        self.assertIsInstance(first, Appliance)
        self.assertEqual([a.id for a in everything], [1, 2])

    def test_save_reads_the_overridden_property(self):
        e = Labelled(nombre=u"original")
        e.save()
        self.assertEqual(Labelled.objects.get(id=e.id).nombre, u"desde la propiedad")

    def old_table(self, table, ids):
        """A table stored before every field but the id was declared."""
        os.makedirs(os.path.dirname(self.path))
        con = sqlite3.connect(self.path)
        con.execute('CREATE TABLE "%s" ("id" INTEGER PRIMARY KEY)' % table)
        con.executemany('INSERT INTO "%s" VALUES (?)' % table, [(i,) for i in ids])
        con.commit()
        con.close()

    def test_an_old_table_gets_the_new_columns(self):
        self.old_table("test_Brand", [5])
        Brand(nombre=u"nueva").save()
        self.assertEqual([(m.id, m.nombre) for m in Brand.objects.all()],
                         [(5, u""), (6, u"nueva")])

    def test_rows_stored_before_a_field_read_it_back_as_its_default(self):
        # each kind of field, with a default and without one (None)
        self.old_table("test_Appliance", [3, 4])
        # a row stored afterwards keeps its own values
        Appliance(nombreEquipo=u"Nueva", activo=True, serie=[1.0, 2.0, 3.0]).save()
        del Appliance.received[:]
        Appliance.objects.all()
        defaults = {"marca": None, "nombreEquipo": None, "precio": None, "activo": "0",
                    "serie": [0.0, 0.0, 0.0], "imagen": u""}
        self.assertEqual(Appliance.received, [
            dict(defaults, id=3), dict(defaults, id=4),
            dict(defaults, id=5, nombreEquipo=u"Nueva", activo="1", serie=[1.0, 2.0, 3.0])])


if __name__ == "__main__":
    unittest.main()
