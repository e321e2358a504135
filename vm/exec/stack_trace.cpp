// Stack traces and the uncaught-exception report. The walk reads frames
// from the top of the current VarStack: the two words below a frame's end
// name its method and class, the frame's size follows from the method, and
// the call record below a frame says where its caller was.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/memory.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_table.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/exec_internal.h"
#include "vm/exec/frames.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"

namespace {

// The SourceFile attribute of a class, or empty.
std::string sourceFileOf(const ClassRec* c) {
  if (!c || !c->attributes || !c->image) return "";
  const uint8_t* end = c->image + c->imageLength;
  const uint8_t* p = c->attributes;
  if (p < c->image || p + 2 > end) return "";
  uint32_t count = loadBE16(p);
  p += 2;
  for (uint32_t i = 0; i < count; i++) {
    if (p + 6 > end) return "";
    uint32_t nameIndex = loadBE16(p), length = loadBE32(p + 2);
    const uint8_t* data = p + 6;
    if (length > uint32_t(end - data)) return "";
    uint32_t n;
    const uint8_t* name = cpUtf8(c, nameIndex, &n);
    if (namesEqual(name, n, "SourceFile") && length >= 2) {
      uint32_t fn;
      const uint8_t* file = cpUtf8(c, loadBE16(data), &fn);
      return std::string(reinterpret_cast<const char*>(file), fn);
    }
    p = data + length;
  }
  return "";
}

// The line of an instruction offset from a class-file method's line table; 0 when none.
uint32_t lineOf(const MethodRec* m, uint32_t pc) {
  if ((methodFlags(m) & METHOD_POOLED) || !m->extra || !m->extra->lineNumbers) return 0;
  const uint8_t* t = m->extra->lineNumbers;
  uint32_t count = loadBE16(t), line = 0;
  for (uint32_t i = 0; i < count; i++) {
    uint32_t start = loadBE16(t + 2 + 4 * i);
    if (start > pc) break;
    line = loadBE16(t + 4 + 4 * i);
  }
  return line;
}

}  // namespace

namespace {

// One frame of a trace: the frame words of its method and class and the
// offset + 1 of its current instruction (0: unknown or a native).
struct TraceFrame {
  uint32_t methodWord;
  uint32_t classWord;
  uint32_t pcPlusOne;
};

// Frames a trace keeps at most: a deep recursion (a stack overflow) keeps
// its innermost frames, as many as Java keeps by default.
constexpr int kMaxTraceFrames = 1024;

// Walks the current stack innermost first, leaving out `skip` frames, and
// calls visit(frame) for each of the others, at most kMaxTraceFrames.
template <typename Visit>
void walkTrace(int skip, Visit visit) {
  VarStack* st = exec.stack;
  if (!st || !st->slots) return;
  Var* S = st->slots;
  uint32_t top = st->count;
  const StackLink* link = exec.stackLinks;
  // Offset (+1) of the instruction of the frame being looked at; 0: unknown.
  uint32_t pcPlusOne = 0;
  bool innermost = true;
  const uint8_t* innermostPc = exec.pc;
  for (int frame = 0; frame - skip < kMaxTraceFrames; frame++) {
    // At the bottom of an activation that a coroutine's native (a class
    // initialiser, say) started on another stack: go on with the frames of
    // the code that started it.
    while (link && st == link->stack && top <= link->base) {
      st = link->outer;
      innermostPc = link->outerPc;
      link = link->next;
      if (!st || !st->slots) return;
      S = st->slots;
      top = st->count;
      innermost = true;
    }
    if (top < CALL_RECORD_SLOTS + 2 || top > st->capacity) break;
    MethodRec* m = wordMethod(S[top - 2]);
    if (!m) break;
    const bool native = (methodFlags(m) & ACC_NATIVE) != 0;
    uint32_t size;
    if (native) {
      size = S[top - 3] + 3;
    } else {
      CodeInfo ci = codeInfo(m);
      size = uint32_t(ci.maxLocals) + ci.maxStack + 2;
      if (innermost && innermostPc >= ci.bytecode && innermostPc < ci.bytecode + ci.length)
        pcPlusOne = uint32_t(innermostPc - ci.bytecode) + 1;
    }
    innermost = false;
    if (size > top - CALL_RECORD_SLOTS) break;
    uint32_t base = top - size;
    if (frame >= skip) visit(TraceFrame{S[top - 2], S[top - 1], native ? 0 : pcPlusOne});
    if (base < CALL_RECORD_SLOTS) break;
    const Var* rec = S + base - CALL_RECORD_SLOTS;
    pcPlusOne = rec[0] ? rec[0] : rec[1];
    top = base - CALL_RECORD_SLOTS;
  }
}

// The text of frames: "\n\tat class.method(File:line)" each, "/" shown as ".".
std::string traceText(const TraceFrame* frames, uint32_t count) {
  std::string text;
  for (uint32_t i = 0; i < count; i++) {
    MethodRec* m = wordMethod(frames[i].methodWord);
    auto* c = static_cast<ClassRec*>(platWordAddress(frames[i].classWord));
    const bool native = (methodFlags(m) & ACC_NATIVE) != 0;
    std::string line = "\n\tat ";
    if (isArrayMethod(m) || !c) {
      line += "<array>";
    } else {
      uint32_t n;
      const uint8_t* name = className(c, &n);
      line.append(reinterpret_cast<const char*>(name), n);
    }
    line += ".";
    char mname[256];
    methodNameText(m, c, mname, sizeof mname);
    line += mname;
    line += "(";
    if (c && !isArrayMethod(m)) line += sourceFileOf(c);
    if (native) {
      line += ":<native method>";
    } else if (frames[i].pcPlusOne) {
      uint32_t ln = lineOf(m, frames[i].pcPlusOne - 1);
      if (ln) line += ":" + std::to_string(ln);
    }
    line += ")";
    text += line;
  }
  for (char& ch : text)
    if (ch == '/') ch = '.';
  return text;
}

constexpr uint32_t kWordsPerFrame = 3;

// Whether word 2 of a throwable holds frames still to be turned into text
// (an int[] of TraceFrame words) rather than the text itself.
bool holdsFrames(ObjHandle value) {
  if (!value || !isHandle(value)) return false;
  const uint32_t* p = handleToPointer(value);
  return isArrayBlock(p) && p[1] == TYPE_INT && uint32_t(p[2]) % kWordsPerFrame == 0;
}

}  // namespace

