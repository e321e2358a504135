// Natives of zub/io/File: questions about a path and changes to it, listings
// sorted and filtered, joined paths, modification times through zub/sys/Time,
// attribute flags and a few well-known directories; and the VM-wide list of
// paths deleted at shutdown. Every native fails with false, 0, -1 or null;
// only move raises (a null destination).
#include <algorithm>
#include <vector>

#include "platform/fs.h"
#include "platform/text.h"
#include "vm/classes/class_finder.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/natives/io/file_natives.h"
#include "vm/natives/io/io_support.h"
#include "vm/startup/core_classes.h"
#include "vm/startup/subsystems.h"
#include "vm/startup/vm_state.h"

namespace {

// ioField slot of FileBase.name, the path text every native starts from.
constexpr int NAME_SLOT = 0;  // FileBase.name

// Listing options and information selectors of zub/io/FileBase.
enum : int32_t {
  LIST_DESCENDING = 1,
  LIST_DIRECTORIES_LAST = 2,
  LIST_DIRECTORIES_ONLY = 4,
  LIST_FILES_ONLY = 8,
  LIST_BY_DATE = 16,
  LIST_BY_TYPE = 32,
  LIST_DONT_SORT = 64,
  LIST_IGNORE_DIRECTORY_STATUS = 128,
  LIST_ALWAYS_INCLUDE_DIRECTORIES = 256,
  LIST_CHECK_FOR_ANY_MATCHING_CHILDREN = 512,
  LIST_BY_SIZE = 1024,
  // Only selectors 4, 5 and 16 answer something; any other gives null.
  INFO_PROGRAM_DIRECTORY = 4,
  INFO_TEMPORARY_DIRECTORY = 5,
  INFO_FILE_TIMES = 16,
};

// Flags of zub/io/FilePermissions and the attribute bits they stand for.
struct FlagMapping {
  int32_t flag;
  uint32_t attribute;
};
// flagsOf and attributesOf translate only these five pairs; all other bits are dropped both ways.
constexpr FlagMapping FLAG_MAP[] = {
    {4096, PLAT_ATTR_HIDDEN},       {8192, PLAT_ATTR_SYSTEM},      {16384, PLAT_ATTR_ARCHIVE},
    {32768, PLAT_ATTR_READONLY},    {131072, PLAT_ATTR_ROMMODULE},
};
// 0x3F000 covers flags 4096 to 131072; 65536 passes this check but has no attribute in FLAG_MAP.
constexpr int32_t SETTABLE_FLAGS = 0x3F000;

// Paths deleted at shutdown, oldest first (walked from the end).
std::vector<WString>& g_deleteAtExit = *new std::vector<WString>;

// The name field, with an optional suffix appended, converted to a platform path; false when
// ioStringToPath refuses it.
bool pathOf(ObjHandle self, const char16_t* suffix, WString* out) {
  return ioStringToPath(ioField(self, NAME_SLOT), suffix, out);
}

Var* returnInt(Var* result, int32_t v) {
  *result = Var(v);
  return result;
}

int32_t flagsOf(uint32_t attributes) {
  int32_t flags = 0;
  for (const FlagMapping& m : FLAG_MAP)
    if (attributes & m.attribute) flags |= m.flag;
  return flags;
}

uint32_t attributesOf(int32_t flags) {
  uint32_t a = 0;
  for (const FlagMapping& m : FLAG_MAP)
    if (flags & m.flag) a |= m.attribute;
  return a;
}

ClassRec* timeClass() {
  static const char name[] = "zub/sys/Time";
  return findClass(reinterpret_cast<const uint8_t*>(name), sizeof name - 1, 0);
}

// zub/sys/Time words 1-8: year, month, day, hour, minute, second, millis,
// dayOfWeek (1 = Monday ... 7 = Sunday; the platform's 0 = Sunday is 7).
void storeTime(ObjHandle time, PlatFileTime t) {
  PlatFsDateTime d;
  // When the time cannot be converted, the Time object is left unchanged.
  if (!platFsTimeToLocal(t, &d)) return;
  uint32_t* w = handleToPointer(time);
  w[1] = Var(d.year), w[2] = Var(d.month), w[3] = Var(d.day), w[4] = Var(d.hour);
  w[5] = Var(d.minute), w[6] = Var(d.second), w[7] = Var(d.millis), w[8] = Var(d.dayOfWeek == 0 ? 7 : d.dayOfWeek);
}

bool loadTime(ObjHandle time, PlatFileTime* t) {
  const uint32_t* w = handleToPointer(time);
  PlatFsDateTime d;
  d.year = int32_t(w[1]), d.month = int32_t(w[2]), d.day = int32_t(w[3]), d.hour = int32_t(w[4]);
  d.minute = int32_t(w[5]), d.second = int32_t(w[6]), d.millis = int32_t(w[7]);
  // Reverses storeTime: a dayOfWeek of 7 goes back to the platform's 0.
  d.dayOfWeek = int32_t(w[8]) == 7 ? 0 : int32_t(w[8]);
  return platFsLocalToTime(d, t);
}

// The first entry matching the path, if any.
bool firstEntry(ObjHandle self, PlatDirEntry* e) {
  WString p;
  std::vector<PlatDirEntry> found;
  if (!pathOf(self, nullptr, &p) || !platFsFind(p, &found) || found.empty()) return false;
  *e = found[0];
  return true;
}

ObjHandle wideString(const WString& s) { return newString(int32_t(s.size()), s.data(), nullptr); }

// Lowercases A-Z and Latin-1 U+00C0-U+00DE except U+00D7 by adding 32 (U+00C9 becomes U+00E9);
// other characters compare by code unit.
char16_t foldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);
  return c;
}

