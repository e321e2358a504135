// The class definer for class files and pooled class records. It runs the
// definition steps in their fixed order: allocate the record, read the
// constant pool, enter the class into its table (so that references made
// while it is linked find it), link the superclass, read fields and methods,
// build the virtual table, apply the class hook and run <clinit>. Every
// length, count and index of the image is checked before it is used; a
// malformed image fails the definition with java/lang/ClassFormatError.
#include "vm/classes/class_reader.h"

#include <cstdio>
#include <cstring>

#include "platform/memory.h"
#include "vm/classes/class_constants.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_layout.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_memory.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"
#include "vm/classes/class_unload.h"

namespace {

// Classes whose superclass link, fields and methods are still being set up.
// A superclass found on this list means the superclass chain is circular.
struct LinkFrame {
  ClassRec* cls;
  LinkFrame* outer;
};
LinkFrame* linking = nullptr;

bool beingLinked(const ClassRec* c) {
  for (LinkFrame* f = linking; f; f = f->outer)
    if (f->cls == c) return true;
  return false;
}

// Superclass links nest one definition inside another; a chain of classes
// far longer than any definable one is cut off before it exhausts the
// machine stack (the depth limit proper names the class that exceeds it).
constexpr int kMaxNestedLinks = 256;

int nestedLinks() {
  int n = 0;
  for (LinkFrame* f = linking; f; f = f->outer) n++;
  return n;
}

void throwWithName(const char* cls, const uint8_t* name, uint32_t nameLength, const char* suffix) {
  char msg[400];
  std::snprintf(msg, sizeof msg, "%.*s%s", int(nameLength < 300 ? nameLength : 300), name, suffix);
  classThrow(cls, msg);
}

bool attributeIs(const ClassRec* cls, uint16_t index, const char* what) {
  uint32_t n;
  const uint8_t* s = cpUtf8(cls, index, &n);
  return namesEqual(s, n, what);
}

// State of one definition, so that every failure path undoes the same things.
struct Definition {
  const uint8_t* name;
  uint32_t nameLength;
  ClassRec* cls = nullptr;
  bool withLoader = false;
  bool inserted = false;
  uint32_t poolIndex = 0;     // pooled: index k whose PoolClassTable entry was taken
  uint32_t poolOriginal = 0;  // its odd offset value
  LinkFrame frame{};
  bool framePushed = false;
  void* blocks = nullptr;          // loader-heap blocks of this class
  void** outerList = nullptr;      // the allocation list active before this definition
  bool listActive = false;

