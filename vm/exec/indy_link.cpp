// Linking invokedynamic sites (see indy.h): reading the bootstrap method and
// its arguments, checking every one of them, making the site's class and
// remembering the result in the entry's resolution word.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "vm/classes/class_constants.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_reader.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"
#include "vm/exec/class_writer.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/indy.h"
#include "vm/exec/indy_make.h"
#include "vm/exec/interp_state.h"
#include "vm/memory/heap.h"

namespace {

// The constant pool read from the image itself: resolution rewrites the
// words of entries that instructions have used, the entries stay.
struct Pool {
  const ClassRec* cls;
  std::vector<uint32_t> off;

  // Walks the image once, starting at byte 10, just past the magic, the two version fields and the
  // pool count, and records where each entry starts; slot 0 and any slot the walk never reaches
  // keep offset 0, which tag() reports as no entry.
  explicit Pool(const ClassRec* c) : cls(c), off(c->cpCount, 0) {
    uint32_t at = 10;
    const uint8_t* im = c->image;
    for (uint32_t i = 1; i < c->cpCount && at < c->imageLength; i++) {
      off[i] = at;
      uint8_t tag = im[at];
      // Each entry is stepped by its class-file size: a Utf8 by 3 plus its length, Long and Double
      // by 9 while also skipping their unused second slot, Class, String, MethodType, Module and
      // Package by 3, MethodHandle by 4 and the rest by 5; for example, a 3-byte Utf8 at offset 10
      // moves the walk to 16.
      if (tag >= 0xC0) at += 2;
      else if (tag >= 0x80) at += 4;
      else if (tag == 1) at += at + 3 <= c->imageLength ? 3 + loadBE16(im + at + 1) : 3;
      else if (tag == 5 || tag == 6) at += 9, i++;
      else if (tag == 7 || tag == 8 || tag == 16 || tag == 19 || tag == 20) at += 3;
      else if (tag == 15) at += 4;
      else at += 5;
    }
  }
  uint8_t tag(uint32_t i) const {
    // Answering 0 for index 0, for an index past the pool and for the second slot of a Long or
    // Double makes every typed reader below fail on such indexes.
    if (i == 0 || i >= off.size() || !off[i]) return 0;
    uint8_t t = cls->image[off[i]];
    // Any tag byte from 0x80 up is reported as 1, so utf8() accepts such an entry.
    return t >= 0x80 ? 1 : t;
  }
  const uint8_t* at(uint32_t i) const { return cls->image + off[i]; }
  // Reads a big-endian 16-bit field at byte `pos` of entry i, where byte 0 is the tag; callers
  // check the tag first.
  uint16_t u16(uint32_t i, uint32_t pos) const { return loadBE16(at(i) + pos); }
  bool utf8(uint32_t i, std::string* out) const {
    if (tag(i) != 1) return false;
    uint32_t n;
    const uint8_t* s = cpUtf8(cls, i, &n);
    out->assign(reinterpret_cast<const char*>(s), n);
    return true;
  }
  // A Class entry with an empty name is refused, so callers can read the name's first character.
  bool className(uint32_t i, std::string* out) const { return tag(i) == 7 && utf8(u16(i, 1), out) && !out->empty(); }
  bool string(uint32_t i, std::string* out) const { return tag(i) == 8 && utf8(u16(i, 1), out); }
  bool integer(uint32_t i, int32_t* v) const {
    if (tag(i) != 3) return false;
    *v = int32_t(loadBE32(at(i) + 1));
    return true;
  }
  bool nameAndType(uint32_t i, std::string* name, std::string* desc) const {
    return tag(i) == 12 && utf8(u16(i, 1), name) && utf8(u16(i, 3), desc);
  }
  // Only Fieldref (9), Methodref (10) and InterfaceMethodref (11) are accepted; m->tag is set even
  // when the check fails.
  bool member(uint32_t i, MemberRef* m) const {
    m->tag = tag(i);
    if (m->tag < 9 || m->tag > 11) return false;
    return className(u16(i, 1), &m->owner) && nameAndType(u16(i, 3), &m->name, &m->desc);
  }
  // A MethodType: a well-formed method descriptor.
  bool methodType(uint32_t i, std::string* desc) const {
    std::vector<std::string> a;
    std::string r;
    // The split argument and return lists are discarded; splitting only proves that the descriptor
    // is well formed.
    return tag(i) == 16 && utf8(u16(i, 1), desc) && splitMethodDescriptor(*desc, &a, &r);
  }
  bool methodHandle(uint32_t i, MethodHandleRef* h) const {
    if (tag(i) != 15) return false;
    // Byte 1 is the reference kind, and bytes 2 and 3 are the index of the member entry it refers
    // to.
    h->kind = at(i)[1];
    return member(u16(i, 2), &h->ref);
  }
};

// The bootstrap method entry `which` of the class's BootstrapMethods
// attribute: its MethodHandle index and its argument indexes.
bool bootstrapEntry(const Pool& pool, uint32_t which, uint16_t* handle, std::vector<uint16_t>* args) {
  const ClassRec* cls = pool.cls;
  if (!cls->attributes) return false;
  const uint8_t* end = cls->image + cls->imageLength;
  // `attributes` points at the class's attribute table, which begins with its 16-bit count; each
  // length is checked against the end of the image before it is skipped.
  const uint8_t* p = cls->attributes;
  if (end - p < 2) return false;
  uint32_t count = loadBE16(p);
  p += 2;
  for (uint32_t a = 0; a < count; a++) {
    if (end - p < 6) return false;
    uint16_t name = loadBE16(p);
    uint32_t len = loadBE32(p + 2);
    p += 6;
    // Compared in 64 bits, so a 32-bit length near its maximum cannot pass the test by wrapping.
    if (uint64_t(end - p) < len) return false;
    std::string n;
    // Attributes whose name is not a Utf8 entry are skipped like any other, and only the first
    // BootstrapMethods attribute is searched.
    if (pool.utf8(name, &n) && n == "BootstrapMethods") {
      const uint8_t* q = p;
      const uint8_t* qend = p + len;
      if (qend - q < 2) return false;
      uint32_t methods = loadBE16(q);
      q += 2;
      for (uint32_t m = 0; m < methods; m++) {
        if (qend - q < 4) return false;
        uint16_t h = loadBE16(q);
        uint32_t nargs = loadBE16(q + 2);
        q += 4;
        // Each entry is a handle index, an argument count and that many 16-bit indexes, and the
        // whole list must fit before it is read or skipped.
        if (uint64_t(qend - q) < 2ull * nargs) return false;
        // Earlier entries are skipped, so a `which` at or past the count ends in false.
        if (m == which) {
          *handle = h;
          args->clear();
          for (uint32_t k = 0; k < nargs; k++) args->push_back(loadBE16(q + 2 * k));
          return true;
        }
        q += 2 * nargs;
      }
      return false;
    }
    p += len;
  }
  return false;
}

bool fail(const std::string& message) {
  // An exception already pending, such as one raised while defining a class, is kept rather than
  // replaced; returning false lets callers write `return fail(...)`.
  if (!interp.pendingException) throwByName("java/lang/BootstrapMethodError", message.c_str());
  return false;
}

// One counter is shared by all three kinds of made class, so names are unique across the VM: if a
// site in class Foo makes the third class overall, that class is Foo$$Concat$3.
std::atomic<uint32_t> madeClasses{0};

// The word kinds of the packed concatenation being linked, copied into its
// site record.
std::string& packedKinds() {
  // A single buffer is filled by linkConcat and copied into the site record later in the same
  // linkCallSite call.
  static std::string kinds;
  return kinds;
}

// Defines the bytes of a made class with the caller's loader and answers its
// static method `get` of the site's descriptor.
bool defineMade(ClassRec* caller, const std::string& name, const std::vector<uint8_t>& bytes,
                const std::string& desc, IndySite* out) {
  ClassRec* made = defineClassImage(reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size()),
                                    classLoaderOf(caller), bytes.data(), uint32_t(bytes.size()), true, nullptr);
  if (!made) return fail("cannot define " + name);
  // Looked up by exact name and descriptor; for a packed concatenation, `desc` is
  // kPackedConcatDesc rather than the site's own descriptor.
  MethodRec* get = lookupMethod(made, reinterpret_cast<const uint8_t*>("get"), 3,
                                reinterpret_cast<const uint8_t*>(desc.data()), uint32_t(desc.size()), false, nullptr);
  if (!get) return fail("made class " + name + " has no method get" + desc);
  out->target = get;
  out->targetClass = made;
  return true;
}

