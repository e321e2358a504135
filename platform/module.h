// Modules (the launcher program, shared libraries), their file names, their
// embedded resources, and loading libraries at run time.
#pragma once
#include "platform/types.h"

// The module that contains the given code or data address.
PlatModule platModuleOf(const void* address);
// Full file name of a module (the program's own for the launcher), empty when
// unknown.
WString platModuleFileName(PlatModule module);

// A resource embedded in a module: name and type compare without case.
struct PlatResource {
  const char* name;
  const char* type;
  const uint8_t* data;
  uint32_t size;
};
// Declares the resources of the calling module (each module links its own
// copy of the platform layer and registers what it carries).
void platSetModuleResources(PlatModule self, const PlatResource* table, size_t count);
// Finds a resource; false when the module has none of that name and type.
bool platFindResource(PlatModule module, const char* name, const char* type,
                      const uint8_t** data, uint32_t* size);

// Loads a shared library by name or path; 0 on failure. A bare name is looked
// up next to the calling module first, then by the system's search.
PlatModule platLoadLibrary(const WString& nameOrPath);
// Address of a symbol the module itself exports, null when missing (symbols
// of the libraries it depends on are not its exports).
void* platGetProcAddress(PlatModule module, const char* name);
void platFreeLibrary(PlatModule module);

// Places `size` bytes of a loaded module's own image (an embedded resource)
// into a fresh range of the VM arena without copying them: the range maps the
// same bytes of the module's file, privately (writes stay in this process).
// The bytes must start on a page boundary. False when that is not possible
// (the caller then copies); the view is released with platUnmapFileView.
struct PlatFileView;
bool platMapModuleBytes(const uint8_t* data, size_t size, PlatFileView* view);
