// The classes behind lambdas, string concatenations and records' methods
// (see indy_make.h).
#include "vm/exec/indy_make.h"

#include "vm/classes/class_model.h"
#include "vm/exec/class_writer.h"
#include "vm/exec/opcodes.h"

namespace {

constexpr uint16_t kMadeClassFlags = 0x1000 | 0x0020 | ACC_FINAL;  // synthetic, super, final
constexpr uint16_t kSynthetic = 0x1000;

// Concatenates descriptors, which is how a constructor descriptor is built from the captured
// types.
std::string joined(const std::vector<std::string>& types) {
  std::string s;
  for (const std::string& t : types) s += t;
  return s;
}

// The StringBuilder.append overload that prints a value of a type as string
// concatenation does.
std::string appendDesc(const std::string& type) {
  // Byte and short use append(int), since StringBuilder has no narrower overload; only the exact
  // String type picks append(String), and every other reference or array prints through
  // append(Object).
  switch (type[0]) {
    case 'Z': return "(Z)Ljava/lang/StringBuilder;";
    case 'C': return "(C)Ljava/lang/StringBuilder;";
    case 'B': case 'S': case 'I': return "(I)Ljava/lang/StringBuilder;";
    case 'J': return "(J)Ljava/lang/StringBuilder;";
    case 'F': return "(F)Ljava/lang/StringBuilder;";
    case 'D': return "(D)Ljava/lang/StringBuilder;";
    default:
      return type == "Ljava/lang/String;" ? "(Ljava/lang/String;)Ljava/lang/StringBuilder;"
                                          : "(Ljava/lang/Object;)Ljava/lang/StringBuilder;";
  }
}

void append(CodeWriter& c, const std::string& type) {
  // append returns the builder, leaving it on the stack, so appends chain without a dup.
  c.invoke(OP_invokevirtual, "java/lang/StringBuilder", "append", appendDesc(type), false);
}

void appendText(CodeWriter& c, const std::string& text) {
  // Empty text emits nothing, so adjacent arguments with no literal between them cost no extra
  // call.
  if (text.empty()) return;
  c.pushString(text);
  append(c, "Ljava/lang/String;");
}

void newBuilder(CodeWriter& c) {
  c.typeOp(OP_new_, "java/lang/StringBuilder");
  // The dup keeps a reference past the constructor, which consumes one, leaving a single
  // initialised builder on the stack.
  c.op(OP_dup, 1);
  c.invoke(OP_invokespecial, "java/lang/StringBuilder", "<init>", "()V", false);
}

void finishBuilder(CodeWriter& c) {
  // Expects the builder on top of the stack and returns the built String from the method.
  c.invoke(OP_invokevirtual, "java/lang/StringBuilder", "toString", "()Ljava/lang/String;", false);
  c.ret('L');
}

// One implementation of the functional interface's method (or of a bridge):
// loads the captured values and the arguments, converts each to what the
// implementation takes, calls it and converts its result.
bool forward(ClassWriter& cw, const std::string& self, const LambdaPlan& plan, const std::vector<std::string>& captures,
             const std::string& desc, std::string* why) {
  std::vector<std::string> params, inst, implArgs;
  std::string samRet, instRet, implRet;
  if (!splitMethodDescriptor(desc, &params, &samRet) ||
      !splitMethodDescriptor(plan.instantiatedDesc, &inst, &instRet) ||
      !splitMethodDescriptor(plan.impl.ref.desc, &implArgs, &implRet)) {
    *why = "lambda: malformed method descriptor";
    return false;
  }
  // Each interface-method parameter has an instantiated type at the same position; arguments are
  // converted first to that type and then to the implementation's parameter type.
  if (inst.size() != params.size()) {
    *why = "lambda: instantiated type " + plan.instantiatedDesc + " does not match " + desc;
    return false;
  }
  const uint8_t kind = plan.impl.kind;
  const std::string& owner = plan.impl.ref.owner;
  const bool ctor = kind == 8;
  // A constructor handle (kind 8) must name <init> and return void, and no other kind may name a
  // method starting with '<'.
  if (ctor != (plan.impl.ref.name == "<init>") || (!ctor && plan.impl.ref.name[0] == '<') || (ctor && implRet != "V")) {
    *why = "lambda: implementation " + plan.impl.ref.name + " does not fit its kind";
    return false;
  }
  // Virtual, special and interface handles take the receiver as an extra first argument.
  const bool instance = kind == 5 || kind == 7 || kind == 9;
  const size_t total = captures.size() + params.size();
  // Captured values come first, then the interface method's arguments; for example, one bound
  // receiver plus two arguments fits an instance method that takes two.
  if (total != implArgs.size() + (instance ? 1 : 0)) {
    *why = "lambda: " + owner + "." + plan.impl.ref.name + plan.impl.ref.desc + " does not take the arguments of " +
           desc;
    return false;
  }
  CodeWriter c = cw.code();
  // Slot 0 holds this, and parameters follow with longs and doubles taking two slots; for example,
  // (JI) puts the long at slot 1 and the int at slot 3.
  c.maxLocals = uint16_t(1 + argWords(params));
  std::vector<uint16_t> slots;
  uint16_t slot = 1;
  for (const std::string& p : params) {
    slots.push_back(slot);
    slot = uint16_t(slot + typeWords(p));
  }
  if (ctor) {
    c.typeOp(OP_new_, owner);
    c.op(OP_dup, 1);
  }
  for (size_t s = 0; s < total; s++) {
    // At the receiver position, the target is the owner type itself, since an array owner's name
    // is already a descriptor; later positions shift down by one.
    std::string target = instance ? (s == 0 ? (owner[0] == '[' ? owner : "L" + owner + ";") : implArgs[s - 1])
                                   : implArgs[s];
    std::string from;
    if (s < captures.size()) {
      // Captured values are read back from this object's arg$ fields in order.
      c.load('L', 0);
      c.field(OP_getfield, self, "arg$" + std::to_string(s), captures[s]);
      from = captures[s];
    } else {
      size_t j = s - captures.size();
      c.load(params[j][0], slots[j]);
      if (!emitConversion(c, params[j], inst[j])) {
        *why = "lambda: cannot convert " + params[j] + " to " + inst[j];
        return false;
      }
      from = inst[j];
    }
    if (!emitConversion(c, from, target)) {
      *why = "lambda: cannot convert " + from + " to " + target;
      return false;
    }
  }
  // Tag 11 (InterfaceMethodref) sets the call's interface flag and, for a private method, chooses
  // invokeinterface over invokevirtual.
  const bool onInterface = plan.impl.ref.tag == 11;
  uint8_t op;
  switch (kind) {
    case 5: op = OP_invokevirtual; break;
    case 6: op = OP_invokestatic; break;
    case 7: op = onInterface ? OP_invokeinterface : OP_invokevirtual; break;  // a private method
    case 8: op = OP_invokespecial; break;
    default: op = OP_invokeinterface; break;
  }
  c.invoke(op, owner, plan.impl.ref.name, plan.impl.ref.desc, onInterface);
  // A constructor yields the new object, so its result is the owner type rather than void.
  const std::string result = ctor ? "L" + owner + ";" : implRet;
  if (samRet == "V") {
    // A void interface method drops whatever the implementation returns, whether one word or two.
    if (typeWords(result) == 2) c.op(OP_pop2, -2);
    else if (typeWords(result) == 1) c.op(OP_pop, -1);
  } else {
    // A non-void interface method needs a value, which is converted first to the instantiated
    // return type and then to the erased one.
    if (result == "V" || !emitConversion(c, result, instRet) || !emitConversion(c, instRet, samRet)) {
      *why = "lambda: cannot return " + result + " as " + samRet;
      return false;
    }
  }
  c.ret(samRet[0]);
  cw.addMethod(ACC_PUBLIC, plan.samName, desc, c);
  return true;
}

}  // namespace

