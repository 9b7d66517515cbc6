# -*- coding: utf-8 -*-
"""The three implementations of the catalogue the benchmark compares, made
and loaded in one process:

ours    pyx.Quimbra.tablasCatalogo from the build tree (PYX_BUILD_PYTHON)
plain   plain/tablasCatalogo.py, loaded from its .pyc
cython  the same file compiled by Debian's cython3 (0.29, language level 2)
        for this interpreter; None, with the reason, when cython3 or a C
        compiler is missing
"""
import imp
import os
import py_compile
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
PLAIN_SOURCE = os.path.join(REPO, "plain", "tablasCatalogo.py")
BUILD_PYTHON = os.environ.get("PYX_BUILD_PYTHON") or os.path.join(REPO, "build", "python")
WORK = os.environ.get("PYX_BENCH_DIR") or os.path.join(REPO, "build", "bench")

# The minimal host goes first, then the build tree.
SEARCH_PATH = [os.path.join(HERE, "host"), BUILD_PYTHON]


def plain_compiled():
    """The plain rendering compiled to a .pyc, alone in a folder of its own."""
    folder = os.path.join(WORK, "plain")
    if not os.path.isdir(folder):
        os.makedirs(folder)
    compiled = os.path.join(folder, "tablasCatalogo.pyc")
    py_compile.compile(PLAIN_SOURCE, compiled, doraise=True)
    return compiled


def cython_module():
    """(path of the compiled peer, None) or (None, why it could not be made)."""
    folder = os.path.join(WORK, "cython")
    if not os.path.isdir(folder):
        os.makedirs(folder)
    source = os.path.join(folder, "tablasCatalogo.py")
    shutil.copyfile(PLAIN_SOURCE, source)
    generated = os.path.join(folder, "tablasCatalogo.c")
    try:
        subprocess.check_call(["cython3", "-2", "-o", generated, source])
    except OSError:
        return None, "cython3 is not installed"
    except subprocess.CalledProcessError as exc:
        return None, "cython3 failed (%s)" % exc.returncode
    from distutils import ccompiler, sysconfig
    compiler = ccompiler.new_compiler()
    sysconfig.customize_compiler(compiler)
    try:
        # The generated C is Cython's, its warnings none of ours: -w.
        objects = compiler.compile([generated], output_dir=folder, include_dirs=[sysconfig.get_python_inc()],
                                   extra_postargs=["-w"])
        shared = os.path.join(folder, "module", "tablasCatalogo.so")  # alone, for a clean import
        compiler.link_shared_object(objects, shared)
    except Exception as exc:
        return None, "the generated C did not build: %s" % exc
    return shared, None


def use_search_path():
    for path in reversed(SEARCH_PATH):
        if path in sys.path:
            sys.path.remove(path)
        sys.path.insert(0, path)


def load(plain_pyc, cython_so):
    """{name: module} of the implementations that could be made."""
    use_search_path()
    import paths  # noqa: F401  (installs `_` and the manager's answer)
    import pyx.Quimbra.tablasCatalogo as ours
    loaded = {"ours": ours, "plain": imp.load_compiled("plain_tablasCatalogo", plain_pyc)}
    if cython_so:
        loaded["cython"] = imp.load_dynamic("tablasCatalogo", cython_so)
    return loaded
