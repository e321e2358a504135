// The runtime class model: name hash, call shapes, method order, virtual
// tables and index space, member lookup and assignability.
#include <gtest/gtest.h>

#include "tests/unit/class_test_world.h"
#include "vm/classes/class_layout.h"
#include "vm/classes/class_memory.h"

// Each expected hash is count + 64 * sum, computed in unsigned 32-bit arithmetic. Every "zub" run
// adds 4 to count and 411 to sum; any other byte adds 1 to count and its value, read as a signed
// char, to sum. Worked: "azubzu" gives count 1+4+1+1 = 7 and sum 97+411+122+117 = 747, so the hash
// is 7 + 64*747 = 47815. The bytes 0xC3 and 0xA9 enter the sum as -61 and -87, and the empty
// string hashes to 0.
TEST(NameHash, CountsZubAsOneUnitAndBytesAsSigned) {
  struct Case {
    std::string text;
    uint32_t count;
    int32_t sum;
  } cases[] = {
      {"zub", 4, 411},
      {"zubzub", 8, 822},
      {"zu", 2, 'z' + 'u'},
      {"azubzu", 7, 'a' + 411 + 'z' + 'u'},
      {"\xC3\xA9zub", 6, -61 - 87 + 411},
      {"", 0, 0},
  };
  // A negative sum wraps through uint32_t before the multiply, so the expected value matches a
  // hash taken modulo 2^32. The streamed text names the failing case.
  for (const Case& c : cases)
    EXPECT_EQ(nameHash(c.text.data(), uint32_t(c.text.size())), c.count + 64u * uint32_t(c.sum)) << c.text;
}

// A name counts as system only when there is a further path after the prefix's slash: "zub/" alone
// and "zubx/..." are refused. Among java names, only the java/lang/ package is accepted in these
// cases.
TEST(SystemPackage, NeedsTheSlashAfterThePrefix) {
  auto sys = [](const char* s) { return isSystemName(reinterpret_cast<const uint8_t*>(s), uint32_t(strlen(s))); };
  EXPECT_TRUE(sys("zub/ui/Form"));
  EXPECT_TRUE(sys("java/lang/String"));
  EXPECT_FALSE(sys("zub/"));
  EXPECT_FALSE(sys("zubx/registry/Registry"));
  EXPECT_FALSE(sys("java/util/List"));
}

TEST(DescriptorShape, WordsMasksAndLimits) {
  struct Case {
    const char* desc;
    ShapeResult result;
    int words;
    uint16_t mask;
  } cases[] = {
      {"(JI)V", SHAPE_OK, 3, 0x1},
      {"([JI)V", SHAPE_OK, 2, 0x0},
      {"(IJD)V", SHAPE_OK, 5, 0x6},
      {"(Ljava/lang/String;[[Lzub/X;D)I", SHAPE_OK, 4, 0x4},
      {"()V", SHAPE_OK, 0, 0},
      {"(Q)V", SHAPE_INVALID, 0, 0},
      {"I)V", SHAPE_INVALID, 0, 0},
      {"(Ljava/lang/String", SHAPE_INVALID, 0, 0},
      {"(II", SHAPE_INVALID, 0, 0},
      {"(IIIIIIIIIIIIIII)V", SHAPE_OK, 15, 0},
      {"(IIIIIIIIIIIIIIII)V", SHAPE_TOO_LARGE, 0, 0},
      {"(JJJJJJJI)V", SHAPE_OK, 15, 0x7F},
      {"(JJJJJJJJ)V", SHAPE_TOO_LARGE, 0, 0},
  };
  for (const Case& c : cases) {
    // These are sentinel values: words and mask are compared only after SHAPE_OK, so a match shows
    // the parser wrote them.
    int words = -1;
    uint16_t mask = 0xFFFF;
    ShapeResult r = parseDescriptorShape(reinterpret_cast<const uint8_t*>(c.desc), uint32_t(strlen(c.desc)), &words, &mask);
    EXPECT_EQ(r, c.result) << c.desc;
    if (r == SHAPE_OK) {
      EXPECT_EQ(words, c.words) << c.desc;
      EXPECT_EQ(mask, c.mask) << c.desc;
    }
  }
}

