// The whole class library defined from its class files and from a pool built
// of them: every class has the same fields and slots, instance size, method
// order, virtual table and method index space either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/unit/class_test_world.h"
#include "tools/zubpack/class_file_info.h"
#include "tools/zubpack/pool_writer.h"

namespace fs = std::filesystem;

namespace {

// Gathers every .class file under the class library directory beside ZUB_LIB_DIR. A file whose
// class name cannot be read is reported through EXPECT but still added.
std::vector<PoolClassInput> classLibraryFiles() {
  std::vector<PoolClassInput> out;
  fs::path dir = fs::path(ZUB_LIB_DIR) / ".." / "classlib" / "classes";
  for (auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.path().extension() != ".class") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name, error;
    EXPECT_TRUE(classFileThisName(bytes, &name, &error)) << e.path() << ": " << error;
    out.push_back({name, bytes});
  }
  return out;
}

// Everything about a class's layout, as text.
std::vector<std::string> layoutOf(const ClassRec* c) {
  // Adds instance words and the new-virtual count to the index space. Then for each field it adds
  // name:desc, the flags' low twelve bits and, for instance fields only, the slot.
  std::vector<std::string> out = ClassWorld::indexSpace(c);
  out.push_back("words " + std::to_string(c->instanceWords) + " new " + std::to_string(c->newVirtualCount));
  for (uint32_t i = 0; i < c->fieldCount; i++) {
    const FieldRec* f = fieldAt(c, i);
    uint32_t n, d;
    const uint8_t* name = cpUtf8(c, fieldNameIndex(f), &n);
    const uint8_t* desc = cpUtf8(c, fieldDescIndex(f), &d);
    out.push_back(std::string(reinterpret_cast<const char*>(name), n) + ":" +
                  std::string(reinterpret_cast<const char*>(desc), d) + " flags " +
                  std::to_string(fieldFlags(f) & 0x0FFF) +
                  ((fieldFlags(f) & ACC_STATIC) ? "" : " slot " + std::to_string(fieldSlot(f))));
  }
  return out;
}

class ClassLibraryPool : public ClassWorld {};

// The class count check keeps a wrong or empty directory from making the comparison vacuous. Phase
// one loads from files in one fresh container, and phase two reloads everything from a pool built
// of the same bytes.
TEST_F(ClassLibraryPool, EveryClassHasTheSameLayoutFromPoolAndFromItsFile) {
  std::vector<PoolClassInput> classes = classLibraryFiles();
  ASSERT_GT(classes.size(), 100u);
  fakeContainers().clear();
  base = &addContainer();
  for (auto& c : classes) addClassFile(*base, c.name, c.bytes);

  std::map<std::string, std::vector<std::string>> fromFiles;
  for (auto& c : classes) {
    ClassRec* r = load(c.name);
    ASSERT_NE(r, nullptr);
    fromFiles[c.name] = layoutOf(r);
  }

  PoolBuildResult built;
  std::string error;
  ASSERT_TRUE(packBuildClassPool(classes, &built, &error)) << error;
  // warnings may be empty, so front() is only called when it has entries.
  EXPECT_TRUE(built.leftOver.empty()) << (built.warnings.empty() ? "" : built.warnings.front());
  ClassWorld::SetUp();
  // SetUp recreates containers, and clearing them makes every load come from the pool.
  fakeContainers().clear();
  ASSERT_TRUE(installClassPool(built.pool.data(), uint32_t(built.pool.size())));
  ASSERT_TRUE(activateClassPool());
  for (auto& c : classes) {
    ClassRec* r = load(c.name);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(isPooled(r)) << c.name;
    EXPECT_EQ(layoutOf(r), fromFiles[c.name]) << c.name;
  }
}

}  // namespace