  void beginAllocations() {
    if (!withLoader) return;
    outerList = classSetAllocationList(&blocks);
    listActive = true;
  }
  void endAllocations() {
    if (listActive) classSetAllocationList(outerList);
    listActive = false;
  }
  ClassRec* fail() {
    if (framePushed) {
      linking = frame.outer;
      framePushed = false;
    }
    if (inserted) removeClass(cls);
    inserted = false;
    if (poolIndex && classPool.classTable) classPool.classTable[poolIndex] = poolOriginal;
    poolIndex = 0;
    endAllocations();
    if (blocks) {
      resetClassCaches(cls);  // nothing may keep pointing into freed blocks
      classFreeAllocations(blocks);
      blocks = nullptr;
    }
    return nullptr;
  }
  ClassRec* format(const char* what) {
    throwClassFormat(name, nameLength, what);
    return fail();
  }
  void* alloc(uint32_t size) { return classAllocFor(withLoader, size); }
};

// ACC_STRICT of a method (not kept in the method record).
constexpr uint16_t kAccStrict = 0x0800;

// The newest class-file version read (Java 17).
constexpr uint32_t kNewestClassFileVersion = 61;

// Entry sizes of a class-file constant pool by tag (0: not allowed):
// Integer, Float, member references, NameAndType, Dynamic and InvokeDynamic
// 5; Long and Double 9; Class, String, MethodType, Module and Package 3;
// MethodHandle 4.
uint32_t fixedEntrySize(uint8_t tag) {
  switch (tag) {
    case 3: case 4: case 9: case 10: case 11: case 12: case 17: case 18: return 5;
    case 5: case 6: return 9;
    case 7: case 8: case 16: case 19: case 20: return 3;
    case 15: return 4;
    default: return 0;
  }
}

// Whether a MethodHandle entry's reference kind (1-9) names an entry of the
// matching kind: field kinds a Fieldref, invokeVirtual and newInvokeSpecial
// a Methodref, invokeStatic and invokeSpecial either method reference,
// invokeInterface an InterfaceMethodref.
bool methodHandleRefOk(uint8_t kind, uint8_t refTag) {
  if (kind >= 1 && kind <= 4) return refTag == 9;
  if (kind == 5 || kind == 8) return refTag == 10;
  if (kind == 6 || kind == 7) return refTag == 10 || refTag == 11;
  if (kind == 9) return refTag == 11;
  return false;
}

bool readConstantPool(Definition& d, ImageCursor& cur) {
  ClassRec* cls = d.cls;
  uint32_t count = cls->cpCount;
  if (count == 0) {
    d.format("constant pool count is 0");
    return false;
  }
  auto* table = static_cast<int32_t*>(d.alloc(4 * (count - 1)));
  if (!table) {
    cls->cpCount = 0;
    return false;
  }
  cls->cpTable = table;
  for (uint32_t i = 1; i < count; i++) {
    uint32_t at = cur.pos;
    uint8_t tag = cur.u8();
    if (cur.bad) {
      d.format("constant pool runs past the end of the class file");
      return false;
    }
    uint32_t rest;
    if (tag >= 0xC0) rest = 1;
    else if (tag >= 0x80) rest = 3;
    else if (tag == 1) rest = 2u + (cur.has(2) ? loadBE16(cur.here()) : 0);
    else if (fixedEntrySize(tag)) rest = fixedEntrySize(tag) - 1;
    else {
      d.format("unknown constant-pool entry");
      return false;
    }
    cur.skip(rest);
    if (cur.bad) {
      d.format("constant pool runs past the end of the class file");
      return false;
    }
    table[i - 1] = int32_t(at);
    if (tag == 5 || tag == 6) i++;  // the next index is unusable; its word stays 0
  }
  return true;
}

// Every reference between constant-pool entries must name an entry of the
// right kind: Class, String, MethodType, Module and Package name Utf8
// entries, member references a Class and a NameAndType, NameAndType two Utf8
// entries, MethodHandle a member reference of its kind, Dynamic and
// InvokeDynamic a NameAndType.
bool checkConstantPool(Definition& d) {
  const ClassRec* cls = d.cls;
  for (uint32_t i = 1; i < cls->cpCount; i++) {
    uint8_t tag = cpTag(cls, i);
    if (tag == 0 || tag == 1 || tag >= 0x80) continue;
    const uint8_t* p = cls->image + cacheWord(cls, i);
    bool ok = true;
    switch (tag) {
      case 7:
      case 8:
        ok = cpIsUtf8(cls, loadBE16(p + 1));
        break;
      case 9:
      case 10:
      case 11:
        ok = cpTag(cls, loadBE16(p + 1)) == 7 && cpTag(cls, loadBE16(p + 3)) == 12;
        break;
      case 12:
        ok = cpIsUtf8(cls, loadBE16(p + 1)) && cpIsUtf8(cls, loadBE16(p + 3));
        break;
      case 15:
        ok = methodHandleRefOk(p[1], cpTag(cls, loadBE16(p + 2)));
        break;
      case 16:
      case 19:
      case 20:
        ok = cpIsUtf8(cls, loadBE16(p + 1));
        break;
      case 17:
      case 18:  // the bootstrap index is checked against BootstrapMethods when the site links
        ok = cpTag(cls, loadBE16(p + 3)) == 12;
        break;
      default:
        break;
    }
    if (!ok) {
      d.format("constant-pool entry refers to an entry of the wrong kind");
      return false;
    }
  }
  return true;
}

// A Class entry index: in range and of the Class kind naming a Utf8 entry.
bool validClassEntry(const ClassRec* cls, uint32_t index) {
  if (cpTag(cls, index) != 7) return false;
  return cpIsUtf8(cls, loadBE16(cls->image + cacheWord(cls, index) + 1));
}

bool skipAttributes(ImageCursor& cur) {
  uint16_t n = cur.u16();
  for (uint32_t i = 0; i < n && !cur.bad; i++) {
    cur.u16();
    cur.skip(cur.u32());
  }
  return !cur.bad;
}

bool readFields(Definition& d, ImageCursor& cur) {
  ClassRec* cls = d.cls;
  uint16_t count = cur.u16();
  if (cur.bad) return d.format("field count runs past the end"), false;
  auto* fields = static_cast<FieldRec*>(d.alloc(uint32_t(sizeof(FieldRec)) * count));
  if (!fields) return d.fail(), false;
  cls->fields = fields;
  cls->fieldCount = count;
  for (uint32_t i = 0; i < count; i++) {
    FieldRec* f = &fields[i];
    f->flags = cur.u16();
    f->nameIndex = cur.u16();
    f->descIndex = cur.u16();
    uint16_t attrs = cur.u16();
    if (cur.bad) return d.format("field runs past the end"), false;
    if (!cpIsUtf8(cls, f->nameIndex) || !cpIsUtf8(cls, f->descIndex))
      return d.format("field name or descriptor is not a Utf8 entry"), false;
    f->flags &= uint16_t(~(FIELD_POOLED | FIELD_WIDE | FIELD_HAS_CONSTANT));
    uint32_t dn;
    const uint8_t* desc = cpUtf8(cls, f->descIndex, &dn);
    bool wide = dn > 0 && (desc[0] == 'J' || desc[0] == 'D');
    if (wide) f->flags |= FIELD_WIDE;
    bool isStatic = (f->flags & ACC_STATIC) != 0;
    if (isStatic) {
      f->staticValue = static_cast<uint32_t*>(d.alloc(wide ? 8 : 4));
      if (!f->staticValue) return d.fail(), false;
    } else {
      if (cls->instanceWords > 0xFF00) {
        throwWithName("java/lang/LinkageError", d.name, d.nameLength, " - class too large for this VM");
        return d.fail(), false;
      }
      f->slot = cls->instanceWords;
      cls->instanceWords = uint16_t(cls->instanceWords + (wide ? 2 : 1));
    }
    for (uint32_t a = 0; a < attrs; a++) {
      uint16_t an = cur.u16();
      uint32_t len = cur.u32();
      if (!cur.has(len)) return d.format("field attribute runs past the end"), false;
      if (isStatic && len == 2 && attributeIs(cls, an, "ConstantValue")) {
        uint16_t ci = loadBE16(cur.here());
        if (ci == 0 || ci >= cls->cpCount) return d.format("constant value index out of range"), false;
        if (wide) {
          uint32_t words[2];
          wideConstant(cls, ci, words);
          f->staticValue[0] = words[0];
          f->staticValue[1] = words[1];
        } else {
          f->staticValue[0] = constantValue(cls, ci);
        }
      }
      cur.skip(len);
    }
    cls->fieldsReady = uint16_t(i + 1);
  }
  return true;
}

MethodExtra* extraOf(Definition& d, MethodRec* m) {
  if (!m->extra) m->extra = static_cast<MethodExtra*>(d.alloc(sizeof(MethodExtra)));
  return m->extra;
}

// Reads a Code attribute of `len` bytes at the cursor.
bool readCode(Definition& d, MethodRec* m, ImageCursor& cur, uint32_t len) {
  ImageCursor code{cur.here(), len, 0, false};
  code.skip(4);  // max stack, max locals
  uint32_t codeLength = code.u32();
  code.skip(codeLength);
  uint16_t handlers = code.u16();
  if (code.bad || !code.has(uint64_t(handlers) * 8)) return d.format("Code attribute runs past its end"), false;
  m->flags |= METHOD_HAS_CODE;
  m->code = cur.here();
  if (handlers) {
    MethodExtra* x = extraOf(d, m);
    auto* table = x ? static_cast<uint16_t*>(d.alloc(8u * handlers)) : nullptr;
    if (!table) return d.fail(), false;
    for (uint32_t h = 0; h < handlers; h++) {
      uint16_t start = code.u16(), end = code.u16(), handler = code.u16(), type = code.u16();
      if (start >= end || end > codeLength || handler >= codeLength)
        return d.format("exception handler outside the code"), false;
      if (type != 0 && cpTag(d.cls, type) != 7) return d.format("catch type is not a Class entry"), false;
      table[4 * h] = start;
      table[4 * h + 1] = end;
      table[4 * h + 2] = handler;
      table[4 * h + 3] = type;
    }
    x->handlerCount = handlers;
    x->handlers = table;
  }
  uint16_t attrs = code.u16();
  for (uint32_t a = 0; a < attrs && !code.bad; a++) {
    uint16_t an = code.u16();
    uint32_t alen = code.u32();
    if (!code.has(alen)) break;
    if (attributeIs(d.cls, an, "LineNumberTable")) {
      if (alen < 2 || 2u + 4u * loadBE16(code.here()) > alen) return d.format("malformed LineNumberTable"), false;
      MethodExtra* x = extraOf(d, m);
      if (!x) return d.fail(), false;
      x->lineNumbers = code.here();
    }
    code.skip(alen);
  }
  if (code.bad) return d.format("Code attribute runs past its end"), false;
  return true;
}

bool readMethods(Definition& d, ImageCursor& cur) {
  ClassRec* cls = d.cls;
  uint16_t count = cur.u16();
  if (cur.bad) return d.format("method count runs past the end"), false;
  auto* methods = static_cast<MethodRec*>(d.alloc(uint32_t(sizeof(MethodRec)) * count));
  if (!methods) return d.fail(), false;
  cls->methods = methods;
  cls->methodCount = count;
  const bool system = (cls->classFlags & CLASSFLAG_SYSTEM) != 0;
  for (uint32_t i = 0; i < count; i++) {
    MethodRec* m = &methods[i];
    const uint16_t written = cur.u16();
    m->flags = uint16_t(written & ~(METHOD_HAS_CODE | METHOD_POOLED));
    m->nameIndex = cur.u16();
    m->descIndex = cur.u16();
    m->owner = cls;
    uint16_t attrs = cur.u16();
    if (cur.bad) return d.format("method runs past the end"), false;
    if (!cpIsUtf8(cls, m->nameIndex) || !cpIsUtf8(cls, m->descIndex))
      return d.format("method name or descriptor is not a Utf8 entry"), false;
    // An abstract method has no body to be private, static, final,
    // synchronized, native or strict with: such a class is refused.
    constexpr uint16_t kNotWithAbstract =
        ACC_PRIVATE | ACC_STATIC | ACC_FINAL | ACC_SYNCHRONIZED | ACC_NATIVE | kAccStrict;
    if ((written & ACC_ABSTRACT) && (written & kNotWithAbstract)) {
      uint32_t nn;
      const uint8_t* mname = cpUtf8(cls, m->nameIndex, &nn);
      char msg[400];
      std::snprintf(msg, sizeof msg, "Method %.*s in class %.*s has illegal modifiers: 0x%X",
                    int(nn < 100 ? nn : 100), mname, int(d.nameLength < 250 ? d.nameLength : 250), d.name,
                    unsigned(written));
      for (char* c = msg; *c; c++)
        if (*c == '/') *c = '.';
      classThrow("java/lang/ClassFormatError", msg);
      return d.fail(), false;
    }
    for (uint32_t a = 0; a < attrs; a++) {
      uint16_t an = cur.u16();
      uint32_t len = cur.u32();
      if (!cur.has(len)) return d.format("method attribute runs past the end"), false;
      if (attributeIs(cls, an, "Exceptions")) {
        if (len < 2 || 2u + 2u * loadBE16(cur.here()) > len) return d.format("malformed Exceptions attribute"), false;
        MethodExtra* x = extraOf(d, m);
        if (!x) return d.fail(), false;
        x->exceptions = cur.here();
      } else if (!(m->flags & ACC_NATIVE) && attributeIs(cls, an, "Code")) {
        // (a native's code word holds its bound function, never bytecode)
        if (!readCode(d, m, cur, len)) return false;
      }
      cur.skip(len);
    }
    uint32_t nn, dn;
    const uint8_t* mname = cpUtf8(cls, m->nameIndex, &nn);
    const uint8_t* desc = cpUtf8(cls, m->descIndex, &dn);
    int words;
    uint16_t mask;
    ShapeResult r = parseDescriptorShape(desc, dn, &words, &mask);
    if (r == SHAPE_INVALID) {
      throwWithName("java/lang/LinkageError", d.name, d.nameLength, " - class parameter specs invalid.");
      return d.fail(), false;
    }
    if (r == SHAPE_TOO_LARGE) {
      throwWithName("java/lang/LinkageError", d.name, d.nameLength, " - parameter list too large for this VM.");
      return d.fail(), false;
    }
    m->shape = methodShapeWord(mname, nn, desc, dn, words);
    m->wideArgMask = mask;
    if (system && (m->flags & ACC_NATIVE) && classRuntime.findBuiltinNative)
      m->code = reinterpret_cast<const uint8_t*>(
          classRuntime.findBuiltinNative(d.name, d.nameLength, mname, nn, desc, dn));
  }
  return true;
}

}  // namespace

