// The run-time class writer (see class_writer.h).
#include "vm/exec/class_writer.h"

#include "vm/exec/opcodes.h"

namespace {

// Writes the low 16 bits of x big-endian, so 0x1234 becomes the bytes 0x12, 0x34; any higher bits
// are dropped.
void putU16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x >> 8));
  v.push_back(uint8_t(x));
}
// Big-endian as two halves: 0xCAFEBABE becomes CA FE BA BE.
void putU32(std::vector<uint8_t>& v, uint32_t x) {
  putU16(v, x >> 16);
  putU16(v, x & 0xFFFF);
}

// Wrapper class and unboxing method of a primitive type letter.
const char* wrapperOf(char t) {
  switch (t) {
    case 'Z': return "java/lang/Boolean";
    case 'B': return "java/lang/Byte";
    case 'S': return "java/lang/Short";
    case 'C': return "java/lang/Character";
    case 'I': return "java/lang/Integer";
    case 'J': return "java/lang/Long";
    case 'F': return "java/lang/Float";
    case 'D': return "java/lang/Double";
    default: return nullptr;
  }
}
const char* unboxName(char t) {
  switch (t) {
    case 'Z': return "booleanValue";
    case 'B': return "byteValue";
    case 'S': return "shortValue";
    case 'C': return "charValue";
    case 'I': return "intValue";
    case 'J': return "longValue";
    case 'F': return "floatValue";
    case 'D': return "doubleValue";
    default: return nullptr;
  }
}
// The primitive a wrapper class descriptor boxes, or 0.
char primitiveOfWrapper(const std::string& type) {
  // Checks each of the eight letters against its wrapper descriptor, so "Ljava/lang/Integer;"
  // gives 'I' while "Ljava/lang/Number;" or "Ljava/lang/Object;" gives 0.
  for (char t : std::string("ZBSCIJFD"))
    if (type == std::string("L") + wrapperOf(t) + ";") return t;
  return 0;
}
// Any one-letter descriptor except 'V' counts as primitive; the letter itself is not checked.
bool isPrimitive(const std::string& t) { return t.size() == 1 && t[0] != 'V'; }
bool intLike(char t) { return t == 'Z' || t == 'B' || t == 'S' || t == 'C' || t == 'I'; }

// Widening between primitives (int-like types need nothing among themselves).
bool widen(CodeWriter& c, char from, char to) {
  // Each branch emits one conversion with its net stack change in words: i2l and i2d grow an int
  // by one word, l2f shrinks a long by one, while i2f and l2d keep the size.
  if (from == to || (intLike(from) && intLike(to))) return true;
  if (intLike(from)) {
    if (to == 'J') return c.op(OP_i2l, 1), true;
    if (to == 'F') return c.op(OP_i2f, 0), true;
    if (to == 'D') return c.op(OP_i2d, 1), true;
  } else if (from == 'J') {
    if (to == 'F') return c.op(OP_l2f, -1), true;
    if (to == 'D') return c.op(OP_l2d, 0), true;
  } else if (from == 'F' && to == 'D') {
    return c.op(OP_f2d, 1), true;
  }
  // Every narrowing pair other than int-like to int-like, such as D to F or J to I, ends here
  // without emitting anything.
  return false;
}

// Strips the 'L' and ';' from an object descriptor ("Ljava/lang/String;" gives
// "java/lang/String"); an array descriptor is already the name that checkcast expects.
std::string internalName(const std::string& type) {
  if (type.size() > 2 && type[0] == 'L') return type.substr(1, type.size() - 2);
  return type;  // an array descriptor
}

}  // namespace

// Each constant kind is deduplicated through `entries`, keyed by its tag byte followed by its
// text. The tag prefix keeps a UTF8 "x" apart from a Class or String "x". The bytes are copied
// into the pool exactly as given.
uint16_t ClassWriter::utf8(std::string_view s) {
  std::string key = "\1" + std::string(s);
  auto it = entries.find(key);
  if (it != entries.end()) return it->second;
  pool.push_back(1);
  putU16(pool, uint32_t(s.size()));
  pool.insert(pool.end(), s.begin(), s.end());
  // Indexes start at 1 because poolCount starts at 1; the post-increment hands out the current
  // count and leaves poolCount one past the last index, which is the pool count a class file
  // header needs.
  return entries[key] = poolCount++;
}

