# -*- coding: utf-8 -*-
"""Two builds of the modules side by side, for the kit's runner (run.py):
what each build is (its files, their SHA-256, the version a module says),
the walk-throughs and the catalogue database compared, the differences
saved for --replay.

A build is a folder laid out as the application loads the modules:
pyx/Quimbra/tablasCatalogo and pyx/Quimbra/panelesComunes/ventanaTituloMedidas,
as .pyd, .so or .py, with the package's __init__.py files.
"""
from __future__ import print_function

import ast
import hashlib
import marshal
import os
import re
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = HERE if os.path.isdir(os.path.join(HERE, "tests")) else os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "fuzz"))
from against import side_by_side  # noqa: E402
import declared  # noqa: E402

MODULES = [("catalogue", ("pyx", "Quimbra", "tablasCatalogo")),
           ("window", ("pyx", "Quimbra", "panelesComunes", "ventanaTituloMedidas"))]
SUFFIXES = (".pyd", ".so", ".py")
PACKAGE_FILES = [("pyx",), ("pyx", "Quimbra"), ("pyx", "Quimbra", "panelesComunes")]
SQLITE_HEADER = b"SQLite format 3\x00"
SAVED = re.compile(r"^(fuzz_catalogue|fuzz_window|wx|database)-\d+\.txt$")
PASS_THROUGH = ("host: a pass-through _ stands in for the application's translation function "
                "(the application installs its own at start-up, which the kit does not run)")


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as source:
        for block in iter(lambda: source.read(1 << 16), b""):
            digest.update(block)
    return digest.hexdigest()


def holds_build(folder):
    return all(any(os.path.isfile(os.path.join(folder, *parts) + suffix) for suffix in SUFFIXES)
               for _, parts in MODULES)


def plain_build(folder):
    """The plain renderings laid out as a build in folder."""
    for parts in PACKAGE_FILES:
        if not os.path.isdir(os.path.join(folder, *parts)):
            os.makedirs(os.path.join(folder, *parts))
        open(os.path.join(folder, *(parts + ("__init__.py",))), "w").close()
    for _, parts in MODULES:
        shutil.copyfile(os.path.join(ROOT, "plain", parts[-1] + ".py"), os.path.join(folder, *parts) + ".py")
    return folder


class Build(object):
    """One build: its folder and, once probed, its modules' files."""

    def __init__(self, label, folder, plain=False):
        self.label, self.folder, self.plain = label, os.path.abspath(folder), plain
        self.files = {}
        self.versions = {}

    def probe(self, child, environment):
        """None when both modules import (check/build.py), else why not."""
        status, lines = child([sys.executable, os.path.join(HERE, "build.py"), self.folder], environment)
        found = [line[len("build: "):] for line in lines if line.startswith("build: ")]
        if not found:
            return "its probe ended without an answer (exit status %s): %s" % (
                status, lines[-1] if lines else "it wrote nothing")
        answer = ast.literal_eval(found[-1])
        errors = []
        for name, parts in MODULES:
            if "error" in answer[name]:
                errors.append("%s: %s" % (".".join(parts), answer[name]["error"]))
            else:
                self.files[name] = answer[name]["file"]
                self.versions[name] = answer[name]["version"]
        return "; ".join(errors) or None

    def describe(self):
        versions = sorted(set(version for version in self.versions.values() if version))
        files = ", ".join("%s sha256 %s" % (os.path.basename(self.files[name]), sha256(self.files[name]))
                          for name, _ in MODULES if name in self.files)
        what = "the plain renderings" if self.plain else self.folder
        return "%s: %s (%s; %s)" % (self.label, what, "version " + "/".join(versions) if versions
                                    else "version not given", files)


class Differences(object):
    """The folder where differences are saved for --replay; numbering per
    part, the files an earlier run saved for the parts run now removed."""

    def __init__(self, folder, parts):
        self.folder = os.path.abspath(folder)
        self.counts = {}
        self.builds = None
        if os.path.isdir(self.folder):
            for name in os.listdir(self.folder):
                found = SAVED.match(name)
                if found and found.group(1) in parts:
                    os.remove(os.path.join(self.folder, name))

    def save(self, part, record):
        if not os.path.isdir(self.folder):
            os.makedirs(self.folder)
        self.counts[part] = self.counts.get(part, 0) + 1
        path = os.path.join(self.folder, "%s-%d.txt" % (part, self.counts[part]))
        if self.builds:
            record = dict(record, ours=self.builds[0].folder,
                          theirs=None if self.builds[1].plain else self.builds[1].folder)
        with open(path, "w") as target:
            target.write(repr(dict(record, part=part)) + "\n")
        return path


