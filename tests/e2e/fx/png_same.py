#!/usr/bin/env python3
"""Compares the pixels of two PNG files (8-bit RGB or RGBA, no interlace):
exit 0 when they have the same size and colours, else 1 with the count."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'helpers'))
from png_rows import read  # noqa: E402


w1, h1, a = read(sys.argv[1])
w2, h2, b = read(sys.argv[2])
if (w1, h1) != (w2, h2):
    print('sizes differ: %dx%d and %dx%d' % (w1, h1, w2, h2))
    sys.exit(1)
diff = sum(1 for y in range(h1) for x in range(w1) if a[y][x] != b[y][x])
if diff:
    print('%d pixels differ' % diff)
    sys.exit(1)
