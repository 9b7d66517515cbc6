# -*- coding: utf-8 -*-
"""The catalogue database read and written back through one build of the
catalogue module, over the application's own model library and fixed data
(or the kit's stand-ins of them), in a process of its own:

    python database.py --build FOLDER --host FOLDER --database COPY --saved COPY --output FILE

COPY is a copy the kit made of the database: the fixed data's rutaBD is
pointed at it before the module is imported, and every concrete model must
name it as its database, or nothing is read. Every stored row of every
catalogue table is loaded with the model's manager (objects.get(id=...), as
the application loads one) and described: its attributes, unicode() of it
and its row dictionary. Then every instance is saved back into the second
copy (--saved) and the tables of that copy are read as they are stored.
What was found is written to FILE as marshal data for the kit to compare
with another build's (run.py), with --only TABLE:ID one instance alone.

`_` is installed as a pass-through where nothing installed it: the
application installs its own at start-up, which the kit does not run.
"""
from __future__ import print_function

import argparse
import marshal
import os
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = HERE if os.path.isdir(os.path.join(HERE, "fuzz")) else os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "fuzz"))
import declared  # noqa: E402

FIELD_KINDS = ("CharField", "FloatField", "BooleanField", "ForeignKey")


def described_exception(exc):
    try:
        message = str(exc)
    except Exception:  # the message itself may not be text
        message = "<str() failed>"
    return ("raised", type(exc).__name__, message)


class Canon(object):
    """Stored values and what the models make of them, as data: a model
    instance by its class and id."""

    def __init__(self, models):
        self.model = models.Model

    def __call__(self, value, depth=0):
        kind = type(value)
        if value is None or kind in (bool, int, long, str, unicode):
            return (kind.__name__, value)
        if kind is float:
            return ("float", repr(value))
        if depth > 5:
            return ("...",)
        if kind in (list, tuple):
            return (kind.__name__, [self(item, depth + 1) for item in value])
        if kind is dict:
            return ("dict", [(self(k, depth + 1), self(v, depth + 1)) for k, v in value.items()])
        if isinstance(value, self.model):
            return ("instance", kind.__name__, self(getattr(value, "id", None), depth + 1))
        return ("object", kind.__name__)


def _without(found, paths):
    """What was found with the copies' paths, which are each build's own,
    named instead of written (in texts and messages alike)."""
    if isinstance(found, dict):
        return dict((key, _without(value, paths)) for key, value in found.items())
    if isinstance(found, (tuple, list)):
        return type(found)(_without(item, paths) for item in found)
    if isinstance(found, basestring):
        for path, name in paths:
            if path in found:
                found = found.replace(path, name)
    return found


def tables_in(path):
    connection = sqlite3.connect(path)
    try:
        return set(row[0] for row in connection.execute("SELECT name FROM sqlite_master WHERE type = 'table'"))
    finally:
        connection.close()


def stored(path, table, what='"id"'):
    """The rows of a table as sqlite hands them over, in id order."""
    connection = sqlite3.connect(path)
    try:
        cursor = connection.execute('SELECT %s FROM "%s" ORDER BY "id"' % (what, table.replace('"', '""')))
        names = [column[0] for column in cursor.description]
        return names, cursor.fetchall()
    finally:
        connection.close()


def describe(instance, canon):
    """What one loaded instance is: its attributes, its text, its row."""
    found = [("attributes", [(name, canon(value)) for name, value in sorted(vars(instance).items())])]
    for what, read in (("unicode", lambda: unicode(instance)),
                       ("row", lambda: instance.diccionarioTablaSqlite)):
        try:
            found.append((what, ("returned", canon(read()))))
        except Exception as exc:  # what the build raises is part of what it does
            found.append((what, described_exception(exc)))
    return found


def run(options):
    result = {"error": None, "notes": []}
    import __builtin__
    if not hasattr(__builtin__, "_"):
        __builtin__._ = lambda text: text
        result["notes"].append("pass-through _")
    sys.path[:0] = [options.host, options.build]
    try:
        from Quimbra import leerDatosFijos
        leerDatosFijos.rutaBD = options.database
        from Quimbra.librerias.miDjangoModel_v124 import models
        import pyx.Quimbra.tablasCatalogo as catalogue
    except Exception as exc:  # a build or host that does not import: said in one line
        result["error"] = ("import", "%s: %s" % described_exception(exc)[1:])
        return result
    result["module"] = os.path.abspath(getattr(catalogue, "__file__", "?"))
    canon = Canon(models)
    fields = tuple(getattr(models, kind) for kind in FIELD_KINDS if isinstance(getattr(models, kind, None), type))
    result["declarations"] = declared.describe(catalogue, fields)
    classes = [(name, cls) for name, cls in sorted(vars(catalogue).items())
               if isinstance(cls, type) and "nombreTabla" in vars(cls) and getattr(cls, "objects", None)]
    elsewhere = [name for name, cls in classes if getattr(cls, "rutaBaseDatos", None) != options.database]
    if elsewhere:
        # the module took its database path from somewhere else: the kit
        # reads nothing rather than a database it did not copy
        result["error"] = ("elsewhere", ", ".join(elsewhere))
        return result
    present = tables_in(options.database)
    result["expected"] = [unicode(cls.nombreTabla) for _, cls in classes]
    if not any(table in present for table in result["expected"]):
        result["error"] = ("not a catalogue", sorted(present))
        return result
    only = options.only.rsplit(":", 1) if options.only else None
    loaded, tables = [], []
    for name, cls in classes:
        table = unicode(cls.nombreTabla)
        if only and only[0] != table:
            continue
        if table not in present:
            tables.append((table, name, "absent", []))
            continue
        try:
            ids = [row[0] for row in stored(options.database, table)[1]]
        except sqlite3.Error as exc:  # a table without the library's columns
            tables.append((table, name, "unreadable", described_exception(exc)))
            continue
        if only:
            ids = [ident for ident in ids if str(ident) == only[1]]
        rows = []
        for ident in ids:
            try:
                instance = cls.objects.get(id=ident)
            except Exception as exc:  # a row this build or the library cannot load
                rows.append((ident, [("loaded", described_exception(exc))]))
                continue
            loaded.append((table, ident, instance))
            rows.append((ident, [("loaded", ("returned", canon(instance)))] + describe(instance, canon)))
        tables.append((table, name, "read", rows))
    result["tables"] = tables
    if only or not options.saved:
        return result
    saves = []
    for name, cls in classes:
        cls.rutaBaseDatos = options.saved
    for table, ident, instance in loaded:
        try:
            instance.save()
        except Exception as exc:  # saving is part of what the build does
            saves.append((table, ident, described_exception(exc)))
    result["saves"] = saves
    saved_tables = tables_in(options.saved)
    dumps = []
    for table in result["expected"]:
        if table in saved_tables:
            names, rows = stored(options.saved, table, "*")
            dumps.append((table, names, [[canon(value) for value in row] for row in rows]))
    result["saved"] = dumps
    return result


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--host", required=True)
    parser.add_argument("--database", required=True)
    parser.add_argument("--saved", default=None)
    parser.add_argument("--output", required=True)
    parser.add_argument("--only", default=None)
    options = parser.parse_args(argv)
    options.database = os.path.abspath(options.database)
    options.saved = os.path.abspath(options.saved) if options.saved else None
    result = _without(run(options), [(path, name) for path, name in [(options.database, "<the copy read>"), (options.saved, "<the copy saved>")] if path])
    with open(options.output, "wb") as output:
        marshal.dump(result, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
