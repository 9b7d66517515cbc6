"""What the suites share to run a module beside its plain rendering (plain/):
each side runs a script in a fresh interpreter of its own, which prints
what it found as a literal on its last lines, and the two are compared.

The script is given its values as names bound before its body, and this
folder at the end of its sys.path, so that it measures with the helpers
below, the same on both sides: recursion near the limit, what a tracer and
a profiler are told, and warnings under the filter actions and the
interpreter's -3 and -bb. Where a side's program prints text instead,
SameOutput compares what the two print.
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


def described(event, arg):
    """What a tracer or profiler is told with the event, in a few words:
    the exception's type, the function's name, else arg's type's name."""
    if event == "exception":
        return arg[0].__name__
    return getattr(arg, "__name__", type(arg).__name__)


def told(action, setter, shown, raising_at=None, raising_in=()):
    """What the function that setter (sys.settrace or sys.setprofile) sets
    is told while action() runs: shown(frame, event, arg) of each event,
    those it gives None for left aside, then ("raised", type, text) when
    the action raises. At the event raising_at of a frame whose code is
    named in raising_in, the function raises LookupError. The c_call of the
    setter that ends it is left aside."""
    seen = []

    def tracer(frame, event, arg):
        entry = shown(frame, event, arg)
        if entry is not None:
            seen.append(entry)
        if event == raising_at and frame.f_code.co_name in raising_in:
            raise LookupError("from the tracer")
        return tracer
    setter(tracer)
    try:
        action()
    except Exception as error:
        seen.append(("raised", type(error).__name__, str(error)))
    finally:
        setter(None)
    return seen[:-1] if seen and seen[-1][:2] == ("c_call", "told") else seen


# ------------------------------------------- scripts that print what they saw

# What the two modules' suites of interpreter states run in each side's
# program: attempt(call) prints whether the call completed or what it
# raised, then seen() (the program's own account of what the host saw);
# IMPORTED runs the side's import (IMPORT, bound before) and prints its
# error, if any.
ATTEMPT = """
def attempt(call):
    try:
        call()
        print 'ok', seen()
    except Exception as exc:
        print 'raised', type(exc).__name__, exc, seen()
"""

IMPORTED = """
try:
    exec IMPORT
except Exception as exc:
    print 'import raised', type(exc).__name__, exc
"""

# A key that stands for a name (its hash the name's, Broken.spelling) and
# is equal to nothing: its comparison raises while Broken.armed.
BROKEN_KEY = """
class Broken(str):
    armed = False
    def __hash__(self):
        return hash(self.spelling)
    def __eq__(self, other):
        if Broken.armed:
            raise LookupError('compared with %r' % other)
        return False
"""

# The states set before the import that both modules' suites run: an
# __import__ hook the module must call as plain Python does. `before` sets
# it; `after` prints what it saw and the module's public names. The program
# binds NAME, the name of the side's module, before them; ours(globals) says
# whether globals are that module's namespace.
HOOK_FILTER = """
import __builtin__
real_import = __builtin__.__import__
def ours(globals):
    return globals is not None and globals.get('__name__') == NAME
"""

IMPORT_HOOKS = {
    "an __import__ of four parameters": dict(before=HOOK_FILTER + """
calls = []
def hook(name, globals=None, locals=None, fromlist=None, **keywords):
    # four positional parameters, as older hooks are written (the standard
    # library's own calls give level by keyword)
    if ours(globals):
        calls.append((name, name is intern(name), fromlist,
                      [f is intern(f) for f in fromlist or ()], locals is globals))
    return real_import(name, globals, locals, fromlist, **keywords)
__builtin__.__import__ = hook
""", after="""
print calls
print sorted(n for n in vars(sys.modules[NAME]) if not n.startswith('_'))
"""),
    "an __import__ that counts its arguments": dict(before=HOOK_FILTER + """
counts = []
def hook(*args, **keywords):
    if len(args) > 1 and ours(args[1]):
        counts.append((len(args), sorted(keywords)))
    return real_import(*args, **keywords)
__builtin__.__import__ = hook
""", after="""
print counts
"""),
    "__import__ read from the built-ins the body started with": dict(before=HOOK_FILTER + """
seen_imports = []
def first(name, globals=None, locals=None, fromlist=None, level=-1):
    if ours(globals):
        seen_imports.append(('first', name))
        # the module's namespace from now on has built-ins of its own
        globals['__builtins__'] = dict(vars(__builtin__), __import__=second)
    return real_import(name, globals, locals, fromlist, level)
def second(name, globals=None, locals=None, fromlist=None, level=-1):
    seen_imports.append(('second', name))
    return real_import(name, globals, locals, fromlist, level)
