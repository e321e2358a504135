// Containers: mapping files and module resources into the arena, the checks
// that refuse inconsistent containers, entry lookup, the container search and
// the logic of the resource natives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <functional>

#include "platform/memory.h"
#include "platform/module.h"
#include "tests/unit/container_fixtures.h"
#include "vm/classes/container.h"
#include "vm/startup/vm_state.h"

namespace {

// Each test starts and ends with an empty container table and a freshly constructed StartupState,
// and gets its own TempFolder, so mapped containers or directories set by one test never reach the
// next.
class Containers : public ::testing::Test {
 protected:
  void SetUp() override {
    closeAllContainers();
    startup = StartupState();
  }
  void TearDown() override {
    closeAllContainers();
    startup = StartupState();
  }
  // Writes a container file into the temporary folder; returns its path.
  std::string containerFile(const std::string& name, std::vector<PackEntry> entries) {
    // The file lives inside the fixture's TempFolder, so it is deleted together with the folder
    // when the test ends.
    std::string path = dir.file(name);
    writeBytes(path, packEntries(std::move(entries)));
    return path;
  }
  TempFolder dir;
};

// Reports a hit through found rather than through the returned text, because an entry with no data
// and a missing name both give an empty string; the "empty" entry in the prefix test depends on
// this.
std::string entryText(const ContainerFile* c, const std::string& name, bool* found) {
  uint32_t len = 0;
  const uint8_t* d = findEntry(c, name.data(), uint32_t(name.size()), &len, nullptr);
  *found = d != nullptr;
  return d ? std::string(reinterpret_cast<const char*>(d), len) : std::string();
}

// A container with no entries still maps and takes a table slot, but every lookup misses,
// including one for the empty name across all mapped containers.
TEST_F(Containers, EmptyContainerMissesEveryLookup) {
  std::string path = containerFile("empty.zub", {});
  ASSERT_NE(mapContainerFile(W(path), false), nullptr);
  ASSERT_EQ(containers.count, 1);
  EXPECT_EQ(containers.files[0].entryCount, 0u);
  EXPECT_EQ(findEntry(&containers.files[0], "a", 1, nullptr, nullptr), nullptr);
  EXPECT_EQ(findEntryInAll("", 0, nullptr, nullptr), nullptr);
}

// The names are chosen so that each is a prefix of the next; a lookup that compared only the
// shorter length would return the wrong entry. The test also checks that the mapped base is in the
// arena and 16-byte aligned, and that each entry's data is 4 bytes from a multiple of 4 past the
// base.
TEST_F(Containers, NamesThatPrefixEachOtherAreAllFound) {
  std::string path = containerFile(
      "p.zub", {{"ab", bytesOf("two")}, {"abc", bytesOf("three")}, {"abcd", bytesOf("four")},
                {"abcde", bytesOf("five")}, {"b", bytesOf("bee")}, {"empty", {}}});
  const uint8_t* base = mapContainerFile(W(path), false);
  ASSERT_NE(base, nullptr);
  const ContainerFile* c = &containers.files[0];
  // A container mapped from a file is flagged isView; the resource test checks fromResource
  // instead.
  EXPECT_TRUE(c->isView);
  EXPECT_TRUE(platInArena(base));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(base) % 16, 0u);
  const struct {
    const char* name;
    const char* data;
  } hits[] = {{"ab", "two"}, {"abc", "three"}, {"abcd", "four"}, {"abcde", "five"}, {"b", "bee"}, {"empty", ""}};
  for (const auto& h : hits) {
    bool found = false;
    EXPECT_EQ(entryText(c, h.name, &found), h.data) << h.name;
    EXPECT_TRUE(found) << h.name;
    const uint8_t* d = findEntry(c, h.name, uint32_t(strlen(h.name)), nullptr, nullptr);
    EXPECT_EQ((d - base) % 4, 0) << "entry data is 4-byte aligned: " << h.name;
  }
  // The misses cover a shorter prefix ("a"), a longer name ("abcdef"), a near sibling ("abd"),
  // names sorting before and after every entry ("aa", "c") and the empty name.
  for (const char* miss : {"a", "abcdef", "abd", "aa", "c", ""}) {
    bool found = true;
    entryText(c, miss, &found);
    EXPECT_FALSE(found) << miss;
  }
  // A name with a trailing zero byte is not the padded name.
  EXPECT_EQ(findEntry(c, "ab\0", 3, nullptr, nullptr), nullptr);
}

