// zub/io/File natives on a temporary directory: joined paths, tests and
// changes, listings with each sort and filter option, times, flags, the
// well-known directories and the delete-on-exit list.
#include <sys/stat.h>
#include <utime.h>

#include "platform/fs.h"
#include "tests/unit/io_fixture.h"
#include "vm/natives/io/file_natives.h"
#include "vm/startup/vm_state.h"

// Same calling shape as the other natives: a result pointer, then the argument array.
Var* fileGetFullPath(Var*, Var*);
Var* fileExists(Var*, Var*);
Var* fileIsDirectory(Var*, Var*);
Var* fileCreateDir(Var*, Var*);
Var* fileDelete(Var*, Var*);
Var* fileMove(Var*, Var*);
Var* fileDeleteOnExit(Var*, Var*);
Var* fileGetLength(Var*, Var*);
Var* fileGetSetModified(Var*, Var*);
Var* fileNativeCreate(Var*, Var*);
Var* fileDoList(Var*, Var*);
Var* fileGetSetPermissionsAndFlags(Var*, Var*);
Var* fileNativeGetInfo(Var*, Var*);
Var* fileNativeSetInfo(Var*, Var*);

namespace {

struct FileTest : IoTest {
  // Field 0 holds the path string, the slot the natives read the name from; a File whose field 0
  // is null fails every query.
  ObjHandle file(const std::string& p) {
    ObjHandle f = instance("zub/io/File");
    pushNativeRef(f);
    field(f, 0) = str(p);
    return f;
  }
  // Unlike the catalog helper, every argument is given explicitly, the receiver included, and the
  // raw Var comes back.
  static Var call(Var* (*fn)(Var*, Var*), std::initializer_list<Var> args) {
    Var a[8];
    int i = 0;
    for (Var v : args) a[i++] = v;
    Var r = 0xDEADBEEF;
    fn(&r, a);
    return r;
  }
  std::string join(const char* parent, const char* name) {
    ObjHandle p = parent ? file(parent) : 0;
    // The receiver "x" is only a placeholder instance; the joined path comes from the parent File,
    // or null, and the name string, or null.
    return text(call(fileNativeCreate, {file("x"), p, name ? str(name) : 0}));
  }
  std::string list(const std::string& d, const char* mask, int options) {
    ObjHandle names = call(fileDoList, {file(d), mask ? str(mask) : 0, Var(options)});
    if (names == 0) return "<null>";
    std::string out;
    uint32_t* a = handleToPointer(names);
    for (int32_t i = 0; i < arrayLength(a); i++) {
      if (i) out += ",";
      out += text(reinterpret_cast<uint32_t*>(arrayData(handleToPointer(names)))[i]);
    }
    return "[" + out + "]";
  }
  void setMtime(const std::string& p, time_t t) {
    // Sets both the access and modification times to t seconds since the epoch.
    struct utimbuf u = {t, t};
    utime(p.c_str(), &u);
  }
};

TEST_F(FileTest, JoiningPaths) {
  struct Case {
    const char* parent;
    const char* name;
    const char* expect;
  } cases[] = {
      {"\\", "a", "\\a"},          {"\\dir\\", "b\\", "\\dir\\b"}, {"C:", "x", "C:x"},
      {"C:\\", nullptr, "C:\\"},   {nullptr, "a\\\\", "a\\\\"},        {"/tmp", "f", "/tmp\\f"},
      {"", "name", "name"},        {"a", "", "a"},                 {nullptr, "\\", "\\"},
  };
  // Traced: "\dir\" plus "b\" drops both trailing separators to give "\dir\b". "C:" plus "x" adds
  // no separator, giving "C:x". "/tmp" plus "f" joins with a backslash. An empty parent yields the
  // name, and an empty name yields the parent. With a null parent the name is kept as it is,
  // doubled separators included.
  for (const Case& c : cases) EXPECT_EQ(join(c.parent, c.name), c.expect) << c.parent << " + " << c.name;
}

TEST_F(FileTest, TestsCreateDeleteAndMove) {
  writeFile(path("f"), "12345");
  ObjHandle f = file(path("f")), d = file(path("d"));
  EXPECT_EQ(call(fileExists, {f}), 1u);
  EXPECT_EQ(call(fileIsDirectory, {f}), 0u);
  EXPECT_EQ(call(fileGetLength, {f}), 5u);
  EXPECT_EQ(call(fileCreateDir, {d}), 1u);
  // Creating a directory that already exists returns 0.
  EXPECT_EQ(call(fileCreateDir, {d}), 0u);
  EXPECT_EQ(call(fileIsDirectory, {d}), 1u);
  // A directory's length reads as 0.
  EXPECT_EQ(call(fileGetLength, {d}), 0u);
  // VM paths with '\' reach the same file.
  std::string backslashed = path("f");
  for (char& c : backslashed)
    if (c == '/') c = '\\';
  // The same file is found with every '/' turned into '\'.
  EXPECT_EQ(call(fileExists, {file(backslashed)}), 1u);
  // Wildcards in the last part: the first match's size.
  EXPECT_EQ(call(fileGetLength, {file(path("?"))}), 5u);
  // A non-empty directory stays; a move never replaces its target.
  writeFile(path("d/inner"), "");
  // Delete refuses a directory that still has an entry.
  EXPECT_EQ(call(fileDelete, {d}), 0u);
  writeFile(path("g"), "other");
  // The move onto the existing g fails and leaves g's content untouched.
  EXPECT_EQ(call(fileMove, {f, file(path("g"))}), 0u);
  EXPECT_EQ(readFile(path("g")), "other");
  EXPECT_EQ(call(fileMove, {f, file(path("d/moved"))}), 1u);
  EXPECT_EQ(readFile(path("d/moved")), "12345");
  // A successful move leaves nothing at the old path.
  EXPECT_EQ(call(fileExists, {f}), 0u);
  // A null destination raises; another class of object refuses.
  call(fileMove, {f, 0});
  EXPECT_TRUE(takeException("java/lang/NullPointerException"));
  ObjHandle notAFile = instance("zub/io/FileBase");
  field(notAFile, 0) = str(path("h"));
  // A FileBase holding a path in field 0 is refused, not followed.
  EXPECT_EQ(call(fileMove, {file(path("g")), notAFile}), 0u);
  // Null names fail everything quietly.
  ObjHandle nameless = instance("zub/io/File");
  EXPECT_EQ(call(fileExists, {nameless}), 0u);
  EXPECT_EQ(call(fileDelete, {nameless}), 0u);
  EXPECT_EQ(call(fileGetLength, {nameless}), 0u);
  EXPECT_EQ(call(fileDoList, {nameless, 0, 0}), 0u);
  // Unlike the natives above, which give 0 for a missing name, the permissions native gives -1.
  EXPECT_EQ(call(fileGetSetPermissionsAndFlags, {nameless, 1, 0, 0}), Var(-1));
  EXPECT_EQ(text(call(fileGetFullPath, {f})), path("f"));
  EXPECT_EQ(call(fileNativeSetInfo, {f, 0, 0, 0}), 0u);
}

TEST_F(FileTest, ListingSortsAndFilters) {
  writeFile(path("b"), "22");
  writeFile(path("A"), "1");
  mkdir(path("c").c_str(), 0700);
  // Option 0 lists directories first, then files by name.
  EXPECT_EQ(list(dir, nullptr, 0), "[c,A,b]");
  EXPECT_EQ(list(dir, "", 2), "[A,b,c]");    // directories last
  // Bit 1 reverses the whole order of option 0, directories included.
  EXPECT_EQ(list(dir, nullptr, 1), "[b,A,c]");  // descending
  EXPECT_EQ(list(dir, nullptr, 4), "[c]");      // directories only
  EXPECT_EQ(list(dir, nullptr, 8), "[A,b]");    // files only
  EXPECT_EQ(list(dir, nullptr, 128), "[A,b,c]");  // directory status ignored
  EXPECT_EQ(list(dir, nullptr, 128 | 8), "[A,b]");

  writeFile(path("z.txt"), "333333");
  writeFile(path("y.log"), "4444");
  mkdir(path("sub.d").c_str(), 0700);
  setMtime(path("A"), 3000);
  setMtime(path("b"), 1000);
  setMtime(path("z.txt"), 2000);
  setMtime(path("y.log"), 4000);
  // Sizes are A 1, b 2, y.log 4 and z.txt 6 bytes.
  EXPECT_EQ(list(dir, nullptr, 8 | 1024), "[A,b,y.log,z.txt]");       // by size
  EXPECT_EQ(list(dir, nullptr, 8 | 1024 | 1), "[z.txt,y.log,b,A]");   // by size, descending
  // Modification times are b 1000, z.txt 2000, A 3000 and y.log 4000, oldest first.
  EXPECT_EQ(list(dir, nullptr, 8 | 16), "[b,z.txt,A,y.log]");         // by date
  EXPECT_EQ(list(dir, nullptr, 8 | 32), "[A,b,y.log,z.txt]");         // by type: A, b, log, txt
  EXPECT_EQ(list(dir, "*.txt", 0), "[z.txt]");
  EXPECT_EQ(list(dir, "*.TXT", 0), "[z.txt]");  // masks ignore case
  // Bit 256 adds c and sub.d although neither matches the mask.
  EXPECT_EQ(list(dir, "*.txt", 256), "[c,sub.d,z.txt]");  // every directory included
  EXPECT_EQ(list(dir, "*.d", 0), "[sub.d]");
  // Bit 512 gives only a yes or no: an empty array when a child matches, null when none does.
  EXPECT_EQ(list(dir, "*.txt", 512), "[]");       // some child matches
  EXPECT_EQ(list(dir, "*.none", 512), "<null>");  // none does
  std::string unsorted = list(dir, nullptr, 64 | 8);
  // With bit 64 the order is not fixed, so only the joined length is compared.
  EXPECT_EQ(unsorted.size(), std::string("[A,b,y.log,z.txt]").size());
  // A directory path with a trailing separator takes the suffix without doubling it.
  EXPECT_EQ(list(dir + "/", "*.txt", 0), "[z.txt]");
  // Unreadable or missing directories give an empty list.
  EXPECT_EQ(list(path("missing"), nullptr, 0), "[]");
}

TEST_F(FileTest, ModificationTimesRoundTrip) {
  writeFile(path("f"), "x");
  ObjHandle f = file(path("f"));
  ObjHandle t = instance("zub/sys/Time");
  pushNativeRef(t);
  // Set 2021-06-15 10:20:30 local time, read it back.
  uint32_t values[8] = {2021, 6, 15, 10, 20, 30, 0, 2};
  for (int i = 0; i < 8; i++) field(t, i) = values[i];
  // The last argument selects the direction: 0 sets the file's time from the Time object, 1 reads
  // it into one.
  call(fileGetSetModified, {f, t, 0});
  ObjHandle back = instance("zub/sys/Time");
  pushNativeRef(back);
  call(fileGetSetModified, {f, back, 1});
  for (int i = 0; i < 7; i++) EXPECT_EQ(field(back, i), values[i]) << i;
  EXPECT_EQ(field(back, 7), 2u);  // a Tuesday
  // Times of a missing file leave the Time as it was; a null Time does nothing.
  ObjHandle untouched = instance("zub/sys/Time");
  call(fileGetSetModified, {file(path("missing")), untouched, 1});
  // A fresh Time has 0 in field 0, and reading a missing file's times leaves it there.
  EXPECT_EQ(field(untouched, 0), 0u);
  call(fileGetSetModified, {f, 0, 1});
  // Nonsense fields leave the file's time alone.
  field(t, 1) = 13;
  call(fileGetSetModified, {f, t, 0});
  call(fileGetSetModified, {f, back, 1});
  // The year read back is still 2021, so the bad set left the time alone.
  EXPECT_EQ(field(back, 0), 2021u);

  // INFO_FILE_TIMES fills three Times (creating missing ones); a missing file gives nulls.
  ObjHandle arr = newObjectArray(cls("zub/sys/Time"), 3);
  pushNativeRef(arr);
  // Code 16 returns the array it was given.
  EXPECT_EQ(call(fileNativeGetInfo, {f, 16, 0, arr, 0}), arr);
  uint32_t* elements = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(arr)));
  for (int i = 0; i < 3; i++) ASSERT_NE(elements[i], 0u);
  // Element 1 carries the year set above.
  EXPECT_EQ(field(elements[1], 0), 2021u);
  EXPECT_EQ(call(fileNativeGetInfo, {file(path("missing")), 16, 0, arr, 0}), arr);
  elements = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(arr)));
  for (int i = 0; i < 3; i++) EXPECT_EQ(elements[i], 0u);
  // An int array in place of a Time array gives null.
  EXPECT_EQ(call(fileNativeGetInfo, {f, 16, 0, newArray(TYPE_INT, 3), 0}), 0u);
  // An unknown info code gives null.
  EXPECT_EQ(call(fileNativeGetInfo, {f, 99, 0, 0, 0}), 0u);
}

