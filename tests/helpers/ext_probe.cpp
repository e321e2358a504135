// Small extension libraries for the loader's and binder's tests, one source
// built three ways: PROBE_FIRST exports the bare name checkValid, PROBE_SECOND
// exports the class-qualified name and the bare name, PROBE_NO_INIT lacks the
// initialisation entry. Each counts how often it was initialised.
#include <cstdlib>

#include "extension/zub_extension.h"

namespace {
int initCount = 0;
}

extern "C" {

#ifndef PROBE_NO_INIT
ZUB_EXPORT int32_t VoskDLLInit(ServiceTable) {
  initCount++;
  return 0;
}
#endif

ZUB_EXPORT int32_t probeInitCount() { return initCount; }

ZUB_EXPORT uint32_t* checkValid(uint32_t* result, uint32_t*) {
  result[0] = 1;
  return result;
}

#ifdef PROBE_SECOND
ZUB_EXPORT uint32_t* zubx_registry_RegistryKey_checkValid(uint32_t* result, uint32_t*) {
  result[0] = 2;
  return result;
}
#endif

// Uses the C library's exit so that the library depends on it: binding a
// native named "exit" must still not reach it.
ZUB_EXPORT void probeLeave(int code) { std::exit(code); }

}  // extern "C"
