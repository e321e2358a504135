// A small class-file assembler for the class-loading tests: builds class
// files with chosen constants, fields, methods and attributes, including
// malformed ones, without a Java compiler.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Assembles a class file in memory. The helper methods append constant-pool entries and return
// each entry's index. build() adds the names it still needs, then writes the header, pool, fields,
// methods and class attributes. cls() does not reuse entries, so every call to build() appends new
// Class entries for this and super.
struct ClassFileBuilder {
  struct Field {
    uint16_t flags;
    std::string name, desc;
    // Taken as a pool index given by the caller, for example one returned by integer() or
    // longConst(). build() writes it as given, without checking it.
    uint16_t constantIndex = 0;  // ConstantValue attribute when not 0
  };
  struct Method {
    uint16_t flags;
    std::string name, desc;
    std::vector<uint8_t> code;  // Code attribute when not empty
    uint16_t maxStack = 4, maxLocals = 4;
    // The words of each inner vector are written as they are, so a real exception-table entry
    // needs exactly four. build() counts 8 bytes per handler in the Code length whatever the inner
    // size.
    std::vector<std::vector<uint16_t>> handlers{};  // start, end, handler, catch type
    std::vector<uint8_t> stackMap{};                // StackMapTable data when not empty
  };

  // Pool index i+1 is stored at pool[i] because constant-pool index 0 is never used. The empty
  // vector after a Long takes that entry's second index and writes no bytes.
  std::vector<std::vector<uint8_t>> pool;  // entry i+1 (empty vector: the slot after a Long)
  // Only Utf8 entries are shared. cls, string, integer and the others add a new entry on every
  // call.
  std::map<std::string, uint16_t> utfIndex;
  uint16_t access = 0x0021;
  uint16_t version = 52;
  std::string thisName, superName = "java/lang/Object";
  std::vector<std::string> interfaces;
  std::vector<Field> fields;
  std::vector<Method> methods;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> classAttributes;  // name, data

  explicit ClassFileBuilder(std::string name) : thisName(std::move(name)) {}

