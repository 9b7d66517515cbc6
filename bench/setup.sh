#!/bin/sh
# Installs what the benchmark needs besides the build, where missing: Debian's
# cython3 (the compiled peer) and valgrind (instruction counts). Without root
# or a reachable archive it goes on: the results then say what is missing.
need=""
command -v cython3 >/dev/null 2>&1 || need="$need cython3"
command -v valgrind >/dev/null 2>&1 || need="$need valgrind"
[ -z "$need" ] && exit 0
if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null 2>&1; then
  echo "bench: cannot install$need (not root or no apt-get); continuing" >&2
  exit 0
fi
echo "bench: installing$need"
export DEBIAN_FRONTEND=noninteractive
(apt-get install -y -qq $need || (apt-get update -qq && apt-get install -y -qq $need)) >/dev/null 2>&1 ||
  echo "bench: apt-get failed for$need; continuing" >&2
exit 0
