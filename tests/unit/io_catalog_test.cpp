// zub/io/Catalog natives called directly, over a private catalog store
// (ZUB_HOME is the test's temporary directory): opening by mode and name,
// the selected record's reads, writes, resizes and write-back, deleting and
// renumbering, and a write-back the store refuses.
#include "platform/catalog.h"
#include "tests/unit/io_fixture.h"
#include "vm/exec/native_table.h"
#include "vm/natives/io/catalog.h"

// Each native takes a pointer to its result and a pointer to its argument array; the tests pass
// the receiver first, or 0 for a native that needs none.
Var* catalogNativeCreate(Var*, Var*);
Var* catalogIsOpen(Var*, Var*);
Var* catalogClose(Var*, Var*);
Var* catalogDelete(Var*, Var*);
Var* catalogListCatalogs(Var*, Var*);
Var* catalogGetRecordCount(Var*, Var*);
Var* catalogGetRecordSize(Var*, Var*);
Var* catalogAddRecord(Var*, Var*);
Var* catalogSetRecordPos(Var*, Var*);
Var* catalogDeleteRecord(Var*, Var*);
Var* catalogResizeRecord(Var*, Var*);
Var* catalogReadBytes(Var*, Var*);
Var* catalogWriteBytes(Var*, Var*);
Var* catalogSkipBytes(Var*, Var*);

namespace {

// Mode values for the create native. The first test shows that only CREATE on its own makes a
// missing catalog; CREATE | READ_WRITE, which is 7, does not.
constexpr int READ_WRITE = 3, CREATE = 4;

struct CatalogTest : IoTest {
  // The store is closed before ZUB_HOME is pointed at this test's directory, and TearDown closes
  // it again before the directory is removed, so each test starts with the store closed.
  void SetUp() override {
    IoTest::SetUp();
    platCatalogStoreClose();
    setenv("ZUB_HOME", dir.c_str(), 1);
  }
  void TearDown() override {
    platCatalogStoreClose();
    unsetenv("ZUB_HOME");
    IoTest::TearDown();
  }

  // Slot 0 carries self, and at most seven more arguments fit. The result is preset to 0xDEADBEEF,
  // so a native that never writes it shows that value instead of a plausible 0. Handles come back
  // truncated to int32_t like any other result.
  static int32_t call(ObjHandle self, Var* (*fn)(Var*, Var*), std::initializer_list<Var> rest = {}) {
    Var args[8] = {self};
    int i = 1;
    for (Var v : rest) args[i++] = v;
    Var r = 0xDEADBEEF;
    fn(&r, args);
    return int32_t(r);
  }
  // The create native's result is dropped; whether the catalog opened is checked afterwards with
  // isOpen.
  static ObjHandle open(const std::string& name, int mode) {
    ObjHandle c = instance("zub/io/Catalog");
    call(c, catalogNativeCreate, {str(name), Var(mode)});
    return c;
  }
  // Builds the name from 16-bit units, so a character above 0xFF reaches the native as it is.
  static ObjHandle openWide(const WString& name, int mode) {
    ObjHandle c = instance("zub/io/Catalog");
    call(c, catalogNativeCreate, {kept(newString(int32_t(name.size()), name.data(), nullptr)), Var(mode)});
    return c;
  }
  static bool isOpen(ObjHandle c) { return call(c, catalogIsOpen) == 1; }
  static int32_t write(ObjHandle c, const std::string& data) {
    // Writes the whole string from offset 0 and returns what the native gives, the byte count or
    // -1.
    return call(c, catalogWriteBytes, {bytes(data), 0, Var(data.size())});
  }
  static std::string read(ObjHandle c, int32_t n, int32_t* got = nullptr) {
    ObjHandle b = bytes(n);
    // A negative count gives "<fail>" and is also passed out through got, so callers can tell a
    // failed read from zero bytes.
    int32_t r = call(c, catalogReadBytes, {b, 0, Var(n)});
    if (got) *got = r;
    return r >= 0 ? arrayText(b, 0, r) : "<fail>";
  }
  // The whole of record number n, read from the start.
  static std::string record(ObjHandle c, int32_t n) {
    // Selecting answers 1 on success, and the whole record is then read from position 0.
    if (call(c, catalogSetRecordPos, {Var(n)}) != 1) return "<none>";
    return read(c, call(c, catalogGetRecordSize));
  }
};

TEST_F(CatalogTest, OnlyTheCreateModeMakesAMissingCatalog) {
  EXPECT_FALSE(isOpen(open("Missing", READ_WRITE)));
  EXPECT_FALSE(isOpen(open("Missing", CREATE | READ_WRITE)));
  // The list native is called with no receiver; with no catalog in the store it returns a null
  // handle.
  EXPECT_EQ(call(0, catalogListCatalogs), 0) << "no catalogs: null";
  ObjHandle c = open("Missing", CREATE);
  EXPECT_TRUE(isOpen(c));
  EXPECT_EQ(call(c, catalogGetRecordCount), 0);
  // A second instance opens the same catalog while the first is still open.
  EXPECT_TRUE(isOpen(open("Missing", READ_WRITE))) << "now it exists";
  EXPECT_EQ(call(c, catalogClose), 1);
  EXPECT_FALSE(isOpen(c));
  EXPECT_EQ(call(c, catalogClose), 0) << "closing twice";
  // On a closed instance the counting and adding natives answer -1, not 0.
  EXPECT_EQ(call(c, catalogGetRecordCount), -1);
  EXPECT_EQ(call(c, catalogAddRecord, {1}), -1);
}

TEST_F(CatalogTest, NamesThatWouldBeCutAreRefusedNotCut) {
  EXPECT_FALSE(isOpen(open("", CREATE)));
  // 32 characters is refused and 31 is accepted, so 31 is the longest name.
  EXPECT_FALSE(isOpen(open(std::string(32, 'n'), CREATE)));
  EXPECT_TRUE(isOpen(open(std::string(31, 'n'), CREATE)));
  // U+0141 would become 'A' when cut to 8 bits.
  ASSERT_TRUE(isOpen(open("A", CREATE)));
  EXPECT_FALSE(isOpen(openWide(u"\u0141", CREATE)));
  // "A" already exists, so a name cut to 8 bits would have opened it; both modes refuse instead.
  EXPECT_FALSE(isOpen(openWide(u"\u0141", READ_WRITE)));
  ObjHandle list = call(0, catalogListCatalogs);
  ASSERT_NE(list, 0u);
  ASSERT_EQ(arrayLength(handleToPointer(list)), 2);
  // The list is an array of 32-bit string handles, here in the order the two names were created.
  uint32_t* names = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(list)));
  EXPECT_EQ(text(names[0]), std::string(31, 'n'));
  EXPECT_EQ(text(names[1]), "A");
}