TEST(DescriptorShape, ShapeWordHasResultWordsAndInitializerBit) {
  auto shape = [](const char* name, const char* desc, int words) {
    return methodShapeWord(reinterpret_cast<const uint8_t*>(name), uint32_t(strlen(name)),
                           reinterpret_cast<const uint8_t*>(desc), uint32_t(strlen(desc)), words);
  };
  EXPECT_EQ(shape("<init>", "(I)V", 1), 0x4000 | 0x0100);
  EXPECT_EQ(shape("<clinit>", "()V", 0), 0x4000);
  EXPECT_EQ(shape("<x>", "()J", 0), 0x2000);
  EXPECT_EQ(shape("<i", "()V", 0), 0) << "names of two bytes are never initialisers";
  EXPECT_EQ(shape("f", "(JI)D", 3), 0x2000 | 0x0300);
  EXPECT_EQ(shape("g", "()[I", 0), 0x1000);
}

// A zero-byte request still returns a distinct arena pointer. b lies at least one byte past a and
// is 8-byte aligned, and the two requests together raise the consumed count by at least 17, more
// than the 13 bytes asked for. All thirteen bytes of b read as zero.
TEST(ClassMemory, HandsOutZeroedAlignedArenaMemory) {
  ASSERT_TRUE(platArenaInit());
  uint32_t before = classMemoryConsumed();
  auto* a = static_cast<uint8_t*>(classAlloc(0));
  auto* b = static_cast<uint8_t*>(classAlloc(13));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(platInArena(a));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 8, 0u);
  EXPECT_GE(b - a, 1);
  for (int i = 0; i < 13; i++) EXPECT_EQ(b[i], 0);
  EXPECT_GE(classMemoryConsumed() - before, 17u);
  // A request larger than a range gets a range of its own.
  auto* big = static_cast<uint8_t*>(classAlloc(3000000));
  ASSERT_NE(big, nullptr);
  // Reading the last byte checks that the far end of the oversized block is usable and zeroed.
  EXPECT_EQ(big[2999999], 0);
}

using ClassModel = ClassWorld;

// Object brings two virtual positions, hashCode and toString. A adds m1 and m2 as new virtuals;
// the private secret and <init> get no table position. B inherits all four positions, overrides
// hashCode and m2 in place, and adds n1 and n2 as its own new virtuals.
TEST_F(ClassModel, OverridesTakeInheritedPositionsAndNewMethodsAppend) {
  ClassFileBuilder a("A");
  a.methods = {{0x0001, "<init>", "()V", {0xB1}}, {0x0001, "m1", "()V", {0xB1}}, {0x0001, "m2", "()V", {0xB1}},
               {0x0002, "secret", "()V", {0xB1}}};
  addClassFile(*base, "A", a.build());
  ClassFileBuilder b("B");
  b.superName = "A";
  b.methods = {{0x0001, "n1", "()V", {0xB1}}, {0x0001, "m2", "()V", {0xB1}}, {0x0001, "<init>", "()V", {0xB1}},
               {0x0001, "n2", "(I)I", {0x1A, 0xAC}}, {0x0009, "hashCode", "()I", {0x03, 0xAC}}};
  addClassFile(*base, "B", b.build());

  ClassRec* obj = load("java/lang/Object");
  ClassRec* ca = load("A");
  ClassRec* cb = load("B");
  ASSERT_TRUE(obj && ca && cb);
  // vtableLength counts the positions a class inherits and newVirtualCount the ones it adds. Each
  // length is therefore the parent's two counts added: 0 for Object, 0+2 = 2 for A, 2+2 = 4 for B.
  EXPECT_EQ(obj->vtableLength, 0);
  EXPECT_EQ(obj->newVirtualCount, 2) << "hashCode and toString";
  EXPECT_EQ(ca->vtableLength, 2);
  EXPECT_EQ(ca->newVirtualCount, 2);
  EXPECT_EQ(cb->vtableLength, 4);
  EXPECT_EQ(cb->newVirtualCount, 2);
  // depth counts superclasses, and superChain lists them from Object down to the direct parent.
  EXPECT_EQ(cb->depth, 2);
  EXPECT_EQ(cb->superChain[0], obj);
  EXPECT_EQ(cb->superChain[1], ca);
  // Method array: new virtual methods, then overrides, then initialisers.
  std::vector<std::string> own;
  for (uint32_t j = 0; j < cb->methodCount; j++) own.push_back(methodName(cb, ownMethodAt(cb, j)));
  EXPECT_EQ(own, (std::vector<std::string>{"n1()V", "n2(I)I", "hashCode()I", "m2()V", "<init>()V"}));
  // (Object's <init> was swapped with its last method, so toString comes first.)
  EXPECT_EQ(indexSpace(cb), (std::vector<std::string>{"java/lang/Object.toString()Ljava/lang/String;", "B.hashCode()I",
                                                      "B.m2()V", "A.m1()V", "B.n1()V", "B.n2(I)I", "B.hashCode()I",
                                                      "B.m2()V", "B.<init>()V"}));
  // The private method and the constructor of A stay out of the table.
  EXPECT_EQ(indexSpace(ca), (std::vector<std::string>{"java/lang/Object.toString()Ljava/lang/String;",
                                                      "java/lang/Object.hashCode()I", "A.m2()V", "A.m1()V",
                                                      "A.secret()V", "A.<init>()V"}));

  const uint8_t* name = reinterpret_cast<const uint8_t*>("m2");
  // FIND_ALL returns m2's table position, 2. FIND_OWN returns its own-method position, 4 + 3 = 7.
  // n2 is own method 1, hence 5.
  EXPECT_EQ(findMethod(cb, name, 2, reinterpret_cast<const uint8_t*>("()V"), 3, FIND_ALL), 2);
  EXPECT_EQ(findMethod(cb, name, 2, reinterpret_cast<const uint8_t*>("()V"), 3, FIND_OWN), 7);
  EXPECT_EQ(findMethod(cb, reinterpret_cast<const uint8_t*>("n2"), 2, reinterpret_cast<const uint8_t*>("(I)"), 3,
                       FIND_ALL), 5) << "a descriptor without return type matches any";
  ClassRec* owner = nullptr;
  // With inheritance allowed, the search reaches A and reports it through owner. Lookups of a
  // class's own methods still see initialisers, which never enter the table.
  EXPECT_NE(lookupMethod(cb, "m1", "()V", true, &owner), nullptr);
  EXPECT_EQ(owner, ca);
  EXPECT_EQ(lookupMethod(cb, "m1", "()V", false, nullptr), nullptr) << "own methods only";
  EXPECT_NE(lookupMethod(cb, "<init>", "()V", false, nullptr), nullptr);
}

