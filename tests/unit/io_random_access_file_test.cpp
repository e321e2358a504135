// zub/io/RandomAccessFile natives, the stream source and the pipe stream,
// called directly on files in a temporary directory.
#include <cstdio>

#include "tests/unit/io_fixture.h"
#include "vm/classes/class_lookup.h"
#include "vm/natives/io/random_access_file.h"
#include "vm/natives/io/stream_source.h"

Var* randomAccessFileCreate(Var*, Var*);
Var* randomAccessFileFlushStream(Var*, Var*);
Var* randomAccessFileGetLength(Var*, Var*);
Var* randomAccessFileGetFilePosition(Var*, Var*);
Var* randomAccessFileSeek(Var*, Var*);
Var* randomAccessFileSetLength(Var*, Var*);
Var* randomAccessFileClose(Var*, Var*);
Var* randomAccessFileNonBlockingRead(Var*, Var*);
Var* randomAccessFileNonBlockingWrite(Var*, Var*);
Var* randomAccessFileNativeRead(Var*, Var*);
Var* randomAccessFileNativeWrite(Var*, Var*);
Var* pipeStreamReadWrite(Var*, Var*);
Var* pipeStreamFlushStream(Var*, Var*);

namespace {

struct RafTest : IoTest {
  ObjHandle raf = 0;

