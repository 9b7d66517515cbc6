# -*- coding: utf-8 -*-
"""Differential fuzzer of what a program may do before the modules are
imported, each case in a fresh interpreter: an import hook of its own in
`__builtin__.__import__`, names of the built-ins bound to objects of its
own; then the module's first calls in that process.

    python fuzz/imports.py --seed N --cases N [--seconds S]

A case is (module, hook, builtins, after):

    module     "catalogue" or "window"
    hook       None, or (parameters, action): the hook's parameters, as
               import hooks are written: "four" (name, globals, locals,
               fromlist), "four-defaults" (the same with defaults),
               "five" (..., level=-1), "counting" (*args, **kwargs); its
               action: "pass" (hands the call to the interpreter's
               import), ("fail", text) (ImportError for a name holding the
               text)
    builtins   [(name, how)]: "property" (a subclass that logs each
               property made), "int", "super" (functions that log each
               call, then do what the built-in does), "True"/"False"
               (bound to a value of the fuzzer's own, given by name)
    after      what runs once both are imported, in that process (True and
               False bound as the interpreter binds them again): the
               catalogue fuzzer's steps, or a window fuzzer's case (None:
               nothing)

The child imports the stand-ins the modules import first, so that both
sides meet the same modules already loaded; then our module through the
interpreter's own import (the hook sees what the module's initialisation
asks for), then the plain rendering, executed with the hook in the
built-ins. The outcome of each import is whether it succeeded (or the
exception), every call of the hook made from the module's namespace
(name, fromlist, how many arguments by position and which by keyword, the
level when given, whether `locals` is the namespace, None or another
object), and what the bound built-ins logged. When both imports succeed,
`after` is compared as its fuzzer compares it.

Cases run in a child process each (`--child CASE`), under the flags this
interpreter was started with.
"""
from __future__ import print_function

import __builtin__
import os
import subprocess
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import common  # noqa: E402

NAME = "imports"
MARK = "imports-outcome: "
BUILD_PYTHON = os.environ.get("PYX_BUILD_PYTHON") or os.path.join(REPO, "build", "python")
MODULES = {"catalogue": "pyx.Quimbra.tablasCatalogo",
           "window": "pyx.Quimbra.panelesComunes.ventanaTituloMedidas"}
PLAIN_NAMES = {"catalogue": "pyx.Quimbra.tablasCatalogo", "window": "plain_ventanaTituloMedidas"}
PARAMETERS = ["four", "four", "four-defaults", "five", "counting", "counting"]
FAILING = ["Quimbra", "os", "leerDatosFijos", "miWx", "datetime", "variablesGlobales", "models"]
BUILTINS = ["property", "property", "int", "super", "True", "False"]
TRUTHS = ["0", "1", "None", "'1'"]


# ------------------------------------------------------------------ drawing

def generate(rng):
    module = rng.choice(["catalogue", "catalogue", "window"])
    hook = None
    if rng.random() < 0.7:
        action = "pass" if rng.random() < 0.8 else ("fail", rng.choice(FAILING))
        hook = (rng.choice(PARAMETERS), action)
    builtins = []
    if rng.random() < 0.4 or hook is None:
        for name in rng.sample(BUILTINS, rng.randint(1, 2)):
            builtins.append((name, rng.choice(TRUTHS) if name in ("True", "False") else "logging"))
    after = None
    if rng.random() < 0.7:
        after = _draw_after(rng, module)
    return (module, hook, builtins, after)


def _draw_after(rng, module):
    """The first calls: a case of the module's fuzzer, drawn in this
    process (the fuzzer modules draw without importing ours)."""
    fuzzer = _fuzzer_for_drawing(module)
    if module == "window":
        return fuzzer.draw(rng)
    steps = []
    if rng.random() < 0.5:
        # a model's name held under another key before its first look-up in the process
        import catalogue_names
        change = catalogue_names.draw_step(rng, fuzzer)
        while change[0] != "nskey" or change[1] not in fuzzer.MODELS:
            change = catalogue_names.draw_step(rng, fuzzer)
        steps.append(change)
        steps += [fuzzer.draw_new(rng, change[1]) for _ in range(2)]
    steps += [fuzzer.draw_step(rng) for _ in range(rng.randint(1, 4))]
    return steps


