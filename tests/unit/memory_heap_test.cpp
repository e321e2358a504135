// Object memory: handles, heap creation, layouts, the allocator's reserve,
// growth and failure, the native stack and the descriptor intern list.
#include <cstdlib>
#include <vector>

#include "memory_fixture.h"
#include "vm/memory/heap_stats.h"

TEST_F(MemoryTest, HeapIsCreatedFromTheStartUpSizes) {
  // The expected minimum comes from the requested 32000 bytes, truncated to a multiple of 12 and
  // then raised by one 12-byte step: 32000 / 12 = 2666, 2666 * 12 = 31992, and 31992 + 12 = 32004.
  EXPECT_EQ(heap.minHeapSize, 32004u) << "32000 / 12 * 12 + 12";
  EXPECT_EQ(heap.heapSize, platAllocationGranularity()) << "rounded up to the granularity";
  EXPECT_EQ(heap.reservedSize, 4194304u);
  EXPECT_EQ(heap.heapUsed, 0u);
  EXPECT_EQ(heap.entryCount, 0u);
  EXPECT_TRUE(platInArena(heap.heapBase));
  EXPECT_TRUE(heap.memoryInitialised);
  std::string m;
  EXPECT_TRUE(verifyHeap(&m)) << m;
}

// Every size passed here is below its floor. The heap minimum of 10 is raised to 1024 and then
// rounded as at start-up: 1024 / 12 * 12 = 1020, plus 12 gives 1032. A native stack capacity of 0
// is left at 0 until the first push allocates 100 slots.
TEST(MemoryInit, SizesBelowTheMinimumAreRaised) {
  resetMemoryRuntime();
  ASSERT_TRUE(initMemory(0, 0, 10, 10));
  EXPECT_EQ(heap.minHeapSize, 1032u) << "1024 / 12 * 12 + 12";
  EXPECT_GE(heap.reservedSize, heap.minHeapSize);
  EXPECT_EQ(heap.nativeStackCapacity, 0u);
  EXPECT_EQ(pushNativeRef(5), 0) << "an empty native stack grows on first use";
  EXPECT_EQ(heap.nativeStackCapacity, 100u);
  teardownMemory();
  EXPECT_FALSE(heap.memoryInitialised);
}

// Handles are table positions offset by 100000, so the first entry is 100001. isHandle accepts
// only values from 100001 up to entryCount + 100000 whose slot is live. Collecting with only b
// rooted frees a's slot, and the next allocation takes that slot back instead of adding a table
// entry.
TEST_F(MemoryTest, HandlesStartAt100001AndFreedSlotsAreReused) {
  ClassRec* c = makeClass(1);
  ObjHandle a = newObject(c);
  ObjHandle b = newObject(c);
  EXPECT_EQ(a, 100001u);
  EXPECT_EQ(b, 100002u);
  EXPECT_FALSE(isHandle(100000));
  EXPECT_TRUE(isHandle(100002));
  EXPECT_FALSE(isHandle(100003)) << "beyond entryCount + 100000";
  EXPECT_FALSE(isHandle(0));
  testRoots().push_back(b);
  collect();
  EXPECT_FALSE(isHandle(a));
  EXPECT_EQ(heap.freeCount, 1u);
  EXPECT_EQ(newObject(c), a) << "the freed slot's handle goes to the next object";
  EXPECT_EQ(heap.entryCount, 2u);
}

