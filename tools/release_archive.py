# -*- coding: utf-8 -*-
"""Writes the release archive of the modules with their check kit:

    python tools/release_archive.py --modules FOLDER --output ARCHIVE.zip

FOLDER holds the built pyx/ package (build-windows/python for Windows). The
archive holds one folder named as the archive, with
    pyx/...            the package's __init__.py files and the two modules
    check/...          the check kit: check/run.py and what it runs
    README.txt         for the people who install it (windows/README-release.txt)
    SHA256SUMS         the SHA-256 of every other file, as sha256sum writes them

The same inputs give the same bytes: entries in sorted order, each with one
fixed date and fixed permissions, text files as they are in the project
(the README with Windows line ends).
"""
from __future__ import print_function

import argparse
import glob
import hashlib
import os
import sys
import zipfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "check"))
import run as kit  # noqa: E402  (the kit's own list of suites and fuzzers)
sys.path.insert(0, os.path.join(REPO, "fuzz"))
import kinds  # noqa: E402  (the fuzzers' further kinds of cases, which the kit's fuzzers can be asked for)

# The earliest date a zip entry can hold: no build time leaks in.
FIXED_DATE = (1980, 1, 1, 0, 0, 0)
FILE_MODE = 0o100644
EXTENSIONS = (".pyd", ".so")


def kit_files():
    """(path in the project, path in check/) of every file the kit needs."""
    patterns = ["check/*.py", "tests/support/pyxtest.py", "tests/support/binaries.py",
                "tests/support/window_texts.py", "tests/support/beside_plain.py",
                "fuzz/common.py", "fuzz/catalogue_state.py", "fuzz/against.py", "fuzz/declared.py",
                "plain/*.py", "demo/proyecto.py",
                "src/tablasCatalogo/*.cpp", "src/ventanaTituloMedidas/*.cpp"]
    patterns += ["fuzz/%s.py" % name for name in kit.FUZZERS]
    patterns += ["fuzz/kinds.py"] + ["fuzz/%s.py" % name for name in kinds.module_names()]
    trees = ["tests/%s" % name for name in kit.SUITES] + ["standins/host/Quimbra"]
    found = set()
    for pattern in patterns:
        found.update(os.path.relpath(path, REPO) for path in glob.glob(os.path.join(REPO, pattern)))
    for tree in trees:
        for folder, _, names in os.walk(os.path.join(REPO, tree)):
            found.update(os.path.relpath(os.path.join(folder, name), REPO) for name in names
                         if name.endswith((".py", ".png", ".md")))
    pairs = []
    for path in sorted(found):
        inside = path[len("check/"):] if path.startswith("check" + os.sep) else path
        pairs.append((os.path.join(REPO, path), "check/" + inside.replace(os.sep, "/")))
    return pairs


def module_files(modules):
    """(file, path in the archive) of the pyx package under modules."""
    pairs = []
    for folder, _, names in os.walk(os.path.join(modules, "pyx")):
        for name in names:
            if name == "__init__.py" or name.endswith(EXTENSIONS):
                path = os.path.join(folder, name)
                pairs.append((path, os.path.relpath(path, modules).replace(os.sep, "/")))
    return pairs


def readme(version):
    with open(os.path.join(REPO, "windows", "README-release.txt"), "rb") as source:
        text = source.read().replace(b"@VERSION@", version.encode("ascii"))
    return b"\r\n".join(text.splitlines()) + b"\r\n"


def contents(modules, version):
    """{path in the archive: bytes}."""
    files = {}
    for path, inside in module_files(modules) + kit_files():
        with open(path, "rb") as source:
            files[inside] = source.read()
    files["README.txt"] = readme(version)
    sums = "".join("%s *%s\n" % (hashlib.sha256(files[name]).hexdigest(), name) for name in sorted(files))
    files["SHA256SUMS"] = sums.encode("ascii")
    return files


def write(output, files):
    top = os.path.basename(output)
    if top.endswith(".zip"):
        top = top[:-len(".zip")]
    partial = output + ".partial"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as archive:
        for name in sorted(files):
            entry = zipfile.ZipInfo(top + "/" + name, FIXED_DATE)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3   # permissions as Unix modes
            entry.external_attr = FILE_MODE << 16
            archive.writestr(entry, files[name])
    os.rename(partial, output)


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--modules", required=True, help="the folder holding the built pyx/")
    parser.add_argument("--output", required=True, help="the archive to write")
    parser.add_argument("--version", default=None, help="default: the project's VERSION file")
    options = parser.parse_args(argv)
    version = options.version
    if version is None:
        with open(os.path.join(REPO, "VERSION")) as source:
            version = source.read().strip()
    files = contents(options.modules, version)
    missing = [parts for parts in kit.MODULE_FILES
               if not any("/".join(parts) + suffix in files for suffix in EXTENSIONS)]
    if missing:
        sys.exit("release_archive: no %s in %s" % (" nor ".join("/".join(p) for p in missing), options.modules))
    write(options.output, files)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
