// The command line: splitting it into arguments, the walk over options,
// program containers (with their ".run" default command lines) and the main
// class, the class path built on first use, and the answers of the property
// natives of zub/sys/Vm. Every result is a copy held by `options` (or
// startup.programDir / startup.vmFlags), never a pointer into the text parsed.
#include "vm/startup/cmdline.h"

#include <string>

#include "platform/module.h"
#include "platform/text.h"
#include "vm/classes/container.h"
#include "vm/startup/vm_state.h"

VmOptions options;

namespace {

constexpr char16_t kWelcome[] = u"zub/ui/Welcome";
constexpr size_t kMaxClassPathEntries = 20;
constexpr uint64_t kMaxNumber = 0x7FFFFFFF;
constexpr uint64_t kMinHeap = 1024;
constexpr uint64_t kMinThreadStack = 16384;

char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool equalNoCase(const char16_t* a, const char16_t* b, size_t n) {
  for (size_t i = 0; i < n; i++)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// An argument naming a program container: longer than 4 characters and
// ending in ".zub" in any case.
bool isContainerArgument(const WString& a) {
  return a.size() > 4 && equalNoCase(a.data() + a.size() - 4, u".zub", 4);
}

// Options that need no value: applied even as the last argument.
bool appliesWhenLast(char16_t letter) {
  switch (letter) {
    case u'z': case u'r': case u'p': case u'n': case u'm':
    case u's': case u'o': case u'O': case u'-':
      return true;
    default:
      return false;
  }
}

// The program directory takes a value only when it fits whole: a cut
// directory would name another place.
bool setProgramDir(const WString& value) {
  if (value.size() >= size_t(PLAT_MAX_PATH) || value.find(char16_t(0)) != WString::npos) return false;
  value.copy(startup.programDir, value.size());
  startup.programDir[value.size()] = 0;
  return true;
}

// Applies option a (whose value, if it takes one, is *value); returns the
// number of arguments used.
size_t applyOption(const WString& a, const WString* value) {
  char16_t letter = a.size() > 1 ? a[1] : 0;
  WString body = a.substr(1);
  uint64_t number = value ? optionNumber(*value) : 0;
  switch (letter) {
    case u'X':
      if (!value) return 1;
      if (body == u"Xmx")
        options.heapReservation = number < kMinHeap ? kMinHeap : number;
      else if (body == u"Xms")
        options.heapSize = number < kMinHeap ? kMinHeap : number;
      else if (body == u"Xss")
        options.threadStackSize = number < kMinThreadStack ? kMinThreadStack : number;
      else
        options.windowWidth = int(number);
      return 2;
    case u'c':
      if (!value) return 1;
      if (body == u"cp") {
        options.classPathText = *value;
        options.classPathGiven = true;
      } else if (number > options.classMemorySize) {
        options.classMemorySize = number;
      }
      return 2;
    case u't':
      if (value && number > options.nativeStackSize) options.nativeStackSize = number;
      return value ? 2 : 1;
    case u'w':
      if (value) options.windowWidth = int(number);
      return value ? 2 : 1;
    case u'h':
      if (value) options.windowHeight = int(number);
      return value ? 2 : 1;
    case u'd':
      if (value && setProgramDir(*value)) options.programDirOption = true;
      return value ? 2 : 1;
    case u'x':
      setProgramDir(WString(startup.launcherDir, platWideLen(startup.launcherDir)));
      return value ? 2 : 1;
    case u'l':
      if (value) options.language = *value;
      return value ? 2 : 1;
    case u'k':
      startup.vmFlags |= VM_FLAG_NO_KEYBOARD | VM_FLAG_NO_MOUSE_POINTER;
      return 1;
    case u'm':
      startup.vmFlags |= VM_FLAG_LOW_MEMORY;
      return 1;
    case u'n':
      startup.vmFlags |= VM_FLAG_NO_WINDOWS;
      return 1;
    case u'o':
      startup.vmFlags |= VM_FLAG_ROTATE_SCREEN;
      return 1;
    case u'O':
      startup.vmFlags |= VM_FLAG_COUNTER_ROTATE_SCREEN;
      return 1;
    case u'r':
      startup.vmFlags |= VM_FLAG_IS_MOBILE;
      return 1;
    case u'z':
      startup.vmFlags |= VM_FLAG_IS_MONOCHROME;
      return 1;
    case u'p':
      startup.vmFlags |= VM_FLAG_NO_KEYBOARD | VM_FLAG_NO_MOUSE_POINTER;
      options.compactDevice = 1;
      if (options.windowWidth == 0 && options.windowHeight == 0) {
        options.windowWidth = 240;
        options.windowHeight = 320;
      }
      return 1;
    case u's':
      startup.vmFlags |= VM_FLAG_HAS_SOFT_KEYS | VM_FLAG_USE_NATIVE_TEXT_INPUT | VM_FLAG_NO_PEN |
                         VM_FLAG_NO_WINDOWS | VM_FLAG_NO_MOUSE_POINTER | VM_FLAG_NO_KEYBOARD;
      if (options.windowWidth == 0 && options.windowHeight == 0) {
        options.windowWidth = 176;
        options.windowHeight = 220;
      }
      return 1;
    default:  // unknown letters take (and ignore) a value
      return value ? 2 : 1;
  }
}

// A program container argument args[i]: map it, and at the top level take it
// as the program (path, directory, name) and read its ".run" entry when no
// main class is known yet.
void handleContainer(const std::vector<WString>& args, size_t i, int nesting) {
  const WString& a = args[i];
  WString stem = a.substr(0, a.size() - 4);
  const WString& chosen = options.programName;
  if (!chosen.empty() && stem.size() >= chosen.size()) {
    size_t p = stem.size() - chosen.size();
    if (equalNoCase(stem.data() + p, chosen.data(), chosen.size()) && (p == 0 || isSeparator(stem[p - 1])))
      return;  // the program already chosen, named again
  }
  if (!findContainer(a, true)) return;
  if (nesting != 0) return;

  if (options.programPath.empty()) options.programPath = a;
  size_t cut = a.find_last_of(u"\\/");
  if (startup.programDir[0] == 0) {
    if (cut == WString::npos)
      setProgramDir(u".\\");
    else if (cut == 0)
      setProgramDir(u"\\");
    else
      setProgramDir(a.substr(0, cut));
  }
  options.programName = cut == WString::npos ? stem : stem.substr(cut + 1);

  if (options.mainClassKnown) return;
  std::string entry = platToUtf8(options.programName) + ".run";
  uint32_t length = 0;
  const uint8_t* text = findEntryInAll(entry.data(), uint32_t(entry.size()), &length, nullptr);
  if (!text) return;
  WString line;
  line.reserve(length);
  for (uint32_t k = 0; k < length; k++) line += char16_t(text[k]);  // one character per byte
  parseCommandLine(splitCommandLine(line), 1, i + 1 == args.size());
}

}  // namespace

void resetOptions() {
  options = VmOptions();
  startup.programDir[0] = 0;
}

uint64_t optionNumber(const WString& text) {
  uint64_t n = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; i++) {
    n = n * 10 + uint64_t(text[i] - u'0');
    if (n > kMaxNumber) n = kMaxNumber + 1;  // stays above the limit without overflowing
  }
  if (i < text.size()) {
    if (text[i] == u'K' || text[i] == u'k')
      n *= 1024;
    else if (text[i] == u'M' || text[i] == u'm')
      n *= 1048576;
  }
  return n > kMaxNumber ? kMaxNumber : n;
}