bool linkLambda(ClassRec* caller, const Pool& pool, const std::string& bsmName, const std::vector<uint16_t>& args,
                const std::string& name, const std::string& desc, IndySite* out) {
  LambdaPlan plan;
  plan.samName = name;
  plan.factoryDesc = desc;
  std::vector<std::string> captures;
  std::string iface;
  // The site's parameters are the captured values, and its return type must be an object type
  // whose internal name, without the L and ;, becomes the interface; an array return fails the 'L'
  // test.
  if (!splitMethodDescriptor(desc, &captures, &iface) || iface.size() < 3 || iface[0] != 'L')
    return fail("lambda call site must return an interface: " + desc);
  plan.iface = iface.substr(1, iface.size() - 2);
  // The first three static arguments are the interface method's erased type, the implementation
  // handle and the instantiated type.
  if (args.size() < 3 || !pool.methodType(args[0], &plan.samDesc) || !pool.methodHandle(args[1], &plan.impl) ||
      !pool.methodType(args[2], &plan.instantiatedDesc))
    return fail("lambda bootstrap needs a method type, a method handle and a method type");
  // Reference kinds 5 to 9 are invokeVirtual, invokeStatic, invokeSpecial, newInvokeSpecial and
  // invokeInterface; a handle naming a Fieldref is refused even with one of these kinds.
  if (plan.impl.kind < 5 || plan.impl.kind > 9 || plan.impl.ref.tag == 9)
    return fail("lambda implementation must be a method or constructor handle");
  // altMetafactory adds an int of flags: bit 1 makes the class Serializable, bit 2 adds a count
  // and that many marker classes, and bit 4 adds a count and that many bridge method types, in
  // that order, with nothing after.
  if (bsmName == "altMetafactory") {
    int32_t flags = 0;
    size_t k = 3;
    if (args.size() < 4 || !pool.integer(args[3], &flags)) return fail("altMetafactory needs its flags");
    k = 4;
    plan.serializable = (flags & 1) != 0;
    if (flags & 2) {
      int32_t n;
      // The count must fit in the arguments after it: with 7 arguments and k at 4, n may be at
      // most 2.
      if (k >= args.size() || !pool.integer(args[k], &n) || n < 0 || size_t(n) > args.size() - k - 1)
        return fail("altMetafactory marker count is wrong");
      k++;
      for (int32_t i = 0; i < n; i++, k++) {
        std::string m;
        // m[0] is readable because className refuses an empty name; array classes are refused as
        // markers.
        if (!pool.className(args[k], &m) || m[0] == '[') return fail("altMetafactory marker is not a class");
        plan.markers.push_back(m);
      }
    }
    if (flags & 4) {
      int32_t n;
      if (k >= args.size() || !pool.integer(args[k], &n) || n < 0 || size_t(n) > args.size() - k - 1)
        return fail("altMetafactory bridge count is wrong");
      k++;
      for (int32_t i = 0; i < n; i++, k++) {
        std::string b;
        if (!pool.methodType(args[k], &b)) return fail("altMetafactory bridge is not a method type");
        plan.bridges.push_back(b);
      }
    }
    if (k != args.size()) return fail("altMetafactory has arguments left over");
  } else if (args.size() != 3) {
    return fail("metafactory takes three arguments");
  }
  uint32_t n;
  const uint8_t* cn = className(caller, &n);
  std::string made = std::string(reinterpret_cast<const char*>(cn), n) + "$$Lambda$" + std::to_string(++madeClasses);
  std::vector<uint8_t> bytes;
  std::string why;
  if (!makeLambdaClass(made, plan, &bytes, &why)) return fail(why);
  return defineMade(caller, made, bytes, desc, out);
}