int compareIgnoringCase(const WString& a, const WString& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; i++) {
    char16_t x = foldCase(a[i]), y = foldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // On equal prefixes the shorter string sorts first: "ab" before "abc".
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

WString extensionOf(const WString& name) {
  size_t dot = name.rfind(u'.');
  // A name without a dot is its own extension: "README" compares as "README", "a.txt" as "txt".
  return dot == WString::npos ? name : name.substr(dot + 1);
}

// The listing order (before LIST_DESCENDING reverses it).
int compareEntries(const PlatDirEntry& a, const PlatDirEntry& b, int32_t options) {
  if (!(options & LIST_IGNORE_DIRECTORY_STATUS)) {
    bool ad = a.attributes & PLAT_ATTR_DIRECTORY, bd = b.attributes & PLAT_ATTR_DIRECTORY;
    // Directories come first; LIST_DIRECTORIES_LAST flips only this step.
    if (ad != bd) return (ad ? -1 : 1) * ((options & LIST_DIRECTORIES_LAST) ? -1 : 1);
  }
  // One key is used: size, else date, else type. Ties fall back to the name.
  if (options & LIST_BY_SIZE) {
    if (a.size != b.size) return a.size < b.size ? -1 : 1;
  } else if (options & LIST_BY_DATE) {
    if (a.lastWriteTime != b.lastWriteTime) return a.lastWriteTime < b.lastWriteTime ? -1 : 1;
  } else if (options & LIST_BY_TYPE) {
    int c = compareIgnoringCase(extensionOf(a.name), extensionOf(b.name));
    if (c != 0) return c;
  }
  return compareIgnoringCase(a.name, b.name);
}

bool isDirectoryEntry(const PlatDirEntry& e) { return (e.attributes & PLAT_ATTR_DIRECTORY) != 0; }

}  // namespace

ZUB_NATIVE("zub/io/File", "getFullPath", "()Ljava/lang/String;", fileGetFullPath)
Var* fileGetFullPath(Var* result, Var* args) {
  *result = ioField(args[0], NAME_SLOT);
  return result;
}

ZUB_NATIVE("zub/io/File", "exists", "()Z", fileExists)
Var* fileExists(Var* result, Var* args) {
  WString p;
  uint32_t a;
  return returnInt(result, pathOf(args[0], nullptr, &p) && platFsGetAttributes(p, &a));
}

ZUB_NATIVE("zub/io/File", "isDirectory", "()Z", fileIsDirectory)
Var* fileIsDirectory(Var* result, Var* args) {
  WString p;
  uint32_t a;
  return returnInt(result, pathOf(args[0], nullptr, &p) && platFsGetAttributes(p, &a) && (a & PLAT_ATTR_DIRECTORY));
}

