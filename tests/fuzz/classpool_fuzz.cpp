// Fuzz target: class pools through install, activation and the definition
// of every pooled class, then every lookup over the classes defined.
#include "tests/fuzz/class_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    platArenaInit();
    ready = true;
  }
  if (size > 1 << 20) return 0;
  // The pool is used in place and must stay put while it is current.
  std::vector<uint8_t> pool(data, data + size);
  ClassMemoryMark mark = classMemoryMark();
  if (installClassPool(pool.data(), uint32_t(pool.size())) && activateClassPool()) {
    for (uint32_t k = 1; k <= classPool.classCount; k++) {
      ClassRec* c = getPooledClass(k);
      classClearException();
      if (c) walkClass(c);
    }
  }
  resetClassTables();
  resetStringCache();
  resetClassPool();
  classMemoryRewind(mark);
  return 0;
}
