// The three static natives of zubx/registry/Registry: shortcuts, the
// platform identifier and the special-folder table.
//
// A shortcut is a freedesktop desktop entry (a launcher file) written at the
// path the application names. Its Exec line runs the target with the
// arguments; every text written into the file is escaped for the format, so
// quotes, '%' field codes, backslashes and line breaks in the target, the
// arguments or the name can neither end the line nor add keys or field
// codes. The command line in the form the class library documents
// ("target with spaces" args) is kept in the X-Zub-CommandLine key.
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "extension/native_env.h"
#include "extensions/registry/registry_key.h"
#include "platform/text.h"

namespace {

// A value of the "string" type of a desktop entry: backslash, line breaks
// and tabs become escapes, other control characters are dropped.
std::string entryString(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c >= 0x20 && c != 0x7F) out += char(c);
    }
  }
  return out;
}

// One argument of an Exec line: always quoted, the four reserved
// characters backslash-escaped inside the quotes, '%' doubled so it is
// never a field code.
std::string execArgument(const std::string& arg) {
  std::string out = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

// The arguments text split as a command line: words separated by spaces,
// double quotes group a word and are removed.
std::vector<std::string> splitArguments(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// Writes the file whole or not at all (a temporary file renamed over it).
bool writeFile(const std::string& path, const std::string& content) {
  std::string temp = path + ".zubtmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0755);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < content.size()) {
    ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += size_t(n);
  }
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

ZubHandle newString(NativeEnv* env, const char16_t* text) {
  NativeText* t = textNew();
  if (!t || !textAppend(t, reinterpret_cast<const uint16_t*>(text), -1)) {
    textFree(t);
    return 0;
  }
  return envStringOfText(env, t, true);
}

}  // namespace

extern "C" {

ZUB_EXPORT uint32_t* zubx_registry_Registry_createShortcut(uint32_t* result, uint32_t* args) {
  NativeEnv env;
  result[0] = 0;
  if (!args[0] || !args[2]) return result;
  WString target = registryText(&env, args[0]);
  WString shortcut = registryText(&env, args[2]);
  const bool hasArguments = args[1] != 0;
  WString arguments = hasArguments ? registryText(&env, args[1]) : WString();
  if (target.empty() || shortcut.empty()) return result;

  WString commandLine = target.find(u' ') != WString::npos ? u"\"" + target + u"\"" : target;
  if (hasArguments) commandLine += u" " + arguments;

  std::string hostTarget = platHostPath(target);
  std::string exec = execArgument(hostTarget);
  if (hasArguments)
    for (const std::string& word : splitArguments(platToUtf8(arguments))) exec += " " + execArgument(word);

  std::string hostShortcut = platHostPath(shortcut);
  // A path with a NUL character has no host form (it would name another file).
  if (hostTarget.empty() || hostShortcut.empty()) return result;
  std::string name = hostShortcut.substr(hostShortcut.rfind('/') + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);

  std::string content = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  content += "Name=" + entryString(name) + "\n";
  content += "Exec=" + entryString(exec) + "\n";
  content += "X-Zub-CommandLine=" + entryString(platToUtf8(commandLine)) + "\n";
  content += "Terminal=false\n";
  result[0] = writeFile(hostShortcut, content) ? 1 : 0;
  return result;
}

// The platform identifier: 3, the handheld platform the class library was
// written for (none of the three desktop constants), or -1 when the system
// cannot be asked.
ZUB_EXPORT uint32_t* zubx_registry_Registry_nativeGetPlatform(uint32_t* result, uint32_t* /*args*/) {
  struct utsname u;
  result[0] = uname(&u) == 0 ? 3u : uint32_t(-1);
  return result;
}

ZUB_EXPORT uint32_t* zubx_registry_Registry_nativeGetSpecialFolder(uint32_t* result, uint32_t* args) {
  NativeEnv env;
  const char16_t* folder = nullptr;
  switch (int32_t(args[0])) {
    case -1: folder = u"\\Windows"; break;
    case 2: folder = u"\\Program Files"; break;
    case 11: folder = u"\\Windows\\Start Menu"; break;
    default: break;
  }
  result[0] = folder ? newString(&env, folder) : 0;
  return result;
}

}  // extern "C"