ZUB_NATIVE("zub/io/File", "createDir", "()Z", fileCreateDir)
Var* fileCreateDir(Var* result, Var* args) {
  WString p;
  return returnInt(result, pathOf(args[0], nullptr, &p) && platFsCreateDirectory(p));
}

ZUB_NATIVE("zub/io/File", "delete", "()Z", fileDelete)
Var* fileDelete(Var* result, Var* args) {
  WString p;
  uint32_t a = 0;
  if (!pathOf(args[0], nullptr, &p)) return returnInt(result, 0);
  // Anything whose attributes cannot be read is treated as a file.
  bool dir = platFsGetAttributes(p, &a) && (a & PLAT_ATTR_DIRECTORY);
  return returnInt(result, dir ? platFsRemoveDirectory(p) : platFsDeleteFile(p));
}

// Renaming never replaces an existing target.
ZUB_NATIVE("zub/io/File", "move", "(Lzub/io/File;)Z", fileMove)
Var* fileMove(Var* result, Var* args) {
  ObjHandle self = args[0], dest = args[1];
  *result = 0;
  if (dest == 0) {
    throwByName("java/lang/NullPointerException", nullptr);
    return result;
  }
  // A destination of another class answers false without raising.
  if (classOf(handleToPointer(self)) != classOf(handleToPointer(dest))) return result;
  WString from, to;
  if (!pathOf(self, nullptr, &from) || !pathOf(dest, nullptr, &to)) return result;
  return returnInt(result, platFsRename(from, to));
}

ZUB_NATIVE("zub/io/File", "deleteOnExit", "()V", fileDeleteOnExit)
Var* fileDeleteOnExit(Var* result, Var* args) {
  WString p;
  // Duplicates are kept; each one is deleted in turn at shutdown.
  if (pathOf(args[0], nullptr, &p)) g_deleteAtExit.push_back(p);
  *result = 0;
  return result;
}

ZUB_NATIVE("zub/io/File", "getLength", "()I", fileGetLength)
Var* fileGetLength(Var* result, Var* args) {
  PlatDirEntry e;
  // Only the low 32 bits of the size are kept, so a 3 GiB file reads as negative.
  return returnInt(result, firstEntry(args[0], &e) ? int32_t(uint32_t(e.size)) : 0);
}

ZUB_NATIVE("zub/io/File", "getSetModified", "(Lzub/sys/Time;Z)V", fileGetSetModified)
Var* fileGetSetModified(Var* result, Var* args) {
  ObjHandle self = args[0], time = args[1];
  bool get = args[2] != 0;
  *result = 0;
  if (time == 0) return result;
  if (get) {
    PlatDirEntry e;
    // When no entry is found, the Time keeps its old values.
    if (firstEntry(self, &e)) storeTime(time, e.lastWriteTime);
    return result;
  }
  WString p;
  PlatFileTime t;
  // The platform's answer to the set is ignored.
  if (pathOf(self, nullptr, &p) && loadTime(time, &t)) platFsSetLastWriteTime(p, t);
  return result;
}

// Joins (parent, name) into one path with '\' between them and trailing
// separators removed, except one that directly follows '/', ':' or '\'.
ZUB_NATIVE("zub/io/File", "_nativeCreate", "(Lzub/io/File;Ljava/lang/String;)Ljava/lang/String;", fileNativeCreate)
Var* fileNativeCreate(Var* result, Var* args) {
  ObjHandle parent = args[1], name = args[2];
  WString text;
  // Joined as written, NUL characters included: every native that later
  // takes the joined path refuses it.
  if (parent != 0) ioStringText(ioField(parent, NAME_SLOT), &text);
  auto isSeparator = [](char16_t c) { return c == u'/' || c == u':' || c == u'\\'; };
  // The separator is added only after a non-empty parent not already ending in '/', ':' or '\':
  // "dir" + "a/" gives "dir\a/".
  if (!text.empty() && !isSeparator(text.back())) text.push_back(u'\\');
  WString n;
  if (ioStringText(name, &n)) text += n;
  while (!text.empty() && (text.back() == u'/' || text.back() == u'\\')) {
    // A lone separator and one following another separator or ':' is kept, so "C:\" stays while
    // "dir\a/" becomes "dir\a".
    if (text.size() == 1 || isSeparator(text[text.size() - 2])) break;
    text.pop_back();
  }
  *result = wideString(text);
  return result;
}

