# -*- coding: utf-8 -*-
"""Benchmark of the catalogue: our module against the plain-Python rendering
and its Cython-compiled peer, on a host reduced to near-free pieces.

    python bench/run.py [--quick] [--readme]     (make bench BENCH_ARGS=...)

For each path (paths.py): the result of one run on every implementation,
compared; the time per call (implementations and the host alone in turn,
in small chunks, median over rounds); the instructions per call under
callgrind (one process per implementation, each path run inside one call of
reduce(), which alone is counted). Own cost = implementation minus host
alone; own ratio = plain's own cost / the implementation's own cost. Then
the import time of each module in fresh processes, and 100 000 stored rows
loaded through the real SQLite stand-in with each implementation.

The results go to build/bench/results.md (and into bench/README.md with
--readme).
"""
import datetime
import glob
import json
import os
import platform
import subprocess
import sys
import tempfile
import timeit

import implementations
import model

HERE = implementations.HERE
WORK = implementations.WORK
ORDER = ["ours", "plain", "cython"]


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2.0


def child_environment():
    environment = dict(os.environ)
    environment["PYTHONPATH"] = os.pathsep.join([HERE] + implementations.SEARCH_PATH)
    environment["PYTHONDONTWRITEBYTECODE"] = "1"
    return environment


# ---------------------------------------------------------------- results

def compare_results(modules, paths):
    """Each path run once on every implementation: the outcomes must agree."""
    import paths as definitions
    differences = []
    for name, make, host in paths:
        seen = dict((impl, definitions.outcome(make(module))) for impl, module in modules.items())
        if any(outcome != seen["plain"] for outcome in seen.values()):
            differences.append((name, seen))
    return differences


# ---------------------------------------------------------------- time

def time_paths(modules, paths, rounds, chunk):
    """{path: {impl or "host": seconds per call}}, medians over rounds."""
    timer = timeit.default_timer
    timed = {}
    for name, make, host in paths:
        steps = [(impl, make(module)) for impl, module in sorted(modules.items())] + [("host", host)]
        samples = dict((impl, []) for impl, _ in steps)
        for number in range(rounds):
            turn = steps[number % len(steps):] + steps[:number % len(steps)]
            for impl, step in turn:
                start = timer()
                for i in xrange(chunk):
                    step(None, i)
                samples[impl].append((timer() - start) / chunk)
        timed[name] = dict((impl, median(values)) for impl, values in samples.items())
    return timed


# ---------------------------------------------------------------- callgrind

def callgrind_child(impl, calls, plain_pyc, cython_so):
    """Runs inside valgrind: each path `calls` times inside one reduce()."""
    modules = implementations.load(plain_pyc, cython_so)
    import paths as definitions
    reduce(lambda a, i: None, [0, 1])  # the first reduce() imports functools: counted apart
    for name, make, host in definitions.paths():
        step = host if impl == "host" else make(modules[impl])
        for i in xrange(20):  # caches and lazily made names outside the count
            step(None, i)
        reduce(step, xrange(calls), None)


def instructions(impl, calls, plain_pyc, cython_so, count):
    """[instructions per call] of each path for one implementation."""
    folder = tempfile.mkdtemp(prefix="callgrind-", dir=WORK)
    out = os.path.join(folder, "cg.out")
    command = ["valgrind", "--tool=callgrind", "--collect-atstart=no", "--toggle-collect=builtin_reduce",
               "--dump-after=builtin_reduce", "--callgrind-out-file=" + out,
               sys.executable, os.path.abspath(__file__), "--callgrind-child", impl, str(calls),
               plain_pyc, cython_so or ""]
    with open(os.devnull, "w") as quiet:
        subprocess.check_call(command, env=child_environment(), stderr=quiet)
    totals = []
    for part in sorted(glob.glob(out + ".*"), key=lambda p: int(p.rsplit(".", 1)[1])):
        with open(part) as dump:
            for line in dump:
                if line.startswith("summary:") or line.startswith("totals:"):
                    totals.append(int(line.split()[1]))
                    break
    totals = totals[1:]  # the first reduce()
    if len(totals) < count:
        raise RuntimeError("callgrind gave %d counts for %d paths" % (len(totals), count))
    return [total / float(calls) for total in totals[:count]]


# ---------------------------------------------------------------- import time

IMPORT_CODE = r'''
import sys, time, __builtin__
__builtin__._ = lambda texto: texto
import os
from Quimbra.librerias.miDjangoModel_v124 import models
from Quimbra import leerDatosFijos
%s
start = time.time()
%s
print time.time() - start
'''


