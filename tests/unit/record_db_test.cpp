// The record database natives: the record-file scan over valid, truncated
// and corrupt files (the pure scanner and the native over a RandomAccessFile),
// the record sort against a reference order computed here from the records'
// values, found-entry lists through the compact encoding and back, and the
// index bookkeeping.
#include <algorithm>
#include <cstring>
#include <map>
#include <random>

#include "tests/unit/io_fixture.h"
#include "vm/natives/io/random_access_file.h"
#include "vm/natives/io/record_db_scan.h"

Var* randomAccessFileCreate(Var*, Var*);
Var* recordFileGetAllRecords(Var*, Var*);
Var* recordFoundEntriesWrite(Var*, Var*);
Var* recordFoundEntriesRead(Var*, Var*);
Var* entriesViewToRanges(Var*, Var*);
Var* entriesViewAdjustIndexes(Var*, Var*);
Var* lookupDataSortRecords(Var*, Var*);

namespace {

// ---- building record files ----

void put32(std::string& s, size_t at, uint32_t v) {
  // Grows the string with zero bytes when the word reaches past its end, so the same helper both
  // appends and overwrites in place.
  if (s.size() < at + 4) s.resize(at + 4, '\0');
  // Big-endian: the most significant byte lands at at, the least at at + 3.
  s[at] = char(v >> 24), s[at + 1] = char(v >> 16), s[at + 2] = char(v >> 8), s[at + 3] = char(v);
}

// A block header at the end of s: status and length in 16-byte units.
void block(std::string& s, char status, uint32_t units) {
  size_t at = s.size();
  // Only the low 24 bits of units are kept; the status written next takes the top byte of the
  // word.
  put32(s, at, units & 0xFFFFFF);
  s[at] = status;
  // The block covers exactly units * 16 bytes, its own header included, so the next block starts
  // on the next 16-byte boundary.
  s.resize(at + size_t(units) * 16, '\0');
}

// One field of a record: an id and its raw value bytes.
struct Field {
  uint8_t id;
  std::string value;
};

// Encodes fields as a record's data: a 32-bit big-endian byte count of the entries, then for each
// field its id, a zero byte, a 16-bit big-endian value length and the value. For {{1, "x"}} that
// is 00 00 00 05, then 01 00 00 01 'x', nine bytes in all.
std::string entries(const std::vector<Field>& fields) {
  std::string e;
  for (const Field& f : fields) {
    e += char(f.id);
    e += '\0';
    e += char(f.value.size() >> 8);
    e += char(f.value.size());
    e += f.value;
  }
  std::string data;
  put32(data, 0, uint32_t(e.size()));
  return data + e;
}

// Appends a live record block holding data; returns its position.
size_t recordBlock(std::string& s, const std::string& data, char status = '0') {
  // p is where the block header goes; the record's locator sits 16 bytes in, its data length 20
  // bytes in, and the data from byte 24.
  size_t p = s.size();
  // Rounds header, locator, length and data up to whole units: the nine bytes of entries({{1,
  // "x"}}) give (16 + 8 + 9 + 15) / 16 = 3 units, 48 bytes.
  uint32_t units = uint32_t((16 + 8 + data.size() + 15) / 16);
  block(s, status, units);
  // The locator holds the data's absolute position, here just after itself and the length word.
  put32(s, p + 16, uint32_t(p + 24));
  put32(s, p + 20, uint32_t(data.size()));
  std::memcpy(&s[p + 24], data.data(), data.size());
  return p;
}

// The file starts with a one-unit 'H' block, so the first record always lies at byte 16, block
// number 1.
std::string header() {
  std::string s;
  block(s, 'H', 1);
  return s;
}

// The trailing 16 zero bytes form a header whose first four bytes are zero, which ends a scan
// without error.
std::string terminated(std::string s) { return s + std::string(16, '\0'); }

// The read callback behind a RecordSource over an in-memory string: -1 for a position outside
// 0..size, otherwise a short read of what is left, which is 0 bytes exactly at the end.
int64_t readBuffer(void* context, int64_t position, uint8_t* out, int32_t count) {
  const std::string& s = *static_cast<const std::string*>(context);
  if (position < 0 || size_t(position) > s.size()) return -1;
  size_t n = std::min(size_t(count), s.size() - size_t(position));
  std::memcpy(out, s.data() + position, n);
  return int64_t(n);
}

// Runs recordScan from start with room slots; results are block numbers, positions divided by 16,
// and any negative return collapses to {-1}.
std::vector<int32_t> scan(const std::string& file, int64_t start = 0, int32_t room = 100) {
  RecordSource src{const_cast<std::string*>(&file), readBuffer, int64_t(file.size())};
  // One slot beyond room is filled with -7 so that a write past the returned count shows up in the
  // check below.
  std::vector<int32_t> out(size_t(room) + 1, -7);
  int32_t n = recordScan(src, start, out.data(), room);
  if (n < 0) return {-1};
  EXPECT_EQ(out[size_t(n)], -7) << "nothing written past the count";
  out.resize(size_t(n));
  return out;
}

TEST(RecordScan, ValidTruncatedAndCorruptFiles) {
  std::string f = header();
  size_t a = recordBlock(f, entries({{1, "x"}}));
  recordBlock(f, entries({{1, "gone"}}), 'D');
  size_t c = recordBlock(f, std::string(40, 'q'));
  std::string valid = terminated(f);
  // Block a holds the first record at byte 16, so a / 16 is 1; the 'D' block between a and c is
  // stepped over by its length.
  EXPECT_EQ(scan(valid), (std::vector<int32_t>{int32_t(a / 16), int32_t(c / 16)}))
      << "live records only; the deleted one's length moves the scan on";
  EXPECT_EQ(scan(valid, 0, 1), (std::vector<int32_t>{int32_t(a / 16)})) << "stops when the room is full";
  EXPECT_EQ(scan(valid, int64_t(c)), (std::vector<int32_t>{int32_t(c / 16)}));
  // Byte 8 lies inside a block, off the 16-byte grid, and a negative start fails the same way.
  EXPECT_EQ(scan(valid, 8), std::vector<int32_t>{-1}) << "not a block position";
  EXPECT_EQ(scan(valid, -16), std::vector<int32_t>{-1});
  // A zero header at the very start is a clean end: an empty result rather than -1.
  EXPECT_EQ(scan(std::string(16, '\0')), std::vector<int32_t>{}) << "four zero bytes first: no records";

  struct Case {
    const char* what;
    std::string file;
    std::vector<int32_t> want;
  };
  // Two malformed ends after one good record: z adds a '0' header of length 0 padded to a full
  // unit; overlong gives a two-unit block a length of 0xFFFFFF units.
  std::string zeroLength = header();
  recordBlock(zeroLength, "abcd");
  std::string z = zeroLength;
  put32(z, z.size(), 0x30000000);  // '0' with length 0
  z.resize(z.size() + 12, '\0');
  std::string overlong = header();
  recordBlock(overlong, "abcd");
  size_t at = overlong.size();
  block(overlong, '0', 2);
  put32(overlong, at, 0x30FFFFFF);  // runs far past the end
  // The first four cases fail because a header cannot be read at all; the last two keep the
  // records found before the bad block, so the record at byte 16 comes back as block 1.
  const Case cases[] = {
      {"no terminator: the last header cannot be read", f, {-1}},
      {"cut inside a header", f + std::string(2, '\0'), {-1}},
      {"cut inside the file header", valid.substr(0, 3), {-1}},
      {"empty file", "", {-1}},
      {"a live block of length 0 ends the scan", z, {1}},
      {"a block running past the end ends the scan", overlong, {1}},
  };
  for (const Case& k : cases) EXPECT_EQ(scan(k.file), k.want) << k.what;
}

TEST(RecordScan, RecordDataAndFieldsAreBoundedByWhatIsThere) {
  std::string f = header();
  size_t p = recordBlock(f, entries({{3, "abc"}, {9, ""}}));
  std::string file = terminated(f);
  RecordSource src{&file, readBuffer, int64_t(file.size())};
  std::vector<uint8_t> data;
  // Loads the data of the record whose block starts at p by following its locator; compare the
  // call with true below, where a large first data word makes the load fail.
  ASSERT_TRUE(recordReadData(src, int64_t(p), false, &data));
  int32_t n = 0, len = -1;
  // recordEntries yields the start of the entries and n; recordFindField walks them for an id and
  // reports the value's length.
  const uint8_t* e = recordEntries(data, &n);
  const uint8_t* v = recordFindField(e, n, 3, &len);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(v), size_t(len)), "abc");
  // An empty value is found with length 0, which differs from a missing field, where nullptr comes
  // back.
  EXPECT_NE(recordFindField(e, n, 9, &len), nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(recordFindField(e, n, 4, &len), nullptr);

  // A locator pointing past the end, a length beyond the file, a processed
  // length beyond the file: not loaded.
  std::string bad = file;
  put32(bad, p + 16, 0x7FFFFFF0);
  // The assignment inside the call rebinds src to each altered copy, so src still refers to the
  // last copy when the cut-off locator case runs.
  EXPECT_FALSE(recordReadData(src = {&bad, readBuffer, int64_t(bad.size())}, int64_t(p), false, &data));
  bad = file;
  put32(bad, p + 20, 0xFFFFFFFF);
  EXPECT_FALSE(recordReadData(src = {&bad, readBuffer, int64_t(bad.size())}, int64_t(p), false, &data));
  bad = file;
  put32(bad, p + 24, 0x00FFFFFF);
  EXPECT_FALSE(recordReadData(src = {&bad, readBuffer, int64_t(bad.size())}, int64_t(p), true, &data));
  // At size - 8 the block header is read from the zero terminator, but the locator 16 bytes
  // further lies past the end.
  EXPECT_FALSE(recordReadData(src, int64_t(bad.size()) - 8, false, &data)) << "locator cut off";

  // An entry count beyond the data and an entry running past it.
  std::vector<uint8_t> d = {0, 0, 1, 0, 5, 0, 0, 200, 'a'};
  e = recordEntries(d, &n);
  // n comes out as the 5 bytes actually present after the prefix, not the 256 claimed.
  EXPECT_EQ(n, 5);
  EXPECT_EQ(recordFindField(e, n, 5, &len), nullptr);
}

