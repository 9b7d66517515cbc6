# -*- coding: utf-8 -*-
"""demo/catalogo.py as a user runs it: each way the catalogue database can
be unusable ends in one line naming the path, the cause and what to do
(exit status 1) and leaves the file as it was; a missing folder is made; a
relative path is taken from the folder the demo was started in; runs
started together store the catalogue once and each shows all of it."""
import os
import re
import shutil
import sqlite3
import stat
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import pyxtest  # noqa: E402

DEMO = os.path.join(pyxtest.REPO, "demo", "catalogo.py")
MANUFACTURERS, EQUIPMENT = 2, 9
TABLES = ["quimbra_Fabricante", "quimbra_CalderaGasNatural", "quimbra_CalderaBiomasa", "quimbra_CalderaGasoil",
          "quimbra_BombaDeCalor", "quimbra_Aerotermia", "quimbra_AerotermiaACS", "quimbra_Ventilacion",
          "quimbra_SistemaHibrido", "quimbra_SolarTermica"]


def start(path, **env):
    environment = dict(os.environ, QUIMBRA_RUTA_BD=path, QUIMBRA_FABRICANTE="quimbra")
    environment.pop("PYX_USER_CWD", None)
    environment.update(env)
    return subprocess.Popen([pyxtest.PYTHON, DEMO], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            env=environment, cwd=env.get("cwd_", None))


def run(path, **env):
    process = start(path, **env)
    out, err = process.communicate()
    return process.returncode, out, err


def row_counts(path):
    con = sqlite3.connect(path)
    try:
        return [con.execute('SELECT COUNT(*) FROM "%s"' % table).fetchone()[0] for table in TABLES]
    finally:
        con.close()


def contents(path):
    with open(path, "rb") as f:
        return f.read()


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="demo-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def stored_catalogue(self, name):
        path = self.path(name)
        status, out, err = run(path)
        self.assertEqual(status, 0, err)
        return path


def unwritable_folder(parent):
    """A folder in which no file can be made, even by root (who passes
    permission bits), or (None, why not)."""
    folder = os.path.join(parent, "locked")
    os.mkdir(folder)
    os.chmod(folder, stat.S_IRUSR | stat.S_IXUSR)
    candidates = [folder]
    if os.path.isdir("/proc/self"):
        candidates.append("/proc/self")   # no file can be made there, root or not
    for candidate in candidates:
        try:
            open(os.path.join(candidate, "probe"), "w").close()
        except (IOError, OSError):
            return candidate, None
        os.remove(os.path.join(candidate, "probe"))
    return None, "every candidate folder can be written by this user: %s" % candidates


