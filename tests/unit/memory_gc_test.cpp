// The collector: conservative marking, compaction, finalisation, weak
// references and weak sets, destroy hooks, shrinking, global references and
// the unloading of loader-defined classes. Every collection is followed by
// the heap verifier.
#include "memory_fixture.h"
#include "vm/memory/weak_set.h"

namespace {

// Handles passed to fakeFinalizer, in call order. SetUp clears it, since the file-level state is
// shared by every test.
std::vector<ObjHandle> finalized;
ObjHandle resurrectInto = 0;  // when set, finalizers store their object in word 1 of it
bool finalizerThrows = false;

// Records the handle, then optionally stores it in word 1 of resurrectInto, making it reachable
// again. It can also set itself as the pending exception. Finally it allocates an int array, which
// can ask for a collection while one is running.
bool fakeFinalizer(ObjHandle h) {
  finalized.push_back(h);
  if (resurrectInto) handleToPointer(resurrectInto)[1] = h;
  if (finalizerThrows) *memRuntime.pendingException = h;
  newArray(TYPE_INT, 10);  // finalizers may allocate: the heap only grows
  return true;
}

// word1 is read when the hook runs, so tests can check that the object was still intact at that
// moment.
struct HookCall {
  ObjHandle handle;
  uint32_t word1;
};
std::vector<HookCall> hookCalls;
void recordingHook(ObjHandle h, int32_t) { hookCalls.push_back({h, handleToPointer(h)[1]}); }

}  // namespace

// Installs fakeFinalizer and resets the shared file-level state before each test.
class CollectorTest : public MemoryTest {
 protected:
  void SetUp() override {
    MemoryTest::SetUp();
    finalized.clear();
    hookCalls.clear();
    resurrectInto = 0;
    finalizerThrows = false;
    memRuntime.runFinalizer = fakeFinalizer;
  }
  // A new WeakSet with an Object[] of the given length as storage.
  ObjHandle newWeakSet(int32_t capacity) {
    ObjHandle set = newObject(weakSetCls);
    pushNativeRef(set);
    ObjHandle storage = newObjectArray(objectCls, capacity);
    popNativeRef();
    handleToPointer(set)[1] = storage;
    return set;
  }
  static uint32_t setCount(ObjHandle set) { return handleToPointer(set)[2]; }
  // Elements start at word 4 of the storage array, the same offset the Object[] fills use
  // elsewhere.
  static uint32_t* setElements(ObjHandle set) { return handleToPointer(handleToPointer(set)[1]) + 4; }
};

// Marking is conservative. Word 2, an int, holds kept's handle and keeps it alive, while 100000 is
// not a handle. lost is unreachable and freed, and kept's contents survive the move.
TEST_F(CollectorTest, AnIntFieldHoldingAHandleKeepsItsObject) {
  ClassRec* c = makeClass(2);
  ObjHandle holder = newObject(c);
  ObjHandle kept = newObject(c);
  ObjHandle lost = newObject(c);
  handleToPointer(kept)[1] = 77;
  handleToPointer(holder)[2] = kept;  // an int field: words are not told apart by type
  handleToPointer(holder)[1] = 100000;  // never a handle
  testRoots().push_back(holder);
  collect();
  EXPECT_TRUE(isHandle(kept));
  EXPECT_FALSE(isHandle(lost));
  EXPECT_EQ(handleToPointer(kept)[1], 77u);
}

