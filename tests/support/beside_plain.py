"""What the suites share to run a module beside its plain rendering (plain/):
each side runs a script in a fresh interpreter of its own, which prints
what it found as a literal on its last lines, and the two are compared.

The script is given its values as names bound before its body, and this
folder at the end of its sys.path, so that it measures with the helpers
below, the same on both sides: recursion near the limit, and warnings
under the filter actions and the interpreter's -3 and -bb.
"""
import ast
import ctypes
import os
import sys

SUPPORT = os.path.dirname(os.path.abspath(__file__))

# The filter actions of the warnings machinery.
ACTIONS = ["default", "always", "module", "once", "ignore", "error"]


def script(values, body):
    """The script of one side: the values bound by name, this folder last
    on sys.path, then the body."""
    head = "".join("%s = %r\n" % item for item in sorted(values.items()))
    return "%simport sys\nsys.path.append(%r)\n%s" % (head, SUPPORT, body)


def measured(run, side, values, body, lines=1):
    """What the script printed on its last `lines` lines (one literal each,
    the last alone when lines is 1), run with run(code) -> (status, out,
    err) on the side given (its SIDE: "ours" or "plain")."""
    status, out, err = run(script(dict(values, SIDE=side), body))
    if status != 0:
        raise AssertionError("the %s side ended with %d:\n%s" % (side, status, err))
    found = [ast.literal_eval(line) for line in out.strip().splitlines()[-lines:]]
    return found[0] if lines == 1 else found


# ------------------------------------------------ inside a side's interpreter

def budget():
    """How many more frames fit below the caller's."""
    depth = [0]

    def down():
        depth[0] += 1
        down()
    try:
        down()
    except RuntimeError:
        pass
    return depth[0]


def outcome(action, *args):
    """None when the action completes, else the type and text of its error."""
    try:
        action(*args)
    except Exception as error:
        return (type(error).__name__, str(error))
    return None


def attempt(paths, name, limit):
    """The outcome of the path `name` (paths[name]() prepares it and gives
    the action) under the recursion limit."""
    action = paths[name]()
    before = sys.getrecursionlimit()
    sys.setrecursionlimit(limit)
    try:
        action()
    except Exception as error:
        sys.setrecursionlimit(before)
        return (type(error).__name__, str(error))
    finally:
        sys.setrecursionlimit(before)
    return None


def smallest(paths, name):
    """The fewest levels with which the path ends as with plenty of them,
    and its outcome with one fewer."""
    full = attempt(paths, name, sys.getrecursionlimit())
    low, high = 1, 300
    while low < high:
        middle = (low + high) // 2
        if attempt(paths, name, middle) == full:
            high = middle
        else:
            low = middle + 1
    return low, attempt(paths, name, low - 1)


def python3_and_bb():
    """What `python -3 -bb` sets, set in the running interpreter."""
    ctypes.c_int.in_dll(ctypes.pythonapi, "Py_Py3kWarningFlag").value = 1
    ctypes.c_int.in_dll(ctypes.pythonapi, "Py_BytesWarningFlag").value = 2


def source_file(module):
    """The file a warning of the module names: its source, not the .pyc."""
    name = module.__file__
    return name[:-1] if name.endswith((".pyc", ".pyo")) else name


# --------------------------------------------------------- in the test case

class SameDepths(object):
    """For a unittest.TestCase whose ours and plain map each path to
    ((levels needed, outcome one level short), what it saw on the way):
    check(path) says they agree."""

    def check(self, path):
        (limit, error), seen = self.ours[path]
        (plain_limit, plain_error), plain_seen = self.plain[path]
        self.assertEqual((limit, error), (plain_limit, plain_error),
                         "%s: (levels needed, error one below) ours vs plain" % path)
        self.assertEqual(seen, plain_seen, "%s: each call it made, with the frames that fit below it" % path)
