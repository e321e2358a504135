#!/usr/bin/env python3
"""Compares a screenshot with its fixture: png_near.py WANT.png GOT.png
[X,Y,W,H ...]. The two must have the same size and, outside the listed text
boxes, the same colours. Inside the boxes text is antialiased and FreeType
versions smooth slightly differently, so there a pixel counts as different
only when a channel differs by more than 64, and at most 2% of the boxes'
inked pixels (not of the box's most common colour in either picture) may. Exit 0 when they match,
else 1 with what differs. Reads 8-bit RGB and RGBA PNGs without interlace."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'helpers'))
from png_rows import read  # noqa: E402


def main():
    w1, h1, want = read(sys.argv[1])
    w2, h2, got = read(sys.argv[2])
    if (w1, h1) != (w2, h2):
        print('sizes differ: %dx%d and %dx%d' % (w1, h1, w2, h2))
        return 1
    boxes = [tuple(int(v) for v in arg.split(',')) for arg in sys.argv[3:]]

    # Each box's background: its most common colour in the fixture.
    backgrounds = []
    for bx, by, bw, bh in boxes:
        counts = {}
        for y in range(max(0, by), min(h1, by + bh)):
            for x in range(max(0, bx), min(w1, bx + bw)):
                counts[want[y][x]] = counts.get(want[y][x], 0) + 1
        backgrounds.append(max(counts, key=counts.get) if counts else None)

    def box_of(x, y):
        for i, (bx, by, bw, bh) in enumerate(boxes):
            if bx <= x < bx + bw and by <= y < by + bh:
                return i
        return -1

    exact_off, text_off, inked, first = 0, 0, 0, None
    for y in range(h1):
        for x in range(w1):
            p, q = want[y][x], got[y][x]
            box = box_of(x, y)
            if box >= 0:
                if p != backgrounds[box] or q != backgrounds[box]:
                    inked += 1
                if max(abs(p[i] - q[i]) for i in range(3)) > 64:
                    text_off += 1
            elif p != q:
                exact_off += 1
                if first is None:
                    first = (x, y, p, q)
    if exact_off:
        print('%d pixels differ outside the text (first at %d,%d: %s, got %s)' % ((exact_off,) + first))
        return 1
    if text_off * 50 > inked:
        print('%d of %d inked text pixels differ' % (text_off, inked))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
