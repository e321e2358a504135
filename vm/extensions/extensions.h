// Native-extension libraries, the VM's side: loading them by name, the
// service table they are initialised with, binding natives to their exports
// at the first call, the two calling conventions, and releasing everything
// at shutdown. The contract itself is extension/zub_extension.h.
#pragma once
#include <cstdint>
#include <string>

#include "extension/zub_extension.h"
#include "platform/types.h"
#include "vm/classes/class_model.h"
#include "vm/exec/interp_state.h"

// Most extensions that may be loaded at once (a library loaded twice counts twice).
constexpr int EXT_MAX_EXTENSIONS = 32;
// Longest library name nativeLoadLibrary passes on, in characters.
constexpr int EXT_MAX_NAME = 255;

// Where a load by name may look for the library.
enum ExtSearch {
  EXT_SEARCH_ALL,      // the application, launcher and VM directories
  EXT_SEARCH_VM_ONLY,  // only the VM's own directory (the registry extension at start-up)
};

// Loads an extension by name or path: a name with a separator is opened as
// given; a bare name is looked for in the search directories (the registry
// extension's name in the VM's directory only). True when the
// library was loaded and initialised (or is the registry extension, already
// loaded); false when the list is full, nothing was found or the library
// has no initialisation entry (a message box says so).
bool extLoadLibrary(const char16_t* name, ExtSearch search);
// Releases every module opened for extensions, most recent first, and
// forgets the extension list (shutdown).
void extUnloadAll();
// Number of entries of the extension list / of the loaded-module list.
int extExtensionCount();
int extModuleCount();
// Whether the registry extension has been loaded.
bool extRegistryLoaded();

// The file names a bare library name is tried under, in order (the name
// unchanged, then lib<name>.so and <name>.so unless it already ends in .so).
void extFileNamesFor(const WString& name, WString out[3], int* count);
// A search directory joined with a file name: a backslash goes between them
// unless the directory already ends in '/' or '\'.
WString extJoinPath(const WString& dir, const WString& file);
// The three export names tried for a native of a class, in order
// ("Zni_" class "_" method; class "_" method; method), '/' turned into '_'.
// False when a name contains a zero byte (such a method is never bound).
bool extExportNames(const uint8_t* cls, uint32_t clsLength, const uint8_t* name, uint32_t nameLength,
                    std::string out[3]);

// Finds the extension function of a native method with no built-in
// implementation. Plain-convention hits are stored in the method's native
// slot; extended-convention hits are kept aside and answered with a caller
// that converts the arguments (valid for the call that follows at once).
// Null when no extension exports it (the caller raises UnsatisfiedLinkError).
void* extBindNative(MethodRec* m, ClassRec* cls);

// The thirty services handed to VoskDLLInit.
ServiceTable extServiceTable();
// compareText: -1, 0 or 1 for two UTF-16 texts (negative length: up to the
// first 0) under a locale (0: default) and comparison flags (bit 0: ignore case).
int32_t extCompareText(const char16_t* a, int32_t lengthA, const char16_t* b, int32_t lengthB, uint32_t locale,
                       uint32_t flags);
// invokeMethod (service 21), exposed for tests.
int32_t extInvokeMethod(MethodRec* method, ObjHandle object, const ZubSlot* args, ZubSlot* result,
                        int32_t noDispatch);
