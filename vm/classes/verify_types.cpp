// Assignability and merging of the checker's slot types over the class
// hierarchy that findClassShape reports.
#include "vm/classes/verify_types.h"

namespace {

constexpr int kMaxChain = 64;  // longer superclass chains are cut off (the definer refuses them)

bool primitiveDescriptor(const std::string& d) { return d.size() == 1; }

// "Lname;" or an array descriptor to the name a reference type carries.
std::string nameOfDescriptor(const std::string& d) {
  if (d.size() >= 2 && d[0] == 'L' && d.back() == ';') return d.substr(1, d.size() - 2);
  return d;
}
std::string descriptorOfName(const std::string& n) { return n[0] == '[' ? n : "L" + n + ";"; }

// Arrays merge by element: two arrays of class elements give an array of the elements' common
// superclass, so the result for "[Ljava/lang/Integer;" and "[Ljava/lang/Long;" is built from the
// merge of the two element names. An array with a non-array, or differing primitive elements such
// as "[I" and "[F", give Object.
uint32_t commonSuperclass(VerifyNames& n, uint32_t a, uint32_t b) {
  if (a == b) return a;
  const std::string &an = n.name(a), &bn = n.name(b);
  if (an[0] == '[' || bn[0] == '[') {
    if (an[0] != '[' || bn[0] != '[') return n.object;
    std::string ea = an.substr(1), eb = bn.substr(1);
    if (primitiveDescriptor(ea) || primitiveDescriptor(eb)) return n.object;
    uint32_t e = commonSuperclass(n, n.intern(nameOfDescriptor(ea)), n.intern(nameOfDescriptor(eb)));
    return n.intern("[" + descriptorOfName(n.name(e)));
  }
  // Merging with a class that cannot be found, or with an interface, gives Object.
  if (!n.shape(a).found || !n.shape(b).found || n.shape(a).isInterface || n.shape(b).isInterface) return n.object;
  // Collects a's superclass chain, then walks up from b: the first class of b's chain that is also
  // in a's chain is the answer. Both walks stop after kMaxChain steps or at a class without a
  // superclass.
  std::vector<uint32_t> chain;
  for (uint32_t c = a, steps = 0; steps < kMaxChain; steps++) {
    chain.push_back(c);
    const ClassShape& s = n.shape(c);
    if (!s.found || s.superName.empty()) break;
    c = n.intern(s.superName);
  }
  for (uint32_t c = b, steps = 0; steps < kMaxChain; steps++) {
    for (uint32_t x : chain)
      if (x == c) return c;
    const ClassShape& s = n.shape(c);
    if (!s.found || s.superName.empty()) break;
    c = n.intern(s.superName);
  }
  return n.object;
}

}  // namespace

VerifyNames::VerifyNames() {
  object = intern("java/lang/Object");
  string = intern("java/lang/String");
  classClass = intern("java/lang/Class");
  throwable = intern("java/lang/Throwable");
}

// Ids are dense indexes into names, handed out in order of first sight; the same string always
// gets the same id.
uint32_t VerifyNames::intern(const std::string& name) {
  auto it = ids.find(name);
  if (it != ids.end()) return it->second;
  uint32_t id = uint32_t(names.size());
  names.push_back(name);
  ids.emplace(name, id);
  return id;
}

// Each id's shape is looked up once and cached.
const ClassShape& VerifyNames::shape(uint32_t id) {
  auto it = shapes.find(id);
  if (it != shapes.end()) return it->second;
  return shapes.emplace(id, findClassShape(names[id])).first->second;
}

bool referenceAssignable(VerifyNames& n, VType from, uint32_t to) {
  if (vtag(from) == VT_NULL) return true;
  if (vtag(from) != VT_REF) return false;
  uint32_t f = vdata(from);
  // Every reference, arrays included, may go where Object is expected.
  if (f == to || to == n.object) return true;
  const std::string &fn = n.name(f), &tn = n.name(to);
  if (tn[0] == '[') {
    if (fn[0] != '[') return false;
    std::string ef = fn.substr(1), et = tn.substr(1);
    // Primitive elements must match exactly: "[I" goes only to "[I", never to "[J".
    if (primitiveDescriptor(ef) || primitiveDescriptor(et)) return ef == et;
    return referenceAssignable(n, n.ref(nameOfDescriptor(ef)), n.intern(nameOfDescriptor(et)));
  }
  const ClassShape& target = n.shape(to);
  // A target that cannot be found, or an interface, accepts any reference, arrays included.
  if (!target.found || target.isInterface) return true;
  if (fn[0] == '[') return false;
  for (uint32_t c = f, steps = 0; steps < kMaxChain; steps++) {
    if (c == to) return true;
    const ClassShape& s = n.shape(c);
    // A superclass that cannot be found ends the walk as assignable, like an unknown target.
    if (!s.found) return true;
    if (s.superName.empty()) return false;
    c = n.intern(s.superName);
  }
  return false;
}

