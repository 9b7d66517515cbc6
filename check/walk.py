# -*- coding: utf-8 -*-
"""The naming window walked through on the `wx` this Python imports (classic
wxPython 2.8 or 3.0, or the project's own), opened from a small project
window like the application's (demo/proyecto.py, with the host stand-ins):

    python walk.py --modules FOLDER --pictures FOLDER [--record FILE] [--host FOLDER]

Each mode opened, a name typed and accepted, an empty and a taken name
refused (the warning box answered as a person would), cancel and the close
box, each outcome a check printed as "ok: ..." or "FAILED: ..." with what was
expected and what came. The texts the window must show are those of
tests/support/window_texts.py (check/tests/support/ in the release archive).
Pictures of each window are saved as PNG files where the toolkit can take them
(wx.ScreenDC blitted into a bitmap). Only names that classic wxPython 2.8 and
3.0 both have are used. The last line:

    walk: N checks, F failed; wx <version>

--record FILE writes what the walk saw, step by step (each check's outcome,
the windows' titles and captions, the names proposed, the warnings' texts,
the project's sets and alternatives), as a list literal, for the kit to
compare with another build's walk (run.py --against). --host FOLDER takes
the application's own Quimbra package from FOLDER (its window wrappers and
fixed data) in place of the kit's stand-ins; the project's state and
services the walk plays (variablesGlobales, modelsNuevos, otrasFunciones,
funcionesRelacionZelqua, idiomaComplemento) stay the kit's.
"""
from __future__ import print_function

import argparse
import imp
import os
import re
import sys
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = HERE if os.path.isdir(os.path.join(HERE, "tests")) else os.path.dirname(HERE)

PAUSE = 250          # ms between steps: time for the toolkit to draw
WATCHDOG = 120000    # ms the whole walk may take
BOX_PAUSES = 40      # pauses a warning box may take to come up
WINDOWS = os.name == "nt"
# The project's state and services, which the walk plays with --host too.
STAND_INS = ["variablesGlobales", "modelsNuevos", "otrasFunciones", "funcionesRelacionZelqua", "idiomaComplemento"]
# A proposed name's moment, which two walks never share.
MOMENT = re.compile(r"\d\d/\d\d/\d\d - \d\d:\d\d:\d\d h")


# ---------------------------------------------------------- the warning box

class NativeBoxes(object):
    """The toolkit's message boxes on Windows, where wx.MessageBox shows the
    system's own box (no wx window): found among this thread's windows,
    read and answered through user32."""

    WM_COMMAND, IDOK, WM_SYSCOMMAND, SC_CLOSE = 0x0111, 1, 0x0112, 0xF060

    def __init__(self):
        import ctypes
        from ctypes import wintypes
        self.ctypes, self.user32 = ctypes, ctypes.windll.user32
        self.callback_type = ctypes.WINFUNCTYPE(wintypes.BOOL, wintypes.HWND, wintypes.LPARAM)
        self.rect_type = wintypes.RECT

    def _text(self, window, getter="GetWindowTextW"):
        buffer = self.ctypes.create_unicode_buffer(1024)
        getattr(self.user32, getter)(window, buffer, 1024)
        return buffer.value

    def _windows(self, enumerate_, *first):
        found = []
        callback = self.callback_type(lambda window, _: found.append(window) or True)
        enumerate_(*(first + (callback, 0)))
        return found

    def shown(self):
        """(message, caption, (x, y, w, h), answer) of the box shown, or None."""
        thread = self.ctypes.windll.kernel32.GetCurrentThreadId()
        for window in self._windows(self.user32.EnumThreadWindows, thread):
            if self._text(window, "GetClassNameW") != u"#32770" or not self.user32.IsWindowVisible(window):
                continue
            texts = [self._text(child) for child in self._windows(self.user32.EnumChildWindows, window)
                     if self._text(child, "GetClassNameW").lower() == u"static"]
            rect = self.rect_type()
            self.user32.GetWindowRect(window, self.ctypes.byref(rect))
            answer = lambda: self.user32.PostMessageW(window, self.WM_COMMAND, self.IDOK, 0)
            return (max(texts, key=len) if texts else u"", self._text(window),
                    (rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), answer)
        return None

    def close_box(self, frame):
        """What the frame's close box sends."""
        self.user32.PostMessageW(frame.GetHandle(), self.WM_SYSCOMMAND, self.SC_CLOSE, 0)