def import_times(plain_pyc, cython_so, runs):
    statements = {
        "ours": ("import pyx.Quimbra", "import pyx.Quimbra.tablasCatalogo"),
        "plain": ("sys.path.insert(0, %r)" % os.path.dirname(plain_pyc), "import tablasCatalogo"),
    }
    if cython_so:
        statements["cython"] = ("sys.path.insert(0, %r)" % os.path.dirname(cython_so), "import tablasCatalogo")
    timed = {}
    for impl, (before, statement) in statements.items():
        code = IMPORT_CODE % (before, statement)
        samples = [float(subprocess.check_output([sys.executable, "-c", code], env=child_environment()))
                   for _ in range(runs)]
        timed[impl] = median(samples)
    return timed


# ---------------------------------------------------------------- end to end

LOAD_CODE = r'''
import os, sys, time
sys.path[:0] = %(paths)r
from Quimbra import arranque
arranque.instalarTraduccion()
%(load)s
Fabricante, CalderaGasoil = catalogo.Fabricante, catalogo.CalderaGasoil
if not Fabricante.objects.all():
    import sqlite3
    Fabricante(nombre=u"Marca").save()
    CalderaGasoil.crearTabla()
    fields = [name for name, field in CalderaGasoil.campos()]
    row = [1 if name == "fabricante" else 1.0 if name.startswith("rend") or name == "potencia" else u"texto"
           for name in fields]
    with sqlite3.connect(CalderaGasoil.rutaBaseDatos) as con:
        con.executemany(u"INSERT INTO %%s (%%s) VALUES (%%s)" %% (
            CalderaGasoil.nombreTabla, ", ".join(fields), ", ".join("?" * len(fields))),
            [row] * %(rows)d)
start = time.time()
loaded = CalderaGasoil.objects.all()
took = time.time() - start
assert len(loaded) == %(rows)d and loaded[-1].fabricante.id == 1, len(loaded)
print took
'''


def end_to_end(plain_pyc, cython_so, rows):
    """{impl: seconds} to load `rows` stored boilers with the real stand-in."""
    folder = tempfile.mkdtemp(prefix="catalogo-", dir=WORK)
    environment = dict(os.environ, QUIMBRA_RUTA_BD=os.path.join(folder, "catalogo.sqlite"),
                       QUIMBRA_FABRICANTE="bench", PYTHONDONTWRITEBYTECODE="1")
    environment.pop("PYTHONPATH", None)
    host = os.path.join(implementations.REPO, "standins", "host")
    loads = {
        "ours": ([host, implementations.BUILD_PYTHON], "import pyx.Quimbra.tablasCatalogo as catalogo"),
        "plain": ([host], "import imp; catalogo = imp.load_compiled('tablasCatalogo', %r)" % plain_pyc),
    }
    if cython_so:
        loads["cython"] = ([host], "import imp; catalogo = imp.load_dynamic('tablasCatalogo', %r)" % cython_so)
    timed = {}
    for impl in ["plain"] + [i for i in ORDER if i in loads and i != "plain"]:
        search, load = loads[impl]
        code = LOAD_CODE % {"paths": search, "load": load, "rows": rows}
        timed[impl] = float(subprocess.check_output([sys.executable, "-c", code], env=environment))
    return timed


# ---------------------------------------------------------------- report

def machine():
    model = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except IOError:
        pass
    return "%s, %s" % (platform.machine(), model)


def ratio(plain, impl, host):
    own = impl - host
    return (plain - host) / own if own > 0 else float("inf")


def shown(name):
    """A path's name as a table cell: the code, then what differs in its host alone."""
    code, _, note = name.partition(" / ")
    return "`%s`" % code + (" (%s)" % note if note else "")


