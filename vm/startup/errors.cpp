// The fatal-error recorder (minimal form: code and detail text).
#include "vm/startup/errors.h"

#include <cstring>

#include "vm/startup/vm_state.h"

void recordVmError(uint16_t code, const ClassRec*, const char* a, int aLen, const char* b, int bLen) {
  if (startup.vmError != 0 || code == 0) return;
  startup.vmError = code;
  size_t cap = sizeof startup.errDetail - 1, n = 0;
  if (a && aLen > 0) {
    size_t take = size_t(aLen) < cap ? size_t(aLen) : cap;
    std::memcpy(startup.errDetail, a, take);
    n = take;
  }
  if (b && bLen > 0 && n < cap) {
    size_t take = size_t(bLen) < cap - n ? size_t(bLen) : cap - n;
    std::memcpy(startup.errDetail + n, b, take);
    n += take;
  }
  startup.errDetail[n] = 0;
}