TEST_F(ClassModel, FirstPositionWinsForAnArgumentOnlyDescriptor) {
  ClassFileBuilder a("A");
  a.methods = {{0x0001, "f", "(I)V", {0xB1}}, {0x0001, "f", "(I)I", {0x03, 0xAC}}};
  addClassFile(*base, "A", a.build());
  ClassRec* ca = load("A");
  ASSERT_TRUE(ca);
  ClassRec* owner;
  MethodRec* m = lookupMethod(ca, "f", "(I)", true, &owner);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(methodName(owner, m), "f(I)V");
}

TEST_F(ClassModel, ArrayReceiversUseTheBuiltInMethods) {
  // owner starts as a non-null marker, so the test proves the lookup writes nullptr for an array
  // receiver.
  ClassRec* owner = reinterpret_cast<ClassRec*>(1);
  // A null class stands for an array receiver and is served from the built-in array methods.
  // equals takes one argument word and returns one word, clone matches an argument-only
  // descriptor, and wait is not among them.
  MethodRec* m = lookupMethod(nullptr, "equals", "(Ljava/lang/Object;)Z", true, &owner);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(shapeArgWords(m->shape), 1);
  EXPECT_EQ(shapeReturnWords(m->shape), 1);
  EXPECT_NE(lookupMethod(nullptr, "clone", "()", true, nullptr), nullptr);
  EXPECT_EQ(lookupMethod(nullptr, "wait", "()V", true, nullptr), nullptr);
}

