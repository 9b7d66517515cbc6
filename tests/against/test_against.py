# -*- coding: utf-8 -*-
"""The kit's comparison of two builds before an upgrade (check/run.py
--against, --host, --database), on the builds tests/against/builds.cmake
keeps in the build tree: a second build of the same sources finds nothing;
each change planted in a copy of the sources (plants.py) is found, and the
difference shown names it; the demo's database, read through our host
stand-ins, agrees and keeps its bytes; what the kit cannot use is said in
one line.

With PYX_KIT_ARCHIVE set (the windows_against test) the kit of that release
archive runs under wine (tools/check-windows.sh) with the real Windows
Python 2.7 and classic wx, against the Windows builds in PYX_AGAINST_BUILDS;
exit 77 with the reason where check-windows.sh cannot run.
"""
import hashlib
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "support")]
import plants  # noqa: E402
import pyxtest  # noqa: E402

sys.path.insert(0, os.path.join(pyxtest.REPO, "check"))
import compare  # noqa: E402

ARCHIVE = os.environ.get("PYX_KIT_ARCHIVE")
BUILDS = os.environ.get("PYX_AGAINST_BUILDS") or os.path.join(os.path.dirname(pyxtest.BUILD_PYTHON), "against")
WX_BUILT = os.path.isfile(os.path.join(pyxtest.BUILD_PYTHON, "wx", "__init__.py"))
CHECK_WINDOWS = os.path.join(pyxtest.REPO, "tools", "check-windows.sh")
SKIPPED = 77
SEED = "7"
SAME_CASES = "200"
# Each plant of plants.py is met within these cases of seed 7: the first
# case that hands a heat pump True is case 3, the first mapping that is
# none, case 1.
PLANT_CASES = "60"


class Run(object):
    """One run of the kit: its exit status, output and saved differences."""

    def __init__(self, status, output, differences):
        self.status, self.output, self.differences = status, output, differences
        self.verdict = ([line for line in output.splitlines() if line.startswith("verdict: ")] or [""])[-1]

    def reports(self, title):
        """The side-by-side blocks of the differences whose title starts
        with `title`: for each, (ours, theirs), the pieces of the lines
        marked '*' joined per side."""
        found = []
        for block in self.output.split("\n=== difference in ")[1:]:
            if not block.startswith(title):
                continue
            marked = [line[2:] for line in block.splitlines() if line.startswith("* ")]
            found.append(tuple("".join(part.split(" | ", 1)[side].strip() if " | " in part else ""
                                       for part in marked) for side in (0, 1)))
        return found

    def saved(self, part):
        return sorted(os.path.join(self.differences, name) for name in os.listdir(self.differences)
                      if name.startswith(part + "-"))


