// Answers for subsystems that are not part of the build yet. Each answer is
// the way a missing piece fails. Every subsystem is built now, so there is
// nothing to answer for.
#include "vm/startup/subsystems.h"