def report(names, counts, timed, imports, loads, rows, peer_note, differences):
    have = [impl for impl in ORDER if impl in counts]
    lines = ["Last run: %s UTC, %s." % (datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"), machine()), ""]
    if peer_note:
        lines += ["Compiled peer: not measured, %s." % peer_note, ""]
    if differences:
        lines += ["**Results differ** on: %s." % ", ".join(name for name, _ in differences), ""]
    else:
        lines += ["Every path gave the same result on every implementation.", ""]
    lines += ["Instructions per call (callgrind), own ratio = (plain - host) / (implementation - host):", ""]
    header = "| path | host alone | " + " | ".join(have) + " | own ratio ours | own ratio cython |"
    lines += [header, "|" + "---|" * (header.count("|") - 1)]
    for i, name in enumerate(names):
        host = counts["host"][i]
        cells = ["%.0f" % counts[impl][i] for impl in have]
        ours_ratio = "%.2f" % ratio(counts["plain"][i], counts["ours"][i], host)
        peer_ratio = "%.2f" % ratio(counts["plain"][i], counts["cython"][i], host) if "cython" in counts else "-"
        lines.append("| %s | %.0f | %s | %s | %s |" % (shown(name), host, " | ".join(cells), ours_ratio, peer_ratio))
    lines += ["", "Time per call in microseconds (median of interleaved chunks):", ""]
    header = "| path | host alone | " + " | ".join(have) + " | own ratio ours | own ratio cython |"
    lines += [header, "|" + "---|" * (header.count("|") - 1)]
    for name in names:
        t = timed[name]
        cells = ["%.2f" % (t[impl] * 1e6) for impl in have]
        ours_ratio = "%.2f" % ratio(t["plain"], t["ours"], t["host"])
        peer_ratio = "%.2f" % ratio(t["plain"], t["cython"], t["host"]) if "cython" in t else "-"
        lines.append("| %s | %.2f | %s | %s | %s |" % (shown(name), t["host"] * 1e6, " | ".join(cells), ours_ratio,
                                                        peer_ratio))
    if "cython" in counts:
        lines += ["", "Our own cost over the Cython peer's, by instructions and by time (below 1: ours is the "
                  "cheaper):", "", "| path | instructions | time |", "|---|---|---|"]
        for i, name in enumerate(names):
            host, t = counts["host"][i], timed[name]
            peer_count, peer_time = counts["cython"][i] - host, t["cython"] - t["host"]
            by_count = "%.2f" % ((counts["ours"][i] - host) / peer_count) if peer_count > 0 else "-"
            by_time = "%.2f" % ((t["ours"] - t["host"]) / peer_time) if peer_time > 0 else "-"
            lines.append("| %s | %s | %s |" % (shown(name), by_count, by_time))
    lines += ["", "Import in a fresh process (median, milliseconds; the plain one from its .pyc): " +
              ", ".join("%s %.2f" % (impl, imports[impl] * 1e3) for impl in ORDER if impl in imports) + ".", ""]
    if loads:
        own = dict((impl, (timed["CalderaGasoil(**fila)"][impl] - timed["CalderaGasoil(**fila)"]["host"]) * rows)
                   for impl in loads)
        lines += ["%d stored `CalderaGasoil` rows loaded with `objects.all()` through the SQLite stand-in "
                  "(seconds; the module's share = its own time per row above times the rows, over the total): "
                  % rows + ", ".join("%s %.2f (module %.1f%%)" % (impl, loads[impl], 100.0 * own[impl] / loads[impl])
                                     for impl in ORDER if impl in loads) + "."]
    return "\n".join(lines) + "\n"


def write_readme(sections):
    """{marker: text}: each text between <!-- marker --> and <!-- /marker -->."""
    readme = os.path.join(HERE, "README.md")
    with open(readme) as source:
        content = source.read()
    for marker, text in sorted(sections.items()):
        begin, end = "<!-- %s -->\n" % marker, "<!-- /%s -->\n" % marker
        head, rest = content.split(begin, 1)
        tail = rest.split(end, 1)[1]
        content = head + begin + text + end + tail
    with open(readme, "w") as target:
        target.write(content)


def main(argv):
    if argv[1:2] == ["--callgrind-child"]:
        callgrind_child(argv[2], int(argv[3]), argv[4], argv[5] or None)
        return 0
    argv = argv + os.environ.get("PYX_BENCH_ARGS", "").split()
    quick = "--quick" in argv
    if not os.path.isdir(WORK):
        os.makedirs(WORK)
    plain_pyc = implementations.plain_compiled()
    cython_so, peer_note = implementations.cython_module()
    modules = implementations.load(plain_pyc, cython_so)
    import paths as definitions
    paths = definitions.paths()
    names = [name for name, _, _ in paths]

    differences = compare_results(modules, paths)
    for name, seen in differences:
        print "DIFFERENT RESULTS on %s:" % name
        for impl, outcome in sorted(seen.items()):
            print "   %-6s %r" % (impl, outcome)

    print "timing..."
    timed = time_paths(modules, paths, rounds=9 if quick else 31, chunk=100 if quick else 300)
    print "callgrind..."
    calls = 200 if quick else 1000
    counts = dict((impl, instructions(impl, calls, plain_pyc, cython_so, len(paths)))
                  for impl in ["host"] + sorted(modules))
    print "imports..."
    imports = import_times(plain_pyc, cython_so, 5 if quick else 21)
    rows = 10000 if quick else 100000
    print "loading %d rows..." % rows
    loads = end_to_end(plain_pyc, cython_so, rows)

    print "cost model..."
    measured = model.instructions(calls, plain_pyc)
    model_text = model.report(names, counts, measured, plain_pyc)

    text = report(names, counts, timed, imports, loads, rows, peer_note, differences)
    with open(os.path.join(WORK, "results.md"), "w") as out:
        out.write(text + "\n" + model_text)
    with open(os.path.join(WORK, "results.json"), "w") as out:
        json.dump({"instructions": counts, "seconds": timed, "imports": imports, "loads": loads,
                   "model": {"steps": measured["steps"], "compared": measured["compared"],
                             "operations": sorted(measured["operations"].items())}}, out, indent=1)
    if "--readme" in argv:
        write_readme({"results": text, "model": model_text})
    print
    print text
    print model_text
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
