# -*- coding: utf-8 -*-
"""What debugging habits and host code that looks at its caller see of the
module: the frame of a traceback entry of the module, and the frame that
called host code (sys._getframe, a warning with stacklevel=2). Each case
runs on the module and on the plain rendering, each in a process of its
own, and the two must print the same."""
import unittest

from fixture import SameOutputTestCase


class FramesSeenTest(SameOutputTestCase):

    # A debugger after the failure (pdb.post_mortem, `!name = value` in the
    # method's entry) evaluates in the entry's frame. A method's frame has
    # locals of its own, so an assignment there leaves the module's
    # namespace alone (the module's entries show no locals: compiled code
    # has none to show).
    def test_assignment_in_a_method_entry_of_a_traceback(self):
        self.assertSameOutput(r'''
try:
    m.CalderaGasoil(fabricante="7")
except Exception:
    tb = sys.exc_info()[2]
    while tb.tb_frame.f_globals is not vars(m):
        tb = tb.tb_next
    frame = tb.tb_frame
    print frame.f_locals is frame.f_globals
    exec "intruder = 1" in frame.f_globals, frame.f_locals
    print hasattr(m, "intruder")
''')

    # A trace function that unbinds a parameter at the method's 'call'
    # event (del frame.f_locals[...], which the trampoline writes back to
    # the frame): the method then fails where it first reads it.
    def test_parameter_unbound_by_a_tracer(self):
        self.assertSameOutput(r'''
inst = object.__new__(m.CalderaGasoil)
inst.__dict__.update(nombreEquipo=u"caldera", id=5)
def tracer(frame, event, arg):
    if event == "call" and frame.f_globals is vars(m):
        del frame.f_locals["self"]
for use in (lambda: unicode(inst), lambda: inst.diccionarioTablaSqlite):
    sys.settrace(tracer)
    try:
        use()
    except Exception as error:
        sys.settrace(None)
        print type(error).__name__, error
    sys.settrace(None)
print unicode(inst)
''')

    # A trace function's 'call' event that changes an initialiser's locals:
    # unbinds self (the rendering's body reads kwargs and calls the host
    # before it reads self), puts in kwargs' place a list, a mapping that is
    # not a dict, or a dict whose methods log. The rendering's body meets
    # each where it uses it. Listed in the README as staying, kept as an
    # expected failure: the entry
    # (pyl/handover.cpp) refuses an unbound local and initialiser_body
    # (pyl/initialiser.cpp) a kwargs that is not a dict before the body
    # starts, and the bodies read kwargs as a dict (pyl::Keywords); a fix
    # needs bodies that take an unbound self (NULL, read where the source
    # reads it) and a Keywords over any object, through its own methods.
    @unittest.expectedFailure
    def test_initialiser_locals_changed_by_a_tracer(self):
        self.assertSameOutput(r"""
import UserDict
class Logged(dict):
    def get(self, key, default=None):
        print "get", key
        return dict.get(self, key, default)
    def __contains__(self, key):
        print "contains", key
        return dict.__contains__(self, key)
def unbind_self(names):
    del names["self"]
changes = [unbind_self, lambda names: names.update(kwargs=[("imagen", "a/b")]),
           lambda names: names.update(kwargs=UserDict.UserDict(imagen="a/b", fabricante="7")),
           lambda names: names.update(kwargs=Logged(imagen="a/b", fabricante="7"))]
for change in changes:
    for make in (m.CalderaGasoil, m.Fabricante):
        def tracer(frame, event, arg):
            if event == "call" and frame.f_globals is vars(m) and frame.f_code.co_name == "__init__":
                change(frame.f_locals)
        sys.settrace(tracer)
        try:
            make(fabricante="7", imagen="c/d")
            sys.settrace(None)
            print "made"
        except Exception as error:
            sys.settrace(None)
            print type(error).__name__, error
""")

    # The parameters a trace or profile function reads in an initialiser's
    # frame at its 'exception' and 'return' events, and host code the body
    # calls reads in its caller's frame: VersionActual's `kwargs = args`
    # rebinds kwargs to the mapping given, and the frame shows it from then
    # on.
    def test_initialiser_parameter_rebound_by_its_body(self):
        self.assertSameOutput(r"""
def shown(frame):
    names = frame.f_locals
    return sorted((name, names[name]) for name in ("args", "kwargs") if name in names)
def init(self, **kwargs):
    print "host sees", shown(sys._getframe(1))
models.Model.__init__ = init
def watcher(frame, event, arg):
    if frame.f_globals is vars(m) and event in ("exception", "return"):
        print event, shown(frame)
    return watcher
for setter in (sys.settrace, sys.setprofile):
    for args in ({"version": 2.0}, [("version", 2.0)]):
        setter(watcher)
        try:
            m.VersionActual(args, version=1.0)
        except Exception as error:
            print type(error).__name__
        setter(None)
# a profile function the host sets while the body runs (the class call's
# path of its own until then): told of __init__'s return
def init_profiling(self, **kwargs):
    sys.setprofile(watcher)
models.Model.__init__ = init_profiling
for args in ({"version": 2.0}, [("version", 2.0)]):
    try:
        m.VersionActual(args, version=1.0)
    except Exception as error:
        print type(error).__name__
    sys.setprofile(None)
""")

    # A debugger after the failure (pdb.post_mortem, `p self` in the
    # method's entry) reads the method's parameters there. The module's
    # entries are frames with locals of their own but empty, without self
    # or kwargs (listed in the README as staying; pyl/traceback.cpp: the
    # entry's frame would need the parameters the body was given, handed to
    # Function::fail by the body that fails, as its fast locals).
    @unittest.expectedFailure
    def test_parameters_in_a_method_entry_of_a_traceback(self):
        self.assertSameOutput(r'''
inst = object.__new__(m.CalderaGasoil)
inst.nombreEquipo = ()
for action in (lambda: inst.__init__(fabricante="zz"), lambda: unicode(inst),
               lambda: inst.diccionarioTablaSqlite):
    try:
        action()
    except Exception:
        tb = sys.exc_info()[2]
        while tb.tb_frame.f_globals is not vars(m):
            tb = tb.tb_next
        seen = tb.tb_frame.f_locals
        print seen.get("self") is inst, sorted(seen.get("kwargs", {}))
''')

    # The frames behind a method's traceback entry (traceback.print_stack
    # or inspect.getouterframes of it, a debugger going up from it): the
    # method's caller and on, however the method was entered. The entry
    # stands for the method's frame, as its def's frame that runs the body
    # does: one of the two only.
    def test_frames_behind_a_method_entry_of_a_traceback(self):
        self.assertSameOutput(r'''
def caller():
    inst = object.__new__(m.CalderaGasoil)
    inst.nombreEquipo = ()
    for action in (lambda: inst.__init__(fabricante="zz"), lambda: m.CalderaGasoil(fabricante="zz"),
                   lambda: unicode(inst), lambda: inst.__unicode__(), lambda: inst.diccionarioTablaSqlite):
        try:
            action()
        except Exception:
            tb = sys.exc_info()[2]
            while tb.tb_frame.f_globals is not vars(m):
                tb = tb.tb_next
            frame, seen = tb.tb_frame.f_back, []
            for _ in range(2):
                seen.append(frame.f_code.co_name)
                frame = frame.f_back
            print seen
caller()
''')

    # Host code that a method's comparison or u"%s" calls (an __eq__, a
    # __unicode__) sees the method's frame at that line and then the
    # method's caller, however the method was entered: its def's frame, which
    # runs the body, is stood in for by the frame at the line.
    def test_frames_above_a_comparison_or_a_format(self):
        self.assertSameOutput(r'''
def chain():
    frame, seen = sys._getframe(1), []
    for _ in range(3):
        seen.append((frame.f_code.co_name.split(".")[-1], frame.f_globals is vars(m)))
        frame = frame.f_back
    return seen
class Named(object):
    def __unicode__(self):
        print "converted", chain()
        return u"n"
class Loud(object):
    def __eq__(self, other):
        print "compared", chain()
        return False
    __hash__ = object.__hash__
def caller():
    inst = object.__new__(m.CalderaGasoil)
    inst.nombreEquipo = Named()
    unicode(inst)
    inst.__unicode__()
    object.__new__(m.BombaDeCalor).__init__(esBdCDomestica=Loud(), esBdCTerciario="0", depositoIntegrado=True)
    m.BombaDeCalor(esBdCDomestica=Loud(), esBdCTerciario="0", depositoIntegrado=True)
caller()
''')

    # Host code called by a method sees the method's frame as its caller:
    # sys._getframe(1), and a warning it gives with stacklevel=2, which is
    # reported at the method's line and registered once in the method's
    # module. The module's methods have no frame: the caller's frame is
    # seen instead, and the registry lands in the caller's globals.
    @unittest.expectedFailure
    def test_host_code_looking_at_its_caller(self):
        self.assertSameOutput(r'''
import warnings
def shown(message, category, filename, lineno, file=None, line=None):
    print "warning", message
warnings.showwarning = shown
def init(self, **kwargs):
    caller = sys._getframe(1)
    print "called from", caller.f_globals.get("__name__"), caller.f_code.co_name
    warnings.warn("base initialiser", UserWarning, stacklevel=2)
models.Model.__init__ = init
def first():
    m.CalderaGasoil(modelo=u"a")
def second():
    m.CalderaGasoil(modelo=u"b")
first()
second()
print "registry in the caller's module", "__warningregistry__" in globals()
''')