// Lookups across all containers take the first container mapped that has the name, so "x" gives
// "first". A name found only in the second still resolves, and containerHolding maps its data
// pointer back to table slot 1.
TEST_F(Containers, ContainerMappedFirstShadowsLaterOnes) {
  std::string first = containerFile("1.zub", {{"x", bytesOf("first")}, {"only1", bytesOf("1")}});
  std::string second = containerFile("2.zub", {{"x", bytesOf("second")}, {"only2", bytesOf("2")}});
  ASSERT_NE(mapContainerFile(W(first), false), nullptr);
  ASSERT_NE(mapContainerFile(W(second), false), nullptr);
  uint32_t len = 0;
  const uint8_t* d = findEntryInAll("x", 1, &len, nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d), len), "first");
  d = findEntryInAll("only2", 5, &len, nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d), len), "2");
  EXPECT_EQ(containerHolding(d, len), &containers.files[1]);
}

// Quotes are stripped from the path before it is opened. The count of 2 shows that findContainer
// on the same path mapped it again into a second slot.
TEST_F(Containers, QuotedPathWithSlashesIsNormalised) {
  std::string path = containerFile("q.zub", {{"k", bytesOf("v")}});
  EXPECT_NE(mapContainerFile(W("\"" + path + "\""), false), nullptr);
  EXPECT_NE(findContainer(W("\"" + path + "\""), false), nullptr);
  EXPECT_EQ(containers.count, 2);
}

// normalizeFilePath drops the quotes and turns '/' into '\\' in a buffer of 260 units. So 259
// characters fit with the terminator, 260 are refused rather than cut, the quotes do not count
// toward the limit, a lone quote gives an empty path, and an embedded zero unit makes the call
// fail.
TEST_F(Containers, NormalizeFilePathNeverCuts) {
  char16_t out[260];
  ASSERT_TRUE(normalizeFilePath(u"\"/a/b c/d\"", out));
  EXPECT_EQ(WString(out), u"\\a\\b c\\d");
  ASSERT_TRUE(normalizeFilePath(u"\"", out));
  EXPECT_EQ(WString(out), u"");
  EXPECT_TRUE(normalizeFilePath(WString(259, u'a'), out));
  EXPECT_EQ(platWideLen(out), 259u);
  EXPECT_FALSE(normalizeFilePath(WString(260, u'a'), out));
  EXPECT_TRUE(normalizeFilePath(u"\"" + WString(259, u'a') + u"\"", out)) << "the quotes do not count";
  EXPECT_FALSE(normalizeFilePath(WString(u"/tmp/a\0b", 8), out));
}

// With the second argument true, a zero byte is appended, so "hello" comes back as 6 bytes and
// reads as a C string; with false it is 5 bytes. The caller frees the buffer with delete[]. A
// missing path and a directory both give null.
TEST_F(Containers, ReadWholeFile) {
  writeBytes(dir.file("f.txt"), bytesOf("hello"));
  uint32_t len = 0;
  uint8_t* b = readWholeFile(W(dir.file("f.txt")), true, &len);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(len, 6u);
  EXPECT_STREQ(reinterpret_cast<char*>(b), "hello");
  delete[] b;
  b = readWholeFile(W(dir.file("f.txt")), false, &len);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(len, 5u);
  delete[] b;
  EXPECT_EQ(readWholeFile(W(dir.file("missing")), false, &len), nullptr);
  EXPECT_EQ(readWholeFile(W(dir.path), false, &len), nullptr) << "a directory is no file";
}