TEST_F(FileTest, FlagsMapToPosixModesAndDotFiles) {
  writeFile(path("f"), "x");
  writeFile(path(".hidden"), "x");
  ObjHandle f = file(path("f"));
  // The second argument asks for a read, the third is a mask to set and the fourth a mask to
  // clear. A read that also sets returns -2, and so does clearing 0x40000.
  EXPECT_EQ(call(fileGetSetPermissionsAndFlags, {f, 1, 1, 0}), Var(-2));
  EXPECT_EQ(call(fileGetSetPermissionsAndFlags, {f, 0, 0, 0x40000}), Var(-2));
  EXPECT_EQ(call(fileGetSetPermissionsAndFlags, {f, 1, 0, 0}), 0u);
  // A name starting with '.' reports flag 4096.
  EXPECT_EQ(call(fileGetSetPermissionsAndFlags, {file(path(".hidden")), 1, 0, 0}), 4096u);
  EXPECT_EQ(call(fileGetSetPermissionsAndFlags, {file(path("missing")), 1, 0, 0}), Var(-1));
  // Setting 32768 removes every write bit, 0222, from the POSIX mode, and the returned flags
  // include it.
  Var flags = call(fileGetSetPermissionsAndFlags, {f, 0, 32768, 0});
  EXPECT_TRUE(flags & 32768);
  struct stat st;
  stat(path("f").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0222, 0u);
  // Clearing 32768 gives the owner write bit, 0200, back.
  EXPECT_EQ(call(fileGetSetPermissionsAndFlags, {f, 0, 0, 32768}) & 32768, 0u);
  stat(path("f").c_str(), &st);
  EXPECT_NE(st.st_mode & 0200, 0u);
}

