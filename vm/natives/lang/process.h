// Starting other programs for zub/sys/Vm.exec and zub/sys/nativeProcess: the
// program name and the argument text are turned into a program path and an
// argument vector here, and the program is started directly, never through a
// shell, so no character of either text can change what runs.
#pragma once
#include <vector>

#include "platform/types.h"
#include "vm/classes/class_model.h"

// Longest program name and argument text, in characters; longer ones are
// refused (never cut).
constexpr int32_t PROCESS_TEXT_MAX = 1023;

// Splits an argument text the way a program's start-up code splits its
// command line: spaces and tabs separate arguments; double quotes group
// (and are removed); 2n backslashes before a quote give n backslashes and
// the quote groups, 2n+1 give n backslashes and a literal quote; other
// backslashes are literal. Shell characters (; | & $ < > * ...) mean nothing.
std::vector<WString> processSplitArguments(const WString& text);
// The program path and argument vector of (program, arguments) Strings: a
// program name starting with '"' loses its first and last character; null
// arguments are an empty text. False for a null or empty program name and
// for texts longer than PROCESS_TEXT_MAX.
bool processCommand(ObjHandle program, ObjHandle arguments, WString* path, std::vector<WString>* args);
// Starts (program, arguments); the platform's process handle, or 0.
PlatHandle processStart(ObjHandle program, ObjHandle arguments);