std::vector<WString> splitCommandLine(const WString& line) {
  std::vector<WString> args;
  WString s = line.substr(0, line.find_first_of(u"\r\n"));
  size_t i = 0;
  for (;;) {
    while (i < s.size() && s[i] == u' ') i++;
    if (i >= s.size()) break;
    char16_t quote = s[i];
    size_t begin = i, end;
    if (quote == u'"' || quote == u'\'') {
      begin = i + 1;
      end = s.find(quote, begin);
    } else {
      end = s.find(u' ', begin);
    }
    if (end == WString::npos) end = s.size();
    args.push_back(s.substr(begin, end - begin));
    i = end < s.size() ? end + 1 : end;  // the character that ended the argument is dropped
  }
  return args;
}

void parseCommandLine(const std::vector<WString>& args, int nesting, bool containerWasLast) {
  size_t n = args.size();
  if (nesting == 0) {
    if (n == 1 && args[0] == u"--") {
      options.preloadResident = true;
      return;
    }
    if (n == 1 && args[0] == u"-") {
      options.preloadQuit = true;
      return;
    }
  }
  size_t stop = n;  // where the program's arguments begin
  size_t i = 0;
  while (i < n) {
    const WString& a = args[i];
    if (isContainerArgument(a)) {
      handleContainer(args, i, nesting);
      i++;
      continue;
    }
    if (!a.empty() && (a[0] == u'-' || a[0] == u'/')) {
      char16_t letter = a.size() > 1 ? a[1] : 0;
      if (options.mainClassKnown) {
        stop = letter == u'-' ? i + 1 : i;
        break;
      }
      bool last = i + 1 == n;
      if (last && !appliesWhenLast(letter)) {
        stop = i;
        break;
      }
      if (letter == u'-') {
        stop = i + 1;
        break;
      }
      i += applyOption(a, last ? nullptr : &args[i + 1]);
      continue;
    }
    if (options.mainClassKnown) {
      stop = i;
      break;
    }
    options.mainClass = a;
    options.mainClassKnown = true;
    i++;
  }

  std::vector<WString> rest(args.begin() + std::ptrdiff_t(stop < n ? stop : n), args.end());
  if (nesting == 0) {
    if (!options.programArgsFromRun) options.programArgs = std::move(rest);
    if (!options.mainClassKnown) options.mainClass = kWelcome;
  } else if (containerWasLast) {
    options.programArgs = std::move(rest);
    options.programArgsFromRun = true;
  }
}