// Every third object is kept: i = 0, 3, …, 39 gives 14 objects. They are reachable only through
// refs, which is held by a global ref, so 15 entries stay live. The first survivor slides to
// heapBase, and word 1 reads 0, 3, 6 in order.
TEST_F(CollectorTest, SurvivorsSlideDownKeepingOrderAndContents) {
  ClassRec* c = makeClass(1);
  std::vector<ObjHandle> keep;
  for (int i = 0; i < 40; i++) {
    ObjHandle h = newObject(c);
    handleToPointer(h)[1] = uint32_t(i);
    newArray(TYPE_BYTE, i);  // garbage between the survivors
    if (i % 3 == 0) keep.push_back(h);
  }
  ObjHandle refs = newObjectArray(objectCls, int32_t(keep.size()));
  for (size_t i = 0; i < keep.size(); i++) (handleToPointer(refs) + 4)[i] = keep[i];
  addGlobalRef(refs);
  collect();
  EXPECT_EQ(heap.entryCount - heap.freeCount, keep.size() + 1);
  EXPECT_EQ(handleToPointer(keep[0]), reinterpret_cast<uint32_t*>(heap.heapBase));
  for (size_t i = 0; i < keep.size(); i++) EXPECT_EQ(handleToPointer(keep[i])[1], uint32_t(i * 3));
  // Freed slots are handed out again, lowest first.
  ObjHandle again = newObject(c);
  // again is already allocated here, so the live count is 16 and the expected handle uses
  // orderAt(15).
  EXPECT_EQ(again, HANDLE_BASE + orderAt(heap.entryCount - heap.freeCount - 1));
  std::string m;
  EXPECT_TRUE(verifyHeap(&m)) << m;
}

// doomed is unreachable. One collection finalizes it and frees it in its second pass, and later
// collections don't finalize it again.
TEST_F(CollectorTest, FinalizeRunsOnceAndTheObjectIsFreedByTheNextPass) {
  ClassRec* c = makeClass(1, CLASSFLAG_FINALIZER);
  ObjHandle doomed = newObject(c);
  ObjHandle survivor = newObject(c);
  testRoots().push_back(survivor);
  collect();
  ASSERT_EQ(finalized.size(), 1u);
  EXPECT_EQ(finalized[0], doomed);
  EXPECT_FALSE(isHandle(doomed)) << "freed by the second pass of the same collection";
  collect();
  collect();
  EXPECT_EQ(finalized.size(), 1u) << "never finalized twice";
  EXPECT_TRUE(isHandle(survivor));
}

// The finalizer stores phoenix into box, which is held by a global ref, so phoenix survives. Once
// box forgets it, the next collection frees it without finalizing a second time.
TEST_F(CollectorTest, AResurrectedObjectSurvivesAndIsNotFinalizedAgain) {
  ClassRec* c = makeClass(1, CLASSFLAG_FINALIZER);
  ObjHandle box = newObject(makeClass(1));
  addGlobalRef(box);
  ObjHandle phoenix = newObject(c);
  resurrectInto = box;
  collect();
  ASSERT_EQ(finalized.size(), 1u);
  EXPECT_TRUE(isHandle(phoenix));
  EXPECT_EQ(handleToPointer(box)[1], phoenix);
  resurrectInto = 0;
  handleToPointer(box)[1] = 0;
  collect();
  EXPECT_FALSE(isHandle(phoenix));
  EXPECT_EQ(finalized.size(), 1u);
}

// The finalizer sets a pending exception. The collector must clear it and still free the object.
TEST_F(CollectorTest, WhatFinalizersThrowIsDropped) {
  ObjHandle h = newObject(makeClass(1, CLASSFLAG_FINALIZER));
  finalizerThrows = true;
  collect();
  EXPECT_EQ(finalized.size(), 1u);
  EXPECT_EQ(*memRuntime.pendingException, 0u);
  EXPECT_FALSE(isHandle(h));
}

// w1, w2 and strong are rooted. weakOnly is reachable only through w1's word 1, so it is freed and
// that word cleared. w2 keeps its rooted referent.
TEST_F(CollectorTest, AWeakReferentIsClearedWhenOnlyWeaklyReachable) {
  ClassRec* c = makeClass(1);
  ObjHandle weakOnly = newObject(c);
  ObjHandle strong = newObject(c);
  ObjHandle w1 = newObject(weakRefCls);
  ObjHandle w2 = newObject(weakRefCls);
  handleToPointer(w1)[1] = weakOnly;
  handleToPointer(w2)[1] = strong;
  testRoots().insert(testRoots().end(), {w1, w2, strong});
  collect();
  EXPECT_FALSE(isHandle(weakOnly));
  EXPECT_EQ(handleToPointer(w1)[1], 0u);
  EXPECT_EQ(handleToPointer(w2)[1], strong);
}

