#!/usr/bin/env python3
"""Checks over the compiled class library.

  classfiles.py check-indy DIR     fails when any class file under DIR uses a
                                   dynamic constant (constant-pool tags 17/18,
                                   which invokedynamic needs): the VM has none.
  classfiles.py natives DIR        prints every native method as
                                   "class.method(descriptor)", sorted, with
                                   "  # static" after static ones.
  classfiles.py fields DIR CLASS   prints the instance fields CLASS declares, in
                                   declaration order, as "name:descriptor"
  classfiles.py fields-of DIR CLASS...
                                   the same for several classes, one line each:
                                   "CLASS name:descriptor name:descriptor ..."
  classfiles.py check-natives DIR LIST
                                   fails unless the natives in DIR are exactly
                                   the entries of LIST (lines starting with '#'
                                   and blank lines ignored).
"""
import os
import struct
import sys

ACC_STATIC, ACC_NATIVE = 0x0008, 0x0100


def read_class(path):
    data = open(path, "rb").read()
    if data[:4] != b"\xca\xfe\xba\xbe":
        raise ValueError("%s: not a class file" % path)
    count = struct.unpack(">H", data[8:10])[0]
    pool, tags = [None] * count, [0] * count
    p, i = 10, 1
    while i < count:
        tag = data[p]
        tags[i] = tag
        p += 1
        if tag == 1:
            n = struct.unpack(">H", data[p:p + 2])[0]
            pool[i] = data[p + 2:p + 2 + n].decode("utf-8", "replace")
            p += 2 + n
        elif tag in (3, 4):
            p += 4
        elif tag in (5, 6):
            p += 8
            i += 1
        elif tag in (7, 8, 16, 19, 20):
            pool[i] = struct.unpack(">H", data[p:p + 2])[0]
            p += 2
        elif tag in (9, 10, 11, 12, 17, 18):
            p += 4
        elif tag == 15:
            p += 3
        else:
            raise ValueError("%s: bad constant tag %d" % (path, tag))
        i += 1
    this_class = struct.unpack(">H", data[p + 2:p + 4])[0]
    name = pool[pool[this_class]]
    p += 6
    n_if = struct.unpack(">H", data[p:p + 2])[0]
    p += 2 + 2 * n_if

    def skip_members(p, collect):
        n = struct.unpack(">H", data[p:p + 2])[0]
        p += 2
        out = []
        for _ in range(n):
            flags, ni, di, ac = struct.unpack(">HHHH", data[p:p + 8])
            p += 8
            for _ in range(ac):
                ln = struct.unpack(">I", data[p + 2:p + 6])[0]
                p += 6 + ln
            if collect:
                out.append((flags, pool[ni], pool[di]))
        return p, out

    p, fields = skip_members(p, True)
    p, methods = skip_members(p, True)
    read_class.fields = fields
    return name, tags, methods


def class_files(root):
    for d, _, files in os.walk(root):
        for f in sorted(files):
            if f.endswith(".class"):
                yield os.path.join(d, f)


def natives(root):
    out = []
    for path in class_files(root):
        name, _, methods = read_class(path)
        for flags, mname, desc in methods:
            if flags & ACC_NATIVE:
                line = "%s.%s%s" % (name, mname, desc)
                if flags & ACC_STATIC:
                    line += "  # static"
                out.append(line)
    return sorted(out)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "check-indy":
        bad = []
        for path in class_files(sys.argv[2]):
            name, tags, _ = read_class(path)
            if 17 in tags or 18 in tags:
                bad.append(name)
        for b in bad:
            print("dynamic constant (invokedynamic) in %s" % b)
        print("%d classes with dynamic constants" % len(bad))
        return 1 if bad else 0
    if len(sys.argv) >= 3 and sys.argv[1] == "natives":
        print("\n".join(natives(sys.argv[2])))
        return 0
    if len(sys.argv) >= 4 and sys.argv[1] == "fields":
        read_class(os.path.join(sys.argv[2], sys.argv[3] + ".class"))
        for flags, fname, desc in read_class.fields:
            if not flags & ACC_STATIC:
                print("%s:%s" % (fname, desc))
        return 0
    if len(sys.argv) >= 4 and sys.argv[1] == "fields-of":
        for cls in sys.argv[3:]:
            read_class(os.path.join(sys.argv[2], cls + ".class"))
            own = ["%s:%s" % (f, d) for flags, f, d in read_class.fields if not flags & ACC_STATIC]
            print(" ".join([cls] + own))
        return 0
    if len(sys.argv) >= 4 and sys.argv[1] == "check-natives":
        have = set(l.split("#")[0].strip() for l in natives(sys.argv[2]))
        want = set()
        for line in open(sys.argv[3]):
            line = line.split("#")[0].strip()
            if line:
                want.add(line)
        missing, extra = sorted(want - have), sorted(have - want)
        for m in missing:
            print("listed but not declared: " + m)
        for e in extra:
            print("declared but not listed: " + e)
        return 1 if missing or extra else 0
    print(__doc__)
    return 2


sys.exit(main())