def _fuzzer_for_drawing(module):
    """The module's fuzzer, for its drawing and showing (importing the
    window's imports our module: in this process, which is not a case's)."""
    if module == "catalogue":
        import catalogue
        return catalogue
    import window
    return window


def simpler(node):
    """A case without its first calls, its hook's refusal, or its hook."""
    if isinstance(node, tuple) and len(node) == 4 and node[0] in MODULES:
        module, hook, builtins, after = node
        found = [(module, hook, builtins, None)] if after is not None else []
        if hook is not None and hook[1] != "pass":
            found.append((module, (hook[0], "pass"), builtins, after))
        if hook is not None:
            found.append((module, None, builtins, after))
        return found
    return []


# ------------------------------------------------------------------ checking

def check(case):
    """Runs the case in a child interpreter; its verdict."""
    command = [sys.executable] + common.interpreter_flags() + [os.path.abspath(__file__), "--child", repr(case)]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = process.communicate()[0].decode("utf-8", "replace")
    for line in output.splitlines():
        if line.startswith(MARK):
            verdict = line[len(MARK):]
            return None if verdict == "agree" else verdict.replace("\\n", "\n")
    return "the child ended with status %s and no verdict:\n%s" % (process.returncode, common._tail(output, 30))


def source(case):
    module, hook, builtins, after = case
    lines = ["# a fresh interpreter"]
    if hook is not None:
        parameters, action = hook
        signature = {"four": "name, globals, locals, fromlist",
                     "four-defaults": "name, globals=None, locals=None, fromlist=None",
                     "five": "name, globals=None, locals=None, fromlist=None, level=-1",
                     "counting": "*args, **kwargs"}[parameters]
        lines += ["def hook(%s):" % signature,
                  "    log(...)" + (" ; raise ImportError if %r in name" % action[1] if action != "pass" else ""),
                  "    return real_import(%s)" % ("*args, **kwargs" if parameters == "counting"
                                                  else signature.replace("=None", "").replace("=-1", "")),
                  "__builtin__.__import__ = hook"]
    for name, how in builtins:
        lines.append("__builtin__.%s = %s" % (name, "logging(__builtin__.%s)" % name if how == "logging" else how))
    lines.append("import %s  # and the plain rendering executed" % MODULES[module])
    if after is not None:
        lines.append("# then, as the %s fuzzer runs it:" % module)
        fuzzer = _fuzzer_for_drawing(module)
        lines.append(fuzzer.source(after))
    return "\n".join(lines)


# ------------------------------------------------------------- the child

