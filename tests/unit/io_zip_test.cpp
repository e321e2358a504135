// The zlib natives of zub/zip: round trips of empty, small and multi-megabyte
// data in both formats, the buffer rules of one step, corrupt input and
// forged stream state.
#include <zlib.h>

#include <random>

#include "tests/unit/io_fixture.h"
#include "vm/classes/class_lookup.h"

Var* inflaterInflateInit(Var*, Var*);
Var* inflaterInflate(Var*, Var*);
Var* inflaterInflateEnd(Var*, Var*);
Var* deflaterDeflateInit(Var*, Var*);
Var* deflaterDeflate(Var*, Var*);
Var* deflaterDeflateEnd(Var*, Var*);

namespace {

struct ZipTest : IoTest {
  static Var call(Var* (*fn)(Var*, Var*), std::initializer_list<Var> args) {
    Var a[8];
    int i = 0;
    for (Var v : args) a[i++] = v;
    Var r = 0xDEADBEEF;
    fn(&r, a);
    return r;
  }
  ObjHandle pinned(ObjHandle h) {
    pushNativeRef(h);
    return h;
  }
  // A ByteArray over a new byte[capacity] holding content.
  ObjHandle byteArray(int32_t capacity, const std::string& content = "") {
    ObjHandle ba = pinned(instance("zub/util/ByteArray"));
    ObjHandle data = bytes(capacity);
    std::memcpy(arrayData(handleToPointer(data)), content.data(), content.size());
    field(ba, 0) = data;
    field(ba, 1) = uint32_t(content.size());
    return ba;
  }
  std::string contents(ObjHandle ba) { return arrayText(field(ba, 0), 0, int32_t(field(ba, 1))); }

  // Compresses through the natives as the stream classes do: fill `in` from
  // the source, step, drain `out`; finish when the source is used up.
  std::string deflateAll(const std::string& src, bool raw, int level = 6) {
    ObjHandle s = pinned(instance("zub/zip/DeflaterOutputStream"));
    EXPECT_EQ(call(deflaterDeflateInit, {s, Var(level), raw}), Var(Z_OK));
    ObjHandle in = byteArray(8192), out = byteArray(4096);
    std::string result;
    size_t fed = 0;
    for (int guard = 0; guard < 100000; guard++) {
      int32_t have = int32_t(field(in, 1));
      size_t take = std::min<size_t>(8192 - size_t(have), src.size() - fed);
      std::memcpy(arrayData(handleToPointer(field(in, 0))) + have, src.data() + fed, take);
      field(in, 1) = uint32_t(have) + uint32_t(take);
      fed += take;
      int code = int32_t(call(deflaterDeflate, {s, in, out, fed == src.size()}));
      result += contents(out);
      if (code == Z_STREAM_END) break;
      EXPECT_TRUE(code == Z_OK || code == Z_BUF_ERROR) << code;
    }
    EXPECT_EQ(call(deflaterDeflateEnd, {s}), 1u);
    return result;
  }
  // Decompresses; returns the last zlib code in *code.
  std::string inflateAll(const std::string& src, bool raw, int* code) {
    ObjHandle s = pinned(instance("zub/zip/InflaterInputStream"));
    EXPECT_EQ(call(inflaterInflateInit, {s, raw}), Var(Z_OK));
    ObjHandle in = byteArray(5000), out = byteArray(3000);
    std::string result;
    size_t fed = 0;
    *code = Z_OK;
    for (int guard = 0; guard < 100000 && *code == Z_OK; guard++) {
      int32_t have = int32_t(field(in, 1));
      size_t take = std::min<size_t>(5000 - size_t(have), src.size() - fed);
      std::memcpy(arrayData(handleToPointer(field(in, 0))) + have, src.data() + fed, take);
      field(in, 1) = uint32_t(have) + uint32_t(take);
      fed += take;
      *code = int32_t(call(inflaterInflate, {s, in, out}));
      result += contents(out);
      if (*code == Z_BUF_ERROR && fed < src.size()) *code = Z_OK;
    }
    EXPECT_EQ(call(inflaterInflateEnd, {s}), 1u);
    return result;
  }
};

TEST_F(ZipTest, RoundTripsOfEmptySmallAndLargeData) {
  std::mt19937 rng(7);
  std::string large(3 << 20, 0);
  for (size_t i = 0; i < large.size(); i++) large[i] = char("zub stream "[rng() % 11] + (i % 4096 == 0));
  std::string noise(200000, 0);
  for (char& c : noise) c = char(rng());
  const std::string empty, small = "abc";
  for (const std::string* data : std::vector<const std::string*>{&empty, &small, &large, &noise}) {
    for (bool raw : {true, false}) {
      std::string packed = deflateAll(*data, raw);
      int code;
      EXPECT_EQ(inflateAll(packed, raw, &code), *data) << data->size() << " raw=" << raw;
      EXPECT_EQ(code, Z_STREAM_END);
    }
  }
  // The zlib format is zlib's own: what zlib's one-shot compress makes inflates here.
  uLongf n = compressBound(large.size());
  std::string z(n, 0);
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(large.data()), large.size()),
            Z_OK);
  z.resize(n);
  int code;
  EXPECT_EQ(inflateAll(z, false, &code), large);
}

