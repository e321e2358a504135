// The StackMapTable reader. Frames are stored as deltas from the previous
// frame; the locals of the compressed form count a long or double as one
// entry, so the reader keeps the entry list and expands it into slots for
// every frame.
#include "vm/classes/verify_stackmap.h"

#include <cstdio>

#include "vm/classes/class_reader.h"
#include "vm/classes/class_table.h"
#include "vm/classes/verify_engine.h"

namespace {

// Reads verification types from one method's StackMapTable, checking each against the Code
// attribute's limits.
struct MapReader {
  const ClassRec* cls;
  VerifyNames& n;
  ImageCursor cur;
  uint32_t maxLocals, maxStack, codeLength;

  // Reads one verification_type_info: tags 0 to 6 have no operand, 7 is followed by a class
  // constant and 8 by the pc of a new.
  bool type(VType* t) {
    uint8_t tag = cur.u8();
    switch (tag) {
      case 0: *t = vtype(VT_TOP); return true;
      case 1: *t = vtype(VT_INT); return true;
      case 2: *t = vtype(VT_FLOAT); return true;
      case 3: *t = vtype(VT_DOUBLE); return true;
      case 4: *t = vtype(VT_LONG); return true;
      case 5: *t = vtype(VT_NULL); return true;
      case 6: *t = vtype(VT_UNINIT_THIS); return true;
      case 7: {
        std::string name = classConstantName(cls, cur.u16());
        if (name.empty()) return false;
        *t = n.ref(name);
        return !cur.bad;
      }
      case 8: {
        uint16_t at = cur.u16();
        // An uninitialized type's new has to lie within the code; whether an instruction starts
        // there is not checked here.
        if (at >= codeLength) return false;
        *t = vtype(VT_UNINIT, at);
        return !cur.bad;
      }
      default: return false;
    }
  }
  bool types(uint32_t count, std::vector<VType>* out) {
    for (uint32_t i = 0; i < count; i++) {
      VType t;
      if (!type(&t)) return false;
      // Entries are appended to `out`, so append frames add to the locals they already hold.
      out->push_back(t);
    }
    return true;
  }
  // Slots of a list of entries (a long or double entry takes two).
  bool expand(const std::vector<VType>& entries, uint32_t limit, std::vector<VType>* slots) {
    slots->clear();
    for (VType t : entries) {
      slots->push_back(t);
      if (typeSlots(t) == 2) slots->push_back(secondHalf(t));
    }
    return slots->size() <= limit;
  }
};

// The Code attribute's own attributes: the StackMapTable data, or null.
const uint8_t* stackMapData(const ClassRec* cls, const MethodRec* m, uint32_t* length) {
  const uint8_t* code = m->code;
  // The 4 bytes before `code` hold the Code attribute's length, and the cursor starts after
  // max_stack and max_locals.
  if (!code || code - cls->image < 4) return nullptr;
  uint32_t attrLength = loadBE32(code - 4);
  if (uint64_t(code - cls->image) + attrLength > cls->imageLength) return nullptr;
  ImageCursor cur{code, attrLength, 4, false};
  uint32_t codeLength = cur.u32();
  cur.skip(codeLength);
  // The exception table has a 16-bit count of 8-byte entries.
  cur.skip(8u * cur.u16());
  uint16_t count = cur.u16();
  for (uint32_t i = 0; i < count && !cur.bad; i++) {
    uint16_t name = cur.u16();
    uint32_t size = cur.u32();
    // An attribute running past the Code attribute ends the search with no table.
    if (!cur.has(size)) return nullptr;
    if (cpIsUtf8(cls, name)) {
      uint32_t nl;
      const uint8_t* s = cpUtf8(cls, name, &nl);
      if (namesEqual(s, nl, "StackMapTable")) {
        *length = size;
        return cur.here();
      }
    }
    cur.skip(size);
  }
  return nullptr;
}

}  // namespace