bool linkConcat(ClassRec* caller, const Pool& pool, const std::string& bsmName, const std::vector<uint16_t>& args,
                const std::string& desc, IndySite* out) {
  std::vector<std::string> params;
  std::string ret;
  if (!splitMethodDescriptor(desc, &params, &ret) || ret != "Ljava/lang/String;")
    return fail("string concatenation must return a String: " + desc);
  std::string recipe;
  std::vector<std::string> constants;
  if (bsmName == "makeConcat") {
    if (!args.empty()) return fail("makeConcat takes no arguments");
    // makeConcat has no recipe, so one is built with a \1 per parameter, which appends each
    // argument in turn with no text between them.
    recipe.assign(params.size(), '\1');
  } else {
    // In a recipe, \1 takes the next argument, \2 the next static constant, and any other
    // character is literal text.
    if (args.empty() || !pool.string(args[0], &recipe)) return fail("makeConcatWithConstants needs its recipe");
    for (size_t i = 1; i < args.size(); i++) {
      std::string c;
      int32_t v;
      // Int constants become their decimal text here, so the made class sees only strings.
      if (pool.string(args[i], &c)) constants.push_back(c);
      else if (pool.integer(args[i], &v)) constants.push_back(std::to_string(v));
      else return fail("string concatenation constant is not a String or an int");
    }
  }
  size_t argPieces = 0, constPieces = 0;
  for (char ch : recipe) {
    if (ch == '\1') argPieces++;
    if (ch == '\2') constPieces++;
  }
  // For example, the recipe "a=\1, \2" with one String constant needs exactly one parameter and
  // one constant.
  if (argPieces != params.size() || constPieces != constants.size())
    return fail("string concatenation recipe does not match its arguments");
  uint32_t n;
  const uint8_t* cn = className(caller, &n);
  std::string made = std::string(reinterpret_cast<const char*>(cn), n) + "$$Concat$" + std::to_string(++madeClasses);
  std::vector<uint8_t> bytes;
  std::string why;
  if (!makeConcatClass(made, desc, recipe, constants, &bytes, &why)) return fail(why);
  // When the arguments fit in a direct call, the made get takes the site's own descriptor.
  if (argWords(params) <= kMaxDirectWords) return defineMade(caller, made, bytes, desc, out);
  // Otherwise get takes the two packed arrays, and the site records the word count and the
  // per-word kinds that packConcatArguments reads.
  if (!defineMade(caller, made, bytes, kPackedConcatDesc, out)) return false;
  out->packedWords = uint32_t(argWords(params));
  std::string& kinds = packedKinds();
  kinds.clear();
  for (const std::string& t : params) {
    kinds += (t[0] == 'L' || t[0] == '[') ? '\1' : '\0';
    // A long or double adds two non-reference words, so the kinds have exactly packedWords
    // entries; for example, (ILjava/lang/Object;J) gives 0, 1, 0, 0.
    if (typeWords(t) == 2) kinds += '\0';
  }
  return true;
}

