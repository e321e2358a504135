// Registering the .zub file type: the file-type keys under the classes root,
// and the desktop's own association (a shared MIME type for *.zub and a hidden
// desktop entry that opens such files with the launcher).
#pragma once
#include <string>

#include "platform/types.h"

// Longest launcher path that is registered, in characters.
constexpr size_t LAUNCH_MAX_REGISTERED_PATH = 253;

// Registers the file type for the launcher at launcherPath (a full path).
// Writes ZubFile10, ZubFile10\Shell\Open\Command, ZubFile10\DefaultIcon,
// ZubFile10\DLL and .zub in that order, then the desktop files. Keys that
// cannot be written are skipped silently; a longer path registers nothing.
void launchRegisterFileType(const WString& launcherPath);
// The Exec value of the desktop entry for the launcher at launcherPath: the
// path quoted as a desktop entry needs it, then " %f".
std::string launchDesktopExec(const std::string& launcherPath);
// Folder of the user's data files: $XDG_DATA_HOME when it is an absolute
// path, else ~/.local/share ("" when there is no home folder).
std::string launchUserDataFolder();
