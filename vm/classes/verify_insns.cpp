// The type rules of every instruction: what it pops (and of which type),
// what it pushes, which locals it reads and writes, and where control goes.
#include "vm/classes/verify_engine.h"
#include "vm/exec/opcodes.h"

namespace {

// Instructions that only pop and push primitive values: their operand
// types bottom first ("JI": a long below an int) and their result.
bool primitiveEffect(uint8_t op, const char** in, const char** out) {
  // Each case gives the operand letters bottom first and at most one result letter; step pops the
  // letters and pushes the result only when `out` is not empty, so nop pops and pushes nothing,
  // and a false return sends the opcode on to step's switch.
  switch (op) {
    case OP_nop: *in = ""; *out = ""; return true;
    case OP_iconst_m1: case OP_iconst_0: case OP_iconst_1: case OP_iconst_2: case OP_iconst_3: case OP_iconst_4:
    case OP_iconst_5: case OP_bipush: case OP_sipush: *in = ""; *out = "I"; return true;
    case OP_lconst_0: case OP_lconst_1: *in = ""; *out = "J"; return true;
    case OP_fconst_0: case OP_fconst_1: case OP_fconst_2: *in = ""; *out = "F"; return true;
    case OP_dconst_0: case OP_dconst_1: *in = ""; *out = "D"; return true;
    case OP_iadd: case OP_isub: case OP_imul: case OP_idiv: case OP_irem: case OP_ishl: case OP_ishr:
    case OP_iushr: case OP_iand: case OP_ior: case OP_ixor: *in = "II"; *out = "I"; return true;
    case OP_ladd: case OP_lsub: case OP_lmul: case OP_ldiv: case OP_lrem: case OP_land: case OP_lor:
    case OP_lxor: *in = "JJ"; *out = "J"; return true;
    case OP_lshl: case OP_lshr: case OP_lushr: *in = "JI"; *out = "J"; return true;
    case OP_fadd: case OP_fsub: case OP_fmul: case OP_fdiv: case OP_frem: *in = "FF"; *out = "F"; return true;
    case OP_dadd: case OP_dsub: case OP_dmul: case OP_ddiv: case OP_drem: *in = "DD"; *out = "D"; return true;
    case OP_ineg: case OP_i2b: case OP_i2c: case OP_i2s: *in = "I"; *out = "I"; return true;
    case OP_lneg: *in = "J"; *out = "J"; return true;
    case OP_fneg: *in = "F"; *out = "F"; return true;
    case OP_dneg: *in = "D"; *out = "D"; return true;
    case OP_i2l: *in = "I"; *out = "J"; return true;
    case OP_i2f: *in = "I"; *out = "F"; return true;
    case OP_i2d: *in = "I"; *out = "D"; return true;
    case OP_l2i: *in = "J"; *out = "I"; return true;
    case OP_l2f: *in = "J"; *out = "F"; return true;
    case OP_l2d: *in = "J"; *out = "D"; return true;
    case OP_f2i: *in = "F"; *out = "I"; return true;
    case OP_f2l: *in = "F"; *out = "J"; return true;
    case OP_f2d: *in = "F"; *out = "D"; return true;
    case OP_d2i: *in = "D"; *out = "I"; return true;
    case OP_d2l: *in = "D"; *out = "J"; return true;
    case OP_d2f: *in = "D"; *out = "F"; return true;
    case OP_lcmp: *in = "JJ"; *out = "I"; return true;
    case OP_fcmpl: case OP_fcmpg: *in = "FF"; *out = "I"; return true;
    case OP_dcmpl: case OP_dcmpg: *in = "DD"; *out = "I"; return true;
    default: return false;
  }
}

// The slot type a local instruction works with: the letter of its kind.
VType kindType(VerifyNames& n, int kind) {
  // `kind` is the opcode's distance from the int form of its group (load, store or return), which
  // run in the order int, long, float, double, reference; any value from 4 up gives a reference
  // typed as java/lang/Object.
  switch (kind) {
    case 0: return vtype(VT_INT);
    case 1: return vtype(VT_LONG);
    case 2: return vtype(VT_FLOAT);
    case 3: return vtype(VT_DOUBLE);
    default: return vtype(VT_REF, n.object);
  }
}

// Turns an array descriptor into the name of its element class: "[Ljava/lang/String;" gives
// "java/lang/String", while "[[I" gives "[I", because only a leading 'L' loses its first and last
// characters.
std::string elementName(const std::string& arrayDescriptor) {
  std::string e = arrayDescriptor.substr(1);
  if (e.size() >= 2 && e[0] == 'L') return e.substr(1, e.size() - 2);
  return e;
}

}  // namespace

