// The command line: splitting it into arguments, the walk over options,
// program containers (with their ".run" default command lines) and the main
// class, the class path built on first use, and the answers of the property
// natives of zub/sys/Vm. Every result is a copy held by `options` (or
// startup.programDir / startup.vmFlags), never a pointer into the text parsed.
#include "vm/startup/cmdline.h"

#include <string>

#include "platform/console.h"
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

bool startsWith(const WString& text, const char16_t* prefix) {
  return text.compare(0, platWideLen(prefix), prefix) == 0;
}

// -D<name>=<value>: a property for System.getProperty; no '=' gives "".
void addProperty(const WString& body) {
  size_t eq = body.find(u'=');
  options.properties.push_back(body.substr(0, eq));
  options.properties.push_back(eq == WString::npos ? WString() : body.substr(eq + 1));
}

// -Xmx<size>, -Xms<size>, -Xss<size> written together.
void applyJoinedSize(const WString& a) {
  static const struct {
    const char16_t* prefix;
    const char* what;
  } kinds[] = {{u"-Xmx", "maximum heap size"}, {u"-Xms", "initial heap size"}, {u"-Xss", "thread stack size"}};
  for (const auto& k : kinds) {
    if (!startsWith(a, k.prefix)) continue;
    uint64_t size = 0;
    if (!javaSizeNumber(a.substr(4), &size)) {
      if (options.commandLineError.empty())
        options.commandLineError = platFromUtf8(std::string("invalid ") + k.what + ": ") + a;
      return;
    }
    if (a[3] == u'x') options.heapReservation = size < kMinHeap ? kMinHeap : size;
    else if (a[3] == u's' && a[2] == u'm') options.heapSize = size < kMinHeap ? kMinHeap : size;
    else options.threadStackSize = size < kMinThreadStack ? kMinThreadStack : size;
    return;
  }
}

