// Memory-mapped reading (zub/sys/Vm.openMemoryMap / memoryMappedOp): whole
// and windowed mappings, the range rules, forged and stale handles, and a
// file that shrinks underneath its mapping.
#include <unistd.h>

#include "platform/mapping.h"
#include "tests/unit/io_fixture.h"

Var* vmOpenMemoryMap(Var*, Var*);
Var* vmMemoryMappedOp(Var*, Var*);
bool memoryMapWindow(int32_t handle, int64_t* start, int64_t* length);

namespace {

struct MapTest : IoTest {
  int32_t handle = 0;
  ObjHandle dest = 0;

  // Opens the file; the info array's three words, or false with an exception pending.
  bool open(const std::string& p, int options, uint32_t* info = nullptr) {
    Var args[2] = {str(p), Var(options)};
    Var r = 0;
    vmOpenMemoryMap(&r, args);
    if (r == 0) return false;
    uint32_t* words = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(r)));
    handle = int32_t(words[0]);
    if (info) std::copy(words, words + 3, info);
    return true;
  }
  void op(int32_t h, int64_t pos, ObjHandle d, int32_t offset, int32_t length, int32_t code) {
    Var args[7] = {Var(h), Var(uint32_t(pos)), Var(uint32_t(uint64_t(pos) >> 32)), d, Var(offset), Var(length),
                   Var(code)};
    Var r;
    vmMemoryMappedOp(&r, args);
  }
  // Reads n bytes at pos; the text, or "!" + exception message.
  std::string read(int64_t pos, int32_t n) {
    if (!dest) {
      dest = bytes(1 << 18);
      pushNativeRef(dest);
    }
    op(handle, pos, dest, 0, n, 1);
    std::string message;
    if (takeException("zub/io/IOException", &message)) return "!" + message;
    return arrayText(dest, 0, n);
  }
};

std::string pattern(size_t n) {
  std::string s(n, 0);
  for (size_t i = 0; i < n; i++) s[i] = char('a' + (i * 7 + i / 251) % 26);
  return s;
}

TEST_F(MapTest, OpeningAndTheHandleArray) {
  writeFile(path("five"), "12345");
  uint32_t info[3];
  ASSERT_TRUE(open(path("five"), 0, info));
  EXPECT_NE(info[0], 0u);
  EXPECT_EQ(info[1], 0u);
  EXPECT_EQ(info[2], 5u);
  EXPECT_EQ(read(0, 5), "12345");
  EXPECT_EQ(read(1, 4), "2345");       // ends exactly at the end
  EXPECT_EQ(read(5, 0), "");
  EXPECT_EQ(read(1, 5), "!Error mapping file section");  // one byte further
  EXPECT_EQ(read(-1, 1), "!Error mapping file section");
  EXPECT_EQ(read(0x7FFFFFFFFFFFFFF0LL, 100), "!Error mapping file section");  // no overflow
  op(handle, 0, 0, 0, 0, 4);

  std::string message;
  EXPECT_FALSE(open(path("missing"), 0));
  EXPECT_TRUE(takeException("zub/io/IOException", &message));
  EXPECT_EQ(message, "Could not open file for reading.");
  EXPECT_FALSE(open(dir, 0));  // a directory cannot be opened for reading
  EXPECT_TRUE(takeException("zub/io/IOException"));
  Var args[2] = {0, 0};
  Var r;
  vmOpenMemoryMap(&r, args);
  EXPECT_TRUE(takeException("java/lang/NullPointerException"));
  // An empty file maps; only empty reads succeed.
  writeFile(path("empty"), "");
  ASSERT_TRUE(open(path("empty"), 0));
  EXPECT_EQ(read(0, 0), "");
  EXPECT_EQ(read(0, 1), "!Error mapping file section");
  op(handle, 0, 0, 0, 0, 4);
}

