#!/bin/sh
# Runs the release archive's check kit on the application's platform under
# wine: the real 32-bit narrow CPython 2.7 for Windows and classic wxPython,
# laid out from public snapshots in $PYX_WIN32 (default
# $HOME/.cache/win32-python27: py27/python.exe and wxpython/wx).
#
#   tools/check-windows.sh [ARCHIVE.zip] [kit options]
#
# ARCHIVE defaults to build-windows/pyx-quimbra-<VERSION>-win32.zip; the kit
# options to --wx (give --minutes N and others after the archive). The
# archive is unpacked in a temporary folder and check\run.py runs there with
# the layout's python.exe, in a wine virtual desktop on Xvfb (windows get
# their title bars and close boxes there), in a wine prefix of its own. The
# pictures go to $PYX_WIN32_PICTURES (default build-windows/check-pictures),
# the differences --against finds to $PYX_WIN32_DIFFERENCES (default
# build-windows/check-differences). Paths given to --against, --host,
# --database, --modules, --replay, --differences and --pictures are this
# machine's: the Windows Python reads them on Z:.
# Exits with the kit's status; 77 with the reason printed when wine, Xvfb,
# the layout or the archive is missing.
set -u
SKIPPED=77
REPO=$(cd "$(dirname "$0")/.." && pwd)
LAYOUT=${PYX_WIN32:-$HOME/.cache/win32-python27}
PYTHON_EXE=$LAYOUT/py27/python.exe
WX_DIR=$LAYOUT/wxpython

skip() {
  echo "SKIPPED: $*"
  exit $SKIPPED
}

command -v wine >/dev/null 2>&1 || skip "wine is not installed (wine32:i386, see the README's Windows section)"
command -v xvfb-run >/dev/null 2>&1 || skip "xvfb-run is not installed"
command -v unzip >/dev/null 2>&1 || skip "unzip is not installed"
[ -f "$PYTHON_EXE" ] || skip "no Windows Python 2.7 in $LAYOUT/py27 (set PYX_WIN32 to the layout's folder)"
[ -d "$WX_DIR/wx" ] || skip "no classic wxPython in $WX_DIR (set PYX_WIN32 to the layout's folder)"

ARCHIVE=$REPO/build-windows/pyx-quimbra-$(cat "$REPO/VERSION")-win32.zip
case "${1:-}" in
  *.zip) ARCHIVE=$1; shift ;;
esac
[ -f "$ARCHIVE" ] || skip "no release archive $ARCHIVE (make windows writes it)"
[ $# -gt 0 ] || set -- --wx

# Z:\ is the Linux root under wine.
windows_path() {
  printf 'Z:%s' "$1" | tr / '\\'
}

# The kit's options that name a path, with the path as wine shows it.
count=$#
previous=
for argument in "$@"; do
  given=$argument
  case "$previous" in
    --against|--host|--database|--modules|--replay|--differences|--pictures)
      case "$argument" in
        /*) argument=$(windows_path "$argument") ;;
        *) argument=$(windows_path "$(pwd)/$argument") ;;
      esac ;;
  esac
  set -- "$@" "$argument"
  previous=$given
done
shift "$count"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/pyx-check-windows.XXXXXX")
export WINEPREFIX="${PYX_WIN32_PREFIX:-$LAYOUT/wineprefix-check}" WINEARCH=win32 WINEDEBUG=-all
finish() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  rm -rf "$WORK"
}
trap finish EXIT
# One run at a time in the prefix: a second one would share its wineserver,
# and the first to finish would end the other's.
if command -v flock >/dev/null 2>&1; then
  exec 9>"$WINEPREFIX.lock"
  flock 9
fi
wineserver -w >/dev/null 2>&1
unzip -q "$ARCHIVE" -d "$WORK" || { echo "check-windows: cannot unpack $ARCHIVE"; exit 1; }
TOP=$(basename "$ARCHIVE" .zip)
PICTURES=${PYX_WIN32_PICTURES:-$REPO/build-windows/check-pictures}
DIFFERENCES=${PYX_WIN32_DIFFERENCES:-$REPO/build-windows/check-differences}
rm -rf "$PICTURES"
mkdir -p "$PICTURES" "$DIFFERENCES"

echo "check-windows: $ARCHIVE under wine, $PYTHON_EXE, wxPython from $WX_DIR"
cd "$WORK/$TOP" || exit 1
# The application's python.exe finds its own wx first on its path. Only
# the walk-through (--wx) opens windows: without it no display is needed.
WINDOWS_OPENED=
for argument in "$@"; do
  [ "$argument" = --wx ] && WINDOWS_OPENED=yes
done
run_kit() {
  if [ -n "$WINDOWS_OPENED" ]; then
    set -- xvfb-run -a -s "-screen 0 1280x1024x24" wine explorer /desktop=pyxcheck,1280x1024 "$PYTHON_EXE" "$@"
  else
    set -- wine "$PYTHON_EXE" "$@"
  fi
  PYTHONPATH=$(windows_path "$WX_DIR") \
    "$@" 2>&1 | tr -d '\r' | grep --line-buffered -v "^X connection to" | tee "$WORK/output.txt"
}
# explorer does not hand the program's exit status on: the verdict decides.
# (Without --wx the verdict decides as well.)
# The kit runs every check in a process of its own, so a run that ends
# without a verdict line is wine's desktop failing to start or keep it
# (seen now and then on a loaded machine), not a check: it is run once more.
run_kit check/run.py --pictures "$(windows_path "$PICTURES")" --differences "$(windows_path "$DIFFERENCES")" "$@"
if ! grep -q "^verdict: " "$WORK/output.txt"; then
  echo "check-windows: the kit ended without a verdict (wine's desktop did not start or keep it); running it once more"
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  run_kit check/run.py --pictures "$(windows_path "$PICTURES")" --differences "$(windows_path "$DIFFERENCES")" "$@"
fi
grep -q "^verdict: PASSED" "$WORK/output.txt" && exit 0
grep -q "^verdict: " "$WORK/output.txt" || echo "check-windows: the kit ended without a verdict"
exit 1
