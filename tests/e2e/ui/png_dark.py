#!/usr/bin/env python3
"""Counts the dark pixels (every channel below 96) of a PNG inside a
rectangle: png_dark.py FILE X Y WIDTH HEIGHT. Reads the 8-bit RGB and RGBA,
non-interlaced PNGs the screenshots are written as."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'helpers'))
from png_rows import read  # noqa: E402


def main():
    path, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:6])
    width, height, rows = read(path)
    dark = 0
    for yy in range(max(0, y), min(height, y + h)):
        for xx in range(max(0, x), min(width, x + w)):
            if max(rows[yy][xx]) < 96:
                dark += 1
    print(dark)


main()
