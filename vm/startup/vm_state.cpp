// The one start-up state record of the VM.
#include "vm/startup/vm_state.h"

StartupState startup;