uint16_t ClassWriter::classRef(std::string_view name) {
  std::string key = "\7" + std::string(name);
  auto it = entries.find(key);
  if (it != entries.end()) return it->second;
  // The UTF8 name is looked up or added first, so that its index is known before the tag 7 entry
  // is written.
  uint16_t u = utf8(name);
  pool.push_back(7);
  putU16(pool, u);
  return entries[key] = poolCount++;
}

uint16_t ClassWriter::string(std::string_view s) {
  // The octal escape 10 is tag 8, the String constant kind.
  std::string key = "\10" + std::string(s);
  auto it = entries.find(key);
  if (it != entries.end()) return it->second;
  uint16_t u = utf8(s);
  pool.push_back(8);
  putU16(pool, u);
  return entries[key] = poolCount++;
}

uint16_t ClassWriter::integer(int32_t v) {
  // The key holds the value as decimal text, so -1 and 4294967295 cannot meet; the pool itself
  // gets the four bytes FF FF FF FF for -1.
  std::string key = "\3" + std::to_string(v);
  auto it = entries.find(key);
  if (it != entries.end()) return it->second;
  pool.push_back(3);
  putU32(pool, uint32_t(v));
  return entries[key] = poolCount++;
}

uint16_t ClassWriter::nameAndType(std::string_view name, std::string_view desc) {
  // Octal 14 is tag 12. The NUL between the name and the descriptor keeps ("ab", "c") from sharing
  // a key with ("a", "bc").
  std::string key = "\14" + std::string(name) + std::string(1, '\0') + std::string(desc);
  auto it = entries.find(key);
  if (it != entries.end()) return it->second;
  uint16_t n = utf8(name), d = utf8(desc);
  pool.push_back(12);
  putU16(pool, n);
  putU16(pool, d);
  return entries[key] = poolCount++;
}

uint16_t ClassWriter::member(uint8_t tag, std::string_view owner, std::string_view name, std::string_view desc) {
  // The tag is 9, 10 or 11 for a field, a method or an interface method ref; it leads the key, so
  // the same member under two kinds gets two entries.
  std::string key = std::string(1, char(tag)) + std::string(owner) + std::string(1, '\0') + std::string(name) + std::string(1, '\0') + std::string(desc);
  auto it = entries.find(key);
  if (it != entries.end()) return it->second;
  uint16_t c = classRef(owner), nt = nameAndType(name, desc);
  pool.push_back(tag);
  putU16(pool, c);
  putU16(pool, nt);
  return entries[key] = poolCount++;
}

void ClassWriter::addField(uint16_t flags, std::string_view name, std::string_view desc) {
  putU16(fields, flags);
  putU16(fields, utf8(name));
  putU16(fields, utf8(desc));
  // Zero attributes; fieldCount is written by finish ahead of these bytes.
  putU16(fields, 0);
  fieldCount++;
}

void ClassWriter::addMethod(uint16_t flags, std::string_view name, std::string_view desc, const CodeWriter& code) {
  putU16(methods, flags);
  putU16(methods, utf8(name));
  putU16(methods, utf8(desc));
  // Exactly one attribute follows, Code.
  putU16(methods, 1);
  putU16(methods, utf8("Code"));
  // The Code attribute length is 12 plus the bytecode. The 12 fixed bytes are max_stack (2),
  // max_locals (2), code_length (4), the handler count (2) and the attribute count (2), so 5 bytes
  // of code give 17.
  putU32(methods, uint32_t(12 + code.bytes.size()));
  // The high-water mark of the tracked depth becomes max_stack.
  putU16(methods, uint32_t(code.maxDepth));
  putU16(methods, code.maxLocals);
  putU32(methods, uint32_t(code.bytes.size()));
  methods.insert(methods.end(), code.bytes.begin(), code.bytes.end());
  putU16(methods, 0);  // no handlers
  putU16(methods, 0);  // no attributes
  methodCount++;
}

