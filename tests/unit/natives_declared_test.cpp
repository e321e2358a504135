// Every native the class library declares (classlib/natives.txt) is
// accounted for: a built-in one is in the generated native table or named
// in classlib/natives_pending.txt with the issue that will bind it; one the
// registry extension supplies is exported by libzubx_registry.so. The
// pending list only shrinks: a native bound since it was listed fails here
// until its line goes.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "vm/exec/native_table.h"

namespace {

enum Section { NONE, BUILTIN, NO_BUILTIN, PROJECT, REGISTRY };

struct Declared {
  std::string name;  // class.method(descriptor)
  Section section;
};

// The entries of natives.txt with the section each stands in (the section
// headers are the comment lines that open each block).
std::vector<Declared> readDeclared() {
  std::ifstream in(std::string(ZUB_SOURCE_DIR) + "/classlib/natives.txt");
  std::vector<Declared> out;
  Section section = NONE;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("# Built-in natives", 0) == 0) section = BUILTIN;
    else if (line.rfind("# Declared natives with no built-in", 0) == 0) section = NO_BUILTIN;
    else if (line.rfind("# The project's additions", 0) == 0) section = PROJECT;
    else if (line.rfind("# Natives of the zubx_registry", 0) == 0) section = REGISTRY;
    if (line.empty() || line[0] == '#') continue;
    out.push_back({line.substr(0, line.find(' ')), section});
  }
  return out;
}

// natives_pending.txt: native -> the issue named on its line.
std::map<std::string, int> readPending() {
  std::ifstream in(std::string(ZUB_SOURCE_DIR) + "/classlib/natives_pending.txt");
  std::map<std::string, int> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::string name = line.substr(0, line.find(' '));
    size_t at = line.find("# issue ");
    out[name] = at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 8);
  }
  return out;
}

bool isBuiltin(const std::string& native) {
  size_t dot = native.find('.'), paren = native.find('(');
  if (dot == std::string::npos || paren == std::string::npos || paren < dot) return false;
  auto u = reinterpret_cast<const uint8_t*>(native.data());
  return findBuiltinNative(u, uint32_t(dot), u + dot + 1, uint32_t(paren - dot - 1), u + paren,
                           uint32_t(native.size() - paren)) != nullptr;
}

TEST(NativesDeclared, EveryBuiltinNativeIsBoundOrPendingWithItsIssue) {
  std::vector<Declared> declared = readDeclared();
  std::map<std::string, int> pending = readPending();
  ASSERT_GT(declared.size(), 300u);
  std::set<std::string> builtinSection;
  for (const Declared& d : declared) {
    if (d.section != BUILTIN && d.section != PROJECT) continue;
    builtinSection.insert(d.name);
    bool bound = isBuiltin(d.name);
    auto p = pending.find(d.name);
    if (p == pending.end()) {
      EXPECT_TRUE(bound) << d.name << " is declared, not bound and not in classlib/natives_pending.txt";
    } else {
      EXPECT_FALSE(bound) << d.name << " is bound now: remove it from classlib/natives_pending.txt";
      EXPECT_GT(p->second, 16) << d.name << " names no issue in classlib/natives_pending.txt";
    }
  }
  for (const auto& p : pending)
    EXPECT_TRUE(builtinSection.count(p.first)) << p.first << " in natives_pending.txt is no declared built-in native";
}

TEST(NativesDeclared, RegistryNativesAreExportedByTheExtension) {
  // Kept mapped after dlclose: what its start-up allocated stays reachable for the leak checker.
  void* lib = dlopen((std::string(ZUB_LIB_DIR) + "/libzubx_registry.so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  ASSERT_NE(lib, nullptr) << dlerror();
  int checked = 0;
  for (const Declared& d : readDeclared()) {
    if (d.section != REGISTRY) continue;
    // Export name: the class with '/' as '_', '_', the method name.
    std::string cls = d.name.substr(0, d.name.find('.'));
    std::string method = d.name.substr(cls.size() + 1, d.name.find('(') - cls.size() - 1);
    for (char& c : cls)
      if (c == '/') c = '_';
    bool exported = dlsym(lib, (cls + "_" + method).c_str()) != nullptr;
    // The remote keys have no implementation on any host.
    bool remote = cls == "zubx_registry_RemoteRegistryKey";
    EXPECT_EQ(exported, !remote) << d.name;
    checked++;
  }
  EXPECT_GT(checked, 10);
  dlclose(lib);
}

}  // namespace