// Each array is a 16-byte header followed by its elements, rounded up to 4 bytes. For example,
// BYTE 5 is 16 + 5 = 21, giving 24. BOOLEAN 1 is 16 + 1, giving 20. OBJECT 3 is 16 + 3 * 4 = 28.
// DOUBLE 2 is 16 + 16 = 32.
TEST_F(MemoryTest, StorageSizesOfInstancesAndArrays) {
  struct Case {
    uint32_t code;
    int32_t length;
    uint32_t bytes;
  } cases[] = {
      {TYPE_INT, 0, 16}, {TYPE_BYTE, 5, 24}, {TYPE_LONG, 1, 24}, {TYPE_CHAR, 3, 24},
      {TYPE_BOOLEAN, 1, 20}, {TYPE_DOUBLE, 2, 32}, {TYPE_OBJECT, 3, 28}, {TYPE_SHORT, 1, 20},
  };
  for (const Case& k : cases) {
    uint32_t before = heap.heapUsed;
    ObjHandle h = newArray(k.code, k.length);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(heap.heapUsed - before, k.bytes) << "code " << k.code << " length " << k.length;
    const uint32_t* p = handleToPointer(h);
    // The header words of a primitive array are 0, the type code, the length, and 0 in word 3,
    // which for other arrays holds an element class or descriptor.
    EXPECT_EQ(p[0], 0u);
    EXPECT_EQ(p[1], k.code);
    EXPECT_EQ(p[2], uint32_t(k.length));
    EXPECT_EQ(p[3], 0u);
    EXPECT_EQ(objectStorageSize(p), k.bytes);
  }
  uint32_t before = heap.heapUsed;
  ClassRec* three = makeClass(3);
  ObjHandle o = newObject(three);
  // An instance is one class word plus its field words: 4 + 3 * 4 = 16 bytes, with word 0 holding
  // the class address.
  EXPECT_EQ(heap.heapUsed - before, 16u) << "an object with three field words";
  EXPECT_EQ(handleToPointer(o)[0], platAddressWord(three));
  EXPECT_EQ(handleToPointer(o)[1], 0u) << "new objects read as zero";
}

TEST_F(MemoryTest, TypeCodesMapBothWays) {
  // Each descriptor letter must map to a code and back to the same letter. An unknown letter maps
  // to 0, codes without a letter map to 0, and code 0 has element size 0.
  const char* letters = "L[ZCFDBSIJ";
  for (const char* l = letters; *l; l++) EXPECT_EQ(letterForTypeCode(typeCodeForLetter(*l)), *l);
  EXPECT_EQ(typeCodeForLetter('X'), 0u);
  EXPECT_EQ(letterForTypeCode(3), 0);
  EXPECT_EQ(letterForTypeCode(99), 0);
  EXPECT_EQ(elementSize(0), 0u);
}

// Each of these requests fails by returning 0, with no pending exception and no table entry used.
// The failing requests are a null class, an abstract or interface class, a negative length, a null
// element class, and storage sizes of zero or below.
TEST_F(MemoryTest, ObjectsThatCannotBeCreatedGiveZeroAndRaiseNothing) {
  EXPECT_EQ(newObject(nullptr), 0u);
  EXPECT_EQ(newObject(makeClass(1, 0, nullptr, 0, ACC_INTERFACE | ACC_ABSTRACT)), 0u);
  EXPECT_EQ(newObject(makeClass(1, 0, nullptr, 0, ACC_ABSTRACT)), 0u);
  EXPECT_EQ(newArray(TYPE_INT, -1), 0u);
  EXPECT_EQ(newObjectArray(nullptr, 3), 0u);
  EXPECT_EQ(allocStorage(0, false), 0u);
  EXPECT_EQ(allocStorage(-5, false), 0u);
  EXPECT_FALSE(memLastThrow.pending);
  EXPECT_EQ(heap.entryCount, 0u);
}

namespace {
// Collects every handle the recordStackTrace hook receives, so the test can check which
// allocations asked for a trace.
std::vector<ObjHandle> tracedThrowables;
void recordTrace(ObjHandle h) { tracedThrowables.push_back(h); }
}  // namespace

// Only the instance whose class has CLASSFLAG_THROWABLE is traced. The plain object is not, and
// neither is the OutOfMemoryError instance made from oomCls.
TEST_F(MemoryTest, ThrowablesOtherThanOutOfMemoryErrorGetAStackTrace) {
  tracedThrowables.clear();
  memRuntime.recordStackTrace = recordTrace;
  ClassRec* exception = makeClass(2, CLASSFLAG_THROWABLE);
  ObjHandle e = newObject(exception);
  newObject(makeClass(2));
  newObject(oomCls);
  ASSERT_EQ(tracedThrowables.size(), 1u);
  EXPECT_EQ(tracedThrowables[0], e);
}

