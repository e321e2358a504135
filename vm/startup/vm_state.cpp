// The process-wide start-up state and the core classes.
#include "vm/startup/core_classes.h"
#include "vm/startup/vm_state.h"

StartupState startup;
CoreClasses coreClasses;
