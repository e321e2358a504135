#!/usr/bin/env python3
"""Prints the distinct colours (rrggbb, sorted, space-separated) of a PNG
inside a rectangle: png_colours.py FILE X Y WIDTH HEIGHT."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'helpers'))
from png_rows import read  # noqa: E402

path, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:6])
width, height, rows = read(path)
seen = {rows[yy][xx] for yy in range(max(0, y), min(height, y + h)) for xx in range(max(0, x), min(width, x + w))}
print(' '.join(sorted('%02x%02x%02x' % c for c in seen)))