bool VerifyEngine::arrayLoad(const char* elements, VType result) {
  VType array;
  // The index is on top and is popped first; the array reference lies below it, and popRef also
  // accepts null.
  if (!pop(vtype(VT_INT)) || !popRef(&array)) return false;
  if (vtag(array) == VT_NULL) {
    // Loading from null throws; the result's type only has to be of the kind.
    if (vtag(result) == VT_REF) return push(vtype(VT_NULL));
    return push(result);
  }
  // `name` is the array's descriptor, such as "[I" or "[[Ljava/lang/Object;".
  const std::string name = n.name(vdata(array));
  if (name.size() < 2 || name[0] != '[') return failType("expected an array", array);
  if (vtag(result) == VT_REF) {
    if (name[1] != 'L' && name[1] != '[') return failType("expected an array of references", array);
    // An aaload from "[[I" pushes "[I", and one from "[Ljava/lang/String;" pushes
    // java/lang/String, so the element class follows the array's own type and not the Object-typed
    // `result`.
    return push(n.ref(elementName(name)));
  }
  // A primitive load needs a one-dimensional array whose letter is in `elements`: baload passes
  // "BZ", so it reads both byte and boolean arrays, while "[[I" fails on its length.
  if (name.size() != 2 || !std::strchr(elements, name[1])) return failType("array of the wrong kind", array);
  return push(result);
}

bool VerifyEngine::arrayStore(const char* elements, VType value) {
  VType array, v;
  // The value is on top and is popped first; a reference may be of any class, so popRef is used
  // instead of pop with the Object type.
  if (vtag(value) == VT_REF) {
    if (!popRef(&v)) return false;
  } else if (!pop(value)) {
    return false;
  }
  // Under the value lie the int index and then the array; a null array passes, because the store
  // throws when it runs.
  if (!pop(vtype(VT_INT)) || !popRef(&array)) return false;
  if (vtag(array) == VT_NULL) return true;
  const std::string name = n.name(vdata(array));
  if (name.size() < 2 || name[0] != '[') return failType("expected an array", array);
  if (vtag(value) == VT_REF) {
    // The element class itself is checked by the store (ArrayStoreException).
    if (name[1] != 'L' && name[1] != '[') return failType("expected an array of references", array);
    return true;
  }
  if (name.size() != 2 || !std::strchr(elements, name[1])) return failType("array of the wrong kind", array);
  return true;
}