TEST(RecordScan, ValueComparisons) {
  auto cmp = [](int type, int flags, std::string a, std::string b) {
    return recordCompareValues(type, flags, reinterpret_cast<const uint8_t*>(a.data()), int32_t(a.size()),
                               reinterpret_cast<const uint8_t*>(b.data()), int32_t(b.size()));
  };
  // Only the sign of a comparison is checked, never its magnitude.
  auto sign = [](int64_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
  // Type 1 with four bytes is a signed big-endian int, so FF FF FF FF (-1) sorts below 1.
  EXPECT_EQ(sign(cmp(1, 0, std::string("\xFF\xFF\xFF\xFF", 4), std::string("\0\0\0\1", 4))), -1) << "4 bytes: signed";
  // With fewer than four bytes the value is never negative: the single byte FF counts as 255,
  // above the two bytes 00 01.
  EXPECT_EQ(sign(cmp(1, 0, "\xFF", std::string("\0\1", 2))), 1) << "fewer bytes: never negative";
  EXPECT_EQ(sign(cmp(2, 0, std::string("\x80\0\0\0\0\0\0\0", 8), std::string(8, '\0'))), -1) << "8 bytes: signed long";
  // one and two are the IEEE 754 doubles 1.0 and 2.0, compared as type 5.
  std::string one = std::string("\x3F\xF0\0\0\0\0\0\0", 8), two = std::string("\x40\0\0\0\0\0\0\0", 8);
  EXPECT_EQ(sign(cmp(5, 0, one, two)), -1);
  EXPECT_EQ(sign(cmp(5, 0, two, two)), 0);
  // Date-times: the date word's low 25 bits (signed), then the time word's low 27 bits.
  std::string d1t2 = std::string("\0\0\0\1\0\0\0\2", 8), d2t1 = std::string("\0\0\0\2\0\0\0\1", 8);
  std::string negDate = std::string("\x01\xFF\xFF\xFF\0\0\0\0", 8);  // 25-bit -1; the high bits are ignored
  // Type 7 compares dates first, so date 1 against date 2 decides before the times are looked at.
  EXPECT_EQ(sign(cmp(7, 0, d1t2, d2t1)), -1);
  // Flag 16 drops the dates, so times 2 and 1 decide; adding flag 8 leaves nothing to compare.
  EXPECT_EQ(sign(cmp(7, 16, d1t2, d2t1)), 1) << "dates ignored";
  EXPECT_EQ(sign(cmp(7, 8 | 16, d1t2, d2t1)), 0);
  // negDate is -1 in 25 bits, so it sorts before date 1 despite its larger raw word.
  EXPECT_EQ(sign(cmp(7, 0, negDate, d1t2)), -1);
  EXPECT_EQ(cmp(9, 0, "a", "b"), 0) << "other types are equal";
}

// ---- the natives over a RandomAccessFile ----

struct RecordDbTest : IoTest {
  // Calls a native the way the VM does, with a result pointer and up to eight argument words; the
  // result is preset to a sentinel so a native that never writes it is noticed.
  static int32_t call(Var* (*fn)(Var*, Var*), std::initializer_list<Var> all) {
    Var args[8];
    int i = 0;
    for (Var v : all) args[i++] = v;
    Var r = 0xDEADBEEF;
    fn(&r, args);
    return int32_t(r);
  }
  // Writes content to disk, opens it through the RandomAccessFile native with mode 1, and stores
  // that object in field 0 of a RecordFile, where the record natives look for it.
  ObjHandle recordFile(const std::string& content) {
    std::string p = path("records.db");
    writeFile(p, content);
    ObjHandle raf = instance("zub/io/RandomAccessFile");
    EXPECT_EQ(call(randomAccessFileCreate, {raf, str(p), Var(1)}), 1);
    ObjHandle rf = instance("zub/database/RecordFile");
    field(rf, 0) = raf;
    return rf;
  }
  // An int[] holding v's values copied in host byte order.
  static ObjHandle ints(const std::vector<int32_t>& v) {
    ObjHandle a = kept(newArray(TYPE_INT, int32_t(v.size())));
    if (!v.empty()) std::memcpy(arrayData(handleToPointer(a)), v.data(), v.size() * 4);
    return a;
  }
  // Reads the first n ints of an int[]; n is taken as given.
  static std::vector<int32_t> intsOf(ObjHandle a, int32_t n) {
    const int32_t* d = reinterpret_cast<int32_t*>(arrayData(handleToPointer(a)));
    return std::vector<int32_t>(d, d + n);
  }
  // An IntArray: its backing int[] in field 0 and its count in field 1.
  static ObjHandle intArray(const std::vector<int32_t>& v) {
    ObjHandle ia = instance("zub/util/IntArray");
    field(ia, 0) = ints(v);
    field(ia, 1) = uint32_t(v.size());
    return ia;
  }
  static std::vector<int32_t> intArrayOf(ObjHandle ia) {
    // A null backing array reads as an empty list.
    return field(ia, 0) ? intsOf(field(ia, 0), int32_t(field(ia, 1))) : std::vector<int32_t>();
  }
  // A ByteArray laid out like intArray: bytes in field 0, count in field 1.
  static ObjHandle byteArray(const std::string& s) {
    ObjHandle ba = instance("zub/util/ByteArray");
    field(ba, 0) = bytes(s);
    field(ba, 1) = uint32_t(s.size());
    return ba;
  }
};

TEST_F(RecordDbTest, TheScanNativeChecksItsDestinationAndReadsTheFile) {
  std::string f = header();
  size_t a = recordBlock(f, "x");
  size_t b = recordBlock(f, "y");
  ObjHandle rf = recordFile(terminated(f));
  ObjHandle dest = ints({9, 9, 9, 9});
  // Arguments: the record file, 0, the destination and an offset into it; at offset 1 both records
  // land in slots 1 and 2 and the surrounding 9s stay.
  EXPECT_EQ(call(recordFileGetAllRecords, {rf, 0, dest, 1}), 2);
  EXPECT_EQ(intsOf(dest, 4), (std::vector<int32_t>{9, int32_t(a / 16), int32_t(b / 16), 9}));
  // At offset 3 one slot is left and at 4 none, giving 1 and 0; offsets 5 and -1 lie outside the
  // array and throw.
  EXPECT_EQ(call(recordFileGetAllRecords, {rf, 0, dest, 3}), 1) << "only the room there is";
  EXPECT_EQ(call(recordFileGetAllRecords, {rf, 0, dest, 4}), 0);
  EXPECT_EQ(call(recordFileGetAllRecords, {rf, 0, dest, 5}), -1);
  EXPECT_TRUE(takeException("java/lang/ArrayIndexOutOfBoundsException"));
  EXPECT_EQ(call(recordFileGetAllRecords, {rf, 0, dest, Var(-1)}), -1);
  EXPECT_TRUE(takeException("java/lang/ArrayIndexOutOfBoundsException"));
  // A null destination throws NullPointerException rather than an index error.
  EXPECT_EQ(call(recordFileGetAllRecords, {rf, 0, 0, 0}), -1);
  EXPECT_TRUE(takeException("java/lang/NullPointerException"));
  ObjHandle cut = recordFile(f);
  EXPECT_EQ(call(recordFileGetAllRecords, {cut, 0, dest, 0}), -1) << "no terminator: a header that cannot be read";
  // Cutting two bytes from the unterminated file leaves the second block short, which ends the
  // scan with the first record, unlike the -1 for the unterminated file as a whole.
  ObjHandle shortened = recordFile(f.substr(0, f.size() - 2));
  EXPECT_EQ(call(recordFileGetAllRecords, {shortened, 0, dest, 0}), 1) << "the last block runs past the end";
  // A RecordFile with no RandomAccessFile in field 0 fails with -1.
  ObjHandle closed = instance("zub/database/RecordFile");
  EXPECT_EQ(call(recordFileGetAllRecords, {closed, 0, dest, 0}), -1);
}

// ---- sorting ----

struct Person {
  bool hasAge;
  int32_t age;
  std::string name;  // lower-case letters only: their collation order is their byte order
};

// A 32-bit big-endian value, matching type 1's four-byte signed comparison.
std::string be(int32_t v) {
  std::string s;
  put32(s, 0, uint32_t(v));
  return s;
}

// Sort flags plus an ordered list of (field id, value type) criteria.
struct SortCase {
  int flags;
  std::vector<std::pair<int, int>> criteria;  // field, type
};

TEST_F(RecordDbTest, SortAgreesWithAReferenceOrder) {
  // A fixed seed keeps the 300 records identical on every run.
  std::mt19937 rng(1234);
  std::vector<Person> people;
  for (int i = 0; i < 300; i++) {
    Person p;
    // About one record in seven has no age field; ages run from -10 to 29, so the signed
    // comparison matters.
    p.hasAge = rng() % 7 != 0;
    p.age = int32_t(rng() % 40) - 10;
    // Names of one to three letters from 'a' to 'd' give many ties, so the order among equal
    // records is checked as well.
    int len = 1 + int(rng() % 3);
    for (int k = 0; k < len; k++) p.name += char('a' + rng() % 4);
    people.push_back(p);
  }
  std::string f = header();
  std::vector<int32_t> positions;
  for (const Person& p : people) {
    std::vector<Field> fields = {{2, p.name}};
    // When present, the age field precedes the name in the record.
    if (p.hasAge) fields.insert(fields.begin(), Field{1, be(p.age)});
    positions.push_back(int32_t(recordBlock(f, entries(fields))));
  }
  ObjHandle rf = recordFile(terminated(f));
  std::map<int32_t, size_t> indexOf;
  for (size_t i = 0; i < positions.size(); i++) indexOf[positions[i]] = i;

  // Flag 1 sorts descending and flag 4 puts records missing a field last; type 1 is a four-byte
  // int and type 4 text.
  const SortCase cases[] = {
      {0, {{1, 1}, {2, 4}}},
      {1, {{1, 1}, {2, 4}}},
      {4, {{1, 1}, {2, 4}}},
      {1 | 4, {{2, 4}, {1, 1}}},
      {0, {{2, 4}}},
      {0, {{3, 1}}},  // a field no record has: all equal
  };
  for (const SortCase& k : cases) {
    ObjHandle criteria = instance("zub/database/LookupData");
    // LookupData holds the flags in field 1, the field ids from field 2 on and their types from
    // field 6 on.
    field(criteria, 1) = uint32_t(k.flags);
    for (size_t i = 0; i < k.criteria.size(); i++) {
      field(criteria, 2 + int(i)) = uint32_t(k.criteria[i].first);
      field(criteria, 6 + int(i)) = uint32_t(k.criteria[i].second);
    }
    ObjHandle list = intArray(positions);
    // Arguments: criteria, 0, the record file, the list and 0; a return of 0 means the list was
    // reordered in place.
    ASSERT_EQ(call(lookupDataSortRecords, {criteria, 0, rf, list, 0}), 0);
    std::vector<int32_t> got = intArrayOf(list);

    // The reference: compare by the values themselves; missing ages first
    // (or last with flag 4). Ascending keeps equal records in input order;
    // descending puts later ones first.
    bool missingLast = k.flags & 4, descending = k.flags & 1;
    auto compare = [&](const Person& a, const Person& b) {
      for (auto [fieldId, type] : k.criteria) {
        (void)type;
        if (fieldId == 3) continue;
        if (fieldId == 1) {
          if (!a.hasAge && !b.hasAge) continue;
          // The missing rule is applied before the direction, so under descending it flips: flag 1
          // alone puts missing ages last, 1 | 4 puts them first.
          if (!a.hasAge) return missingLast ? 1 : -1;
          if (!b.hasAge) return missingLast ? -1 : 1;
          if (a.age != b.age) return a.age < b.age ? -1 : 1;
        } else if (a.name != b.name) {
          return a.name < b.name ? -1 : 1;
        }
      }
      return 0;
    };
    std::vector<size_t> order(people.size());
    // For descending the indexes start reversed, so the stable sort below leaves later records
    // ahead of earlier equal ones.
    for (size_t i = 0; i < order.size(); i++) order[i] = descending ? order.size() - 1 - i : i;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
      int c = compare(people[x], people[y]);
      return descending ? c > 0 : c < 0;
    });
    std::vector<int32_t> want;
    for (size_t i : order) want.push_back(positions[i]);
    EXPECT_EQ(got, want) << "flags " << k.flags;
  }
}

