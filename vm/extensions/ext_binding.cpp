// Binding native methods to the exports of extension libraries at their
// first call, and calling them in the extended convention.
//
// The plain convention is the built-in natives' own, so a plain hit is
// simply stored in the method's native slot. An extended hit needs its
// arguments converted and its result narrowed by the method's descriptor,
// so the method is remembered in a table of its own and the interpreter is
// handed extCallExtended, which picks up the method bound just before (the
// interpreter calls the function bindNative returns at once, before
// anything else can bind). The argument slots live on the machine stack of
// each call, so a native that calls back into bytecode, and through it into
// another extended native, keeps its own slots.
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/module.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_pool.h"
#include "vm/classes/class_table.h"
#include "vm/exec/exec_internal.h"
#include "vm/exec/frames.h"
#include "vm/exec/native.h"
#include "vm/extensions/extensions.h"

const std::vector<PlatModule>& extLoadedExtensions();

namespace {

struct ExtendedBinding {
  void* function;
  const ClassRec* owner;  // to tell a reused method record from the one bound
  uint16_t nameIndex;
  uint16_t descIndex;
};

std::unordered_map<const MethodRec*, ExtendedBinding>& extendedBindings() {
  static auto* m = new std::unordered_map<const MethodRec*, ExtendedBinding>;
  return *m;
}

// The extended native about to be called (set by extBindNative).
struct PendingCall {
  MethodRec* method = nullptr;
  ClassRec* cls = nullptr;
  void* function = nullptr;
};
PendingCall pendingCall;

// Stores a plain native in the method's native slot.
void storeNativeSlot(MethodRec* m, void* fn) {
  if (methodFlags(m) & METHOD_POOLED) {
    uint32_t slot = methodNativeSlot(m);
    if (slot < classPool.nativeCount) classPool.nativeTable[slot] = fn;
  } else {
    m->code = static_cast<const uint8_t*>(fn);
  }
}

// The return-type letter of a method's descriptor ('V' when unreadable).
char returnLetter(const MethodRec* m, ClassRec* owner) {
  uint32_t n = 0;
  const uint8_t* d = owner ? cpUtf8(owner, methodDescIndex(m), &n) : nullptr;
  for (uint32_t i = 0; d && i + 1 < n; i++)
    if (d[i] == ')') return char(d[i + 1]);
  return 'V';
}

}  // namespace

bool extExportNames(const uint8_t* cls, uint32_t clsLength, const uint8_t* name, uint32_t nameLength,
                    std::string out[3]) {
  if (std::memchr(cls, 0, clsLength) || std::memchr(name, 0, nameLength)) return false;
  std::string c(reinterpret_cast<const char*>(cls), clsLength);
  for (char& ch : c)
    if (ch == '/') ch = '_';
  std::string n(reinterpret_cast<const char*>(name), nameLength);
  out[0] = "Zni_" + c + "_" + n;
  out[1] = c + "_" + n;
  out[2] = n;
  return true;
}

Var* extCallExtended(Var* result, Var* args);

// Forgets the extended bindings (the extensions are released at shutdown).
void extForgetBindings() {
  extendedBindings().clear();
  pendingCall = {};
}

void* extBindNative(MethodRec* m, ClassRec* cls) {
  ClassRec* owner = methodOwner(m);
  auto it = extendedBindings().find(m);
  if (it != extendedBindings().end()) {
    const ExtendedBinding& b = it->second;
    if (b.owner == owner && b.nameIndex == methodNameIndex(m) && b.descIndex == methodDescIndex(m)) {
      pendingCall = {m, cls ? cls : owner, b.function};
      return reinterpret_cast<void*>(&extCallExtended);
    }
    extendedBindings().erase(it);
  }
  const auto& modules = extLoadedExtensions();
  if (modules.empty() || !owner) return nullptr;
  uint32_t clsLength = 0, nameLength = 0;
  const uint8_t* clsName = className(owner, &clsLength);
  const uint8_t* name = cpUtf8(owner, methodNameIndex(m), &nameLength);
  std::string names[3];
  if (!clsName || !name || !extExportNames(clsName, clsLength, name, nameLength, names)) return nullptr;
  for (int candidate = 0; candidate < 3; candidate++) {
    for (PlatModule module : modules) {
      void* fn = platGetProcAddress(module, names[candidate].c_str());
      if (!fn) continue;
      if (candidate == 0) {
        extendedBindings()[m] = {fn, owner, methodNameIndex(m), methodDescIndex(m)};
        pendingCall = {m, cls ? cls : owner, fn};
        return reinterpret_cast<void*>(&extCallExtended);
      }
      storeNativeSlot(m, fn);
      return fn;
    }
  }
  return nullptr;
}

// The extended convention: receiver and one 8-byte slot per parameter in,
// the value back in the return registers of its C type, narrowed here by
// the descriptor's return letter.
Var* extCallExtended(Var* result, Var* args) {
  PendingCall call = pendingCall;
  pendingCall = {};
  result[0] = 0;
  if (!call.method || !call.function) return result;
  MethodRec* m = call.method;
  const bool isStatic = (methodFlags(m) & ACC_STATIC) != 0;
  const uint32_t receiver = isStatic ? classWord(methodOwner(m)) : args[0];
  const Var* a = isStatic ? args : args + 1;

  ZubSlot slots[16] = {};
  const int words = methodArgWords(m);
  const uint16_t wide = methodWideArgMask(m);
  for (int w = 0, p = 0; w < words && p < 16; p++) {
    slots[p].lo = a[w];
    if ((wide >> p) & 1) {
      slots[p].hi = w + 1 < words ? a[w + 1] : 0;
      w += 2;
    } else {
      w += 1;
    }
  }

  switch (returnLetter(m, methodOwner(m))) {
    case 'J': {
      int64_t v = reinterpret_cast<ZubExtendedNative64>(call.function)(receiver, slots);
      return nativeReturnLong(result, v);
    }
    case 'D': {
      double d = reinterpret_cast<ZubExtendedNativeDouble>(call.function)(receiver, slots);
      int64_t bits;
      std::memcpy(&bits, &d, 8);
      return nativeReturnLong(result, bits);
    }
    case 'F': {
      float f = reinterpret_cast<ZubExtendedNativeFloat>(call.function)(receiver, slots);
      std::memcpy(&result[0], &f, 4);
      return result;
    }
    case 'V':
      reinterpret_cast<ZubExtendedNativeVoid>(call.function)(receiver, slots);
      return result;
    default: break;
  }
  const char letter = returnLetter(m, methodOwner(m));
  int32_t v = reinterpret_cast<ZubExtendedNative32>(call.function)(receiver, slots);
  switch (letter) {
    case 'B': result[0] = uint32_t(int32_t(int8_t(v))); break;
    case 'C': result[0] = uint32_t(uint16_t(v)); break;
    case 'S': result[0] = uint32_t(int32_t(int16_t(v))); break;
    default: result[0] = uint32_t(v); break;
  }
  return result;
}
