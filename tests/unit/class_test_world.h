// A clean class world for each class-loading test: empty class tables, no
// pool, stand-in runtime services, and a fake set of containers whose
// entries the class finder sees in order.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "vm/classes/class_constants.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_reader.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"
#include "tests/unit/class_file_builder.h"

struct FakeContainer {
  std::map<std::string, std::vector<uint8_t>> entries;
  std::vector<uint8_t> utfPool;  // empty: none
};

inline std::deque<FakeContainer>& fakeContainers() {
  static std::deque<FakeContainer> c;
  return c;
}

inline const uint8_t* fakeFindEntry(const char* name, uint32_t n, uint32_t* length, const uint8_t** pool,
                                    uint32_t* poolLength) {
  std::string key(name, n);
  for (auto& c : fakeContainers()) {
    auto it = c.entries.find(key);
    if (it == c.entries.end()) continue;
    *length = uint32_t(it->second.size());
    *pool = c.utfPool.empty() ? nullptr : c.utfPool.data();
    *poolLength = uint32_t(c.utfPool.size());
    return it->second.data();
  }
  return nullptr;
}

// Puts class files into a new fake container (images must outlive the test
// world, so containers are only dropped at the next reset).
inline FakeContainer& addContainer() {
  fakeContainers().emplace_back();
  return fakeContainers().back();
}
inline void addClassFile(FakeContainer& c, const std::string& name, const std::vector<uint8_t>& bytes) {
  c.entries[name + ".class"] = bytes;
}

inline std::vector<uint8_t> objectClass() {
  ClassFileBuilder b("java/lang/Object");
  b.superName = "";
  b.methods.push_back({0x0001, "<init>", "()V", {0xB1}});
  b.methods.push_back({0x0001, "hashCode", "()I", {}});
  b.methods.push_back({0x0001, "toString", "()Ljava/lang/String;", {}});
  return b.build();
}

class ClassWorld : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(platArenaInit());
    resetClassTables();
    resetClassPool();
    resetStringCache();
    classRuntime = {};
    classRuntime.findContainerEntry = fakeFindEntry;
    classRuntimeResetRecords();
    fakeContainers().clear();
    base = &addContainer();
    addClassFile(*base, "java/lang/Object", objectClass());
  }
  // Loads a class by name (no loader) and expects success.
  ClassRec* load(const std::string& name) {
    ClassRec* c = findClass(reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size()), 0);
    EXPECT_NE(c, nullptr) << name << ": " << lastThrow.cls << " " << lastThrow.msg;
    return c;
  }
  ClassRec* tryLoad(const std::string& name) {
    return findClass(reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size()), 0);
  }
  // Defines bytes directly under a name.
  ClassRec* define(const std::string& name, const std::vector<uint8_t>& bytes, ObjHandle loader = 0) {
    keep.push_back(bytes);
    return defineClassImage(reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size()), loader,
                            keep.back().data(), uint32_t(keep.back().size()), loader != 0, nullptr);
  }
  static std::string nameOf(const ClassRec* c) {
    uint32_t n;
    const uint8_t* s = className(c, &n);
    return std::string(reinterpret_cast<const char*>(s), n);
  }
  static std::string methodName(const ClassRec* owner, const MethodRec* m) {
    uint32_t n, d;
    const uint8_t* s = cpUtf8(owner, methodNameIndex(m), &n);
    const uint8_t* t = cpUtf8(owner, methodDescIndex(m), &d);
    return std::string(reinterpret_cast<const char*>(s), n) + std::string(reinterpret_cast<const char*>(t), d);
  }
  // The names of a class's method index space, in position order.
  static std::vector<std::string> indexSpace(const ClassRec* c) {
    std::vector<std::string> out;
    for (uint32_t p = 0; p < uint32_t(c->vtableLength) + c->methodCount; p++) {
      ClassRec* owner = nullptr;
      MethodRec* m = methodAt(c, p, &owner);
      out.push_back(m ? nameOf(owner) + "." + methodName(owner, m) : "?");
    }
    return out;
  }
  FakeContainer* base = nullptr;
  std::deque<std::vector<uint8_t>> keep;
};