TEST_F(MemoryTest, ArraysByDescriptor) {
  // The variable is static because the hook takes a captureless lambda, which can reach a static
  // local but no capturing state.
  static ClassRec* found;
  found = makeClass(1);
  memRuntime.findClassByName = [](const char* name, int length) -> ClassRec* {
    return std::string(name, size_t(length)) == "zub/ui/Form" ? found : nullptr;
  };
  // The descriptor length is passed separately from the text. "I" gives an int array, and "[I"
  // gives an array whose elements are arrays. An "L...;" descriptor is resolved through
  // findClassByName, and a name it does not find gives 0.
  ObjHandle ints = newArrayByDescriptor("I", 1, 4);
  EXPECT_EQ(handleToPointer(ints)[1], uint32_t(TYPE_INT));
  ObjHandle nested = newArrayByDescriptor("[I", 2, 2);
  EXPECT_EQ(handleToPointer(nested)[1], uint32_t(TYPE_ARRAY));
  EXPECT_EQ(handleToPointer(nested)[3], 0u);
  ObjHandle forms = newArrayByDescriptor("Lzub/ui/Form;", 13, 3);
  ASSERT_NE(forms, 0u);
  EXPECT_EQ(handleToPointer(forms)[1], uint32_t(TYPE_OBJECT));
  EXPECT_EQ(handleToPointer(forms)[3], platAddressWord(found));
  EXPECT_EQ(newArrayByDescriptor("Lno/Such;", 9, 3), 0u);
}

// Interning turns dots into slashes, so both spellings of the String array descriptor give one
// shared pointer. Repeating a descriptor returns the pointer stored before. The copy lives in the
// arena, so newArrayOfArrays can store its address word in header word 3.
TEST_F(MemoryTest, DescriptorsAreInternedOnceWithSlashes) {
  const char* a = internDescriptor("[Ljava.lang.String;", 19);
  const char* b = internDescriptor("[Ljava/lang/String;", 19);
  const char* c = internDescriptor("[I", 2);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(std::string(a, 19), "[Ljava/lang/String;");
  EXPECT_EQ(internDescriptor("[I", 2), c);
  EXPECT_TRUE(platInArena(a)) << "word 3 of an array must be able to hold it";
  ObjHandle arr = newArrayOfArrays("[I", 2, 5);
  EXPECT_EQ(handleToPointer(arr)[1], uint32_t(TYPE_ARRAY));
  EXPECT_EQ(handleToPointer(arr)[3], platAddressWord(c));
}

// Brings the free gap to exactly `target` bytes with one rooted byte array.
static void fillHeapLeaving(uint64_t target) {
  // The free gap is the heap size less used storage and 12 bytes per table entry. The filler's own
  // entry costs another 12 bytes, so its storage is the gap minus 12 minus target. Because that
  // storage is a multiple of 4 and at least 16, a byte array of storage - 16 elements occupies it
  // exactly. The global ref stops collections from reclaiming it.
  uint64_t freeNow = uint64_t(heap.heapSize) - heap.heapUsed - 12ull * heap.entryCount;
  uint64_t storage = freeNow - 12 - target;
  ASSERT_GE(storage, 16u);
  ASSERT_EQ(storage % 4, 0u);
  ObjHandle filler = newArray(TYPE_BYTE, int32_t(storage - 16));
  ASSERT_NE(filler, 0u);
  addGlobalRef(filler);
}

TEST_F(MemoryTest, OrdinaryAllocationsKeepTheOutOfMemoryReserve) {
  // The 12 bytes are OutOfMemoryError's class word plus two field words. The reserve kept free is
  // that size plus one 12-byte table entry.
  EXPECT_EQ(heap.oomInstanceSize, 12u) << "measured from OutOfMemoryError's two words";
  // Only the reserve is left, so even a zero-field object (4 bytes plus a 12-byte entry) must not
  // be placed. The allocator collects, finds nothing to free because the filler is rooted, and
  // grows the heap.
  fillHeapLeaving(heap.oomInstanceSize + 12);
  uint32_t size = heap.heapSize, passes = heap.collections;
  EXPECT_NE(newObject(makeClass(0)), 0u);
  EXPECT_EQ(heap.collections, passes + 1) << "the reserve may not be used: a collection runs";
  EXPECT_GT(heap.heapSize, size) << "and the heap grows";
  EXPECT_FALSE(memLastThrow.pending);
}

TEST_F(MemoryTest, AnOutOfMemoryErrorFitsInTheReserve) {
  // An OutOfMemoryError takes exactly the reserve: 12 bytes of storage plus a 12-byte entry. It
  // fits with no collection and no growth, leaving 0 free bytes.
  fillHeapLeaving(heap.oomInstanceSize + 12);
  uint32_t size = heap.heapSize, passes = heap.collections;
  ObjHandle oom = newObject(oomCls);
  EXPECT_NE(oom, 0u);
  EXPECT_EQ(heap.collections, passes);
  EXPECT_EQ(heap.heapSize, size);
  EXPECT_EQ(freeBytes(), 0u);
}

