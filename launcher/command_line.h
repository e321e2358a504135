// The launcher's command line: the library expects one wide text, Linux hands
// the program separate arguments.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

// Joins the program's arguments (without the program name) into the one
// command line that ZubMain splits again. See command_line.cpp for the
// quoting rules and the few texts that cannot be passed through intact.
WString launchCommandLine(const std::vector<std::string>& args);
// True when the command line is empty or holds only characters up to 32
// (blanks and control characters): the launcher then registers the file type.
bool launchIsBlankCommandLine(const WString& commandLine);
