# -*- coding: utf-8 -*-
"""Transactions of the host's model library: a block is committed whole or
not at all, and a refused file is refused before anything is written."""
import os
import shutil
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "standins", "host"))

from Quimbra.librerias.miDjangoModel_v124 import models  # noqa: E402


class Brand(models.Model):
    objects = models.Manager()
    nombre = models.CharField(max_length=50)
    nombreTabla = u"transactions_Brand"


class Device(models.Model):
    objects = models.Manager()
    nombre = models.CharField(max_length=50)
    nombreTabla = u"transactions_Device"


class Transactions(unittest.TestCase):
    def setUp(self):
        folder = tempfile.mkdtemp(prefix="models-")
        self.addCleanup(shutil.rmtree, folder)
        self.path = os.path.join(folder, "catalogo.sqlite")
        for model in (Brand, Device):
            model.rutaBaseDatos = self.path
            self.addCleanup(delattr, model, "rutaBaseDatos")

    def test_a_block_that_raises_stores_nothing_on_any_model_of_the_file(self):
        with self.assertRaises(ZeroDivisionError):
            with models.transaccion(Brand):
                Brand(nombre=u"A").save()
                with models.transaccion(Device):   # joins the outer block
                    Device(nombre=u"B").save()
                1 / 0
        self.assertEqual((Brand.objects.all(), Device.objects.all()), ([], []))
        with models.transaccion(Device):
            Brand(nombre=u"A").save()
            Device(nombre=u"B").save()
        self.assertEqual([b.nombre for b in Brand.objects.all()] + [d.nombre for d in Device.objects.all()],
                         [u"A", u"B"])

    def test_a_database_with_tables_of_no_model_is_refused(self):
        con = sqlite3.connect(self.path)
        con.execute("CREATE TABLE transactions_Brand (id INTEGER PRIMARY KEY)")
        con.execute("CREATE TABLE agenda (id INTEGER PRIMARY KEY)")
        con.commit()
        con.close()
        with open(self.path, "rb") as f:
            before = f.read()
        with self.assertRaises(models.ErrorBaseDatos) as error:
            Brand(nombre=u"A").save()
        self.assertEqual((error.exception.ruta, error.exception.causa),
                         (self.path, u"it is another program's SQLite database (tables: agenda)"))
        with open(self.path, "rb") as f:
            self.assertEqual(f.read(), before)


if __name__ == "__main__":
    unittest.main()