bool linkObjectMethod(ClassRec* caller, const Pool& pool, const std::vector<uint16_t>& args, const std::string& name,
                      const std::string& desc, IndySite* out) {
  RecordPlan plan;
  std::string names;
  // The static arguments are the record class, its component names joined by ';', and then one
  // getter handle per component.
  if (args.size() < 2 || !pool.className(args[0], &plan.record) || !pool.string(args[1], &names))
    return fail("ObjectMethods.bootstrap needs the record class and its component names");
  std::vector<std::string> split;
  // An empty names string means no components; otherwise "x;y" splits into x and y, and an empty
  // piece stays as an empty name.
  if (!names.empty()) {
    size_t start = 0;
    for (;;) {
      size_t semi = names.find(';', start);
      split.push_back(names.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
  }
  if (split.size() != args.size() - 2) return fail("ObjectMethods.bootstrap: names and getters differ in number");
  for (size_t i = 2; i < args.size(); i++) {
    MethodHandleRef h;
    // Kind 1 is getField, and the field's owner must be exactly the record class named by the
    // first argument.
    if (!pool.methodHandle(args[i], &h) || h.kind != 1 || h.ref.owner != plan.record)
      return fail("ObjectMethods.bootstrap: a getter is not a field of the record");
    // Each field keeps the component label for toString and the field's own name and descriptor
    // for access.
    plan.fields.push_back({split[i - 2], h.ref.name, h.ref.desc});
  }
  std::string self = "L" + plan.record + ";";
  // The site's name and descriptor choose the method to make, and each takes the record first; for
  // record p/R, hashCode needs (Lp/R;)I.
  if (name == "toString" && desc == "(" + self + ")Ljava/lang/String;") plan.method = RecordPlan::TO_STRING;
  else if (name == "hashCode" && desc == "(" + self + ")I") plan.method = RecordPlan::HASH_CODE;
  else if (name == "equals" && desc == "(" + self + "Ljava/lang/Object;)Z") plan.method = RecordPlan::EQUALS;
  else return fail("ObjectMethods.bootstrap cannot make " + name + desc);
  uint32_t n;
  const uint8_t* cn = className(caller, &n);
  std::string made = std::string(reinterpret_cast<const char*>(cn), n) + "$$Record$" + std::to_string(++madeClasses);
  std::vector<uint8_t> bytes;
  std::string why;
  if (!makeRecordMethodClass(made, plan, &bytes, &why)) return fail(why);
  return defineMade(caller, made, bytes, desc, out);
}

}  // namespace

IndySite* linkCallSite(ClassRec* cls, uint32_t index) {
  // Index 0 and indexes past the pool are refused before the resolution word is read.
  if (isPooled(cls) || index == 0 || index >= cls->cpCount) {
    fail("invokedynamic outside a class file");
    return nullptr;
  }
  const int32_t w = cacheWord(cls, index);
  // A linked site answers from its resolution word without walking the pool again.
  if (cacheWordResolved(w)) return static_cast<IndySite*>(cacheDecodeAddress(w));
  Pool pool(cls);
  // Tag 18 is InvokeDynamic: bytes 1 and 2 choose the bootstrap entry, and bytes 3 and 4 choose
  // the NameAndType that gives the site's name and descriptor.
  if (pool.tag(index) != 18) {
    fail("invokedynamic names no InvokeDynamic entry");
    return nullptr;
  }
  std::string name, desc;
  if (!pool.nameAndType(pool.u16(index, 3), &name, &desc)) {
    fail("invokedynamic entry has no name and type");
    return nullptr;
  }
  uint16_t handle;
  std::vector<uint16_t> args;
  if (!bootstrapEntry(pool, pool.u16(index, 1), &handle, &args)) {
    fail("invokedynamic names a missing BootstrapMethods entry");
    return nullptr;
  }
  MethodHandleRef bsm;
  // Kind 6 is invokeStatic, and every bootstrap dispatched below must be a static method handle.
  if (!pool.methodHandle(handle, &bsm) || bsm.kind != 6) {
    fail("bootstrap method is not a static method handle");
    return nullptr;
  }
  // Zero-initialised, so packedWords stays 0 and wordIsReference null unless linkConcat packs.
  IndySite site{};
  bool ok;
  const std::string& owner = bsm.ref.owner;
  if (owner == "java/lang/invoke/LambdaMetafactory" && (bsm.ref.name == "metafactory" || bsm.ref.name == "altMetafactory"))
    ok = linkLambda(cls, pool, bsm.ref.name, args, name, desc, &site);
  else if (owner == "java/lang/invoke/StringConcatFactory" &&
           (bsm.ref.name == "makeConcatWithConstants" || bsm.ref.name == "makeConcat"))
    ok = linkConcat(cls, pool, bsm.ref.name, args, desc, &site);
  else if (owner == "java/lang/runtime/ObjectMethods" && bsm.ref.name == "bootstrap")
    ok = linkObjectMethod(cls, pool, args, name, desc, &site);
  else {
    // The message uses dotted names, so a/B.m becomes a.B.m.
    std::string who = owner + "." + bsm.ref.name;
    for (char& c : who)
      if (c == '/') c = '.';
    ok = fail("bootstrap method " + who + " is not supported by zub");
  }
  if (!ok) return nullptr;
  // The record lives as long as the caller: in its loader's blocks, or in
  // class memory for a class without a loader.
  const bool withLoader = classLoaderOf(cls) != 0;
  // The allocation list is switched to the loader's blocks only around this one allocation and is
  // restored straight after.
  void** previous = withLoader ? classSetAllocationList(&cls->loaderBlocks) : nullptr;
  const uint32_t extra = site.packedWords;
  // One block holds the record followed by the per-word kinds of a packed concatenation.
  auto* rec = static_cast<IndySite*>(classAllocFor(withLoader, uint32_t(sizeof(IndySite)) + extra));
  if (withLoader) classSetAllocationList(previous);
  if (!rec) {
    if (!interp.pendingException) throwByName("java/lang/OutOfMemoryError", nullptr);
    return nullptr;
  }
  *rec = site;
  if (extra) {
    auto* kinds = reinterpret_cast<uint8_t*>(rec + 1);
    // Copies exactly packedWords bytes, which is the length linkConcat gave the kinds.
    std::memcpy(kinds, packedKinds().data(), extra);
    rec->wordIsReference = kinds;
  }
  // The address is stored only after the record and its kinds are filled in.
  setCacheWord(cls, index, cacheEncodeAddress(rec));
  return rec;
}

bool packConcatArguments(const IndySite* site, const uint32_t* words, uint32_t out[2]) {
  uint32_t refs = 0;
  // Counting the reference words first sizes each array exactly; for example, kinds 0, 1, 0, 0
  // give an Object[1] and an int[3].
  for (uint32_t i = 0; i < site->packedWords; i++) refs += site->wordIsReference[i];
  ClassRec* object = findClassInTables("java/lang/Object", 16);
  // The arguments stay on the operand stack (collector roots) until both
  // arrays exist; the first array is pinned while the second is made.
  ObjHandle objects = object ? newObjectArray(object, int32_t(refs)) : 0;
  if (!objects) return false;
  pushNativeRef(objects);
  ObjHandle ints = newArray(TYPE_INT, int32_t(site->packedWords - refs));
  popNativeRef();
  if (!ints) return false;
  auto* o = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(objects)));
  auto* n = reinterpret_cast<uint32_t*>(arrayData(handleToPointer(ints)));
  // Words are split in stack order, so each array keeps argument order and a long or double keeps
  // its two words side by side in the int[].
  for (uint32_t i = 0; i < site->packedWords; i++) {
    if (site->wordIsReference[i]) *o++ = words[i];
    else *n++ = words[i];
  }
  out[0] = objects;
  out[1] = ints;
  return true;
}
