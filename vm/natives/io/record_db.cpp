// Natives of the record database (zub/database): the scan of a record file
// for its live records, storing and loading found-entry lists in the compact
// integer encoding, and the bookkeeping of index arrays. Counts and indexes
// that come from the caller or from stored bytes are checked against the
// arrays they index before anything is touched.
#include "vm/natives/io/record_db.h"

#include <cstring>

#include "platform/fs.h"
#include "vm/exec/native.h"
#include "vm/natives/io/random_access_file.h"
#include "vm/natives/lang/growable.h"
#include "vm/natives/lang/lang_natives.h"
#include "vm/natives/lang/lang_util.h"

namespace {

constexpr const char* AIOOBE = "java/lang/ArrayIndexOutOfBoundsException";
// Words of zub/util/IntArray and zub/util/ByteArray: data, length.
constexpr int GROW_DATA_SLOT = 0, GROW_LENGTH_SLOT = 1;

int64_t readFileAt(void* context, int64_t position, uint8_t* out, int32_t count) {
  PlatHandle f = *static_cast<PlatHandle*>(context);
  if (platFsSeek(f, position) != position) return -1;
  return rafReadFully(f, out, count);
}

// The length of a growable array object, checked to lie within its data
// array; false for an inconsistent object.
bool growableLength(ObjHandle obj, uint32_t typeCode, int32_t* length) {
  if (!obj || !isHandle(obj)) return false;
  int32_t n = int32_t(langField(obj, GROW_LENGTH_SLOT));
  uint32_t* data = langArray(langField(obj, GROW_DATA_SLOT), typeCode);
  if (n < 0 || (n > 0 && (!data || n > arrayLength(data)))) return false;
  *length = n;
  return true;
}

}  // namespace

bool recordFileOpen(ObjHandle recordFile, RecordFileReader* reader) {
  ObjHandle file = recordFile;
  if (recordFile && langIsInstanceOf(recordFile, "zub/database/RecordFile"))
    file = langField(recordFile, RECORD_FILE_FILE_SLOT);
  if (!file || !langIsInstanceOf(file, "zub/io/RandomAccessFile")) return false;
  reader->file = rafOpenHandle(file);
  if (reader->file == PLAT_INVALID_FILE) return false;
  reader->savedPosition = platFsPosition(reader->file);
  reader->source.context = &reader->file;
  reader->source.readAt = readFileAt;
  reader->source.length = platFsLength(reader->file);
  return reader->source.length >= 0;
}

void recordFileRestore(RecordFileReader* reader) {
  if (reader->file != PLAT_INVALID_FILE && reader->savedPosition >= 0) platFsSeek(reader->file, reader->savedPosition);
}

ZUB_NATIVE("zub/database/RecordFile", "nativeGetAllRecords", "(I[II)I", recordFileGetAllRecords)
Var* recordFileGetAllRecords(Var* result, Var* args) {
  ObjHandle self = args[0], dest = args[2];
  int32_t start = int32_t(args[1]), offset = int32_t(args[3]);
  *result = Var(-1);
  uint32_t* a = langArray(dest, TYPE_INT);
  if (!a) {
    langThrow(dest ? "java/lang/IllegalArgumentException" : "java/lang/NullPointerException");
    return result;
  }
  if (!langRangeOk(arrayLength(a), offset, 0)) {
    langThrow(AIOOBE);
    return result;
  }
  RecordFileReader reader;
  if (!recordFileOpen(self, &reader)) return result;
  int32_t room = arrayLength(a) - offset;
  int32_t n = recordScan(reader.source, start, langInts(a) + offset, room);
  recordFileRestore(&reader);
  *result = Var(n);
  return result;
}

ZUB_NATIVE("zub/database/RecordFoundEntries", "nativeWrite", "(Lzub/util/IntArray;Lzub/util/ByteArray;)Z",
           recordFoundEntriesWrite)
Var* recordFoundEntriesWrite(Var* result, Var* args) {
  ObjHandle entries = args[1], out = args[2];
  *result = 0;
  int32_t count;
  if (!entries || !out) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  if (!growableLength(entries, TYPE_INT, &count)) {
    langThrow(AIOOBE);
    return result;
  }
  // Encoded into a native buffer first: appending may move the entries.
  std::vector<uint8_t> bytes(size_t(count + 1) * 5);
  size_t used = size_t(compactIntEncode(count, bytes.data()));
  const int32_t* e = count ? langInts(handleToPointer(langField(entries, GROW_DATA_SLOT))) : nullptr;
  for (int32_t i = 0; i < count; i++) used += size_t(compactIntEncode(e[i], bytes.data() + used));
  int32_t at = byteArrayMakeRoom(out, -1, int32_t(used));
  if (at < 0) return result;
  std::memcpy(langBytes(handleToPointer(langField(out, GROW_DATA_SLOT))) + at, bytes.data(), used);
  *result = 1;
  return result;
}

namespace {

int32_t* intElements(ObjHandle intArray) { return langInts(handleToPointer(langField(intArray, GROW_DATA_SLOT))); }
int32_t& intLength(ObjHandle intArray) { return reinterpret_cast<int32_t&>(langField(intArray, GROW_LENGTH_SLOT)); }

// Inserts v at index (0..length); false with an exception pending when the
// array cannot grow.
bool insertAt(ObjHandle intArray, int32_t index, int32_t v) {
  int32_t at = intArrayMakeRoom(intArray, index, 1);
  if (at < 0) return false;
  intElements(intArray)[at] = v;
  return true;
}

void removeAt(ObjHandle intArray, int32_t index) {
  int32_t n = intLength(intArray);
  int32_t* d = intElements(intArray);
  std::memmove(d + index, d + index + 1, size_t(n - index - 1) * 4);
  intLength(intArray) = n - 1;
}

}  // namespace