class Kit(object):
    """The kit of this build tree, or of the Windows archive under wine."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="against-")

    def run(self, *options, **settings):
        differences = tempfile.mkdtemp(dir=self.folder)
        if ARCHIVE:
            command = [CHECK_WINDOWS, ARCHIVE] + list(options)
            environment = dict(os.environ, PYX_WIN32_DIFFERENCES=differences,
                               PYX_WIN32_PICTURES=os.path.join(self.folder, "pictures"))
            # a prefix apart from windows_kit's, so that the two can run at once
            environment["PYX_WIN32_PREFIX"] = (os.environ["PYX_WIN32_PREFIX"] + "-against"
                                               if os.environ.get("PYX_WIN32_PREFIX") else os.path.join(
                os.environ.get("PYX_WIN32") or os.path.expanduser("~/.cache/win32-python27"),
                "wineprefix-against"))
        else:
            command = [pyxtest.PYTHON, os.path.join(pyxtest.REPO, "check", "run.py"), "--modules",
                       pyxtest.BUILD_PYTHON, "--differences", differences] + list(options)
            environment = dict(os.environ)
            if settings.get("display"):
                command = pyxtest.on_display(command + ["--pictures", os.path.join(self.folder, "pictures")],
                                             "1024x768x24", self.folder)
                # our wx, as the application's is on its path: the other build has none
                environment["PYTHONPATH"] = pyxtest.BUILD_PYTHON
        process = subprocess.Popen(command, cwd=self.folder, env=environment, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
        output = process.communicate()[0].decode("utf-8", "replace")
        sys.stderr.write(output.encode("ascii", "backslashreplace") + "\n")
        if ARCHIVE and process.returncode == SKIPPED:
            raise unittest.SkipTest(output.strip().splitlines()[-1])
        return Run(process.returncode, output, differences)


def build(name):
    folder = os.path.join(BUILDS, name)
    marker = os.path.join(folder, plants.MARKER)
    if os.path.exists(marker):
        with open(marker) as note:
            raise AssertionError(note.read())
    return folder


def demo_database(folder):
    """The demo's catalogue database, stored by demo/catalogo.py."""
    path = os.path.join(folder, "catalogo.sqlite")
    environment = dict(os.environ, QUIMBRA_RUTA_BD=path, PYX_BUILD_PYTHON=pyxtest.BUILD_PYTHON)
    subprocess.check_call([pyxtest.PYTHON, os.path.join(pyxtest.REPO, "demo", "catalogo.py")], env=environment,
                          stdout=open(os.devnull, "w"))
    return path


def digest(path):
    with open(path, "rb") as source:
        return hashlib.sha256(source.read()).hexdigest()


class AgainstTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.kit = Kit()
        cls.database = demo_database(cls.kit.folder)
        cls.database_digest = digest(cls.database)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.kit.folder, True)

    def assertFound(self, run, title, ours, theirs):
        """A difference titled `title` whose marked lines show `ours` on our
        side and `theirs` on the other build's."""
        self.assertEqual(run.status, 1, run.verdict)
        self.assertRegexpMatches(run.verdict, r"^verdict: FAILED; against: \d+ cases? differs?; ours: ")
        reports = run.reports(title)
        self.assertTrue(any(ours in mine and theirs in other for mine, other in reports),
                        "no difference '%s' showing %r | %r among %r" % (title, ours, theirs, reports[:3]))

    def test_a_second_build_of_the_same_sources_is_the_same_on_the_host_and_the_database(self):
        run = self.kit.run("--against", build("same"), "--host", os.path.join(pyxtest.REPO, "standins", "host"),
                           "--database", self.database, "--only", "fuzz_catalogue,fuzz_window,database",
                           "--seed", SEED, "--cases", SAME_CASES)
        self.assertEqual(run.status, 0, run.output[-3000:])
        self.assertTrue(run.verdict.startswith("verdict: PASSED; against: same; ours: "), run.verdict)
        for fuzzer in ("catalogue", "window"):
            self.assertIn("\n%s: seed %s, %s cases in " % (fuzzer, SEED, SAME_CASES), run.output)
        # both builds named, each module by its SHA-256
        files = re.findall(r"(tablasCatalogo|ventanaTituloMedidas)\.(?:so|pyd) sha256 ([0-9a-f]{64})", run.verdict)
        self.assertEqual(len(files), 4, run.verdict)
        if not ARCHIVE:
            self.assertIn("tablasCatalogo.so sha256 %s" % digest(os.path.join(
                build("same"), "pyx", "Quimbra", "tablasCatalogo.so")), run.verdict)
        self.assertNotEqual(files[0], files[2], "the second build is another file")
        self.assertIn("database: 11 rows, 10 tables saved back, same; ", run.verdict)
        self.assertIn(" unchanged; ", run.verdict)
        self.assertIn(compare.PASS_THROUGH, run.output)
        self.assertEqual(digest(self.database), self.database_digest)

    def test_a_fields_default_is_found_in_the_declarations(self):
        run = self.kit.run("--against", build("default"), "--only", "fuzz_catalogue", "--seed", SEED,
                           "--cases", PLANT_CASES)
        self.assertFound(run, "catalogue declarations", "Bdc.esTrifasica = CharField(default=u'T[mono]'",
                         "Bdc.esTrifasica = CharField(default=u'T[tri]'")

    def test_the_order_of_two_keywords_is_found_in_the_declarations(self):
        run = self.kit.run("--against", build("order"), "--only", "fuzz_catalogue", "--seed", SEED,
                           "--cases", PLANT_CASES)
        self.assertFound(run, "catalogue declarations", "('_', u'Tipo caldera: calefaccion", "('_', u'calefaccion')")

    def test_a_flag_conversion_is_found(self):
        run = self.kit.run("--against", build("flag"), "--only", "fuzz_catalogue", "--seed", SEED,
                           "--cases", PLANT_CASES)
        self.assertEqual(run.status, 1, run.verdict)
        self.assertTrue([pair for pair in run.reports("catalogue (seed")
                         if re.search(r"'(esBdCDomestica|esBdCTerciario|depositoIntegrado)': True", pair[0])
                         and re.search(r"'(esBdCDomestica|esBdCTerciario|depositoIntegrado)': False", pair[1])],
                        "no difference shows a flag True for us and False for the other build")

    def test_an_exceptions_message_is_found_and_replayed(self):
        run = self.kit.run("--against", build("message"), "--only", "fuzz_catalogue", "--seed", SEED,
                           "--cases", PLANT_CASES)
        self.assertFound(run, "catalogue (seed", "must be a mapping, not", "must be a dict, not")
        saved = run.saved("fuzz_catalogue")
        self.assertTrue(saved)
        replayed = self.kit.run("--replay", saved[0])
        self.assertEqual(replayed.status, 1, replayed.output)
        self.assertIn("must be a dict, not", replayed.output)

    def test_a_window_text_is_found_by_the_fuzzer_and_the_walk_through(self):
        options = ["--against", build("text"), "--host", os.path.join(pyxtest.REPO, "standins", "host"), "--seed", SEED,
                   "--cases", PLANT_CASES, "--only", "fuzz_window"]
        walked = bool(ARCHIVE) or bool(WX_BUILT and pyxtest.XVFB_RUN)
        if walked:
            options[-1] += ",wx"
            options.append("--wx")
        run = self.kit.run(*options, display=walked)
        self.assertFound(run, "window (seed", "_C(u'Nombre del conjunto de medidas de mejora')",
                         "_C(u'Nombre del conjunto de mejoras')")
        if not walked:
            return
        # the steps in set mode part, the others not
        self.assertFound(run, "the walk-through, step 1.", "u'Nombre del conjunto de medidas de mejora'",
                         "u'Nombre del conjunto de mejoras'")
        self.assertEqual(len(run.reports("the walk-through, step")), 2, run.output[-4000:])
        self.assertIn("wx against: 5 steps, 2 part", run.output)
        self.assertIn("walk: the application's Quimbra from ", run.output)


