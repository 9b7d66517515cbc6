"""Paths and subprocess helpers shared by the test suites.

The build tree comes from PYX_BUILD_PYTHON (set by CTest), else build/python
of this checkout; the interpreter for subprocesses is PYX_PYTHON, else the
one running the tests.
"""
import os
import subprocess
import sys
import tempfile
from distutils.spawn import find_executable

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD_PYTHON = os.environ.get("PYX_BUILD_PYTHON") or os.path.join(REPO, "build", "python")
HOST = os.path.join(REPO, "standins", "host")
PYTHON = os.environ.get("PYX_PYTHON") or sys.executable
XVFB_RUN = find_executable("xvfb-run")


def use_paths(*paths):
    """Puts the given folders first on sys.path of this process."""
    for path in reversed(paths):
        if path in sys.path:
            sys.path.remove(path)
        sys.path.insert(0, path)


def run_python(code, paths, env=None, timeout_note=""):
    """Runs code in a fresh interpreter with `paths` first on its sys.path.

    Returns (returncode, stdout, stderr)."""
    environment = dict(os.environ)
    environment["PYTHONPATH"] = os.pathsep.join(paths)
    environment.update(env or {})
    process = subprocess.Popen([PYTHON, "-c", code], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=environment)
    out, err = process.communicate()
    return process.returncode, out, err


def on_display(command, screen, folder):
    """`command` run by xvfb-run on a display of its own, `screen` its
    width x height x depth ("1024x768x24"). The X authority file is made in
    `folder`, which the caller removes: xvfb-run would otherwise make a
    folder of its own for it and, when removing that folder fails as it
    ends, exit 5 whatever the command's status was."""
    handle, authority = tempfile.mkstemp(prefix="Xauthority-", dir=folder)
    os.close(handle)
    return [XVFB_RUN, "-a", "-f", authority, "-s", "-screen 0 " + screen] + list(command)