TEST_F(MemoryTest, SmallShortfallGrowsByAQuarterLargeOneByTheShortfall) {
  // With 100 bytes free, a 200-byte array needs 216 + 12 bytes, a small shortfall. The heap
  // therefore grows by a quarter, rounded up to 12. For 65536 bytes that is 16384 rounded up to
  // 16392.
  fillHeapLeaving(100);
  uint32_t size = heap.heapSize;
  ObjHandle small = newArray(TYPE_BYTE, 200);
  ASSERT_NE(small, 0u);
  addGlobalRef(small);  // nothing for the next collection to free
  EXPECT_EQ(heap.heapSize, size + (size / 4 + 11) / 12 * 12) << "a quarter, rounded up to 12";

  size = heap.heapSize;
  // The second request needs a 16-byte header, 400000 bytes and a 12-byte entry, on top of what is
  // used and the reserve. Its shortfall is asserted to exceed a quarter of the heap, so growth
  // equals that shortfall rounded up to 12.
  uint64_t need = 16 + 400000 + 12, reserve = heap.oomInstanceSize + 12;
  uint64_t shortfall = heap.heapUsed + 12ull * heap.entryCount + need + reserve - size;
  ASSERT_GT(shortfall, size / 4);
  ASSERT_NE(newArray(TYPE_BYTE, 400000), 0u);
  EXPECT_EQ(heap.heapSize, size + (shortfall + 11) / 12 * 12) << "exactly the shortfall, rounded up to 12";
  std::string m;
  EXPECT_TRUE(verifyHeap(&m)) << m;
}

TEST_F(MemoryTest, HugeArraysRaiseOutOfMemoryInsteadOfWrapping) {
  uint32_t used = heap.heapUsed, size = heap.heapSize;
  // 16 + 0x20000000 * 8 wraps to 16 in 32 bits.
  EXPECT_EQ(newArray(TYPE_LONG, 0x20000000), 0u);
  // The overflow is detected before any space is taken. The error message begins with the current
  // heap size, and the used bytes, heap size and table are left unchanged.
  EXPECT_TRUE(memLastThrow.pending);
  EXPECT_STREQ(memLastThrow.className, "java/lang/OutOfMemoryError");
  EXPECT_EQ(std::string(memLastThrow.message).rfind("Used: 65536, Need: ", 0), 0u) << memLastThrow.message;
  EXPECT_EQ(heap.heapUsed, used);
  EXPECT_EQ(heap.heapSize, size);
  memLastThrow.pending = false;
  EXPECT_EQ(newArray(TYPE_LONG, 0x7FFFFFFF), 0u);
  EXPECT_TRUE(memLastThrow.pending);
  EXPECT_EQ(heap.entryCount, 0u);
}

// A 1 MiB reservation lets these tests reach the heap's upper limit quickly.
class SmallReservationTest : public MemoryTest {
  uint64_t reservation() override { return 1 << 20; }
};

TEST_F(SmallReservationTest, ExhaustingTheReservationRaisesOutOfMemory) {
  int made = 0;
  ObjHandle h;
  // Each 25000-int array needs 100016 bytes plus an entry, so only about ten fit in 1 MiB. The
  // bound of 100 stops the loop if allocation never fails.
  while ((h = newArray(TYPE_INT, 25000)) != 0) {
    addGlobalRef(h);
    made++;
    ASSERT_LT(made, 100);
  }
  EXPECT_GT(made, 5);
  EXPECT_STREQ(memLastThrow.className, "java/lang/OutOfMemoryError");
  // The error message reports the heap size, which by now is as large as the reservation allows.
  std::string expectedStart = "Used: " + std::to_string(heap.heapSize) + ", Need: ";
  EXPECT_EQ(std::string(memLastThrow.message).rfind(expectedStart, 0), 0u) << memLastThrow.message;
  EXPECT_LE(heap.heapSize, heap.reservedSize);
  std::string m;
  EXPECT_TRUE(verifyHeap(&m)) << m;
  // The reserve still holds an OutOfMemoryError.
  EXPECT_NE(newObject(oomCls), 0u);
}

