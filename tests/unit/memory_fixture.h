// Shared fixture of the object-memory tests: a fresh heap per test, fake
// class records carved from the VM arena (even addresses below 4 GiB, as
// real ones are), a root list standing in for the interpreter's stacks, and
// a collection helper that verifies the heap after every collection.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"
#include "vm/startup/vm_state.h"

// Bump allocation of fake class records in one arena range kept for the
// whole test run.
inline void* testClassMemory(size_t bytes) {
  static uint8_t* base = nullptr;
  static size_t used = 0, size = 0;
  if (!base) {
    size = 4 * 1024 * 1024;
    base = static_cast<uint8_t*>(platVirtualReserve(size));
    if (!base || !platVirtualCommit(base, size)) return nullptr;
  }
  bytes = (bytes + 15) & ~size_t(15);
  if (used + bytes > size) return nullptr;
  void* p = base + used;
  used += bytes;
  std::memset(p, 0, bytes);
  return p;
}

// A class record with the given instance words; superclasses (outermost
// first) are optional.
inline ClassRec* makeClass(uint16_t instanceWords, uint16_t classFlags = 0, ClassHookFn hook = nullptr,
                           ObjHandle loader = 0, uint16_t accessFlags = ACC_PUBLIC,
                           std::vector<ClassRec*> supers = {}) {
  auto* c = static_cast<ClassRec*>(testClassMemory(sizeof(ClassRec)));
  c->accessFlags = accessFlags;
  c->instanceWords = instanceWords;
  c->classFlags = classFlags;
  c->hook = hook;
  c->loader = loader;
  c->depth = uint16_t(supers.size());
  if (!supers.empty()) {
    c->superChain = static_cast<ClassRec**>(testClassMemory(supers.size() * sizeof(ClassRec*)));
    for (size_t i = 0; i < supers.size(); i++) c->superChain[i] = supers[i];
  }
  return c;
}

// Roots that the test holds, scanned like an interpreter stack.
inline std::vector<uint32_t>& testRoots() {
  static std::vector<uint32_t> roots;
  return roots;
}
inline void scanTestRoots(RootVisitFn visit) {
  for (uint32_t v : testRoots()) visit(v);
}

class MemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetMemoryRuntime();
    startup.vmError = 0;
    testRoots().clear();
    ASSERT_TRUE(initMemory(10000, 100, initialHeap(), reservation()));
    heap.gcStress = false;
    heap.verifyEachCollection = true;  // also the collections that allocation starts
    objectCls = makeClass(0);
    stringCls = makeClass(1, 0, nullptr, 0, ACC_PUBLIC | ACC_FINAL);
    oomCls = makeClass(2, CLASSFLAG_THROWABLE);
    weakRefCls = makeClass(1);
    weakSetCls = makeClass(2);
    registerCoreClasses(objectCls, stringCls, oomCls, weakRefCls, weakSetCls);
    addRootScanner(scanTestRoots);
  }
  void TearDown() override {
    std::string first;
    EXPECT_EQ(collectionVerifyFailures(&first), 0u) << "first failure: " << first;
    teardownMemory();
    resetMemoryRuntime();
    testRoots().clear();
  }
  virtual uint64_t initialHeap() { return 32000; }
  virtual uint64_t reservation() { return 4194304; }

  // A full collection followed by the heap verifier.
  void collect() {
    collectGarbage();
    std::string message;
    ASSERT_TRUE(verifyHeap(&message)) << message;
  }
  // Free bytes between the objects and the table.
  static uint64_t freeBytes() { return uint64_t(heap.heapSize) - heap.heapUsed - 12ull * heap.entryCount; }

  ClassRec* objectCls = nullptr;
  ClassRec* stringCls = nullptr;
  ClassRec* oomCls = nullptr;
  ClassRec* weakRefCls = nullptr;
  ClassRec* weakSetCls = nullptr;
};