// Stack shuffles work on slots: none may separate the two halves of a long
// or double. `take` slots are moved; `under` more are passed over.
bool VerifyEngine::stackOp(uint8_t op) {
  auto& s = cur.stack;
  // Because `need` has already run, depth > s.size() never happens where `whole` is called; the
  // test keeps the index from going negative.
  auto whole = [&](size_t depth) {  // the deepest of the top `depth` slots is not a second half
    return depth == 0 || depth > s.size() || !isSecondHalf(s[s.size() - depth]);
  };
  auto need = [&](size_t k) { return s.size() >= k; };
  auto top = [&](size_t i) { return s[s.size() - 1 - i]; };  // 0: top
  size_t take = 0, under = 0;
  switch (op) {
    case OP_pop: take = 1; break;
    case OP_pop2: take = 2; break;
    case OP_dup: take = 1; break;
    case OP_dup_x1: take = 1; under = 1; break;
    case OP_dup_x2: take = 1; under = 2; break;
    case OP_dup2: take = 2; break;
    case OP_dup2_x1: take = 2; under = 1; break;
    case OP_dup2_x2: take = 2; under = 2; break;
    case OP_swap: take = 1; under = 1; break;
    default: return fail("unknown stack instruction");
  }
  // Example: dup_x2 has take 1 and under 2, so it needs three slots, such as a long (two slots)
  // below an int.
  if (!need(take + under)) return fail("operand stack underflow");
  // The slots taken and the slots passed over are whole values: the
  // boundary below each group must not fall inside a long or double.
  if (!whole(take) || !whole(take + under)) return fail("instruction splits a long or double");
  // A one-slot move (pop, dup, dup_x1, dup_x2, swap) may not carry half of a long or double.
  if (take == 1 && !isSingleWord(top(0))) return failType("instruction splits a long or double", top(0));
  // Swap and dup_x1 pass over exactly one slot, which must hold a single-word value.
  if ((op == OP_swap || op == OP_dup_x1) && !isSingleWord(top(1)))
    return failType("instruction splits a long or double", top(1));
  // `moved` holds the top `take` slots and `passed` the `under` slots below them, both in stack
  // order.
  std::vector<VType> moved(s.end() - long(take), s.end());
  std::vector<VType> passed(s.end() - long(take + under), s.end() - long(take));
  s.resize(s.size() - take - under);
  switch (op) {
    case OP_pop: case OP_pop2: break;
    // For a stack ending in a b (b on top), swap leaves b a.
    case OP_swap:
      s.push_back(moved[0]);
      s.push_back(passed[0]);
      break;
    // Example: dup_x1 on a b gives b a b, and dup2 on a long's two halves pushes both halves
    // again.
    default:  // the dups: copy below the passed-over slots, then both again
      s.insert(s.end(), moved.begin(), moved.end());
      s.insert(s.end(), passed.begin(), passed.end());
      s.insert(s.end(), moved.begin(), moved.end());
      break;
  }
  // Only the dups grow the stack, by `take` slots, so the limit is checked after the shuffle.
  if (s.size() > ci.maxStack) return fail("operand stack overflow");
  return true;
}

bool VerifyEngine::field(uint8_t op, uint32_t index) {
  const uint8_t *name, *desc;
  uint32_t nl, dl;
  if (!memberNameAndType(cls, index, &name, &nl, &desc, &dl)) return fail("bad field constant");
  uint32_t p = 0;
  VType type;
  // The descriptor has to be one type that uses up every byte; "II" as a field descriptor is
  // rejected.
  if (!descriptorType(n, desc, dl, &p, &type) || p != dl) return fail("bad field descriptor");
  std::string owner = classConstantName(cls, memberClassIndex(cls, index));
  // A field's class may not be an array class.
  if (owner.empty() || owner[0] == '[') return fail("bad field class");
  uint32_t ownerId = n.intern(owner);
  if (op == OP_getstatic) return push(type);
  if (op == OP_putstatic) return pop(type);
  // For putfield the value is on top and is popped before the receiver below it.
  if (op == OP_putfield && !pop(type)) return false;
  VType receiver;
  if (!pop1(&receiver)) return false;
  // A constructor may set its own class's fields before the super call.
  if (op == OP_putfield && vtag(receiver) == VT_UNINIT_THIS && ownerId == thisId) return true;
  // The receiver must be a reference assignable to the field's declaring class; a null receiver's
  // acceptance is left to referenceAssignable.
  if (!isReference(receiver) || !referenceAssignable(n, receiver, ownerId)) {
    std::snprintf(why, whySize, "field receiver is not a %.120s (found %.120s) at %u", owner.c_str(),
                  typeText(n, receiver).c_str(), pc);
    return false;
  }
  return op == OP_getfield ? push(type) : true;
}