def wx_box(wx):
    """The toolkit's own modal message dialog, where it is a wx window (our
    wx's generic dialog; classic wxPython on Windows shows the system's box,
    which NativeBoxes finds)."""
    for window in wx.GetTopLevelWindows():
        if isinstance(window, wx.MessageDialog) and window.IsModal():
            position, size = window.GetScreenPosition(), window.GetSize()
            return (window.GetMessage(), window.GetTitle(), (position.x, position.y, size.width, size.height),
                    lambda: window.EndModal(wx.ID_OK))
    return None


# ----------------------------------------------------------------- pictures

class Pictures(object):
    """PNG pictures of screen areas, where the toolkit can take them."""

    def __init__(self, wx, folder):
        self.wx, self.folder, self.saved, self.missing = wx, folder, [], None
        needed = ["ScreenDC", "MemoryDC", "EmptyBitmap", "NullBitmap", "BITMAP_TYPE_PNG"]
        lacking = [name for name in needed if not hasattr(wx, name)]
        if lacking:
            self.missing = "this wx has no " + ", ".join(lacking)

    def take(self, name, area):
        if self.missing:
            return
        wx = self.wx
        x, y, width, height = area
        if not os.path.isdir(self.folder):
            os.makedirs(self.folder)
        path = os.path.join(self.folder, name + ".png")
        bitmap = wx.EmptyBitmap(width, height)
        memory = wx.MemoryDC()
        memory.SelectObject(bitmap)
        memory.Blit(0, 0, width, height, wx.ScreenDC(), x, y)
        memory.SelectObject(wx.NullBitmap)
        if bitmap.SaveFile(path, wx.BITMAP_TYPE_PNG):
            self.saved.append(path)
            print("  picture: " + path)
        else:
            print("  picture not saved: " + path)


def area_of(window):
    position, size = window.GetScreenPosition(), window.GetSize()
    return position.x, position.y, size.width, size.height


# ------------------------------------------------------------------ actions

def click(wx, button):
    """What a click on the button sends its handlers."""
    event = wx.CommandEvent(wx.wxEVT_COMMAND_BUTTON_CLICKED, button.GetId())
    event.SetEventObject(button)
    button.GetEventHandler().ProcessEvent(event)


def type_into(box, text):
    """The box's text replaced by text, entered where the caret is."""
    box.SetFocus()
    box.Clear()
    if text:
        box.WriteText(text)


