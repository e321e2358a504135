#!/usr/bin/env bash
# Start-up through the launcher: the resident VM commands and the report of a
# missing class library.
set -u
build="$1"
zubrun="$build/bin/zubrun"
tmp=$(mktemp -d)
trap 'kill $resident 2>/dev/null; rm -rf "$tmp"' EXIT
export ZUB_HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" ZUB_VIDEO=headless
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
resident=""
fail() { echo "FAIL: $*"; exit 1; }

# An empty command line runs the welcome application: it reports the VM's
# version and ends with 0.
out=$(timeout 20 "$zubrun" 2>/dev/null); rc=$?
[ $rc -eq 0 ] || fail "an empty command line exited $rc"
[[ "$out" == zub\ [0-9]* ]] || fail "an empty command line printed: $out"

# "-" with nothing resident: exit 0, no output at all.
out=$("$zubrun" - 2>&1); rc=$?
[ $rc -eq 0 ] || fail "'-' exited $rc"
[ -z "$out" ] || fail "'-' printed: $out"

# "--" stays resident; a second "--" ends at once; "-" ends the resident one.
"$zubrun" -- >"$tmp/resident.out" 2>&1 &
resident=$!
for _ in $(seq 50); do
  ls "$XDG_RUNTIME_DIR"/zub/*.sock >/dev/null 2>&1 && break
  sleep 0.1
done
kill -0 $resident 2>/dev/null || fail "the resident VM did not stay"
timeout 5 "$zubrun" -- ; rc=$?
[ $rc -eq 0 ] || fail "second '--' exited $rc"
kill -0 $resident 2>/dev/null || fail "the second '--' ended the resident VM"
timeout 5 "$zubrun" - ; rc=$?
[ $rc -eq 0 ] || fail "'-' with a resident VM exited $rc"
for _ in $(seq 50); do kill -0 $resident 2>/dev/null || break; sleep 0.1; done
kill -0 $resident 2>/dev/null && fail "'-' did not end the resident VM"
wait $resident; rc=$?
[ $rc -eq 0 ] || fail "the resident VM exited $rc"
[ -s "$tmp/resident.out" ] && fail "the resident VM printed: $(cat "$tmp/resident.out")"
resident=""

# A class but no class library (the VM built with an empty container): the
# "Program Error" report for code 29.
err=$("$build/bare/bin/zubrun" some.App 2>&1 >/dev/null); rc=$?
expected="Program Error: An error was found in the program being"
case "$err" in
  "$expected"*"Error: Can't find class library") ;;
  *) fail "unexpected report: $err" ;;
esac
[ $rc -ne 0 ] || fail "a program error must end with a non-zero exit code"
echo "startup checks passed"