TEST_F(CollectorTest, AMovedWeakReferenceIsClearedWhereItNowLies) {
  // The reference slides down over garbage before its referent, higher up,
  // is found dead: the clearing must go to the reference's new place.
  ClassRec* c = makeClass(1);
  // This array is garbage below w, so compaction moves w to heapBase. holder's marker shows that
  // the clearing wrote into no other object.
  newArray(TYPE_INT, 20);  // garbage below everything
  ObjHandle w = newObject(weakRefCls);
  ObjHandle holder = newObject(c);
  ObjHandle referent = newObject(c);
  handleToPointer(w)[1] = referent;
  handleToPointer(holder)[1] = 0xCAFE;
  testRoots().insert(testRoots().end(), {w, holder});
  collect();
  EXPECT_FALSE(isHandle(referent));
  EXPECT_EQ(handleToPointer(w)[1], 0u);
  EXPECT_EQ(handleToPointer(w), reinterpret_cast<uint32_t*>(heap.heapBase));
  EXPECT_EQ(handleToPointer(holder)[1], 0xCAFEu);
}

// a and b are reachable only through the set. Adding k a second time leaves the count at 3. After
// collection k is compacted to element 0 and slot 1 reads zero.
TEST_F(CollectorTest, WeakSetElementsDoNotKeepObjects) {
  ClassRec* c = makeClass(1);
  ObjHandle set = newWeakSet(4);
  testRoots().push_back(set);
  ObjHandle a = newObject(c), b = newObject(c), k = newObject(c);
  testRoots().push_back(k);
  weakSetAdd(set, a);
  weakSetAdd(set, k);
  weakSetAdd(set, b);
  weakSetAdd(set, k);  // already present
  EXPECT_EQ(setCount(set), 3u);
  collect();
  EXPECT_FALSE(isHandle(a));
  EXPECT_FALSE(isHandle(b));
  EXPECT_EQ(setCount(set), 1u);
  EXPECT_EQ(setElements(set)[0], k);
  EXPECT_EQ(setElements(set)[1], 0u);
  EXPECT_TRUE(weakSetContains(set, k));
  EXPECT_FALSE(weakSetIsEmpty(set));
}

// Adding a third item to a capacity-2 set replaces the storage with one of 2 + 10 = 12 elements,
// keeping the order.
TEST_F(CollectorTest, AFullWeakSetGrowsByExactlyTen) {
  ClassRec* c = makeClass(1);
  ObjHandle set = newWeakSet(2);
  testRoots().push_back(set);
  std::vector<ObjHandle> items;
  for (int i = 0; i < 3; i++) {
    items.push_back(newObject(c));
    testRoots().push_back(items.back());
    weakSetAdd(set, items.back());
  }
  EXPECT_EQ(arrayLength(handleToPointer(handleToPointer(set)[1])), 12);
  EXPECT_EQ(setCount(set), 3u);
  for (int i = 0; i < 3; i++) EXPECT_EQ(setElements(set)[i], items[size_t(i)]);
  collect();
  EXPECT_EQ(setCount(set), 3u);
}

// Clearing drops a from the storage but leaves the count at 1. A collection doesn't change that.
TEST_F(CollectorTest, ClearKeepsTheCount) {
  ClassRec* c = makeClass(1);
  ObjHandle set = newWeakSet(4);
  testRoots().push_back(set);
  ObjHandle a = newObject(c);
  testRoots().push_back(a);
  weakSetAdd(set, a);
  weakSetClear(set);
  EXPECT_FALSE(weakSetIsEmpty(set));
  EXPECT_FALSE(weakSetContains(set, a));
  EXPECT_EQ(setCount(set), 1u);
  collect();
  EXPECT_EQ(setCount(set), 1u);
}