def steps(wx, opener, pictures, check, box_shown, close_box, observe=lambda what, value: None, begin=print):
    """The walk: a generator of actions, each run after a pause. Each
    check(text, expected, got) passes when got equals expected; `observe`
    is told what each step shows, `begin` each step's title."""
    import Quimbra.variablesGlobales as vg
    from window_texts import EMPTY_SET, PATTERN, TAKEN_ALTERNATIVE, TAKEN_SET, WARNING

    names = lambda objects: [o.nombre for o in objects]
    pause = lambda: None
    # the date and time in a proposed name
    stamp = re.compile(r"\d\d/\d\d/\d\d - \d\d:\d\d:\d\d h")

    def refused(dialog, text, message, what, picture=None):
        """Types text and accepts: a warning box saying message must come
        up, and the window stay open once it is answered."""
        yield lambda: type_into(dialog.nombreCuadro, text)
        yield lambda: click(wx, dialog.buttonAceptar)
        # The box appears and is drawn: three pauses at least, then more
        # while it has not come up (a loaded machine may take seconds).
        for waited in range(BOX_PAUSES):
            yield pause
            box = box_shown()
            if waited >= 2 and box is not None:
                break
        check("a warning box for " + what, True, box is not None)
        if box is not None:
            shown_message, caption, area, answer = box
            observe("warning", (shown_message, caption))
            check("the warning says: " + message[:40] + "...", message, shown_message)
            check("the warning's caption is " + WARNING, WARNING, caption)
            if picture:
                pictures.take(picture, area)
            answer()
        yield pause
        check("the naming window stays open and modal", (True, False), (dialog.IsShown(), opener.IsEnabled()))

    def opened(dialog):
        if dialog is None:
            observe("window", None)   # its check says so next
            return
        observe("window", (dialog.GetTitle(), dialog.nombreText.GetLabel(),
                           MOMENT.sub(u"<moment>", dialog.nombreCuadro.GetValue())))

    def project():
        observe("project", (names(vg.conjuntos), [MOMENT.sub(u"<moment>", name) for name in names(vg.alternativas)],
                            opener.IsEnabled()))

    begin("1. Set: rename 'Conjunto 1'")
    opener.panelCuerpo.listaConjuntos.SetSelection(0)
    yield lambda: click(wx, opener.botonConjunto)
    dialog = opener.dialogo
    opened(dialog)
    check("the naming window opens", True, dialog is not None and dialog.IsShown())
    check("the project window is disabled meanwhile", False, opener.IsEnabled())
    yield lambda: type_into(dialog.nombreCuadro, u"Conjunto renovado")
    yield lambda: pictures.take("ventana_conjunto", area_of(dialog))
    yield lambda: click(wx, dialog.buttonAceptar)
    check("the set is renamed", [u"Conjunto renovado", u"Conjunto 2"], names(vg.conjuntos))
    check("the list is refreshed", u"Conjunto renovado", opener.panelCuerpo.listaConjuntos.GetString(0))
    check("the project window is enabled again", True, opener.IsEnabled())
    project()

    begin("2. Set: an empty name and a taken one are refused; then cancel")
    yield lambda: click(wx, opener.botonConjunto)
    dialog = opener.dialogo
    opened(dialog)
    for action in refused(dialog, u"", EMPTY_SET, "an empty name", "aviso_nombre_vacio"):
        yield action
    for action in refused(dialog, u"Conjunto 2", TAKEN_SET, "a taken name"):
        yield action
    yield lambda: click(wx, dialog.buttonCancelar)
    check("cancel closes the naming window", False, _alive(dialog) and dialog.IsShown())
    check("cancel changes nothing", [u"Conjunto renovado", u"Conjunto 2"], names(vg.conjuntos))
    check("enabled again after cancel", True, opener.IsEnabled())
    project()

    begin("3. Alternative: the proposed name, accepted")
    yield lambda: click(wx, opener.botonAlternativa)
    dialog = opener.dialogo
    opened(dialog)
    proposed = dialog.nombreCuadro.GetValue()
    check("proposed name with the date: " + proposed, PATTERN, stamp.sub(u"%s", proposed, 1))
    yield lambda: pictures.take("ventana_alternativa", area_of(dialog))
    yield lambda: click(wx, dialog.buttonAceptar)
    check("the alternative is added", [u"Alternativa base", proposed], names(vg.alternativas))
    check("the list of alternatives is refreshed", 2, opener.panelCuerpo.listaAlternativas.GetCount())
    project()

    begin("4. Rated alternative: a taken name refused, then a new one")
    yield lambda: click(wx, opener.botonCalificada)
    dialog = opener.dialogo
    opened(dialog)
    for action in refused(dialog, u"Alternativa base", TAKEN_ALTERNATIVE,
                          "a taken alternative name", "aviso_nombre_repetido"):
        yield action
    yield lambda: type_into(dialog.nombreCuadro, u"Alternativa con aislamiento")
    yield lambda: pictures.take("ventana_calificada", area_of(dialog))
    yield lambda: click(wx, dialog.buttonAceptar)
    new = vg.alternativas[-1]
    check("made from the base case, rated and listed", (u"Alternativa con aislamiento", u"C"),
          (new.nombre, new.calificacion))
    project()

    begin("5. Close the naming window with its close box")
    yield lambda: click(wx, opener.botonAlternativa)
    dialog = opener.dialogo
    opened(dialog)
    yield lambda: close_box(dialog)
    yield pause
    check("the close box closes the naming window", False, _alive(dialog) and dialog.IsShown())
    check("closing creates nothing", (True, 3), (opener.IsEnabled(), len(vg.alternativas)))
    project()
    yield lambda: pictures.take("proyecto", area_of(opener))
    yield opener.Close


def _alive(window):
    """False once the toolkit has destroyed the window (classic wx makes its
    Python object false then; ours raises on its methods)."""
    try:
        return bool(window) and window.IsShown() in (True, False)
    except Exception:
        return False