class _Hooked(object):
    """The hook and the bound built-ins of one case, and what they saw."""

    def __init__(self, case, real_import):
        self.module, self.hook, self.builtins, _ = case
        self.real = real_import
        self.calls = []
        self.logged = []
        self.log_after = None          # where the built-ins log once both are imported
        self.namespace_name = None     # the calls made from this namespace are recorded

    def record(self, args, kwargs):
        globals_ = args[1] if len(args) > 1 else kwargs.get("globals")
        if not isinstance(globals_, dict) or globals_.get("__name__") != self.namespace_name:
            return
        name = args[0] if args else kwargs.get("name")
        fromlist = args[3] if len(args) > 3 else kwargs.get("fromlist")
        locals_ = args[2] if len(args) > 2 else kwargs.get("locals")
        level = args[4] if len(args) > 4 else kwargs.get("level", "-")
        place = ("namespace" if locals_ is globals_ else "None" if locals_ is None
                 else type(locals_).__name__)
        self.calls.append((name, tuple(fromlist) if fromlist else fromlist, len(args), tuple(sorted(kwargs)),
                           level, place))

    def make_hook(self):
        parameters, action = self.hook
        real, record = self.real, self.record

        def act(args, kwargs):
            record(args, kwargs)
            name = args[0] if args else kwargs.get("name", "")
            if action != "pass" and action[1] in name:
                raise ImportError("the hook refuses %s" % name)
            return real(*args, **kwargs)
        if parameters == "four":
            def hook(name, globals, locals, fromlist):
                return act((name, globals, locals, fromlist), {})
        elif parameters == "four-defaults":
            def hook(name, globals=None, locals=None, fromlist=None):
                return act((name, globals, locals, fromlist), {})
        elif parameters == "five":
            def hook(name, globals=None, locals=None, fromlist=None, level=-1):
                return act((name, globals, locals, fromlist, level), {})
        else:
            def hook(*args, **kwargs):
                return act(args, kwargs)
        return hook

    def install(self):
        if self.hook is not None:
            __builtin__.__import__ = self.make_hook()
        for name, how in self.builtins:
            __builtin__.__dict__[name] = self.bound(name, how)

    def bound(self, name, how):
        hooked = self
        real = getattr(__builtin__, name)
        if name == "property":
            class LoggingProperty(real):
                def __init__(self, *args, **kwargs):
                    hooked.logged.append(("property", getattr(args[0], "__name__", None) if args else None))
                    real.__init__(self, *args, **kwargs)
            return LoggingProperty
        if name in ("True", "False"):
            return {"0": 0, "1": 1, "None": None, "'1'": "1"}[how]

        def logging(*args, **kwargs):
            # not the standard library's own calls (the harness's regular
            # expressions, compiled on their first use, call int)
            if not sys._getframe(1).f_code.co_filename.startswith(_STANDARD_LIBRARY):
                entry = (name, len(args), tuple(sorted(kwargs)))
                (hooked.log_after or hooked.logged.append)(entry)
            return real(*args, **kwargs)
        logging.__name__ = name
        return logging


def _import_outcome(hooked, namespace_name, load, log):
    hooked.calls, hooked.logged = [], []
    hooked.namespace_name = namespace_name
    del log[:]
    try:
        load()
        result = ("imported",)
    except Exception as exc:
        result = ("raised",) + common.describe_exception(exc)
    entries = [_shown(entry) for entry in log]
    del log[:]
    return (result, hooked.calls, hooked.logged, entries)


_SCALARS = (str, unicode, int, long, float, bool)   # taken before a case binds these names
_TRUTHS = {"True": True, "False": False}
_STANDARD_LIBRARY = os.path.dirname(os.__file__)


def _shown(obj, depth=0):
    """What the stand-ins logged while a module was imported, in a form both
    sides' objects compare in: classes and other objects by their type's
    and their own names, dicts by their items in order of their keys."""
    if depth > 4:
        return "..."
    if isinstance(obj, _SCALARS) or obj is None:
        return (type(obj).__name__, obj)
    if isinstance(obj, (list, tuple)):
        return tuple(_shown(item, depth + 1) for item in obj)
    if isinstance(obj, dict):
        return ("dict",) + tuple(sorted((_shown(key, depth + 1), _shown(value, depth + 1))
                                        for key, value in obj.items()))
    if isinstance(obj, type):
        return ("class", obj.__name__)
    return ("object", type(obj).__name__)