TEST_F(Containers, ResourceContainerIsFoundAndCopiedIntoTheArena) {
  // Deliberately misaligned source bytes: the mapped copy must be aligned.
  std::vector<uint8_t> bytes = packEntries({{"res/data", bytesOf("resource bytes")}});
  std::vector<uint8_t> storage(bytes.size() + 1);
  std::memcpy(storage.data() + 1, bytes.data(), bytes.size());
  // The table is static, and its registration is removed with a count of 0 at the end of the test.
  static PlatResource table[1];
  table[0] = {"resbox", "ZubFile", storage.data() + 1, uint32_t(bytes.size())};
  const PlatModule fakeModule = 0x7A5000;
  platSetModuleResources(fakeModule, table, 1);
  startup.vmModule = fakeModule;

  // The directory "nowhere" does not exist and the name is in upper case; the container is still
  // found among the VM module's resources by its base name, compared without case.
  const uint8_t* base = findContainer(W(dir.file("nowhere/RESBOX.zub")), false);
  ASSERT_NE(base, nullptr) << "found as a resource of the VM module, name compared without case";
  const ContainerFile* c = &containers.files[0];
  EXPECT_TRUE(c->fromResource);
  EXPECT_NE(base, storage.data() + 1);
  EXPECT_TRUE(platInArena(base));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(base) % 16, 0u);
  bool found = false;
  EXPECT_EQ(entryText(c, "res/data", &found), "resource bytes");

  // A module without such a resource, and module 0, give nothing.
  EXPECT_EQ(mapContainerResource(u"other.zub", fakeModule, true), nullptr);
  EXPECT_EQ(mapContainerResource(u"resbox.zub", 0, true), nullptr);
  // Resources are checked like files.
  storage[1] = 'X';
  // storage[1] is the first byte of the container, so this breaks its magic; the refused resource
  // adds no slot, and the count stays 1.
  EXPECT_EQ(mapContainerResource(u"resbox.zub", fakeModule, true), nullptr);
  EXPECT_EQ(containers.count, 1);
  // Clears the resource table so this module handle has no resources for later tests.
  platSetModuleResources(fakeModule, table, 0);
}

// findContainer accepts a name relative to the current directory, but findSystemContainer does not
// look there. It does look in startup.vmDir, by base name alone, whatever directory the path
// names. All results are taken first, and the old directory is restored before any of them is
// checked.
TEST_F(Containers, SystemSearchSkipsTheCurrentDirectory) {
  containerFile("sysonly.zub", {{"k", bytesOf("v")}});
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  const uint8_t* fromCwd = findContainer(u"sysonly.zub", false);
  const uint8_t* sys = findSystemContainer(u"sysonly.zub", false);
  WString vmDir = W(dir.path + "/");
  vmDir.copy(startup.vmDir, vmDir.size());
  const uint8_t* fromVmDir = findSystemContainer(u"\\Program Files\\zub\\sysonly.zub", false);
  ASSERT_EQ(chdir(old), 0);
  EXPECT_NE(fromCwd, nullptr) << "a program container may be named relative to the current directory";
  EXPECT_EQ(sys, nullptr) << "the VM's own containers never come from the current directory";
  EXPECT_NE(fromVmDir, nullptr) << "found in the VM directory";
}

// The directory "/elsewhere" does not exist, so the base name is looked up in startup.programDir,
// which is given without a trailing separator. The missing "none.zub" gives null and takes no
// slot, leaving the count at 1.
TEST_F(Containers, SearchFallsBackToTheProgramDirectory) {
  TempFolder other;
  writeBytes(other.file("prog.zub"), packEntries({{"where", bytesOf("program dir")}}));
  WString progDir = W(other.path);  // no trailing separator: one is added
  progDir.copy(startup.programDir, progDir.size());
  ASSERT_NE(findContainer(u"/elsewhere/prog.zub", false), nullptr);
  EXPECT_EQ(findContainer(u"/elsewhere/none.zub", true), nullptr);
  EXPECT_EQ(containers.count, 1);
}