bool VerifyEngine::invoke(uint8_t op, uint32_t index) {
  const uint8_t *name, *desc;
  uint32_t nl, dl;
  if (!memberNameAndType(cls, index, &name, &nl, &desc, &dl)) return fail("bad method constant");
  // invokedynamic names no class: it takes its arguments as a static call.
  std::string owner = op == OP_invokedynamic ? std::string() : classConstantName(cls, memberClassIndex(cls, index));
  if (owner.empty() && op != OP_invokedynamic) return fail("bad method class");
  const bool init = namesEqual(name, nl, "<init>");
  // Names starting with '<' can only be called as <init> through invokespecial, so <clinit> is
  // never callable.
  if (nl > 0 && name[0] == '<' && !(init && op == OP_invokespecial)) return fail("bad call of an initializer");
  std::vector<VType> args;
  uint32_t p = 1;
  if (dl == 0 || desc[0] != '(') return fail("bad method descriptor");
  while (p < dl && desc[p] != ')') {
    VType t;
    if (!descriptorType(n, desc, dl, &p, &t)) return fail("bad method descriptor");
    args.push_back(t);
  }
  // Past the arguments there must be a ')' followed by at least one character of result type.
  if (p + 1 >= dl) return fail("bad method descriptor");
  p++;
  bool isVoid = desc[p] == 'V';
  VType result = 0;
  // A non-void result must use up the descriptor exactly; for a void one, 'V' must be its last
  // byte.
  if (!isVoid && (!descriptorType(n, desc, dl, &p, &result) || p != dl)) return fail("bad method descriptor");
  if (isVoid && p + 1 != dl) return fail("bad method descriptor");
  if (init && !isVoid) return fail("bad method descriptor");
  // The last argument is on top of the stack, so the arguments are popped from the last to the
  // first.
  for (size_t i = args.size(); i-- > 0;) {
    if (!pop(args[i])) {
      char inner[160];
      // The message is copied out first because snprintf may not read from the buffer it is
      // writing.
      std::snprintf(inner, sizeof inner, "%s", why);
      std::snprintf(why, whySize, "argument %u: %s", unsigned(i + 1), inner);
      return false;
    }
  }
  if (op != OP_invokestatic && op != OP_invokedynamic) {
    VType receiver;
    if (!pop1(&receiver)) return false;
    if (init) {
      if (vtag(receiver) == VT_UNINIT) {
        // An uninitialized type records the pc of its new; that pc must be an instruction start
        // holding new, whose class constant has to name the same class as the <init>.
        uint32_t at = vdata(receiver);
        if (at >= ci.length || !starts[at] || ci.bytecode[at] != OP_new_)
          return fail("uninitialized object does not come from new");
        std::string made = classConstantName(cls, loadBE16(ci.bytecode + at + 1));
        if (made != owner) return fail("<init> of another class than the new object's");
        // initialise gets the uninitialized type and the reference to the new object's class that
        // it becomes.
        initialise(receiver, n.ref(made));
      } else if (vtag(receiver) == VT_UNINIT_THIS) {
        // In a constructor, the super call, or a call to another constructor of the same class,
        // marks the frame's `this` as initialized.
        if (owner != thisName && owner != superName) return fail("<init> of a class other than this or its superclass");
        initialise(receiver, vtype(VT_REF, thisId));
        cur.thisInit = true;
      } else {
        return failType("<init> called on an initialized object", receiver);
      }
    } else if (op == OP_invokeinterface) {
      // An interface call accepts a receiver of any reference type.
      if (!isReference(receiver)) return failType("receiver is not a reference", receiver);
    } else {
      // invokespecial, other than for <init>, wants a receiver of this class; invokevirtual wants
      // one of the method's class.
      uint32_t want = op == OP_invokespecial ? thisId : n.intern(owner);
      if (!isReference(receiver) || !referenceAssignable(n, receiver, want)) {
        std::snprintf(why, whySize, "receiver is not a %.120s (found %.120s) at %u", n.name(want).c_str(),
                      typeText(n, receiver).c_str(), pc);
        return false;
      }
    }
  }
  return isVoid ? true : push(result);
}

