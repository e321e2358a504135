// The class-pool writer: define every class with the VM's class definer,
// keep the classes whose every reference can be expressed in the pooled form
// (superclass, classes, fields and methods all pooled as well), then write
// the pool header, the shared string block and one record per class.
#include "tools/zubpack/pool_writer.h"

#include <algorithm>
#include <map>
#include <set>

#include "vm/classes/class_constants.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_reader.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"
#include "vm/exec/opcodes.h"
#include "vm/exec/verify.h"
#include "platform/memory.h"

namespace {

const std::map<std::string, const PoolClassInput*>* inputsByEntry = nullptr;

const uint8_t* serveInput(const char* name, uint32_t n, uint32_t* length, const uint8_t** pool, uint32_t* poolLength) {
  auto it = inputsByEntry->find(std::string(name, n));
  if (it == inputsByEntry->end()) return nullptr;
  *length = uint32_t(it->second->bytes.size());
  *pool = nullptr;
  *poolLength = 0;
  return it->second->bytes.data();
}

std::string text(const uint8_t* s, uint32_t n) { return std::string(reinterpret_cast<const char*>(s), n); }
std::string utf(const ClassRec* c, uint32_t index) {
  uint32_t n;
  const uint8_t* s = cpUtf8(c, index, &n);
  return text(s, n);
}
std::string nameOf(const ClassRec* c) { return utf(c, c->nameIndex); }

// Kind of a class-file constant-pool entry; resolved entries are the Class
// entries the definition linked (nothing else is resolved by the writer).
uint8_t entryKind(const ClassRec* c, uint32_t i) {
  return cacheWordResolved(cacheWord(c, i)) ? 7 : cpTag(c, i);
}
std::string classEntryName(const ClassRec* c, uint32_t i) {
  int32_t w = cacheWord(c, i);
  if (cacheWordResolved(w)) return nameOf(static_cast<const ClassRec*>(cacheDecodeAddress(w)));
  return utf(c, loadBE16(c->image + w + 1));
}

void le16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void le32(std::vector<uint8_t>& b, uint32_t v) {
  le16(b, v & 0xFFFF);
  le16(b, v >> 16);
}
void be16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v >> 8));
  b.push_back(uint8_t(v));
}
void be32(std::vector<uint8_t>& b, uint32_t v) {
  be16(b, v >> 16);
  be16(b, v & 0xFFFF);
}
void setLE16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void setLE32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  setLE16(b, at, v & 0xFFFF);
  setLE16(b, at + 2, v >> 16);
}

// The constant-pool indexes of the Class entries that a pool index cannot
// express, sorted: those the class's methods push with ldc or ldc_w (class
// literals: ldc would read a pool index as a string index) and those naming
// array types. The record lists them by name in a class attribute
// (kClassNamesAttribute) that the VM consults.
std::vector<uint16_t> namedClassIndexes(const ClassRec* c) {
  std::set<uint16_t> found;
  for (uint32_t j = 0; j < c->methodCount; j++) {
    const MethodRec* m = ownMethodAt(c, j);
    if (!(m->flags & METHOD_HAS_CODE) || !m->code) continue;
    const uint8_t* code = m->code + 8;
    const uint32_t length = loadBE32(m->code + 4);
    for (uint32_t pc = 0; pc < length;) {
      uint8_t op = code[pc];
      uint32_t size = opcodeLength(op);
      if ((op == OP_ldc || op == OP_ldc_w) && pc + size <= length) {
        uint32_t index = op == OP_ldc ? code[pc + 1] : loadBE16(code + pc + 1);
        if (index > 0 && index < c->cpCount && entryKind(c, index) == 7) found.insert(uint16_t(index));
      } else if (op == OP_wide) {
        size = pc + 1 < length && code[pc + 1] == OP_iinc ? 6 : 4;
      } else if (op == OP_tableswitch || op == OP_lookupswitch) {
        uint32_t at = (pc + 4) & ~3u;  // operands aligned to 4 from the code start
        if (uint64_t(at) + 12 > length) break;
        if (op == OP_tableswitch) {
          int32_t low = int32_t(loadBE32(code + at + 4)), high = int32_t(loadBE32(code + at + 8));
          if (high < low) break;
          size = at - pc + 12 + 4 * (uint32_t(int64_t(high) - low) + 1);
        } else {
          uint32_t pairs = loadBE32(code + at + 4);
          if (pairs > length) break;
          size = at - pc + 8 + 8 * pairs;
        }
      }
      if (size == 0) break;  // not a known instruction: the verifier refuses the method
      pc += size;
    }
  }
  for (uint32_t i = 1; i < c->cpCount; i++) {
    if (entryKind(c, i) != 7) continue;
    std::string name = classEntryName(c, i);
    if (name.size() > 1 && name[0] == '[') found.insert(uint16_t(i));
  }
  return std::vector<uint16_t>(found.begin(), found.end());
}

