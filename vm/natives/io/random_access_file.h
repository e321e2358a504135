// What other natives and the class-hook table need of zub/io/RandomAccessFile:
// its field positions and open modes, its handle, a read loop and the destroy
// hook.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "vm/classes/class_model.h"

// Field slots: `error` (from zub/util/Errorable) is slot 0, `nativeRef` slot 1.
constexpr int RAF_ERROR_SLOT = 0;
constexpr int RAF_NATIVE_REF_SLOT = 1;

// Open modes (constants of the class).
constexpr int RAF_READ_ONLY = 1, RAF_WRITE_ONLY = 2, RAF_READ_WRITE = 3, RAF_CREATE = 4;

// The platform handle of an open RandomAccessFile, PLAT_INVALID_FILE when closed.
PlatHandle rafOpenHandle(ObjHandle self);
// Reads until count bytes or the end of the file: bytes read, -1 on failure.
int64_t rafReadFully(PlatHandle f, uint8_t* dst, int64_t count);

// Destroy hook of zub/io/RandomAccessFile (class-hook table): closes the
// handle of an instance reclaimed while open and sets `nativeRef` to -1.
// The second argument is unused; the result is ignored.
int randomAccessFileDestroy(ObjHandle obj, int unused);
// The same as the class hook's destroy function.
void randomAccessFileDestroyHook(ObjHandle obj, int32_t isFinalize);