TEST_F(ZipTest, OneStepLeavesUnconsumedInputAtTheFront) {
  // Output room of 1 byte: inflating "abc" consumes only part of the input.
  std::string packed = deflateAll("abcabcabcabcabcabcabcabc", true);
  ASSERT_GT(packed.size(), 3u);
  ObjHandle s = pinned(instance("zub/zip/InflaterInputStream"));
  ASSERT_EQ(call(inflaterInflateInit, {s, 1}), Var(Z_OK));
  ObjHandle in = byteArray(64, packed), out = byteArray(1);
  field(out, 1) = 77;  // whatever out.length held is ignored
  int32_t code = int32_t(call(inflaterInflate, {s, in, out}));
  EXPECT_EQ(code, Z_OK);
  int32_t left = int32_t(field(in, 1));
  ASSERT_GT(left, 0);
  EXPECT_LT(size_t(left), packed.size());
  EXPECT_EQ(contents(in), packed.substr(packed.size() - size_t(left)));
  EXPECT_EQ(contents(out), "a");
  // A length beyond the array is trusted only up to the array.
  field(in, 1) = 1000000;
  field(out, 0) = bytes(100);
  code = int32_t(call(inflaterInflate, {s, in, out}));
  EXPECT_TRUE(code == Z_OK || code == Z_STREAM_END || code == Z_DATA_ERROR) << code;
  EXPECT_LE(field(in, 1), 64u);
  call(inflaterInflateEnd, {s});
}

TEST_F(ZipTest, FinishingIntoAFullOutputContinues) {
  std::string data(5000, 'q');
  for (size_t i = 0; i < data.size(); i += 3) data[i] = char('a' + i % 26);
  ObjHandle s = pinned(instance("zub/zip/DeflaterOutputStream"));
  ASSERT_EQ(call(deflaterDeflateInit, {s, 9, 1}), Var(Z_OK));
  ObjHandle in = byteArray(8192, data), out = byteArray(16);
  std::string packed;
  int code = Z_OK;
  int steps = 0;
  while (code != Z_STREAM_END && steps < 10000) {
    code = int32_t(call(deflaterDeflate, {s, in, out, 1}));
    if (code != Z_STREAM_END) {
      EXPECT_EQ(field(out, 1), 16u);
    }
    packed += contents(out);
    steps++;
  }
  EXPECT_GT(steps, 2);
  call(deflaterDeflateEnd, {s});
  EXPECT_EQ(inflateAll(packed, true, &code), data);
}

TEST_F(ZipTest, CorruptInputGivesZlibsErrorCode) {
  int code;
  std::string packed = deflateAll(std::string(10000, 'x') + "tail", false);
  std::string bad = packed;
  bad[0] = 0x12;  // not a zlib header
  inflateAll(bad, false, &code);
  EXPECT_EQ(code, Z_DATA_ERROR);
  bad = packed;
  bad[bad.size() - 2] ^= 0x55;  // check value
  inflateAll(bad, false, &code);
  EXPECT_EQ(code, Z_DATA_ERROR);
  inflateAll(std::string("\xff\xff\xff\xff\xff\xff", 6), true, &code);
  EXPECT_EQ(code, Z_DATA_ERROR);
  // A truncated stream never ends: zlib asks for more (no error, no crash).
  inflateAll(packed.substr(0, packed.size() / 2), false, &code);
  EXPECT_EQ(code, Z_BUF_ERROR);
}

TEST_F(ZipTest, StreamStateCannotBeForgedOrReusedAfterEnd) {
  ObjHandle s = pinned(instance("zub/zip/InflaterInputStream"));
  ObjHandle d = pinned(instance("zub/zip/DeflaterOutputStream"));
  ObjHandle in = byteArray(16, "abc"), out = byteArray(16);
  // Never initialised, ended, or someone else's state: Z_STREAM_ERROR.
  EXPECT_EQ(int32_t(call(inflaterInflate, {s, in, out})), Z_STREAM_ERROR);
  ASSERT_EQ(call(deflaterDeflateInit, {d, 6, 0}), Var(Z_OK));
  field(s, 0) = field(d, 0);  // the deflater's slot copied into the inflater
  EXPECT_EQ(int32_t(call(inflaterInflate, {s, in, out})), Z_STREAM_ERROR);
  ObjHandle other = pinned(instance("zub/zip/DeflaterOutputStream"));
  field(other, 0) = field(d, 0);  // another object's slot
  EXPECT_EQ(int32_t(call(deflaterDeflate, {other, in, out, 0})), Z_STREAM_ERROR);
  EXPECT_EQ(call(deflaterDeflateEnd, {other}), 1u);  // ends nothing of d's
  EXPECT_EQ(int32_t(call(deflaterDeflate, {d, in, out, 0})), Z_OK);
  call(deflaterDeflateEnd, {d});
  EXPECT_EQ(int32_t(call(deflaterDeflate, {d, in, out, 0})), Z_STREAM_ERROR);
  EXPECT_EQ(call(deflaterDeflateEnd, {d}), 1u);
  // Null buffers and bad levels: zlib's codes.
  ASSERT_EQ(call(inflaterInflateInit, {s, 0}), Var(Z_OK));
  EXPECT_EQ(int32_t(call(inflaterInflate, {s, 0, out})), Z_STREAM_ERROR);
  EXPECT_EQ(int32_t(call(deflaterDeflateInit, {d, 42, 0})), Z_STREAM_ERROR);
  call(inflaterInflateEnd, {s});
}

TEST_F(ZipTest, TheReservedFieldIsTheFirstField) {
  for (const char* c : {"zub/zip/InflaterInputStream", "zub/zip/DeflaterOutputStream"}) {
    ClassRec* declaring = nullptr;
    FieldRec* f = findField(cls(c), reinterpret_cast<const uint8_t*>("reserved"), 8,
                            reinterpret_cast<const uint8_t*>("Ljava/lang/Object;"), 18, &declaring);
    ASSERT_NE(f, nullptr) << c;
    EXPECT_EQ(fieldSlot(f), 0) << c;
  }
}

}  // namespace
