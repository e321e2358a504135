// Object monitors over an open-addressed table (linear probing, deletion by
// shifting the following entries back), so entering and leaving an
// uncontended monitor is one hash and a probe or two.
#include "vm/exec/monitors.h"

#include <cstdlib>

namespace {
struct MonitorEntry {
  ObjHandle object;  // 0: free
  const void* owner;
  uint32_t count;
  uint32_t borrowed;  // entries of other threads that could not wait (monitorForceEnter)
};

MonitorEntry* table = nullptr;
uint32_t capacity = 0;  // a power of two, or 0
uint32_t used = 0;


inline uint32_t home(ObjHandle object) { return (object * 0x9E3779B1u) & (capacity - 1); }

MonitorEntry* find(ObjHandle object) {
  if (!capacity) return nullptr;
  for (uint32_t i = home(object);; i = (i + 1) & (capacity - 1)) {
    if (table[i].object == object) return &table[i];
    if (table[i].object == 0) return nullptr;
  }
}

bool grow() {
  const uint32_t newCapacity = capacity ? capacity * 2 : 64;
  auto* fresh = static_cast<MonitorEntry*>(std::calloc(newCapacity, sizeof(MonitorEntry)));
  if (!fresh) return false;
  MonitorEntry* old = table;
  const uint32_t oldCapacity = capacity;
  table = fresh;
  capacity = newCapacity;
  for (uint32_t i = 0; i < oldCapacity; i++) {
    if (!old[i].object) continue;
    uint32_t j = home(old[i].object);
    while (table[j].object) j = (j + 1) & (capacity - 1);
    table[j] = old[i];
  }
  std::free(old);
  return true;
}

// A new entry for an object that has none (the table at most half full).
MonitorEntry* insert(ObjHandle object, const void* owner, uint32_t count) {
  if ((used + 1) * 2 > capacity && !grow()) return nullptr;
  uint32_t i = home(object);
  while (table[i].object) i = (i + 1) & (capacity - 1);
  table[i] = {object, owner, count, 0};
  used++;
  return &table[i];
}

void remove(MonitorEntry* e) {
  uint32_t i = uint32_t(e - table);
  table[i] = {};
  used--;
  // Entries after the hole that would no longer be found move back into it.
  for (uint32_t j = (i + 1) & (capacity - 1); table[j].object; j = (j + 1) & (capacity - 1)) {
    const uint32_t h = home(table[j].object);
    const bool between = i <= j ? (i < h && h <= j) : (i < h || h <= j);
    if (between) continue;
    table[i] = table[j];
    table[j] = {};
    i = j;
  }
}
}  // namespace

const char monitorWindowThread = 0;

// An entry's owner is null while only borrowed entries keep it.
bool monitorTryEnter(ObjHandle object, const void* owner) {
  if (MonitorEntry* e = find(object)) {
    if (e->owner == nullptr) e->owner = owner;
    if (e->owner != owner) return false;
    e->count++;
    return true;
  }
  return insert(object, owner, 1) != nullptr;
}

void monitorForceEnter(ObjHandle object, const void* owner) {
  MonitorEntry* e = find(object);
  if (!e) {
    insert(object, owner, 1);
  } else if (e->owner == owner || e->owner == nullptr) {
    e->owner = owner;
    e->count++;
  } else {
    e->borrowed++;
  }
}

bool monitorExit(ObjHandle object, const void* owner) {
  MonitorEntry* e = find(object);
  if (!e) return false;
  if (e->owner == owner && e->count > 0) {
    if (--e->count == 0) e->owner = nullptr;
  } else if (e->borrowed > 0) {
    e->borrowed--;
  } else {
    return false;
  }
  if (e->count == 0 && e->borrowed == 0) remove(e);
  return true;
}

bool monitorHeldBy(ObjHandle object, const void* owner) {
  const MonitorEntry* e = find(object);
  return e && e->owner == owner && e->count > 0;
}

uint32_t monitorReleaseAll(ObjHandle object, const void* owner) {
  MonitorEntry* e = find(object);
  if (!e || e->owner != owner || e->count == 0) return 0;
  const uint32_t count = e->count;
  e->count = 0;
  e->owner = nullptr;
  if (e->borrowed == 0) remove(e);
  return count;
}

bool monitorRestore(ObjHandle object, const void* owner, uint32_t count) {
  if (MonitorEntry* e = find(object)) {
    if (e->owner == nullptr) e->owner = owner;
    if (e->owner != owner) return false;
    e->count += count;
    return true;
  }
  return insert(object, owner, count) != nullptr;
}

uint32_t monitorHeldCount() { return used; }

void monitorReset() {
  std::free(table);
  table = nullptr;
  capacity = used = 0;
}
