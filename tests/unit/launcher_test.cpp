// The launcher's parts: the command line built from arguments, the file-type
// registration (registry values and desktop files) and finding the library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "launcher/command_line.h"
#include "launcher/find_library.h"
#include "launcher/register_filetype.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace {

// Each case pairs an argument list with the exact line expected. Arguments are joined by single
// spaces. An empty argument, or one holding a space or tab, goes in double quotes. One holding a
// double quote goes in single quotes instead. UTF-8 bytes are decoded, so "caf\xc3\xa9" becomes
// "caf" plus U+00E9. "it's" stays bare, while "'quoted'" is double-quoted.
TEST(LauncherCommandLine, JoinsArgumentsSoTheVmSplitsThemBack) {
  struct Case {
    std::vector<std::string> args;
    const char16_t* line;
  } cases[] = {
      {{}, u""},
      {{"Hello"}, u"Hello"},
      {{"-cp", "dir", "Hello", "a", "b"}, u"-cp dir Hello a b"},
      {{"my app.zub", "x"}, u"\"my app.zub\" x"},
      {{"tab\there"}, u"\"tab\there\""},
      {{""}, u"\"\""},
      {{"a", "", "b"}, u"a \"\" b"},
      {{"say \"hi\""}, u"'say \"hi\"'"},
      {{"it's"}, u"it's"},
      {{"'quoted'"}, u"\"'quoted'\""},
      {{"\"x\""}, u"'\"x\"'"},
      {{"caf\xc3\xa9"}, u"caf\u00e9"},
  };
  for (const auto& c : cases) EXPECT_EQ(launchCommandLine(c.args), c.line);
}

// Blank means every code unit is at most 32, so the empty line and runs of space, tab, CR and LF
// count. A pair of quotes does not count, and neither does U+00A0, which is above 32.
TEST(LauncherCommandLine, BlankMeansOnlyCodesUpTo32) {
  EXPECT_TRUE(launchIsBlankCommandLine(u""));
  EXPECT_TRUE(launchIsBlankCommandLine(u"  \t\r\n "));
  EXPECT_TRUE(launchIsBlankCommandLine(WString(1, char16_t(32))));
  EXPECT_FALSE(launchIsBlankCommandLine(u"\"\""));
  EXPECT_FALSE(launchIsBlankCommandLine(u" x "));
  EXPECT_FALSE(launchIsBlankCommandLine(WString(1, char16_t(0xA0))));
}

// Expected Exec values are the path in double quotes followed by %f, with escaping applied twice
// over. $, backquote and double quote each get two backslashes in front. A backslash becomes four.
// % is doubled. A newline becomes the two characters backslash and n.
TEST(LauncherDesktopEntry, ExecQuotesThePathForTheDesktop) {
  struct Case {
    const char* path;
    const char* exec;
  } cases[] = {
      {"/opt/zub/bin/zubrun", "\"/opt/zub/bin/zubrun\" %f"},
      {"/home/a b/zubrun", "\"/home/a b/zubrun\" %f"},
      {"/x/$HOME`id`/zubrun", "\"/x/\\\\$HOME\\\\`id\\\\`/zubrun\" %f"},
      {"/x/q\"/zubrun", "\"/x/q\\\\\"/zubrun\" %f"},
      {"/x/back\\slash", "\"/x/back\\\\\\\\slash\" %f"},
      {"/x/100%/zubrun", "\"/x/100%%/zubrun\" %f"},
      {"/x/new\nline", "\"/x/new\\nline\" %f"},
  };
  for (const auto& c : cases) EXPECT_EQ(launchDesktopExec(c.path), c.exec) << c.path;
}

