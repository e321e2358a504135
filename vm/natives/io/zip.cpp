// Natives of zub/zip/InflaterInputStream and zub/zip/DeflaterOutputStream:
// one zlib stream per object, stepped over two zub/util/ByteArray buffers.
// zlib's stream record lives in native memory (zlib checks that its state
// points back at the record, so the record must never move); the object's
// `reserved` field holds only a small slot number, which is validated against
// the owning object and the direction on every call. zlib's codes are passed
// back unchanged; no native raises an exception.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "vm/exec/native.h"
#include "vm/natives/io/io_support.h"

namespace {

// Field slots: `reserved` of the stream classes; `data` and `length` of ByteArray.
constexpr int RESERVED_SLOT = 0;
constexpr int BYTEARRAY_DATA_SLOT = 0, BYTEARRAY_LENGTH_SLOT = 1;
// Slot numbers stay far below the object handles' range, so the collector
// never takes the `reserved` word for a reference.
constexpr uint32_t MAX_STREAMS = 65535;

struct ZipSlot {
  z_stream* stream = nullptr;
  ObjHandle owner = 0;
  bool deflating = false;
};

std::vector<ZipSlot>& g_slots = *new std::vector<ZipSlot>(1);  // slot 0 unused

// The zlib stream of an object, or null when its `reserved` names none of its own.
z_stream* streamOf(ObjHandle self, bool deflating, uint32_t* slotOut) {
  uint32_t slot = ioField(self, RESERVED_SLOT);
  if (slot == 0 || slot >= g_slots.size()) return nullptr;
  ZipSlot& s = g_slots[slot];
  if (!s.stream || s.owner != self || s.deflating != deflating) return nullptr;
  if (slotOut) *slotOut = slot;
  return s.stream;
}

void endStream(ObjHandle self, bool deflating) {
  uint32_t slot = 0;
  z_stream* z = streamOf(self, deflating, &slot);
  if (!z) return;
  if (deflating)
    deflateEnd(z);
  else
    inflateEnd(z);
  delete z;
  g_slots[slot] = ZipSlot();
  ioField(self, RESERVED_SLOT) = 0;
}

// A fresh zeroed record in a free slot (0 when none is left).
uint32_t newSlot(ObjHandle self, bool deflating) {
  uint32_t slot = 1;
  while (slot < g_slots.size() && g_slots[slot].stream) slot++;
  if (slot > MAX_STREAMS) return 0;
  if (slot == g_slots.size()) g_slots.emplace_back();
  z_stream* z = new z_stream;
  std::memset(z, 0, sizeof *z);
  g_slots[slot].stream = z;
  g_slots[slot].owner = self;
  g_slots[slot].deflating = deflating;
  return slot;
}

void freeSlot(uint32_t slot) {
  delete g_slots[slot].stream;
  g_slots[slot] = ZipSlot();
}

// The data array of a ByteArray: its address and length (0 when absent).
uint8_t* bufferOf(ObjHandle byteArray, int32_t* length) {
  *length = 0;
  ObjHandle data = ioField(byteArray, BYTEARRAY_DATA_SLOT);
  if (!ioIsByteArray(data)) return nullptr;
  uint32_t* a = handleToPointer(data);
  *length = arrayLength(a);
  return arrayData(a);
}

// One step over in and out (see the class's description): the input left
// unconsumed moves to the front of in, out receives exactly the new bytes.
int step(ObjHandle self, ObjHandle in, ObjHandle out, bool deflating, int flush) {
  z_stream* z = streamOf(self, deflating, nullptr);
  if (!z || in == 0 || out == 0) return Z_STREAM_ERROR;
  int32_t inCapacity, outCapacity;
  uint8_t* inData = bufferOf(in, &inCapacity);
  uint8_t* outData = bufferOf(out, &outCapacity);
  // The input length is trusted only up to the array's length.
  int32_t available = int32_t(ioField(in, BYTEARRAY_LENGTH_SLOT));
  if (available < 0) available = 0;
  if (available > inCapacity) available = inCapacity;
  static uint8_t none[1];
  z->next_in = inData ? inData : none;
  z->avail_in = uInt(available);
  z->next_out = outData ? outData : none;
  z->avail_out = uInt(outCapacity);
  int code = deflating ? deflate(z, flush) : inflate(z, flush);
  int32_t left = int32_t(z->avail_in);
  if (left > 0 && left < available) std::memmove(inData, inData + (available - left), size_t(left));
  ioField(in, BYTEARRAY_LENGTH_SLOT) = uint32_t(left);
  ioField(out, BYTEARRAY_LENGTH_SLOT) = uint32_t(outCapacity - int32_t(z->avail_out));
  z->next_in = z->next_out = nullptr;
  z->avail_in = z->avail_out = 0;
  return code;
}

}  // namespace

ZUB_NATIVE("zub/zip/InflaterInputStream", "inflateInit", "(Z)I", inflaterInflateInit)
Var* inflaterInflateInit(Var* result, Var* args) {
  ObjHandle self = args[0];
  bool raw = args[1] != 0;
  endStream(self, false);
  ioField(self, RESERVED_SLOT) = 0;
  uint32_t slot = newSlot(self, false);
  if (!slot) {
    *result = Var(Z_MEM_ERROR);
    return result;
  }
  z_stream* z = g_slots[slot].stream;
  int code = raw ? inflateInit2(z, -15) : inflateInit(z);
  if (code != Z_OK)
    freeSlot(slot);
  else
    ioField(self, RESERVED_SLOT) = slot;
  *result = Var(code);
  return result;
}

ZUB_NATIVE("zub/zip/InflaterInputStream", "inflate", "(Lzub/util/ByteArray;Lzub/util/ByteArray;)I", inflaterInflate)
Var* inflaterInflate(Var* result, Var* args) {
  *result = Var(step(args[0], args[1], args[2], false, Z_NO_FLUSH));
  return result;
}

ZUB_NATIVE("zub/zip/InflaterInputStream", "inflateEnd", "()I", inflaterInflateEnd)
Var* inflaterInflateEnd(Var* result, Var* args) {
  endStream(args[0], false);
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/zip/DeflaterOutputStream", "deflateInit", "(IZ)I", deflaterDeflateInit)
Var* deflaterDeflateInit(Var* result, Var* args) {
  ObjHandle self = args[0];
  int level = int32_t(args[1]);
  bool raw = args[2] != 0;
  endStream(self, true);
  ioField(self, RESERVED_SLOT) = 0;
  uint32_t slot = newSlot(self, true);
  if (!slot) {
    *result = Var(Z_MEM_ERROR);
    return result;
  }
  z_stream* z = g_slots[slot].stream;
  int code = raw ? deflateInit2(z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) : deflateInit(z, level);
  if (code != Z_OK)
    freeSlot(slot);
  else
    ioField(self, RESERVED_SLOT) = slot;
  *result = Var(code);
  return result;
}

ZUB_NATIVE("zub/zip/DeflaterOutputStream", "deflate", "(Lzub/util/ByteArray;Lzub/util/ByteArray;Z)I", deflaterDeflate)
Var* deflaterDeflate(Var* result, Var* args) {
  *result = Var(step(args[0], args[1], args[2], true, args[3] ? Z_FINISH : Z_NO_FLUSH));
  return result;
}

ZUB_NATIVE("zub/zip/DeflaterOutputStream", "deflateEnd", "()I", deflaterDeflateEnd)
Var* deflaterDeflateEnd(Var* result, Var* args) {
  endStream(args[0], true);
  *result = 1;
  return result;
}
