// Core-native benchmark (not a test): Convert.formatDouble and parseDouble
// per call, Utils.sort of 1 000 000 ints against std::sort, and modular
// exponentiation of 2048-bit numbers (MPN.native_modPow) per call. Prints one
// line per measurement; bench/lang_natives.sh puts the JDK's modPow beside it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "platform/memory.h"
#include "vm/exec/native.h"
#include "vm/memory/gc.h"
#include "vm/memory/heap.h"
#include "vm/memory/memory_runtime.h"

// Each native takes a pointer to its result words and a pointer to its argument words, filled
// below in the order each one reads.
Var* convertFormatDouble(Var*, Var*);
Var* convertParseDouble(Var*, Var*);
Var* utilsSort(Var*, Var*);
Var* mpnNativeModPow(Var*, Var*);

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A class of `words` instance words (the MPN layout needs two).
ClassRec* makeClass(uint16_t words) {
  // Every call commits the same block and returns a zeroed record at its start, so only one class
  // made this way exists at a time; main calls it once.
  static uint8_t* memory = static_cast<uint8_t*>(platVirtualReserve(65536));
  platVirtualCommit(memory, 65536);
  auto* c = reinterpret_cast<ClassRec*>(memory);
  std::memset(c, 0, sizeof(ClassRec));
  c->accessFlags = ACC_PUBLIC;
  c->instanceWords = words;
  return c;
}

// Splits the double's bits into two words, low word first. For example, 1.5 has the bits
// 0x3FF8000000000000, which gives slots[0] = 0 and slots[1] = 0x3FF80000.
void putDouble(Var* slots, double v) {
  uint64_t b;
  std::memcpy(&b, &v, 8);
  slots[0] = uint32_t(b);
  slots[1] = uint32_t(b >> 32);
}

void formatAndParse() {
  const double values[] = {1.5, 0.1, 1.0 / 3, 123456.789, -2.5e-7, 6.02214076e23, 42.0, 3.14159265358979};
  ObjHandle chars = newArray(TYPE_CHAR, 64);
  addGlobalRef(chars);
  const int n = 1000000;
  Var r[1];
  // The double goes in words 0 and 1, and the shared 64-char array in word 2; each call reuses
  // that array and the same args.
  Var args[5] = {0, 0, chars, 0, 0};
  auto start = Clock::now();
  for (int i = 0; i < n; i++) {
    putDouble(args, values[i & 7]);
    convertFormatDouble(r, args);
  }
  double s = secondsSince(start);
  std::printf("Convert.formatDouble: %.0f ns per call\n", s / n * 1e9);

  const char* texts[] = {"1.5", "0.1", "0.333333333333", "123456.789", "-2.5e-7", "6.02214076E23", "42", "3.14159265358979"};
  std::vector<ObjHandle> arrays;
  for (const char* t : texts) {
    ObjHandle a = newArray(TYPE_CHAR, int32_t(std::strlen(t)));
    // Each ASCII byte is written as one UTF-16 code unit of the char array.
    for (size_t k = 0; t[k]; k++) reinterpret_cast<char16_t*>(arrayData(handleToPointer(a)))[k] = char16_t(t[k]);
    addGlobalRef(a);
    arrays.push_back(a);
  }
  start = Clock::now();
  for (int i = 0; i < n; i++) {
    // Each call passes the array, a start of 0 and the text's length; i & 7 cycles through the
    // eight texts, as it cycles the values above.
    Var pargs[3] = {arrays[size_t(i & 7)], 0, Var(std::strlen(texts[i & 7]))};
    convertParseDouble(r, pargs);
  }
  s = secondsSince(start);
  std::printf("Convert.parseDouble: %.0f ns per call\n", s / n * 1e9);
}

void sortInts() {
  const int n = 1000000;
  std::mt19937 rng(1);
  std::vector<int32_t> data(static_cast<size_t>(n));
  // The same seeded values are copied into the VM array and kept in data, so that Utils.sort and
  // std::sort get identical input.
  for (int32_t& x : data) x = int32_t(rng());
  ObjHandle a = newArray(TYPE_INT, n);
  addGlobalRef(a);
  std::memcpy(arrayData(handleToPointer(a)), data.data(), size_t(n) * 4);
  Var r[1];
  Var args[4] = {a, Var(n), 0, 0};
  auto start = Clock::now();
  utilsSort(r, args);
  double ours = secondsSince(start);
  start = Clock::now();
  std::sort(data.begin(), data.end());
  double theirs = secondsSince(start);
  // The memcmp checks that both sorts agree, and the result is shown in the printed line.
  bool same = std::memcmp(arrayData(handleToPointer(a)), data.data(), size_t(n) * 4) == 0;
  std::printf("Utils.sort of %d ints: %.1f ms; std::sort %.1f ms; ratio %.2f%s\n", n, ours * 1000, theirs * 1000,
              ours / theirs, same ? "" : " (RESULTS DIFFER)");
}

// Builds an object whose word 1 holds an int array of the given words and whose word 2 holds their
// count, the two instance words makeClass(2) provides.
ObjHandle mpnOf(ClassRec* cls, const std::vector<uint32_t>& w) {
  ObjHandle arr = newArray(TYPE_INT, int32_t(w.size()));
  addGlobalRef(arr);
  std::memcpy(arrayData(handleToPointer(arr)), w.data(), w.size() * 4);
  ObjHandle o = newObject(cls);
  addGlobalRef(o);
  handleToPointer(o)[1] = arr;
  handleToPointer(o)[2] = uint32_t(w.size());
  return o;
}

void modPow2048(ClassRec* mpnClass) {
  std::mt19937 rng(2);
  auto random2048 = [&]() {
    std::vector<uint32_t> w(65, 0);  // 64 limbs of magnitude and a zero sign word
    for (int i = 0; i < 64; i++) w[size_t(i)] = rng();
    // Setting the top bit of limb 63 makes the magnitude a full 64 * 32 = 2048 bits.
    w[63] |= 0x80000000u;
    return w;
  };
  std::vector<uint32_t> modulus = random2048();
  // Setting the low bit makes the modulus odd.
  modulus[0] |= 1;
  std::vector<uint32_t> base = random2048(), exponent = random2048();
  ObjHandle m = mpnOf(mpnClass, modulus), e = mpnOf(mpnClass, exponent);
  const int calls = 5;
  auto start = Clock::now();
  for (int i = 0; i < calls; i++) {
    // A fresh base object is built inside the timed loop, so its allocation is counted in each
    // call's time.
    ObjHandle b = mpnOf(mpnClass, base);
    Var args[3] = {b, e, m};
    Var r[1];
    mpnNativeModPow(r, args);
  }
  double s = secondsSince(start);
  std::printf("MPN.native_modPow, 2048-bit base, exponent and modulus: %.1f ms per call\n", s / calls * 1000);
}

}  // namespace

int main() {
  if (!platArenaInit()) {
    std::fprintf(stderr, "no arena\n");
    return 1;
  }
  ClassRec* mpnClass = makeClass(2);
  // The class record is made before memory is initialised, and the heap is torn down only after
  // all three measurements.
  initMemory(10000, 400, 32u << 20, 256u << 20);
  formatAndParse();
  sortInts();
  modPow2048(mpnClass);
  teardownMemory();
  resetMemoryRuntime();
  return 0;
}
