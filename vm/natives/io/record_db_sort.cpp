// The record sort of zub/database/LookupData: orders record positions by up
// to four field criteria, loading each record's fields from the record file
// (through the database's data processor when it has one) and comparing them
// by type; texts with the locale's text comparison. A bottom-up merge sort
// over a private copy, so equal records keep their input order ascending and
// the IntArray changes only when every record could be loaded. Every record
// is loaded (and processed) once before the merging starts, from one read of
// the whole file when it is of moderate size: comparisons then touch memory
// only, where reading the two records of each comparison again would cost
// several system calls per comparison.
#include <algorithm>
#include <cstring>
#include <vector>

#include "vm/classes/class_lookup.h"
#include "vm/exec/native.h"
#include "vm/memory/strings.h"
#include "vm/natives/io/record_db.h"
#include "vm/natives/lang/bytecode_call.h"
#include "vm/natives/lang/lang_natives.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/natives/lang/locale_text.h"
#include "platform/locale.h"

namespace {

// Words of the criteria object: flags, four field ids, four types.
constexpr int CRITERIA_FLAGS_SLOT = 1, CRITERIA_FIELDS_SLOT = 2, CRITERIA_TYPES_SLOT = 6;
constexpr int MAX_CRITERIA = 4;
// Words of zub/util/IntArray and zub/util/ByteArray: data, length.
constexpr int GROW_DATA_SLOT = 0, GROW_LENGTH_SLOT = 1;
// Slot of the locale id in zub/sys/Locale.
constexpr int LOCALE_ID_SLOT = 0;

// A record loaded for the sort, with the value of each criterion's field
// (null when absent; texts decoded) found once.
struct Loaded {
  int64_t position = -1;
  std::vector<uint8_t> data;
  const uint8_t* entries = nullptr;
  int32_t entriesLength = 0;
  const uint8_t* value[MAX_CRITERIA] = {};
  int32_t valueLength[MAX_CRITERIA] = {};
  std::u16string text[MAX_CRITERIA];
};

struct SortJob {
  RecordFileReader reader;
  int32_t flags = 0;
  int32_t fields[MAX_CRITERIA] = {};
  int32_t types[MAX_CRITERIA] = {};
  int criteria = 0;
  uint32_t localeId = 0;
  ObjHandle processor = 0;
  MethodRec* processBlock = nullptr;
  ClassRec* byteArrayClass = nullptr;
};

// Files up to this size are read whole for a sort.
constexpr int64_t WHOLE_FILE_LIMIT = 64 << 20;

int64_t readMemory(void* context, int64_t position, uint8_t* out, int32_t count) {
  const std::vector<uint8_t>& b = *static_cast<const std::vector<uint8_t>*>(context);
  if (position < 0 || uint64_t(position) > b.size() || count < 0) return -1;
  size_t n = std::min(size_t(count), b.size() - size_t(position));
  if (n) std::memcpy(out, b.data() + position, n);
  return int64_t(n);
}

// Passes data through the processor's processBlock; false (the exception
// discarded) when it raised or returned nothing usable.
bool process(SortJob& job, std::vector<uint8_t>* data) {
  uint32_t depth = nativeStackDepth();
  auto done = [&](bool ok) {
    releaseNativeRefs(depth);
    return ok;
  };
  int32_t length = int32_t(data->size());
  ObjHandle input = newArray(TYPE_BYTE, length);
  if (!input || pushNativeRef(input) != 0) return done(false);
  if (length) std::memcpy(arrayData(handleToPointer(input)), data->data(), size_t(length));
  ObjHandle output = newObject(job.byteArrayClass);
  if (!output || pushNativeRef(output) != 0) return done(false);
  Var args[6] = {job.processor, input, 0, uint32_t(length), 1, output};
  Var r[2] = {0, 0};
  if (!nativeCallBytecode(job.processBlock, args, 6, r)) {
    clearPendingException();
    return done(false);
  }
  // The bytes of the output, no more than it holds.
  int32_t n = int32_t(langField(output, GROW_LENGTH_SLOT));
  uint32_t* bytes = langArray(langField(output, GROW_DATA_SLOT), TYPE_BYTE);
  if (!bytes || n < 0 || n > arrayLength(bytes)) return done(false);
  if (n > length) n = length;
  data->assign(arrayData(bytes), arrayData(bytes) + n);
  return done(true);
}

std::u16string decodeText(const uint8_t* bytes, int32_t length) {
  std::u16string text(size_t(utf8CharCount(bytes, length)), u'\0');
  utf8Decode(bytes, length, text.data());
  return text;
}

// Loads the record at position into slot.
bool load(SortJob& job, const RecordSource& source, Loaded& slot, int64_t position) {
  if (!recordReadData(source, position, job.processor != 0, &slot.data)) return false;
  if (job.processBlock && !process(job, &slot.data)) return false;
  slot.entries = recordEntries(slot.data, &slot.entriesLength);
  for (int i = 0; i < job.criteria; i++) {
    slot.value[i] = recordFindField(slot.entries, slot.entriesLength, uint8_t(job.fields[i]), &slot.valueLength[i]);
    if (slot.value[i] && job.types[i] == FIELD_TEXT) slot.text[i] = decodeText(slot.value[i], slot.valueLength[i]);
  }
  slot.position = position;
  return true;
}


// Compares two loaded records by the criteria.
int64_t compareRecords(SortJob& job, const Loaded& a, const Loaded& b) {
  bool missingLast = job.flags & SORT_MISSING_LAST;
  for (int i = 0; i < job.criteria; i++) {
    const uint8_t* va = a.value[i];
    const uint8_t* vb = b.value[i];
    int32_t na = a.valueLength[i], nb = b.valueLength[i];
    // Two records that both lack the field are equal by it: the next
    // criterion decides (otherwise the order of such records would depend
    // on which one the merge happens to see first).
    if (!va && !vb) continue;
    if (!va) return missingLast ? 1 : -1;
    if (!vb) return missingLast ? -1 : 1;
    int64_t c;
    if (job.types[i] == FIELD_TEXT) {
      const std::u16string &ta = a.text[i], &tb = b.text[i];
      // The comparison always ignores case; the option adds its own flag.
      uint32_t options = 1 | uint32_t(job.flags & SORT_IGNORE_CASE);
      c = localeCompareText(job.localeId, options, ta.data(), int32_t(ta.size()), tb.data(), int32_t(tb.size()));
    } else {
      c = recordCompareValues(job.types[i], job.flags, va, na, vb, nb);
    }
    if (c) return c;
  }
  return 0;
}

// One bottom-up pass: merges runs of `width` of record indexes from src into
// dst, taking the right one when left orders after right (ascending; mirrored
// when descending).
void mergePass(SortJob& job, const std::vector<Loaded>& records, const int32_t* src, int32_t* dst, int32_t n,
               int32_t width) {
  bool descending = job.flags & SORT_DESCENDING;
  for (int32_t lo = 0; lo < n; lo += 2 * width) {
    int32_t mid = lo + width < n ? lo + width : n;
    int32_t hi = lo + 2 * width < n ? lo + 2 * width : n;
    int32_t i = lo, j = mid, k = lo;
    while (i < mid && j < hi) {
      bool leftGreater = compareRecords(job, records[size_t(src[i])], records[size_t(src[j])]) > 0;
      if (!descending) dst[k++] = leftGreater ? src[j++] : src[i++];
      else dst[k++] = leftGreater ? src[i++] : src[j++];
    }
    while (i < mid) dst[k++] = src[i++];
    while (j < hi) dst[k++] = src[j++];
  }
}

}  // namespace