bool makeLambdaClass(const std::string& name, const LambdaPlan& plan, std::vector<uint8_t>* out, std::string* why) {
  ClassWriter cw;
  std::vector<std::string> captures;
  std::string ifaceType;
  if (!splitMethodDescriptor(plan.factoryDesc, &captures, &ifaceType)) {
    *why = "lambda: malformed call site descriptor";
    return false;
  }
  // One private final field per captured value, named arg$0, arg$1 and so on, matching the
  // getfield in forward.
  for (size_t i = 0; i < captures.size(); i++)
    cw.addField(ACC_PRIVATE | ACC_FINAL, "arg$" + std::to_string(i), captures[i]);

  // The constructor takes the captured values in factory order; for example, captures
  // (ILjava/lang/String;) give (ILjava/lang/String;)V.
  const std::string ctorDesc = "(" + joined(captures) + ")V";
  CodeWriter init = cw.code();
  init.maxLocals = uint16_t(1 + argWords(captures));
  init.load('L', 0);
  init.invoke(OP_invokespecial, "java/lang/Object", "<init>", "()V", false);
  uint16_t slot = 1;
  for (size_t i = 0; i < captures.size(); i++) {
    init.load('L', 0);
    init.load(captures[i][0], slot);
    init.field(OP_putfield, name, "arg$" + std::to_string(i), captures[i]);
    // The slot advances by each type's word count, so a captured long followed by an int puts the
    // int at slot 3.
    slot = uint16_t(slot + typeWords(captures[i]));
  }
  init.ret('V');
  cw.addMethod(ACC_PRIVATE, "<init>", ctorDesc, init);

  // The factory: a lambda that captures nothing is one object.
  const std::string selfType = "L" + name + ";";
  CodeWriter get = cw.code();
  // get is static, so its locals are exactly the captured values, starting at slot 0.
  get.maxLocals = uint16_t(argWords(captures));
  if (captures.empty()) {
    // The single instance is made once in <clinit>, and get only reads it.
    cw.addField(ACC_PRIVATE | ACC_STATIC | ACC_FINAL, "INSTANCE", selfType);
    CodeWriter clinit = cw.code();
    clinit.typeOp(OP_new_, name);
    clinit.op(OP_dup, 1);
    clinit.invoke(OP_invokespecial, name, "<init>", "()V", false);
    clinit.field(OP_putstatic, name, "INSTANCE", selfType);
    clinit.ret('V');
    cw.addMethod(ACC_STATIC, "<clinit>", "()V", clinit);
    get.field(OP_getstatic, name, "INSTANCE", selfType);
  } else {
    get.typeOp(OP_new_, name);
    get.op(OP_dup, 1);
    slot = 0;
    for (const std::string& t : captures) {
      get.load(t[0], slot);
      slot = uint16_t(slot + typeWords(t));
    }
    get.invoke(OP_invokespecial, name, "<init>", ctorDesc, false);
  }
  get.ret('L');
  cw.addMethod(ACC_PUBLIC | ACC_STATIC | kSynthetic, "get", plan.factoryDesc, get);

  // The interface method comes first; each bridge becomes another forwarding method unless it
  // equals the interface method's descriptor or an earlier bridge.
  if (!forward(cw, name, plan, captures, plan.samDesc, why)) return false;
  std::vector<std::string> done{plan.samDesc};
  for (const std::string& b : plan.bridges) {
    bool seen = false;
    for (const std::string& d : done) seen = seen || d == b;
    if (seen) continue;
    if (!forward(cw, name, plan, captures, b, why)) return false;
    done.push_back(b);
  }
  // The interface is listed once: a marker equal to it is dropped, and Serializable is added when
  // flag bit 1 was set.
  std::vector<std::string> interfaces{plan.iface};
  for (const std::string& m : plan.markers)
    if (m != plan.iface) interfaces.push_back(m);
  if (plan.serializable) interfaces.push_back("java/io/Serializable");
  *out = cw.finish(kMadeClassFlags, name, "java/lang/Object", interfaces);
  return true;
}

