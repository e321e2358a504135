// The preloaded class pool: the writer and the reader agree on every layout
// the VM computes, lookups by name and index, precedence over containers,
// and malformed pools are refused or fail cleanly.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/unit/class_test_world.h"
#include "tools/zubpack/pool_writer.h"

namespace {

// Constant-pool indexes of the references in zub/util/Derived.
uint16_t derivedFieldRef, derivedMethodRef, derivedIfaceRef, derivedArrayRef;

// A set of classes exercising overriding, interfaces, statics with
// constants, natives, member references and exception tables.
std::vector<PoolClassInput> sampleClasses() {
  // The first four classes form a closed set that can be pooled. The last two are expected to end
  // up in leftOver, because one names a class absent from the set and the other extends it.
  std::vector<PoolClassInput> in;
  in.push_back({"java/lang/Object", objectClass()});
  ClassFileBuilder i("zub/util/Runner");
  i.access = 0x0601;
  i.methods = {{0x0401, "run", "()V", {}}};
  in.push_back({i.thisName, i.build()});
  ClassFileBuilder a("zub/util/Base");
  a.interfaces = {"zub/util/Runner"};
  // BIG and ONE are static final (0x0018) with constant values, plain is static without one, and x
  // and w are instance fields.
  uint16_t big = a.longConst(0x0102030405060708ull);
  uint16_t f = a.integer(0x3F800000);
  a.fields = {{0x0000, "x", "I"}, {0x0000, "w", "D"}, {0x0018, "BIG", "J", big}, {0x0018, "ONE", "I", f},
              {0x0008, "plain", "Ljava/lang/Object;"}};
  uint16_t objectInit = a.memberRef(10, "java/lang/Object", "<init>", "()V");
  // The constructor calls Object.<init> through objectInit, whose index is written as a high byte
  // of 0 and a low byte, so it must stay below 256. nat is native (0x0102) and has no code.
  a.methods = {{0x0001, "<init>", "()V", {0x2A, 0xB7, 0x00, uint8_t(objectInit), 0xB1}},
               {0x0001, "run", "()V", {0xB1}},
               {0x0001, "m", "(JI)J", {0x1F, 0xAD}},
               {0x0102, "nat", "(I)I", {}},
               {0x0009, "s", "()V", {0xB1}}};
  in.push_back({a.thisName, a.build()});
  ClassFileBuilder b("zub/util/Derived");
  b.superName = "zub/util/Base";
  b.fields = {{0x0000, "y", "J"}};
  derivedFieldRef = b.memberRef(9, "zub/util/Base", "x", "I");
  derivedMethodRef = b.memberRef(10, "zub/util/Base", "m", "(JI)J");
  derivedIfaceRef = b.memberRef(11, "zub/util/Runner", "run", "()V");
  // This is a method reference on the array class [I. It decodes to a position among the built-in
  // array methods rather than to a pooled class.
  derivedArrayRef = b.memberRef(10, "[I", "clone", "()Ljava/lang/Object;");
  b.string("a string");
  uint16_t baseInit = b.memberRef(10, "zub/util/Base", "<init>", "()V");  // pooled code must verify
  b.methods = {{0x0001, "extra", "()V", {0xB1}},
               {0x0001, "m", "(JI)J", {0x1F, 0xAD}},
               {0x0001, "toString", "()Ljava/lang/String;", {0x01, 0xB0}},
               {0x0001, "<init>", "()V", {0x2A, 0xB7, 0x00, uint8_t(baseInit), 0xB1}}};
  in.push_back({b.thisName, b.build()});
  ClassFileBuilder o("Outsider");  // refers to a class that is not in the set
  o.cls("Elsewhere");
  in.push_back({o.thisName, o.build()});
  ClassFileBuilder d("DependsOnOutsider");
  d.superName = "Outsider";
  in.push_back({d.thisName, d.build()});
  return in;
}

// Everything the VM computes for a class, as text.
std::string describe(ClassRec* c) {
  // Prints every computed property in a fixed order, so a pooled class and the same class loaded
  // from a file can be compared as strings. Bits that only pooled records carry are masked out:
  // the pool index in classFlags, FIELD_POOLED and FIELD_HAS_CONSTANT, and METHOD_POOLED.
  std::ostringstream s;
  s << ClassWorld::nameOf(c) << " depth " << c->depth << " words " << c->instanceWords << " flags "
    << (c->accessFlags & 0x7FFF) << " class flags " << (c->classFlags & ~CLASSFLAG_POOL_INDEX) << "\n";
  for (uint32_t i = 0; i < c->depth; i++) s << " super " << ClassWorld::nameOf(c->superChain[i]);
  s << "\n interfaces";
  for (uint32_t i = 0; i < interfaceCount(c); i++) {
    ClassRec* iface = resolveClassRef(c, interfaceIndex(c, i));
    s << " " << (iface ? ClassWorld::nameOf(iface) : "?");
  }
  s << "\n";
  for (uint32_t i = 0; i < c->fieldCount; i++) {
    FieldRec* f = fieldAt(c, i);
    uint32_t n, d;
    const uint8_t* name = cpUtf8(c, fieldNameIndex(f), &n);
    const uint8_t* desc = cpUtf8(c, fieldDescIndex(f), &d);
    s << " field " << std::string(reinterpret_cast<const char*>(name), n)
      << std::string(reinterpret_cast<const char*>(desc), d) << " flags "
      << (fieldFlags(f) & ~(FIELD_POOLED | FIELD_HAS_CONSTANT));
    if (fieldFlags(f) & ACC_STATIC) {
      uint32_t* v = fieldStaticStorage(f);
      s << " value " << v[0];
      if (fieldFlags(f) & FIELD_WIDE) s << "," << v[1];
    } else {
      s << " slot " << fieldSlot(f);
    }
    s << "\n";
  }
  s << " vtable " << c->vtableLength << " new " << c->newVirtualCount << " methods " << c->methodCount << ":";
  for (uint32_t i = 0; i < c->vtableLength; i++) s << " " << vtableEntry(c, i);
  s << "\n";
  for (uint32_t j = 0; j < c->methodCount; j++) {
    MethodRec* m = ownMethodAt(c, j);
    const uint8_t* code = methodCode(m);
    s << " method " << ClassWorld::methodName(c, m) << " flags " << (methodFlags(m) & ~METHOD_POOLED) << " shape "
      << methodShape(m) << " mask " << methodWideArgMask(m) << " code "
      << (code ? std::string(reinterpret_cast<const char*>(code), 8 + loadBE32(code + 4)).size() : 0) << "\n";
  }
  // The full index space ends the text, so any change in table order shows up as a mismatch.
  for (const std::string& m : ClassWorld::indexSpace(c)) s << " position " << m << "\n";
  return s.str();
}

}  // namespace

