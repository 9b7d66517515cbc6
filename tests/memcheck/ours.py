"""Runs a command under valgrind's memcheck and fails on the errors and the
definitely lost blocks that our own libraries cause.

    ours.py SUPPRESSIONS -- COMMAND...

The toolkit's libraries (GTK, pango, fontconfig, ...) keep caches that
valgrind reports as lost and read memory in ways it cannot follow; those are
not ours to fix. An error is ours when, walking its stack up from the top and
passing over the allocator, the C library and the interpreter, the first
frame met lies in one of our extension modules.
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

OURS = ("/_core.so", "/ventanaTituloMedidas.so", "/tablasCatalogo.so")
PASSED_OVER = ("vgpreload", "/libc.so", "/libc-", "/libstdc++", "/libpython2.7", "/python2",
               "/libplain_malloc.so", "/ld-linux")


def first_frame_that_counts(stack):
    for frame in stack.findall("frame"):
        obj = frame.findtext("obj") or ""
        if not any(part in obj for part in PASSED_OVER):
            return frame
    return None


def describe(error):
    lines = [error.findtext("kind") + ": " + (error.findtext("what") or error.findtext("xwhat/text") or "")]
    for frame in error.find("stack").findall("frame")[:16]:
        lines.append("    %s %s:%s (%s)" % (frame.findtext("fn"), frame.findtext("file"), frame.findtext("line"),
                                           frame.findtext("obj")))
    return "\n".join(lines)


def main(argv):
    suppressions, command = argv[1], argv[argv.index("--") + 1:]
    handle, report = tempfile.mkstemp(suffix=".xml")
    os.close(handle)
    try:
        valgrind = ["valgrind", "--xml=yes", "--xml-file=" + report, "--leak-check=full",
                    "--show-leak-kinds=definite", "--num-callers=40", "--child-silent-after-fork=yes", "--suppressions=" + suppressions]
        code = subprocess.call(valgrind + command)
        tree = ElementTree.parse(report)
    finally:
        os.remove(report)
    ours, theirs = [], 0
    for error in tree.getroot().findall("error"):
        frame = first_frame_that_counts(error.find("stack"))
        if frame is not None and any(part in (frame.findtext("obj") or "") for part in OURS):
            ours.append(describe(error))
        else:
            theirs += 1
    print("valgrind: %d error(s) of ours, %d of the toolkit's libraries passed over" % (len(ours), theirs))
    for text in ours:
        print(text)
    if code != 0:
        print("the program under valgrind exited with %d" % code)
    return 1 if ours or code != 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