def report(title, path, titles, lines):
    """One difference: its title, how to replay it, both sides."""
    shown = ["", "=== difference in %s" % title]
    if path:
        shown.append("replay: python check/run.py --replay %s" % path)
    shown.append("--- what each build did ('*' where they part):")
    shown += side_by_side(lines[0], lines[1], titles)
    print("\n".join(shown + [""]))
    sys.stdout.flush()


# ----------------------------------------------------------- the walk-throughs

def walk_lines(record, step):
    return ["%s: %s" % (what, declared.show(_shown_value(value))) for title, what, value in record if title == step]


def _shown_value(value):
    return ("tuple", [_shown_value(item) for item in value]) if isinstance(value, (tuple, list)) \
        else (type(value).__name__, value)


def compare_walks(records, titles, differences):
    """The two walks' records compared step by step: the number of steps
    and of the steps where they part, each reported."""
    steps = []
    for record in records:
        for title, _, _ in record:
            if title not in steps:
                steps.append(title)
    parting = 0
    for step in steps:
        lines = [walk_lines(record, step) for record in records]
        if lines[0] != lines[1]:
            parting += 1
            path = differences.save("wx", {"step": step}) if differences else None
            report("the walk-through, step %s" % step.encode("ascii", "backslashreplace"), path, titles, lines)
    return len(steps), parting


def read_record(path):
    try:
        with open(path) as source:
            return ast.literal_eval(source.read())
    except (IOError, SyntaxError, ValueError):
        return None


# ------------------------------------------------------------ the database

class DatabaseError(Exception):
    """A database, host or build the comparison cannot use: one line that
    says what to do."""


def check_database_file(path):
    if not os.path.isfile(path):
        raise DatabaseError("--database %s is not a file: give the application's catalogue database "
                            "(the file its fixed data's rutaBD names)" % path)
    with open(path, "rb") as source:
        if source.read(len(SQLITE_HEADER)) != SQLITE_HEADER:
            raise DatabaseError("--database %s is not a catalogue database (it is not an SQLite file): "
                                "give the application's catalogue database" % path)


def _instance_lines(entries):
    lines = []
    for what, value in entries:
        if what == "attributes":
            lines += ["%s = %s" % (name, declared.show(item)) for name, item in value]
        elif value[0] == "returned" and what == "row" and value[1][0] == "dict":
            lines += ["row[%s] = %s" % (declared.show(key), declared.show(item)) for key, item in value[1][1]]
        elif value[0] == "returned":
            lines.append("%s: %s" % (what, declared.show(value[1])))
        else:
            lines.append("%s: raised %s: %s" % (what, value[1], value[2]))
    return lines


def _table_lines(dump):
    names, rows = dump
    return ["id %s: %s" % (declared.show(row[0]), ", ".join("%s=%s" % (name, declared.show(value))
                                                          for name, value in zip(names[1:], row[1:])))
            for row in rows]


def _instances(result):
    found = {}
    for table, _, state, rows in result.get("tables", []):
        for ident, entries in (rows if state == "read" else []):
            found[(table, ident)] = entries
    for table, ident, raised in result.get("saves", []):
        found[(table, ident)] = found.get((table, ident), []) + [("saved", raised)]
    return found


def _unreadable(result):
    """Tables none of whose rows could be loaded, with the first failure."""
    found = {}
    for table, _, state, rows in result.get("tables", []):
        if state == "unreadable":
            found[table] = rows
            continue
        failures = [entries[0][1] for _, entries in rows if state == "read" and entries[0][1][0] == "raised"]
        if rows and len(failures) == len(rows):
            found[table] = failures[0]
    return found


