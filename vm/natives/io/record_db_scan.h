// What the record database natives read from a record file, as plain logic
// over a reader (a file in the VM, a byte buffer in tests and the fuzzer):
// the scan for live records, loading one record's data, finding a field in
// it and comparing fields by type. All numbers in the file are big-endian.
//
// A file is a chain of blocks, each at a multiple of 16 bytes. A block's
// first 4 bytes: the status ('0' = a live record) and its length in 16-byte
// units; four zero bytes end the chain. A record block holds at +16 its
// locator: the position and length of its data. The data starts with the
// byte count of its field entries; an entry is a field id, a spare byte, a
// 2-byte value length and the value.
#pragma once
#include <cstdint>
#include <vector>

// Reads count bytes at position into out: the bytes read (fewer at the end
// of the data), -1 on failure.
struct RecordSource {
  void* context;
  int64_t (*readAt)(void* context, int64_t position, uint8_t* out, int32_t count);
  int64_t length;  // bytes in the file: nothing beyond it is ever trusted
};

constexpr uint8_t RECORD_LIVE = '0';
constexpr int RECORD_UNIT = 16;

// Scans from start (a multiple of 16) and stores the identifier (position /
// 16) of each live record into out until room identifiers are stored or the
// chain ends. The chain ends at four zero bytes, at a block of length 0 and
// at a block that would run past the end of the file. Returns the count, or
// -1 when a header cannot be read in full (or start is not a block position).
int32_t recordScan(const RecordSource& source, int64_t start, int32_t* out, int32_t room);

// Reads the data of the record whose block is at position: with a data
// processor (processed set) a 4-byte length at the data position replaces
// the locator's. False when the locator or the data are not all there.
bool recordReadData(const RecordSource& source, int64_t position, bool processed, std::vector<uint8_t>* data);

// The field entries of loaded data: the bytes after the 4-byte count, cut to
// the count and to what is there. Null (and *length 0) when there are none.
const uint8_t* recordEntries(const std::vector<uint8_t>& data, int32_t* length);
// The value of the first entry with that field id, or null when absent (an
// entry that runs past the end ends the search).
const uint8_t* recordFindField(const uint8_t* entries, int32_t length, uint8_t id, int32_t* valueLength);

// Field types of the sort.
enum RecordFieldType { FIELD_INT1 = 1, FIELD_INT2 = 2, FIELD_INT3 = 3, FIELD_TEXT = 4, FIELD_DOUBLE = 5, FIELD_DATE_TIME = 7 };
// Option flags of the sort criteria.
constexpr int32_t SORT_DESCENDING = 1, SORT_IGNORE_CASE = 2, SORT_MISSING_LAST = 4, SORT_IGNORE_TIME = 8,
                  SORT_IGNORE_DATE = 16;

// Compares two present values of a non-text type: negative, 0 or positive.
int64_t recordCompareValues(int32_t type, int32_t flags, const uint8_t* a, int32_t aLength, const uint8_t* b,
                            int32_t bLength);
