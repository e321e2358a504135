// Where the launcher finds the VM library libzub.so: next to itself, in
// ../lib beside its own folder (the build tree's layout), or at the path the
// file-type registration recorded in ZubFile10\DLL.
#pragma once
#include "platform/types.h"

// Longest library path read back from ZubFile10\DLL, in characters.
constexpr size_t LAUNCH_MAX_DLL_PATH = 255;

// Folder part of a path, with its final '/' ("" when there is none).
WString launchFolderOf(const WString& path);
// Full path of the libzub.so that belongs to the launcher at launcherPath
// (first that exists: next to it, then ../lib); empty when there is none.
WString launchLocalLibrary(const WString& launcherPath);
// The path stored in ZubFile10\DLL under the classes root without surrounding
// quotes; empty when there is none or it is too long.
WString launchRegisteredLibrary();
// Loads the VM library for the launcher at launcherPath: the local candidates
// first, then the registered path. 0 when none loads.
PlatModule launchLoadLibrary(const WString& launcherPath);
