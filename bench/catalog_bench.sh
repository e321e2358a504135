#!/usr/bin/env bash
# Catalogs and the record database against SQLite driven from Python, in one
# run on one machine: N catalog records of 64 bytes written one by one and
# read back by number, and N database records (a name and an age) sorted by
# age, then name. The Python side does the same store work as the catalog
# (each record added in a transaction of its own that finds the next number,
# then its bytes written in another, WAL journal, synchronous NORMAL) and
# the same sort (ORDER BY age, name without case over an unindexed table).
# Usage: bench/catalog_bench.sh [BUILD_DIR] [N]. Works in a temporary folder.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
n="${2:-100000}"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zub_catalog_bench.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export ZUB_HOME="$tmp/home"

mkdir -p "$tmp/classes"
"$build/bin/zubjavac" -d "$tmp/classes" "$here/CatalogBench.java" || exit 1
echo "zub ($n records):"
"$build/bin/zubrun" -Xms 64M -Xmx 512M -cp "$tmp/classes" CatalogBench catalog "$n" | sed 's/^/  /'
"$build/bin/zubrun" -Xms 64M -Xmx 512M -cp "$tmp/classes" CatalogBench sort "$tmp/people.zdb" "$n" | sed 's/^/  /'

echo "SQLite from Python ($n records):"
python3 - "$tmp/py.db" "$n" <<'PY' | sed 's/^/  /'
import sqlite3, sys, time
path, n = sys.argv[1], int(sys.argv[2])
db = sqlite3.connect(path, isolation_level=None)
db.execute("PRAGMA journal_mode=WAL")
db.execute("PRAGMA synchronous=NORMAL")
db.execute("CREATE TABLE records(id INTEGER PRIMARY KEY AUTOINCREMENT, catalog INTEGER NOT NULL, "
           "number INTEGER NOT NULL, data BLOB NOT NULL, UNIQUE(catalog, number))")
block = bytearray(64)
t0 = time.time()
for i in range(n):
    db.execute("BEGIN IMMEDIATE")
    count = db.execute("SELECT coalesce(max(number) + 1, 0) FROM records WHERE catalog = 1").fetchone()[0]
    cur = db.execute("INSERT INTO records(catalog, number, data) VALUES(1, ?, zeroblob(64))", (count,))
    rid = cur.lastrowid
    db.execute("COMMIT")
    block[0] = i & 255
    block[63] = (i >> 8) & 255
    db.execute("BEGIN IMMEDIATE")
    db.execute("UPDATE records SET data = ? WHERE id = ?", (bytes(block), rid))
    db.execute("COMMIT")
t1 = time.time()
s = 0
for i in range(n):
    d = db.execute("SELECT data FROM records WHERE catalog = 1 AND number = ?", (i,)).fetchone()[0]
    s += d[0] + d[63]
t2 = time.time()
print("catalog write %.3f s, read %.3f s, checksum %d" % (t1 - t0, t2 - t1, s))

db.execute("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, age INTEGER)")
seed = 42
rows = []
t0 = time.time()
for i in range(n):
    seed = (seed * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
    age = (seed >> 33) % 90
    name = "".join(chr(ord('a') + ((seed >> (20 + 4 * k)) & 15)) for k in range(6))
    rows.append((name, age))
db.execute("BEGIN")
db.executemany("INSERT INTO people(name, age) VALUES(?, ?)", rows)
db.execute("COMMIT")
t1 = time.time()
t2 = time.time()
ids = [r[0] for r in db.execute("SELECT id FROM people ORDER BY age, name COLLATE NOCASE")]
t3 = time.time()
first = db.execute("SELECT name, age FROM people WHERE id = ?", (ids[0],)).fetchone()
last = db.execute("SELECT name, age FROM people WHERE id = ?", (ids[-1],)).fetchone()
print("database fill %.3f s, sort %.3f s (%d records, first %s/%d, last %s/%d)"
      % (t1 - t0, t3 - t2, len(ids), first[0], first[1], last[0], last[1]))
PY
