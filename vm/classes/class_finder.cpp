// Class resolution: the search order for a name, class-file bytes from
// containers and the class path, constant-pool class references, and the
// cores of Class.forName and ClassLoader.defineClass.
#include "vm/classes/class_finder.h"

#include <cstdio>
#include <cstring>

#include "vm/classes/class_constants.h"
#include "vm/classes/class_memory.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_reader.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"
#include "vm/startup/vm_state.h"

static void throwNamed(const char* cls, const uint8_t* name, uint32_t length) {
  char msg[400];
  // Copies at most 399 name bytes, so the message and its NUL always fit the 400-byte buffer; a
  // longer name is cut rather than overflowing.
  std::snprintf(msg, sizeof msg, "%.*s", int(length < 399 ? length : 399), name);
  classThrow(cls, msg);
}

// A class name may become part of a file path only when it cannot leave the
// class-path directory: no "..", no leading separator, no NUL byte.
static bool safeFileName(const uint8_t* name, uint32_t length) {
  // An empty name, or one starting with either separator, is refused outright. The loop then
  // rejects any embedded NUL and any two consecutive dots anywhere in the name.
  if (length == 0 || name[0] == '/' || name[0] == '\\') return false;
  for (uint32_t i = 0; i < length; i++) {
    if (name[i] == 0) return false;
    if (name[i] == '.' && i + 1 < length && name[i + 1] == '.') return false;
  }
  return true;
}