// Small objects, one in four kept alive, fill the heap: near its maximum
// the allocator neither collects at every allocation nor grows by crumbs.
// Once collections keep freeing almost nothing it raises OutOfMemoryError
// (the overhead limit) instead of going on collecting; once the objects are
// let go, allocation goes on.
TEST_F(SmallReservationTest, AFullHeapRaisesOutOfMemoryWithoutCollectingAtEveryAllocation) {
  // Each round keeps one 20-int array (96 bytes) through a global ref and drops three, so a
  // quarter of what is allocated stays live.
  std::vector<ObjHandle> kept;
  uint32_t passes = heap.collections;
  for (;;) {
    ObjHandle h = newArray(TYPE_INT, 20);
    if (!h) break;
    addGlobalRef(h);
    kept.push_back(h);
    ASSERT_LT(kept.size(), 100000u);
    if (!newArray(TYPE_INT, 20) || !newArray(TYPE_INT, 20) || !newArray(TYPE_INT, 20)) break;  // garbage
  }
  EXPECT_GT(kept.size(), 1500u);
  EXPECT_LT(heap.collections - passes, 150u) << "collections for " << kept.size() << " allocations";
  EXPECT_STREQ(memLastThrow.className, "java/lang/OutOfMemoryError");
  EXPECT_STREQ(memLastThrow.message, "GC overhead limit exceeded");
  // The heap has grown to within one eighth of the reservation.
  EXPECT_GE(heap.heapSize + heap.reservedSize / 8, heap.reservedSize) << "the heap had grown to its maximum";
  memLastThrow.pending = false;
  for (ObjHandle k : kept) removeGlobalRef(k);
  EXPECT_NE(newArray(TYPE_INT, 20), 0u);
  EXPECT_FALSE(memLastThrow.pending);
  // After the kept arrays are released, a successful allocation leaves the futile-collection count
  // at 0.
  EXPECT_EQ(heap.futileCollections, 0u);
  std::string m;
  EXPECT_TRUE(verifyHeap(&m)) << m;
}

// Pushing 300 handles forces the native stack to grow past its capacity. Each pinned object is
// marked with its index so survival of its contents can be checked.
TEST_F(MemoryTest, NativeStackPinsGrowsAndReportsUnderflow) {
  ClassRec* c = makeClass(1);
  std::vector<ObjHandle> pinned;
  for (int i = 0; i < 300; i++) {
    ObjHandle h = newObject(c);
    handleToPointer(h)[1] = uint32_t(i);
    ASSERT_EQ(pushNativeRef(h), 0);
    pinned.push_back(h);
  }
  EXPECT_EQ(nativeStackDepth(), 300u);
  EXPECT_GE(heap.nativeStackCapacity, 300u);
  // This garbage gives the collection something to reclaim besides the pinned objects.
  newArray(TYPE_INT, 100);  // garbage below nothing
  collect();
  // Pops return handles in reverse push order. A pop from an empty stack returns 0xFFFFFFFF and
  // raises VirtualMachineError.
  for (int i = 299; i >= 0; i--) {
    ObjHandle h = popNativeRef();
    ASSERT_EQ(h, pinned[size_t(i)]);
    EXPECT_EQ(handleToPointer(h)[1], uint32_t(i)) << "pinned objects survive with their contents";
  }
  EXPECT_FALSE(memLastThrow.pending);
  EXPECT_EQ(popNativeRef(), 0xFFFFFFFFu);
  EXPECT_TRUE(memLastThrow.pending);
  EXPECT_STREQ(memLastThrow.className, "java/lang/VirtualMachineError");
  EXPECT_STREQ(memLastThrow.message, "native stack space underflow");
}

TEST_F(MemoryTest, HeapStatisticsReadTheTable) {
  ClassRec* c = makeClass(2);
  ObjHandle a = newObject(c), b = newObject(c);
  newObject(c);  // garbage
  addGlobalRef(a);
  addGlobalRef(b);
  // Used memory counts storage plus 12 bytes for every table entry. Counting with true collects
  // first, after which the two rooted 12-byte objects remain but all three entries are still
  // counted.
  EXPECT_EQ(getUsedMemory(false), int32_t(heap.heapUsed + 12 * 3));
  EXPECT_EQ(countObjects(false), 3);
  EXPECT_EQ(countObjects(true), 2);
  EXPECT_EQ(getUsedMemory(false), int32_t(24 + 12 * 3));
  // The result is an Object array whose elements start at word 4. It holds only the two globally
  // referenced objects.
  ObjHandle list = getReferencedObjects();
  ASSERT_NE(list, 0u);
  const uint32_t* p = handleToPointer(list);
  EXPECT_EQ(p[1], uint32_t(TYPE_OBJECT));
  EXPECT_EQ(p[3], platAddressWord(objectCls));
  ASSERT_EQ(p[2], 2u) << "the returned array lists itself nowhere";
  EXPECT_EQ(p[4], a);
  EXPECT_EQ(p[5], b);
}

