# -*- coding: utf-8 -*-
"""The cost model of each path: what any implementation of the catalogue
that is exact in every state of the interpreter must do on that path, each
operation counted on its own with callgrind, and their sum.

A path's model is
- a probe: the path's own step (paths.py) on a stand-in class of the host's
  model library whose method, getter or initialiser does nothing but answer
  (_costmodel.minimal: a C callable that binds as a def does). It measures
  the dispatch the interpreter makes whatever implements the method: the
  step, the class call or unicode() or the property read, the method found
  on the type and bound to the instance, the call with its argument tuple
  (and the keywords dict the call builds), the release of what the step made;
- the operations the method's body cannot leave out, each run in a loop in
  C (model/costmodel.cpp) with the objects of the path: the look-ups of the
  names the source reads, super()'s walk, the attribute reads, the base
  method run with what it must receive, the text made, the layout of the
  keywords the base initialiser receives.

The model's own cost is its sum less the path's host alone, as an
implementation's own cost is (run.py). Every operation says why it cannot
be skipped (WHY); the README's section lists them.

    model.instructions(calls, plain_pyc)   {key: instructions per operation}
    model.report(names, counts, measured)  the README's section, as text
"""
import glob
import os
import subprocess
import sys
import tempfile

import implementations

HERE = implementations.HERE
WORK = implementations.WORK
MODEL_BUILD = os.path.join(WORK, "model")

# Why each kind of operation cannot be skipped, in the README's words.
WHY = [
    ("step", "the path's step on a stand-in whose method answers at once",
     "the dispatch of the step by the interpreter, the same for any implementation: the call of the class, of "
     "unicode() or the property read; the method or getter found on the class and bound to the instance (a method "
     "of a class binds to a bound method: `inst.__unicode__` is one), called with its argument tuple and the "
     "keywords dict the call makes; what the step made released"),
    ("builtins_of", "the built-ins of the method's frame",
     "where the names the source reads as globals fall through to: the calling frame's when it runs in the "
     "module's namespace, otherwise the module's `__builtins__`, read at every call (a program may replace it)"),
    ("dict_lookup", "a name looked up in a namespace, a key in the keywords",
     "a global name (`super`, `int`, the class, `Fabricante`, `os`) as the source reads it: the module's dict, "
     "then the built-ins; nothing may be remembered, a namespace changes without notice. A keyword the body reads; "
     "a parameter's name among the call's keywords (`self`, `args`), which a def refuses as given twice"),
    ("attribute", "an attribute read",
     "`o.name` as the generic look-up reads it: the type's look-up (a data descriptor there comes first) and the "
     "instance dict's; a class attribute when the instance has none"),
    ("class_attribute", "a class's attribute read",
     "`Fabricante.objects`: the metaclass's look-up for a data descriptor, then the class's"),
    ("super_walk", "super()'s look-up",
     "`super(C, self).name`: the instance's class a subclass of C, then the name in the dict of each class after "
     "C in its MRO until found; at every call (classes and MROs change, type version tags are reused)"),
    ("run_def", "a def run",
     "the base getter, `os.path.basename`, the manager's `get`: Python code of the host, run with its arguments "
     "where they stand (the recursion check, its frame and body); its result released"),
    ("run_init", "the base initialiser run on a new instance (less the instance itself)",
     "`Model.__init__` must receive self and the keywords, in the order the body's `**kwargs` would hand them on; "
     "it runs as Python code and stores its dict on the instance, released with it"),
    ("laid_out_pairs", "the keywords as pairs, in the layout's order",
     "the base initialiser must receive the keywords in the order in which the body's `**kwargs`, a dict made by "
     "inserting them one by one, iterates: that order played out on slot indices (its table sizes and rebuilds), "
     "no dict made, none is seen; each key and value held while the base initialiser runs (its frame's allocation "
     "can start a collection that runs any code), released after"),
    ("pairs", "a dict's items as pairs",
     "`**args` hands a dict's items on in the dict's own order, each held while the base initialiser runs"),
    ("truth", "a truth value", "`if args:`, `if valor:`: bool() of what the caller gave"),
    ("recursion_level", "a recursion level entered and left",
     "the depth at which plain Python raises RuntimeError: the method's own frame (\"\"), the call of a built-in "
     "type (`super(C, self)`, `int(valor)`: PyObject_Call's \" while calling a Python object\"), a comparison "
     "(PyObject_RichCompare's \" in cmp\", also where a def's binding compares a keyword with its parameter names: "
     "once per call, no code runs between two of those); each checked where it is spent, since host code run "
     "before it can have changed the limit"),
    ("type_lookup", "a type's look-up of a name",
     "int(valor) of a unicode looks `__trunc__` up on unicode first (a program can give it one, with or without "
     "telling the type cache)"),
    ("str_bool_equals", "a flag compared with True", "`valor == True` for an exact str value: the types answer "
     "(a str never equals a bool, and the comparison cannot warn)"),
    ("int_of_text", "int() of the id",
     "int(u\"12\") of the built-in int: for an exact unicode of at most nine ASCII digits, the int they spell "
     "(what PyNumber_Int's parse makes of them, once its look-up of `__trunc__` has found none)"),
    ("str_equals", "a flag compared with '1'", "`valor == '1'` for exact str values: their lengths and bytes"),
    ("text_copy", "the display text made",
     "u\"%s\" % value for a non-empty exact unicode is a new unicode of its characters (a new object in every "
     "2.7 release): made, and released as the caller releases it"),
    ("dict_of_two", "the row's two keys stored", "`diccionario['id']`, `diccionario['fabricante']`: two "
     "insertions into the base getter's dict, and their release with it (the dict's own making and release less)"),
]


