#!/usr/bin/env bash
# Native-extension libraries end to end: the example extension in both calling
# conventions; the registry extension seen from a Java program, including the
# file-type keys the launcher registers on an empty command line; and two
# processes writing to the same registry database at once.
# Usage: extensions.sh BUILD_DIR
set -u
build="$(cd "$1" && pwd)"
src="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZUB_HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" ZUB_VIDEO=headless
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*"; exit 1; }
zubrun="$build/bin/zubrun"

# The example extension.
"$build/bin/zubjavac" -d "$tmp/example" "$src"/examples/extension/example/*.java || fail "zubjavac example"
out=$(timeout 30 "$zubrun" -cp "$tmp/example" example.MathXDemo) || fail "MathXDemo exited with $?"
want="add: 42
mulLong: 9000000000
describe: MathX(base=7)
hypot: 5.0
mix: 4294971322
half: 2.5
toByte: -1
toChar: 65535
toShort: -32768
isOdd: true false
plusBase: 15
label: #12
outer: 5012
remembered: 99"
[ "$out" = "$want" ] || fail "MathXDemo printed:
$out"

# The launcher registers the file type on an empty command line.
timeout 10 "$zubrun" > /dev/null 2>&1
[ -s "$ZUB_HOME/registry.db" ] || fail "no registry database after the first start"

"$build/bin/zubjavac" -d "$tmp/reg" "$src"/tests/e2e/extensions/*.java || fail "zubjavac registry programs"
out=$(timeout 30 "$zubrun" -cp "$tmp/reg" RegistryTour) || fail "RegistryTour exited with $?"
want='.zub valid: true
.zub default: ZubFile10
open command ends with %1: true
ZubFile10 sub-keys: DefaultIcon,DLL,Shell
created: true
set: true true true
count: 3
value 0: count
value 1: name = zub
value 2: raw = bytes[3]
sub-keys descending: beta,Alpha
indexes: 0,1
delete: true
still valid: false
special folder 0: null'
[ "$out" = "$want" ] || fail "RegistryTour printed:
$out"

# Two VMs writing into the same keys at once: every value of both arrives.
timeout 60 "$zubrun" -cp "$tmp/reg" RegistryWriter a 60 > "$tmp/a.out" &
pa=$!
timeout 60 "$zubrun" -cp "$tmp/reg" RegistryWriter b 60 > "$tmp/b.out" &
pb=$!
wait $pa || fail "writer a exited with $?"
wait $pb || fail "writer b exited with $?"
grep -q '^a failed 0,' "$tmp/a.out" || fail "writer a: $(cat "$tmp/a.out")"
grep -q '^b failed 0,' "$tmp/b.out" || fail "writer b: $(cat "$tmp/b.out")"
sqlite3_check=$(python3 - "$ZUB_HOME/registry.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print(db.execute("pragma integrity_check").fetchone()[0])
print(db.execute("select count(*) from reg_values where name like 'a%' or name like 'b%'").fetchone()[0])
PY
) || fail "the database cannot be read"
[ "$sqlite3_check" = "ok
120" ] || fail "after two writers: $sqlite3_check"
echo "extensions: ok"