ZUB_NATIVE("zub/database/LookupData", "nativeSortRecords",
           "(Lzub/database/LookupData;Lzub/sys/Locale;Lzub/database/RecordFile;Lzub/util/IntArray;Ljava/lang/Object;)I",
           lookupDataSortRecords)
Var* lookupDataSortRecords(Var* result, Var* args) {
  ObjHandle criteria = args[0], locale = args[1], file = args[2], positions = args[3], processor = args[4];
  *result = 1;
  if (!criteria || !positions) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  int32_t count = int32_t(langField(positions, GROW_LENGTH_SLOT));
  uint32_t* data = langArray(langField(positions, GROW_DATA_SLOT), TYPE_INT);
  if (count < 0 || (count > 0 && (!data || count > arrayLength(data)))) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return result;
  }
  SortJob job;
  if (!recordFileOpen(file, &job.reader)) return result;
  job.flags = int32_t(langField(criteria, CRITERIA_FLAGS_SLOT));
  for (; job.criteria < MAX_CRITERIA; job.criteria++) {
    int32_t id = int32_t(langField(criteria, CRITERIA_FIELDS_SLOT + job.criteria));
    if (id == 0) break;
    job.fields[job.criteria] = id;
    job.types[job.criteria] = int32_t(langField(criteria, CRITERIA_TYPES_SLOT + job.criteria));
  }
  job.localeId = locale ? langField(locale, LOCALE_ID_SLOT) : 0;
  if (job.localeId == 0) job.localeId = PLAT_LOCALE_SYSTEM_DEFAULT;
  if (processor) {
    job.processor = processor;
    ClassRec* declaring = nullptr;
    job.processBlock = lookupMethod(classOf(handleToPointer(processor)), "processBlock",
                                    "([BIIZLzub/util/ByteArray;)Lzub/util/ByteArray;", true, &declaring);
    job.byteArrayClass = langClassNamed("zub/util/ByteArray");
    if (job.processBlock && !job.byteArrayClass) return result;
  }
  std::vector<int32_t> positionsCopy;
  if (count > 0) positionsCopy.assign(langInts(data), langInts(data) + count);
  uint32_t depth = nativeStackDepth();
  ObjHandle pinned[] = {criteria, locale, file, positions, processor};
  for (ObjHandle h : pinned)
    if (h && pushNativeRef(h) != 0) {
      releaseNativeRefs(depth);
      recordFileRestore(&job.reader);
      return result;
    }
  RecordSource source = job.reader.source;
  std::vector<uint8_t> whole;
  if (source.length <= WHOLE_FILE_LIMIT) {
    whole.resize(size_t(source.length));
    if (source.readAt(source.context, 0, whole.data(), int32_t(source.length)) == source.length)
      source = RecordSource{&whole, readMemory, source.length};
  }
  std::vector<Loaded> records(static_cast<size_t>(count));
  bool loaded = true;
  for (int32_t i = 0; i < count && loaded; i++) loaded = load(job, source, records[size_t(i)], positionsCopy[size_t(i)]);
  releaseNativeRefs(depth);
  recordFileRestore(&job.reader);
  if (!loaded) return result;
  std::vector<int32_t> bufA(static_cast<size_t>(count)), bufB(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; i++) bufA[size_t(i)] = i;
  int32_t* src = bufA.data();
  int32_t* dst = bufB.data();
  for (int32_t width = 1; width < count; width *= 2) {
    mergePass(job, records, src, dst, count, width);
    std::swap(src, dst);
  }
  // The processor may have allocated: the IntArray's data is fetched again,
  // and left alone if it no longer holds the sorted count.
  data = langArray(langField(positions, GROW_DATA_SLOT), TYPE_INT);
  if (count > 0 && (!data || count > arrayLength(data))) return result;
  for (int32_t i = 0; i < count; i++) langInts(data)[i] = positionsCopy[size_t(src[i])];
  result[0] = 0;
  return result;
}
