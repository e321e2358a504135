// Basic types shared by the platform layer and its callers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A 32-bit handle to a platform object (window, file, event, registry key,
// thread, library...). 0 is "none"; files use PLAT_INVALID_FILE for "none".
typedef uint32_t PlatHandle;

// A loaded module (the launcher program or a shared library): the address at
// which the module is loaded. 0 is "none".
typedef uintptr_t PlatModule;

// Wide text is UTF-16, as the VM's strings are.
typedef std::u16string WString;

constexpr PlatHandle PLAT_INVALID_FILE = 0xFFFFFFFFu;

// Longest path the VM handles, in characters, terminator included.
constexpr int PLAT_MAX_PATH = 260;