// Fixture for tests that read classes from an installed pool rather than from containers.
class ClassPoolTest : public ClassWorld {
 protected:
  // Builds a pool from the inputs and installs and activates it.
  void installPool(const std::vector<PoolClassInput>& in) {
    std::string error;
    ASSERT_TRUE(packBuildClassPool(in, &built, &error)) << error;
    ASSERT_FALSE(built.pool.empty());
    SetUp();  // the writer used the class tables; start clean
    // Installation and activation are separate steps, and both must succeed before any lookup.
    ASSERT_TRUE(installClassPool(built.pool.data(), uint32_t(built.pool.size())));
    ASSERT_TRUE(activateClassPool());
  }
  PoolBuildResult built;
};

TEST_F(ClassPoolTest, PooledClassesMatchTheirClassFiles) {
  std::vector<PoolClassInput> in = sampleClasses();
  std::map<std::string, std::string> fromFiles;
  // Each class is first loaded from its class file and described. Records are reset after each
  // load, so a failed load's pending exception does not carry into the next.
  for (auto& c : in) addClassFile(*base, c.name, c.bytes);
  for (auto& c : in) {
    ClassRec* r = tryLoad(c.name);
    if (r) fromFiles[c.name] = describe(r);
    classRuntimeResetRecords();
  }
  installPool(in);
  EXPECT_EQ(built.pooled, (std::vector<std::string>{"java/lang/Object", "zub/util/Runner", "zub/util/Base",
                                                    "zub/util/Derived"}));
  EXPECT_EQ(built.leftOver, (std::vector<std::string>{"Outsider", "DependsOnOutsider"}));
  // There is one warning per left-over class; the first one names the missing class Elsewhere.
  ASSERT_EQ(built.warnings.size(), 2u);
  EXPECT_NE(built.warnings[0].find("Elsewhere"), std::string::npos);
  for (const std::string& name : built.pooled) {
    // A lookup by name needs the caller to supply the nameHash of the same bytes.
    ClassRec* c = findPooledClass(reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size()),
                                  nameHash(name.data(), uint32_t(name.size())));
    ASSERT_NE(c, nullptr) << name << ": " << lastThrow.cls << " " << lastThrow.msg;
    EXPECT_TRUE(isPooled(c));
    EXPECT_EQ(describe(c), fromFiles[name]);
  }
}