// The chain is C extends P extends G; G implements I1, and I1 extends I0. Access 0x0601 marks I0
// and I1 as interfaces. C reaches I0 only through its grandparent's interface's superinterface,
// Other has no path to it, and a null source is never assignable.
TEST_F(ClassModel, AssignableThroughAGrandparentsSuperinterface) {
  ClassFileBuilder top("I0");
  top.access = 0x0601;
  addClassFile(*base, "I0", top.build());
  ClassFileBuilder mid("I1");
  mid.access = 0x0601;
  mid.interfaces = {"I0"};
  mid.methods = {{0x0401, "run", "()V", {}}};
  addClassFile(*base, "I1", mid.build());
  ClassFileBuilder g("G");
  g.interfaces = {"I1"};
  addClassFile(*base, "G", g.build());
  ClassFileBuilder p("P");
  p.superName = "G";
  addClassFile(*base, "P", p.build());
  ClassFileBuilder c("C");
  c.superName = "P";
  addClassFile(*base, "C", c.build());
  ClassFileBuilder other("Other");
  addClassFile(*base, "Other", other.build());

  ClassRec* cc = load("C");
  ClassRec* i0 = load("I0");
  ClassRec* i1 = load("I1");
  ClassRec* g0 = load("G");
  ClassRec* o = load("Other");
  ASSERT_TRUE(cc && i0 && i1 && g0 && o);
  EXPECT_TRUE(isAssignable(cc, i0));
  EXPECT_TRUE(isAssignable(cc, i1));
  EXPECT_TRUE(isAssignable(cc, g0));
  EXPECT_TRUE(isAssignable(cc, cc));
  EXPECT_FALSE(isAssignable(g0, cc));
  EXPECT_FALSE(isAssignable(o, i0));
  EXPECT_FALSE(isAssignable(nullptr, i0));
  // An interface method is found through the class's own superinterfaces
  // and through those of its superclasses (an inherited default method),
  // but not by a lookup of the class's own methods.
  ClassRec* owner;
  // The lookup reports the interface that declares run as the owner, both for G and for C two
  // levels below it.
  EXPECT_NE(lookupMethod(g0, "run", "()V", true, &owner), nullptr);
  EXPECT_EQ(owner, i1);
  owner = nullptr;
  EXPECT_NE(lookupMethod(cc, "run", "()V", true, &owner), nullptr);
  EXPECT_EQ(owner, i1);
  EXPECT_EQ(lookupMethod(cc, "run", "()V", false, &owner), nullptr);
}

// The slot lambda mirrors the cache's index, (class address + constant-pool index) % 5, shared by
// all callers' interface references. The test picks a stop reference that lands in the same slot
// as r1, so the two calls keep evicting each other. The second round must still give the right
// method after each eviction.
TEST_F(ClassModel, InterfaceCallsShareTheFiveEntryCache) {
  ClassFileBuilder i("Runner");
  i.access = 0x0601;
  i.methods = {{0x0401, "run", "()V", {}}, {0x0401, "stop", "()V", {}}};
  addClassFile(*base, "Runner", i.build());
  ClassFileBuilder impl("Impl");
  impl.interfaces = {"Runner"};
  impl.methods = {{0x0001, "run", "()V", {0xB1}}, {0x0001, "stop", "()V", {0xB1}}};
  addClassFile(*base, "Impl", impl.build());
  ClassFileBuilder c1("Caller1");
  uint16_t r1 = c1.memberRef(11, "Runner", "run", "()V");
  addClassFile(*base, "Caller1", c1.build());
  // Several references to stop, so that one of them shares r1's cache entry.
  ClassFileBuilder c2("Caller2");
  std::vector<uint16_t> stops;
  // Ten candidates make it likely that at least one index shares r1's slot; the ASSERT below stops
  // the test if none does.
  for (int k = 0; k < 10; k++) stops.push_back(c2.memberRef(11, "Runner", "stop", "()V"));
  addClassFile(*base, "Caller2", c2.build());
  ClassRec* recv = load("Impl");
  ClassRec* k1 = load("Caller1");
  ClassRec* k2 = load("Caller2");
  ASSERT_TRUE(recv && k1 && k2);
  auto slot = [](ClassRec* c, uint32_t index) { return (reinterpret_cast<uintptr_t>(c) + index) % 5; };
  uint16_t r2 = 0;
  for (uint16_t s : stops)
    if (slot(k2, s) == slot(k1, r1)) r2 = s;
  ASSERT_NE(r2, 0);
  for (int round = 0; round < 2; round++) {
    ClassRec* owner = nullptr;
    MethodRec* m = interfaceCall(k1, r1, recv, &owner);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(methodName(owner, m), "run()V");
    m = interfaceCall(k2, r2, recv, &owner);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(methodName(owner, m), "stop()V");
  }
  // A reference that finds nothing is cached as nothing.
  ClassFileBuilder c3("Caller3");
  uint16_t none = c3.memberRef(11, "Runner", "absent", "()V");
  addClassFile(*base, "Caller3", c3.build());
  ClassRec* k3 = load("Caller3");
  ASSERT_NE(k3, nullptr);
  // A null owner pointer is accepted. The repeat call goes through the cached empty entry and must
  // still return nullptr.
  EXPECT_EQ(interfaceCall(k3, none, recv, nullptr), nullptr);
  EXPECT_EQ(interfaceCall(k3, none, recv, nullptr), nullptr);
}

