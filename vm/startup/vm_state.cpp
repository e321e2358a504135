// The process-wide start-up state.
#include "vm/startup/vm_state.h"

StartupState startup;