TEST_F(CatalogTest, RecordsAreSelectedReadWrittenAndWrittenBack) {
  ObjHandle c = open("Book", CREATE);
  // With no record selected, the size is -1.
  EXPECT_EQ(call(c, catalogGetRecordSize), -1);
  // Adding returns the new record's index and selects it, so the size query that follows sees 10.
  EXPECT_EQ(call(c, catalogAddRecord, {10}), 0);
  EXPECT_EQ(call(c, catalogGetRecordSize), 10);
  EXPECT_EQ(read(c, 10), std::string(10, '\0')) << "a new record is zero bytes";
  // Position 10 of 10: nothing more to read, and a failed read moves nothing.
  call(c, catalogSetRecordPos, {0});
  EXPECT_EQ(call(c, catalogSkipBytes, {8}), 8);
  int32_t got = 0;
  // At 8 of 10, five bytes do not fit; the read fails and leaves the position at 8, so two bytes
  // remain.
  read(c, 5, &got);
  EXPECT_EQ(got, -1);
  EXPECT_EQ(read(c, 2), std::string(2, '\0')) << "still at 8";
  // After those two bytes the position is 10, so even one more byte cannot be skipped; a negative
  // skip always fails.
  EXPECT_EQ(call(c, catalogSkipBytes, {1}), -1);
  EXPECT_EQ(call(c, catalogSkipBytes, {Var(-1)}), -1);
  call(c, catalogSetRecordPos, {0});
  EXPECT_EQ(write(c, "hello"), 5);
  // After "hello" the position is 5, leaving 5 bytes; the 6-byte write fails instead of growing
  // the record.
  EXPECT_EQ(write(c, "world!"), -1) << "a write never grows the record";
  // Offset 1 plus length 2 runs past the 2-byte buffer.
  EXPECT_EQ(call(c, catalogWriteBytes, {bytes("ab"), 1, 2}), -1) << "range outside the buffer";
  EXPECT_EQ(call(c, catalogWriteBytes, {0, 0, 0}), -1);
  // Adding record 1 writes record 0 back before selecting the new record.
  EXPECT_EQ(call(c, catalogAddRecord, {3}), 1) << "the first record is written back";
  EXPECT_EQ(record(c, 0), std::string("hello") + std::string(5, '\0'));
  EXPECT_EQ(call(c, catalogSetRecordPos, {7}), 0);
  EXPECT_EQ(call(c, catalogGetRecordSize), -1) << "a failed select leaves none selected";
  EXPECT_EQ(call(c, catalogSetRecordPos, {Var(-1)}), 0);
  // A negative size is refused.
  EXPECT_EQ(call(c, catalogAddRecord, {Var(-1)}), -1);

  // Written back on close, and there after reopening the store.
  call(c, catalogSetRecordPos, {1});
  write(c, "xyz");
  EXPECT_EQ(call(c, catalogClose), 1);
  // Closing the store makes the reopen read from what the catalog's close wrote back.
  platCatalogStoreClose();
  ObjHandle again = open("Book", READ_WRITE);
  EXPECT_EQ(call(again, catalogGetRecordCount), 2);
  EXPECT_EQ(record(again, 1), "xyz");
}

