// Builds the command line for ZubMain from the program's arguments.
//
// The VM splits its command line at spaces; an argument that starts with '"'
// or '\'' runs to the next occurrence of the same quote character. There is no
// escape character. So an argument is written as it is unless it would not
// come back whole: an empty argument, one with a space or tab, or one that
// starts with a quote character is wrapped in '"', or in '\'' when it contains
// '"'. Two texts cannot be passed through intact: an argument that needs
// wrapping and contains both quote characters (it is cut at the inner quote),
// and any carriage return or line feed (the VM ends its command line there).
#include "launcher/command_line.h"

#include "platform/text.h"

namespace {

bool needsWrapping(const WString& arg) {
  if (arg.empty() || arg[0] == u'"' || arg[0] == u'\'') return true;
  return arg.find_first_of(u" \t") != WString::npos;
}

}  // namespace

WString launchCommandLine(const std::vector<std::string>& args) {
  WString line;
  for (size_t i = 0; i < args.size(); i++) {
    WString arg = platFromUtf8(args[i]);
    if (i) line += u' ';
    if (needsWrapping(arg)) {
      char16_t quote = arg.find(u'"') == WString::npos ? u'"' : u'\'';
      line += quote;
      line += arg;
      line += quote;
    } else {
      line += arg;
    }
  }
  return line;
}

bool launchIsBlankCommandLine(const WString& commandLine) {
  for (char16_t c : commandLine)
    if (c > 32) return false;
  return true;
}