void throwClassFormat(const uint8_t* name, uint32_t nameLength, const char* what) {
  char msg[400];
  std::snprintf(msg, sizeof msg, "%.*s - %s", int(nameLength < 300 ? nameLength : 300), name, what);
  classThrow("java/lang/ClassFormatError", msg);
}

ClassRec* defineClassImage(const uint8_t* name, uint32_t nameLength, ObjHandle loader, const uint8_t* image,
                           uint32_t length, bool copy, const StringTable* strings) {
  Definition d;
  d.name = name;
  d.nameLength = nameLength;
  d.withLoader = loader != 0;

  // The pooled form is trusted only as a record of the active pool.
  const bool pooled = image && length >= 4 && std::memcmp(image, POOL_MAGIC, 4) == 0;
  if (pooled && (image != classPool.definingRecord || loader || copy || !insidePool(image, length))) {
    throwClassFormat(name, nameLength, "class pool record outside the class pool");
    return nullptr;
  }
  classPool.definingRecord = nullptr;  // nested definitions get no such trust
  if (!image || length < (pooled ? 14u : 10u)) {
    throwClassFormat(name, nameLength, "truncated class file");
    return nullptr;
  }

  // 1. name hash (taken by addClass); 2. copy.
  d.beginAllocations();
  if (copy) {
    auto* buffer = static_cast<uint8_t*>(d.alloc(length));
    if (!buffer) return d.fail();
    std::memcpy(buffer, image, length);
    image = buffer;
  }
  // 3. The record (8-byte aligned; the loader heap hands out aligned blocks).
  ClassRec* cls = static_cast<ClassRec*>(d.alloc(sizeof(ClassRec)));
  if (!cls) return d.fail();
  d.cls = cls;
  if (!d.withLoader) cls->stringTable = strings;
  // 4-6. System package, loader, Throwable.
  if (nameLength > 4 && isSystemName(name, nameLength)) cls->classFlags |= CLASSFLAG_SYSTEM;
  if (d.withLoader && (cls->classFlags & CLASSFLAG_SYSTEM)) {
    throwWithName("java/lang/SecurityException", name, nameLength, " - prohibited package name");
    return d.fail();
  }
  if (!pooled) cls->loader = loader;
  if (namesEqual(name, nameLength, "java/lang/Throwable")) cls->classFlags |= CLASSFLAG_THROWABLE;

  // 7. Form, pool index, constant-pool count.
  cls->image = image;
  cls->imageLength = length;
  ImageCursor cur{image, length, 0, false};
  if (pooled) {
    cur.skip(8);
    uint16_t k = cur.u16();
    if (k == 0 || k > classPool.classCount || (k & ~CLASSFLAG_POOL_INDEX) || !classPool.classTable ||
        (classPool.classTable[k] & 1) == 0 || (classPool.classTable[k] >> 1) != uint32_t(image - classPool.base))
      return d.format("pooled class record has a bad class index");
    cls->accessFlags = CLASS_POOLED;
    cls->classFlags |= k;
    d.poolIndex = k;
    d.poolOriginal = classPool.classTable[k];
    classPool.classTable[k] = platAddressWord(cls);
    cls->nameIndex = cur.u16();
    cls->cpCount = cur.u16();
    // 8. Pooled constant pool: entries, then the constant data block.
    cls->cpEntries = cur.here();
    cur.skip(2u * cls->cpCount);
    cls->cpDataLength = cur.u32();
    cls->cpTable = const_cast<uint8_t*>(cur.here());
    cur.skip(cls->cpDataLength);
    if (cur.bad) return d.format("pooled constant pool runs past the end of the pool");
    if (cls->cpCount == 0 || cls->nameIndex == 0 || cls->nameIndex >= cls->cpCount)
      return d.format("pooled class name index out of range");
  } else {
    // Newer class files use constants and instructions this VM does not
    // know: say so before anything else fails on them.
    const uint32_t major = loadBE16(image + 6);
    if (major > kNewestClassFileVersion) {
      char msg[400];
      std::snprintf(msg, sizeof msg,
                    "%.*s.class was compiled for Java %u (class file version %u); zub runs class files up to "
                    "version %u - compile with zubjavac or javac --release 17",
                    int(nameLength < 300 ? nameLength : 300), name, major - 44, major, kNewestClassFileVersion);
      classThrow("java/lang/UnsupportedClassVersionError", msg);
      return d.fail();
    }
    cur.skip(8);
    cls->cpCount = cur.u16();
    if (!readConstantPool(d, cur) || !checkConstantPool(d)) return d.fail();
  }

  // 9. Header: access flags, this class, superclass, interfaces.
  cls->header = cur.here();
  uint16_t access = cur.u16();
  uint16_t thisIndex = cur.u16();
  uint16_t superIndex = cur.u16();
  uint16_t interfaces = cur.u16();
  cur.skip(2u * interfaces);
  if (cur.bad) return d.format("class header runs past the end");
  cls->accessFlags = uint16_t(pooled ? (access | CLASS_POOLED) : (access & ~CLASS_POOLED));
  if (pooled) {
    for (uint32_t i = 0; i <= interfaces; i++) {
      uint16_t idx = i < interfaces ? interfaceIndex(cls, i) : superIndex;
      if (idx >= cls->cpCount) return d.format("interface or superclass index out of range");
    }
  } else {
    if (!validClassEntry(cls, thisIndex)) return d.format("this-class index is not a Class entry");
    cls->nameIndex = loadBE16(image + cacheWord(cls, thisIndex) + 1);
    if (superIndex != 0 && !validClassEntry(cls, superIndex))
      return d.format("superclass index is not a Class entry");
    for (uint32_t i = 0; i < interfaces; i++)
      if (!validClassEntry(cls, interfaceIndex(cls, i))) return d.format("interface index is not a Class entry");
    // 10. The class must carry the name it is defined under. (A class
    // without a loader is checked too: one filed under another name would
    // never be found again and be defined afresh on every lookup.)
    uint32_t ownLength;
    const uint8_t* own = className(cls, &ownLength);
    if (ownLength != nameLength || std::memcmp(own, name, nameLength) != 0) {
      char msg[400];
      std::snprintf(msg, sizeof msg, "%.*s (Wrong name:%.*s)", int(nameLength < 190 ? nameLength : 190), name,
                    int(ownLength < 190 ? ownLength : 190), own);
      classThrow(d.withLoader ? "java/lang/ClassNotFoundException" : "java/lang/NoClassDefFoundError", msg);
      return d.fail();
    }
  }

  // 11. Visible from here on; every failure removes it again.
  addClass(cls, name, nameLength);
  d.inserted = true;
  d.frame = {cls, linking};
  linking = &d.frame;
  d.framePushed = true;

  // 12. Superclass.
  if (superIndex != 0 && nestedLinks() > kMaxNestedLinks) {
    throwWithName("java/lang/LinkageError", name, nameLength, " - class too large for this VM");
    return d.fail();
  }
  if (superIndex != 0) {
    uint32_t sn;
    const uint8_t* superName = pooled ? nullptr : cpUtf8(cls, loadBE16(image + cacheWord(cls, superIndex) + 1), &sn);
    if (superName && sn > 1 && superName[0] == '[') {
      throwWithName("java/lang/NoClassDefFoundError", superName, sn, "");
      return d.fail();
    }
    ClassRec* super = resolveClassRef(cls, superIndex);
    if (!super) {
      if (!classExceptionPending()) throwWithName("java/lang/NoClassDefFoundError", name, nameLength, "");
      return d.fail();
    }
    if (super == cls || beingLinked(super)) {
      throwWithName("java/lang/ClassCircularityError", name, nameLength, "");
      return d.fail();
    }
    cls->classFlags |= uint16_t(super->classFlags & (CLASSFLAG_THROWABLE | CLASSFLAG_FINALIZER));
    if (super->depth + 1 > MAX_SUPERCLASSES) {
      throwWithName("java/lang/LinkageError", name, nameLength, " - class too large for this VM");
      return d.fail();
    }
    cls->depth = uint16_t(super->depth + 1);
    auto* chain = static_cast<ClassRec**>(d.alloc(uint32_t(sizeof(ClassRec*)) * cls->depth));
    if (!chain) return d.fail();
    for (uint32_t i = 0; i + 1 < cls->depth; i++) chain[i] = super->superChain[i];
    chain[cls->depth - 1] = super;
    cls->superChain = chain;
    cls->instanceWords = super->instanceWords;
  }

  // 13-15. Fields, methods, virtual table (class-file form); attributes.
  if (!pooled) {
    if (!readFields(d, cur) || !readMethods(d, cur)) return d.cls ? d.fail() : nullptr;
    if (!buildVirtualTable(cls)) return d.fail();
  }
  cls->attributes = cur.here();
  if (!skipAttributes(cur)) return d.format("class attributes run past the end");
  if (pooled) cls->classNames = pooledClassNames(cls);
  // 16. Pooled members.
  if (pooled && !definePooledMembers(cls, name, nameLength, cur.pos)) return d.fail();

  // 17. Class hook, own or inherited.
  ClassRec* super = superclassOf(cls);
  if (classRuntime.findClassHook) {
    ClassHookFn hook = nullptr;
    uint16_t extra = 0;
    if (classRuntime.findClassHook(name, nameLength, &hook, &extra)) {
      cls->hook = hook;
      cls->instanceWords = uint16_t(cls->instanceWords + extra);
    }
  }
  if (!cls->hook && super) cls->hook = super->hook;
  linking = d.frame.outer;
  d.framePushed = false;
  d.endAllocations();
  cls->loaderBlocks = d.blocks;

  // 18. Finalizer. java/lang/Object's own empty finalize does not count:
  // every class inherits the flag, so it would make every object wait for a
  // finalizer call and a second collection.
  if (!(cls->classFlags & CLASSFLAG_FINALIZER) && cls->depth > 0 && findClassInTables("java/lang/Object", 16) &&
      lookupMethod(cls, "finalize", "()V", false, nullptr))
    cls->classFlags |= CLASSFLAG_FINALIZER;
  // 19-20. Initialiser.
  MethodRec* clinit = lookupMethod(cls, "<clinit>", "()V", false, nullptr);
  if (clinit && classRuntime.runClassInit) classRuntime.runClassInit(cls, clinit);
  // 21. Done. A class whose <clinit> failed stays loaded, marked erroneous:
  // its initialiser never runs again, every later lookup raises
  // NoClassDefFoundError, and whatever already points at it stays valid.
  classSpace.loadedCount++;
  if (classExceptionPending()) {
    cls->classFlags |= CLASSFLAG_ERRONEOUS;
    return nullptr;
  }
  return cls;
}