ZUB_NATIVE("zub/database/RecordFoundEntries", "nativeRead", "(Lzub/util/ByteArray;Lzub/util/IntArray;)Z",
           recordFoundEntriesRead)
Var* recordFoundEntriesRead(Var* result, Var* args) {
  ObjHandle in = args[1], entries = args[2];
  *result = 0;
  if (!in || !entries) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  int32_t inLength, count;
  if (!growableLength(in, TYPE_BYTE, &inLength) || !growableLength(entries, TYPE_INT, &count)) {
    langThrow(AIOOBE);
    return result;
  }
  // The bytes are copied: growing the entries may move the input.
  std::vector<uint8_t> bytes(static_cast<size_t>(inLength));
  if (inLength) std::memcpy(bytes.data(), arrayData(handleToPointer(langField(in, GROW_DATA_SLOT))), size_t(inLength));
  intLength(entries) = 0;
  int32_t pos = 0, n;
  // Every stored element takes at least one byte: a count beyond the bytes
  // left is corrupt, not a reason to allocate.
  if (!compactIntRead(bytes.data(), inLength, &pos, &n) || n < 0 || n > inLength - pos) return result;
  if (n > 0) {
    if (intArrayMakeRoom(entries, 0, n) < 0) return result;
    int32_t* d = intElements(entries);
    for (int32_t i = 0; i < n; i++)
      if (!compactIntRead(bytes.data(), inLength, &pos, &d[i])) {
        intLength(entries) = i;
        return result;
      }
  }
  // Then the edits, as (from, to, value) triples.
  while (pos < inLength) {
    int32_t a, b, v;
    if (!compactIntRead(bytes.data(), inLength, &pos, &a) || !compactIntRead(bytes.data(), inLength, &pos, &b) ||
        !compactIntRead(bytes.data(), inLength, &pos, &v))
      return result;
    int32_t length = intLength(entries);
    if (a < 0) {
      if (b >= 0 && b <= length && !insertAt(entries, b, v)) return result;
    } else if (a != b) {
      // A removal index outside the list is corrupt input: the edit is skipped.
      if (a >= length) continue;
      removeAt(entries, a);
      if (b >= 0 && b <= length - 1 && !insertAt(entries, b, v)) return result;
    } else if (b < length) {
      intElements(entries)[b] = v;
    }
  }
  *result = 1;
  return result;
}

ZUB_NATIVE("zub/database/EntriesView", "nativeToRanges", "([IILzub/util/IntArray;)V", entriesViewToRanges)
Var* entriesViewToRanges(Var* result, Var* args) {
  ObjHandle indexes = args[0], out = args[2];
  int32_t count = int32_t(args[1]);
  *result = 0;
  uint32_t* a = langArray(indexes, TYPE_INT);
  if (!a || !out) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  if (!langRangeOk(arrayLength(a), 0, count)) {
    langThrow(AIOOBE);
    return result;
  }
  std::vector<int32_t> pairs;
  const int32_t* v = langInts(a);
  for (int32_t i = 0; i < count;) {
    int32_t first = v[i], j = i + 1;
    while (j < count && int64_t(v[j]) <= int64_t(v[j - 1]) + 1) j++;
    pairs.push_back(first);
    pairs.push_back(j - i);
    i = j;
  }
  if (pairs.empty()) return result;
  int32_t at = intArrayMakeRoom(out, -1, int32_t(pairs.size()));
  if (at < 0) return result;
  std::memcpy(intElements(out) + at, pairs.data(), pairs.size() * 4);
  return result;
}

ZUB_NATIVE("zub/database/EntriesView", "nativeAdjustIndexes", "([IIII)I", entriesViewAdjustIndexes)
Var* entriesViewAdjustIndexes(Var* result, Var* args) {
  ObjHandle indexes = args[0];
  int32_t count = int32_t(args[1]), o = int32_t(args[2]), n = int32_t(args[3]);
  *result = Var(-1);
  uint32_t* a = langArray(indexes, TYPE_INT);
  if (!a) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  if (!langRangeOk(arrayLength(a), 0, count)) {
    langThrow(AIOOBE);
    return result;
  }
  int32_t* v = langInts(a);
  if (n != -1 && o == -1) {  // inserted at n
    for (int32_t i = 0; i < count; i++)
      if (v[i] >= n) v[i]++;
  } else if (n != -1 && n >= o) {  // moved down from o to n
    for (int32_t i = 0; i < count; i++) {
      if (v[i] == o) v[i] = n;
      else if (v[i] > o && v[i] <= n) v[i]--;
    }
  } else if (n != -1) {  // moved up from o to n
    for (int32_t i = 0; i < count; i++) {
      if (v[i] == o) v[i] = n;
      else if (v[i] >= n && v[i] < o) v[i]++;
    }
  } else {  // o removed: its place is returned, the value stays for the caller
    int32_t place = -1;
    for (int32_t i = 0; i < count; i++) {
      if (v[i] == o && place < 0) place = i;
      else if (v[i] > o) v[i]--;
    }
    *result = Var(place);
  }
  return result;
}
