// The name hash, the two class tables and name reading.
#include "vm/classes/class_table.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "vm/classes/class_memory.h"
#include "vm/classes/class_pool.h"
#include "vm/exec/exec_sites.h"

ClassSpace classSpace = {};

// Each "zub" adds 411 to the sum and one extra to the count, and bytes of 0x80 and above add
// negative values. For "zubA": the sum is 411 + 65 = 476, the count is 4 + 1 = 5, and the hash is
// 5 + 64 * 476 = 30469.
uint32_t nameHash(const uint8_t* s, uint32_t n) {
  uint32_t count = n;
  int32_t sum = 0;
  uint32_t i = 0;
  while (i < n) {
    // The n >= 3 test keeps n - 2 from wrapping for names shorter than three bytes.
    if (n >= 3 && i < n - 2 && s[i] == 'z' && s[i + 1] == 'u' && s[i + 2] == 'b') {
      sum += 411;
      count += 1;
      i += 3;
    } else {
      sum += int8_t(s[i]);
      i += 1;
    }
  }
  return count + 64u * uint32_t(sum);
}

// The name "zub/" alone (length 4) is not a system name, and a "java/lang/" prefix needs at least
// 10 bytes.
bool isSystemName(const uint8_t* name, uint32_t length) {
  if (length <= 4) return false;
  if (std::memcmp(name, "zub/", 4) == 0) return true;
  return length >= 10 && std::memcmp(name, "java/lang/", 10) == 0;
}

bool namesEqual(const uint8_t* a, uint32_t aLength, const char* b) {
  size_t n = std::strlen(b);
  return aLength == n && std::memcmp(a, b, n) == 0;
}

void addClass(ClassRec* cls, const uint8_t* name, uint32_t length) {
  // A pooled class goes to the system table even when it has a loader. There is no duplicate
  // check: a newer class at the head of the chain hides an older one of the same name.
  ClassRec** table = !isPooled(cls) && cls->loader ? classSpace.loaderTable : classSpace.systemTable;
  uint32_t chain = nameHash(name, length) % CLASS_TABLE_CHAINS;
  cls->next = table[chain];
  table[chain] = cls;
}

void removeClass(ClassRec* cls) {
  // No hash is used here, so every chain of both tables is scanned. A class found nowhere leaves
  // the tables unchanged.
  ClassRec** tables[2] = {classSpace.systemTable, classSpace.loaderTable};
  for (ClassRec** table : tables) {
    for (int chain = 0; chain < CLASS_TABLE_CHAINS; chain++) {
      for (ClassRec** link = &table[chain]; *link; link = &(*link)->next) {
        if (*link == cls) {
          *link = cls->next;
          cls->next = nullptr;
          return;
        }
      }
    }
  }
}

static ClassRec* findInChain(ClassRec* c, const uint8_t* name, uint32_t length) {
  for (; c; c = c->next) {
    uint32_t n;
    const uint8_t* s = className(c, &n);
    if (n == length && std::memcmp(s, name, n) == 0) return c;
  }
  return nullptr;
}

ClassRec* findClassInTables(const uint8_t* name, uint32_t length) {
  uint32_t chain = nameHash(name, length) % CLASS_TABLE_CHAINS;
  ClassRec* c = findInChain(classSpace.systemTable[chain], name, length);
  // A system-table class hides a loader-table class of the same name.
  return c ? c : findInChain(classSpace.loaderTable[chain], name, length);
}

void resetClassTables() {
  // The interpreter's per-class caches are the only memory of a class record
  // outside class memory and the loader heap (its own allocation, freed there).
  for (ClassRec** table : {classSpace.systemTable, classSpace.loaderTable})
    for (int chain = 0; chain < CLASS_TABLE_CHAINS; chain++)
      for (ClassRec* c = table[chain]; c; c = c->next) {
        // These caches are freed before classSpace is zeroed, because afterwards no record is
        // reachable; the records themselves are not freed.
        execSitesFree(c->execSites);
        c->execSites = nullptr;
        c->execSiteBytes = 0;
      }
  classSpace = {};
}