TEST_F(ClassPoolTest, PooledReferencesResolveByIndex) {
  installPool(sampleClasses());
  ClassRec* derived = load("zub/util/Derived");
  ClassRec* baseClass = load("zub/util/Base");
  ASSERT_TRUE(derived && baseClass);
  EXPECT_TRUE(isPooled(derived));
  // The pool index kept in classFlags maps back to the same record, so a pooled class is built
  // once. Indexes start at 1: both 0 and 5 fall outside the four pooled classes.
  EXPECT_EQ(getPooledClass(derived->classFlags & CLASSFLAG_POOL_INDEX), derived) << "loaded once";
  EXPECT_EQ(getPooledClass(0), nullptr);
  EXPECT_EQ(getPooledClass(5), nullptr);
  // Each reference kind decodes to the member the class file names.
  ClassRec* owner = nullptr;
  // Each reference kind is resolved from the pool's index form. The field reference gives Base.x
  // at slot 0, and the method reference gives a class index and a table position.
  FieldRec* x = resolveFieldRef(derived, derivedFieldRef, &owner);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(owner, baseClass);
  EXPECT_EQ(fieldSlot(x), 0);
  uint16_t cls, pos;
  ASSERT_TRUE(pooledMethodRef(derived, derivedMethodRef, &cls, &pos));
  EXPECT_EQ(resolveClassRef(derived, cls), baseClass);
  // methodAt turns a position in Base's index space back into the method and its declaring class.
  MethodRec* m = methodAt(baseClass, pos, &owner);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(methodName(owner, m), "m(JI)J");
  ASSERT_TRUE(pooledMethodRef(derived, derivedArrayRef, &cls, &pos));
  EXPECT_EQ(resolveClassRef(derived, cls), nullptr) << "array classes are not pooled";
  EXPECT_STREQ(arrayMethods[pos].text, "clone()Ljava/lang/Object;");
  // The receiver is Derived, which inherits Base's implementation of Runner.run, so the owner is
  // Base.
  m = interfaceCall(derived, derivedIfaceRef, derived, &owner);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(owner, baseClass);
  EXPECT_EQ(methodName(owner, m), "run()V");
  // Statics: a long constant low word first in two consecutive slots.
  FieldRec* big = findField(baseClass, reinterpret_cast<const uint8_t*>("BIG"), 3, reinterpret_cast<const uint8_t*>("J"), 1, nullptr);
  ASSERT_NE(big, nullptr);
  // For a pooled static field, fieldSlot gives an index into the pool's shared static table.
  uint32_t slot = fieldSlot(big);
  EXPECT_EQ(classPool.staticTable[slot], 0x05060708u);
  EXPECT_EQ(classPool.staticTable[slot + 1], 0x01020304u);
  // Natives get a slot in the pool's native table.
  MethodRec* nat = lookupMethod(baseClass, "nat", "(I)I", false, nullptr);
  ASSERT_NE(nat, nullptr);
  EXPECT_LT(methodNativeSlot(nat), classPool.nativeCount);
}