class DatabaseRun(object):
    """The catalogue database read through two builds (check/database.py
    in a process per build) and compared."""

    def __init__(self, path, host, builds, child, environment, differences=None, only=None):
        self.path, self.host, self.builds = os.path.abspath(path), os.path.abspath(host), builds
        self.child, self.environment = child, environment
        self.differences, self.only = differences, only
        self.rows = self.tables = self.parting = 0

    def read(self, build, folder):
        load = os.path.join(folder, build.label + "-read.sqlite")
        saved = os.path.join(folder, build.label + "-saved.sqlite")
        output = os.path.join(folder, build.label + ".data")
        for copy in (load, saved):
            shutil.copyfile(self.path, copy)
            # what SQLite keeps beside the file belongs to it
            for companion in ("-wal", "-journal"):
                if os.path.isfile(self.path + companion):
                    shutil.copyfile(self.path + companion, copy + companion)
        command = [sys.executable, os.path.join(HERE, "database.py"), "--build", build.folder, "--host", self.host,
                   "--database", load, "--output", output]
        command += ["--only", self.only] if self.only else ["--saved", saved]
        status, lines = self.child(command, self.environment)
        if not os.path.isfile(output):
            raise DatabaseError("reading the database through the %s build ended without an answer (exit "
                                "status %s): %s" % (build.label, status, lines[-1] if lines else "it wrote nothing"))
        with open(output, "rb") as source:
            result = marshal.load(source)
        error = result.get("error")
        if error and error[0] == "import":
            raise DatabaseError("the catalogue of the %s build does not import with the host in %s: %s: give "
                                "--host the folder holding the application's Quimbra" % (build.label, self.host, error[1]))
        if error and error[0] == "elsewhere":
            raise DatabaseError("the catalogue of the %s build does not take its database from the fixed data's "
                                "rutaBD (%s): nothing was read" % (build.label, error[1]))
        if error:
            raise DatabaseError("--database %s is not a catalogue database: it holds none of the catalogue's "
                                "tables (%s; it holds %s): give the application's catalogue database, with --host "
                                "the application's Quimbra when its table prefix is another" % (
                                    self.path, ", ".join(result["expected"]), ", ".join(error[1]) or "no table"))
        return result

    def run(self):
        """Prints what was compared and each difference; returns the
        number of cases (rows, tables and declarations) that part."""
        folder = tempfile.mkdtemp(prefix="check-database-")
        try:
            results = [self.read(build, folder) for build in self.builds]
        finally:
            shutil.rmtree(folder, True)
        if any("pass-through _" in result["notes"] for result in results):
            print(PASS_THROUGH)
        titles = tuple(build.describe().split(" (")[0] for build in self.builds)
        unreadable = [_unreadable(result) for result in results]
        for table in sorted(set(unreadable[0]) & set(unreadable[1])):
            if unreadable[0][table] == unreadable[1][table]:
                raise DatabaseError("the application's model library cannot read table %s (%s: %s): give --host "
                                    "the application's own Quimbra and --database its catalogue" % (
                                        table, unreadable[0][table][1], unreadable[0][table][2]))
        if not self.only and results[0]["declarations"] != results[1]["declarations"]:
            self.parting += 1
            path = self.save({"declarations": True})
            report("the catalogue's declarations on the host's model library", path, titles,
                   [declared.lines(result["declarations"]) for result in results])
        instances = [_instances(result) for result in results]
        keys = sorted(set(instances[0]) | set(instances[1]))
        self.rows = len(keys)
        for table, ident in keys:
            sides = [found.get((table, ident)) for found in instances]
            if sides[0] != sides[1]:
                self.parting += 1
                path = self.save({"table": table, "id": ident})
                report("the database: %s id %s" % (table.encode("ascii", "backslashreplace"), ident), path, titles,
                       [_instance_lines(side) if side else ["(not loaded)"] for side in sides])
        if not self.only:
            dumps = [dict((table, (names, rows)) for table, names, rows in result["saved"]) for result in results]
            self.tables = len(set(dumps[0]) | set(dumps[1]))
            for table in sorted(set(dumps[0]) | set(dumps[1])):
                sides = [dump.get(table) for dump in dumps]
                if sides[0] != sides[1]:
                    self.parting += 1
                    path = self.save({"table": table, "saved": True})
                    report("the database: table %s after every instance was saved back" % table.encode(
                        "ascii", "backslashreplace"), path, titles,
                        [_table_lines(side) if side else ["(no table)"] for side in sides])
        return self.parting

    def save(self, record):
        if self.differences is None:
            return None
        return self.differences.save("database", dict(record, database=self.path, host=self.host))
