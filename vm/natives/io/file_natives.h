// What the rest of the VM sees of the zub/io/File natives besides the native
// table: the delete-on-exit list (emptied by startupDeleteFilesAtExit at
// shutdown, declared in vm/startup/subsystems.h).
#pragma once
#include <cstddef>

// Paths waiting to be deleted at shutdown.
size_t fileDeleteAtExitCount();