// "<class>.<method> - <why>" for the first method of a class that fails the
// bytecode or type check, "" when all pass.
std::string unverifiableMethod(ClassRec* c) {
  for (uint32_t j = 0; j < c->methodCount; j++) {
    MethodRec* m = ownMethodAt(c, j);
    if (!(methodFlags(m) & METHOD_HAS_CODE)) continue;
    char why[320];
    if (!verifyMethodTypes(m, c, why, sizeof why)) return nameOf(c) + "." + utf(c, methodNameIndex(m)) + " - " + why;
  }
  return std::string();
}

struct Builder {
  std::vector<ClassRec*> classes;        // loaded, in input order
  std::map<ClassRec*, std::string> why;  // classes excluded, with the reason
  std::map<ClassRec*, uint32_t> index;   // pool index of each pooled class
  std::map<std::string, uint32_t> strings;
  std::vector<std::string> stringList;

  bool pooled(ClassRec* c) const { return c && index.count(c); }
  uint32_t stringIndex(const std::string& s) {
    auto it = strings.find(s);
    if (it != strings.end()) return it->second;
    uint32_t i = uint32_t(stringList.size());
    strings[s] = i;
    stringList.push_back(s);
    return i;
  }

  // The class a Class entry names (array descriptors name none). Entries
  // resolved while the class was defined hold the class itself.
  ClassRec* namedClass(ClassRec* c, uint32_t classIndex, bool* array) {
    *array = false;
    int32_t w = cacheWord(c, classIndex);
    if (cacheWordResolved(w)) return static_cast<ClassRec*>(cacheDecodeAddress(w));
    std::string n = classEntryName(c, classIndex);
    *array = n.size() > 1 && n[0] == '[';
    return *array ? nullptr : findClassInTables(n.data(), uint32_t(n.size()));
  }

  // Why a class cannot be pooled while the classes in `index` are, or "".
  std::string blocker(ClassRec* c) {
    if (c->fieldCount > 63) return "more than 63 fields";
    if (c->depth && !pooled(superclassOf(c))) return "its superclass is not pooled";
    if (c->cpCount == 0xFFFF && !namedClassIndexes(c).empty()) return "no constant-pool room for its list of class names";
    for (uint32_t i = 1; i < c->cpCount; i++) {
      uint8_t tag = entryKind(c, i);
      bool array = false;
      if (tag == 7) {
        ClassRec* t = namedClass(c, i, &array);
        if (!array && !pooled(t)) return "refers to class " + classEntryName(c, i) + " outside the pool";
      } else if (tag >= 9 && tag <= 11) {
        uint16_t ci = memberClassIndex(c, i);
        if (entryKind(c, ci) != 7) return "malformed member reference";
        ClassRec* t = namedClass(c, ci, &array);
        const uint8_t *name, *desc;
        uint32_t nl, dl;
        if (!memberNameAndType(c, i, &name, &nl, &desc, &dl)) return "malformed member reference";
        if (array) {
          if (tag != 10 || !lookupMethod(nullptr, name, nl, desc, dl, true, nullptr))
            return "refers to an unknown array member";
          continue;
        }
        if (!pooled(t)) return "refers to a member of a class outside the pool";
        if (tag == 9) {
          ClassRec* owner = nullptr;
          FieldRec* f = findField(t, name, nl, desc, dl, &owner);
          if (!f || !pooled(owner)) return "refers to field " + text(name, nl) + " that cannot be pooled";
        } else if (tag == 10) {
          if (findMethod(t, name, nl, desc, dl, FIND_ALL) < 0)
            return "refers to method " + text(name, nl) + text(desc, dl) + " that its class does not list";
        }
      }
    }
    return "";
  }
};

