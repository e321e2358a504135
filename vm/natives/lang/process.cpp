// The process object of the class library (zub/sys/nativeProcess) and the
// command preparation it shares with zub/sys/Vm.exec. The object's word 1
// (`nativeObject`) holds the platform's process handle while a started
// program is attached to it.
#include "vm/natives/lang/process.h"

#include "platform/process.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/lang/lang_util.h"

std::vector<WString> processSplitArguments(const WString& text) {
  std::vector<WString> out;
  size_t i = 0, n = text.size();
  for (;;) {
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) i++;
    if (i >= n) break;
    WString arg;
    bool quoted = false;
    while (i < n && (quoted || (text[i] != u' ' && text[i] != u'\t'))) {
      if (text[i] == u'\\') {
        size_t slashes = 0;
        while (i < n && text[i] == u'\\') slashes++, i++;
        if (i < n && text[i] == u'"') {
          arg.append(slashes / 2, u'\\');
          if (slashes % 2) {
            arg += u'"';
            i++;
          }
          // An even count leaves the quote to the grouping rule below.
        } else {
          arg.append(slashes, u'\\');
        }
        continue;
      }
      if (text[i] == u'"') {
        // Inside quotes, a doubled quote is a literal quote.
        if (quoted && i + 1 < n && text[i + 1] == u'"') {
          arg += u'"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        i++;
        continue;
      }
      arg += text[i++];
    }
    out.push_back(arg);
  }
  return out;
}

bool processCommand(ObjHandle program, ObjHandle arguments, WString* path, std::vector<WString>* args) {
  if (!program) return false;
  WString name, argText;
  if (!langStringToWide(program, &name, PROCESS_TEXT_MAX)) return false;
  if (!langStringToWide(arguments, &argText, PROCESS_TEXT_MAX)) return false;
  if (!name.empty() && name[0] == u'"') name = name.size() >= 2 ? name.substr(1, name.size() - 2) : WString();
  if (name.empty()) return false;
  *path = name;
  *args = processSplitArguments(argText);
  return true;
}

PlatHandle processStart(ObjHandle program, ObjHandle arguments) {
  WString path;
  std::vector<WString> args;
  if (!processCommand(program, arguments, &path, &args)) return 0;
  return platProcessStart(path, args);
}

// Operation codes of processOperation.
enum ProcessOperation {
  PROCESS_EXEC = 0,
  PROCESS_CHECK_EXIT = 1,
  PROCESS_GET_ERROR = 2,
  PROCESS_GET_INPUT = 3,
  PROCESS_GET_OUTPUT = 4,
  PROCESS_FINALIZE = 5,
  PROCESS_DESTROY = 6,
};

// Element i of an object array, or 0 when it is not one or too short.
static ObjHandle objectArrayElement(ObjHandle arr, int32_t i) {
  if (!langIsArray(arr)) return 0;
  uint32_t* a = handleToPointer(arr);
  if ((a[1] != TYPE_OBJECT && a[1] != TYPE_ARRAY) || i >= arrayLength(a)) return 0;
  return reinterpret_cast<uint32_t*>(arrayData(a))[i];
}

// EXEC: a = String[] {program, arguments}; null on success, "Cannot exec: "
// on failure. CHECK_EXIT: a = zub/sys/Long receiving the exit code once the
// program has ended (it is then the result), null while it runs. FINALIZE
// forgets the process, DESTROY ends it with exit code 1. The stream
// operations give null: no streams are connected to started programs.
ZUB_NATIVE("zub/sys/nativeProcess", "processOperation", "(ILjava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
           nativeProcessOperation)
Var* nativeProcessOperation(Var* result, Var* args) {
  ObjHandle self = args[0];
  int32_t op = int32_t(args[1]);
  ObjHandle a = args[2];
  result[0] = 0;
  if (!self) return result;
  PlatHandle process = handleToPointer(self)[1];
  switch (op) {
    case PROCESS_EXEC: {
      ObjHandle program = objectArrayElement(a, 0), arguments = objectArrayElement(a, 1);
      PlatHandle started = processStart(program, arguments);
      // A record from an earlier EXEC on the same object is let go first.
      if (process) platProcessClose(process);
      handleToPointer(self)[1] = started;
      if (!started) result[0] = langNewAsciiString("Cannot exec: ");
      return result;
    }
    case PROCESS_CHECK_EXIT: {
      int32_t code = 0;
      if (!process || !langIsInstanceOf(a, "zub/sys/Long")) return result;
      if (!platProcessExitCode(process, &code)) return result;
      uint32_t* value = handleToPointer(a);
      int64_t wide = code;  // sign-extended
      value[1] = uint32_t(uint64_t(wide));
      value[2] = uint32_t(uint64_t(wide) >> 32);
      result[0] = a;
      return result;
    }
    case PROCESS_FINALIZE:
      if (process) platProcessClose(process);
      handleToPointer(self)[1] = 0;
      return result;
    case PROCESS_DESTROY:
      if (process) platProcessTerminate(process, 1);
      return result;
    default:
      return result;
  }
}