// Reads the whole file as bytes. A file that can't be opened yields an empty string, so the find
// checks on it fail rather than throw.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A private registry and data folder for one test.
class LauncherRegistryTest : public ::testing::Test {
 protected:
  // The folder made by mkdtemp; TearDown removes it and everything under it.
  std::string temp;
  // The registry is closed before the two variables are pointed into the fresh folder, so nothing
  // opened earlier carries into this test.
  void SetUp() override {
    platRegistryClose();
    // mkdtemp replaces the six X characters in place, so tmpl then holds the path of the folder it
    // made.
    char tmpl[] = "/tmp/zubrunXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    temp = tmpl;
    setenv("ZUB_HOME", (temp + "/home").c_str(), 1);
    setenv("XDG_DATA_HOME", (temp + "/data").c_str(), 1);
  }
  // Closes the registry before the folder is removed and clears both variables, leaving the next
  // test to set its own.
  void TearDown() override {
    platRegistryClose();
    unsetenv("ZUB_HOME");
    unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(temp);
  }
  // Default value of a key under the classes root; "<missing>" when absent.
  static WString classesValue(const char16_t* subKey) {
    // A key that can't be opened gives "<missing>". Otherwise the default value must be a string
    // whose stored size counts its terminator: "abc" would be (3 + 1) * 2 = 8 bytes.
    PlatHandle key = 0;
    if (platRegOpenKey(PLAT_HKEY_CLASSES_ROOT, subKey, &key) != PLAT_REG_OK) return u"<missing>";
    WString text;
    uint32_t type = 0, size = 0;
    // Called with a null buffer only to learn the value's type and byte size.
    EXPECT_EQ(platRegQueryValue(key, u"", &type, nullptr, &size), PLAT_REG_OK);
    EXPECT_EQ(type, PLAT_REG_SZ);
    EXPECT_EQ(platRegGetString(key, u"", &text), PLAT_REG_OK);
    EXPECT_EQ(size, (text.size() + 1) * 2) << "stored with its terminator";
    platRegCloseKey(key);
    return text;
  }
  // Plants any text as the DLL default value. Repeated calls overwrite it, which the later cases
  // rely on.
  static void setDllValue(const WString& text) {
    PlatHandle key = 0;
    ASSERT_EQ(platRegCreateKey(PLAT_HKEY_CLASSES_ROOT, u"ZubFile10\\DLL", &key, nullptr), PLAT_REG_OK);
    ASSERT_EQ(platRegSetString(key, u"", text), PLAT_REG_OK);
    platRegCloseKey(key);
  }
};

// The launcher path holds a space, so the open command quotes it and "%1". The icon value is the
// path plus ",-50".
TEST_F(LauncherRegistryTest, RegistersTheFiveValuesAndTheDesktopFiles) {
  launchRegisterFileType(u"/opt/zub app/bin/zubrun");
  EXPECT_EQ(classesValue(u"ZubFile10"), u"Zub Application");
  EXPECT_EQ(classesValue(u"ZubFile10\\Shell\\Open\\Command"), u"\"/opt/zub app/bin/zubrun\" \"%1\"");
  EXPECT_EQ(classesValue(u"ZubFile10\\DefaultIcon"), u"/opt/zub app/bin/zubrun,-50");
  EXPECT_EQ(classesValue(u"ZubFile10\\DLL"), u"/opt/zub app/bin/libzub.so")
      << "without a library, the place next to the launcher";
  EXPECT_EQ(classesValue(u".zub"), u"ZubFile10");
  // Nothing else is written under the classes root.
  WString name;
  // Enumerates from index 0 until the call stops returning OK. The expected order is ".zub" before
  // "ZubFile10".
  std::vector<WString> top;
  for (uint32_t i = 0; platRegEnumKey(PLAT_HKEY_CLASSES_ROOT, i, &name) == PLAT_REG_OK; i++)
    top.push_back(name);
  EXPECT_EQ(top, (std::vector<WString>{u".zub", u"ZubFile10"}));

  std::string mime = readFile(temp + "/data/mime/packages/zub.xml");
  EXPECT_NE(mime.find("<mime-type type=\"application/x-zub\">"), std::string::npos) << mime;
  EXPECT_NE(mime.find("<glob pattern=\"*.zub\"/>"), std::string::npos) << mime;
  std::string entry = readFile(temp + "/data/applications/zubrun.desktop");
  // rfind from position 0 only matches at the start, so this checks that the file begins with the
  // header.
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
  EXPECT_NE(entry.find("\nExec=\"/opt/zub app/bin/zubrun\" %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nMimeType=application/x-zub;\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nNoDisplay=true\n"), std::string::npos) << entry;
  // No temporary files are left behind.
  for (const char* folder : {"/data/mime/packages", "/data/applications"})
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp + folder),
                            std::filesystem::directory_iterator()),
              1);
}