// Four items in capacity 3 force one growth. Removing items[1] leaves three, and removing 0
// changes nothing. weakSetGetRefs returns them packed in order. weakSetFind returns the first
// element the callback accepts. It returns 0 with no callback or for a null target, and stops on
// -1. The native stack is back to depth 0 afterwards.
TEST_F(CollectorTest, WeakSetRemoveGetRefsAndFind) {
  ClassRec* c = makeClass(1);
  ObjHandle set = newWeakSet(3);
  testRoots().push_back(set);
  std::vector<ObjHandle> items;
  for (int i = 0; i < 4; i++) {
    items.push_back(newObject(c));
    handleToPointer(items.back())[1] = uint32_t(i);
    testRoots().push_back(items.back());
    weakSetAdd(set, items.back());
  }
  weakSetRemove(set, items[1]);
  weakSetRemove(set, 0);
  ASSERT_EQ(setCount(set), 3u);
  ObjHandle refs = weakSetGetRefs(set);
  ASSERT_NE(refs, 0u);
  ASSERT_EQ(arrayLength(handleToPointer(refs)), 3);
  EXPECT_EQ(handleToPointer(refs)[4], items[0]);
  EXPECT_EQ(handleToPointer(refs)[5], items[2]);
  EXPECT_EQ(handleToPointer(refs)[6], items[3]);

  EXPECT_EQ(weakSetFind(set, items[0]), 0u) << "no lookingFor bound: nothing found";
  memRuntime.callLookingFor = [](ObjHandle, ObjHandle element) { return handleToPointer(element)[1] == 2 ? 1 : 0; };
  EXPECT_EQ(weakSetFind(set, items[0]), items[2]);
  EXPECT_EQ(weakSetFind(set, 0), 0u);
  memRuntime.callLookingFor = [](ObjHandle, ObjHandle) { return -1; };  // an exception stops the search
  EXPECT_EQ(weakSetFind(set, items[0]), 0u);
  EXPECT_EQ(nativeStackDepth(), 0u);
}

// The storage has length 3, and after lies directly behind it. Each time the count is forced to
// 1000000, remove, collection, clear, contains and getRefs all work within the array's 3 elements.
// Collection turns the forced count into 3 - 1 = 2 by removing dying. An all-ones count from -5
// finds nothing.
TEST_F(CollectorTest, AnOverstatedWeakSetCountIsClampedToItsArray) {
  ClassRec* c = makeClass(1);
  ObjHandle set = newWeakSet(3);
  ObjHandle after = newObject(c);  // lies right behind the storage array
  ObjHandle probe = newObject(c);
  ObjHandle dying = newObject(c);
  testRoots().insert(testRoots().end(), {set, after, probe});
  weakSetAdd(set, probe);
  weakSetAdd(set, dying);
  handleToPointer(after)[1] = probe;     // a word just past the array's end
  handleToPointer(set)[2] = 1000000;     // bytecode can store anything there
  weakSetRemove(set, probe);             // removes element 0 only
  EXPECT_EQ(handleToPointer(set)[2], 2u) << "length 3 - 1";
  EXPECT_FALSE(weakSetContains(set, probe)) << "the word past the end is not an element";
  handleToPointer(set)[2] = 1000000;
  collect();  // the dying element is removed within the array's bounds
  EXPECT_FALSE(isHandle(dying));
  EXPECT_EQ(handleToPointer(set)[2], 2u);
  EXPECT_EQ(handleToPointer(after)[1], probe);
  handleToPointer(set)[2] = 1000000;
  weakSetClear(set);
  EXPECT_EQ(handleToPointer(after)[1], probe) << "clear stays inside the array";
  ObjHandle refs = weakSetGetRefs(set);
  EXPECT_EQ(arrayLength(handleToPointer(refs)), 3);
  handleToPointer(set)[2] = uint32_t(-5);
  EXPECT_FALSE(weakSetContains(set, probe));
}

