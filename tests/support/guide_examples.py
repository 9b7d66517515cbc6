# -*- coding: utf-8 -*-
"""Runs the examples of docs/developer-guide.md, so that the guide cannot
drift from the code.

    guide_examples.py KIND

KIND is the word after "pycon" in a block's fence: "pycon" alone for the
examples that need no display, "pycon toolkit" for those that open windows
(run under Xvfb by the GUI tests). The blocks of one kind run in order in
one namespace, as one interpreter session would, in a fresh process whose
catalogue database is a new file in a temporary folder (the guide's `ruta`)
and whose sys.path holds the built tree and the host's stand-ins, as
build/python2.7 gives it. Exits 1 with doctest's report when an example's
output differs. An exception's last line is compared as the interactive
interpreter prints it: the exception by its module and name
("Quimbra.librerias.miDjangoModel_v124.models.ObjetoNoExiste: ..."), a
built-in one by its name alone.
"""
import doctest
import os
import re
import shutil
import sys
import tempfile
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import pyxtest  # noqa: E402

GUIDE = os.path.join(pyxtest.REPO, "docs", "developer-guide.md")
FENCE = re.compile(r"^```pycon(?: (\w+))?\n(.*?)^```$", re.M | re.S)


class InterpreterTraceback(object):
    """The traceback module as doctest sees it here: the exception's line
    names it as the interactive interpreter does (traceback's own
    format_exception_only gives the class name alone)."""

    def __getattr__(self, name):
        return getattr(traceback, name)

    @staticmethod
    def format_exception_only(etype, value):
        lines = traceback.format_exception_only(etype, value)
        module = getattr(etype, "__module__", None)
        if module != "exceptions" and isinstance(module, str) and lines[-1].startswith(etype.__name__):
            lines[-1] = module + "." + lines[-1]
        return lines

    def print_exception(self, etype, value, tb, limit=None, file=None):
        lines = traceback.format_exception(etype, value, tb, limit)
        del lines[len(lines) - len(traceback.format_exception_only(etype, value)):]
        (file or sys.stderr).write("".join(lines + self.format_exception_only(etype, value)))


def blocks(text, kind):
    """(line number, source) of each example block of that kind."""
    for match in FENCE.finditer(text):
        if (match.group(1) or "") == kind:
            yield text.count("\n", 0, match.start(2)) + 1, match.group(2)


def main(argv):
    kind = argv[1] if len(argv) > 1 else ""
    with open(GUIDE) as f:
        text = f.read().decode("utf-8")
    folder = tempfile.mkdtemp(prefix="guide-")
    try:
        os.environ["QUIMBRA_RUTA_BD"] = os.path.join(folder, "catalogo.sqlite")
        os.environ.pop("QUIMBRA_FABRICANTE", None)
        pyxtest.use_paths(pyxtest.BUILD_PYTHON, pyxtest.HOST)
        doctest.traceback = InterpreterTraceback()
        runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE)
        parser = doctest.DocTestParser()
        namespace = {"__name__": "guide"}
        count = 0
        for line, source in blocks(text, kind):
            test = parser.get_doctest(source, namespace, "developer-guide.md", GUIDE, line - 1)
            runner.run(test, clear_globs=False)
            namespace = test.globs   # DocTest works on a copy: carry on with it
            count += len(test.examples)
        failed = runner.failures
        print("%s: %d examples of kind %r, %d failed" % (os.path.basename(GUIDE), count, kind, failed))
        return 1 if failed or not count else 0
    finally:
        shutil.rmtree(folder, True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
