"""Writes python27.def, the names the Windows modules import from
python27.dll, and makes the import library from it with dlltool.

The names are the objects' undefined __imp__ symbols of the C API (every
function and datum of Python's headers is declared dllimport). A C API name
referenced without __imp__ would be bound to a jump stub instead of the
DLL's datum: that is an error. Data (declared PyAPI_DATA in the headers) are
marked DATA, as the DLL exports them.

usage: python27_def.py --nm NM --dlltool DLLTOOL --headers DIR
                       --def OUT.def --lib OUT.a OBJECT_OR_ARCHIVE...
"""
import glob
import optparse
import os
import re
import subprocess
import sys

C_API = re.compile(r"^_?Py[A-Za-z0-9_]*$")
DATA = re.compile(r"PyAPI_DATA\([^)]*\)([^;]*);")


def undefined_symbols(nm, paths):
    output = subprocess.check_output([nm, "--undefined-only", "--no-sort"] + paths)
    names = set()
    for line in output.splitlines():
        fields = line.split()
        if len(fields) == 2 and fields[0] == "U":
            names.add(fields[1])
    return names


def data_names(headers):
    names = set()
    for header in glob.glob(os.path.join(headers, "*.h")):
        with open(header) as f:
            for declarators in DATA.findall(f.read()):
                # PyAPI_DATA(T) a, *b[]; declares a and b
                names.update(re.findall(r"(\w+)\s*(?:\[[^]]*\]\s*)*(?:,|$)", declarators.strip()))
    return set(name for name in names if C_API.match(name))


def main():
    parser = optparse.OptionParser()
    for option in ("nm", "dlltool", "headers", "def", "lib"):
        parser.add_option("--" + option, dest=option + "_path")
    options, paths = parser.parse_args()
    undefined = undefined_symbols(options.nm_path, paths)
    # 32-bit Windows decorates C names with a leading underscore.
    imported = sorted(set(s[len("__imp__"):] for s in undefined
                          if s.startswith("__imp__") and C_API.match(s[len("__imp__"):])))
    direct = sorted(s[1:] for s in undefined if s.startswith("_") and C_API.match(s[1:]))
    if direct:
        sys.exit("python27_def: referenced without dllimport: %s" % ", ".join(direct))
    if not imported:
        sys.exit("python27_def: the objects import nothing from python27.dll")
    data = data_names(options.headers_path)
    with open(options.def_path, "w") as out:
        out.write("; What the modules import from python27.dll (made by windows/python27_def.py).\n")
        out.write("LIBRARY python27.dll\nEXPORTS\n")
        for name in imported:
            out.write("    %s%s\n" % (name, " DATA" if name in data else ""))
    subprocess.check_call([options.dlltool_path, "--input-def", options.def_path,
                           "--output-lib", options.lib_path, "--dllname", "python27.dll"])


if __name__ == "__main__":
    main()