TEST_F(CatalogTest, ResizeKeepsThePrefixAndZeroFillsWhatItAdds) {
  ObjHandle c = open("Sizes", CREATE);
  call(c, catalogAddRecord, {6});
  write(c, "abcdef");
  // Shrinking to 3 and then growing to 8 both succeed.
  EXPECT_EQ(call(c, catalogResizeRecord, {3}), 1);
  EXPECT_EQ(call(c, catalogResizeRecord, {8}), 1);
  EXPECT_EQ(call(c, catalogGetRecordSize), 8);
  // A negative size returns 0 and leaves the size at 8.
  EXPECT_EQ(call(c, catalogResizeRecord, {Var(-1)}), 0);
  EXPECT_EQ(record(c, 0), std::string("abc") + std::string(5, '\0')) << "no old bytes come back";
  // A position beyond a shrunken record reads nothing.
  call(c, catalogSetRecordPos, {0});
  // The position is now 6; the resize to 4 leaves it beyond the end.
  call(c, catalogSkipBytes, {6});
  call(c, catalogResizeRecord, {4});
  int32_t got = 0;
  read(c, 1, &got);
  EXPECT_EQ(got, -1);
  // Deleting the selected record leaves none selected.
  EXPECT_EQ(call(c, catalogDeleteRecord), 1);
  EXPECT_EQ(call(c, catalogResizeRecord, {2}), 0) << "nothing selected";
}

TEST_F(CatalogTest, DeletingARecordRenumbersTheOnesAfterIt) {
  ObjHandle c = open("Four", CREATE);
  for (int i = 0; i < 4; i++) {
    // Each add selects the new one-byte record, so the write lands in it and "d" is selected after
    // the loop.
    call(c, catalogAddRecord, {1});
    write(c, std::string(1, char('a' + i)));
  }
  EXPECT_EQ(call(c, catalogDeleteRecord), 1);  // the selected one: d
  call(c, catalogSetRecordPos, {1});
  // Record 1 of a, b, c is b.
  EXPECT_EQ(call(c, catalogDeleteRecord), 1);
  // A delete also clears the selection.
  EXPECT_EQ(call(c, catalogGetRecordSize), -1);
  EXPECT_EQ(call(c, catalogDeleteRecord), 0) << "nothing selected";
  EXPECT_EQ(call(c, catalogGetRecordCount), 2);
  EXPECT_EQ(record(c, 0), "a");
  EXPECT_EQ(record(c, 1), "c");
  // After two deletes only indexes 0 and 1 remain.
  EXPECT_EQ(record(c, 2), "<none>");
}

TEST_F(CatalogTest, AFailedWriteBackIsReportedAndTheDataKept) {
  ObjHandle c = open("Lost", CREATE);
  call(c, catalogAddRecord, {4});
  write(c, "ke");
  // Another user of the store deletes the selected record meanwhile.
  PlatHandle other = platCatalogOpen(u"Lost", false, nullptr);
  int64_t id = 0;
  std::vector<uint8_t> data;
  ASSERT_TRUE(platCatalogReadRecord(other, 0, &id, &data));
  ASSERT_TRUE(platCatalogDeleteRecord(other, id));
  // Close returns 0 when the write-back fails, and the instance stays open.
  EXPECT_EQ(call(c, catalogClose), 0) << "the write-back failed";
  EXPECT_TRUE(isOpen(c));
  // While the record cannot be written back, selecting, adding and deleting all fail.
  EXPECT_EQ(call(c, catalogSetRecordPos, {0}), 0);
  EXPECT_EQ(call(c, catalogAddRecord, {1}), -1);
  EXPECT_EQ(call(c, catalogDeleteRecord), 0);
  // Still selected, still modified, at the same position.
  EXPECT_EQ(call(c, catalogGetRecordSize), 4);
  // The modified flag is the word 8 past the class's first extra word; 1 means unwritten changes.
  uint32_t modifiedWord = firstExtraWord(cls("zub/io/Catalog")) + 8;
  EXPECT_EQ(handleToPointer(c)[modifiedWord], 1u);
  // "ke" left the position at 2, so the next two bytes are the record's zero fill.
  EXPECT_EQ(read(c, 2), std::string(2, '\0'));
  EXPECT_EQ(call(c, catalogDelete), 1) << "deleting the catalog ends it";
  EXPECT_FALSE(isOpen(c));
}

TEST_F(CatalogTest, TheDestroyHookWritesBackAndCloses) {
  ObjHandle c = open("Hook", CREATE);
  call(c, catalogAddRecord, {2});
  write(c, "ok");
  // The hook is called directly with 0 as its second argument.
  catalogDestroyHook(c, 0);
  EXPECT_FALSE(isOpen(c));
  // Reopening by name shows the bytes reached the store.
  EXPECT_EQ(record(open("Hook", READ_WRITE), 0), "ok");
}

TEST_F(CatalogTest, DeletingTheCatalog) {
  ObjHandle c = open("Temp", CREATE);
  call(c, catalogAddRecord, {1});
  EXPECT_EQ(call(c, catalogDelete), 1);
  EXPECT_FALSE(isOpen(c));
  // A second delete on the closed instance returns 0.
  EXPECT_EQ(call(c, catalogDelete), 0);
  // The catalog is gone, so opening it without CREATE fails.
  EXPECT_FALSE(isOpen(open("Temp", READ_WRITE)));
}

}  // namespace