// A's x takes instance word 0 and the long y takes words 1 and 2. B's z follows at word 3 and the
// double d at words 4 and 5, so instanceWords is 6. L and I7 are static final (0x0018) with
// constant indexes, so they take no instance words, and their storage is filled from those
// constants.
TEST_F(ClassModel, FieldsLayOutAfterInheritedWordsAndStaticsKeepConstants) {
  ClassFileBuilder a("A");
  a.fields = {{0x0000, "x", "I"}, {0x0000, "y", "J"}};
  addClassFile(*base, "A", a.build());
  ClassFileBuilder b("B");
  b.superName = "A";
  uint16_t big = b.longConst(0x1122334455667788ull);
  uint16_t seven = b.integer(7);
  b.fields = {{0x0000, "z", "Ljava/lang/Object;"}, {0x0018, "L", "J", big}, {0x0018, "I7", "I", seven},
              {0x0000, "d", "D"}};
  addClassFile(*base, "B", b.build());
  ClassRec* cb = load("B");
  ASSERT_TRUE(cb);
  EXPECT_EQ(cb->instanceWords, 6);
  ClassRec* owner;
  FieldRec* y = findField(cb, reinterpret_cast<const uint8_t*>("y"), 1, reinterpret_cast<const uint8_t*>("J"), 1, &owner);
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(fieldSlot(y), 1);
  EXPECT_TRUE(fieldFlags(y) & FIELD_WIDE);
  EXPECT_EQ(nameOf(owner), "A");
  FieldRec* z = findField(cb, reinterpret_cast<const uint8_t*>("z"), 1,
                          reinterpret_cast<const uint8_t*>("Ljava/lang/Object;"), 18, nullptr);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(fieldSlot(z), 3);
  FieldRec* l = findField(cb, reinterpret_cast<const uint8_t*>("L"), 1, reinterpret_cast<const uint8_t*>("J"), 1, nullptr);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(fieldStaticStorage(l)[0], 0x55667788u) << "low word first";
  EXPECT_EQ(fieldStaticStorage(l)[1], 0x11223344u);
  FieldRec* i7 = findField(cb, reinterpret_cast<const uint8_t*>("I7"), 2, reinterpret_cast<const uint8_t*>("I"), 1, nullptr);
  ASSERT_NE(i7, nullptr);
  EXPECT_EQ(fieldStaticStorage(i7)[0], 7u);
  // A name match with a different descriptor does not count: y is J, not I.
  EXPECT_EQ(findField(cb, reinterpret_cast<const uint8_t*>("y"), 1, reinterpret_cast<const uint8_t*>("I"), 1, nullptr),
            nullptr);
  // The index after a Long constant has no offset.
  EXPECT_EQ(cpTag(cb, big), 5);
  EXPECT_EQ(cpTag(cb, big + 1), 0);
  uint32_t words[2];
  // wideConstant copies both words, low word first, the same order as the static storage checked
  // above.
  EXPECT_TRUE(wideConstant(cb, big, words));
  EXPECT_EQ(words[0], 0x55667788u);
  EXPECT_EQ(constantValue(cb, seven), 7u);
}

// The stub hands out increasing handles and counts calls in a static, so the lambda needs no
// capture. The second constantValue must return the same handle without a second call, and the
// cached handle is reported once as a root.
TEST_F(ClassModel, StringConstantsAreCreatedOncePerClassAndIndex) {
  static int made;
  made = 0;
  classRuntime.newStringFromUtf8 = [](const uint8_t*, uint32_t) -> ObjHandle { return ObjHandle(100001 + made++); };
  ClassFileBuilder a("A");
  uint16_t s = a.string("hello");
  addClassFile(*base, "A", a.build());
  ClassRec* ca = load("A");
  ASSERT_TRUE(ca);
  uint32_t h = constantValue(ca, s);
  EXPECT_EQ(h, 100001u);
  EXPECT_EQ(constantValue(ca, s), h);
  EXPECT_EQ(made, 1);
  int roots = 0;
  forEachCachedString([](ObjHandle*, void* n) { ++*static_cast<int*>(n); }, &roots);
  EXPECT_EQ(roots, 1);
}