// The table holds MAX_CONTAINERS slots, and mapping the same file again takes a new slot each
// time. Once the table is full, both file and byte mapping are refused, and closeAllContainers
// empties it for reuse.
TEST_F(Containers, SeventeenthContainerIsRefused) {
  std::string path = containerFile("c.zub", {{"k", bytesOf("v")}});
  for (int i = 0; i < MAX_CONTAINERS; i++) ASSERT_NE(mapContainerFile(W(path), false), nullptr) << i;
  EXPECT_EQ(mapContainerFile(W(path), true), nullptr);
  std::vector<uint8_t> bytes = packEntries({});
  EXPECT_EQ(mapContainerBytes(bytes.data(), bytes.size(), true, u"bytes"), nullptr);
  EXPECT_EQ(containers.count, MAX_CONTAINERS);
  closeAllContainers();
  EXPECT_EQ(containers.count, 0);
  EXPECT_NE(mapContainerFile(W(path), false), nullptr) << "the table is usable again";
}

// A "_UtfPool_" entry becomes the container's stringPool, and findEntry hands that pool out
// through its last argument. When a "_ClassPool_" entry is also present, stringPool stays null.
// With neither entry it is null too.
TEST_F(Containers, PoolsDecideTheStringPool) {
  std::string utf = containerFile("u.zub", {{"_UtfPool_", bytesOf("strings")}, {"a.class", bytesOf("c")}});
  std::string both = containerFile("b.zub", {{"_UtfPool_", bytesOf("s")}, {"_ClassPool_", bytesOf("poolpool")}});
  std::string none = containerFile("n.zub", {{"a", bytesOf("a")}});
  ASSERT_NE(mapContainerFile(W(utf), false), nullptr);
  ASSERT_NE(mapContainerFile(W(both), false), nullptr);
  ASSERT_NE(mapContainerFile(W(none), false), nullptr);
  const ContainerFile& u = containers.files[0];
  ASSERT_NE(u.stringPool, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(u.stringPool), u.stringPoolLength), "strings");
  const uint8_t* pool = nullptr;
  ASSERT_NE(findEntry(&u, "a.class", 7, nullptr, &pool), nullptr);
  EXPECT_EQ(pool, u.stringPool) << "lookups hand out the container's string pool";
  EXPECT_EQ(containers.files[1].stringPool, nullptr) << "a class pool carries its own strings";
  EXPECT_EQ(containers.files[2].stringPool, nullptr);
}