TEST_F(RecordDbTest, TextsDifferingOnlyInCaseAreEqualAndKeepTheirOrder) {
  std::string f = header();
  std::vector<int32_t> positions;
  for (const char* name : {"Beta", "alpha", "BETA", "beta", "Alpha"})
    positions.push_back(int32_t(recordBlock(f, entries({{4, name}}))));
  ObjHandle rf = recordFile(terminated(f));
  ObjHandle criteria = instance("zub/database/LookupData");
  // Flag 2 with type 4 makes letter case not count; the names sit in field 4.
  field(criteria, 1) = 2;
  field(criteria, 2) = 4;
  field(criteria, 6) = 4;
  ObjHandle list = intArray(positions);
  ASSERT_EQ(call(lookupDataSortRecords, {criteria, 0, rf, list, 0}), 0);
  // alpha and Alpha compare equal and keep input order (indexes 1 and 4), followed by the three
  // forms of beta (0, 2, 3).
  EXPECT_EQ(intArrayOf(list), (std::vector<int32_t>{positions[1], positions[4], positions[0], positions[2], positions[3]}));
}

TEST_F(RecordDbTest, ASortThatCannotLoadARecordChangesNothing) {
  std::string f = header();
  int32_t a = int32_t(recordBlock(f, entries({{1, be(2)}})));
  int32_t b = int32_t(recordBlock(f, entries({{1, be(1)}})));
  ObjHandle rf = recordFile(terminated(f));
  ObjHandle criteria = instance("zub/database/LookupData");
  field(criteria, 2) = 1;
  field(criteria, 6) = 1;
  // 1 << 20 lies far past the end of the file, so that record cannot be loaded; the native returns
  // 1 and leaves the list untouched.
  ObjHandle list = intArray({a, b, 1 << 20});
  EXPECT_EQ(call(lookupDataSortRecords, {criteria, 0, rf, list, 0}), 1);
  EXPECT_EQ(intArrayOf(list), (std::vector<int32_t>{a, b, 1 << 20}));
  ObjHandle ok = intArray({a, b});
  EXPECT_EQ(call(lookupDataSortRecords, {criteria, 0, rf, ok, 0}), 0);
  // b holds 1 and a holds 2, so ascending puts b first.
  EXPECT_EQ(intArrayOf(ok), (std::vector<int32_t>{b, a}));
  // An IntArray whose length runs past its data is refused.
  field(ok, 1) = 5;
  EXPECT_EQ(call(lookupDataSortRecords, {criteria, 0, rf, ok, 0}), 1);
  EXPECT_TRUE(takeException("java/lang/ArrayIndexOutOfBoundsException"));
}