// Any type may go where top is expected; a non-reference target otherwise needs the identical
// type.
bool typeAssignable(VerifyNames& n, VType from, VType to) {
  if (from == to) return true;
  if (vtag(to) == VT_REF) return referenceAssignable(n, from, vdata(to));
  return vtag(to) == VT_TOP;
}

VType mergeTypes(VerifyNames& n, VType a, VType b) {
  if (a == b) return a;
  // Two distinct non-reference types, such as int and float, have no common type.
  if (!isReference(a) || !isReference(b)) return vtype(VT_TOP);
  if (vtag(a) == VT_NULL) return b;
  if (vtag(b) == VT_NULL) return a;
  return vtype(VT_REF, commonSuperclass(n, vdata(a), vdata(b)));
}

// Example: "[[I" at pos 0 stops p at 2, gives the reference type named "[[I" and sets pos to 3;
// "Ljava/lang/String;" gives the reference to "java/lang/String". Arrays of more than 255
// dimensions and an empty class name "L;" are refused.
bool descriptorType(VerifyNames& n, const uint8_t* desc, uint32_t length, uint32_t* pos, VType* type) {
  uint32_t p = *pos, start = p;
  while (p < length && desc[p] == '[') p++;
  if (p >= length || p - start > 255) return false;
  const bool array = p > start;
  uint8_t c = desc[p];
  if (c == 'L') {
    uint32_t end = p + 1;
    while (end < length && desc[end] != ';') end++;
    if (end >= length || end == p + 1) return false;
    p = end;
  } else if (!(c == 'B' || c == 'C' || c == 'I' || c == 'S' || c == 'Z' || c == 'F' || c == 'J' || c == 'D')) {
    return false;
  }
  *pos = p + 1;
  if (array) {
    *type = n.ref(std::string(reinterpret_cast<const char*>(desc + start), p + 1 - start));
    return true;
  }
  switch (c) {
    case 'F': *type = vtype(VT_FLOAT); return true;
    case 'J': *type = vtype(VT_LONG); return true;
    case 'D': *type = vtype(VT_DOUBLE); return true;
    case 'L': *type = n.ref(std::string(reinterpret_cast<const char*>(desc + start + 1), p - start - 1)); return true;
    // B, C, I, S and Z all become int.
    default: *type = vtype(VT_INT); return true;
  }
}

VType classNameType(VerifyNames& n, const std::string& name) { return n.ref(name); }

std::string typeText(const VerifyNames& n, VType t) {
  switch (vtag(t)) {
    case VT_TOP: return "top";
    case VT_INT: return "int";
    case VT_FLOAT: return "float";
    case VT_LONG: case VT_LONG2: return "long";
    case VT_DOUBLE: case VT_DOUBLE2: return "double";
    case VT_NULL: return "null";
    case VT_REF: return n.name(vdata(t));
    case VT_UNINIT: return "uninitialized";
    case VT_UNINIT_THIS: return "uninitializedThis";
    default: return "return address";
  }
}

bool frameAssignable(VerifyNames& n, const VerifyFrame& from, const VerifyFrame& to) {
  // Frames must match slot for slot in size; no slot is widened or dropped.
  if (from.stack.size() != to.stack.size() || from.locals.size() != to.locals.size()) return false;
  // A frame where this is still uninitialized cannot flow into one declaring it initialized; the
  // reverse is allowed.
  if (!from.thisInit && to.thisInit) return false;
  for (size_t i = 0; i < from.locals.size(); i++)
    if (!typeAssignable(n, from.locals[i], to.locals[i])) return false;
  for (size_t i = 0; i < from.stack.size(); i++)
    if (!typeAssignable(n, from.stack[i], to.stack[i])) return false;
  return true;
}