std::vector<uint8_t> ClassWriter::finish(uint16_t flags, std::string_view name, std::string_view super,
                                         const std::vector<std::string>& interfaces) {
  // These class refs must be created before the pool is copied into the output, since they may add
  // new entries.
  uint16_t self = classRef(name), sup = classRef(super);
  std::vector<uint16_t> ifs;
  for (const std::string& i : interfaces) ifs.push_back(classRef(i));
  std::vector<uint8_t> out;
  putU32(out, 0xCAFEBABE);
  // Minor version 0, major version 52.
  putU16(out, 0);
  putU16(out, 52);
  putU16(out, poolCount);
  out.insert(out.end(), pool.begin(), pool.end());
  putU16(out, flags);
  putU16(out, self);
  putU16(out, sup);
  putU16(out, uint32_t(ifs.size()));
  for (uint16_t i : ifs) putU16(out, i);
  putU16(out, fieldCount);
  out.insert(out.end(), fields.begin(), fields.end());
  putU16(out, methodCount);
  out.insert(out.end(), methods.begin(), methods.end());
  putU16(out, 0);  // no class attributes
  return out;
}

// The delta is the net change in stack words. maxDepth only rises, so it is the largest depth
// reached in emission order.
void CodeWriter::op(uint8_t o, int delta) {
  bytes.push_back(o);
  depth += delta;
  if (depth > maxDepth) maxDepth = depth;
}

void CodeWriter::opU16(uint8_t o, uint16_t index, int delta) {
  op(o, delta);
  putU16(bytes, index);
}

void CodeWriter::opU8(uint8_t o, uint8_t v, int delta) {
  op(o, delta);
  bytes.push_back(v);
}

void CodeWriter::load(char type, uint16_t slot) {
  // Any letter that is not primitive, such as an 'L' or '[' type, falls back to aload; J and D
  // push two words.
  uint8_t o = OP_aload;
  int words = 1;
  switch (type) {
    case 'Z': case 'B': case 'S': case 'C': case 'I': o = OP_iload; break;
    case 'J': o = OP_lload; words = 2; break;
    case 'F': o = OP_fload; break;
    case 'D': o = OP_dload; words = 2; break;
    default: break;
  }
  opU8(o, uint8_t(slot), words);
}

void CodeWriter::ret(char type) {
  switch (type) {
    case 'V': op(OP_return_, 0); break;
    case 'Z': case 'B': case 'S': case 'C': case 'I': op(OP_ireturn, -1); break;
    case 'J': op(OP_lreturn, -2); break;
    case 'F': op(OP_freturn, -1); break;
    case 'D': op(OP_dreturn, -2); break;
    default: op(OP_areturn, -1); break;
  }
}

void CodeWriter::invoke(uint8_t o, std::string_view owner, std::string_view name, std::string_view desc,
                        bool iface) {
  std::vector<std::string> args;
  std::string r;
  splitMethodDescriptor(desc, &args, &r);
  // The delta is the return words minus the argument words, minus one more for a receiver unless
  // the call is static. For invokevirtual "(IJ)D" that is -3 + 2 - 1 = -2.
  int delta = -argWords(args) + typeWords(r) - (o == OP_invokestatic ? 0 : 1);
  uint16_t index = cw->member(iface ? 11 : 10, owner, name, desc);
  if (o == OP_invokeinterface) {
    opU16(o, index, delta);
    // invokeinterface carries a count byte, the argument words plus one for the receiver, followed
    // by a zero byte.
    bytes.push_back(uint8_t(argWords(args) + 1));
    bytes.push_back(0);
  } else {
    opU16(o, index, delta);
  }
}

void CodeWriter::field(uint8_t o, std::string_view owner, std::string_view name, std::string_view desc) {
  int w = typeWords(desc);
  // getfield pops the receiver and pushes the value, while putfield pops both. getstatic pushes
  // the value, and any other opcode is treated as putstatic. A putfield of a long gives -2 - 1 =
  // -3.
  int delta = o == OP_getfield ? w - 1 : o == OP_putfield ? -w - 1 : o == OP_getstatic ? w : -w;
  opU16(o, cw->member(9, owner, name, desc), delta);
}

void CodeWriter::typeOp(uint8_t o, std::string_view classOrArray) {
  // new pushes a reference. checkcast keeps the depth, and instanceof swaps a reference for an
  // int, so both count as 0.
  opU16(o, cw->classRef(classOrArray), o == OP_new_ ? 1 : 0);
}

void CodeWriter::pushInt(int32_t v) {
  // The opcodes iconst_m1 to iconst_5 are consecutive, so v = -1 lands on iconst_m1. Then 100 uses
  // bipush, 200 uses sipush 00 C8, and 100000 loads an Integer pool entry.
  if (v >= -1 && v <= 5) op(uint8_t(OP_iconst_0 + v), 1);
  else if (v >= -128 && v <= 127) opU8(OP_bipush, uint8_t(v), 1);
  else if (v >= -32768 && v <= 32767) opU16(OP_sipush, uint16_t(v), 1);
  else opU16(OP_ldc_w, cw->integer(v), 1);
}