  // The new entry's index equals the pool size after the push, since numbering starts at 1. For
  // example, the first entry added gets 1.
  uint16_t add(std::vector<uint8_t> e) {
    pool.push_back(std::move(e));
    return uint16_t(pool.size());
  }
  // Writes the low 16 bits big-endian and drops any higher bits. For example, 0x12345 writes 0x23
  // 0x45.
  static void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
  }
  static void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x >> 16);
    put16(v, x & 0xFFFF);
  }
  // The bytes of s are copied raw after tag 1 and a two-byte length, with no conversion to
  // modified UTF-8.
  uint16_t utf8(const std::string& s) {
    auto it = utfIndex.find(s);
    if (it != utfIndex.end()) return it->second;
    std::vector<uint8_t> e{1};
    put16(e, uint32_t(s.size()));
    e.insert(e.end(), s.begin(), s.end());
    // Storing the index lets a later call with the same text return this entry.
    return utfIndex[s] = add(e);
  }
  uint16_t cls(const std::string& name) {
    uint16_t u = utf8(name);
    std::vector<uint8_t> e{7};
    put16(e, u);
    return add(e);
  }
  uint16_t string(const std::string& text) {
    uint16_t u = utf8(text);
    std::vector<uint8_t> e{8};
    put16(e, u);
    return add(e);
  }
  uint16_t integer(uint32_t v) {
    std::vector<uint8_t> e{3};
    put32(e, v);
    return add(e);
  }
  // Tag 5 takes the high word, then the low word, and the Long holds two indices. For example, on
  // an empty pool this returns 1, index 2 stays empty, and the next add() returns 3.
  uint16_t longConst(uint64_t v) {
    std::vector<uint8_t> e{5};
    put32(e, uint32_t(v >> 32));
    put32(e, uint32_t(v));
    uint16_t i = add(e);
    pool.push_back({});  // the unusable next index
    return i;
  }
  uint16_t nameAndType(const std::string& name, const std::string& desc) {
    uint16_t n = utf8(name), d = utf8(desc);
    std::vector<uint8_t> e{12};
    put16(e, n);
    put16(e, d);
    return add(e);
  }
  // The caller picks the tag. The Class and NameAndType entries are added first so their indices
  // exist, and each call adds fresh ones (only the Utf8 names are shared).
  uint16_t memberRef(uint8_t tag, const std::string& owner, const std::string& name, const std::string& desc) {
    uint16_t c = cls(owner), nt = nameAndType(name, desc);
    std::vector<uint8_t> e{tag};
    put16(e, c);
    put16(e, nt);
    return add(e);
  }

  std::vector<uint8_t> build() {
    // Indexes first, so that every entry exists before the pool is written.
    uint16_t thisIndex = cls(thisName);
    // An empty superName writes 0 as the superclass index.
    uint16_t superIndex = superName.empty() ? 0 : cls(superName);
    std::vector<uint16_t> ifaceIndexes;
    for (auto& i : interfaces) ifaceIndexes.push_back(cls(i));
    // F and M record every index during the first pass, so nothing is added to the pool after it
    // has been written.
    struct F { uint16_t flags, n, d, cv, cvName; };
    std::vector<F> fs;
    for (auto& f : fields)
      fs.push_back({f.flags, utf8(f.name), utf8(f.desc), f.constantIndex,
                    uint16_t(f.constantIndex ? utf8("ConstantValue") : 0)});
    // m points into methods, so methods must not change while build() runs.
    struct M { uint16_t flags, n, d, codeName, mapName; const Method* m; };
    std::vector<M> ms;
    for (auto& m : methods)
      ms.push_back({m.flags, utf8(m.name), utf8(m.desc), uint16_t(m.code.empty() ? 0 : utf8("Code")),
                    uint16_t(m.stackMap.empty() ? 0 : utf8("StackMapTable")), &m});

    // Class attribute names are also made into pool entries before the pool is written.
    std::vector<uint16_t> attrNames;
    for (auto& a : classAttributes) attrNames.push_back(utf8(a.first));
    std::vector<uint8_t> out;
    put32(out, 0xCAFEBABE);
    // Minor version 0, followed by the major version.
    put16(out, 0);
    put16(out, version);
    // constant_pool_count is the number of entries plus one, and the empty slot after a Long
    // counts as an entry.
    put16(out, uint32_t(pool.size() + 1));
    for (auto& e : pool) out.insert(out.end(), e.begin(), e.end());
    put16(out, access);
    put16(out, thisIndex);
    put16(out, superIndex);
    put16(out, uint32_t(ifaceIndexes.size()));
    for (uint16_t i : ifaceIndexes) put16(out, i);
    put16(out, uint32_t(fs.size()));
    for (auto& f : fs) {
      put16(out, f.flags);
      put16(out, f.n);
      put16(out, f.d);
      // A field gets either no attributes or one ConstantValue whose data is the 2-byte index.
      put16(out, f.cv ? 1 : 0);
      if (f.cv) {
        put16(out, f.cvName);
        put32(out, 2);
        put16(out, f.cv);
      }
    }
    put16(out, uint32_t(ms.size()));
    for (auto& m : ms) {
      put16(out, m.flags);
      put16(out, m.n);
      put16(out, m.d);
      put16(out, m.codeName ? 1 : 0);
      if (m.codeName) {
        const auto& code = m.m->code;
        const auto& map = m.m->stackMap;
        put16(out, m.codeName);
        // 12 covers max_stack, max_locals, code_length, the handler count and the attribute count.
        // A map adds its name, its 4-byte length and its data. For example, 5 code bytes, one
        // handler and no map give 12+5+8 = 25.
        put32(out, uint32_t(12 + code.size() + 8 * m.m->handlers.size() + (map.empty() ? 0 : 6 + map.size())));
        put16(out, m.m->maxStack);
        put16(out, m.m->maxLocals);
        put32(out, uint32_t(code.size()));
        out.insert(out.end(), code.begin(), code.end());
        put16(out, uint32_t(m.m->handlers.size()));  // exception table
        for (auto& h : m.m->handlers)
          for (uint16_t w : h) put16(out, w);
        put16(out, map.empty() ? 0 : 1);  // attributes
        if (!map.empty()) {
          put16(out, m.mapName);
          put32(out, uint32_t(map.size()));
          out.insert(out.end(), map.begin(), map.end());
        }
      }
    }
    // Attribute data is copied byte for byte, so tests can supply malformed attributes.
    put16(out, uint32_t(classAttributes.size()));
    for (size_t i = 0; i < classAttributes.size(); i++) {
      put16(out, attrNames[i]);
      put32(out, uint32_t(classAttributes[i].second.size()));
      out.insert(out.end(), classAttributes[i].second.begin(), classAttributes[i].second.end());
    }
    return out;
  }
};