TEST_F(MemoryTest, NativeAllocGivesOwnedMemory) {
  // nativeAlloc returns memory that the caller releases with std::free. A request for 0 bytes
  // still gives a non-null pointer.
  void* p = nativeAlloc(1000);
  ASSERT_NE(p, nullptr);
  std::memset(p, 1, 1000);
  std::free(p);
  void* q = nativeAlloc(0);
  EXPECT_NE(q, nullptr);
  std::free(q);
}

TEST(MemoryStress, StressModeCollectsBeforeEveryAllocation) {
  resetMemoryRuntime();
  // The stress setting is read while initMemory runs, so the variable can be removed straight
  // after the call.
  setenv("ZUB_GC_STRESS", "1", 1);
  bool ok = initMemory(10000, 100, 32000, 4194304);
  unsetenv("ZUB_GC_STRESS");
  ASSERT_TRUE(ok);
  EXPECT_TRUE(heap.gcStress);
  ClassRec* c = makeClass(1);
  ObjHandle keep = newObject(c);
  addGlobalRef(keep);
  uint32_t passes = heap.collections;
  for (int i = 0; i < 50; i++) {
    ObjHandle h = newObject(c);
    // Overwriting field 1 of the rooted object leaves the previous object unreachable at the next
    // allocation's collection.
    handleToPointer(keep)[1] = h;  // each new object replaces the last
  }
  // Each of the 50 allocations runs exactly one collection. Three objects remain live: keep, the
  // last object, and the one it replaced, which stayed referenced until after the final
  // collection.
  EXPECT_EQ(heap.collections, passes + 50);
  EXPECT_EQ(heap.entryCount - heap.freeCount, 3u) << "keep, the last one, and the one before it";
  std::string m;
  EXPECT_TRUE(verifyHeap(&m)) << m;
  teardownMemory();
}

namespace {
// A throw that pins its message first, as the real one does.
ObjHandle pinningThrow(const char* className, const char* message, int) {
  // Touching the native stack the way a real throw does means this throw fails too when the stack
  // cannot grow. The pop runs only after a successful push.
  if (pushNativeRef(1) == 0) popNativeRef();
  std::snprintf(memLastThrow.className, sizeof memLastThrow.className, "%s", className);
  std::snprintf(memLastThrow.message, sizeof memLastThrow.message, "%s", message ? message : "");
  memLastThrow.pending = true;
  return 0;
}
}  // namespace

TEST_F(MemoryTest, ANativeStackThatCannotGrowRaisesThenFails) {
  // Pretend the stack is as large as it may ever get.
  uint32_t savedTop = heap.nativeStackTop, savedCapacity = heap.nativeStackCapacity;
  // Setting top and capacity to 0x20000000 makes any further push impossible to satisfy.
  heap.nativeStackTop = heap.nativeStackCapacity = 0x20000000;
  // The first failure raises VirtualMachineError and leaves vmError unset.
  EXPECT_EQ(pushNativeRef(100001), -1);
  EXPECT_STREQ(memLastThrow.className, "java/lang/VirtualMachineError");
  EXPECT_STREQ(memLastThrow.message, "out of native stack space");
  EXPECT_EQ(startup.vmError, 0);

  // Raising the exception needs the native stack too: that second failure
  // becomes a fatal error instead of endless recursion.
  memRuntime.throwByName = pinningThrow;
  EXPECT_EQ(pushNativeRef(100001), -1);
  EXPECT_EQ(startup.vmError, VM_ERR_NATIVE_STACK_OVERFLOW);
  // The saved values are put back so that later teardown sees a consistent stack and no fatal
  // error.
  heap.nativeStackTop = savedTop;
  heap.nativeStackCapacity = savedCapacity;
  startup.vmError = 0;
}
