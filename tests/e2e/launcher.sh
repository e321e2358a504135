#!/bin/bash
# The launcher end to end: registration on an empty command line, the error
# when no library can be found, the library found through the registered
# path, the missing entry point, and the trace points.
# Usage: launcher.sh BUILD_DIR
set -u
BUILD=$1
ZUBRUN=$(readlink -f "$BUILD/bin/zubrun")
TEMP=$(mktemp -d)
trap 'rm -rf "$TEMP"' EXIT
export ZUB_HOME=$TEMP/home XDG_DATA_HOME=$TEMP/data
unset ZUB_TRACE
fail() { echo "FAIL: $*"; exit 1; }

# "-" asks a resident VM to quit: a short, complete run that is not blank.
"$ZUBRUN" - || fail "zubrun - exited with $?"
[ -e "$XDG_DATA_HOME/mime/packages/zub.xml" ] && fail "registered although started with an argument"

# No arguments: the file type is registered, then the VM runs the welcome
# application (whatever becomes of it, registration has happened).
timeout 10 "$ZUBRUN" >/dev/null 2>&1
grep -q 'glob pattern="\*.zub"' "$XDG_DATA_HOME/mime/packages/zub.xml" || fail "no MIME package"
grep -qxF "Exec=\"$ZUBRUN\" %f" "$XDG_DATA_HOME/applications/zubrun.desktop" || fail "no desktop entry"
grep -qxF "MimeType=application/x-zub;" "$XDG_DATA_HOME/applications/zubrun.desktop" ||
  fail "desktop entry without the MIME type"
[ -s "$ZUB_HOME/registry.db" ] || fail "no registry database"

# A copy with no library beside it and nothing registered: error, non-zero.
mkdir "$TEMP/alone"
cp "$ZUBRUN" "$TEMP/alone/zubrun"
ZUB_HOME=$TEMP/empty "$TEMP/alone/zubrun" - 2>"$TEMP/err"
rc=$?
[ $rc -ne 0 ] || fail "a launcher without its library exited with 0"
grep -qxF "Error Loading DLL: Could not find DLL: Zub.DLL" "$TEMP/err" || fail "no error message: $(cat "$TEMP/err")"

# The same copy finds the library through the value registered above.
"$TEMP/alone/zubrun" - 2>"$TEMP/err" || fail "the registered library was not used: $(cat "$TEMP/err")"

# A library without the entry point.
SOME_LIB=$(ldd "$ZUBRUN" | awk '/libsqlite3/ { print $3 }')
if [ -n "$SOME_LIB" ] && [ -f "$SOME_LIB" ]; then
  mkdir "$TEMP/wrong"
  cp "$ZUBRUN" "$TEMP/wrong/zubrun"
  cp "$SOME_LIB" "$TEMP/wrong/libzub.so"
  "$TEMP/wrong/zubrun" - 2>"$TEMP/err"
  rc=$?
  [ $rc -ne 0 ] || fail "a library without ZubMain exited with 0"
  grep -qxF 'Error Starting DLL: Could not find DLL entry routine "ZubMain"' "$TEMP/err" ||
    fail "no entry-point message: $(cat "$TEMP/err")"
fi

# Trace points only with ZUB_TRACE.
"$ZUBRUN" - 2>"$TEMP/err"
[ -s "$TEMP/err" ] && fail "output on standard error without ZUB_TRACE: $(cat "$TEMP/err")"
ZUB_TRACE=1 "$ZUBRUN" - 2>"$TEMP/err"
grep -qxF "Going to load Zub.dll" "$TEMP/err" || fail "no load trace"
grep -qxF "Now running ZubMain() in dll" "$TEMP/err" || fail "no run trace"
grep -qF "Registering Zub Info" "$TEMP/err" && fail "registration traced for a non-empty command line"
ZUB_TRACE=1 timeout 10 "$ZUBRUN" 2>"$TEMP/err"
grep -qxF "Registering Zub Info" "$TEMP/err" || fail "no registration trace"

echo "launcher: ok"