__builtin__.__import__ = first
""", after="""
__builtin__.__import__ = real_import
print seen_imports
"""),
}


# ------------------------------------------------------ the warnings' script

def warnings_script(setup, calls):
    """The script of a module's warnings beside its rendering: setup (the
    side's module imported, and OWN_FILE its source_file(), NAMESPACE its
    namespace, frame_place(frame) ("module", line, ...) for its frames,
    CALLED the host's functions whose caller a tracer shows, the host
    objects that warn), then `calls` (results = [outcome(...) ...]) run
    under the filter action ACTION, traced and profiled when TRACE, after
    -3 and -bb when FLAGS. It prints (results, the warnings shown, the
    module's registry, whether the script's own namespace got one, the
    events of the script's frames).

    What records the warnings and the events is written into the script,
    not imported: the tracer keeps the events of the script's own frames
    (its code's file is "<string>"), these among them."""
    return _WARNINGS_HEAD + setup + _WARNINGS_RECORDED + calls + _WARNINGS_REPORTED


_WARNINGS_HEAD = r'''
import imp
import os
import warnings

from beside_plain import python3_and_bb, source_file

if FLAGS:
    python3_and_bb()
'''

_WARNINGS_RECORDED = r'''

def place(filename, line):
    return ("module", line) if filename == OWN_FILE else (os.path.basename(filename), line)


shown = []


def showwarning(message, category, filename, lineno, file=None, line=None):
    shown.append((category.__name__, str(message), place(filename, lineno)))


def outcome(action, *args):
    try:
        action(*args)
    except Exception as error:
        tb = sys.exc_info()[2]
        while tb.tb_next:
            tb = tb.tb_next
        return (type(error).__name__, str(error), frame_place(tb.tb_frame)[:1] + (tb.tb_lineno,))
    return None


events = []


def tracer(frame, event, arg):
    if frame.f_code.co_filename == "<string>":
        back = frame.f_back
        events.append((event, frame.f_code.co_name, frame.f_lineno,
                       getattr(arg, "__name__", None) if event.startswith("c_") else None,
                       frame_place(back) if event == "call" and frame.f_code.co_name in CALLED else None))
        return tracer
    return None


warnings.resetwarnings()
warnings.simplefilter(ACTION)
warnings.showwarning = showwarning
if TRACE:
    sys.settrace(tracer)
    sys.setprofile(tracer)
'''

_WARNINGS_REPORTED = r'''
sys.settrace(None)
sys.setprofile(None)
print(repr((results, shown, sorted((key[0], key[1].__name__) + key[2:] for key
                                   in NAMESPACE.get("__warningregistry__", {})),
            "__warningregistry__" in globals(), events)))
'''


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


class SameOutput(object):
    """For a unittest.TestCase: assertPrintSame(programs, run, note) runs
    each side's program (programs: {"module": code, "plain": code}) with
    run(code) -> (status, out, err) and checks that each ends with status
    0, that the plain one prints something and that the two print the same
    lines; it gives {side: what it printed}."""

    def assertPrintSame(self, programs, run, note=None):
        outputs = {}
        for side, code in sorted(programs.items()):
            status, out, err = run(code)
            self.assertEqual(status, 0, (note, side, err))
            outputs[side] = out
        self.assertTrue(outputs["plain"].strip(), note)
        self.assertEqual(outputs["module"].splitlines(), outputs["plain"].splitlines(), note)
        return outputs


def labeller(places, side, rendering, our_sources, in_order=False):
    """line -> the label of a line of the module on one side: places lists
    (label, a text of the line in our sources, one in the rendering); a line
    that holds the side's text gets its label (in_order: (label, n) for the
    n-th such line by number), any other ("unlabelled line", line). Our
    sources are several files, their lines taken by number alone."""
    texts = {}
    for path in [rendering] if side == "plain" else our_sources:
        with open(path) as source:
            for number, text in enumerate(source, 1):
                texts.setdefault(number, []).append(text)
    found = {}
    for label, ours, plain in places:
        needle = plain if side == "plain" else ours
        numbers = sorted(number for number, lines in texts.items() if any(needle in text for text in lines))
        for occurrence, number in enumerate(numbers):
            found[number] = (label, occurrence) if in_order else label
    return lambda line: found.get(line, ("unlabelled line", line))


def warnings_labelled(found, label):
    """What the warnings' script printed, each place of the module in it
    ("module", line, ...) given label(line) for its line, so that the two
    sides compare."""
    results, shown, registry, caller_registry, events = found

    def placed(where):
        return ("module", label(where[1])) + tuple(where[2:]) if where[0] == "module" else where
    return ([r and r[:2] + (placed(r[2]),) for r in results],
            [(kind, text, placed(where)) for kind, text, where in shown],
            sorted(key[:2] + tuple(label(line) if line else line for line in key[2:]) for key in registry),
            caller_registry,
            [event[:4] + (event[4] and placed(event[4]),) for event in events])