// ---- found-entry lists ----

TEST_F(RecordDbTest, EntryListsRoundTripThroughTheCompactEncoding) {
  // Each adjacent pair straddles a power of two (64, 0x4000, 0x400000, 0x20000000), with negatives
  // and both extremes added.
  std::vector<int32_t> values = {0, 1, 63, 64, 0x3FFF, 0x4000, 0x3FFFFF, 0x400000, 0x1FFFFFFF, 0x20000000,
                                 -1, -2, INT32_MIN, INT32_MAX};
  ObjHandle list = intArray(values);
  ObjHandle out = byteArray("");
  ObjHandle self = instance("zub/database/RecordFoundEntries");
  ASSERT_EQ(call(recordFoundEntriesWrite, {self, list, out}), 1);
  // back starts with three 7s; the read replaces them with exactly the written values.
  ObjHandle back = intArray({7, 7, 7});
  ASSERT_EQ(call(recordFoundEntriesRead, {self, out, back}), 1);
  EXPECT_EQ(intArrayOf(back), values);
  // An empty list, appended after the first.
  ASSERT_EQ(call(recordFoundEntriesWrite, {self, intArray({}), byteArray("")}), 1);
}

TEST_F(RecordDbTest, StoredEditsApplyAndBadBytesAreRefused) {
  ObjHandle self = instance("zub/database/RecordFoundEntries");
  // Reads stored bytes into a fresh IntArray; ok is set only when the native returns 1.
  auto load = [&](const std::string& stored, bool* ok) {
    ObjHandle into = intArray({});
    *ok = call(recordFoundEntriesRead, {self, byteArray(stored), into}) == 1;
    return intArrayOf(into);
  };
  bool ok;
  // Count 3: 10 20 30, then: insert 5 at 0; remove index 2 and insert 7 at 0;
  // set index 1 to 9; insert at 60 (ignored); remove index 50 (skipped).
  std::string s = {3, 10, 20, 30, -1, 0, 5, 2, 0, 7, 1, 1, 9, -1, 60, 1, 50, 0, 1};
  // Traced: 10 20 30 becomes 5 10 20 30, then 7 5 10 30, then 7 9 10 30; the last two edits change
  // nothing.
  EXPECT_EQ(load(s, &ok), (std::vector<int32_t>{7, 9, 10, 30}));
  EXPECT_TRUE(ok);
  // Elements read before the bad byte stay in the list even though the read fails.
  EXPECT_EQ(load(std::string{3, 10, 20, 0x41}, &ok), (std::vector<int32_t>{10, 20}));
  EXPECT_FALSE(ok) << "the elements end early";
  // When the count exceeds the bytes left, nothing at all is loaded.
  EXPECT_EQ(load(std::string{3, 10, 20}, &ok), std::vector<int32_t>{});
  EXPECT_FALSE(ok) << "more elements than bytes left";
  load(std::string{1, 10, -1, 0}, &ok);
  EXPECT_FALSE(ok) << "a triple cut short";
  load(std::string("\xE0\x7F\xFF\xFF\xFF", 5), &ok);
  EXPECT_FALSE(ok) << "a count beyond the bytes is not allocated";
  load(std::string("\xC0\xFF\xFF\xFF\x00", 5) , &ok);
  EXPECT_FALSE(ok);
  // Empty input has no count and fails.
  load("", &ok);
  EXPECT_FALSE(ok);
  // A ByteArray whose length runs past its data.
  ObjHandle broken = byteArray("ab");
  field(broken, 1) = 100;
  // Here the read returns 0 and throws, rather than failing quietly as above.
  EXPECT_EQ(call(recordFoundEntriesRead, {self, broken, intArray({})}), 0);
  EXPECT_TRUE(takeException("java/lang/ArrayIndexOutOfBoundsException"));
}