// The spellings of the JDK's launcher, taken on the real command line before
// the main class in addition to the options of the table below: the number
// of arguments used, 0 when `a` is none of them. The letters the table
// gives a meaning keep it, so only whole words and forms it cannot mistake
// are taken here.
size_t applyJavaOption(const WString& a, const WString* value) {
  if (a == u"-classpath" || a == u"--class-path") {
    if (!value) {
      if (options.commandLineError.empty()) options.commandLineError = a + u" needs a value: the class path";
      return 1;
    }
    options.classPathText = *value;
    options.classPathGiven = true;
    return 2;
  }
  if (a.size() > 2 && a[0] == u'-' && a[1] == u'D') {
    addProperty(a.substr(2));
    return 1;
  }
  if (a.size() > 4 && (startsWith(a, u"-Xmx") || startsWith(a, u"-Xms") || startsWith(a, u"-Xss"))) {
    applyJoinedSize(a);
    return 1;
  }
  // Assertions and verbose output: accepted, nothing to do.
  if (a == u"-ea" || startsWith(a, u"-ea:") || a == u"-esa" || a == u"-verbose" || startsWith(a, u"-verbose:"))
    return 1;
  return 0;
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
  if (!findContainer(a, false)) {
    // A program that cannot be opened is not run (nor the welcome program
    // in its place): start-up reports why.
    if (options.commandLineError.empty()) options.commandLineError = a + u": " + platFromUtf8(containerProblem(a));
    return;
  }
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

const char* commandLineHelp() {
  return
      "Usage: zubrun [options] Class [arguments]\n"
      "       zubrun [options] program.zub [arguments]\n"
      "       zubrun -version | -help\n"
      "\n"
      "Runs a Java program: a main class (Hello, pkg.Main) found on the class path, or a\n"
      "program container (.zub) that names its main class in its .run entry. Options come\n"
      "first; everything after the class is handed to main as its arguments.\n"
      "\n"
      "Options as the java command spells them:\n"
      "  -cp, -classpath, --class-path PATH\n"
      "                  where classes are found: folders separated by ':' or ';'\n"
      "                  (at most 20; default: / and the current folder)\n"
      "  -D<name>=<value> a system property, read with System.getProperty\n"
      "  -Xmx<size>      the most the object heap may grow to (default: a quarter of memory, at most 1g)\n"
      "  -Xms<size>      the object heap's first size (default 32000 bytes)\n"
      "  -Xss<size>      the interpreter stack limit of every thread (default: 1m, the main thread 4m)\n"
      "                  a size is bytes, or a number followed by k, m or g\n"
      "  -ea, -esa, -verbose[:...]   accepted and ignored\n"
      "  -version, --version         the version, then exit\n"
      "  -help, --help               this text, then exit\n"
      "\n"
      "zub's own options (N: decimal digits, optionally followed by K or M):\n"
      "  -Xmx N, -Xms N  as above, the size as the next argument\n"
      "  -c N            class memory in bytes (only raised; default 500000)\n"
      "  -t N            native stack in bytes (only raised; default 100)\n"
      "  -w N, -h N      main window width, height (any other -X... acts as -w)\n"
      "  -d DIR          program directory; DIR/classes goes in front of the class path\n"
      "  -x X            program directory = the launcher's folder (X is skipped)\n"
      "  -l LANG         default language\n"
      "  -k              no keyboard and no mouse pointer\n"
      "  -m              low memory\n"
      "  -n              no windows\n"
      "  -o, -O          rotated, counter-rotated screen\n"
      "  -r              mobile device\n"
      "  -z              monochrome display\n"
      "  -p              compact device (240 x 320, no keyboard)\n"
      "  -s              soft-key device (176 x 220)\n"
      "  --              ends the options: the program's arguments follow\n"
      "  Any other letter takes the next argument as its value and is ignored.\n"
      "  Options may also start with '/'.\n"
      "\n"
      "zubrun -- keeps a VM resident; zubrun - ends it. Without arguments zubrun\n"
      "registers the .zub file type and runs the welcome program.\n"
      "Exit code: the program's (0; System.exit's code; 1 after an uncaught exception\n"
      "or when the program cannot be started).\n";
}

void resetOptions() {
  options = VmOptions();
  startup.programDir[0] = 0;
}

bool javaSizeNumber(const WString& text, uint64_t* value) {
  uint64_t n = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; i++) {
    n = n * 10 + uint64_t(text[i] - u'0');
    if (n > kMaxNumber) n = kMaxNumber + 1;  // stays above the limit without overflowing
  }
  if (i == 0 || i + 1 < text.size()) return false;
  if (i < text.size()) {
    switch (text[i]) {
      case u'k': case u'K': n *= 1024; break;
      case u'm': case u'M': n *= 1048576; break;
      case u'g': case u'G': n *= 1073741824; break;
      default: return false;
    }
  }
  *value = n > kMaxNumber ? kMaxNumber : n;
  return true;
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
  if (nesting == 0 && n == 1) {
    if (args[0] == u"-help" || args[0] == u"--help") {
      options.showHelp = true;
      return;
    }
    if (args[0] == u"-version" || args[0] == u"--version") {
      options.showVersion = true;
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
      if (nesting == 0) {
        if (size_t used = applyJavaOption(a, last ? nullptr : &args[i + 1])) {
          i += used;
          continue;
        }
      }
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
    if (!options.mainClassKnown && !options.programPath.empty() && options.commandLineError.empty()) {
      // A program container that names no main class (its ".run" entry is
      // missing, as after a rename): nothing to run, not the welcome program.
      options.commandLineError = options.programPath + u": no entry " + options.programName +
                                 u".run names the main class; give the class after the container";
    }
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
  while (start <= t.size()) {
    size_t end = t.find_first_of(u";:", start);
    if (end == WString::npos) end = t.size();
    if (end > start) {
      std::vector<WString>& to =
          options.classPath.size() < kMaxClassPathEntries ? options.classPath : options.classPathDropped;
      to.push_back(t.substr(start, end - start));
    }
    start = end + 1;
  }
  options.classPathBuilt = true;
  if (!options.classPathDropped.empty()) {
    // Said once, here: the list is built once.
    std::string text = "zub: the class path holds at most 20 entries; ignored:";
    for (const WString& d : options.classPathDropped) text += " " + platToUtf8(d);
    text += "\n";
    platConsoleWrite(2, text.data(), text.size());
  }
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