# ---------------------------------------------------------------- the model

def build(modules):
    """[(path name, step of the stand-in, [(key, count, op, objects)])] and
    the stand-ins, made from the plain rendering (the reference) and the
    host of paths.py."""
    import _costmodel
    import paths as p
    plain = modules["plain"]
    models = p.models
    globals_ = vars(plain)
    builtins = vars(__import__("__builtin__"))

    def stand_in(name, **methods):
        """A model of the host with nothing but these methods."""
        return type(name, (p.Bare,), methods)

    none_init = _costmodel.minimal(None)
    shown = stand_in("ShownStub", __unicode__=_costmodel.minimal(u"Caldera de gasoil 24 kW"))()
    row = stand_in("RowStub", diccionarioTablaSqlite=property(_costmodel.minimal({})))()
    made = stand_in("MadeStub", __init__=none_init)
    manager = plain.Fabricante.objects
    model_init = vars(models.Model)["__init__"]
    base_getter = vars(models.Model)["diccionarioTablaSqlite"].fget
    get = vars(models.Manager)["get"]
    basename = os.path.basename

    def instance(cls, **fields):
        made_instance = object.__new__(cls)
        vars(made_instance).update(fields)
        return made_instance

    def flat(pairs):
        return tuple(x for pair in pairs for x in pair)

    def globals_read(name, found_in_module):
        """A global read by name: the module's dict, then the built-ins."""
        if found_in_module:
            return [("global %s" % name, 1, "dict_lookup", (globals_, intern(name)))]
        return [("global %s (module, miss)" % name, 1, "dict_lookup", (globals_, intern(name))),
                ("global %s (built-ins)" % name, 1, "dict_lookup", (builtins, intern(name)))]

    def level(what):
        return [(what, 1, "recursion_level", ())]

    def base_call(cls_name, name, self):
        """super(<cls>, self).<name>: the names read, the call of super,
        then super()'s walk."""
        cls = getattr(plain, cls_name)
        return (globals_read("super", False) + globals_read(cls_name, True) +
                level("super(%s, self): its call's level" % cls_name) +
                [("super(%s, self).%s" % (cls_name, name), 1, "super_walk", (cls, self, intern(name)))])

    def init_of(cls_name, keywords):
        """super(...).__init__(**keywords) run on a new instance."""
        return (base_call(cls_name, "__init__", object.__new__(getattr(plain, cls_name))) +
                [("Model.__init__ run with %d keyword%s" % (len(keywords) // 2, "" if len(keywords) == 2 else "s"),
                  1, "run_init", (model_init, made, keywords)),
                 ("an instance made and released (in the step already)", -1, "make_instance", (made,))])

    def keyword_row(class_name, fields, converted, flags):
        text = fields["fabricante"]
        body = [("no keyword named self", 1, "dict_lookup", (fields, intern("self")))]
        body += level("a keyword compared with self: the comparison's level")
        body += [("the %d keywords as pairs, in the layout's order" % len(fields), 1, "laid_out_pairs", (fields,))]
        body += level("the method's frame: its level")
        body += [("kwargs.get('fabricante')", 1, "dict_lookup", (fields, intern("fabricante"))),
                 ("if valor:", 1, "truth", (text,)),
                 ("the built-ins of the method's frame", 1, "builtins_of", (globals_,))]
        body += globals_read("int", False)
        body += level("int(valor): its call's level")
        body += [("int(valor): unicode's __trunc__ looked up", 1, "type_lookup", (unicode, intern("__trunc__"))),
                 ("int(valor)", 1, "int_of_text", (text,))]
        body += globals_read("Fabricante", True)
        body += [("Fabricante.objects", 1, "class_attribute", (plain.Fabricante, intern("objects"))),
                 ("objects.get", 1, "attribute", (manager, intern("get"))),
                 ("get(id=...) run", 1, "run_def", (get, (manager,), ("id", int(text))))]
        for flag, or_true in flags:
            value = fields[flag]
            body += [("kwargs[%r]" % flag, 1, "dict_lookup", (fields, intern(flag))),
                     ("%s == '1'" % flag, 1, "str_equals", (value, "1"))]
            body += level("%s == '1': the comparison's level" % flag)
            if or_true and value != "1":
                body += globals_read("True", False)
                body += [("%s == True" % flag, 1, "str_bool_equals", (value, True))]
                body += level("%s == True: the comparison's level" % flag)
            body += globals_read("True" if value == "1" else "False", False)
        body += init_of(class_name, flat(converted.items()))
        return ("%s(**fila)" % class_name, lambda a, i, cls=made: cls(**fields), body)

    display = instance(plain.CalderaGasoil, nombreEquipo=u"Caldera de gasoil 24 kW")
    display_body = level("the method's frame: its level") + [
                    ("self.nombreEquipo", 1, "attribute", (display, intern("nombreEquipo"))),
                    ("u\"%s\" % value, and its release", 1, "text_copy", (display.nombreEquipo,))]
    stored = instance(plain.CalderaGasoil, id=5, fabricante=p.MANUFACTURER)
    row_body = (level("the getter's frame: its level") +
                [("the built-ins of the method's frame", 1, "builtins_of", (globals_,))] +
                base_call("CalderaGasoil", "diccionarioTablaSqlite", stored) +
                [("the base getter run", 1, "run_def", (base_getter, (stored,), ())),
                 ("self.id", 1, "attribute", (stored, intern("id"))),
                 ("self.fabricante", 1, "attribute", (stored, intern("fabricante"))),
                 ("fabricante.id", 1, "attribute", (p.MANUFACTURER, intern("id"))),
                 ("the row's two keys stored", 1, "dict_of_two", ("id", 5, "fabricante", 12)),
                 ("(a dict made and released, not the path's)", -1, "new_dict", ())])
    keywords = {"nombre": u"Marca", "imagen": u"marca.png"}
    manufacturer_body = ([("no keyword named self", 1, "dict_lookup", (keywords, intern("self")))] +
                         level("a keyword compared with self: the comparison's level") +
                         level("the method's frame: its level") +
                         [("'imagen' in kwargs, kwargs['imagen']", 1, "dict_lookup", (keywords, intern("imagen"))),
                          ("the built-ins of the method's frame", 1, "builtins_of", (globals_,))] +
                         globals_read("os", True) +
                         [("os.path", 1, "attribute", (os, intern("path"))),
                          ("os.path.basename", 1, "attribute", (os.path, intern("basename"))),
                          ("os.path.basename(imagen) run", 1, "run_def", (basename, (u"marca.png",), ())),
                          ("the 2 keywords as pairs, in the layout's order", 1, "laid_out_pairs", (keywords,))] +
                         init_of("Fabricante", flat(keywords.items())))
    version_dict = (level("the method's frame: its level") +
                    [("if args:", 1, "truth", (p.VERSION,)),
                     ("the built-ins of the method's frame", 1, "builtins_of", (globals_,)),
                     ("args held as pairs", 1, "pairs", (p.VERSION,))] +
                    init_of("VersionActual", flat(p.VERSION.items())))
    version_keywords = ([("no keyword named self", 1, "dict_lookup", ({"version": 3.0}, intern("self"))),
                         ("no keyword named args", 1, "dict_lookup", ({"version": 3.0}, intern("args")))] +
                        level("a keyword compared with self and args: the comparison's level") +
                        level("the method's frame: its level") +
                        [("if args: (the default)", 1, "truth", ({},)),
                         ("the built-ins of the method's frame", 1, "builtins_of", (globals_,)),
                         ("the keyword held as a pair", 1, "pairs", ({"version": 3.0},))] +
                        init_of("VersionActual", ("version", 3.0)))
    empty = (level("the method's frame: its level") +
             [("the built-ins of the method's frame", 1, "builtins_of", (globals_,))] +
             init_of("CalderaGasoil", ()))

    step_unicode = lambda a, i: unicode(shown)  # noqa: E731
    fabricante = ("Fabricante(nombre=, imagen=)",
                  lambda a, i, cls=made: cls(nombre=u"Marca", imagen=u"marca.png"), manufacturer_body)
    return [
        keyword_row("CalderaGasoil", p.CALDERA_ROW, p.CONVERTED["caldera"], []),
        keyword_row("BombaDeCalor", p.BOMBA_ROW, p.CONVERTED["bomba"],
                    [("esBdCDomestica", True), ("esBdCTerciario", True), ("depositoIntegrado", True)]),
        keyword_row("Ventilacion", p.VENTILACION_ROW, p.CONVERTED["ventilacion"], [("controlByPass", False)]),
        ("unicode(inst)", step_unicode, display_body),
        ("unicode(inst) / host alone: unicode() of a model's method", step_unicode, display_body),
        fabricante,
        ("Fabricante(nombre=, imagen=) / host alone: with os.path.basename",) + fabricante[1:],
        ("VersionActual({...})", lambda a, i, cls=made: cls(p.VERSION), version_dict),
        ("VersionActual(version=...)", lambda a, i, cls=made: cls(version=3.0), version_keywords),
        ("CalderaGasoil()", lambda a, i, cls=made: cls(), empty),
        ("inst.diccionarioTablaSqlite", lambda a, i: row.diccionarioTablaSqlite, row_body),
    ]


# For comparison in the README: the interpreter's own formatting of the text.
COMPARED = ("PyUnicode_Format(u\"%s\", value), and its release", "unicode_format")


def operations(model):
    """Every operation of every path, in order: [(key, op, objects)], key
    (path index, line index). Each is measured with its own path's objects."""
    return [((n, k), op, objects)
            for n, (_name, _step, body) in enumerate(model)
            for k, (_what, _count, op, objects) in enumerate(body)]


# The probes run as run.py runs every implementation's step: reduce() called
# from a namespace other than the step's, so that each step's frame reads
# its built-ins from its own namespace (PyFrame_New's look-up of
# __builtins__), as the implementations' and the host's steps do.
RUNNER = {}
exec "def run(step, calls):\n    reduce(step, xrange(calls), None)\n" in RUNNER


def child(calls, plain_pyc):
    """Runs inside valgrind: the probes inside reduce(), then each operation
    twice inside cost_model_loop (the first a warm-up, its count dropped)."""
    import _costmodel
    modules = {"plain": implementations.load(plain_pyc, None)["plain"]}
    model = build(modules)
    reduce(lambda a, i: None, [0, 1])  # the first reduce() imports functools: counted apart
    for _name, step, _body in model:
        for i in xrange(20):
            step(None, i)
        RUNNER["run"](step, calls)
    for _key, op, objects in operations(model):
        _costmodel.measure(op, 20, *objects)
        _costmodel.measure(op, calls, *objects)
    text = u"Caldera de gasoil 24 kW"
    for n in (20, calls):
        _costmodel.measure(COMPARED[1], n, u"%s", text)
        _costmodel.measure("nothing", n)


def environment():
    environment = dict(os.environ)
    environment["PYTHONPATH"] = os.pathsep.join([HERE, MODEL_BUILD] + implementations.SEARCH_PATH)
    environment["PYTHONDONTWRITEBYTECODE"] = "1"
    return environment


def totals_of(out):
    totals = []
    for part in sorted(glob.glob(out + ".*"), key=lambda p: int(p.rsplit(".", 1)[1])):
        with open(part) as dump:
            for line in dump:
                if line.startswith("summary:") or line.startswith("totals:"):
                    totals.append(int(line.split()[1]))
                    break
    return totals


def instructions(calls, plain_pyc):
    """{"steps": [per call of each path's probe], "operations": {(op, what):
    per operation}, "compared": per PyUnicode_Format}: instructions, the
    loop's own cost taken off every operation."""
    folder = tempfile.mkdtemp(prefix="callgrind-model-", dir=WORK)
    out = os.path.join(folder, "cg.out")
    command = ["valgrind", "--tool=callgrind", "--collect-atstart=no",
               "--toggle-collect=builtin_reduce", "--dump-after=builtin_reduce",
               "--toggle-collect=cost_model_loop", "--dump-after=cost_model_loop",
               "--callgrind-out-file=" + out, sys.executable, os.path.abspath(__file__), "--child", str(calls),
               plain_pyc]
    with open(os.devnull, "w") as quiet:
        subprocess.check_call(command, env=environment(), stderr=quiet)
    sys.path[:0] = [p for p in [MODEL_BUILD] if p not in sys.path]
    modules = {"plain": implementations.load(plain_pyc, None)["plain"]}
    model = build(modules)
    ops = operations(model)
    totals = totals_of(out)[1:]  # the first reduce()
    expected = len(model) + 2 * len(ops) + 4
    if len(totals) != expected:
        raise RuntimeError("callgrind gave %d counts for %d measurements" % (len(totals), expected))
    steps = [t / float(calls) for t in totals[:len(model)]]
    counted = totals[len(model):]
    loop = counted[-1] / float(calls)
    measured = {}
    for n, (key, _op, _objects) in enumerate(ops):
        measured[key] = counted[2 * n + 1] / float(calls) - loop
    compared = counted[-2] / float(calls) - loop
    return {"steps": steps, "operations": measured, "compared": compared, "loop": loop}


# ---------------------------------------------------------------- report

def sums(model, measured):
    """[(path name, step, [(what, count, each)], total)]"""
    rows = []
    for n, (name, _step, body) in enumerate(model):
        lines = [(what, count, measured["operations"][(n, k)]) for k, (what, count, _op, _objects) in enumerate(body)]
        total = measured["steps"][n] + sum(count * each for _what, count, each in lines)
        rows.append((name, measured["steps"][n], lines, total))
    return rows


def report(names, counts, measured, plain_pyc):
    """The README's section: per path the model's operations and their sum,
    beside the implementations' own costs."""
    import run
    sys.path[:0] = [p for p in [MODEL_BUILD] if p not in sys.path]
    model = build({"plain": implementations.load(plain_pyc, None)["plain"]})
    rows = sums(model, measured)
    if [name for name, _step, _lines, _total in rows] != list(names):
        raise RuntimeError("the model's paths are not the benchmark's")
    have = [impl for impl in run.ORDER if impl in counts]
    lines = ["Own instructions per call (callgrind): the model's sum less the host alone, beside each "
             "implementation's own cost (implementation - host alone); ours / model = our own cost over "
             "the model's.", ""]
    header = "| path | model | " + " | ".join(have) + " | ours / model |"
    lines += [header, "|" + "---|" * (header.count("|") - 1)]
    for i, (name, _step, _lines, total) in enumerate(rows):
        host = counts["host"][i]
        own = dict((impl, counts[impl][i] - host) for impl in have)
        model_own = total - host
        lines.append("| %s | %.0f | %s | %.2f |" % (run.shown(name), model_own,
                                                   " | ".join("%.0f" % own[impl] for impl in have),
                                                   own["ours"] / model_own if model_own > 0 else float("inf")))
    lines += ["", "Why each operation is one no exact implementation can leave out:", "", why_table(),
              "The operations of each path, instructions per call (each measured on its own, the loop's "
              "own cost of %.0f taken off):" % measured["loop"], ""]
    done = set()
    for i, (name, step, body, total) in enumerate(rows):
        code = name.partition(" / ")[0]
        if code in done:
            continue
        done.add(code)
        lines += ["`%s`:" % code, "", "| operation | count | each | total |", "|---|---|---|---|",
                  "| the step on a stand-in whose method answers at once | 1 | %.0f | %.0f |" % (step, step)]
        for what, count, each in body:
            lines.append("| %s | %d | %.0f | %.0f |" % (what.replace("|", "\\|"), count, each, count * each))
        hosts = [(n, counts["host"][j]) for j, n in enumerate(names) if n.partition(" / ")[0] == code]
        lines.append("| **sum** | | | **%.0f** |" % total)
        for host_name, host in hosts:
            note = host_name.partition(" / ")[2]
            lines.append("| less the host alone%s | | | %.0f |" % (" (%s)" % note if note else "", -host))
        lines.append("")
    lines += ["For comparison, the interpreter's own `u\"%%s\" %% value` (PyUnicode_Format, and its release): "
              "%.0f instructions." % measured["compared"], ""]
    return "\n".join(lines)


def why_table():
    lines = ["| operation | why |", "|---|---|"]
    for _key, what, why in WHY:
        lines.append("| %s | %s |" % (what, why))
    return "\n".join(lines) + "\n"


def main(argv):
    """The model alone, against the own costs of the last run.py's run."""
    import json
    if argv[1:2] == ["--child"]:
        child(int(argv[2]), argv[3])
        return 0
    calls = 200 if "--quick" in argv else 1000
    with open(os.path.join(WORK, "results.json")) as saved:
        counts = json.load(saved)["instructions"]
    plain_pyc = implementations.plain_compiled()
    implementations.use_search_path()
    import paths
    names = [name for name, _make, _host in paths.paths()]
    measured = instructions(calls, plain_pyc)
    print report(names, counts, measured, plain_pyc)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
