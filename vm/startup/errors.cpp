// The fatal-error record (minimal form: the code only; the first error wins).
#include "vm/startup/errors.h"

#include "vm/startup/vm_state.h"

void recordVmError(uint16_t code, const ClassRec*, const char*, int, const char*, int) {
  if (startup.vmError == 0) startup.vmError = code;
}