// ---- index bookkeeping ----

TEST_F(RecordDbTest, RangesOfConsecutiveIndexes) {
  ObjHandle out = intArray({});
  // Arguments: the indexes, how many to use (5, so 99 is left out) and an output IntArray; each
  // run of consecutive values becomes a start and a length, 1 2 3 giving 1, 3 and 7 8 giving 7, 2.
  call(entriesViewToRanges, {ints({1, 2, 3, 7, 8, 99}), 5, out});
  EXPECT_EQ(intArrayOf(out), (std::vector<int32_t>{1, 3, 7, 2}));
  call(entriesViewToRanges, {ints({4}), 1, out});
  EXPECT_EQ(intArrayOf(out), (std::vector<int32_t>{1, 3, 7, 2, 4, 1})) << "appended";
  // A count of 3 over a two-element array throws.
  call(entriesViewToRanges, {ints({1, 2}), 3, out});
  EXPECT_TRUE(takeException("java/lang/ArrayIndexOutOfBoundsException"));
  // INT32_MAX followed by INT32_MIN raises no index error even though the step between them
  // overflows.
  call(entriesViewToRanges, {ints({INT32_MAX, INT32_MIN}), 2, intArray({})});
  EXPECT_FALSE(takeException("java/lang/ArrayIndexOutOfBoundsException"));
}