// A second registration overwrites both the registry values and the desktop entry with the new
// path.
TEST_F(LauncherRegistryTest, RegisteringAgainReplacesTheValues) {
  launchRegisterFileType(u"/old/zubrun");
  launchRegisterFileType(u"/new/zubrun");
  EXPECT_EQ(classesValue(u"ZubFile10\\DefaultIcon"), u"/new/zubrun,-50");
  EXPECT_NE(readFile(temp + "/data/applications/zubrun.desktop").find("Exec=\"/new/zubrun\" %f"),
            std::string::npos);
}

TEST_F(LauncherRegistryTest, TheLibraryValueIsTheLibraryTheLauncherFinds) {
  // ZUB_BIN_DIR and ZUB_LIB_DIR are compile-time paths. Only the library path is canonicalised,
  // because the found library is compared in resolved form.
  WString launcher = platFromUtf8(std::string(ZUB_BIN_DIR "/zubrun"));
  WString library = platFromUtf8(std::filesystem::canonical(ZUB_LIB_DIR "/libzub.so").string());
  EXPECT_EQ(launchLocalLibrary(launcher), library) << "found in ../lib";
  launchRegisterFileType(launcher);
  EXPECT_EQ(classesValue(u"ZubFile10\\DLL"), library);
}

// LAUNCH_MAX_REGISTERED_PATH is the longest accepted length. One character more writes neither the
// registry key nor the desktop file. The same path without its leading slash is exactly the limit
// and registers.
TEST_F(LauncherRegistryTest, OverLongPathsRegisterNothing) {
  WString path = u"/" + WString(LAUNCH_MAX_REGISTERED_PATH, u'x');
  launchRegisterFileType(path);
  EXPECT_EQ(classesValue(u"ZubFile10"), u"<missing>");
  EXPECT_FALSE(std::filesystem::exists(temp + "/data/applications/zubrun.desktop"));
  launchRegisterFileType(path.substr(1));  // exactly the longest
  EXPECT_EQ(classesValue(u"ZubFile10"), u"Zub Application");
}

TEST_F(LauncherRegistryTest, LoadsTheLibraryNamedByTheRegistry) {
  // The folder doesn't exist, so no library lies beside the launcher. Loading can succeed only
  // through the registered DLL value.
  std::string alone = temp + "/alone/zubrun";  // a launcher with no library beside it
  WString launcher = platFromUtf8(alone);
  EXPECT_EQ(launchLoadLibrary(launcher), 0u) << "nothing registered";

  std::string real = std::filesystem::canonical(ZUB_LIB_DIR "/libzub.so").string();
  setDllValue(u"\"" + platFromUtf8(real) + u"\"");
  EXPECT_EQ(launchRegisteredLibrary(), platFromUtf8(real)) << "surrounding quotes are dropped";
  PlatModule lib = launchLoadLibrary(launcher);
  ASSERT_NE(lib, 0u);
  // Finding ZubMain shows that the module loaded from the registered path is the real library.
  EXPECT_NE(platGetProcAddress(lib, "ZubMain"), nullptr);
  platFreeLibrary(lib);

  setDllValue(platFromUtf8(real));
  EXPECT_EQ(launchRegisteredLibrary(), platFromUtf8(real)) << "a value without quotes as it is";

  // A lone quote or an empty quoted pair yields an empty path. A value of exactly
  // LAUNCH_MAX_DLL_PATH characters is kept, and one character more yields an empty path.
  struct Case {
    WString value;
    WString path;
  } cases[] = {
      {u"\"", u""},
      {u"\"\"", u""},
      {u"\"/a/b\"", u"/a/b"},
      {u"/" + WString(LAUNCH_MAX_DLL_PATH - 1, u'y'), u"/" + WString(LAUNCH_MAX_DLL_PATH - 1, u'y')},
      {u"/" + WString(LAUNCH_MAX_DLL_PATH, u'y'), u""},
  };
  for (const auto& c : cases) {
    setDllValue(c.value);
    EXPECT_EQ(launchRegisteredLibrary(), c.path);
  }
  // A bare file name doesn't load, even where a library of that name exists in ZUB_LIB_DIR.
  setDllValue(u"libzub.so");
  EXPECT_EQ(launchLoadLibrary(launcher), 0u) << "a relative path is not searched for";
}

}  // namespace
