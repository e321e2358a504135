// Between the headless message box and the input script: a script that holds
// `answer` commands makes each headless box wait for its answer instead of
// taking the default button at once.
#pragma once
#include <cstdint>
#include <string>

// The script about to start holds this many `answer` commands.
void dlgExpectAnswers(int count);
// The script has ended (or stopped at an error): boxes take their default
// button again, and a box waiting now takes it too.
void dlgScriptEnded();
// Answers the message box that shows (waiting up to timeoutMs for one to
// appear) with a button id (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore,
// 6 Yes, 7 No). False with *error set when no box appears or it has no such
// button.
bool dlgAnswer(int button, uint32_t timeoutMs, std::string* error);