  int32_t call(Var* (*fn)(Var*, Var*), std::initializer_list<Var> rest) {
    Var args[8] = {raf};
    int i = 1;
    for (Var v : rest) args[i++] = v;
    Var r = 0xDEADBEEF;
    fn(&r, args);
    return int32_t(r);
  }
  bool open(const std::string& p, int mode) {
    raf = instance("zub/io/RandomAccessFile");
    pushNativeRef(raf);
    return call(randomAccessFileCreate, {str(p), Var(mode)}) == 1;
  }
  int32_t write(const std::string& data) {
    ObjHandle b = bytes(data);
    return call(randomAccessFileNativeWrite, {b, 0, Var(data.size())});
  }
  std::string read(int32_t n, bool fully, int32_t* got) {
    ObjHandle b = bytes(n);
    pushNativeRef(b);
    *got = call(randomAccessFileNativeRead, {b, 0, Var(n), Var(fully)});
    popNativeRef();
    return *got > 0 ? arrayText(b, 0, *got) : std::string();
  }
  int32_t position() { return call(randomAccessFileGetFilePosition, {}); }
  int32_t length() { return call(randomAccessFileGetLength, {}); }
  std::string error() { return text(field(raf, RAF_ERROR_SLOT)); }
};

TEST_F(RafTest, FieldsSitWhereTheNativesLookForThem) {
  ClassRec* c = cls("zub/io/RandomAccessFile");
  ASSERT_NE(c, nullptr);
  ClassRec* declaring = nullptr;
  FieldRec* error = findField(c, reinterpret_cast<const uint8_t*>("error"), 5,
                              reinterpret_cast<const uint8_t*>("Ljava/lang/String;"), 18, &declaring);
  FieldRec* ref = findField(c, reinterpret_cast<const uint8_t*>("nativeRef"), 9,
                            reinterpret_cast<const uint8_t*>("Ljava/lang/Object;"), 18, &declaring);
  ASSERT_TRUE(error && ref);
  EXPECT_EQ(fieldSlot(error), RAF_ERROR_SLOT);
  EXPECT_EQ(fieldSlot(ref), RAF_NATIVE_REF_SLOT);
}

TEST_F(RafTest, OpenModes) {
  // A missing file: read-only fails with a reason, the writing modes create it.
  EXPECT_FALSE(open(path("missing"), RAF_READ_ONLY));
  EXPECT_NE(error(), "<null>");
  EXPECT_EQ(field(raf, RAF_NATIVE_REF_SLOT), 0xFFFFFFFFu);
  for (int mode : {RAF_WRITE_ONLY, RAF_READ_WRITE, RAF_CREATE}) {
    std::string p = path("new" + std::to_string(mode));
    ASSERT_TRUE(open(p, mode)) << mode;
    EXPECT_TRUE(access(p.c_str(), F_OK) == 0);
    call(randomAccessFileClose, {});
  }
  // An existing file is never truncated on open.
  writeFile(path("keep"), "0123456789");
  ASSERT_TRUE(open(path("keep"), RAF_READ_WRITE));
  EXPECT_EQ(length(), 10);
  call(randomAccessFileClose, {});
  // Read-only refuses writes; write-only refuses reads (failures, not crashes).
  ASSERT_TRUE(open(path("keep"), RAF_READ_ONLY));
  ObjHandle b = bytes("xy");
  EXPECT_EQ(call(randomAccessFileNonBlockingWrite, {b, 0, 2}), -2);
  EXPECT_EQ(error().rfind("write() ", 0), 0u) << error();
  call(randomAccessFileClose, {});
  // Bad mode, null path, a directory: false; only the platform failure leaves a text.
  raf = instance("zub/io/RandomAccessFile");
  EXPECT_EQ(call(randomAccessFileCreate, {str(path("keep")), 9}), 0);
  EXPECT_EQ(call(randomAccessFileCreate, {0, RAF_READ_ONLY}), 0);
  EXPECT_EQ(error(), "<null>");
  EXPECT_FALSE(open(dir, RAF_READ_ONLY));
  EXPECT_NE(error(), "<null>");
}

TEST_F(RafTest, ReadWriteSeekAndTheEndOfTheFile) {
  ASSERT_TRUE(open(path("f"), RAF_READ_WRITE));
  EXPECT_EQ(write("hello world"), 11);
  EXPECT_EQ(position(), 11);
  EXPECT_TRUE(call(randomAccessFileSeek, {6}));
  int32_t got;
  EXPECT_EQ(read(5, true, &got), "world");
  // At the end: nativeRead gives -1, nonBlockingRead gives -1.
  read(4, false, &got);
  EXPECT_EQ(got, -1);
  ObjHandle b = bytes(4);
  EXPECT_EQ(call(randomAccessFileNonBlockingRead, {b, 0, 4}), -1);
  // Four bytes left: fully=false returns 4, fully=true raises "Stream ended.".
  call(randomAccessFileSeek, {7});
  EXPECT_EQ(read(10, false, &got), "orld");
  call(randomAccessFileSeek, {7});
  read(10, true, &got);
  std::string message;
  EXPECT_TRUE(takeException("zub/io/IOException", &message));
  EXPECT_EQ(message, "Stream ended.");
  // Seeking beyond the end and writing leaves a zero-filled gap.
  EXPECT_TRUE(call(randomAccessFileSeek, {20}));
  EXPECT_EQ(write("!"), 1);
  EXPECT_EQ(length(), 21);
  call(randomAccessFileClose, {});
  EXPECT_EQ(readFile(path("f")), std::string("hello world") + std::string(9, '\0') + "!");
}

TEST_F(RafTest, ArgumentChecksNeverTouchOutsideTheArray) {
  ASSERT_TRUE(open(path("f"), RAF_READ_WRITE));
  write("abcdef");
  call(randomAccessFileSeek, {0});
  ObjHandle b = bytes(4);
  struct Case {
    Var buffer;
    int32_t offset, count;
  } cases[] = {{b, -1, 2}, {b, 0, -1}, {b, 3, 2}, {b, 1, 0x7FFFFFFF}, {b, 0x7FFFFFFF, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(call(randomAccessFileNonBlockingRead, {c.buffer, Var(c.offset), Var(c.count)}), -1);
    EXPECT_EQ(call(randomAccessFileNonBlockingWrite, {c.buffer, Var(c.offset), Var(c.count)}), -1);
    call(randomAccessFileNativeRead, {c.buffer, Var(c.offset), Var(c.count), 0});
    EXPECT_TRUE(takeException("java/lang/ArrayIndexOutOfBoundsException"));
    call(randomAccessFileNativeWrite, {c.buffer, Var(c.offset), Var(c.count)});
    EXPECT_TRUE(takeException("java/lang/ArrayIndexOutOfBoundsException"));
  }
  EXPECT_EQ(call(randomAccessFileNonBlockingRead, {0, 0, 1}), -1);
  call(randomAccessFileNativeRead, {0, 0, 1, 0});
  EXPECT_TRUE(takeException("java/lang/NullPointerException"));
  call(randomAccessFileNativeWrite, {0, 0, 1});
  EXPECT_TRUE(takeException("java/lang/NullPointerException"));
  EXPECT_EQ(position(), 0);
}

TEST_F(RafTest, SetLengthShrinksGrowsAndKeepsThePositionRule) {
  ASSERT_TRUE(open(path("f"), RAF_READ_WRITE));
  write(std::string(100, 'x'));
  // Positioned at 50, cut to 10: the position moves to 10.
  call(randomAccessFileSeek, {50});
  Var len10[2] = {10, 0};
  EXPECT_EQ(call(randomAccessFileSetLength, {len10[0], len10[1]}), 1);
  EXPECT_EQ(length(), 10);
  EXPECT_EQ(position(), 10);
  // Positioned at 5, cut to 8: the position stays 5.
  call(randomAccessFileSeek, {5});
  EXPECT_EQ(call(randomAccessFileSetLength, {8, 0}), 1);
  EXPECT_EQ(position(), 5);
  // Growing keeps the position; a negative length fails.
  EXPECT_EQ(call(randomAccessFileSetLength, {1000, 0}), 1);
  EXPECT_EQ(length(), 1000);
  EXPECT_EQ(position(), 5);
  EXPECT_EQ(call(randomAccessFileSetLength, {0xFFFFFFFF, 0xFFFFFFFF}), -1);  // negative
  EXPECT_EQ(readFile(path("f")).size(), 1000u);
}

TEST_F(RafTest, AClosedFileAnswersWithoutTouchingAStaleHandle) {
  ASSERT_TRUE(open(path("f"), RAF_CREATE));
  uint32_t handle = field(raf, RAF_NATIVE_REF_SLOT);
  EXPECT_EQ(call(randomAccessFileClose, {}), 1);
  EXPECT_EQ(field(raf, RAF_NATIVE_REF_SLOT), 0xFFFFFFFFu);
  EXPECT_EQ(call(randomAccessFileClose, {}), 1);
  EXPECT_EQ(call(randomAccessFileSeek, {0}), 0);
  EXPECT_EQ(error(), "File closed.");
  EXPECT_EQ(length(), 0);
  EXPECT_EQ(position(), 0);
  EXPECT_EQ(call(randomAccessFileSetLength, {1, 0}), -1);
  ObjHandle b = bytes(2);
  EXPECT_EQ(call(randomAccessFileNonBlockingRead, {b, 0, 2}), -1);
  call(randomAccessFileNativeRead, {b, 0, 2, 0});
  EXPECT_TRUE(takeException("zub/io/IOException"));
  call(randomAccessFileNativeWrite, {b, 0, 2});
  EXPECT_TRUE(takeException("zub/io/IOException"));
  // A handle reused by another file is not reachable through the closed object.
  ObjHandle first = raf;
  ASSERT_TRUE(open(path("g"), RAF_CREATE));
  EXPECT_EQ(field(raf, RAF_NATIVE_REF_SLOT), handle);
  EXPECT_EQ(rafOpenHandle(first), PLAT_INVALID_FILE);
  // The destroy hook closes an open file and marks it closed.
  randomAccessFileDestroy(raf, 0);
  EXPECT_EQ(field(raf, RAF_NATIVE_REF_SLOT), 0xFFFFFFFFu);
  EXPECT_EQ(rafOpenHandle(raf), PLAT_INVALID_FILE);
}

TEST_F(RafTest, FlushMakesWritesDurable) {
  ASSERT_TRUE(open(path("f"), RAF_WRITE_ONLY));
  write("data");
  EXPECT_EQ(call(randomAccessFileFlushStream, {}), 1);
  EXPECT_EQ(readFile(path("f")), "data");
  call(randomAccessFileClose, {});
  EXPECT_EQ(call(randomAccessFileFlushStream, {}), 1);
}

TEST_F(RafTest, PipeStreamsHaveNoConnection) {
  ObjHandle pipe = instance("zub/sys/pipeStream");
  ObjHandle b = bytes(4);
  Var r;
  Var zero[5] = {pipe, b, 0, 0, 1};
  pipeStreamReadWrite(&r, zero);
  EXPECT_EQ(int32_t(r), 0);
  EXPECT_EQ(field(pipe, 0), 0u);
  Var some[5] = {pipe, b, 0, 4, 1};
  pipeStreamReadWrite(&r, some);
  EXPECT_EQ(int32_t(r), -2);
  EXPECT_EQ(text(field(pipe, 0)), "No handle is associated with this stream");
  pipeStreamFlushStream(&r, some);
  EXPECT_EQ(r, 1u);
}

// ---- Stream source ----

// A stand-in for the interpreter: "runs" nonBlockingRead by serving bytes
// from a script of results.
struct ScriptedStream {
  std::vector<int32_t> results;  // each call's result; positive: that many 'z' bytes written
  size_t next = 0;
  int calls = 0;
};
ScriptedStream* g_script = nullptr;

bool scriptedCall(MethodRec*, const uint32_t* args, int argCount, Var* out) {
  EXPECT_EQ(argCount, 4);
  g_script->calls++;
  int32_t r = g_script->next < g_script->results.size() ? g_script->results[g_script->next++] : -1;
  if (r > 0) {
    // A misbehaving stream may claim more than asked: write only what fits.
    uint32_t* a = handleToPointer(args[1]);
    int32_t room = arrayLength(a) - int32_t(args[2]);
    std::memset(arrayData(a) + args[2], 'z', size_t(std::min(r, room)));
  }
  *out = Var(r);
  return true;
}

TEST_F(RafTest, StreamSourceReadsFilesThroughTheirHandle) {
  writeFile(path("f"), "0123456789");
  ASSERT_TRUE(open(path("f"), RAF_READ_ONLY));
  StreamSource* src = streamSourceCreate(raf, 4096);
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->isFile);
  uint8_t out[16];
  EXPECT_EQ(streamSourceRead(src, out, 4, true), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), "0123");
  EXPECT_EQ(streamSourceRead(src, out, 10, true), -2);
  EXPECT_EQ(streamSourceRead(src, out, 10, false), 0);
  streamSourceDestroy(src);
}