ZUB_NATIVE("zub/io/File", "doList", "(Ljava/lang/String;I)[Ljava/lang/String;", fileDoList)
Var* fileDoList(Var* result, Var* args) {
  ObjHandle self = args[0], maskString = args[1];
  int32_t options = int32_t(args[2]);
  *result = 0;
  WString mask;
  if (ioStringHasNul(maskString)) return result;  // matches no file
  ioStringToPath(maskString, nullptr, &mask);
  WString pattern, all;
  // The pattern is path/mask, with an empty mask meaning "*".
  if (!pathOf(self, (u"/" + (mask.empty() ? WString(u"*") : mask)).c_str(), &pattern)) return result;
  // The unfiltered pattern is used only with LIST_ALWAYS_INCLUDE_DIRECTORIES.
  pathOf(self, u"/*", &all);

  std::vector<PlatDirEntry> matching, everything, list;
  // A failed find leaves matching empty, giving an empty listing.
  platFsFind(pattern, &matching);
  bool checkOnly = (options & LIST_CHECK_FOR_ANY_MATCHING_CHILDREN) != 0;
  if (!(options & LIST_DIRECTORIES_ONLY)) {
    // Directories found here are kept only with LIST_IGNORE_DIRECTORY_STATUS and without
    // LIST_FILES_ONLY; the next step is then skipped, so no directory is added twice.
    bool keepDirectories = (options & LIST_IGNORE_DIRECTORY_STATUS) && !(options & LIST_FILES_ONLY);
    for (const PlatDirEntry& e : matching)
      if (keepDirectories || !isDirectoryEntry(e)) list.push_back(e);
  }
  if (!(options & (LIST_IGNORE_DIRECTORY_STATUS | LIST_FILES_ONLY))) {
    const std::vector<PlatDirEntry>* source = &matching;
    // Lists every subdirectory, whether or not it matches the mask.
    if (options & LIST_ALWAYS_INCLUDE_DIRECTORIES) {
      platFsFind(all, &everything);
      source = &everything;
    }
    for (const PlatDirEntry& e : *source)
      if (isDirectoryEntry(e)) list.push_back(e);
  }
  if (checkOnly && list.empty()) return result;
  // In check mode null means no match and an empty array means at least one.
  if (checkOnly) list.clear();
  if (!(options & LIST_DONT_SORT)) {
    int sign = (options & LIST_DESCENDING) ? -1 : 1;
    // LIST_DESCENDING negates the whole comparison, directory grouping included, so on its own it
    // also puts directories last.
    std::stable_sort(list.begin(), list.end(), [&](const PlatDirEntry& a, const PlatDirEntry& b) {
      return sign * compareEntries(a, b, options) < 0;
    });
  }
  ObjHandle names = newObjectArray(coreClasses.string, int32_t(list.size()));
  if (!names) return result;
  // The array stays registered while the name strings are allocated; a refused registration
  // answers null.
  if (pushNativeRef(names) != 0) return result;
  for (size_t i = 0; i < list.size(); i++) {
    ObjHandle s = wideString(list[i].name);
    // When a string cannot be made, the rest of the array is left unfilled and it is still
    // returned.
    if (!s) break;
    reinterpret_cast<uint32_t*>(arrayData(handleToPointer(names)))[i] = s;
  }
  popNativeRef();
  *result = names;
  return result;
}