// Every way a header or an entry can be cut or inconsistent: each must be
// refused without reading outside the bytes.
TEST_F(Containers, InconsistentContainersAreRefused) {
  // The untouched container is validated first, so each refusal below is due to its own
  // corruption.
  const std::vector<uint8_t> good =
      packEntries({{"alpha", bytesOf("AAAA")}, {"beta", bytesOf("BB")}, {"gamma", bytesOf("G")}});
  ASSERT_TRUE(validateContainerBytes(good.data(), good.size()));
  const uint32_t n = 3;
  // The corruptions assume this layout: bytes 0 to 3 are the magic, 4 to 7 the big-endian entry
  // count, then count+1 big-endian 32-bit offsets from byte 8, the last one equal to the
  // container's size. Each entry starts with a 2-byte big-endian name length followed by the name.
  auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 24), b[at + 1] = uint8_t(v >> 16), b[at + 2] = uint8_t(v >> 8), b[at + 3] = uint8_t(v);
  };
  auto get32 = [](const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
  };
  // offsetAt(b, i) reads the i-th offset; with i equal to n it reads the end offset, which equals
  // the total size.
  auto offsetAt = [&](const std::vector<uint8_t>& b, uint32_t i) { return get32(b, 8 + 4 * i); };
  const struct {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> corrupt;
  } cases[] = {
      {"bad magic", [](auto& b) { b[3] = '2'; }},
      {"count one too big", [&](auto& b) { put32(b, 4, n + 1); }},
      {"count huge", [&](auto& b) { put32(b, 4, 0xFFFFFFFFu); }},
      {"count past the table", [&](auto& b) { put32(b, 4, uint32_t(b.size())); }},
      {"last offset short of the size", [&](auto& b) { put32(b, 8 + 4 * n, uint32_t(b.size() - 1)); }},
      {"last offset past the size", [&](auto& b) { put32(b, 8 + 4 * n, uint32_t(b.size() + 4)); }},
      {"bytes after the container", [](auto& b) { b.push_back(0); }},
      {"first entry inside the offset table", [&](auto& b) { put32(b, 8, 8); }},
      {"offsets descending",
       [&](auto& b) {
         // Swapping the offsets of entries 1 and 2 makes the table descend.
         uint32_t o1 = offsetAt(b, 1), o2 = offsetAt(b, 2);
         put32(b, 8 + 4, o2);
         put32(b, 8 + 8, o1);
       }},
      {"middle offset and name length past the end",
       [&](auto& b) {
         // A huge middle offset together with a name length of 0xFFFF in the first entry: neither
         // field may be trusted to stay inside the bytes.
         put32(b, 8 + 4, 0x7FFFFF00u);
         size_t e = offsetAt(b, 0);
         b[e] = 0xFF, b[e + 1] = 0xFF;
       }},
      {"first offset past the end", [&](auto& b) { put32(b, 8, uint32_t(b.size() + 2)); }},
      {"entry of one byte", [&](auto& b) { put32(b, 8 + 4, offsetAt(b, 0) + 1); }},
      {"name length past the entry",
       [&](auto& b) {
         // The second entry claims a name of 0x7FFF bytes, far past its own end.
         size_t e = offsetAt(b, 1);
         b[e] = 0x7F, b[e + 1] = 0xFF;
       }},
      {"name length one past the entry",
       [&](auto& b) {
         size_t e = offsetAt(b, 2);
         // l is the room left after the 2-byte length field, plus one. For example, if the entry
         // spans 12 bytes, 10 are left for the name and l becomes 11.
         uint32_t l = offsetAt(b, 3) - uint32_t(e) - 2 + 1;
         b[e] = uint8_t(l >> 8), b[e + 1] = uint8_t(l);
       }},
      {"names unsorted", [&](auto& b) { b[offsetAt(b, 0) + 2] = 'z'; }},
      {"duplicate names",
       [&](auto& b) {
         // The second entry's name bytes are rewritten to spell "alpha", the first entry's name.
         size_t e = offsetAt(b, 1);
         std::memcpy(&b[e + 2], "alph", 4);
         b[e + 6] = 'a';  // "beta" field padded to 6: now "alpha"
       }},
  };
  // Every corruption must be refused by validateContainerBytes, by mapping the bytes as a file and
  // by mapping them from memory.
  for (const auto& c : cases) {
    std::vector<uint8_t> bad = good;
    c.corrupt(bad);
    EXPECT_FALSE(validateContainerBytes(bad.data(), bad.size())) << c.what;
    std::string path = dir.file("bad.zub");
    writeBytes(path, bad);
    EXPECT_EQ(mapContainerFile(W(path), true), nullptr) << c.what;
    EXPECT_EQ(mapContainerBytes(bad.data(), bad.size(), false, u"bad"), nullptr) << c.what;
  }
  // Every proper prefix of the good container must be refused, down to zero bytes. The same file
  // path is overwritten for each cut.
  for (size_t cut = 0; cut < good.size(); cut++) {
    EXPECT_FALSE(validateContainerBytes(good.data(), cut)) << "cut at " << cut;
    std::string path = dir.file("cut.zub");
    writeBytes(path, std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(cut)));
    EXPECT_EQ(mapContainerFile(W(path), false), nullptr) << "cut at " << cut;
  }
  // No refused container may leave a slot behind in the table.
  EXPECT_EQ(containers.count, 0);
}