// A class file with the same name as a pooled class is ignored: the loaded Base keeps its five
// pooled fields rather than the impostor's one.
TEST_F(ClassPoolTest, PooledClassesWinOverContainerClassFiles) {
  std::vector<PoolClassInput> in = sampleClasses();
  installPool(in);
  ClassFileBuilder impostor("zub/util/Base");
  impostor.fields = {{0, "only", "I"}};
  addClassFile(*base, "zub/util/Base", impostor.build());
  ClassRec* c = load("zub/util/Base");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(isPooled(c));
  EXPECT_EQ(c->fieldCount, 5);
  // A class the pool lacks still comes from the containers.
  ClassFileBuilder extra("Extra");
  addClassFile(*base, "Extra", extra.build());
  ClassRec* e = load("Extra");
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(isPooled(e));
  // A container class can extend a pooled one; Extra's superclass is the pooled Object.
  EXPECT_TRUE(isPooled(superclassOf(e)));
}

// The loop tries names K<i> until three share the same nameHash % 255, and so one bucket. Each of
// the three must be found by walking that bucket. A name Q<i> from the same bucket that was never
// pooled must walk to the end and return nullptr.
TEST_F(ClassPoolTest, SharedBucketsAreWalkedToTheEnd) {
  // Find three names that share a bucket.
  std::map<uint32_t, std::vector<std::string>> buckets;
  std::vector<std::string> same;
  for (int i = 0; same.empty(); i++) {
    std::string n = "K" + std::to_string(i);
    auto& v = buckets[nameHash(n.data(), uint32_t(n.size())) % 255];
    v.push_back(n);
    if (v.size() == 3) same = v;
  }
  std::vector<PoolClassInput> in{{"java/lang/Object", objectClass()}};
  for (auto& n : same) {
    ClassFileBuilder b(n);
    in.push_back({n, b.build()});
  }
  installPool(in);
  for (auto& n : same) {
    ClassRec* c = load(n);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(nameOf(c), n);
  }
  std::string missing;
  for (int i = 0; missing.empty(); i++) {
    std::string n = "Q" + std::to_string(i);
    if (nameHash(n.data(), uint32_t(n.size())) % 255 == nameHash(same[0].data(), uint32_t(same[0].size())) % 255)
      missing = n;
  }
  EXPECT_EQ(findPooledClass(reinterpret_cast<const uint8_t*>(missing.data()), uint32_t(missing.size()),
                            nameHash(missing.data(), uint32_t(missing.size()))), nullptr);
}

// The VM does not check pooled bytecode, so the packer refuses a pool with
// code that fails the bytecode or type check.
TEST_F(ClassPoolTest, UnverifiableCodeIsRefusedWhenPacking) {
  std::vector<PoolClassInput> in = sampleClasses();
  ClassFileBuilder bad("zub/util/IllTyped");
  // Bytecode 0x03 0xB0 pushes int 0 and returns it as a reference, so the verifier reports the
  // mismatch at offset 1.
  bad.methods = {{0x0009, "m", "()Ljava/lang/Object;", {0x03, 0xB0}}};
  in.push_back({bad.thisName, bad.build()});
  PoolBuildResult r;
  std::string error;
  EXPECT_FALSE(packBuildClassPool(in, &r, &error));
  EXPECT_EQ(error, "unverifiable code: zub/util/IllTyped.m - expected java/lang/Object (found int) at 1");
}