std::string stackTraceText(int skip) {
  std::vector<TraceFrame> frames;
  walkTrace(skip, [&](const TraceFrame& f) { frames.push_back(f); });
  return traceText(frames.data(), uint32_t(frames.size()));
}

// The trace is kept as the frames' words (an int[] in word 2) and turned into
// text only when someone reads it: most thrown exceptions are caught without
// their trace ever being looked at. Frames of a class defined by a class
// loader are made text at once, since such a class may be unloaded before
// the trace is read.
void fillInStackTrace(ObjHandle throwable, int skip) {
  if (!throwable) return;
  uint32_t count = 0;
  bool loaderFrames = false;
  walkTrace(skip, [&](const TraceFrame& f) {
    count++;
    auto* c = static_cast<ClassRec*>(platWordAddress(f.classWord));
    if (c && classLoaderOf(c)) loaderFrames = true;
  });
  if (pushNativeRef(throwable) != 0) return;
  ObjHandle kept = 0;
  if (loaderFrames) {
    std::string text = stackTraceText(skip);
    kept = newStringFromUtf8(int32_t(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
  } else {
    kept = newArray(TYPE_INT, int32_t(count * kWordsPerFrame));
    if (kept) {
      // Nothing allocates between here and the end of the walk: the array stays put.
      auto* words = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(kept)));
      uint32_t at = 0;
      walkTrace(skip, [&](const TraceFrame& f) {
        if (at + kWordsPerFrame > count * kWordsPerFrame) return;
        words[at++] = f.methodWord;
        words[at++] = f.classWord;
        words[at++] = f.pcPlusOne;
      });
    }
  }
  if (kept) handleToPointer(throwable)[2] = kept;
  popNativeRef();
}

ObjHandle throwableTraceText(ObjHandle throwable) {
  if (!throwable || !isHandle(throwable) || isArrayBlock(handleToPointer(throwable))) return 0;
  ObjHandle held = handleToPointer(throwable)[2];
  if (!holdsFrames(held)) return held;
  const uint32_t* p = handleToPointer(held);
  const uint32_t count = uint32_t(p[2]) / kWordsPerFrame;
  std::vector<TraceFrame> frames(count);
  if (count) std::memcpy(frames.data(), arrayData(const_cast<uint32_t*>(p)), sizeof(TraceFrame) * count);
  std::string text = traceText(frames.data(), count);
  if (pushNativeRef(throwable) != 0) return 0;
  ObjHandle s = newStringFromUtf8(int32_t(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
  if (s) handleToPointer(throwable)[2] = s;
  popNativeRef();
  return s;
}

void recordStackTrace(ObjHandle throwable) { fillInStackTrace(throwable, 0); }

ZUB_NATIVE("java/lang/Throwable", "fillInStackTrace", "(I)V", throwableFillInStackTrace)
Var* throwableFillInStackTrace(Var* result, Var* args) {
  fillInStackTrace(args[0], int32_t(args[1]));
  *result = 0;
  return result;
}

ZUB_NATIVE("zub/sys/Vm", "nativeGetStackTrace", "(Ljava/lang/Throwable;)Ljava/lang/String;", vmNativeGetStackTrace)
Var* vmNativeGetStackTrace(Var* result, Var* args) {
  *result = throwableTraceText(args[0]);
  return result;
}

bool reportUncaught() {
  ObjHandle ex = interp.pendingException;
  if (!ex) return true;
  uint32_t* p = handleToPointer(ex);
  ClassRec* eventDirection = findClass(reinterpret_cast<const uint8_t*>("zub/sys/EventDirectionException"), 31, 0);
  if (isArrayBlock(p) || (eventDirection && isAssignable(classOf(p), eventDirection))) {
    interp.pendingException = 0;
    return true;
  }
  uint32_t n;
  const uint8_t* name = className(classOf(p), &n);
  std::string text(reinterpret_cast<const char*>(name), n);
  for (char& c : text)
    if (c == '/') c = '.';  // the Java form of the name
  text += "\r\n";
  ObjHandle message = p[1];
  interp.pendingException = 0;
  if (message) {
    int32_t length = 0;
    char* bytes = stringToBytes(message, 0, &length);
    if (bytes) {
      text.append(bytes, size_t(length));
      freeStringBytes(bytes);
    }
  }
  char joined[1024];
  std::snprintf(joined, sizeof joined, "%s%s", text.c_str(), "\r\n\r\nStop the application?");
  WString wide;
  for (const char* c = joined; *c; c++) wide.push_back(char16_t(uint8_t(*c)));
  int answer = platMessageBox(0, wide, u"Exception Occured", PLAT_MB_YESNO | PLAT_MB_ICONEXCLAMATION);
  return answer == PLAT_IDNO;
}