int readStackMap(const ClassRec* cls, const MethodRec* m, VerifyNames& n, const VerifyFrame& entry,
                 std::vector<VerifyFrame>* frames, std::vector<uint32_t>* offsets, char* why, uint32_t whySize) {
  frames->clear();
  offsets->clear();
  // A return of 0 means there is no table to use: pooled classes, short images and class files of
  // major version below 50; -1 means a bad table with `why` set, and 1 a table read.
  if (isPooled(cls) || cls->imageLength < 8 || loadBE16(cls->image + 6) < 50) return 0;
  uint32_t length = 0;
  const uint8_t* data = stackMapData(cls, m, &length);
  if (!data) return 0;
  CodeInfo ci = codeInfo(m);
  MapReader r{cls, n, ImageCursor{data, length, 0, false}, ci.maxLocals, ci.maxStack, ci.length};
  auto fail = [&](const char* what, uint32_t at) {
    std::snprintf(why, whySize, "%s at %u", what, at);
    return -1;
  };

  // The entry frame in compressed form: its slots up to the last argument.
  std::vector<VType> locals;
  // Trailing top slots are dropped, then the second half of each long or double is skipped: entry
  // slots J, half, I, top give entries J, I.
  size_t used = entry.locals.size();
  while (used > 0 && entry.locals[used - 1] == vtype(VT_TOP)) used--;
  for (size_t i = 0; i < used; i++) {
    locals.push_back(entry.locals[i]);
    if (typeSlots(entry.locals[i]) == 2) i++;
  }

  // `locals` carries over from frame to frame, while each frame's stack starts empty.
  uint16_t count = r.cur.u16();
  int64_t offset = -1;
  for (uint32_t k = 0; k < count; k++) {
    uint8_t kind = r.cur.u8();
    uint32_t delta = 0;
    std::vector<VType> stack;
    // Frame types: 0-63 same frame, 64-127 one stack item, 128-246 unused, 247 one item with a
    // 16-bit delta, 248-250 drop 3 to 1 locals, 251 same frame with a 16-bit delta, 252-254 add 1
    // to 3 locals, 255 full frame.
    if (kind < 64) {
      delta = kind;
    } else if (kind < 128) {
      delta = kind - 64u;
      if (!r.types(1, &stack)) return fail("bad stack map entry", uint32_t(offset + 1));
    } else if (kind < 247) {
      return fail("bad stack map frame type", uint32_t(offset + 1));
    } else if (kind == 247) {
      delta = r.cur.u16();
      if (!r.types(1, &stack)) return fail("bad stack map entry", uint32_t(offset + 1));
    } else if (kind < 251) {
      delta = r.cur.u16();
      uint32_t chop = 251u - kind;
      if (chop > locals.size()) return fail("stack map removes too many locals", uint32_t(offset + 1));
      locals.resize(locals.size() - chop);
    } else if (kind == 251) {
      delta = r.cur.u16();
    } else if (kind < 255) {
      delta = r.cur.u16();
      if (!r.types(kind - 251u, &locals)) return fail("bad stack map entry", uint32_t(offset + 1));
    } else {
      delta = r.cur.u16();
      locals.clear();
      if (!r.types(r.cur.u16(), &locals)) return fail("bad stack map entry", uint32_t(offset + 1));
      if (!r.types(r.cur.u16(), &stack)) return fail("bad stack map entry", uint32_t(offset + 1));
    }
    if (r.cur.bad) return fail("stack map runs past its end", uint32_t(offset + 1));
    // The first frame lies at its delta and each later one at the previous offset plus delta plus
    // 1: deltas 5 then 3 give offsets 5 and 9.
    offset = offset + delta + 1;
    if (offset >= int64_t(ci.length)) return fail("stack map frame beyond the code", uint32_t(offset));
    VerifyFrame f;
    // Locals are expanded into slots and padded with top up to max_locals, so every frame has the
    // same number of local slots.
    if (!r.expand(locals, ci.maxLocals, &f.locals)) return fail("stack map frame has too many locals", uint32_t(offset));
    f.locals.resize(ci.maxLocals, vtype(VT_TOP));
    if (!r.expand(stack, ci.maxStack, &f.stack)) return fail("stack map frame has too deep a stack", uint32_t(offset));
    // A frame counts `this` as initialized unless a local still holds the uninitialized this.
    f.thisInit = true;
    for (VType t : f.locals)
      if (vtag(t) == VT_UNINIT_THIS) f.thisInit = false;
    frames->push_back(std::move(f));
    offsets->push_back(uint32_t(offset));
  }
  // The table has to end exactly where its attribute does.
  if (r.cur.pos != length) return fail("stack map has trailing bytes", 0);
  return 1;
}