def walk(wx, opener, pictures, failures, checks, record):
    """Runs the walk in the toolkit's main loop; `record` gets (step, what,
    value) for each check and observation."""
    section = [u""]

    def begin(title):
        print(title)
        section[0] = title

    def observe(what, value):
        record.append((section[0], what, value))

    def check(text, expected, got):
        checks.append(text)
        observe("check", (MOMENT.sub(u"<moment>", text), got == expected))
        if got == expected:
            print("  ok: " + text)
        else:
            print("  FAILED: %s\n    expected: %r\n    got:      %r" % (text, expected, got))
            failures.append(text)
        sys.stdout.flush()

    natives = NativeBoxes() if WINDOWS else None

    def box_shown():
        return wx_box(wx) or (natives.shown() if natives else None)

    def close_box(frame):
        if natives and hasattr(frame, "GetHandle"):
            natives.close_box(frame)
        else:
            frame.Close()

    script = steps(wx, opener, pictures, check, box_shown, close_box, observe, begin)
    app = wx.GetApp()

    def step():
        try:
            action = next(script)
        except StopIteration:
            return
        except Exception:
            traceback.print_exc()
            failures.append("the walk broke off")
            app.ExitMainLoop()
            return
        # The next step is set up first: the action may open a modal box,
        # whose loop runs the next steps until the box is answered.
        later = wx.CallLater(PAUSE, step)
        try:
            action()
        except Exception:
            traceback.print_exc()
            failures.append("the walk broke off")
            later.Stop()
            app.ExitMainLoop()

    def out_of_time():
        failures.append("the walk did not end in time")
        app.ExitMainLoop()

    wx.CallLater(PAUSE, step)
    watchdog = wx.CallLater(WATCHDOG, out_of_time)
    app.MainLoop()
    watchdog.Stop()


def describe_wx(wx):
    if hasattr(wx, "version"):
        return wx.version()
    return wx.VERSION_STRING


def use_host(folder):
    """The application's Quimbra package from folder, with the kit's
    stand-ins of the modules the walk plays in it."""
    sys.path[:0] = [folder]
    import Quimbra
    for name in STAND_INS:
        module = imp.load_source("Quimbra." + name, os.path.join(ROOT, "standins", "host", "Quimbra", name + ".py"))
        setattr(Quimbra, name, module)
    print("walk: the application's Quimbra from %s (window wrappers, fixed data); the kit's %s"
          % (os.path.dirname(os.path.abspath(Quimbra.__file__)), ", ".join(STAND_INS)))


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--modules", required=True)
    parser.add_argument("--pictures", required=True)
    parser.add_argument("--record", default=None)
    parser.add_argument("--host", default=None)
    options = parser.parse_args(argv)
    # The host stand-ins and the opener first: the modules' folder may be
    # the application's own, with its Quimbra package.
    sys.path[:0] = [os.path.join(ROOT, "demo"), options.modules]
    if options.host:
        use_host(os.path.abspath(options.host))
    else:
        sys.path.insert(0, os.path.join(ROOT, "standins", "host"))
    # the window's expected texts, last: nothing of the application's is shadowed
    sys.path.append(os.path.join(ROOT, "tests", "support"))
    import wx
    print("wx %s from %s" % (describe_wx(wx), os.path.dirname(os.path.abspath(wx.__file__))))
    if options.host:
        import __builtin__
        if not hasattr(__builtin__, "_"):
            __builtin__._ = lambda text: text
            print("walk: a pass-through _ installed (the application installs its own at start-up)")
    else:
        from Quimbra import arranque
        arranque.instalarTraduccion()
    import proyecto

    app = wx.App(False)
    proyecto.iniciarDatos()
    opener = proyecto.VentanaProyecto()
    opener.Show()
    app.SetTopWindow(opener)
    pictures = Pictures(wx, os.path.abspath(options.pictures))
    if pictures.missing:
        print("pictures: not taken (%s)" % pictures.missing)
    failures, checks, record = [], [], []
    try:
        walk(wx, opener, pictures, failures, checks, record)
    finally:
        if options.record:
            with open(options.record, "w") as target:
                target.write(repr(record) + "\n")
    for failure in failures:
        if failure not in checks:
            print("  FAILED: " + failure)
    broken = [failure for failure in failures if failure not in checks]
    print("pictures: %d in %s" % (len(pictures.saved), pictures.folder))
    print("walk: %d checks, %d failed; wx %s" % (len(checks) + len(broken), len(failures), describe_wx(wx)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
