// Fuzz target: class files through the class definer (no loader and with a
// loader), then every lookup over the class if it was accepted.
#include "tests/fuzz/class_fuzz_common.h"
#include "tests/unit/class_file_builder.h"
#include "tools/zubpack/class_file_info.h"
#include "vm/classes/class_reader.h"

#include <string>
#include <vector>

// Bytes of a minimal java/lang/Object, built on the first input and kept for the whole run, since
// serveObject hands out a pointer into them.
static std::vector<uint8_t> objectBytes;

// Answers class lookups: only the exact name java/lang/Object.class is served, with no pool; any
// other name gets null.
static const uint8_t* serveObject(const char* name, uint32_t n, uint32_t* length, const uint8_t** pool,
                                  uint32_t* poolLength) {
  if (std::string(name, n) != "java/lang/Object.class") return nullptr;
  *length = uint32_t(objectBytes.size());
  *pool = nullptr;
  *poolLength = 0;
  return objectBytes.data();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = false;
  if (!ready) {
    platArenaInit();
    ClassFileBuilder b("java/lang/Object");
    // An empty super name gives Object no superclass.
    b.superName = "";
    b.methods.push_back({0x0001, "<init>", "()V", {0xB1}});
    b.methods.push_back({0x0001, "toString", "()Ljava/lang/String;", {0x01, 0xB0}});
    objectBytes = b.build();
    classRuntime.findContainerEntry = serveObject;
    ready = true;
  }
  if (size > 1 << 20) return 0;
  // Everything the class code allocates for this input is rewound at the end, so inputs do not
  // pile up in class memory.
  ClassMemoryMark mark = classMemoryMark();
  std::vector<uint8_t> bytes(data, data + size);
  std::string name, error;
  // When the bytes do not yield their own class name, the class is asked for as Fuzz.
  if (!classFileThisName(bytes, &name, &error)) name = "Fuzz";
  // Each input is defined twice, without a loader and with the handle 100001; resetting the tables
  // and string cache after each pass lets the second pass define the same name afresh.
  for (ObjHandle loader : {ObjHandle(0), ObjHandle(100001)}) {
    ClassRec* c = defineClassImage(reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size()), loader,
                                   bytes.data(), uint32_t(bytes.size()), loader != 0, nullptr);
    classClearException();
    if (c) walkClass(c);
    resetClassTables();
    resetStringCache();
  }
  classMemoryRewind(mark);
  return 0;
}
