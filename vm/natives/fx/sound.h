// What other parts of the VM need of the sound natives: the destroy hook of
// zub/fx/SoundClip for the class-hook table.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Destroy hook: a clip collected with a native copy of its data frees the
// copy, stopping the voice first when it plays that copy.
void soundClipDestroyHook(ObjHandle obj, int32_t isFinalize);