TEST_F(RafTest, StreamSourceClampsAndNeverSpinsOnGenericStreams) {
  // Any class with nonBlockingRead([BII)I other than RandomAccessFile is a generic source.
  ObjHandle pipe = instance("zub/io/SerialPort");
  pushNativeRef(pipe);
  ScriptedStream script;
  g_script = &script;
  streamSourceSetCaller(scriptedCall);
  StreamSource* src = streamSourceCreate(pipe, 16);
  ASSERT_NE(src, nullptr);
  EXPECT_FALSE(src->isFile);
  uint8_t out[64];
  struct Case {
    std::vector<int32_t> results;
    int32_t length;
    bool exact;
    int32_t expect;
  } cases[] = {
      {{3, 0, 2}, 5, true, 5},            // 0 calls again
      {{1000}, 8, false, 8},              // more than asked is clamped
      {{2, -1}, 8, false, 2},             // end after some bytes
      {{2, -1}, 8, true, -2},             // ... is short for an exact read
      {{-1}, 8, false, -1},               // end at once
      {{-5}, 8, false, -5},               // a stream's own failure code passes
      {std::vector<int32_t>(100, 0), 8, false, -1},  // a stream stuck at 0 counts as ended
  };
  for (const Case& c : cases) {
    script = ScriptedStream();
    script.results = c.results;
    EXPECT_EQ(streamSourceRead(src, out, c.length, c.exact), c.expect);
    EXPECT_LT(script.calls, 20);
  }
  ObjHandle firstArray = src->array;
  script = ScriptedStream();
  script.results = {4};
  EXPECT_EQ(streamSourceRead(src, out, 4, true), 4);
  EXPECT_EQ(src->array, firstArray);  // a smaller read reuses the array
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), "zzzz");
  streamSourceDestroy(src);
  streamSourceSetCaller(nullptr);
  g_script = nullptr;
}

}  // namespace