// Always the wide ldc_w form, whatever the pool index.
void CodeWriter::pushString(std::string_view s) { opU16(OP_ldc_w, cw->string(s), 1); }

uint32_t CodeWriter::branch(uint8_t o, int delta) {
  op(o, delta);
  // The opcode sits at at - 1; the two zero bytes are a placeholder for land.
  uint32_t at = uint32_t(bytes.size());
  putU16(bytes, 0);
  return at;
}

void CodeWriter::land(uint32_t at) {
  // The branch offset counts from the opcode to the current end. With the opcode at 10 and the
  // code 20 bytes long, the offset is 10, so the jump goes to the next instruction emitted.
  int32_t offset = int32_t(bytes.size()) - int32_t(at - 1);
  bytes[at] = uint8_t(uint32_t(offset) >> 8);
  bytes[at + 1] = uint8_t(offset);
}

bool splitMethodDescriptor(std::string_view desc, std::vector<std::string>* args, std::string* ret) {
  args->clear();
  // args is cleared first, so on failure it may hold the arguments parsed before the error.
  if (desc.empty() || desc[0] != '(') return false;
  size_t p = 1;
  // Consumes one field descriptor at p, leading '[' dimensions included, and copies it whole into
  // out.
  auto one = [&](std::string* out) {
    size_t start = p;
    while (p < desc.size() && desc[p] == '[') p++;
    if (p >= desc.size()) return false;
    if (desc[p] == 'L') {
      size_t end = desc.find(';', p);
      // This rejects an unterminated class name and an empty one ("L;").
      if (end == std::string_view::npos || end == p + 1) return false;
      p = end + 1;
    } else if (std::string_view("ZBSCIJFD").find(desc[p]) != std::string_view::npos) {
      p++;
    } else {
      return false;
    }
    *out = std::string(desc.substr(start, p - start));
    return true;
  };
  while (p < desc.size() && desc[p] != ')') {
    std::string t;
    if (!one(&t)) return false;
    args->push_back(t);
  }
  // The input ran out before the closing ')'.
  if (p >= desc.size()) return false;
  p++;
  if (p < desc.size() && desc[p] == 'V') {
    *ret = "V";
    // 'V' is accepted only as the last character. As an argument it falls through to the rejecting
    // branch of one.
    return p + 1 == desc.size();
  }
  return one(ret) && p == desc.size();
}

int typeWords(std::string_view type) {
  if (type == "V") return 0;
  // Only exact matches take two words, so "[J" and "[D" are arrays and take one.
  return (type == "J" || type == "D") ? 2 : 1;
}

int argWords(const std::vector<std::string>& args) {
  int n = 0;
  for (const std::string& a : args) n += typeWords(a);
  return n;
}

bool emitConversion(CodeWriter& c, const std::string& from, const std::string& to) {
  if (from == to) return true;
  // Between primitives only widening is emitted.
  if (isPrimitive(from) && isPrimitive(to)) return widen(c, from[0], to[0]);
  if (isPrimitive(from)) {
    // Boxing, into the wrapper itself or one of its supertypes.
    char p = from[0];
    char want = primitiveOfWrapper(to);
    if (want && want != p) {
      if (!widen(c, p, want)) return false;
      p = want;
    }
    std::string wrapper = wrapperOf(p);
    c.invoke(OP_invokestatic, wrapper, "valueOf", "(" + std::string(1, p) + ")L" + wrapper + ";", false);
    return true;
  }
  if (isPrimitive(to)) {
    // Unboxing: a wrapper unboxes to its own primitive and widens; any other
    // reference is cast to the target's wrapper first.
    char p = primitiveOfWrapper(from);
    if (!p) {
      p = to[0];
      c.typeOp(OP_checkcast, wrapperOf(p));
    }
    c.invoke(OP_invokevirtual, wrapperOf(p), unboxName(p), "()" + std::string(1, p), false);
    return widen(c, p, to[0]);
  }
  // A cast to Object is left out, since every reference already has that type.
  if (to != "Ljava/lang/Object;") c.typeOp(OP_checkcast, internalName(to));
  return true;
}
