// Registering the .zub file type for this launcher.
//
// The file-type keys say how a container is opened (the launcher with the
// document as its argument), its icon, and where the VM library lives (used
// by a launcher that does not find libzub.so next to itself). On Linux the
// library value holds the full path of the libzub.so this launcher uses.
//
// The desktop does not read those keys, so the same moment also writes a
// shared MIME package (application/x-zub for *.zub) and a hidden desktop
// entry that opens that type with the launcher. Both are replaced atomically
// (written to a temporary file, then renamed) and never fail the launch. The
// desktop's caches are refreshed by its own tools, which are not run here.
#include "launcher/register_filetype.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "launcher/find_library.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

// Creates or opens a key below the classes root and sets its default value.
void setClassesValue(const char16_t* subKey, const WString& value) {
  PlatHandle key = 0;
  if (platRegCreateKey(PLAT_HKEY_CLASSES_ROOT, subKey, &key, nullptr) != PLAT_REG_OK) return;
  platRegSetString(key, u"", value);
  platRegCloseKey(key);
}

bool makeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); i++) {
    if (i != path.size() && path[i] != '/') continue;
    if (mkdir(path.substr(0, i).c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool sameContent(const std::string& path, const std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == content;
}

// Replaces folder/name with content: a temporary file in the same folder,
// renamed over the old one, so readers see the old or the new file whole.
bool writeAtomically(const std::string& folder, const std::string& name, const std::string& content) {
  if (!makeFolders(folder)) return false;
  std::string path = folder + "/" + name;
  if (sameContent(path, content)) return true;
  std::string temp = folder + "/." + name + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = fchmod(fd, 0644) == 0;
  size_t done = 0;
  while (ok && done < content.size()) {
    ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += size_t(n);
  }
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

const char kMimePackage[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <mime-type type=\"application/x-zub\">\n"
    "    <comment>Zub Application</comment>\n"
    "    <glob pattern=\"*.zub\"/>\n"
    "  </mime-type>\n"
    "</mime-info>\n";

void writeDesktopFiles(const std::string& launcherPath) {
  std::string data = launchUserDataFolder();
  if (data.empty()) return;
  writeAtomically(data + "/mime/packages", "zub.xml", kMimePackage);
  std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Zub Application\n"
      "Exec=" + launchDesktopExec(launcherPath) + "\n"
      "MimeType=application/x-zub;\n"
      "NoDisplay=true\n"
      "Terminal=false\n";
  writeAtomically(data + "/applications", "zubrun.desktop", entry);
}

}  // namespace

std::string launchUserDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return xdg;  // relative values are ignored
  const char* home = std::getenv("HOME");
  std::string h = home && *home ? home : "";
  if (h.empty()) {
    struct passwd* pw = getpwuid(getuid());
    if (pw && pw->pw_dir) h = pw->pw_dir;
  }
  return h.empty() ? std::string() : h + "/.local/share";
}

// A desktop entry's Exec value goes through two rounds of unescaping: first
// as a string value (backslash escapes), then as a command line (inside double
// quotes '"', '`', '$' and '\' take a backslash; '%' is doubled as a field
// code would otherwise start).
std::string launchDesktopExec(const std::string& launcherPath) {
  std::string command = "\"";
  for (char c : launcherPath) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') command += '\\';
    command += c;
    if (c == '%') command += '%';
  }
  command += "\" %f";
  std::string value;
  for (char c : command) {
    switch (c) {
      case '\\': value += "\\\\"; break;
      case '\n': value += "\\n"; break;
      case '\t': value += "\\t"; break;
      case '\r': value += "\\r"; break;
      default: value += c;
    }
  }
  return value;
}

void launchRegisterFileType(const WString& launcherPath) {
  if (launcherPath.empty() || launcherPath.size() > LAUNCH_MAX_REGISTERED_PATH) return;
  WString library = launchLocalLibrary(launcherPath);
  // No library here: record where it belongs, next to the launcher.
  if (library.empty()) library = launchFolderOf(launcherPath) + u"libzub.so";
  setClassesValue(u"ZubFile10", u"Zub Application");
  setClassesValue(u"ZubFile10\\Shell\\Open\\Command", u"\"" + launcherPath + u"\" \"%1\"");
  setClassesValue(u"ZubFile10\\DefaultIcon", launcherPath + u",-50");
  setClassesValue(u"ZubFile10\\DLL", library);
  setClassesValue(u".zub", u"ZubFile10");
  writeDesktopFiles(platToUtf8(launcherPath));
}