// The 60000-byte array brings the heap to 65536 bytes. Once it dies, shrinking stops at
// minHeapSize. Twenty 5000-byte arrays plus keep then make 21 live entries, and the heap grows
// past 100000.
TEST_F(CollectorTest, TheHeapShrinksButNeverBelowItsInitialSize) {
  ObjHandle keep = newArray(TYPE_INT, 10);
  testRoots().push_back(keep);
  ObjHandle big = newArray(TYPE_BYTE, 60000);  // fills the first 64 KiB without growing
  ASSERT_NE(big, 0u);
  ASSERT_EQ(heap.heapSize, 65536u);
  collect();
  EXPECT_EQ(heap.heapSize, heap.minHeapSize) << "freed more than half: down to the initial size, not below";
  EXPECT_EQ(handleToPointer(keep)[2], 10u);
  // The heap still works after shrinking, and grows again.
  for (int i = 0; i < 20; i++) testRoots().push_back(newArray(TYPE_BYTE, 5000));
  collect();
  EXPECT_EQ(heap.entryCount - heap.freeCount, 21u);
  EXPECT_GT(heap.heapSize, 100000u);
}

// 30 live arrays of 10000 bytes, plus 30 of 30000 that become garbage once their global refs are
// released. The new size is what stays plus oomInstanceSize plus 12, rounded up to a multiple of
// 12: a target of 400005 gives 400008.
TEST_F(CollectorTest, ShrinkingStopsAtWhatIsLivePlusTheReserve) {
  std::vector<ObjHandle> live;
  for (int i = 0; i < 30; i++) {
    live.push_back(newArray(TYPE_BYTE, 10000));
    testRoots().push_back(live.back());
    addGlobalRef(newArray(TYPE_BYTE, 30000));  // three times as much, garbage soon
  }
  releaseGlobalRefs();
  uint32_t before = heap.heapSize, used = heap.heapUsed;
  collect();
  uint64_t freed = used - heap.heapUsed;
  ASSERT_GE(freed * 2, before);
  uint64_t target = uint64_t(before) - freed + heap.oomInstanceSize + 12;
  EXPECT_EQ(heap.heapSize, (target + 11) / 12 * 12);
  for (ObjHandle h : live) EXPECT_EQ(arrayLength(handleToPointer(h)), 10000);
}

// Each add counts separately, and adding 0 is ignored. One removal leaves h alive, and a removal
// beyond the count is harmless.
TEST_F(CollectorTest, TwoGlobalRefsNeedTwoRemovals) {
  ObjHandle h = newObject(makeClass(1));
  addGlobalRef(h);
  addGlobalRef(h);
  addGlobalRef(0);
  EXPECT_EQ(globalRefCount(), 2u);
  removeGlobalRef(h);
  collect();
  EXPECT_TRUE(isHandle(h));
  removeGlobalRef(h);
  removeGlobalRef(h);  // nothing left to remove
  collect();
  EXPECT_FALSE(isHandle(h));
  EXPECT_EQ(globalRefCount(), 0u);
}

// sub reaches base's hook through its superChain. Both dying objects are freed while the rooted
// arrays move down. Each hook sees word 1 intact, base's object first. Only after the hooks does a
// new base object get dying's handle. Rooting that object means no further hook calls.
TEST_F(CollectorTest, ADestroyHookRunsOnceWithTheObjectIntactBeforeItsSlotIsReused) {
  ClassRec* base = makeClass(2, 0, recordingHook);
  ClassRec* sub = makeClass(2, 0, recordingHook, 0, ACC_PUBLIC, {base});  // inherited hook
  ObjHandle keep = newObject(makeClass(1));
  testRoots().push_back(keep);
  ObjHandle dying = newObject(base);
  handleToPointer(dying)[1] = 0xD1E;
  ObjHandle alsoDying = newObject(sub);
  handleToPointer(alsoDying)[1] = 0xD2E;
  // Survivors above the dying objects move down over them during compaction.
  for (int i = 0; i < 5; i++) testRoots().push_back(newArray(TYPE_INT, 8));
  collect();
  ASSERT_EQ(hookCalls.size(), 2u);
  EXPECT_EQ(hookCalls[0].handle, dying);
  EXPECT_EQ(hookCalls[0].word1, 0xD1Eu);
  EXPECT_EQ(hookCalls[1].handle, alsoDying);
  EXPECT_EQ(hookCalls[1].word1, 0xD2Eu);
  EXPECT_EQ(newObject(base), dying) << "the slot is reused only now";
  testRoots().push_back(dying);
  collect();
  EXPECT_EQ(hookCalls.size(), 2u);
}