TEST_F(ClassPoolTest, MalformedPoolsAreRefusedOrFailCleanly) {
  std::vector<PoolClassInput> in = sampleClasses();
  std::string error;
  PoolBuildResult r;
  ASSERT_TRUE(packBuildClassPool(in, &r, &error));
  const std::vector<uint8_t> good = r.pool;
  // tryPool installs each damaged image and skips it if it is refused. Otherwise it builds every
  // class record: each must either describe fully or fail with a pending exception and an offset
  // in its table entry.
  auto tryPool = [&](const std::vector<uint8_t>& bytes) {
    SetUp();
    if (!installClassPool(bytes.data(), uint32_t(bytes.size()))) return;
    ASSERT_TRUE(activateClassPool());
    for (uint32_t k = 1; k <= classPool.classCount; k++) {
      // Records are reset per class, so an earlier failure's exception cannot satisfy the pending
      // check.
      classRuntimeResetRecords();
      ClassRec* c = getPooledClass(k);
      if (c) {
        describe(c);
      } else {
        EXPECT_TRUE(lastThrow.pending);
        EXPECT_EQ(classPool.classTable[k] & 1, 1u) << "a failed record gets its offset back";
      }
    }
  };
  // Header-level damage is refused outright.
  EXPECT_FALSE(installClassPool(good.data(), 15));
  std::vector<uint8_t> tooMany = good;
  tooMany[0] = 0xFF;
  tooMany[1] = 0x03;
  EXPECT_FALSE(installClassPool(tooMany.data(), uint32_t(tooMany.size())));
  // Every seventh prefix, and every third byte flipped with 0xA5, give a spread of damage without
  // trying every byte.
  for (size_t n = 0; n < good.size(); n += 7) tryPool(std::vector<uint8_t>(good.begin(), good.begin() + long(n)));
  for (size_t i = 0; i < good.size(); i += 3) {
    std::vector<uint8_t> bad = good;
    bad[i] ^= 0xA5;
    tryPool(bad);
  }
  // Leaves the tables clean for later tests, since the last tryPool may have left a damaged pool
  // installed.
  SetUp();
}

#include "tools/zubpack/class_file_info.h"

// Compact class files take their strings from a Utf8 pool shared by the whole container. The same
// four classes must describe identically whether read plainly or compacted.
TEST_F(ClassPoolTest, CompactClassFilesReadLikePlainOnes) {
  std::vector<PoolClassInput> in = sampleClasses();
  in.resize(4);  // the classes that load
  std::map<std::string, std::string> plain;
  for (auto& c : in) addClassFile(*base, c.name, c.bytes);
  for (auto& c : in) plain[c.name] = describe(load(c.name));

  SetUp();
  fakeContainers().clear();
  FakeContainer& compact = addContainer();
  UtfPoolBuilder strings;
  // The filler pushes the classes' own strings to high indexes in the shared pool.
  for (int i = 0; i < 20000; i++) strings.add("filler" + std::to_string(i));  // some long-form references
  for (auto& c : in) {
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(compactClassFile(c.bytes, &strings, &out, &error)) << error;
    // Compaction may add at most 7 bytes over the plain file.
    EXPECT_LT(out.size(), c.bytes.size() + 8);
    addClassFile(compact, c.name, out);
  }
  // The shared pool is attached after all classes are compacted, since each compaction may add
  // strings to it.
  compact.utfPool = strings.bytes();
  for (auto& c : in) {
    ClassRec* r = load(c.name);
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->stringTable, nullptr);
    EXPECT_EQ(describe(r), plain[c.name]);
  }
}

TEST(ZubpackClassFiles, ThisNameIsReadAndBrokenFilesAreReported) {
  ClassFileBuilder b("pkg/Named");
  std::vector<uint8_t> bytes = b.build();
  std::string name, error;
  ASSERT_TRUE(classFileThisName(bytes, &name, &error)) << error;
  EXPECT_EQ(name, "pkg/Named");
  // Cuts at 0, 9 and 12 bytes, and at 12 bytes short of the end, must each fail with a non-empty
  // error.
  for (size_t n : {size_t(0), size_t(9), size_t(12), bytes.size() - 12}) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(n));
    EXPECT_FALSE(classFileThisName(cut, &name, &error)) << n;
    EXPECT_FALSE(error.empty());
  }
}
