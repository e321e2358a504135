// File-stream benchmark (not a test): sequential write and read of a file
// through the zub/io/RandomAccessFile natives, called directly (the cost of
// the VM's file path without the interpreter). Usage: io_bench FILE [MB]
// [CHUNK_KB]. Prints MB/s for writing and reading.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/memory.h"
#include "platform/text.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/container.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/natives/io/random_access_file.h"
#include "vm/startup/core_classes.h"
#include "vm/startup/subsystems.h"

// Each native takes a pointer to its result word and a pointer to its argument words, filled here
// in the argument order it reads.
Var* randomAccessFileCreate(Var*, Var*);
Var* randomAccessFileNativeWrite(Var*, Var*);
Var* randomAccessFileNativeRead(Var*, Var*);
Var* randomAccessFileClose(Var*, Var*);

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The object is passed as word 0, then the path as a string, then the mode. A nonzero result word
// counts as success; on failure 0 is returned in place of the object.
ObjHandle openFile(ClassRec* cls, const char* path, int mode) {
  ObjHandle raf = newObject(cls);
  pushNativeRef(raf);
  ObjHandle name = newStringFromUtf8(int32_t(std::strlen(path)), reinterpret_cast<const uint8_t*>(path));
  Var args[3] = {raf, name, Var(mode)}, r = 0;
  randomAccessFileCreate(&r, args);
  return r ? raf : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: io_bench FILE [MB] [CHUNK_KB]\n");
    return 2;
  }
  const char* path = argv[1];
  int64_t megabytes = argc > 2 ? std::atoll(argv[2]) : 256;
  // The chunk is given in KiB; the default of 64 gives 65536 bytes per native call.
  int32_t chunk = (argc > 3 ? std::atoi(argv[3]) : 64) * 1024;
  platArenaInit();
  std::string lib = std::string(ZUB_LIB_DIR) + "/zub.zub";
  if (!mapContainerFile(platFromUtf8(lib), false) || !memoryInit(10000, 400, 500000, 8 << 20, 64u << 20)) {
    std::fprintf(stderr, "io_bench: the class library could not be brought up\n");
    return 1;
  }
  startupActivateClassPool();
  coreClasses.object = startupLoadClass("java/lang/Object");
  coreClasses.string = startupLoadClass("java/lang/String");
  coreClasses.outOfMemoryError = startupLoadClass("java/lang/OutOfMemoryError");
  startupSetOutOfMemoryClass(coreClasses.outOfMemoryError);
  ClassRec* rafClass = startupLoadClass("zub/io/RandomAccessFile");
  // A single byte array serves both the writes and the reads. It is filled with i * 31 cut to a
  // byte.
  ObjHandle buffer = newArray(TYPE_BYTE, chunk);
  pushNativeRef(buffer);
  for (int32_t i = 0; i < chunk; i++) arrayData(handleToPointer(buffer))[i] = uint8_t(i * 31);
  // For example, the default 256 MB gives 268435456 bytes.
  int64_t total = megabytes << 20;

  ObjHandle out = rafClass ? openFile(rafClass, path, RAF_CREATE) : 0;
  if (!out) {
    std::fprintf(stderr, "io_bench: cannot create %s\n", path);
    return 1;
  }
  Clock::time_point t0 = Clock::now();
  // Whole chunks are written while done < total, so a total that is not a multiple of the chunk is
  // overshot. For example, 1 MB with 3 KiB chunks takes 342 chunks, which is 1050624 bytes, and
  // then the read total no longer matches.
  for (int64_t done = 0; done < total; done += chunk) {
    Var args[4] = {out, buffer, 0, Var(chunk)}, r;
    randomAccessFileNativeWrite(&r, args);
  }
  // Closing falls inside the write timing, while the close after reading falls outside the read
  // timing.
  Var closeArgs[1] = {out}, r;
  randomAccessFileClose(&r, closeArgs);
  double writeSeconds = secondsSince(t0);

  ObjHandle in = openFile(rafClass, path, RAF_READ_ONLY);
  if (!in) {
    std::fprintf(stderr, "io_bench: cannot open %s\n", path);
    return 1;
  }
  t0 = Clock::now();
  int64_t read = 0;
  for (;;) {
    Var args[5] = {in, buffer, 0, Var(chunk), 0};
    randomAccessFileNativeRead(&r, args);
    // A result of zero or below ends the loop, so end of file and a failed read both stop it.
    if (int32_t(r) <= 0) break;
    read += int32_t(r);
  }
  double readSeconds = secondsSince(t0);
  closeArgs[0] = in;
  randomAccessFileClose(&r, closeArgs);
  std::printf("natives  write %8.1f MB/s  read %8.1f MB/s  (%lld MB, %d KiB chunks, %lld bytes read)\n",
              double(megabytes) / writeSeconds, double(megabytes) / readSeconds, static_cast<long long>(megabytes),
              chunk / 1024, static_cast<long long>(read));
  // The exit status is 0 only when the bytes read back equal the requested total.
  return read == total ? 0 : 1;
}
