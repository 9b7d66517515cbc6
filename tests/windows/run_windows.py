"""Builds the Windows modules as `make windows` does, into PYX_WINDOWS_BUILD,
then runs the checks of the .pyd files on them (test_*.py here).

Exit 77 with the reason when mingw-w64 for i686 is not installed; a failed
build, or one that printed a compiler warning, fails."""
import distutils.spawn
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
COMPILERS = ("i686-w64-mingw32-g++-win32", "i686-w64-mingw32-g++")
SKIPPED = 77


def build(folder):
    cmake = os.environ.get("PYX_CMAKE", "cmake")
    python = os.environ.get("PYX_PYTHON") or sys.executable
    steps = [
        [cmake, "-S", REPO, "-B", folder, "-DCMAKE_BUILD_TYPE=Release",
         "-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(REPO, "windows", "toolchain-i686-mingw.cmake"),
         "-DPython2_EXECUTABLE=" + python],
        # every file compiled each time, so that any warning shows
        [cmake, "--build", folder, "-j", "1", "--clean-first"],
    ]
    for step in steps:
        process = subprocess.Popen(step, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = process.communicate()[0]
        sys.stdout.write(output)
        if process.returncode:
            sys.exit("windows build failed: %s" % " ".join(step))
        warnings = [line for line in output.splitlines() if "warning:" in line]
        if warnings:
            sys.exit("windows build printed warnings:\n" + "\n".join(warnings))


def main():
    if not any(distutils.spawn.find_executable(name) for name in COMPILERS):
        print "SKIPPED: mingw-w64 for i686 (i686-w64-mingw32-g++) is not installed: " \
              "tools/install-deps.sh installs g++-mingw-w64-i686 where it can"
        sys.exit(SKIPPED)
    folder = os.environ.get("PYX_WINDOWS_BUILD") or os.path.join(REPO, "build-windows")
    build(folder)
    os.environ["PYX_WINDOWS_TREE"] = os.path.join(folder, "python")
    os.environ["PYX_WINDOWS_DEF"] = os.path.join(folder, "python27-win32", "python27.def")
    suite = unittest.defaultTestLoader.discover(HERE, pattern="test_*.py")
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
