// A fixture for the file and stream natives: the class library up and a
// fresh temporary directory (removed afterwards), plus helpers that build
// argument objects and read results.
#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/unit/classlib_fixture.h"
#include "vm/classes/class_finder.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/gc.h"
#include "vm/memory/strings.h"

inline void ioRemoveTree(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    chmod(path.c_str(), 0700);
    if (DIR* d = opendir(path.c_str())) {
      while (struct dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") ioRemoveTree(path + "/" + n);
      }
      closedir(d);
    }
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

struct IoTest : ClasslibTest {
  std::string dir;  // the test's own temporary directory

  void SetUp() override {
    ClasslibTest::SetUp();
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/zub_io_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    ioRemoveTree(dir);
    ClasslibTest::TearDown();
  }

  std::string path(const std::string& name) const { return dir + "/" + name; }

  static void writeFile(const std::string& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  static ClassRec* cls(const char* name) {
    return findClass(reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)), 0);
  }
  // Objects a test makes are kept alive (global references, released with
  // the heap), as the operand stack keeps a native's arguments alive.
  static ObjHandle kept(ObjHandle h) {
    addGlobalRef(h);
    return h;
  }
  static ObjHandle str(const std::string& s) {
    return kept(newStringFromUtf8(int32_t(s.size()), reinterpret_cast<const uint8_t*>(s.data())));
  }
  static std::string text(ObjHandle s) {
    if (s == 0) return "<null>";
    uint32_t n = 0;
    uint8_t* b = stringToUtf8(s, nullptr, false, &n);
    return std::string(reinterpret_cast<char*>(b), n);
  }
  static ObjHandle instance(const char* className) {
    ClassRec* c = cls(className);
    EXPECT_NE(c, nullptr) << className;
    return c ? kept(newObject(c)) : 0;
  }
  static ObjHandle bytes(const std::string& content) {
    ObjHandle a = kept(newArray(TYPE_BYTE, int32_t(content.size())));
    std::memcpy(arrayData(handleToPointer(a)), content.data(), content.size());
    return a;
  }
  static ObjHandle bytes(int32_t n) { return kept(newArray(TYPE_BYTE, n)); }
  static std::string arrayText(ObjHandle a, int32_t from, int32_t n) {
    return std::string(reinterpret_cast<char*>(arrayData(handleToPointer(a))) + from, size_t(n));
  }
  static uint32_t& field(ObjHandle h, int slot) { return handleToPointer(h)[slot + 1]; }

  // The pending exception's class name check and message; clears it.
  static bool takeException(const char* className, std::string* message = nullptr) {
    ObjHandle ex = interp.pendingException;
    if (!ex) return false;
    interp.pendingException = 0;
    if (message) *message = text(handleToPointer(ex)[1]);
    return classOf(handleToPointer(ex)) == cls(className);
  }
};
