// The collector. A pass marks from the roots with the mark stack kept in the
// table's work words, sweeps (deciding which dead objects still need their
// finalizer), either runs finalizers (and ends incomplete: nothing is freed
// so everything a finalizer can see is intact) or compacts: dead objects
// clear the weak references and weak-set entries that name them and get
// their destroy hook while their words are still intact, live objects slide
// down in address order, and the table's order column is rewritten. A
// complete pass may shrink the heap and then unloads the classes whose
// defining loader died.
//
// Marking is conservative: any word that is a live handle keeps its object.
// Besides the fields of an instance, its class's loader is kept (and the
// loaders of its superclasses), as is the loader of the element class of an
// object array, and a loaded class keeps the loaders of its superclasses, so
// that no reachable word can name an unloaded class. (A java/lang/Class
// object keeps its class through its loader word.)
#include "vm/memory/gc.h"

#include <cstdlib>
#include <cstring>

#include "platform/memory.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"
#include "vm/memory/weak_set.h"

namespace {

// A growable list of handles, grown 10 entries at a time.
struct HandleList {
  uint32_t* items = nullptr;
  uint32_t count = 0, capacity = 0;
};
HandleList weakRefs, weakSets;

bool listAdd(HandleList& l, uint32_t h) {
  if (l.count == l.capacity) {
    auto* grown = static_cast<uint32_t*>(std::realloc(l.items, (size_t(l.capacity) + 10) * 4));
    if (!grown) return false;
    l.items = grown;
    l.capacity += 10;
  }
  l.items[l.count++] = h;
  return true;
}

// Depth of the mark stack held in the work words of entries 0, 1, 2, ...
uint32_t markTop = 0;

inline bool inHandleRange(uint32_t v) { return v >= HANDLE_BASE && v - HANDLE_BASE < heap.entryCount; }

inline bool isMarked(uint32_t v) {
  if (!inHandleRange(v)) return false;
  TableEntry* e = tableEntry(v - HANDLE_BASE);
  return e->storage && (e->orderMark & ORDER_MARK_BIT);
}

// Marks v if it is an unmarked live handle and stacks it for tracing. Every
// object is stacked at most once, so the stack never outgrows the table.
inline void markPush(uint32_t v) {
  if (!inHandleRange(v)) return;
  TableEntry* e = tableEntry(v - HANDLE_BASE);
  if (!e->storage || (e->orderMark & ORDER_MARK_BIT)) return;
  e->orderMark |= ORDER_MARK_BIT;
  tableEntry(markTop++)->work = v;
}

// Keeps the defining loader of a loader-defined class alive.
inline void keepClassLoader(const ClassRec* cls) {
  if (cls && !(cls->accessFlags & CLASS_POOLED) && cls->loader) markPush(cls->loader);
}

void traceObject(ObjHandle h) {
  uint32_t* p = handleToPointer(h);
  if (isArrayBlock(p)) {
    uint32_t code = p[1];
    if (code == TYPE_OBJECT || code == TYPE_ARRAY) {
      uint32_t n = p[2];
      const uint32_t* elements = p + 4;
      for (uint32_t i = 0; i < n; i++) markPush(elements[i]);
    }
    if (code == TYPE_OBJECT && p[3]) keepClassLoader(reinterpret_cast<ClassRec*>(uintptr_t(p[3])));
    return;
  }
  ClassRec* cls = classOf(p);
  if (cls == memRuntime.weakReferenceClass && cls) {
    // The referent is not traced; the reference is cleared if it dies. If the
    // list cannot grow, the referent is kept rather than left dangling.
    if (p[1] != 0 && !listAdd(weakRefs, h)) markPush(p[1]);
    return;
  }
  if (cls == memRuntime.weakSetClass && cls) {
    // The storage array survives, its elements are not traced. Anything else
    // in word 1, or a set the list has no room for, is traced normally.
    uint32_t arr = p[1];
    if (isHandle(arr)) {
      const uint32_t* a = handleToPointer(arr);
      if (isArrayBlock(a) && (a[1] == TYPE_OBJECT || a[1] == TYPE_ARRAY) && listAdd(weakSets, h)) {
        TableEntry* e = tableEntry(arr - HANDLE_BASE);
        if (!(e->orderMark & ORDER_MARK_BIT)) {
          e->orderMark |= ORDER_MARK_BIT;
          if (a[1] == TYPE_OBJECT && a[3]) keepClassLoader(reinterpret_cast<ClassRec*>(uintptr_t(a[3])));
        }
        return;
      }
    }
  }
  uint32_t n = cls->instanceWords;
  for (uint32_t i = 1; i <= n; i++) markPush(p[i]);
  if (!(cls->accessFlags & CLASS_POOLED) && cls->loader) {
    markPush(cls->loader);
    for (uint32_t k = 0; k < cls->depth; k++) keepClassLoader(cls->superChain[k]);
  }
}

// Mark(v): marks v and everything reachable from it, depth first.
void markRoot(uint32_t v) {
  markPush(v);
  while (markTop > 0) traceObject(tableEntry(--markTop)->work);
}

// A loader-defined class that stays loaded keeps its superclasses loaded.
void keepSuperLoaders(ClassRec* cls, void* changed) {
  if (cls->accessFlags & CLASS_POOLED || !isMarked(cls->loader)) return;
  for (uint32_t k = 0; k < cls->depth; k++) {
    const ClassRec* s = cls->superChain[k];
    if (s && !(s->accessFlags & CLASS_POOLED) && s->loader && !isMarked(s->loader)) {
      markRoot(s->loader);
      *static_cast<bool*>(changed) = true;
    }
  }
}

void markFromRoots() {
  markTop = 0;
  if (memRuntime.pendingException) markRoot(*memRuntime.pendingException);
  if (memRuntime.dispatchingException) markRoot(*memRuntime.dispatchingException);
  for (uint32_t i = 0; i < heap.nativeStackTop; i++) markRoot(heap.nativeStack[i]);
  visitGlobalRefs(markRoot);
  scanRegisteredRoots(markRoot);
  if (memRuntime.forEachLoaderClass) {
    bool changed;
    do {
      changed = false;
      memRuntime.forEachLoaderClass(keepSuperLoaders, &changed);
    } while (changed);
  }
}

// Slot statuses in the work words after marking.
constexpr uint32_t STATUS_LIVE = 0, STATUS_DEAD = 1, STATUS_FINALIZE = 2;

// Sets the statuses and clears the mark bits; true when some dead object
// still needs its finalizer.
bool sweep() {
  bool finalize = false;
  for (uint32_t slot = 0; slot < heap.entryCount; slot++) {
    TableEntry* e = tableEntry(slot);
    if (e->orderMark & ORDER_MARK_BIT) {
      e->orderMark &= ORDER_MASK;
      e->work = STATUS_LIVE;
      continue;
    }
    e->work = STATUS_DEAD;
    if (!e->storage) continue;
    uint32_t* p = static_cast<uint32_t*>(platWordAddress(e->storage));
    if (p[0] & 1) continue;
    p[0] |= 1;
    if (!isArrayBlock(p) && (classOf(p)->classFlags & CLASSFLAG_FINALIZER)) {
      p[0] &= ~1u;
      e->work = STATUS_FINALIZE;
      finalize = true;
    }
  }
  return finalize;
}

// Runs the finalizer of every slot marked for it. Finalizers may allocate
// (the heap only grows meanwhile) and whatever they throw is dropped.
void runFinalizers() {
  for (uint32_t slot = 0; slot < heap.entryCount; slot++) {
    TableEntry* e = tableEntry(slot);
    if (e->work != STATUS_FINALIZE) continue;
    e->work = STATUS_LIVE;
    static_cast<uint32_t*>(platWordAddress(e->storage))[0] |= 1;
    if (memRuntime.runFinalizer && memRuntime.runFinalizer(slot + HANDLE_BASE)) {
      if (memRuntime.pendingException) *memRuntime.pendingException = 0;
      if (memRuntime.dispatchingException) *memRuntime.dispatchingException = 0;
      if (!memRuntime.throwByName) memLastThrow.pending = false;
    }
  }
}

// A dying handle leaves every live weak reference and weak set.
void clearWeakReferencesTo(ObjHandle h) {
  for (uint32_t i = 0; i < weakRefs.count; i++) {
    TableEntry* e = tableEntry(weakRefs.items[i] - HANDLE_BASE);
    if (e->work != STATUS_LIVE) continue;
    uint32_t* w = static_cast<uint32_t*>(platWordAddress(e->storage));
    if (w[1] == h) w[1] = 0;
  }
  for (uint32_t i = 0; i < weakSets.count; i++) {
    TableEntry* e = tableEntry(weakSets.items[i] - HANDLE_BASE);
    if (e->work != STATUS_LIVE) continue;
    weakSetRemoveElement(static_cast<uint32_t*>(platWordAddress(e->storage)), h);
  }
}

void compact() {
  uint32_t oldUsed = heap.heapUsed, newUsed = 0, live = 0;
  for (uint32_t pos = 0; pos < heap.entryCount; pos++) {
    uint32_t slot = orderAt(pos);
    TableEntry* e = tableEntry(slot);
    if (e->work != STATUS_LIVE) {
      if (e->storage) {
        ObjHandle h = slot + HANDLE_BASE;
        clearWeakReferencesTo(h);
        // Objects only moved to lower addresses so far: this one is intact.
        const uint32_t* p = static_cast<uint32_t*>(platWordAddress(e->storage));
        if (!isArrayBlock(p)) {
          ClassRec* cls = classOf(p);
          if (cls->hook) cls->hook(h, 1);
        }
        e->storage = 0;
      }
      continue;
    }
    uint32_t* p = static_cast<uint32_t*>(platWordAddress(e->storage));
    uint32_t size = objectStorageSize(p);
    uint8_t* target = heap.heapBase + newUsed;
    if (reinterpret_cast<uint8_t*>(p) != target) std::memmove(target, p, size);
    e->storage = platAddressWord(target);
    tableEntry(live)->orderMark = slot;
    live++;
    newUsed += size;
  }
  // The free slots follow the live ones, in slot order.
  uint32_t position = live;
  for (uint32_t slot = 0; slot < heap.entryCount; slot++)
    if (tableEntry(slot)->storage == 0) tableEntry(position++)->orderMark = slot;
  heap.freeCount = heap.entryCount - live;
  heap.heapUsed = newUsed;
  std::memset(heap.heapBase + newUsed, 0, oldUsed - newUsed);

  // Give memory back when at least half of the heap was freed.
  uint64_t freed = oldUsed - newUsed;
  if (freed * 2 >= heap.heapSize && freed > 0) {
    uint64_t target = uint64_t(heap.heapSize) - freed + heap.oomInstanceSize + 12;
    if (target < heap.minHeapSize) target = heap.minHeapSize;
    if (target < heap.heapSize) setHeapSize(target);
  }
}

// Remembered loader verdicts of the current unloading round: two rings of
// 10 handles, so each loader is looked up about once per pass.
struct LoaderRings {
  uint32_t live[10] = {}, dead[10] = {};
  uint32_t nextLive = 0, nextDead = 0;
};

struct UnloadRound {
  LoaderRings rings;
  ClassRec** doomed = nullptr;  // classes to unload once the table walk is over
  uint32_t count = 0, capacity = 0;
};

void judgeLoaderClass(ClassRec* cls, void* context) {
  auto* round = static_cast<UnloadRound*>(context);
  if (cls->accessFlags & CLASS_POOLED) return;
  uint32_t loader = cls->loader;
  if (!loader) return;
  LoaderRings& r = round->rings;
  for (uint32_t v : r.live)
    if (v == loader) return;
  bool known = false;
  for (uint32_t v : r.dead)
    if (v == loader) known = true;
  if (!known) {
    // After compaction, a slot with storage holds a live object.
    if (isHandle(loader)) {
      r.live[r.nextLive] = loader;
      r.nextLive = (r.nextLive + 1) % 10;
      return;
    }
    r.dead[r.nextDead] = loader;
    r.nextDead = (r.nextDead + 1) % 10;
  }
  if (round->count == round->capacity) {
    uint32_t capacity = round->capacity ? round->capacity * 2 : 16;
    auto* grown = static_cast<ClassRec**>(std::realloc(round->doomed, capacity * sizeof(ClassRec*)));
    if (!grown) return;  // no room to remember it: the class waits for the next pass
    round->doomed = grown;
    round->capacity = capacity;
  }
  round->doomed[round->count++] = cls;
}

void unloadDeadClasses() {
  if (!memRuntime.forEachLoaderClass || !memRuntime.unloadClass) return;
  UnloadRound round;
  memRuntime.forEachLoaderClass(judgeLoaderClass, &round);
  for (uint32_t i = 0; i < round.count; i++) memRuntime.unloadClass(round.doomed[i]);
  std::free(round.doomed);
}

uint32_t verifyFailures = 0;
std::string firstVerifyFailure;

void verifyAfterPass() {
  if (!heap.verifyEachCollection) return;
  std::string message;
  if (verifyHeap(&message)) return;
  if (verifyFailures++ == 0) firstVerifyFailure = message;
}

}  // namespace

uint32_t collectionVerifyFailures(std::string* firstMessage) {
  if (firstMessage) *firstMessage = firstVerifyFailure;
  return verifyFailures;
}

bool collectionPass() {
  if (heap.gcRunning || !heap.memoryInitialised) return true;
  heap.gcRunning = true;
  weakRefs.count = weakSets.count = 0;
  markFromRoots();
  if (sweep()) {
    runFinalizers();
    heap.gcRunning = false;
    verifyAfterPass();
    return false;
  }
  compact();
  unloadDeadClasses();
  heap.collections++;
  heap.gcRunning = false;
  verifyAfterPass();
  return true;
}

void releaseCollectorState() {
  verifyFailures = 0;
  firstVerifyFailure.clear();
  std::free(weakRefs.items);
  std::free(weakSets.items);
  weakRefs = HandleList();
  weakSets = HandleList();
  markTop = 0;
}

void collectGarbage() {
  if (heap.gcRunning) return;
  while (!collectionPass()) {
  }
}