ZUB_NATIVE("zub/io/File", "nativeGetSetPermissionsAndFlags", "(ZII)I", fileGetSetPermissionsAndFlags)
Var* fileGetSetPermissionsAndFlags(Var* result, Var* args) {
  bool queryOnly = args[1] != 0;
  int32_t set = int32_t(args[2]), clear = int32_t(args[3]);
  // Bits outside SETTABLE_FLAGS answer -2 before the file is looked at.
  if ((set | clear) & ~SETTABLE_FLAGS) return returnInt(result, -2);
  WString p;
  uint32_t a;
  if (!pathOf(args[0], nullptr, &p) || !platFsGetAttributes(p, &a)) return returnInt(result, -1);
  int32_t flags = flagsOf(a);
  if (queryOnly) return returnInt(result, flags);
  // clear wins over set: set = clear = 4096 leaves the file not hidden.
  platFsSetAttributes(p, attributesOf((flags | set) & ~clear));
  // Read again, so the answer shows what the store kept; the set's own result is ignored.
  if (!platFsGetAttributes(p, &a)) return returnInt(result, -1);
  return returnInt(result, flagsOf(a));
}

ZUB_NATIVE("zub/io/File", "nativeGetInfo", "(ILjava/lang/Object;Ljava/lang/Object;I)Ljava/lang/Object;", fileNativeGetInfo)
Var* fileNativeGetInfo(Var* result, Var* args) {
  int32_t selector = int32_t(args[1]);
  ObjHandle times = args[3];
  *result = 0;
  if (selector == INFO_PROGRAM_DIRECTORY || selector == INFO_TEMPORARY_DIRECTORY) {
    WString dir;
    if (selector == INFO_TEMPORARY_DIRECTORY) {
      dir = platFsTempDirectory();
    } else {
      // Falls back from the program directory to the launcher's and then the VM's when the earlier
      // one is empty.
      const char16_t* d = startup.programDir[0] ? startup.programDir
                          : startup.launcherDir[0] ? startup.launcherDir
                                                   : startup.vmDir;
      dir.assign(d, platWideLen(d));
    }
    while (dir.size() > 1 && (dir.back() == u'/' || dir.back() == u'\\')) dir.pop_back();
    *result = wideString(dir);
    return result;
  }
  if (selector != INFO_FILE_TIMES) return result;
  if (times == 0 || !isHandle(times)) return result;
  uint32_t* arr = handleToPointer(times);
  // Needs an object array of at least three elements: creation, last write and last access times.
  if (!isArrayBlock(arr) || arr[1] != TYPE_OBJECT || arrayLength(arr) < 3) return result;
  PlatDirEntry e;
  bool found = firstEntry(args[0], &e);
  PlatFileTime values[3] = {e.creationTime, e.lastWriteTime, e.lastAccessTime};
  ClassRec* tc = timeClass();
  for (int i = 0; i < 3; i++) {
    // The element pointer is taken from the handle on each pass and again after newObject, rather
    // than held across an allocation.
    uint32_t* elements = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(times)));
    if (!found) {
      // With no entry all three elements become null and the array is still returned.
      elements[i] = 0;
      continue;
    }
    ObjHandle t = elements[i];
    // An element that is not a zub/sys/Time is replaced by a new one; existing Time objects are
    // reused.
    if (t == 0 || !isHandle(t) || classOf(handleToPointer(t)) != tc) {
      t = tc ? newObject(tc) : 0;
      // A failed allocation answers null, with earlier elements already filled.
      if (!t) return result;
      reinterpret_cast<uint32_t*>(arrayData(handleToPointer(times)))[i] = t;
    }
    storeTime(t, values[i]);
  }
  *result = times;
  return result;
}

ZUB_NATIVE("zub/io/File", "nativeSetInfo", "(ILjava/lang/Object;I)Z", fileNativeSetInfo)
Var* fileNativeSetInfo(Var* result, Var*) { return returnInt(result, 0); }

void startupDeleteFilesAtExit() {
  // Newest first, so a file registered after its directory is deleted before the directory is
  // removed.
  for (auto it = g_deleteAtExit.rbegin(); it != g_deleteAtExit.rend(); ++it) {
    uint32_t a = 0;
    if (platFsGetAttributes(*it, &a) && (a & PLAT_ATTR_DIRECTORY))
      platFsRemoveDirectory(*it);
    else
      platFsDeleteFile(*it);
  }
  g_deleteAtExit.clear();
}

size_t fileDeleteAtExitCount() { return g_deleteAtExit.size(); }