const std::vector<WString>& buildClassPath() {
  if (options.classPathBuilt) return options.classPath;
  if (!options.classPathGiven) {
    WString text;
    if (options.programDirOption)
      text = WString(startup.programDir, platWideLen(startup.programDir)) + u"/classes;";
    text += u"/";
    if (text.back() != u';') text += u";";
    text += u"./";
    options.classPathText = text;
  }
  startup.vmFlags |= VM_FLAG_USING_CLASSES;
  const WString& t = options.classPathText;
  size_t start = 0;
  while (start <= t.size() && options.classPath.size() < kMaxClassPathEntries) {
    size_t end = t.find(u';', start);
    if (end == WString::npos) end = t.size();
    if (end > start) options.classPath.push_back(t.substr(start, end - start));
    start = end + 1;
  }
  options.classPathBuilt = true;
  return options.classPath;
}

bool propertyValue(const WString& name, WString* value) {
  if (name == u"java.class.path" || name == u"classpath" || name == u"CLASSPATH") {
    buildClassPath();
    *value = options.classPathText;
    return true;
  }
  if (name == u"this.exe.path") {
    WString file = platModuleFileName(startup.launcherModule);
    if (file.empty()) file = platModuleFileName(startup.vmModule);
    if (file.empty()) return false;
    *value = file;
    return true;
  }
  if (name == u"this.zub.path") {
    if (options.programPath.empty()) return false;
    *value = options.programPath;
    return true;
  }
  return false;
}

int32_t parameterValue(int32_t which) {
  switch (which) {
    case 2:
      return options.compactDevice;
    case 4:  // VM_FLAGS
      return int32_t(startup.vmFlags);
    case 6:  // VM_FILE_SEPARATOR
      return '/';
    case 7:  // VM_PATH_SEPARATOR
      return ';';
    case 10:
      // The native stack's depth; object memory supplies it once it exists.
      return 0;
    default:
      return 0;
  }
}