// Nothing resurrects the object, so one collection both finalizes it and frees it, and the hook
// runs once.
TEST_F(CollectorTest, AFinalizableHookedObjectIsDestroyedOnlyWhenFreed) {
  ClassRec* c = makeClass(1, CLASSFLAG_FINALIZER, recordingHook);
  ObjHandle h = newObject(c);
  collect();
  EXPECT_EQ(finalized.size(), 1u);
  ASSERT_EQ(hookCalls.size(), 1u);
  EXPECT_EQ(hookCalls[0].handle, h);
}

// ---- Class unloading ----

namespace {

// Classes offered to the collector through forEachLoaderClass. unloadFromTable records each
// unloaded class and drops it from the table.
std::vector<ClassRec*> loaderTable;
std::vector<ClassRec*> unloaded;

void visitLoaderTable(LoaderClassVisitFn visit, void* context) {
  for (ClassRec* c : loaderTable) visit(c, context);
}
void unloadFromTable(ClassRec* cls) {
  unloaded.push_back(cls);
  for (size_t i = 0; i < loaderTable.size(); i++)
    if (loaderTable[i] == cls) loaderTable.erase(loaderTable.begin() + long(i));
}

}  // namespace

// Routes loader-class enumeration and unloading to the vectors above. loaderCls is the class of
// the loader objects.
class UnloadingTest : public CollectorTest {
 protected:
  void SetUp() override {
    CollectorTest::SetUp();
    loaderTable.clear();
    unloaded.clear();
    memRuntime.forEachLoaderClass = visitLoaderTable;
    memRuntime.unloadClass = unloadFromTable;
    loaderCls = makeClass(1);
  }
  // A loader object and a class it defined.
  ClassRec* defineWithNewLoader(ObjHandle* loaderOut, std::vector<ClassRec*> supers = {}) {
    ObjHandle loader = newObject(loaderCls);
    ClassRec* cls = makeClass(1, 0, nullptr, loader, ACC_PUBLIC, supers);
    loaderTable.push_back(cls);
    *loaderOut = loader;
    return cls;
  }
  ClassRec* loaderCls = nullptr;
};

// While instance is rooted, its class and loader stay. Once the roots are cleared, the class is
// unloaded exactly once.
TEST_F(UnloadingTest, AClassStaysWhileAnInstanceLivesAndGoesAfterItsLoaderDies) {
  ObjHandle loader = 0;
  ClassRec* cls = defineWithNewLoader(&loader);
  ObjHandle instance = newObject(cls);
  testRoots().push_back(instance);
  collect();
  EXPECT_TRUE(unloaded.empty());
  EXPECT_TRUE(isHandle(loader)) << "an instance keeps its class's loader";
  testRoots().clear();
  collect();
  ASSERT_EQ(unloaded.size(), 1u);
  EXPECT_EQ(unloaded[0], cls);
  collect();
  EXPECT_EQ(unloaded.size(), 1u);
}

TEST_F(UnloadingTest, AClassStaysWhileItsLoaderLives) {
  ObjHandle loader = 0;
  defineWithNewLoader(&loader);
  addGlobalRef(loader);
  collect();
  EXPECT_TRUE(unloaded.empty());
  removeGlobalRef(loader);
  collect();
  EXPECT_EQ(unloaded.size(), 1u);
}

// Word 3 of the array holds cls's address word, which keeps the class loaded.
TEST_F(UnloadingTest, AnObjectArrayOfTheClassKeepsItLoaded) {
  ObjHandle loader = 0;
  ClassRec* cls = defineWithNewLoader(&loader);
  ObjHandle arr = newObjectArray(cls, 2);
  testRoots().push_back(arr);
  collect();
  EXPECT_TRUE(unloaded.empty()) << "word 3 of the array names the class";
  EXPECT_EQ(handleToPointer(arr)[3], platAddressWord(cls));
  testRoots().clear();
  collect();
  EXPECT_EQ(unloaded.size(), 1u);
}