// Modified UTF-8 to UTF-16 (a malformed byte stands for itself).
static void appendWide(WString* out, const uint8_t* s, uint32_t n) {
  // Decodes one-, two- and three-byte sequences and checks that each continuation byte is in
  // range. Example: C3 A9 gives ((0x03)<<6)|0x29 = 0xE9. A lead byte without enough valid
  // continuation bytes is pushed unchanged and only one byte is consumed.
  for (uint32_t i = 0; i < n;) {
    uint8_t b = s[i];
    if (b < 0x80) {
      out->push_back(char16_t(b));
      i++;
    } else if ((b & 0xE0) == 0xC0 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
      out->push_back(char16_t(((b & 0x1F) << 6) | (s[i + 1] & 0x3F)));
      i += 2;
    } else if ((b & 0xF0) == 0xE0 && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
      out->push_back(char16_t(((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F)));
      i += 3;
    } else {
      out->push_back(char16_t(b));
      i++;
    }
  }
}

const uint8_t* classFileBytes(const uint8_t* name, uint32_t length, uint32_t* byteLength,
                              const StringTable** stringTable) {
  *byteLength = 0;
  *stringTable = nullptr;
  // Names over MAX_CLASS_FILE_NAME find nothing here. That bound also makes the fixed entry buffer
  // below large enough.
  if (length > MAX_CLASS_FILE_NAME) return nullptr;
  // Containers, in mapping order.
  if (classRuntime.findContainerEntry) {
    // Holds the name plus the six bytes of ".class". No terminator is written because the length
    // is passed explicitly.
    char entry[MAX_CLASS_FILE_NAME + 7];
    std::memcpy(entry, name, length);
    std::memcpy(entry + length, ".class", 6);
    uint32_t dataLength = 0, poolLength = 0;
    const uint8_t* pool = nullptr;
    const uint8_t* data = classRuntime.findContainerEntry(entry, length + 6, &dataLength, &pool, &poolLength);
    // The first container entry wins, and the class path is not searched. The string table is
    // built only when the container supplies a pool.
    if (data) {
      *byteLength = dataLength;
      *stringTable = pool ? makeStringTable(pool, poolLength) : nullptr;
      return data;
    }
  }
  // The class path.
  if (!classRuntime.classPath || !classRuntime.readWholeFile || !safeFileName(name, length)) return nullptr;
  const std::vector<WString>* path = classRuntime.classPath();
  if (!path) return nullptr;
  for (const WString& dir : *path) {
    WString file = dir;
    // Adds a backslash unless the directory already ends in either separator. An empty directory
    // becomes "\" alone, so "a/B" is read as "\a/B.class".
    if (!file.empty() && file.back() != u'\\' && file.back() != u'/') file.push_back(u'\\');
    if (file.empty()) file.push_back(u'\\');
    appendWide(&file, name, length);
    file += u".class";
    uint32_t n = 0;
    uint8_t* bytes = classRuntime.readWholeFile(file, &n);
    // A missing or unreadable file just moves on to the next directory.
    if (!bytes) continue;
    // A file that exists but is shorter than four bytes or lacks the class-file magic number
    // records VM_ERR_BAD_CLASS. The search then stops, and later directories are not tried.
    if (n < 4 || loadBE32(bytes) != 0xCAFEBABEu) {
      classRecordVmError(VM_ERR_BAD_CLASS, nullptr, reinterpret_cast<const char*>(name), length);
      delete[] bytes;
      return nullptr;
    }
    // Kept for the whole run in class memory, where every address fits a
    // 32-bit word (bytecode may refer into a class's constant data).
    auto* kept = static_cast<uint8_t*>(classAlloc(n));
    // The buffer from readWholeFile is always released with delete[]. Only the copy in class
    // memory is returned, and its string table stays null.
    if (kept) std::memcpy(kept, bytes, n);
    delete[] bytes;
    if (!kept) return nullptr;
    *byteLength = n;
    return kept;
  }
  return nullptr;
}

// A class whose initialiser failed stays loaded but cannot be used again:
// NoClassDefFoundError "Could not initialize class X" instead of the class.
static ClassRec* usable(ClassRec* c) {
  if (!c || !(c->classFlags & CLASSFLAG_ERRONEOUS)) return c;
  uint32_t n = 0;
  const uint8_t* name = className(c, &n);
  char msg[400];
  // The 27-byte prefix plus at most 370 name bytes fits 400. The loop below is bounded by both k
  // and the buffer size in case snprintf reports a truncated length.
  int k = std::snprintf(msg, sizeof msg, "Could not initialize class %.*s", int(n < 370 ? n : 370), name);
  for (int i = 0; i < k && i < int(sizeof msg); i++)
    if (msg[i] == '/') msg[i] = '.';
  classThrow("java/lang/NoClassDefFoundError", msg);
  return nullptr;
}

ClassRec* findClass(const uint8_t* name, uint32_t length, ObjHandle loader) {
  // Searches in this order: loaded tables, then pooled classes, then container or class-path
  // bytes, then the loader. An erroneous hit from the first two throws through usable instead of
  // returning the class.
  if (ClassRec* c = findClassInTables(name, length)) return usable(c);
  if (ClassRec* c = findPooledClass(name, length, nameHash(name, length))) return usable(c);
  // A pooled lookup that returns null but leaves an exception pending means that definition
  // failed. The search stops so the exception is kept.
  if (classExceptionPending()) return nullptr;  // the pooled definition failed
  uint32_t n;
  const StringTable* strings;
  if (const uint8_t* bytes = classFileBytes(name, length, &n, &strings))
    return defineClassImage(name, length, 0, bytes, n, false, strings);
  if (loader && classRuntime.askLoader) {
    if (ClassRec* c = classRuntime.askLoader(loader, name, length)) return c;
  }
  // Returns null with no exception pending when every source fails, including a loader that threw.
  classClearException();
  return nullptr;
}

ClassRec* loadClassOrThrow(const uint8_t* name, uint32_t length) {
  ClassRec* c = findClass(name, length, 0);
  // Only java/lang/Object may come back null without an exception.
  if (!c && !classExceptionPending() && !namesEqual(name, length, "java/lang/Object"))
    throwNamed("java/lang/NoClassDefFoundError", name, length);
  return c;
}

ClassRec* resolveClassRef(ClassRec* cls, uint32_t index) {
  // Index 0 and out-of-range indices throw with no message.
  if (index == 0 || index >= cls->cpCount) {
    classThrow("java/lang/NoClassDefFoundError", nullptr);
    return nullptr;
  }
  if (isPooled(cls)) {
    uint16_t e = loadLE16(cls->cpEntries + 2 * index);
    // A pooled entry with the top bit set yields null without throwing. Otherwise its low bits are
    // a pooled-class number.
    if (e & 0x8000) return nullptr;
    return usable(getPooledClass(e));
  }
  int32_t w = cacheWord(cls, index);
  // A resolved cache word already encodes the class address. It still goes through usable so an
  // erroneous class throws each time.
  if (cacheWordResolved(w)) return usable(static_cast<ClassRec*>(cacheDecodeAddress(w)));
  // Tag 7 is the Class constant. An unresolved word serves as the entry's offset in the image, and
  // bytes 1–2 hold its name index.
  if (cpTag(cls, index) != 7) {
    classThrow("java/lang/NoClassDefFoundError", nullptr);
    return nullptr;
  }
  uint32_t n;
  const uint8_t* name = cpUtf8(cls, loadBE16(cls->image + w + 1), &n);
  // Array names such as "[I" resolve to null with nothing thrown, since arrays have no ClassRec.
  if (n > 1 && name[0] == '[') return nullptr;
  ClassRec* c = findClass(name, n, classLoaderOf(cls));
  if (!c) {
    if (!classExceptionPending()) throwNamed("java/lang/NoClassDefFoundError", name, n);
    return nullptr;
  }
  // Only successful lookups are cached. A failure is looked up again on the next call.
  setCacheWord(cls, index, cacheEncodeAddress(c));
  return c;
}

ForNameResult forNameLookup(const uint8_t* name, uint32_t length, ClassRec** found) {
  *found = nullptr;
  bool array = length > 1 && name[0] == '[';
  // A plain name counts as found only if the class is pooled or has no loader. A class defined by
  // an application loader falls through to ClassNotFoundException. An empty name reaches neither
  // branch and throws with an empty message.
  if (length > 0 && name[0] != '[') {
    ClassRec* c = findClass(name, length, 0);
    if (c && (isPooled(c) || !c->loader)) {
      *found = c;
      return FORNAME_CLASS;
    }
  } else if (array) {
    uint8_t t = name[1];
    if (t == 'L') {
      if (length > 3 && name[length - 1] == ';') {
        // Strips "[L" and ";". For example, "[Ljava/lang/String;" (19 bytes) looks up
        // "java/lang/String" (16 bytes). Nested arrays like "[[I" take the primitive branch via
        // '['.
        ClassRec* c = findClass(name + 2, length - 3, 0);
        if (c) return FORNAME_ARRAY;
      }
    } else if (std::strchr("BCDFIJSZ[", t) && t != 0) {
      return FORNAME_ARRAY;
    }
  }
  // Not found: a plain name is reported with '.' separators, an array name
  // as given.
  char msg[400];
  // The message keeps at most 399 bytes. Slashes become dots only for non-array names.
  uint32_t n = length < sizeof msg - 1 ? length : uint32_t(sizeof msg - 1);
  for (uint32_t i = 0; i < n; i++) msg[i] = (!array && name[i] == '/') ? '.' : char(name[i]);
  msg[n] = 0;
  classThrow("java/lang/ClassNotFoundException", msg);
  return FORNAME_NOT_FOUND;
}

ClassRec* defineClassForLoader(ObjHandle loader, const uint8_t* name, uint32_t nameLength,
                               const uint8_t* arrayBytes, int32_t arrayLength, int32_t offset, int32_t length) {
  if (!name || !arrayBytes) {
    classThrow("java/lang/NullPointerException", nullptr);
    return nullptr;
  }
  // Written so that offset + length cannot overflow.
  if (offset < 0 || length < 0 || arrayLength < 0 || offset > arrayLength || length > arrayLength - offset) {
    classThrow("java/lang/ArrayIndexOutOfBoundsException", nullptr);
    return nullptr;
  }
  // The definition gets the loader and the flag true. Its string table is null.
  return defineClassImage(name, nameLength, loader, arrayBytes + offset, uint32_t(length), true, nullptr);
}