class DatabaseFailures(Folder):

    def test_unusable_files_end_in_one_line_and_are_left_untouched(self):
        text = self.path("notes.txt")
        with open(text, "w") as f:
            f.write("shopping list\nmilk\n")
        foreign = self.path("other.sqlite")
        con = sqlite3.connect(foreign)
        con.execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)")
        con.execute("INSERT INTO notes (body) VALUES ('keep me')")
        con.commit()
        con.close()
        truncated = self.stored_catalogue("whole.sqlite")
        data = contents(truncated)
        with open(truncated, "wb") as f:
            f.write(data[:len(data) // 2])
        os.mkdir(self.path("folder"))

        # path, what the cause says, file whose bytes must not change
        cases = [
            (self.path("folder"), "it is a folder, not a file", None),
            (text, "the file is not an SQLite database", text),
            (truncated, "the database is damaged", truncated),
            (foreign, "it is another program's SQLite database (tables: notes)", foreign),
            (os.path.join(text, "sub", "catalogo.sqlite"), "%s is a file, not a folder" % text, text),
        ]
        for path, cause, untouched in cases:
            before = untouched and contents(untouched)
            status, out, err = run(path)
            self.assertEqual(status, 1, path)
            self.assertEqual(err.count("\n"), 1, err)
            self.assertTrue(err.startswith("Cannot use the catalogue database %s " % path), err)
            self.assertIn(": " + cause, err)
            self.assertNotIn("Traceback", out + err)
            if untouched:
                self.assertEqual(contents(untouched), before, path)
                self.assertFalse(os.path.exists(untouched + "-journal"), path)

    def test_unwritable_folder(self):
        folder, why_not = unwritable_folder(self.folder)
        if folder is None:
            self.skipTest(why_not)
        path = os.path.join(folder, "catalogo.sqlite")
        status, out, err = run(path)
        self.assertEqual(status, 1, out)
        self.assertEqual(err, "Cannot use the catalogue database %s (set by QUIMBRA_RUTA_BD): it cannot be "
                              "created in the folder %s. Choose a path in a folder you can write to.\n"
                              % (path, folder))

    def test_missing_folders_are_made(self):
        path = self.stored_catalogue(os.path.join("a", "b", "catalogo.sqlite"))
        self.assertEqual(row_counts(path), [MANUFACTURERS] + [1] * EQUIPMENT)

    def test_relative_path_is_taken_from_the_folder_the_user_ran_it_in(self):
        elsewhere = self.path("build")
        os.mkdir(elsewhere)
        process = subprocess.Popen([pyxtest.PYTHON, DEMO], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   cwd=elsewhere, env=dict(os.environ, QUIMBRA_RUTA_BD="mine/catalogo.sqlite",
                                                           PYX_USER_CWD=self.folder))
        out, err = process.communicate()
        self.assertEqual(process.returncode, 0, err)
        self.assertTrue(os.path.isfile(self.path("mine", "catalogo.sqlite")))
        self.assertEqual(os.listdir(elsewhere), [])


class Display(Folder):

    def test_columns_stay_aligned_with_long_names(self):
        path = self.stored_catalogue("catalogo.sqlite")
        long_name = u"Fabricante de nombre muy largo, con comas y más de cincuenta letras"
        con = sqlite3.connect(path)
        con.execute('UPDATE "quimbra_Fabricante" SET "nombre" = ? WHERE "id" = 2', (long_name,))
        con.commit()
        con.close()
        status, out, err = run(path)
        self.assertEqual(status, 0, err)
        out = out.decode("utf-8")
        self.assertIn(long_name, out)
        for section in filter(None, out.split(u"\n\n")[1:]):
            lines = section.strip(u"\n").splitlines()[1:]
            header = cells(lines[0])
            for line in lines[1:]:
                row = cells(line)
                self.assertEqual(len(row), len(header), line)
                for (head_start, head_end), (start, end) in zip(header, row):
                    # left-aligned texts or right-aligned figures
                    self.assertTrue(start == head_start or end == head_end, u"%s\n%s" % (lines[0], line))
        self.assertIn(u"potenciaCal (kW)  cop_35", out)


def cells(line):
    """(start, end) of each cell: texts set apart by two blanks or more."""
    return [m.span() for m in re.finditer(u"\\S+(?: \\S+)*", line)]


class RunsStartedTogether(Folder):
    RUNS, ROUNDS = 8, 10

    def test_store_once_and_each_shows_the_whole_catalogue(self):
        for round_ in range(self.ROUNDS):
            path = self.path("round%d.sqlite" % round_)
            processes = [start(path) for _ in range(self.RUNS)]
            outputs = [p.communicate() for p in processes]
            for process, (out, err) in zip(processes, outputs):
                self.assertEqual(process.returncode, 0, err)
                # one row under each table title
                for table in TABLES:
                    section = out.split("(table %s)\n" % table)[1].split("\n\n")[0].splitlines()
                    self.assertEqual(len(section), 1 + (MANUFACTURERS if table == TABLES[0] else 1), out)
            stored = [out.startswith("Catalogue database: %s\nStored" % path) for out, _ in outputs]
            self.assertEqual(stored.count(True), 1, [out.splitlines()[1] for out, _ in outputs])
            self.assertEqual(row_counts(path), [MANUFACTURERS] + [1] * EQUIPMENT)


if __name__ == "__main__":
    unittest.main()