def _preload(module):
    """The stand-ins the module imports, loaded before the hook is in place;
    the log they write."""
    u"".encode("utf-8")     # the codec looked up (and its module imported) by its name
    if module == "catalogue":
        for path in (BUILD_PYTHON, os.path.join(REPO, "tests", "catalogue", "recording")):
            sys.path.insert(0, path)
        from Quimbra.librerias.miDjangoModel_v124 import models
        models.install_translation()
        import Quimbra.leerDatosFijos  # noqa: F401
        return models.log
    sys.path.insert(0, os.path.join(REPO, "tests", "support"))
    import pyxtest
    double = os.path.join(REPO, "tests", "window", "double")
    pyxtest.use_paths(double, os.path.join(double, "host"), pyxtest.BUILD_PYTHON)
    for name in ["recorder", "wx", "app_objects", "Quimbra.variablesGlobales", "Quimbra.idiomaComplemento",
                 "Quimbra.otrasFunciones", "Quimbra.leerDatosFijos", "Quimbra.modelsNuevos",
                 "Quimbra.funcionesRelacionZelqua", "Quimbra.miWx.miFrame", "Quimbra.miWx.miStaticText",
                 "Quimbra.miWx.miTextCtrl", "Quimbra.miWx.miBitmapButton", "datetime"]:
        __import__(name)
    return sys.modules["recorder"].log


def _load_ours(real, module):
    def load():
        real(MODULES[module], {}, {}, ["*"])
    return load


def _load_plain(module):
    """The plain rendering executed as a module of its name (compiled here,
    before the hook is in place: compiling looks the source's codec up)."""
    path = os.path.join(REPO, "plain", "tablasCatalogo.py" if module == "catalogue" else "ventanaTituloMedidas.py")
    with open(path) as source_file:
        code = compile(source_file.read(), path, "exec")

    def load():
        plain = types.ModuleType(MODULES[module] if module == "catalogue" else PLAIN_NAMES[module])
        plain.__file__ = path
        if module == "window":
            sys.modules[PLAIN_NAMES[module]] = plain    # as imp.load_source leaves it
        exec(code, plain.__dict__)
    return load


def child(case):
    """The verdict on one case, in this (fresh) interpreter."""
    module, _, _, after = case
    sys.dont_write_bytecode = True
    log = _preload(module)
    real = __builtin__.__import__
    load_plain = _load_plain(module)
    hooked = _Hooked(case, real)
    hooked.install()
    ours = _import_outcome(hooked, MODULES[module], _load_ours(real, module), log)
    plain = _import_outcome(hooked, PLAIN_NAMES[module], load_plain, log)
    for index, what in enumerate(["the import", "the hook's calls from the module's namespace",
                                  "what the bound built-ins logged", "what the stand-ins logged"]):
        found = common.first_difference([ours[index]] if index == 0 else ours[index],
                                        [plain[index]] if index == 0 else plain[index])
        if found is not None:
            return "%s:\n%s" % (what, found)
    if after is None or ours[0] != ("imported",):
        return None
    # True and False back for the calls (the standard library reads them:
    # the truth kind binds them around the calls only); the fuzzer's own
    # imports made with the interpreter's import, the program's hook back
    # for the calls
    for name, value in _TRUTHS.items():
        __builtin__.__dict__[name] = value
    hook, __builtin__.__import__ = __builtin__.__import__, real
    if module == "catalogue":
        import catalogue as fuzzer
        fuzzer._load()
        hooked.log_after = lambda entry: fuzzer.log.append(("builtin",) + entry)
    else:
        import window as fuzzer
        hooked.log_after = lambda entry: fuzzer.recorder.record("builtins", entry[0], entry[1:])
    __builtin__.__import__ = hook
    found = fuzzer.check(after)
    return None if found is None else "the first calls, compared as the %s fuzzer compares them:\n%s" % (module, found)


def main(argv):
    if argv[:1] == ["--child"]:
        import ast
        verdict = child(ast.literal_eval(argv[1]))
        sys.stdout.write(MARK + ("agree" if verdict is None else verdict.replace("\n", "\\n")) + "\n")
        sys.stdout.flush()
        # the interpreter's own end, with the hook still in the built-ins, is no part of the case
        os._exit(0)
    return common.main(sys.modules[__name__], __file__, argv, default_cases=200)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