// The class object holds the record's address in word 1 and the loader in word 3. Rooting it keeps
// the class.
TEST_F(UnloadingTest, AClassObjectKeepsItsClassLoaded) {
  ClassRec* classCls = makeClass(3);
  ObjHandle loader = 0;
  ClassRec* cls = defineWithNewLoader(&loader);
  ObjHandle classObject = newObject(classCls);
  handleToPointer(classObject)[1] = platAddressWord(cls);
  handleToPointer(classObject)[3] = cls->loader;  // the defining loader, as class objects carry it
  testRoots().push_back(classObject);
  collect();
  EXPECT_TRUE(unloaded.empty());
  testRoots().clear();
  collect();
  EXPECT_EQ(unloaded.size(), 1u);
}

// superChain lists objectCls first, then base. Holding sub's loader keeps sub and, through its
// chain, base. An instance of sub keeps both, and once it goes both are unloaded.
TEST_F(UnloadingTest, ALoadedSubclassKeepsItsSuperclassLoaded) {
  ObjHandle baseLoader = 0, subLoader = 0;
  ClassRec* base = defineWithNewLoader(&baseLoader, {objectCls});
  ClassRec* sub = defineWithNewLoader(&subLoader, {objectCls, base});
  addGlobalRef(subLoader);
  collect();
  EXPECT_TRUE(unloaded.empty()) << "the subclass's superChain names the base class";
  ObjHandle instance = newObject(sub);
  testRoots().push_back(instance);
  removeGlobalRef(subLoader);
  collect();
  EXPECT_TRUE(unloaded.empty()) << "an instance of the subclass keeps both";
  testRoots().clear();
  collect();
  EXPECT_EQ(unloaded.size(), 2u);
}

// plain has no loader, so it stays listed even after its only instance dies.
TEST_F(UnloadingTest, PooledAndLoaderlessClassesAreNeverUnloaded) {
  ClassRec* plain = makeClass(1);
  loaderTable.push_back(plain);  // no loader: nothing to judge
  newObject(plain);
  collect();
  EXPECT_TRUE(unloaded.empty());
}

// 200 unreachable finalizable objects, each finalizer allocating an int array. Afterwards all of
// them and every array are freed, leaving no live entries.
TEST_F(CollectorTest, NestedCollectionRequestsReturnAtOnce) {
  // Finalizers allocate (fakeFinalizer does); with a tiny free gap the
  // allocation asks for a collection, which must only grow the heap.
  ClassRec* c = makeClass(1, CLASSFLAG_FINALIZER);
  for (int i = 0; i < 200; i++) newObject(c);
  collect();
  EXPECT_EQ(finalized.size(), 200u);
  EXPECT_EQ(heap.entryCount - heap.freeCount, 0u);
}

// Word 1 holds an ordinary object rather than an array, so the set is traced strongly: notArray
// and what it holds survive. weakSetAdd ignores the element, leaving the count at 0.
TEST_F(CollectorTest, AWeakSetWithoutAnArrayInWordOneIsTracedLikeAnyObject) {
  ClassRec* c = makeClass(1);
  ObjHandle set = newObject(weakSetCls);
  ObjHandle notArray = newObject(c);
  ObjHandle inside = newObject(c);
  handleToPointer(notArray)[1] = inside;
  handleToPointer(set)[1] = notArray;
  testRoots().push_back(set);
  collect();
  EXPECT_TRUE(isHandle(notArray));
  EXPECT_TRUE(isHandle(inside)) << "what that object refers to is kept too";
  weakSetAdd(set, inside);  // no storage array: ignored
  EXPECT_EQ(handleToPointer(set)[2], 0u);
  EXPECT_TRUE(weakSetIsEmpty(set));
}