bool makeConcatClass(const std::string& name, const std::string& desc, const std::string& recipe,
                     const std::vector<std::string>& constants, std::vector<uint8_t>* out, std::string* why) {
  std::vector<std::string> params;
  std::string ret;
  if (!splitMethodDescriptor(desc, &params, &ret)) {
    *why = "string concatenation: malformed descriptor";
    return false;
  }
  // Arguments of more words than a method takes come packed: references in
  // an Object[], the other words in an int[] (a long or double as its two
  // words, low first), each in argument order.
  const bool packed = argWords(params) > kMaxDirectWords;
  ClassWriter cw;
  CodeWriter c = cw.code();
  // A packed get has the Object[] in slot 0 and the int[] in slot 1.
  c.maxLocals = packed ? 2 : uint16_t(argWords(params));
  newBuilder(c);
  std::string literal;
  size_t arg = 0, constant = 0;
  uint16_t slot = 0, ref = 0, word = 0;
  // Loads word k of the int[] onto the stack.
  auto intWord = [&](uint16_t k) {
    c.load('L', 1);
    c.pushInt(k);
    c.op(OP_iaload, -1);
  };
  // Rebuilds a long from word k (low) and word k+1 (high): the high word is shifted up 32 bits,
  // the low word is shifted up and back down unsigned to undo i2l's sign extension, and the two
  // are or-ed together; for example, low -1 and high 0 give 0xFFFFFFFF, not -1.
  auto longWords = [&](uint16_t k) {
    intWord(uint16_t(k + 1));
    c.op(OP_i2l, 1);
    c.pushInt(32);
    c.op(OP_lshl, -1);
    intWord(k);
    c.op(OP_i2l, 1);
    c.pushInt(32);
    c.op(OP_lshl, -1);
    c.pushInt(32);
    c.op(OP_lushr, -1);
    c.op(OP_lor, -2);
  };
  // Literal text and constants accumulate and are flushed as one append before each argument and
  // at the end; for example, "x=\1!" appends "x=", then the argument, then "!".
  for (char ch : recipe) {
    if (ch == '\2') {
      literal += constants[constant++];
    } else if (ch == '\1') {
      appendText(c, literal);
      literal.clear();
      const std::string& t = params[arg++];
      if (!packed) {
        c.load(t[0], slot);
        slot = uint16_t(slot + typeWords(t));
        append(c, t);
      } else if (t[0] == 'L' || t[0] == '[') {
        c.load('L', 0);
        c.pushInt(ref++);
        c.op(OP_aaload, -1);
        // Every packed reference prints through append(Object), including a String.
        append(c, "Ljava/lang/Object;");
      } else if (t[0] == 'J' || t[0] == 'D') {
        longWords(word);
        word = uint16_t(word + 2);
        // A double arrives as its raw bits and is turned back into a double before printing.
        if (t[0] == 'D') c.invoke(OP_invokestatic, "java/lang/Double", "longBitsToDouble", "(J)D", false);
        append(c, t);
      } else {
        intWord(word++);
        // A float likewise arrives as its raw bits, and other one-word values are printed by the
        // append overload their type selects.
        if (t[0] == 'F') c.invoke(OP_invokestatic, "java/lang/Float", "intBitsToFloat", "(I)F", false);
        append(c, t);
      }
    } else {
      literal += ch;
    }
  }
  appendText(c, literal);
  finishBuilder(c);
  cw.addMethod(ACC_PUBLIC | ACC_STATIC | kSynthetic, "get", packed ? kPackedConcatDesc : desc, c);
  *out = cw.finish(kMadeClassFlags, name, "java/lang/Object", {});
  return true;
}