// Tag 9 builds field references: good names A.x and bad names a missing field. Resolution marks
// the cache word resolved, and later calls return the same record. A failure throws
// NoSuchFieldError whose message is the field name.
TEST_F(ClassModel, FieldReferencesResolveAndCache) {
  ClassFileBuilder a("A");
  a.fields = {{0x0000, "x", "I"}};
  addClassFile(*base, "A", a.build());
  ClassFileBuilder b("B");
  uint16_t good = b.memberRef(9, "A", "x", "I");
  uint16_t bad = b.memberRef(9, "A", "nope", "I");
  addClassFile(*base, "B", b.build());
  ClassRec* cb = load("B");
  ASSERT_TRUE(cb);
  FieldRec* f = resolveFieldRef(cb, good, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(cacheWordResolved(cacheWord(cb, good)));
  EXPECT_EQ(resolveFieldRef(cb, good, nullptr), f);
  EXPECT_EQ(resolveFieldRef(cb, bad, nullptr), nullptr);
  EXPECT_STREQ(lastThrow.cls, "java/lang/NoSuchFieldError");
  EXPECT_STREQ(lastThrow.msg, "nope");
  // A method cache word holds a class index and a method index. 0x7FFF is the largest method index
  // it encodes, and 0x8000 is refused rather than truncated.
  int32_t w;
  ASSERT_TRUE(cacheEncodeMethod(12, 0x7FFF, &w));
  EXPECT_TRUE(cacheWordResolved(w));
  EXPECT_EQ(cacheMethodClassIndex(w), 12);
  EXPECT_EQ(cacheMethodIndex(w), 0x7FFFu);
  EXPECT_FALSE(cacheEncodeMethod(12, 0x8000, &w));
}

// IA and IB list each other as superinterfaces. The assignability walk and the method lookup must
// still end, and IB is still reached through IA.
TEST_F(ClassModel, InterfacesNamingEachOtherDoNotLoopForever) {
  ClassFileBuilder a("IA");
  a.access = 0x0601;
  a.interfaces = {"IB"};
  addClassFile(*base, "IA", a.build());
  ClassFileBuilder b("IB");
  b.access = 0x0601;
  b.interfaces = {"IA"};
  addClassFile(*base, "IB", b.build());
  ClassFileBuilder c("Impl");
  c.interfaces = {"IA"};
  addClassFile(*base, "Impl", c.build());
  ClassFileBuilder t("Target");
  t.access = 0x0601;
  addClassFile(*base, "Target", t.build());
  ClassRec* impl = load("Impl");
  ClassRec* target = load("Target");
  ASSERT_TRUE(impl && target);
  EXPECT_FALSE(isAssignable(impl, target));
  EXPECT_TRUE(isAssignable(impl, load("IB")));
  EXPECT_EQ(lookupMethod(impl, "nothing", "()V", true, nullptr), nullptr);
}

TEST_F(ClassModel, DeepInterfaceDiamondsAreWalkedOnce) {
  // Forty levels of two interfaces, each extending both of the next level:
  // a walk without memory would take 2^40 steps.
  const int levels = 40;
  // Interfaces D{i}a and D{i}b both extend both interfaces of level i+1; the last level extends
  // nothing.
  for (int i = 0; i < levels; i++) {
    for (const char* side : {"a", "b"}) {
      ClassFileBuilder b("D" + std::to_string(i) + side);
      b.access = 0x0601;
      if (i + 1 < levels) b.interfaces = {"D" + std::to_string(i + 1) + "a", "D" + std::to_string(i + 1) + "b"};
      addClassFile(*base, b.thisName, b.build());
    }
  }
  ClassFileBuilder c("Top");
  c.interfaces = {"D0a", "D0b"};
  addClassFile(*base, "Top", c.build());
  ClassFileBuilder t("Unrelated");
  t.access = 0x0601;
  addClassFile(*base, "Unrelated", t.build());
  ClassRec* top = load("Top");
  ClassRec* unrelated = load("Unrelated");
  ASSERT_TRUE(top && unrelated);
  // The failed search must visit every interface, so it only finishes in reasonable time if each
  // interface is seen once.
  EXPECT_FALSE(isAssignable(top, unrelated));
  EXPECT_TRUE(isAssignable(top, load("D39b")));
  EXPECT_EQ(lookupMethod(top, "nothing", "()V", true, nullptr), nullptr);
}
