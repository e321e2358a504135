// The command line: splitting, parsing (options, program containers and their
// ".run" entries, the main class and the program's arguments), the class path,
// and the answers of the property natives.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

struct VmOptions {
  WString mainClass;                 // "zub/ui/Welcome" unless given
  bool mainClassKnown = false;       // a main class name was given (command line or ".run")
  std::vector<WString> programArgs;  // the application's arguments
  bool programArgsFromRun = false;   // set by a ".run" text
  WString programPath;               // first program container, as written ("this.zub.path")
  WString programName;               // its file name without ".zub"
  WString classPathText;             // -cp value, else built by buildClassPath
  bool classPathGiven = false;
  bool programDirOption = false;     // -d was given
  uint64_t heapSize = 32000;         // -Xms
  uint64_t heapReservation = 0;      // -Xmx; 0: scaled to the machine (defaultHeapReservation)
  uint64_t threadStackSize = 0;      // -Xss: interpreter stack limit of each thread; 0: the defaults
  uint64_t classMemorySize = 500000;   // -c (only raised)
  uint64_t nativeStackSize = 100;      // -t (only raised)
  int windowWidth = 0, windowHeight = 0;
  WString language;                  // -l
  int compactDevice = 0;             // -p
  bool preloadResident = false;      // the whole command line is "--"
  bool preloadQuit = false;          // the whole command line is "-"
  bool classPathBuilt = false;
  std::vector<WString> classPath;    // at most 20 directories
};

extern VmOptions options;

// Resets every parsing result to its default, the program directory
// (startup.programDir) included; vmFlags is left alone (tests and start-up).
void resetOptions();
// Splits a command line into arguments (cut at the first CR or LF).
std::vector<WString> splitCommandLine(const WString& line);
// Parses arguments at nesting level 0 (the real command line) or 1 (a ".run"
// text; containerWasLast tells whether its container was the last outer
// argument).
void parseCommandLine(const std::vector<WString>& args, int nesting, bool containerWasLast);
// Builds the class path on first use and returns it.
const std::vector<WString>& buildClassPath();

// What getProperty answers for a name; false when the answer is null.
bool propertyValue(const WString& name, WString* value);
// What getParameter answers.
int32_t parameterValue(int32_t which);
// A number as options take it: decimal digits, then K/k (x 1024) or M/m
// (x 1048576), anything after that ignored; 0 without digits; at most
// 0x7FFFFFFF.
uint64_t optionNumber(const WString& text);