TEST_F(MapTest, ArgumentChecksAndHandles) {
  writeFile(path("f"), "abcdef");
  ASSERT_TRUE(open(path("f"), 0));
  ObjHandle small = bytes(4);
  op(handle, 0, 0, 0, 1, 1);
  std::string message = "?";
  EXPECT_TRUE(takeException("java/lang/NullPointerException", &message));
  EXPECT_EQ(message, "");
  for (auto [offset, length] : {std::pair{-1, 1}, {0, -1}, {2, 3}, {1, 0x7FFFFFFF}}) {
    op(handle, 0, small, offset, length, 1);
    EXPECT_TRUE(takeException("java/lang/ArrayIndexOutOfBoundsException")) << offset << "," << length;
  }
  // Flush and write change nothing; a zero handle does nothing.
  op(handle, 0, small, 0, 1, 2);
  op(handle, 0, small, 0, 1, 3);
  op(0, 0, small, 0, 1, 1);
  EXPECT_EQ(interp.pendingException, 0u);
  EXPECT_EQ(read(0, 3), "abc");
  // Forged handles name nothing; after close the handle is gone.
  for (int32_t forged : {handle + 1, handle ^ (1 << 12), 0x7FFFFFFF, -1}) {
    op(forged, 0, small, 0, 1, 1);
    EXPECT_TRUE(takeException("zub/io/IOException")) << forged;
  }
  int32_t old = handle;
  op(handle, 0, 0, 0, 0, 4);
  EXPECT_EQ(read(0, 1), "!Error mapping file section");
  op(old, 0, 0, 0, 0, 4);  // closing twice is harmless
  // A new map in the same slot does not answer to the old handle.
  ASSERT_TRUE(open(path("f"), 0));
  EXPECT_NE(handle, old);
  op(old, 0, small, 0, 1, 1);
  EXPECT_TRUE(takeException("zub/io/IOException"));
  op(handle, 0, 0, 0, 0, 4);
}

TEST_F(MapTest, WindowsMoveAlongALargeFile) {
  uint32_t g = platMappingGranularity();
  std::string content = pattern(size_t(g) * 3 + 1000);
  writeFile(path("big"), content);
  ASSERT_TRUE(open(path("big"), 2));
  int64_t start, length;
  EXPECT_FALSE(memoryMapWindow(handle, &start, &length));  // nothing mapped yet
  // 10 bytes at g - 6 span two granules: a window of 2g from 0.
  EXPECT_EQ(read(g - 6, 10), content.substr(g - 6, 10));
  ASSERT_TRUE(memoryMapWindow(handle, &start, &length));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, int64_t(g) * 2);
  EXPECT_EQ(read(10, 5), content.substr(10, 5));  // same window
  ASSERT_TRUE(memoryMapWindow(handle, &start, &length));
  EXPECT_EQ(length, int64_t(g) * 2);
  // The last bytes: a window cut at the end of the file.
  EXPECT_EQ(read(int64_t(content.size()) - 100, 100), content.substr(content.size() - 100));
  ASSERT_TRUE(memoryMapWindow(handle, &start, &length));
  EXPECT_EQ(start, int64_t(g) * 3);
  EXPECT_EQ(length, 1000);
  // A sequential read of the whole file in odd chunks.
  std::string all;
  for (size_t pos = 0; pos < content.size(); pos += 7777) {
    int32_t n = int32_t(std::min<size_t>(7777, content.size() - pos));
    all += read(int64_t(pos), n);
  }
  EXPECT_EQ(all, content);
  op(handle, 0, 0, 0, 0, 4);
}

TEST_F(MapTest, AFileThatShrinksIsReadSafely) {
  uint32_t g = platMappingGranularity();
  std::string content = pattern(size_t(g) * 2);
  for (int options : {0, 2}) {
    writeFile(path("f"), content);
    ASSERT_TRUE(open(path("f"), options));
    EXPECT_EQ(read(0, 4), content.substr(0, 4));
    ASSERT_EQ(truncate(path("f").c_str(), 100), 0);
    // Bytes the file still holds come back; the rest is an IOException, never SIGBUS.
    EXPECT_EQ(read(10, 20), content.substr(10, 20));
    EXPECT_EQ(read(int64_t(g) + 10, 20), "!Error mapping file section");
    op(handle, 0, 0, 0, 0, 4);
  }
}

}  // namespace