// Field index of a FieldRec inside its class.
uint32_t fieldIndexOf(const ClassRec* c, const FieldRec* f) {
  return uint32_t((reinterpret_cast<const uint8_t*>(f) - static_cast<const uint8_t*>(c->fields)) / sizeof(FieldRec));
}

// The ConstantValue index of each field of a class file, in field order.
std::vector<uint16_t> constantIndexes(const ClassRec* c) {
  std::vector<uint16_t> out(c->fieldCount, 0);
  ImageCursor cur{c->image, c->imageLength, uint32_t(c->header - c->image), false};
  cur.skip(6);
  cur.skip(2u * cur.u16());
  uint16_t count = cur.u16();
  for (uint32_t i = 0; i < count && !cur.bad; i++) {
    cur.skip(6);
    uint16_t attrs = cur.u16();
    for (uint32_t a = 0; a < attrs && !cur.bad; a++) {
      uint16_t an = cur.u16();
      uint32_t len = cur.u32();
      if (len == 2 && cur.has(2) && utf(c, an) == "ConstantValue") out[i] = loadBE16(cur.here());
      cur.skip(len);
    }
  }
  return out;
}

// Writes one class record at the end of `pool` (which starts at pool offset
// 0). False when a code block lies too far from its method record.
bool writeRecord(Builder& b, ClassRec* c, uint32_t k, std::vector<uint8_t>& pool, uint32_t& nextStatic,
                 uint32_t& nextNative, std::string* why) {
  while (pool.size() % 4) pool.push_back(0);
  const uint8_t magic[4] = {0x15, 0x70, 0x0D, 0x53};
  pool.insert(pool.end(), magic, magic + 4);
  be16(pool, 3);
  be16(pool, 45);
  be16(pool, k);
  be16(pool, c->nameIndex);
  // Listed Class entries get one more entry: the name of the attribute that lists them.
  const std::vector<uint16_t> literals = namedClassIndexes(c);
  const uint32_t cpCount = c->cpCount + (literals.empty() ? 0 : 1);
  be16(pool, cpCount);

  // Constant-pool entries and the constant data block.
  std::vector<uint8_t> data;
  std::vector<uint16_t> entries(cpCount, 0);
  if (!literals.empty()) entries[c->cpCount] = uint16_t(b.stringIndex(kClassNamesAttribute));
  auto dataAt = [&](size_t n) -> uint32_t {
    uint32_t v = uint32_t(data.size() / 2);
    data.resize(data.size() + n);
    return v;
  };
  for (uint32_t i = 1; i < c->cpCount; i++) {
    uint8_t tag = entryKind(c, i);
    if (tag == 0) continue;
    const uint8_t* p = tag == 7 ? nullptr : c->image + cacheWord(c, i);
    if (tag == 1 || tag >= 0x80) {
      entries[i] = uint16_t(b.stringIndex(utf(c, i)));
    } else if (tag == 3 || tag == 4) {
      uint32_t v = dataAt(4);
      std::copy(p + 1, p + 5, data.begin() + 2 * v);
      entries[i] = uint16_t((tag == 3 ? 0x8000 : 0x4000) | v);
    } else if (tag == 5 || tag == 6) {
      uint32_t v = dataAt(8);
      std::copy(p + 1, p + 9, data.begin() + 2 * v);
      entries[i] = uint16_t(v);
    } else if (tag == 7) {
      bool array;
      ClassRec* t = b.namedClass(c, i, &array);
      entries[i] = array || !b.pooled(t) ? 0x8000 : uint16_t(b.index[t]);
    } else if (tag == 8) {
      entries[i] = uint16_t(b.stringIndex(utf(c, loadBE16(p + 1))));
    } else if (tag == 9) {
      bool array;
      ClassRec* t = b.namedClass(c, loadBE16(p + 1), &array);
      const uint8_t *name, *desc;
      uint32_t nl, dl;
      memberNameAndType(c, i, &name, &nl, &desc, &dl);
      ClassRec* owner = nullptr;
      FieldRec* f = findField(t, name, nl, desc, dl, &owner);
      entries[i] = uint16_t(b.index[owner] | (fieldIndexOf(owner, f) << 10));
    } else if (tag == 10 || tag == 11 || tag == 12) {
      uint32_t v = dataAt(4);
      uint32_t second = loadBE16(p + 3);
      if (tag == 10) {
        bool array;
        ClassRec* t = b.namedClass(c, loadBE16(p + 1), &array);
        const uint8_t *name, *desc;
        uint32_t nl, dl;
        memberNameAndType(c, i, &name, &nl, &desc, &dl);
        if (array) {  // position in the built-in array-method list
          MethodRec* m = lookupMethod(nullptr, name, nl, desc, dl, true, nullptr);
          second = uint32_t(reinterpret_cast<ArrayMethod*>(reinterpret_cast<uint8_t*>(m) - offsetof(ArrayMethod, method)) - arrayMethods);
        } else {
          second = uint32_t(findMethod(t, name, nl, desc, dl, FIND_ALL));
        }
      }
      data[2 * v] = p[1];
      data[2 * v + 1] = p[2];
      data[2 * v + 2] = uint8_t(second >> 8);
      data[2 * v + 3] = uint8_t(second);
      entries[i] = uint16_t(v);
    }
  }
  if (data.size() / 2 > 0x3FFF) return *why = "constant data too large for the pooled form", false;
  for (uint16_t e : entries) le16(pool, e);
  be32(pool, uint32_t(data.size()));
  pool.insert(pool.end(), data.begin(), data.end());

  // Header (access flags, this, super, interfaces) as in the class file.
  uint32_t headerLength = 8 + 2u * interfaceCount(c);
  pool.insert(pool.end(), c->header, c->header + headerLength);
  // Class attributes: the ones a pooled class keeps.
  {
    ImageCursor cur{c->image, c->imageLength, uint32_t(c->attributes - c->image), false};
    uint16_t n = cur.u16();
    std::vector<uint8_t> kept;
    uint32_t keptCount = 0;
    for (uint32_t a = 0; a < n && !cur.bad; a++) {
      uint32_t start = cur.pos;
      std::string an = utf(c, cur.u16());
      uint32_t len = cur.u32();
      cur.skip(len);
      if (an == "SourceFile" || an == "InnerClasses" || an == "Deprecated") {
        kept.insert(kept.end(), c->image + start, c->image + cur.pos);
        keptCount++;
      }
    }
    if (!literals.empty()) {
      be16(kept, c->cpCount);
      be32(kept, 2 + 4 * uint32_t(literals.size()));
      be16(kept, uint32_t(literals.size()));
      for (uint16_t index : literals) {
        be16(kept, index);
        be16(kept, b.stringIndex(classEntryName(c, index)));
      }
      keptCount++;
    }
    be16(pool, keptCount);
    pool.insert(pool.end(), kept.begin(), kept.end());
  }
  if (pool.size() % 2) pool.push_back(0);

  // Fields, then the constant indexes of static fields with constants.
  std::vector<uint16_t> constants = constantIndexes(c);
  be16(pool, c->fieldCount);
  std::vector<uint16_t> inline_;
  for (uint32_t i = 0; i < c->fieldCount; i++) {
    const FieldRec* f = fieldAt(c, i);
    uint16_t flags = uint16_t(f->flags | FIELD_POOLED);
    uint16_t slot = f->slot;
    if (f->flags & ACC_STATIC) {
      slot = uint16_t(nextStatic);
      nextStatic += (f->flags & FIELD_WIDE) ? 2 : 1;
      if (constants[i]) {
        flags |= FIELD_HAS_CONSTANT;
        inline_.push_back(constants[i]);
      }
    }
    le16(pool, flags);
    le16(pool, f->nameIndex);
    le16(pool, f->descIndex);
    le16(pool, slot);
  }
  for (uint16_t ci : inline_) le16(pool, ci);
  while (pool.size() % 4) pool.push_back(0);
  le32(pool, 0);  // not read
  le32(pool, c->vtableLength | (uint32_t(c->newVirtualCount) << 16));
  for (uint32_t i = 0; i < c->vtableLength; i++) le16(pool, vtableEntry(c, i));

  // Methods in the VM's order, then their code blocks.
  be16(pool, c->methodCount);
  size_t recordsAt = pool.size();
  pool.resize(pool.size() + 16u * c->methodCount);
  for (uint32_t j = 0; j < c->methodCount; j++) {
    const MethodRec* m = ownMethodAt(c, j);
    size_t at = recordsAt + 16u * j;
    setLE16(pool, at, m->nameIndex);
    setLE16(pool, at + 2, m->descIndex);
    setLE16(pool, at + 4, uint16_t(m->flags | METHOD_POOLED));
    setLE16(pool, at + 6, m->shape);
    setLE16(pool, at + 8, m->wideArgMask);
    if (m->flags & ACC_NATIVE) setLE16(pool, at + 10, nextNative++);
    setLE16(pool, at + 14, k);
    if (!(m->flags & METHOD_HAS_CODE)) continue;
    if (pool.size() % 2) pool.push_back(0);
    size_t distance = pool.size() - at;
    if (distance > 0xFFFF) return *why = "code too far from its method record", false;
    setLE16(pool, at + 12, uint32_t(distance));
    uint32_t codeLength = loadBE32(m->code + 4);
    pool.insert(pool.end(), m->code, m->code + 8 + codeLength);
    uint16_t handlers = m->extra ? m->extra->handlerCount : 0;
    be16(pool, handlers);
    for (uint32_t h = 0; h < 4u * handlers; h++) le16(pool, m->extra->handlers[h]);
    if (m->extra && m->extra->exceptions) {
      uint16_t t = loadBE16(m->extra->exceptions);
      pool.insert(pool.end(), m->extra->exceptions, m->extra->exceptions + 2 + 2u * t);
    } else {
      be16(pool, 0);
    }
  }
  return true;
}

}  // namespace