static const uint8_t kEmpty[1] = {0};

// Big-endian 32-bit offsets start at base, and string i spans offsets i to i + 1. Index 2 reads
// the words at bytes 8 and 12.
const uint8_t* stringTableGet(const StringTable* t, uint32_t index, uint32_t* length) {
  *length = 0;
  if (!t || index >= t->count) return kEmpty;
  uint32_t at = 4 * index;
  if (uint64_t(at) + 8 > t->length) return kEmpty;
  uint32_t a = loadBE32(t->base + at), b = loadBE32(t->base + at + 4);
  if (a > b || b > t->length) return kEmpty;
  *length = b - a;
  return t->base + a;
}

namespace {
struct StringTableNode {
  StringTable table;
  StringTableNode* next;
};
StringTableNode* knownTables = nullptr;
}  // namespace

// The cache is searched before validation, so the same base and length return the table made
// earlier. The first offset also ends the offset table: first = 12 gives three words and two
// strings.
const StringTable* makeStringTable(const uint8_t* base, uint32_t length) {
  if (!base) return nullptr;
  for (StringTableNode* n = knownTables; n; n = n->next)
    if (n->table.base == base && n->table.length == length) return &n->table;
  if (length < 4) return nullptr;
  uint32_t first = loadBE32(base);
  if (first < 4 || first % 4 != 0 || first > length) return nullptr;
  auto* node = static_cast<StringTableNode*>(classAlloc(sizeof(StringTableNode)));
  if (!node) return nullptr;
  node->table = {base, length, first / 4 - 1};
  node->next = knownTables;
  knownTables = node;
  return &node->table;
}

static int32_t cpWordOf(const ClassRec* cls, uint32_t index) {
  int32_t w;
  // cpTable holds one 32-bit word per entry from index 1, and memcpy reads it without assuming
  // alignment.
  std::memcpy(&w, static_cast<const int32_t*>(cls->cpTable) + (index - 1), 4);
  return w;
}

uint8_t cpTag(const ClassRec* cls, uint32_t index) {
  if (isPooled(cls) || index == 0 || index >= cls->cpCount || !cls->cpTable) return 0;
  int32_t w = cpWordOf(cls, index);
  // A word that is not a positive offset inside the image gives 0; otherwise the word points at
  // the entry's tag byte.
  if (w <= 0 || uint32_t(w) >= cls->imageLength) return 0;
  return cls->image[w];
}

bool cpIsUtf8(const ClassRec* cls, uint32_t index) {
  uint8_t tag = cpTag(cls, index);
  return tag == 1 || tag >= 0x80;
}

const uint8_t* cpUtf8(const ClassRec* cls, uint32_t index, uint32_t* length) {
  *length = 0;
  if (index == 0 || index >= cls->cpCount) return kEmpty;
  // A pooled class keeps a little-endian 16-bit pool string index per entry in cpEntries.
  if (isPooled(cls)) return poolString(loadLE16(cls->cpEntries + 2 * index), length);
  uint8_t tag = cpTag(cls, index);
  if (tag == 0) return kEmpty;
  const uint8_t* p = cls->image + cpWordOf(cls, index);
  if (tag == 1) {  // extent checked when the constant pool was read
    *length = loadBE16(p + 1);
    return p + 3;
  }
  // The tag byte is the top byte of the reference itself: tag 0xC1 followed by 0x02 reads 0xC102,
  // which gives index 0x0102 = 258. Tags 0x80 to 0xBF read four bytes and keep the low 30 bits.
  if (tag >= 0xC0) return stringTableGet(cls->stringTable, loadBE16(p) & 0x3FFF, length);
  if (tag >= 0x80) return stringTableGet(cls->stringTable, loadBE32(p) & 0x3FFFFFFF, length);
  return kEmpty;
}

const uint8_t* className(const ClassRec* cls, uint32_t* length) { return cpUtf8(cls, cls->nameIndex, length); }