TEST_F(RecordDbTest, AdjustingIndexes) {
  struct Case {
    std::vector<int32_t> in;
    int32_t o, n, result;
    std::vector<int32_t> out;
  };
  // Arguments: the array, its count, o and n. With n = -1, values above o drop by one and the
  // result is the index holding o, or -1 if there is none; with o = -1, values from n up rise by
  // one; otherwise o becomes n and the values between shift one step toward o, so 1 -> 3 turns 1 2
  // 3 4 into 3 1 2 4.
  const Case cases[] = {
      {{2, 5, 9}, 5, -1, 1, {2, 5, 8}},      // removal of 5
      {{2, 5, 9}, 4, -1, -1, {2, 4, 8}},     // removal of a value not there
      {{2, 5, 9}, -1, 5, -1, {2, 6, 10}},    // insertion at 5
      {{1, 2, 3, 4}, 1, 3, -1, {3, 1, 2, 4}},  // moved down
      {{1, 2, 3, 4}, 3, 1, -1, {2, 3, 1, 4}},  // moved up
  };
  for (const Case& k : cases) {
    ObjHandle a = ints(k.in);
    EXPECT_EQ(call(entriesViewAdjustIndexes, {a, Var(k.in.size()), Var(k.o), Var(k.n)}), k.result);
    EXPECT_EQ(intsOf(a, int32_t(k.in.size())), k.out) << k.o << " -> " << k.n;
  }
  // A count of 2 over a one-element array throws and returns -1.
  EXPECT_EQ(call(entriesViewAdjustIndexes, {ints({1}), 2, 0, Var(-1)}), -1);
  EXPECT_TRUE(takeException("java/lang/ArrayIndexOutOfBoundsException"));
}

}  // namespace