TEST_F(FileTest, WellKnownDirectories) {
  const char* was = std::getenv("TMPDIR");
  std::string saved = was ? was : "";
  setenv("TMPDIR", dir.c_str(), 1);
  ObjHandle f = file("x");
  // Code 5 gives TMPDIR; with TMPDIR unset it falls back to "/tmp".
  EXPECT_EQ(text(call(fileNativeGetInfo, {f, 5, 0, 0, 0})), dir);
  unsetenv("TMPDIR");
  EXPECT_EQ(text(call(fileNativeGetInfo, {f, 5, 0, 0, 0})), "/tmp");
  if (was)
    setenv("TMPDIR", saved.c_str(), 1);
  const char16_t prog[] = u"/opt/app/";
  // Ten units copy the nine characters and the terminator; code 4 returns the program directory
  // without its trailing slash.
  std::copy(prog, prog + 10, startup.programDir);
  EXPECT_EQ(text(call(fileNativeGetInfo, {f, 4, 0, 0, 0})), "/opt/app");
  startup.programDir[0] = 0;
  // A trailing slash on ZUB_HOME is dropped.
  setenv("ZUB_HOME", "/data/zub/", 1);
  EXPECT_EQ(platToUtf8(platFsDataDirectory()), "/data/zub");
  unsetenv("ZUB_HOME");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string savedXdg = xdg ? xdg : "";
  setenv("XDG_DATA_HOME", "/xdg/", 1);
  // With ZUB_HOME unset, XDG_DATA_HOME gets "/zub" appended, its trailing slash dropped first.
  EXPECT_EQ(platToUtf8(platFsDataDirectory()), "/xdg/zub");
  unsetenv("XDG_DATA_HOME");
  // With neither variable set, the data directory is the home directory plus "/.local/share/zub".
  EXPECT_EQ(platToUtf8(platFsDataDirectory()), platToUtf8(platFsHomeDirectory()) + "/.local/share/zub");
  if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST_F(FileTest, DeleteOnExitRemovesFilesAndDirectoriesMostRecentFirst) {
  mkdir(path("d").c_str(), 0700);
  writeFile(path("d/f"), "x");
  writeFile(path("g"), "x");
  startupDeleteFilesAtExit();  // start from an empty list
  // The directory is registered first, so its file (registered later) goes first.
  call(fileDeleteOnExit, {file(path("d"))});
  call(fileDeleteOnExit, {file(path("d/f"))});
  call(fileDeleteOnExit, {file(path("g"))});
  // A path that never existed is still registered, making four entries.
  call(fileDeleteOnExit, {file(path("never-existed"))});
  EXPECT_EQ(fileDeleteAtExitCount(), 4u);
  startupDeleteFilesAtExit();
  // Running the list also empties it.
  EXPECT_EQ(fileDeleteAtExitCount(), 0u);
  EXPECT_NE(access(path("g").c_str(), F_OK), 0);
  // d is gone, which could only happen after its file d/f was removed first.
  EXPECT_NE(access(path("d").c_str(), F_OK), 0);
}

}  // namespace