bool VerifyEngine::step(bool* ends) {
  const uint8_t* code = ci.bytecode;
  // step handles the instruction at `pc` against the current frame; `*ends` tells the caller that
  // control does not fall through to the next instruction.
  const uint8_t op = code[pc];
  *ends = false;
  const char *in, *out;
  if (primitiveEffect(op, &in, &out)) {
    if (!popLetters(in)) return false;
    return !*out || push(letterType(*out));
  }
  // The 16-bit offset is signed and relative to the instruction's own pc: at pc 10, 0xFFF6 is -10
  // and branches to 0.
  auto branch16 = [&] { return branch(uint32_t(int64_t(pc) + int16_t(loadBE16(code + pc + 1)))); };
  switch (op) {
    case OP_aconst_null: return push(vtype(VT_NULL));
    case OP_ldc: case OP_ldc_w: {
      uint32_t index = op == OP_ldc ? code[pc + 1] : loadBE16(code + pc + 1);
      // The tags are class-file constant kinds: 3 Integer, 4 Float, 8 String, 7 Class.
      switch (cpTag(cls, index)) {
        case 3: return push(vtype(VT_INT));
        case 4: return push(vtype(VT_FLOAT));
        case 8: return push(vtype(VT_REF, n.string));
        case 7: case 0: return push(vtype(VT_REF, n.classClass));
        default: return fail("bad constant for ldc");
      }
    }
    case OP_ldc2_w:
      // Any constant other than a long (tag 5) is taken to be a double.
      return push(cpTag(cls, loadBE16(code + pc + 1)) == 5 ? vtype(VT_LONG) : vtype(VT_DOUBLE));
    case OP_iload: case OP_lload: case OP_fload: case OP_dload: case OP_aload:
      return load(code[pc + 1], kindType(n, op - OP_iload));
    case OP_istore: case OP_lstore: case OP_fstore: case OP_dstore: case OP_astore: {
      VType want = kindType(n, op - OP_istore);
      // astore keeps the exact type popped, so it can also hold null, uninitialized objects and
      // jsr return addresses, which the other stores cannot.
      if (op == OP_astore) {
        VType t;
        if (!pop1(&t)) return false;
        VTag g = vtag(t);
        if (g != VT_REF && g != VT_NULL && g != VT_UNINIT && g != VT_UNINIT_THIS && g != VT_RETADDR)
          return failType("expected a reference", t);
        return store(code[pc + 1], t);
      }
      return pop(want) && store(code[pc + 1], want);
    }
    case OP_wide: {
      // wide is followed by the opcode it widens and a 16-bit local index.
      uint8_t sub = code[pc + 1];
      uint32_t index = loadBE16(code + pc + 2);
      if (sub == OP_iinc) {
        return localIsInt(index);
      }
      if (sub >= OP_iload && sub <= OP_aload) return load(index, kindType(n, sub - OP_iload));
      if (sub >= OP_istore && sub <= OP_astore) {
        if (sub == OP_astore) {
          VType t;
          if (!pop1(&t)) return false;
          VTag g = vtag(t);
          if (g != VT_REF && g != VT_NULL && g != VT_UNINIT && g != VT_UNINIT_THIS && g != VT_RETADDR)
            return failType("expected a reference", t);
          return store(index, t);
        }
        VType want = kindType(n, sub - OP_istore);
        return pop(want) && store(index, want);
      }
      if (sub == OP_ret) {
        // A local beyond the frame reads as top, which fails the return-address check.
        VType t = index < cur.locals.size() ? cur.locals[index] : vtype(VT_TOP);
        if (vtag(t) != VT_RETADDR) return failType("ret without a return address", t);
        *ends = true;
        // `ret` continues at every return point recorded for the subroutine named by the return
        // address.
        for (uint32_t r : returnPoints[vdata(t)])
          if (!branch(r)) return false;
        return true;
      }
      return true;  // a prefix before another opcode is ignored
    }
    case OP_iload_0: case OP_iload_1: case OP_iload_2: case OP_iload_3:
    case OP_lload_0: case OP_lload_1: case OP_lload_2: case OP_lload_3:
    case OP_fload_0: case OP_fload_1: case OP_fload_2: case OP_fload_3:
    case OP_dload_0: case OP_dload_1: case OP_dload_2: case OP_dload_3:
    case OP_aload_0: case OP_aload_1: case OP_aload_2: case OP_aload_3: {
      // These 20 opcodes run five kinds of four slots each: aload_2 gives k 18, so slot 2 with
      // kind 4, a reference.
      int k = op - OP_iload_0;
      return load(uint32_t(k % 4), kindType(n, k / 4));
    }
    case OP_istore_0: case OP_istore_1: case OP_istore_2: case OP_istore_3:
    case OP_lstore_0: case OP_lstore_1: case OP_lstore_2: case OP_lstore_3:
    case OP_fstore_0: case OP_fstore_1: case OP_fstore_2: case OP_fstore_3:
    case OP_dstore_0: case OP_dstore_1: case OP_dstore_2: case OP_dstore_3:
    case OP_astore_0: case OP_astore_1: case OP_astore_2: case OP_astore_3: {
      int k = op - OP_istore_0;
      // A kind of 4 marks astore_0 to astore_3, which take the same path as astore.
      if (k / 4 == 4) {
        VType t;
        if (!pop1(&t)) return false;
        VTag g = vtag(t);
        if (g != VT_REF && g != VT_NULL && g != VT_UNINIT && g != VT_UNINIT_THIS && g != VT_RETADDR)
          return failType("expected a reference", t);
        return store(uint32_t(k % 4), t);
      }
      VType want = kindType(n, k / 4);
      return pop(want) && store(uint32_t(k % 4), want);
    }
    case OP_iaload: return arrayLoad("I", vtype(VT_INT));
    case OP_laload: return arrayLoad("J", vtype(VT_LONG));
    case OP_faload: return arrayLoad("F", vtype(VT_FLOAT));
    case OP_daload: return arrayLoad("D", vtype(VT_DOUBLE));
    // An empty letter list makes arrayLoad and arrayStore take their reference path.
    case OP_aaload: return arrayLoad("", vtype(VT_REF, n.object));
    case OP_baload: return arrayLoad("BZ", vtype(VT_INT));
    case OP_caload: return arrayLoad("C", vtype(VT_INT));
    case OP_saload: return arrayLoad("S", vtype(VT_INT));
    case OP_iastore: return arrayStore("I", vtype(VT_INT));
    case OP_lastore: return arrayStore("J", vtype(VT_LONG));
    case OP_fastore: return arrayStore("F", vtype(VT_FLOAT));
    case OP_dastore: return arrayStore("D", vtype(VT_DOUBLE));
    case OP_aastore: return arrayStore("", vtype(VT_REF, n.object));
    case OP_bastore: return arrayStore("BZ", vtype(VT_INT));
    case OP_castore: return arrayStore("C", vtype(VT_INT));
    case OP_sastore: return arrayStore("S", vtype(VT_INT));
    case OP_pop: case OP_pop2: case OP_dup: case OP_dup_x1: case OP_dup_x2: case OP_dup2: case OP_dup2_x1:
    case OP_dup2_x2: case OP_swap:
      return stackOp(op);
    case OP_iinc: return localIsInt(code[pc + 1]);
    case OP_ifeq: case OP_ifne: case OP_iflt: case OP_ifge: case OP_ifgt: case OP_ifle:
      return pop(vtype(VT_INT)) && branch16();
    case OP_if_icmpeq: case OP_if_icmpne: case OP_if_icmplt: case OP_if_icmpge: case OP_if_icmpgt:
    case OP_if_icmple:
      // Both operands must be ints; their order does not matter for the check.
      return pop(vtype(VT_INT)) && pop(vtype(VT_INT)) && branch16();
    case OP_if_acmpeq: case OP_if_acmpne: {
      VType a, b;
      return popRef(&a) && popRef(&b) && branch16();
    }
    case OP_ifnull: case OP_ifnonnull: {
      VType a;
      return popRef(&a) && branch16();
    }
    case OP_goto_: *ends = true; return branch16();
    case OP_goto_w: *ends = true; return branch(uint32_t(int64_t(pc) + int32_t(loadBE32(code + pc + 1))));
    case OP_jsr: case OP_jsr_w: {
      // A return-address type records the subroutine's start, which indexes returnPoints when ret
      // is reached.
      uint32_t target = op == OP_jsr ? uint32_t(int64_t(pc) + int16_t(loadBE16(code + pc + 1)))
                                     : uint32_t(int64_t(pc) + int32_t(loadBE32(code + pc + 1)));
      *ends = true;  // the instruction after it is reached through ret
      if (!push(vtype(VT_RETADDR, target))) return false;
      return branch(target);
    }
    case OP_ret: {
      // Unlike the wide form, this ret reads the local without checking the index against the
      // frame's size.
      VType t = cur.locals[code[pc + 1]];
      if (vtag(t) != VT_RETADDR) return failType("ret without a return address", t);
      *ends = true;
      for (uint32_t r : returnPoints[vdata(t)])
        if (!branch(r)) return false;
      return true;
    }
    case OP_tableswitch: case OP_lookupswitch: {
      if (!pop(vtype(VT_INT))) return false;
      *ends = true;
      // The operands start at the first multiple of 4 after the opcode: at pc 5, `at` is 8, and at
      // pc 4 it is also 8.
      uint32_t at = (pc + 4) & ~3u;
      if (!branch(uint32_t(int64_t(pc) + int32_t(loadBE32(code + at))))) return false;
      if (op == OP_tableswitch) {
        // A tableswitch is default, low, high, then high - low + 1 offsets from at + 12; low 3 and
        // high 5 give three targets.
        int64_t low = int32_t(loadBE32(code + at + 4)), high = int32_t(loadBE32(code + at + 8));
        for (int64_t i = 0; i <= high - low; i++)
          if (!branch(uint32_t(int64_t(pc) + int32_t(loadBE32(code + at + 12 + 4 * i))))) return false;
      } else {
        // A lookupswitch is default, a pair count, then match/offset pairs from at + 8; each
        // offset is the second word of its pair.
        int64_t pairs = int32_t(loadBE32(code + at + 4));
        for (int64_t i = 0; i < pairs; i++)
          if (!branch(uint32_t(int64_t(pc) + int32_t(loadBE32(code + at + 12 + 8 * i))))) return false;
      }
      return true;
    }
    case OP_ireturn: case OP_lreturn: case OP_freturn: case OP_dreturn: case OP_areturn: case OP_return_: {
      *ends = true;
      if (op == OP_return_) {
        if (!returnsVoid) return fail("return without a value");
        if (isInit && !cur.thisInit) return fail("constructor returns before its super call");
        return true;
      }
      if (returnsVoid) return fail("value returned from a void method");
      // ireturn to dreturn must equal the method's result type exactly; areturn pops a value of
      // the declared reference type.
      VType want = op == OP_areturn ? returnType : kindType(n, op - OP_ireturn);
      if (op == OP_areturn && vtag(returnType) != VT_REF) return fail("areturn from a method without a reference result");
      if (op != OP_areturn && want != returnType) return fail("return of the wrong kind");
      return pop(want);
    }
    case OP_getstatic: case OP_putstatic: case OP_getfield: case OP_putfield:
      return field(op, loadBE16(code + pc + 1));
    case OP_invokevirtual: case OP_invokespecial: case OP_invokestatic: case OP_invokeinterface:
    case OP_invokedynamic:
      return invoke(op, loadBE16(code + pc + 1));
    case OP_new_: {
      std::string name = classConstantName(cls, loadBE16(code + pc + 1));
      if (name.empty() || name[0] == '[') return fail("new of an array class");
      // An uninitialized object's type is keyed by the pc of its new, so running the same new
      // again while its first object is still uninitialized would mix up the two.
      VType made = vtype(VT_UNINIT, pc);
      for (VType t : cur.stack)
        if (t == made) return fail("uninitialized object of this new is still on the stack");
      // localsVersion is incremented before the locals are rewritten; locals holding an earlier
      // object from this new become unusable top.
      localsVersion++;
      for (VType& t : cur.locals)
        if (t == made) t = vtype(VT_TOP);
      return push(made);
    }
    case OP_newarray: {
      // newarray's type codes 4 to 11 select a letter here: 4 gives "[Z" and 10 gives "[I".
      static const char kLetters[] = "ZCFDBSIJ";
      uint8_t t = code[pc + 1];
      if (t < 4 || t > 11) return fail("bad array type");
      return pop(vtype(VT_INT)) && push(n.ref(std::string("[") + kLetters[t - 4]));
    }
    case OP_anewarray: {
      std::string name = classConstantName(cls, loadBE16(code + pc + 1));
      if (name.empty()) return fail("bad class constant");
      // "java/lang/String" becomes "[Ljava/lang/String;", while an array class such as "[I" only
      // gets another '[', giving "[[I".
      return pop(vtype(VT_INT)) && push(n.ref("[" + (name[0] == '[' ? name : "L" + name + ";")));
    }
    case OP_multianewarray: {
      std::string name = classConstantName(cls, loadBE16(code + pc + 1));
      uint32_t dims = code[pc + 3];
      uint32_t depth = 0;
      while (depth < name.size() && name[depth] == '[') depth++;
      // The class must have at least `dims` leading '['; "[[[I" with 2 dimensions pops two int
      // counts and pushes "[[[I" itself.
      if (dims == 0 || depth < dims) return fail("multianewarray with more dimensions than its class");
      for (uint32_t i = 0; i < dims; i++)
        if (!pop(vtype(VT_INT))) return false;
      return push(n.ref(name));
    }
    case OP_arraylength: {
      VType a;
      if (!popRef(&a)) return false;
      // A null array passes, since arraylength on null throws when it runs.
      if (vtag(a) == VT_REF && n.name(vdata(a))[0] != '[') return failType("expected an array", a);
      return push(vtype(VT_INT));
    }
    case OP_athrow: {
      *ends = true;
      return pop(vtype(VT_REF, n.throwable));
    }
    case OP_checkcast: case OP_instanceof: {
      VType a;
      if (!popRef(&a)) return false;
      // checkcast replaces the popped type with the named class, whatever that type was;
      // instanceof always gives an int.
      if (op == OP_instanceof) return push(vtype(VT_INT));
      std::string name = classConstantName(cls, loadBE16(code + pc + 1));
      if (name.empty()) return fail("bad class constant");
      return push(n.ref(name));
    }
    case OP_monitorenter: case OP_monitorexit: {
      VType a;
      return popRef(&a);
    }
    default:
      // Opcodes that are not executed end the interpreter
      // with a fatal error when reached; what follows them is not checked.
      *ends = true;
      // `unexecuted` records that the method holds such an opcode.
      unexecuted = true;
      return true;
  }
}
