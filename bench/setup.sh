#!/bin/sh
# What the benchmark needs besides the build, where missing: Debian's cython3
# (the compiled peer) and valgrind (instruction counts). Without them the
# results say what could not be measured.
exec sh "$(dirname "$0")/../tools/install-deps.sh" cython3 valgrind
