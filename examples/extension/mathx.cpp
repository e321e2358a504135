// An example native-extension library: the natives of example/MathX in
// both calling conventions. Build it as a shared library next to libzub.so
// (or the application) and load it with zub.sys.Vm.nativeLoadLibrary("mathx").
#include <cmath>
#include <cstdio>

#include "extension/native_env.h"

namespace {
int32_t rememberedValue = 0;

// A long argument or result in the plain convention: two words, low first.
int64_t longArg(const uint32_t* args, int i) { return int64_t(uint64_t(args[i]) | (uint64_t(args[i + 1]) << 32)); }
}  // namespace

extern "C" {

// Called once per load with the VM's services; the support layer keeps a copy.
ZUB_EXPORT int32_t VoskDLLInit(ServiceTable services) { return envInitialise(&services); }

// ---- Plain convention: (result word, argument words) ----

ZUB_EXPORT uint32_t* example_MathX_add(uint32_t* result, uint32_t* args) {
  result[0] = uint32_t(int32_t(args[0]) + int32_t(args[1]));
  return result;
}

ZUB_EXPORT uint32_t* example_MathX_mulLong(uint32_t* result, uint32_t* args) {
  uint64_t v = uint64_t(longArg(args, 0) * longArg(args, 2));
  return envServices()->returnLong(result, uint32_t(v), uint32_t(v >> 32));
}

// An instance native: word 0 is `this`; fields are read through a NativeEnv
// bound to it, and the string it makes is released when env goes.
ZUB_EXPORT uint32_t* example_MathX_describe(uint32_t* result, uint32_t* args) {
  NativeEnv env(args[0]);
  ZubField* base = envFieldId(&env, env.boundClass, "base", "I");
  char text[64];
  int n = std::snprintf(text, sizeof text, "MathX(base=%d)", envGetField(&env, base, FIELD_KIND_WORD));
  result[0] = envStringOfText(&env, textFromUtf8(reinterpret_cast<const uint8_t*>(text), n), true);
  return result;
}

// ---- Extended convention: (receiver, one slot per parameter) ----

ZUB_EXPORT double Zni_example_MathX_hypot(uint32_t, ZubSlot* a) {
  return std::hypot(envServices()->loadDouble(&a[0].lo), envServices()->loadDouble(&a[1].lo));
}

// int, long, double, int: a long and a double fill both words of their slot.
ZUB_EXPORT int64_t Zni_example_MathX_mix(uint32_t, ZubSlot* a) {
  int64_t b = envServices()->loadLong(&a[1].lo);
  double c = envServices()->loadDouble(&a[2].lo);
  return int32_t(a[0].lo) + b + int64_t(c * 10) + int32_t(a[3].lo) * 1000;
}

ZUB_EXPORT float Zni_example_MathX_half(uint32_t, ZubSlot* a) {
  float x;
  static_assert(sizeof x == 4, "float is 32 bits");
  __builtin_memcpy(&x, &a[0].lo, 4);
  return x / 2;
}

// Narrow results come back as an int and are narrowed by the VM as Java does.
ZUB_EXPORT int32_t Zni_example_MathX_toByte(uint32_t, ZubSlot* a) { return int32_t(a[0].lo); }
ZUB_EXPORT int32_t Zni_example_MathX_toChar(uint32_t, ZubSlot* a) { return int32_t(a[0].lo); }
ZUB_EXPORT int32_t Zni_example_MathX_toShort(uint32_t, ZubSlot* a) { return int32_t(a[0].lo); }
ZUB_EXPORT int32_t Zni_example_MathX_isOdd(uint32_t, ZubSlot* a) { return int32_t(a[0].lo & 1); }

// An instance native in the extended convention: the receiver is `this`.
ZUB_EXPORT int32_t Zni_example_MathX_plusBase(uint32_t self, ZubSlot* a) {
  NativeEnv env(self);
  return envGetField(&env, envFieldId(&env, env.boundClass, "base", "I"), FIELD_KIND_WORD) + int32_t(a[0].lo);
}

// A reference result is the object's handle; the string stays reachable from
// the interpreter's result slot after env has dropped its local reference.
ZUB_EXPORT int32_t Zni_example_MathX_label(uint32_t, ZubSlot* a) {
  NativeEnv env;
  char text[32];
  int n = std::snprintf(text, sizeof text, "#%d", int32_t(a[0].lo));
  return int32_t(envStringOfText(&env, textFromUtf8(reinterpret_cast<const uint8_t*>(text), n), true));
}

// Calling back into bytecode: MathX.inner(v + 1) runs another extended
// native; this call's own argument slots are untouched by it.
ZUB_EXPORT int32_t Zni_example_MathX_outer(uint32_t, ZubSlot* a) {
  NativeEnv env;
  ZubMethod* inner = envMethodId(&env, envClassNamed(&env, "example/MathX"), "inner", "(I)I", nullptr);
  ZubSlot arg = {a[0].lo + 1, 0};
  int32_t r = envCallStaticIntMethod(&env, inner, &arg);
  return int32_t(a[0].lo) * 1000 + r;
}

ZUB_EXPORT void Zni_example_MathX_remember(uint32_t, ZubSlot* a) { rememberedValue = int32_t(a[0].lo); }
ZUB_EXPORT int32_t Zni_example_MathX_remembered(uint32_t, ZubSlot*) { return rememberedValue; }

}  // extern "C"
