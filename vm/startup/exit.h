// The orderly ways out of a run: exitVm (from anywhere, never returns) and
// shutdownVm (the teardown, once).
#pragma once
#include <cstdint>

// Exit code of a run that ended with the "Program Error" report.
constexpr int EXIT_PROGRAM_ERROR = 1;

// Stops sockets, tells coroutine threads to stop, asks the main window's loop
// to quit, tears the VM down and ends the process with `code`.
[[noreturn]] void exitVm(int code);
// Calls the application's onExit, frees object memory, closes containers,
// unloads extensions and deletes the files registered for deletion. Once.
void shutdownVm(uint32_t applicationObject);
