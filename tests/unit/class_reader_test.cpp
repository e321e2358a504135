// The class definer: limits and their messages, failure clean-up, loaders,
// hooks, finalizers, initialisers, and malformed class files.
#include <gtest/gtest.h>

#include <climits>
#include <algorithm>
#include <set>

#include "tests/unit/class_test_world.h"

using ClassReader = ClassWorld;

// A chain of classes C1 extends C0 extends Object ... of the given length.
static void addChain(FakeContainer& c, int n) {
  // C0 extends Object, so class Ci has depth i + 1.
  for (int i = 0; i < n; i++) {
    ClassFileBuilder b("C" + std::to_string(i));
    b.superName = i == 0 ? "java/lang/Object" : "C" + std::to_string(i - 1);
    addClassFile(c, b.thisName, b.build());
  }
}

// C62's superclasses are Object and C0..C61, 63 in all. C63 would need 64, so it is refused with
// LinkageError and removed from the tables.
TEST_F(ClassReader, SixtyThreeSuperclassesAreAcceptedSixtyFourAreNot) {
  addChain(*base, 64);
  ClassRec* deepest = load("C62");
  ASSERT_NE(deepest, nullptr);
  EXPECT_EQ(deepest->depth, 63);
  EXPECT_EQ(tryLoad("C63"), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/LinkageError");
  EXPECT_STREQ(lastThrow.msg, "C63 - class too large for this VM");
  EXPECT_EQ(findClassInTables("C63", 3), nullptr) << "a failed class leaves its table";
}

// Object supplies two positions, so 1022 own methods give exactly 1024 and load. 1023 give 1025
// and fail with the too-large message.
TEST_F(ClassReader, MethodIndexSpaceIsLimitedTo1024Positions) {
  ClassFileBuilder a("Big");
  for (int i = 0; i < 1022; i++) a.methods.push_back({0x0001, "m" + std::to_string(i), "()V", {}});
  addClassFile(*base, "Big", a.build());  // 2 inherited + 1022 = 1024
  EXPECT_NE(load("Big"), nullptr);
  ClassFileBuilder b("Bigger");
  for (int i = 0; i < 1023; i++) b.methods.push_back({0x0001, "m" + std::to_string(i), "()V", {}});
  addClassFile(*base, "Bigger", b.build());
  EXPECT_EQ(tryLoad("Bigger"), nullptr);
  EXPECT_STREQ(lastThrow.msg, "Bigger- class too large for this VM");
}

// Each bad descriptor makes the whole definition fail with a LinkageError naming the class. A bad
// character or a missing parenthesis gives the invalid-spec message, and sixteen argument words
// give the too-large one.
TEST_F(ClassReader, DescriptorFailuresNameTheClass) {
  struct Case {
    const char* desc;
    const char* msg;
  } cases[] = {{"(Q)V", "X - class parameter specs invalid."},
               {"V", "X - class parameter specs invalid."},
               {"(IIIIIIIIIIIIIIII)V", "X - parameter list too large for this VM."}};
  for (const Case& c : cases) {
    // Both the records and the class tables are reset, so X can be defined again in the next case.
    classRuntimeResetRecords();
    resetClassTables();
    ClassFileBuilder b("X");
    b.methods = {{0x0001, "f", c.desc, {0xB1}}};
    EXPECT_EQ(define("X", b.build()), nullptr) << c.desc;
    EXPECT_STREQ(lastThrow.cls, "java/lang/LinkageError");
    EXPECT_STREQ(lastThrow.msg, c.msg);
    EXPECT_EQ(findClassInTables("X", 1), nullptr);
  }
}

// A and B name each other as superclass, and Self names itself. Loading A fails with
// ClassCircularityError and leaves neither A nor B in the tables.
TEST_F(ClassReader, SuperclassCycleIsACircularityError) {
  ClassFileBuilder a("A");
  a.superName = "B";
  addClassFile(*base, "A", a.build());
  ClassFileBuilder b("B");
  b.superName = "A";
  addClassFile(*base, "B", b.build());
  ClassFileBuilder self("Self");
  self.superName = "Self";
  addClassFile(*base, "Self", self.build());
  EXPECT_EQ(tryLoad("A"), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/ClassCircularityError");
  EXPECT_EQ(findClassInTables("A", 1), nullptr);
  EXPECT_EQ(findClassInTables("B", 1), nullptr);
  // Clears the first attempt's pending exception before Self is loaded.
  classRuntimeResetRecords();
  EXPECT_EQ(tryLoad("Self"), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/ClassCircularityError");
}

// The message is the missing superclass's name, not the name of the class being loaded.
TEST_F(ClassReader, MissingSuperclassFailsWithNoClassDefFoundError) {
  ClassFileBuilder a("Orphan");
  a.superName = "Nowhere";
  addClassFile(*base, "Orphan", a.build());
  EXPECT_EQ(tryLoad("Orphan"), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/NoClassDefFoundError");
  EXPECT_STREQ(lastThrow.msg, "Nowhere");
}

static int clinitRuns;
static bool clinitThrows;

TEST_F(ClassReader, AThrowingInitialiserRunsOnceAndLeavesTheClassErroneous) {
  clinitRuns = 0;
  clinitThrows = true;
  // The stub counts runs and throws only while clinitThrows is set, so the later retry can show
  // the initialiser is not called again.
  classRuntime.runClassInit = [](ClassRec*, MethodRec*) {
    clinitRuns++;
    if (clinitThrows) classThrow("java/lang/RuntimeException", "boom");
  };
  ClassFileBuilder a("pkg/Init");
  a.methods = {{0x0008, "<clinit>", "()V", {0xB1}}};
  addClassFile(*base, "pkg/Init", a.build());
  // Loading Object first shows that a class without <clinit> does not call runClassInit.
  load("java/lang/Object");
  EXPECT_EQ(clinitRuns, 0) << "Object has no initialiser";
  EXPECT_EQ(tryLoad("pkg/Init"), nullptr);
  EXPECT_STREQ(lastThrow.msg, "boom");
  // After the failure the class stays in the tables, marked erroneous. A later load reports
  // NoClassDefFoundError with the name in dotted form and does not rerun <clinit>.
  ClassRec* kept = findClassInTables("pkg/Init", 8);
  ASSERT_NE(kept, nullptr) << "the class stays loaded";
  EXPECT_TRUE(kept->classFlags & CLASSFLAG_ERRONEOUS);
  classClearException();
  clinitThrows = false;
  EXPECT_EQ(tryLoad("pkg/Init"), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/NoClassDefFoundError");
  EXPECT_STREQ(lastThrow.msg, "Could not initialize class pkg.Init");
  EXPECT_EQ(clinitRuns, 1) << "the initialiser never runs again";
}

TEST_F(ClassReader, FinalizerThrowableAndHookFlagsAreInherited) {
  // The hook lookup answers only for zub/ui/Window, giving it a no-op hook and three extra
  // instance words.
  classRuntime.findClassHook = [](const uint8_t* name, uint32_t n, ClassHookFn* hook, uint16_t* extra) {
    if (!namesEqual(name, n, "zub/ui/Window")) return false;
    *hook = [](ObjHandle, int32_t) {};
    *extra = 3;
    return true;
  };
  load("java/lang/Object");
  ClassFileBuilder t("java/lang/Throwable");
  t.fields = {{0, "message", "Ljava/lang/String;"}};
  addClassFile(*base, t.thisName, t.build());
  ClassFileBuilder e("MyError");
  e.superName = "java/lang/Throwable";
  e.methods = {{0x0004, "finalize", "()V", {0xB1}}};
  addClassFile(*base, e.thisName, e.build());
  ClassFileBuilder e2("MyError2");
  e2.superName = "MyError";
  addClassFile(*base, e2.thisName, e2.build());
  ClassFileBuilder w("zub/ui/Window");
  w.fields = {{0, "x", "I"}};
  addClassFile(*base, w.thisName, w.build());
  ClassFileBuilder mw("zub/ui/MainWindow");
  mw.superName = "zub/ui/Window";
  mw.fields = {{0, "y", "I"}};
  addClassFile(*base, mw.thisName, mw.build());

  // MyError2 inherits the throwable flag from java/lang/Throwable and the finalizer flag from
  // MyError's finalize. Throwable declares no finalize, so it has no finalizer flag.
  ClassRec* c2 = load("MyError2");
  ASSERT_NE(c2, nullptr);
  EXPECT_TRUE(c2->classFlags & CLASSFLAG_THROWABLE);
  EXPECT_TRUE(c2->classFlags & CLASSFLAG_FINALIZER);
  EXPECT_FALSE(load("java/lang/Throwable")->classFlags & CLASSFLAG_FINALIZER);
  ClassRec* win = load("zub/ui/Window");
  ClassRec* main = load("zub/ui/MainWindow");
  ASSERT_TRUE(win && main);
  // Window's words are the three hook words plus x. MainWindow reuses its parent's hook and puts y
  // at word 4, making 5 words; its zub/ prefix makes it a system class.
  EXPECT_EQ(win->instanceWords, 4);
  EXPECT_NE(win->hook, nullptr);
  EXPECT_EQ(main->hook, win->hook);
  EXPECT_EQ(main->instanceWords, 5) << "own fields come after the hook's words";
  EXPECT_TRUE(main->classFlags & CLASSFLAG_SYSTEM);
}

TEST_F(ClassReader, SystemNativesAreBoundAtDefinition) {
  // The native lookup returns a marker pointer only for zub/sys/Vm.gc, and that pointer is only
  // compared, never called. Natives without a match stay unbound, and zubx/Vm is not a system
  // class.
  classRuntime.findBuiltinNative = [](const uint8_t* c, uint32_t cn, const uint8_t* m, uint32_t mn, const uint8_t*,
                                      uint32_t) -> NativeFuncPtr {
    if (namesEqual(c, cn, "zub/sys/Vm") && namesEqual(m, mn, "gc")) return reinterpret_cast<NativeFuncPtr>(0x1234);
    return nullptr;
  };
  for (const char* name : {"zub/sys/Vm", "zubx/Vm"}) {
    ClassFileBuilder b(name);
    b.methods = {{0x0109, "gc", "()V", {}}, {0x0109, "other", "(J)J", {}}};
    addClassFile(*base, name, b.build());
  }
  ClassRec* vm = load("zub/sys/Vm");
  ClassRec* not_system = load("zubx/Vm");
  ASSERT_TRUE(vm && not_system);
  EXPECT_EQ(methodNative(lookupMethod(vm, "gc", "()V", false, nullptr)), reinterpret_cast<void*>(0x1234));
  EXPECT_EQ(methodNative(lookupMethod(vm, "other", "(J)J", false, nullptr)), nullptr);
  EXPECT_EQ(methodNative(lookupMethod(not_system, "gc", "()V", false, nullptr)), nullptr);
}

TEST_F(ClassReader, LoaderDefinitionsAreCheckedAndCopied) {
  load("java/lang/Object");
  ClassFileBuilder sys("zub/Evil");
  // A loader may not define a class in the system package; the attempt raises SecurityException.
  EXPECT_EQ(define("zub/Evil", sys.build(), 100001), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/SecurityException");
  ClassFileBuilder ok("zubx/Fine");
  classRuntimeResetRecords();
  ClassRec* fine = define("zubx/Fine", ok.build(), 100001);
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->loader, 100001u);
  EXPECT_NE(fine->image, keep.back().data()) << "loader bytes are copied";
  EXPECT_EQ(findClassInTables("zubx/Fine", 9), fine);
  // A loader class goes into both the general tables and loaderTable, in bucket nameHash % 255.
  EXPECT_EQ(classSpace.loaderTable[nameHash("zubx/Fine", 9) % 255], fine);
  ClassFileBuilder other("Other");
  // The bytes declare Other but the loader asked for Wanted. This raises ClassNotFoundException
  // with both names in the message and leaves neither name in the tables.
  EXPECT_EQ(define("Wanted", other.build(), 100001), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/ClassNotFoundException");
  EXPECT_STREQ(lastThrow.msg, "Wanted (Wrong name:Other)");
  EXPECT_EQ(findClassInTables("Other", 5), nullptr);
  EXPECT_EQ(findClassInTables("Wanted", 6), nullptr);
}

// padded puts four 0xEE bytes before the class file, so only offset 4 with the file's exact length
// is valid. The bad cases cover negative values, an offset plus length that overflows int32
// (INT_MAX with 2), an offset past the end and a length one too long. Each must raise
// ArrayIndexOutOfBoundsException.
TEST_F(ClassReader, DefineClassRangeChecksDoNotOverflow) {
  load("java/lang/Object");
  ClassFileBuilder b("Ranged");
  std::vector<uint8_t> bytes = b.build();
  std::vector<uint8_t> padded(4, 0xEE);
  padded.insert(padded.end(), bytes.begin(), bytes.end());
  const auto* name = reinterpret_cast<const uint8_t*>("Ranged");
  struct Case {
    int32_t offset, length;
  } bad[] = {{-1, 4}, {0, -1}, {INT_MAX, 2}, {2, INT_MAX}, {int32_t(padded.size()) + 1, 0}, {4, int32_t(bytes.size()) + 1}};
  for (const Case& c : bad) {
    classRuntimeResetRecords();
    EXPECT_EQ(defineClassForLoader(100001, name, 6, padded.data(), int32_t(padded.size()), c.offset, c.length), nullptr);
    EXPECT_STREQ(lastThrow.cls, "java/lang/ArrayIndexOutOfBoundsException") << c.offset << "," << c.length;
  }
  classRuntimeResetRecords();
  // A null name is checked for and raises NullPointerException.
  EXPECT_EQ(defineClassForLoader(100001, nullptr, 0, padded.data(), 10, 0, 1), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/NullPointerException");
  classRuntimeResetRecords();
  EXPECT_NE(defineClassForLoader(100001, name, 6, padded.data(), int32_t(padded.size()), 4, int32_t(bytes.size())),
            nullptr);
}

TEST_F(ClassReader, PooledRecordsAreRefusedOutsideTheActivePool) {
  // A hand-made image in the pooled-record form is refused with ClassFormatError, whether defined
  // without or with a loader. Found in a container, it leaves no table entry.
  std::vector<uint8_t> fake = {0x15, 0x70, 0x0D, 0x53, 0, 3, 0, 45, 0, 1, 0, 1, 0, 2, 0, 0, 0, 0};
  EXPECT_EQ(define("Fake", fake), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/ClassFormatError");
  classRuntimeResetRecords();
  EXPECT_EQ(define("Fake", fake, 100001), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/ClassFormatError");
  classRuntimeResetRecords();
  addClassFile(*base, "Fake", fake);
  EXPECT_EQ(tryLoad("Fake"), nullptr);
  EXPECT_EQ(findClassInTables("Fake", 4), nullptr);
}

// The container file is registered as Alias but declares Real, so the load fails and neither name
// is entered.
TEST_F(ClassReader, ANameThatDiffersFromTheFileIsRefused) {
  ClassFileBuilder b("Real");
  addClassFile(*base, "Alias", b.build());
  EXPECT_EQ(tryLoad("Alias"), nullptr);
  EXPECT_EQ(findClassInTables("Alias", 5), nullptr);
  EXPECT_EQ(findClassInTables("Real", 4), nullptr);
}

// Every prefix of a valid class file, and every single-byte corruption of
// it, is either defined or refused with an exception; nothing reads past
// the image (the sanitizer build checks that) and refused classes leave no
// trace in the tables.
TEST_F(ClassReader, TruncatedAndCorruptedClassFilesFailCleanly) {
  load("java/lang/Object");
  ClassFileBuilder b("Sample");
  uint16_t big = b.longConst(5);
  b.string("text");
  b.memberRef(9, "Sample", "v", "I");
  b.fields = {{0x0000, "v", "I"}, {0x0018, "K", "J", big}};
  b.methods = {{0x0001, "<init>", "()V", {0x2A, 0xB7, 0x00, 0x01, 0xB1}}, {0x0009, "f", "(JI)I", {0x1B, 0xAC}}};
  const std::vector<uint8_t> good = b.build();
  // Every strict prefix, the empty one included, must be refused with a pending exception and no
  // table entry.
  for (size_t n = 0; n < good.size(); n++) {
    classRuntimeResetRecords();
    std::vector<uint8_t> cut(good.begin(), good.begin() + long(n));
    EXPECT_EQ(define("Sample", cut), nullptr) << "prefix " << n;
    EXPECT_TRUE(lastThrow.pending) << "prefix " << n;
    EXPECT_EQ(findClassInTables("Sample", 6), nullptr);
  }
  int defined = 0;
  // Bytes 0 to 7 are left intact so the file keeps its magic number and version. Each later byte
  // is set to 0x00, 0xFF and 0x7F in turn.
  for (size_t i = 8; i < good.size(); i++) {
    for (uint8_t v : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0x7F)}) {
      std::vector<uint8_t> bad = good;
      bad[i] = v;
      classRuntimeResetRecords();
      ClassRec* c = define("Sample", bad);
      if (c) {
        defined++;
        // Some corruptions still give a valid class. Removing it frees the name for the next
        // iteration, and defined > 0 confirms the accept path was exercised too.
        removeClass(c);
      } else {
        EXPECT_TRUE(lastThrow.pending) << "byte " << i;
      }
      EXPECT_EQ(findClassInTables("Sample", 6), nullptr);
    }
  }
  EXPECT_GT(defined, 0);
  classRuntimeResetRecords();
  // The untouched bytes still define after all the attempts, so no failure left state behind.
  EXPECT_NE(define("Sample", good), nullptr);
}

#include "vm/classes/class_memory.h"
#include "vm/classes/class_unload.h"

namespace {
// Function-local static set of blocks handed out and not yet freed, shared by the two hooks below.
std::set<void*>& liveBlocks() {
  static std::set<void*> s;
  return s;
}
void* countingAlloc(uint32_t size) {
  void* p = classAlloc(size);
  if (p) liveBlocks().insert(p);
  return p;
}
// Each free must remove exactly one block that countingAlloc handed out.
void countingFree(void* p) { EXPECT_EQ(liveBlocks().erase(p), 1u) << "freed once, and only what was handed out"; }
}  // namespace

TEST_F(ClassReader, LoaderClassesFreeTheirBlocksOnFailureAndUnloading) {
  liveBlocks().clear();
  // The counting heap hooks are installed before any load, so every block of the loader class is
  // tracked from definition to unloading.
  classRuntime.heapAlloc = countingAlloc;
  classRuntime.heapFree = countingFree;
  static int made;
  made = 0;
  classRuntime.newStringFromUtf8 = [](const uint8_t*, uint32_t) -> ObjHandle { return ObjHandle(100001 + made++); };
  load("java/lang/Object");

  ClassFileBuilder wrong("Other");
  // The name mismatch is found after blocks were allocated, and all of them must be returned.
  EXPECT_EQ(define("Wanted", wrong.build(), 100001), nullptr);
  EXPECT_TRUE(liveBlocks().empty()) << "a failed definition gives its blocks back";
  classRuntimeResetRecords();

  ClassFileBuilder l("app/Loaded");
  l.fields = {{0x0008, "count", "I"}, {0x0000, "v", "J"}};
  uint16_t s = l.string("text");
  ClassRec* loaded = define("app/Loaded", l.build(), 100001);
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(liveBlocks().empty());
  EXPECT_NE(constantValue(loaded, s), 0u);
  // A class without a loader that resolved the loader's class and field.
  ClassFileBuilder u("User");
  uint16_t classRef = u.cls("app/Loaded");
  uint16_t fieldRef = u.memberRef(9, "app/Loaded", "count", "I");
  addClassFile(*base, "User", u.build());
  ClassRec* user = load("User");
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(resolveClassRef(user, classRef), loaded);
  ASSERT_NE(resolveFieldRef(user, fieldRef, nullptr), nullptr);
  // lastCastTarget is set by hand so that unloading has to clear the cast cache too.
  user->lastCastTarget = loaded;

  int visited = 0;
  // Only the class defined with a loader is visited; User and Object were loaded without one.
  forEachLoaderClass([](ClassRec*, void* n) { ++*static_cast<int*>(n); }, &visited);
  EXPECT_EQ(visited, 1);
  // Unloading frees every block, removes the name, and restores other classes' references to the
  // class. User's class and field entries go back to unresolved, with tags 7 and 9, and the string
  // the class cached is no longer a root.
  unloadLoaderClass(loaded);
  EXPECT_TRUE(liveBlocks().empty());
  EXPECT_EQ(findClassInTables("app/Loaded", 10), nullptr);
  EXPECT_FALSE(cacheWordResolved(cacheWord(user, classRef)));
  EXPECT_EQ(cpTag(user, classRef), 7) << "the entry has its offset back";
  EXPECT_EQ(cpTag(user, fieldRef), 9);
  EXPECT_EQ(user->lastCastTarget, nullptr);
  int roots = 0;
  forEachCachedString([](ObjHandle*, void* n) { ++*static_cast<int*>(n); }, &roots);
  EXPECT_EQ(roots, 0);
}

// Static fields of reference type (object or array) and cached strings are roots; the int static
// is not. Roots arrive in no fixed order, so they are sorted before the comparison.
TEST_F(ClassReader, RootsAreReferenceStaticsAndCachedStrings) {
  static int made;
  made = 0;
  classRuntime.newStringFromUtf8 = [](const uint8_t*, uint32_t) -> ObjHandle { return ObjHandle(100500 + made++); };
  ClassFileBuilder b("Holder");
  uint16_t s = b.string("x");
  b.fields = {{0x0008, "ref", "Ljava/lang/Object;"}, {0x0008, "arr", "[I"}, {0x0008, "num", "I"}};
  addClassFile(*base, "Holder", b.build());
  ClassRec* c = load("Holder");
  ASSERT_NE(c, nullptr);
  // fieldAt follows declaration order: ref, arr, num.
  fieldStaticStorage(fieldAt(c, 0))[0] = 100123;
  fieldStaticStorage(fieldAt(c, 1))[0] = 100124;
  fieldStaticStorage(fieldAt(c, 2))[0] = 100125;  // an int: not a root
  // Resolving the string constant caches it, which adds handle 100500 as a root.
  constantValue(c, s);
  static std::vector<uint32_t> seen;
  seen.clear();
  classScanRoots([](uint32_t v) { seen.push_back(v); });
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<uint32_t>{100123, 100124, 100500}));
}

// Each case appends one constant whose reference has the wrong target kind, points past the pool,
// or has an unknown tag. The definition must fail with ClassFormatError and leave no entry.
TEST_F(ClassReader, ConstantPoolReferencesOfTheWrongKindAreRefused) {
  load("java/lang/Object");
  struct Case {
    const char* what;
    std::vector<uint8_t> entry;  // appended to an otherwise valid class
  } cases[] = {
      // Entry 1 is the one under test; 2 is Utf8 "Kinds", 3 Class Kinds.
      {"class naming a class", {7, 0, 3}},
      {"string naming a class", {8, 0, 3}},
      {"field reference with a Utf8 class", {9, 0, 2, 0, 2}},
      {"method reference past the pool", {10, 0, 3, 0x7F, 0}},
      {"name-and-type naming a class", {12, 0, 3, 0, 2}},
      {"unknown tag", {2, 0, 0}},
  };
  for (const Case& c : cases) {
    classRuntimeResetRecords();
    ClassFileBuilder b("Kinds");
    b.add(c.entry);
    std::vector<uint8_t> bytes = b.build();
    EXPECT_EQ(define("Kinds", bytes), nullptr) << c.what;
    EXPECT_STREQ(lastThrow.cls, "java/lang/ClassFormatError") << c.what;
    EXPECT_EQ(findClassInTables("Kinds", 5), nullptr);
  }
}

// Three thousand classes far exceed the depth limit. The failure must come from that limit, as
// LinkageError, rather than from recursion running out of stack, and the deepest name must leave
// the tables.
TEST_F(ClassReader, AVeryLongSuperclassChainFailsWithoutExhaustingTheStack) {
  addChain(*base, 3000);
  EXPECT_EQ(tryLoad("C2999"), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/LinkageError");
  EXPECT_EQ(findClassInTables("C2999", 5), nullptr);
  classRuntimeResetRecords();
  // After the failure, a shorter chain that starts with the same classes still loads.
  EXPECT_NE(load("C10"), nullptr) << "shorter chains still load";
}