@unittest.skipIf(ARCHIVE, "run on this machine's build only")
class DatabaseAndErrorsTest(unittest.TestCase):
    """The database compared without --against (ours and the plain
    rendering) and against a plain rendering changed on purpose; what the
    kit cannot use."""

    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.kit = Kit()
        cls.database = demo_database(cls.kit.folder)
        cls.database_digest = digest(cls.database)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.kit.folder, True)

    def plain(self, name, old=None, new=None):
        """The plain renderings laid out as a build, the catalogue's with
        `old` replaced by `new`."""
        folder = compare.plain_build(os.path.join(self.kit.folder, name))
        if old is not None:
            path = os.path.join(folder, "pyx", "Quimbra", "tablasCatalogo.py")
            with open(path) as source:
                code = source.read()
            self.assertEqual(code.count(old), 1)
            with open(path, "w") as target:
                target.write(code.replace(old, new))
        return folder

    def assertOneLineError(self, run, message):
        self.assertNotEqual(run.status, 0, run.output)
        lines = [line for line in run.output.splitlines() if message in line]
        self.assertEqual(len(lines), 1, run.output)
        self.assertTrue(run.verdict.startswith("verdict: FAILED; "), run.verdict)

    def test_ours_and_the_plain_rendering_read_the_demos_database_alike(self):
        run = self.kit.run("--database", self.database, "--only", "database")
        self.assertEqual(run.status, 0, run.output)
        self.assertIn("through the ours and plain builds", run.output)
        self.assertIn("; database: 11 rows, 10 tables saved back, same; %s unchanged; " % self.database, run.verdict)
        self.assertEqual(digest(self.database), self.database_digest)

    def test_a_changed_conversion_shows_in_the_rows_and_the_saved_table(self):
        against = self.plain("ventilation", "if kwargs['controlByPass'] == '1':", "if kwargs['controlByPass'] == '0':")
        run = self.kit.run("--against", against, "--database", self.database, "--only", "database")
        self.assertEqual(run.status, 1, run.output)
        self.assertIn("against: 2 cases differ", run.verdict)
        self.assertEqual(run.reports("the database: quimbra_Ventilacion id 1"),
                         [("controlByPass = Truerow['controlByPass'] = True", "controlByPass = Falserow['controlByPass'] = False")])
        saved = run.reports("the database: table quimbra_Ventilacion after every instance was saved back")
        self.assertEqual(len(saved), 1)
        self.assertIn("controlByPass=1", saved[0][0])
        self.assertIn("controlByPass=0", saved[0][1])
        self.assertEqual(digest(self.database), self.database_digest)
        replayed = self.kit.run("--replay", run.saved("database")[0])
        self.assertEqual(replayed.status, 1, replayed.output)
        self.assertIn("replay: 1 part", replayed.output)

    def test_what_the_kit_cannot_use_is_said_in_one_line(self):
        empty = os.path.join(self.kit.folder, "empty")
        os.mkdir(empty)
        text = os.path.join(self.kit.folder, "notes.txt")
        with open(text, "w") as target:
            target.write("not a database\n")
        other = os.path.join(self.kit.folder, "other.sqlite")
        sqlite3.connect(other).execute("CREATE TABLE cuentas (id INTEGER)")
        foreign = os.path.join(self.kit.folder, "foreign.sqlite")
        shutil.copyfile(self.database, foreign)
        connection = sqlite3.connect(foreign)
        connection.execute("PRAGMA application_id = 0")
        connection.execute("CREATE TABLE cuentas (id INTEGER)")
        connection.commit()
        connection.close()
        foreign_digest = digest(foreign)
        broken = self.plain("broken", "class Fabricante(Model):", "class Fabricante(Model)")
        for options, message in [
                (["--against", empty], "holds no build of the modules"),
                (["--against", broken], "the theirs build in %s does not import: "
                                        "pyx.Quimbra.tablasCatalogo: SyntaxError: invalid syntax" % broken),
                (["--host", empty], "holds no Quimbra package (Quimbra/__init__.py): give the folder"),
                (["--database", text, "--only", "database"], "is not a catalogue database (it is not an SQLite file)"),
                (["--database", other, "--only", "database"], "holds none of the catalogue's tables"),
                (["--database", foreign, "--only", "database"],
                 "the application's model library cannot read table quimbra_")]:
            self.assertOneLineError(self.kit.run(*options), message)
        self.assertEqual(digest(foreign), foreign_digest)


def main():
    """Under wine, exit 77 with the reason when every test was skipped
    (check-windows.sh could not run)."""
    result = unittest.main(exit=False, verbosity=2).result
    if ARCHIVE and result.skipped and len(result.skipped) == result.testsRun:
        print("SKIPPED: %s" % result.skipped[0][1])
        sys.exit(SKIPPED)
    sys.exit(0 if result.wasSuccessful() and result.testsRun else 1)


if __name__ == "__main__":
    main()