bool makeRecordMethodClass(const std::string& name, const RecordPlan& plan, std::vector<uint8_t>* out,
                           std::string* why) {
  ClassWriter cw;
  CodeWriter c = cw.code();
  const std::string& r = plan.record;
  const std::string self = "L" + r + ";";
  std::string desc;
  if (plan.method == RecordPlan::TO_STRING) {
    // The simple name: after the package and any enclosing classes (and the
    // digits of a local class).
    std::string simple = r.substr(r.find_last_of('/') == std::string::npos ? 0 : r.find_last_of('/') + 1);
    size_t dollar = simple.find_last_of('$');
    if (dollar != std::string::npos) {
      simple = simple.substr(dollar + 1);
      size_t digits = 0;
      while (digits < simple.size() && simple[digits] >= '0' && simple[digits] <= '9') digits++;
      if (digits < simple.size()) simple = simple.substr(digits);
    }
    c.maxLocals = 1;
    newBuilder(c);
    // Text between fields is gathered and flushed before each field, producing output such as
    // R[a=1, b=2].
    std::string text = simple + "[";
    for (size_t i = 0; i < plan.fields.size(); i++) {
      const RecordPlan::Field& f = plan.fields[i];
      text += (i ? ", " : "") + f.label + "=";
      appendText(c, text);
      text.clear();
      c.load('L', 0);
      c.field(OP_getfield, r, f.name, f.desc);
      append(c, f.desc);
    }
    appendText(c, text + "]");
    finishBuilder(c);
    desc = "(" + self + ")Ljava/lang/String;";
  } else if (plan.method == RecordPlan::HASH_CODE) {
    c.maxLocals = 1;
    // Computes 31*h + hash(field) over the fields in order, starting from 0; for example, int
    // fields 1 and 2 give (0*31+1)*31+2 = 33.
    c.pushInt(0);
    for (const RecordPlan::Field& f : plan.fields) {
      c.pushInt(31);
      c.op(OP_imul, -1);
      c.load('L', 0);
      c.field(OP_getfield, r, f.name, f.desc);
      switch (f.desc[0]) {
        // Byte, short, char and int fields are their own hash.
        case 'B': case 'S': case 'C': case 'I': break;
        case 'Z': c.invoke(OP_invokestatic, "java/lang/Boolean", "hashCode", "(Z)I", false); break;
        case 'J': c.invoke(OP_invokestatic, "java/lang/Long", "hashCode", "(J)I", false); break;
        case 'F': c.invoke(OP_invokestatic, "java/lang/Float", "hashCode", "(F)I", false); break;
        case 'D': c.invoke(OP_invokestatic, "java/lang/Double", "hashCode", "(D)I", false); break;
        // References go through Objects.hashCode, so a null field hashes as 0.
        default: c.invoke(OP_invokestatic, "java/util/Objects", "hashCode", "(Ljava/lang/Object;)I", false); break;
      }
      c.op(OP_iadd, -1);
    }
    c.ret('I');
    desc = "(" + self + ")I";
  } else {
    // Slot 0 is the record, slot 1 is the other object, and slot 2 is the other object cast to the
    // record.
    c.maxLocals = 3;
    std::vector<uint32_t> toFalse;
    c.load('L', 1);
    c.typeOp(OP_instanceof, r);
    // instanceof answers 0 for null and for any other type, so both cases branch straight to
    // false.
    toFalse.push_back(c.branch(OP_ifeq, -1));
    c.load('L', 1);
    c.typeOp(OP_checkcast, r);
    c.op(OP_astore_2, -1);
    for (const RecordPlan::Field& f : plan.fields) {
      c.load('L', 0);
      c.field(OP_getfield, r, f.name, f.desc);
      c.load('L', 2);
      c.field(OP_getfield, r, f.name, f.desc);
      // Each unequal pair branches to the shared false path; floats and doubles compare through
      // Float.compare and Double.compare, so NaN equals NaN and 0.0 differs from -0.0.
      switch (f.desc[0]) {
        case 'Z': case 'B': case 'S': case 'C': case 'I':
          toFalse.push_back(c.branch(OP_if_icmpne, -2));
          break;
        case 'J':
          // lcmp leaves 0 only when the two longs are equal.
          c.op(OP_lcmp, -3);
          toFalse.push_back(c.branch(OP_ifne, -1));
          break;
        case 'F':
          c.invoke(OP_invokestatic, "java/lang/Float", "compare", "(FF)I", false);
          toFalse.push_back(c.branch(OP_ifne, -1));
          break;
        case 'D':
          c.invoke(OP_invokestatic, "java/lang/Double", "compare", "(DD)I", false);
          toFalse.push_back(c.branch(OP_ifne, -1));
          break;
        default:
          c.invoke(OP_invokestatic, "java/util/Objects", "equals", "(Ljava/lang/Object;Ljava/lang/Object;)Z", false);
          toFalse.push_back(c.branch(OP_ifeq, -1));
          break;
      }
    }
    // Passing every comparison returns true, and all recorded branches then land on the false
    // return that follows.
    c.pushInt(1);
    c.ret('I');
    for (uint32_t at : toFalse) c.land(at);
    c.pushInt(0);
    c.ret('I');
    desc = "(" + self + "Ljava/lang/Object;)Z";
  }
  (void)why;
  cw.addMethod(ACC_PUBLIC | ACC_STATIC | kSynthetic, "get", desc, c);
  *out = cw.finish(kMadeClassFlags, name, "java/lang/Object", {});
  return true;
}