TEST_F(Containers, FuzzSeedsAreValidContainers) {
  // Every file in the fuzz corpus must validate. Requiring at least 3 seeds keeps an empty or
  // missing-seed folder from passing vacuously.
  const std::string corpus = std::string(ZUB_SOURCE_DIR) + "/tests/fuzz/corpus/container";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    uint32_t len = 0;
    uint8_t* bytes = readWholeFile(W(entry.path().string()), false, &len);
    ASSERT_NE(bytes, nullptr) << entry.path();
    EXPECT_TRUE(validateContainerBytes(bytes, len)) << entry.path();
    delete[] bytes;
    seeds++;
  }
  EXPECT_GE(seeds, 3);
}

// resourceLookup gives a 32-bit address and a length for an entry; a null name is refused.
// resourceCopy(address, offset, dest, destLength, destIndex, count) copies count bytes from
// address+offset into dest[destIndex].
TEST_F(Containers, ResourceNativesStayInsideOneContainer) {
  std::string path = containerFile("r.zub", {{"img/a.bmp", bytesOf("0123456789")}, {"z", bytesOf("tail")}});
  ASSERT_NE(mapContainerFile(W(path), false), nullptr);
  uint32_t address = 0, length = 0;
  ASSERT_TRUE(resourceLookup("img/a.bmp", 9, &address, &length));
  EXPECT_EQ(length, 10u);
  EXPECT_FALSE(resourceLookup("img/b.bmp", 9, &address, &length));
  EXPECT_FALSE(resourceLookup(nullptr, 0, &address, &length));
  ASSERT_TRUE(resourceLookup("img/a.bmp", 9, &address, &length));

  uint8_t dest[8] = {};
  // Copies 5 bytes from offset 2 of "0123456789" into dest[1..5], giving "23456".
  EXPECT_EQ(resourceCopy(address, 2, dest, 8, 1, 5), RESOURCE_COPY_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(dest + 1), 5), "23456");
  // destIndex 8 equals the array length, which is allowed when count is 0.
  EXPECT_EQ(resourceCopy(address, 0, dest, 8, 8, 0), RESOURCE_COPY_OK) << "an empty copy at the end";

  // end is the 32-bit address one past the last byte of the first container.
  const uint32_t end = uint32_t(reinterpret_cast<uintptr_t>(containers.files[0].base)) + containers.files[0].size;
  const struct {
    const char* what;
    uint32_t address;
    int32_t offset, destIndex, count;
    bool nullDest;
    ResourceCopyResult expected;
  } cases[] = {
      {"address 0", 0, 0, 0, 1, false, RESOURCE_COPY_NULL_POINTER},
      {"no array", address, 0, 0, 1, true, RESOURCE_COPY_NULL_POINTER},
      {"past the array", address, 0, 4, 5, false, RESOURCE_COPY_INDEX_OUT_OF_BOUNDS},
      {"negative index", address, 0, -1, 2, false, RESOURCE_COPY_INDEX_OUT_OF_BOUNDS},
      {"negative count", address, 0, 2, -1, false, RESOURCE_COPY_INDEX_OUT_OF_BOUNDS},
      {"index + count overflows", address, 0, INT32_MAX, 2, false, RESOURCE_COPY_INDEX_OUT_OF_BOUNDS},
      {"negative offset", address, -1, 0, 1, false, RESOURCE_COPY_OUTSIDE_CONTAINER},
      {"offset past 4 GiB", address, INT32_MAX, 0, 1, false, RESOURCE_COPY_OUTSIDE_CONTAINER},
      {"range over the container's end", end - 2, 0, 0, 4, false, RESOURCE_COPY_OUTSIDE_CONTAINER},
      {"outside every container", 0x1000, 0, 0, 1, false, RESOURCE_COPY_OUTSIDE_CONTAINER},
      {"last bytes of the container", end - 4, 0, 0, 4, false, RESOURCE_COPY_OK},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resourceCopy(c.address, c.offset, c.nullDest ? nullptr : dest, 8, c.destIndex, c.count),
              c.expected)
        << c.what;
  }
  // The last case copied the container's final 4 bytes, which are the data of the entry "z", the
  // last one.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(dest), 4), "tail");
}

}  // namespace