bool packBuildClassPool(const std::vector<PoolClassInput>& inputs, PoolBuildResult* out, std::string* error) {
  *out = {};
  if (!platArenaInit()) return *error = "no address space for class memory", false;
  std::map<std::string, const PoolClassInput*> byEntry;
  for (const PoolClassInput& in : inputs) byEntry[in.name + ".class"] = &in;
  inputsByEntry = &byEntry;
  ClassRuntime saved = classRuntime;
  classRuntime = {};
  classRuntime.findContainerEntry = serveInput;
  resetClassTables();
  resetClassPool();
  classRuntimeResetRecords();

  Builder b;
  std::map<std::string, std::string> reasons;
  for (const PoolClassInput& in : inputs) {
    ClassRec* c = findClass(reinterpret_cast<const uint8_t*>(in.name.data()), uint32_t(in.name.size()), 0);
    if (!c) {
      reasons[in.name] = lastThrow.pending ? std::string(lastThrow.cls) + ": " + lastThrow.msg : "cannot be defined";
      classRuntimeResetRecords();
      continue;
    }
    if (std::find(b.classes.begin(), b.classes.end(), c) == b.classes.end()) b.classes.push_back(c);
  }
  classRuntimeResetRecords();  // resolution attempts below may record failures

  // The pool is trusted by the VM, which does not check pooled bytecode:
  // every method must pass the bytecode and type checks now.
  for (ClassRec* c : b.classes) {
    std::string refused = unverifiableMethod(c);
    if (!refused.empty()) {
      resetClassTables();
      classRuntime = saved;
      return *error = "unverifiable code: " + refused, false;
    }
  }

  // Start from every loaded class and drop the ones that refer outside the
  // set until nothing changes; then write, dropping any class whose record
  // cannot be laid out, and start again.
  std::set<ClassRec*> excluded;
  for (;;) {
    bool changed = true;
    while (changed) {
      changed = false;
      b.index.clear();
      uint32_t k = 1;
      for (ClassRec* c : b.classes) {
        if (excluded.count(c)) continue;
        if (k > POOL_MAX_CLASSES) {
          excluded.insert(c);
          reasons[nameOf(c)] = "the pool holds at most 1023 classes";
          continue;
        }
        b.index[c] = k++;
      }
      for (ClassRec* c : b.classes) {
        if (excluded.count(c)) continue;
        std::string why = b.blocker(c);
        classRuntimeResetRecords();
        if (!why.empty()) {
          excluded.insert(c);
          reasons[nameOf(c)] = why;
          changed = true;
        }
      }
    }

    // Pool order follows pool indexes.
    std::vector<ClassRec*> order(b.index.size());
    for (auto& [c, k] : b.index) order[k - 1] = c;
    const uint32_t n = uint32_t(order.size());
    b.strings.clear();
    b.stringList.clear();
    for (ClassRec* c : order) b.stringIndex(nameOf(c));

    uint32_t nextStatic = 0, nextNative = 0;
    bool redo = false;
    // Records are written once to collect strings and then again at their
    // final offsets (alignment is relative to the pool start).
    std::vector<uint8_t> scratch;
    for (ClassRec* c : order) {
      std::string why;
      if (!writeRecord(b, c, b.index[c], scratch, nextStatic, nextNative, &why)) {
        excluded.insert(c);
        reasons[nameOf(c)] = why;
        redo = true;
        break;
      }
    }
    if (redo) continue;
    if (b.stringList.size() > 0x3FFF) return *error = "more than 16383 strings in the pool", false;

    const uint32_t m = uint32_t(b.stringList.size());
    std::vector<uint8_t> strings;
    uint32_t at = 4 * (m + 1);
    for (const std::string& s : b.stringList) {
      be32(strings, at);
      at += uint32_t(s.size());
    }
    be32(strings, at);
    for (const std::string& s : b.stringList) strings.insert(strings.end(), s.begin(), s.end());

    std::vector<uint8_t> pool(16);
    for (uint32_t k = 0; k <= n; k++) le32(pool, 0);  // class offsets, filled below
    std::vector<uint16_t> heads(256, 0), nextLink(n + 1, 0);
    for (uint32_t k = 1; k <= n; k++) {
      std::string name = nameOf(order[k - 1]);
      uint32_t bucket = nameHash(name.data(), uint32_t(name.size())) % 255;
      nextLink[k] = heads[bucket];
      heads[bucket] = uint16_t(k);
    }
    le32(pool, 0);
    for (uint32_t k = 1; k <= n; k++) {
      le16(pool, b.strings[nameOf(order[k - 1])]);
      le16(pool, nextLink[k]);
    }
    for (uint16_t h : heads) le16(pool, h);
    uint32_t s = uint32_t(pool.size());
    le32(pool, uint32_t(strings.size()));
    pool.insert(pool.end(), strings.begin(), strings.end());
    nextStatic = nextNative = 0;
    for (uint32_t k = 1; k <= n && !redo; k++) {
      while (pool.size() % 4) pool.push_back(0);
      setLE32(pool, 16 + 4 * k, uint32_t(pool.size()) * 2 + 1);
      std::string why;
      if (!writeRecord(b, order[k - 1], k, pool, nextStatic, nextNative, &why)) {
        excluded.insert(order[k - 1]);
        reasons[nameOf(order[k - 1])] = why;
        redo = true;
      }
    }
    if (redo) continue;
    if (b.stringList.size() != m) return *error = "string table changed while writing", false;
    setLE32(pool, 0, n);
    setLE32(pool, 4, 4 * nextNative);
    setLE32(pool, 8, 4 * nextStatic);
    setLE32(pool, 12, s);
    if (n) out->pool = std::move(pool);
    for (ClassRec* c : order) out->pooled.push_back(nameOf(c));
    break;
  }
  for (const PoolClassInput& in : inputs) {
    if (std::find(out->pooled.begin(), out->pooled.end(), in.name) != out->pooled.end()) continue;
    out->leftOver.push_back(in.name);
    out->warnings.push_back(in.name + ": " + (reasons.count(in.name) ? reasons[in.name] : "not pooled"));
  }
  resetClassTables();
  resetStringCache();
  classRuntime = saved;
  inputsByEntry = nullptr;
  return true;
}
