// The bytecode check that runs once per class before any of its methods
// first runs (its <clinit> included, so no member reference of the class has
// been resolved yet). For every method with code: each instruction lies
// inside the code with its operands; jump, switch and handler targets are
// instruction starts; local indexes (two slots for long/double) are below
// maxLocals; constant-pool indexes name entries of the kind the instruction
// needs; and a flow pass proves that the operand-stack depth is the same on
// every path into an instruction and never below 0 nor above maxStack.
// Classes of the preloaded pool are built by our own packer from checked
// class files and are not re-checked.
#include "vm/exec/verify.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "vm/classes/class_constants.h"
#include "vm/classes/class_layout.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_table.h"
#include "vm/classes/verify_flow.h"
#include "vm/exec/class_writer.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/frames.h"
#include "vm/exec/opcodes.h"

namespace {

// Collects the state shared by the checks of one method: the class whose constant pool the
// instructions index, the method's code info, and the caller's buffer for the reason of the first
// failure.
struct Check {
  ClassRec* cls;
  CodeInfo ci;
  char* why;
  uint32_t whySize;
  // Writes "what at pc" into the caller's buffer, cut to whySize, and always returns false, so a
  // check can end with `return c.fail(...)` or `ok || c.fail(...)`.
  bool fail(const char* what, uint32_t pc) {
    std::snprintf(why, whySize, "%s at %u", what, pc);
    return false;
  }
};

// Stack effect of an instruction with a fixed effect: false for the ones
// that depend on their operand (fields, invokes, multianewarray, wide).
bool fixedEffect(uint8_t op, int* pop, int* push) {
  *pop = 0;
  *push = 0;
  // Counts are operand-stack words, so a long or double counts as two: ladd pops 4 and pushes 2,
  // and lcmp pops 4 and pushes 1.
  switch (op) {
    case OP_nop: case OP_iinc: case OP_goto_: case OP_goto_w: case OP_ret: case OP_return_: return true;
    case OP_aconst_null: case OP_iconst_m1: case OP_iconst_0: case OP_iconst_1: case OP_iconst_2:
    case OP_iconst_3: case OP_iconst_4: case OP_iconst_5: case OP_fconst_0: case OP_fconst_1: case OP_fconst_2:
    case OP_bipush: case OP_sipush: case OP_ldc: case OP_ldc_w: case OP_iload: case OP_fload: case OP_aload:
    case OP_iload_0: case OP_iload_1: case OP_iload_2: case OP_iload_3: case OP_fload_0: case OP_fload_1:
    case OP_fload_2: case OP_fload_3: case OP_aload_0: case OP_aload_1: case OP_aload_2: case OP_aload_3:
    // jsr and jsr_w push their return address, one word.
    case OP_jsr: case OP_jsr_w: case OP_new_:
      *push = 1; return true;
    case OP_lconst_0: case OP_lconst_1: case OP_dconst_0: case OP_dconst_1: case OP_ldc2_w: case OP_lload:
    case OP_dload: case OP_lload_0: case OP_lload_1: case OP_lload_2: case OP_lload_3: case OP_dload_0:
    case OP_dload_1: case OP_dload_2: case OP_dload_3:
      *push = 2; return true;
    case OP_iaload: case OP_faload: case OP_aaload: case OP_baload: case OP_caload: case OP_saload:
    case OP_iadd: case OP_isub: case OP_imul: case OP_idiv: case OP_irem: case OP_fadd: case OP_fsub:
    case OP_fmul: case OP_fdiv: case OP_frem: case OP_ishl: case OP_ishr: case OP_iushr: case OP_iand:
    case OP_ior: case OP_ixor: case OP_fcmpl: case OP_fcmpg:
      *pop = 2; *push = 1; return true;
    case OP_laload: case OP_daload: *pop = 2; *push = 2; return true;
    case OP_istore: case OP_fstore: case OP_astore: case OP_istore_0: case OP_istore_1: case OP_istore_2:
    case OP_istore_3: case OP_fstore_0: case OP_fstore_1: case OP_fstore_2: case OP_fstore_3: case OP_astore_0:
    case OP_astore_1: case OP_astore_2: case OP_astore_3: case OP_pop: case OP_ifeq: case OP_ifne: case OP_iflt:
    case OP_ifge: case OP_ifgt: case OP_ifle: case OP_tableswitch: case OP_lookupswitch: case OP_ireturn:
    case OP_freturn: case OP_areturn: case OP_athrow: case OP_monitorenter: case OP_monitorexit:
    case OP_ifnull: case OP_ifnonnull:
      *pop = 1; return true;
    case OP_lstore: case OP_dstore: case OP_lstore_0: case OP_lstore_1: case OP_lstore_2: case OP_lstore_3:
    case OP_dstore_0: case OP_dstore_1: case OP_dstore_2: case OP_dstore_3: case OP_pop2: case OP_if_icmpeq:
    case OP_if_icmpne: case OP_if_icmplt: case OP_if_icmpge: case OP_if_icmpgt: case OP_if_icmple:
    case OP_if_acmpeq: case OP_if_acmpne: case OP_lreturn: case OP_dreturn:
      *pop = 2; return true;
    case OP_iastore: case OP_fastore: case OP_aastore: case OP_bastore: case OP_castore: case OP_sastore:
      *pop = 3; return true;
    case OP_lastore: case OP_dastore: *pop = 4; return true;
    case OP_dup: *pop = 1; *push = 2; return true;
    case OP_dup_x1: *pop = 2; *push = 3; return true;
    case OP_dup_x2: *pop = 3; *push = 4; return true;
    case OP_dup2: *pop = 2; *push = 4; return true;
    case OP_dup2_x1: *pop = 3; *push = 5; return true;
    case OP_dup2_x2: *pop = 4; *push = 6; return true;
    case OP_swap: *pop = 2; *push = 2; return true;
    case OP_ladd: case OP_lsub: case OP_lmul: case OP_ldiv: case OP_lrem: case OP_land: case OP_lor:
    case OP_lxor: case OP_dadd: case OP_dsub: case OP_dmul: case OP_ddiv: case OP_drem:
      *pop = 4; *push = 2; return true;
    case OP_ineg: case OP_fneg: case OP_i2f: case OP_f2i: case OP_i2b: case OP_i2c: case OP_i2s:
    case OP_newarray: case OP_anewarray: case OP_arraylength: case OP_checkcast: case OP_instanceof:
      *pop = 1; *push = 1; return true;
    case OP_lneg: case OP_dneg: case OP_l2d: case OP_d2l: *pop = 2; *push = 2; return true;
    case OP_lshl: case OP_lshr: case OP_lushr: *pop = 3; *push = 2; return true;
    case OP_i2l: case OP_i2d: case OP_f2l: case OP_f2d: *pop = 1; *push = 2; return true;
    case OP_l2i: case OP_l2f: case OP_d2i: case OP_d2f: *pop = 2; *push = 1; return true;
    case OP_lcmp: case OP_dcmpl: case OP_dcmpg: *pop = 4; *push = 1; return true;
    // Field access, invokes, multianewarray, wide and unknown opcodes land here with pop and push
    // left at 0, and decode fills them in from their operands.
    default: return false;
  }
}

// Whether constant `index` of a class-file class has one of the tags
// (0 in `tags` also accepts an entry resolved during definition: a class).
bool constantKind(const ClassRec* cls, uint32_t index, std::initializer_list<uint8_t> tags) {
  // Index 0 and indexes at or past cpCount name no entry, so they fail before cpTag reads
  // anything.
  if (index == 0 || index >= cls->cpCount) return false;
  uint8_t tag = cpTag(cls, index);
  for (uint8_t t : tags)
    if (t == tag) return true;
  return false;
}

// Words a descriptor's value takes: 0 for V, 2 for J/D, else 1.
int valueWords(uint8_t c) { return c == 'V' ? 0 : (c == 'J' || c == 'D') ? 2 : 1; }

// A decoded instruction: its stack effect in words, its byte length (1 until decode sets it),
// whether control can fall through to the next instruction, and the absolute offsets of its jump
// targets.
struct Insn {
  int pop = 0, push = 0;
  uint32_t length = 1;
  bool ends = false;        // no fall-through
  std::vector<uint32_t> targets;
};

// Decodes the instruction at pc; false (with a reason) when it is malformed.
bool decode(Check& c, uint32_t pc, Insn* in) {
  const uint8_t* code = c.ci.bytecode;
  const uint32_t len = c.ci.length;
  const uint8_t op = code[pc];
  const uint32_t maxLocals = c.ci.maxLocals;
  // Checked in 64 bits so pc + bytes cannot wrap: with len 10 and pc 8, need(3) gives 11 > 10 and
  // fails.
  auto need = [&](uint32_t bytes) { return uint64_t(pc) + bytes <= len; };
  // A long or double local takes index and index + 1: lload 3 needs maxLocals of at least 5.
  auto local = [&](uint32_t index, uint32_t words) { return uint64_t(index) + words <= maxLocals; };
  // The offset is relative to the opcode's own pc. Only the range is checked here; verifyCode
  // checks later that each target is an instruction start.
  auto branch = [&](int64_t offset) {
    int64_t t = int64_t(pc) + offset;
    if (t < 0 || t >= int64_t(len)) return false;
    in->targets.push_back(uint32_t(t));
    return true;
  };
  uint8_t fixed = opcodeLength(op);
  if (op > OP_jsr_w) {  // not executed: fatal error at run time
    in->ends = true;
    return true;
  }
  if (fixed && !need(fixed)) return c.fail("instruction runs past the end of the code", pc);
  in->length = fixed;
  // The result is ignored. fixedEffect zeroes pop and push first, so instructions whose effect
  // depends on their operands start from 0 and their case below sets it.
  fixedEffect(op, &in->pop, &in->push);
  // The switch and wide cases below replace the length with the extent they read from the code.
  switch (op) {
    case OP_iload: case OP_fload: case OP_aload: case OP_istore: case OP_fstore: case OP_astore: case OP_ret:
      if (!local(code[pc + 1], 1)) return c.fail("local out of range", pc);
      if (op == OP_ret) in->ends = true;
      return true;
    case OP_lload: case OP_dload: case OP_lstore: case OP_dstore:
      return local(code[pc + 1], 2) || c.fail("local out of range", pc);
    case OP_iinc: return local(code[pc + 1], 1) || c.fail("local out of range", pc);
    case OP_iload_0: case OP_iload_1: case OP_iload_2: case OP_iload_3:
      return local(op - OP_iload_0, 1) || c.fail("local out of range", pc);
    case OP_fload_0: case OP_fload_1: case OP_fload_2: case OP_fload_3:
      return local(op - OP_fload_0, 1) || c.fail("local out of range", pc);
    case OP_aload_0: case OP_aload_1: case OP_aload_2: case OP_aload_3:
      return local(op - OP_aload_0, 1) || c.fail("local out of range", pc);
    case OP_istore_0: case OP_istore_1: case OP_istore_2: case OP_istore_3:
      return local(op - OP_istore_0, 1) || c.fail("local out of range", pc);
    case OP_fstore_0: case OP_fstore_1: case OP_fstore_2: case OP_fstore_3:
      return local(op - OP_fstore_0, 1) || c.fail("local out of range", pc);
    case OP_astore_0: case OP_astore_1: case OP_astore_2: case OP_astore_3:
      return local(op - OP_astore_0, 1) || c.fail("local out of range", pc);
    case OP_lload_0: case OP_lload_1: case OP_lload_2: case OP_lload_3:
      return local(op - OP_lload_0, 2) || c.fail("local out of range", pc);
    case OP_dload_0: case OP_dload_1: case OP_dload_2: case OP_dload_3:
      return local(op - OP_dload_0, 2) || c.fail("local out of range", pc);
    case OP_lstore_0: case OP_lstore_1: case OP_lstore_2: case OP_lstore_3:
      return local(op - OP_lstore_0, 2) || c.fail("local out of range", pc);
    case OP_dstore_0: case OP_dstore_1: case OP_dstore_2: case OP_dstore_3:
      return local(op - OP_dstore_0, 2) || c.fail("local out of range", pc);
    case OP_ldc:
      // Tags 3, 4, 7 and 8 are the class-file Integer, Float, Class and String entries. 0 is the
      // class entry already resolved during definition.
      return constantKind(c.cls, code[pc + 1], {3, 4, 7, 8, 0}) || c.fail("bad constant for ldc", pc);
    case OP_ldc_w:
      return constantKind(c.cls, loadBE16(code + pc + 1), {3, 4, 7, 8, 0}) || c.fail("bad constant for ldc", pc);
    case OP_ldc2_w:
      // Tags 5 and 6 are Long and Double, the only two-word constants.
      return constantKind(c.cls, loadBE16(code + pc + 1), {5, 6}) || c.fail("bad constant for ldc2_w", pc);
    case OP_new_: case OP_anewarray: case OP_checkcast: case OP_instanceof:
      return constantKind(c.cls, loadBE16(code + pc + 1), {7, 0}) || c.fail("bad class constant", pc);
    case OP_multianewarray:
      if (!constantKind(c.cls, loadBE16(code + pc + 1), {7, 0})) return c.fail("bad class constant", pc);
      // The dimension count is also the number of int words popped.
      if (code[pc + 3] == 0) return c.fail("no dimensions", pc);
      in->pop = code[pc + 3];
      in->push = 1;
      return true;
    case OP_newarray:
      // The array type codes 4 to 11 run from boolean to long in the class-file encoding.
      return (code[pc + 1] >= 4 && code[pc + 1] <= 11) || c.fail("bad array type", pc);
    case OP_getstatic: case OP_putstatic: case OP_getfield: case OP_putfield: {
      uint32_t index = loadBE16(code + pc + 1);
      const uint8_t *name, *desc;
      uint32_t nl, dl;
      // Tag 9 is a Fieldref. An empty descriptor is rejected so that desc[0] can be read.
      if (!constantKind(c.cls, index, {9}) || !memberNameAndType(c.cls, index, &name, &nl, &desc, &dl) || dl == 0)
        return c.fail("bad field constant", pc);
      int w = valueWords(desc[0]);
      if (w == 0) return c.fail("bad field descriptor", pc);
      if (op == OP_getstatic) in->push = w;
      else if (op == OP_putstatic) in->pop = w;
      else if (op == OP_getfield) in->pop = 1, in->push = w;
      else in->pop = 1 + w;
      return true;
    }
    case OP_invokevirtual: case OP_invokespecial: case OP_invokestatic: case OP_invokeinterface: {
      uint32_t index = loadBE16(code + pc + 1);
      const uint8_t *name, *desc;
      uint32_t nl, dl;
      // invokeinterface needs an InterfaceMethodref (11). The other invokes take a Methodref (10)
      // or an InterfaceMethodref.
      bool kind = op == OP_invokeinterface ? constantKind(c.cls, index, {11}) : constantKind(c.cls, index, {10, 11});
      if (!kind || !memberNameAndType(c.cls, index, &name, &nl, &desc, &dl)) return c.fail("bad method constant", pc);
      int words = 0;
      uint16_t mask = 0;
      if (parseDescriptorShape(desc, dl, &words, &mask) != SHAPE_OK) return c.fail("bad method descriptor", pc);
      const uint8_t* close = static_cast<const uint8_t*>(std::memchr(desc, ')', dl));
      // Makes sure a return-type character follows ')', since close[1] is read for the push count.
      if (!close || close + 1 >= desc + dl) return c.fail("bad method descriptor", pc);
      // Non-static calls also pop the receiver. For example, an invokevirtual of (JI)V pops 2 + 1
      // + 1 = 4 words and pushes 0.
      in->pop = words + (op == OP_invokestatic ? 0 : 1);
      in->push = valueWords(close[1]);
      return true;
    }
    case OP_invokedynamic: {
      // An InvokeDynamic entry and two zero bytes; its bootstrap arguments
      // are checked when the site links.
      uint32_t index = loadBE16(code + pc + 1);
      const uint8_t *name, *desc;
      uint32_t nl, dl;
      if (!constantKind(c.cls, index, {18}) || !memberNameAndType(c.cls, index, &name, &nl, &desc, &dl))
        return c.fail("bad invokedynamic constant", pc);
      // The class-file format requires both bytes after the index of invokedynamic to be zero.
      if (code[pc + 3] != 0 || code[pc + 4] != 0) return c.fail("invokedynamic operand bytes are not zero", pc);
      // A call-site name may not look like a special method name such as <init>.
      if (nl > 0 && name[0] == '<') return c.fail("bad invokedynamic name", pc);
      // (a site may take more words than a method: a long concatenation)
      std::vector<std::string> args;
      std::string ret;
      if (!splitMethodDescriptor(std::string_view(reinterpret_cast<const char*>(desc), dl), &args, &ret))
        return c.fail("bad method descriptor", pc);
      // Uses the descriptor splitter here rather than parseDescriptorShape, which the comment
      // above ties to the limit on method words.
      in->pop = argWords(args);
      in->push = typeWords(ret);
      return true;
    }
    case OP_ifeq: case OP_ifne: case OP_iflt: case OP_ifge: case OP_ifgt: case OP_ifle: case OP_if_icmpeq:
    case OP_if_icmpne: case OP_if_icmplt: case OP_if_icmpge: case OP_if_icmpgt: case OP_if_icmple:
    case OP_if_acmpeq: case OP_if_acmpne: case OP_ifnull: case OP_ifnonnull: case OP_jsr:
      return branch(int16_t(loadBE16(code + pc + 1))) || c.fail("jump outside the code", pc);
    case OP_goto_:
      in->ends = true;
      return branch(int16_t(loadBE16(code + pc + 1))) || c.fail("jump outside the code", pc);
    case OP_goto_w:
      in->ends = true;
      return branch(int32_t(loadBE32(code + pc + 1))) || c.fail("jump outside the code", pc);
    case OP_jsr_w:
      return branch(int32_t(loadBE32(code + pc + 1))) || c.fail("jump outside the code", pc);
    case OP_ireturn: case OP_lreturn: case OP_freturn: case OP_dreturn: case OP_areturn: case OP_return_:
    case OP_athrow:
      in->ends = true;
      return true;
    case OP_tableswitch: case OP_lookupswitch: {
      // Switch operands start at the first 4-aligned offset after the opcode. With the opcode at
      // pc 5, (5 + 4) & ~3 = 8, so bytes 6 and 7 are padding and the default offset is at 8.
      uint32_t p = (pc + 4) & ~3u;
      // The default offset plus one more word (low for tableswitch, npairs for lookupswitch) must
      // fit before anything else is read.
      if (uint64_t(p) + 8 > len) return c.fail("switch runs past the end of the code", pc);
      in->ends = true;
      if (!branch(int32_t(loadBE32(code + p)))) return c.fail("jump outside the code", pc);
      if (op == OP_tableswitch) {
        if (uint64_t(p) + 12 > len) return c.fail("switch runs past the end of the code", pc);
        int64_t low = int32_t(loadBE32(code + p + 4)), high = int32_t(loadBE32(code + p + 8));
        if (high < low) return c.fail("bad switch range", pc);
        // One 4-byte offset per case. With low 1 and high 3 the table ends at p + 12 + 12 = p +
        // 24. The subtraction is done in 64 bits, so extreme bounds cannot overflow.
        uint64_t end = uint64_t(p) + 12 + 4 * uint64_t(high - low + 1);
        if (end > len) return c.fail("switch runs past the end of the code", pc);
        for (int64_t i = 0; i <= high - low; i++)
          if (!branch(int32_t(loadBE32(code + p + 12 + 4 * i)))) return c.fail("jump outside the code", pc);
        in->length = uint32_t(end - pc);
      } else {
        // A negative pair count is taken as no pairs.
        int64_t n = int32_t(loadBE32(code + p + 4));
        if (n < 0) n = 0;
        // Each pair is 8 bytes, a match word and then an offset, so the offset of pair i is at p +
        // 12 + 8 * i.
        uint64_t end = uint64_t(p) + 8 + 8 * uint64_t(n);
        if (end > len) return c.fail("switch runs past the end of the code", pc);
        for (int64_t i = 0; i < n; i++)
          if (!branch(int32_t(loadBE32(code + p + 12 + 8 * i)))) return c.fail("jump outside the code", pc);
        in->length = uint32_t(end - pc);
      }
      return true;
    }
    case OP_wide: {
      if (!need(2)) return c.fail("instruction runs past the end of the code", pc);
      uint8_t sub = code[pc + 1];
      int words = 1;
      switch (sub) {
        // Long and double forms take two local slots and share the rest of the checks.
        case OP_lload: case OP_dload: case OP_lstore: case OP_dstore: words = 2; [[fallthrough]];
        case OP_iload: case OP_fload: case OP_aload: case OP_istore: case OP_fstore: case OP_astore: case OP_ret:
        case OP_iinc: {
          // wide iinc is opcode, sub-opcode, a 16-bit index and a 16-bit increment, 6 bytes in
          // all. The other wide forms have no increment and take 4.
          uint32_t l = sub == OP_iinc ? 6 : 4;
          if (!need(l)) return c.fail("instruction runs past the end of the code", pc);
          if (!local(loadBE16(code + pc + 2), uint32_t(words))) return c.fail("local out of range", pc);
          // The widened instruction has the stack effect of its plain form. wide itself has none
          // in fixedEffect.
          fixedEffect(sub, &in->pop, &in->push);
          in->length = l;
          in->ends = sub == OP_ret;
          return true;
        }
        default:
          // The next instruction start is the opcode that follows, which is decoded on its own.
          in->length = 1;  // the prefix is ignored before other opcodes
          return true;
      }
    }
    default:
      return true;
  }
}

}  // namespace

bool verifyCode(MethodRec* m, ClassRec* cls, char* why, uint32_t whySize) {
  Check c{cls, codeInfo(m), why, whySize};
  // Clears the reason so that a passing method leaves an empty string.
  why[0] = 0;
  // A method without bytecode has nothing to check.
  if (!c.ci.bytecode) return true;
  const uint32_t len = c.ci.length;
  if (len == 0) return c.fail("empty code", 0);
  // Argument words plus the receiver for instance methods. An instance method taking (JI) needs
  // maxLocals of at least 4.
  int params = shapeArgWords(methodShape(m)) + ((methodFlags(m) & ACC_STATIC) ? 0 : 1);
  if (params > c.ci.maxLocals) return c.fail("arguments do not fit the locals", 0);

  // Pass 1: instruction starts and operands.
  std::vector<Insn> insns(len);
  std::vector<uint8_t> start(len, 0);
  // Decoding in order finds every instruction start. The first malformed instruction stops the
  // check with its reason.
  for (uint32_t pc = 0; pc < len;) {
    start[pc] = 1;
    if (!decode(c, pc, &insns[pc])) return false;
    pc += insns[pc].length;
  }
  // Run as a separate loop because backward and forward targets can only be judged once every
  // start is marked.
  for (uint32_t pc = 0; pc < len; pc++) {
    if (!start[pc]) continue;
    for (uint32_t t : insns[pc].targets)
      if (!start[t]) return c.fail("jump into an instruction", pc);
    // The next instruction would begin at or past the end. With len 5, an iadd at 4 would fall
    // through to 5 and fail, while a return at 4 passes.
    if (!insns[pc].ends && pc + insns[pc].length >= len) return c.fail("code falls off its end", pc);
  }

  // Pass 2: operand-stack depths.
  std::vector<int32_t> depth(len, -1);
  std::vector<uint32_t> work;
  // The first path to reach pc records its depth and queues it. Any later path must bring the same
  // depth, and a mismatch is blamed on the instruction it came from.
  auto reach = [&](uint32_t pc, int32_t d, uint32_t from) {
    if (depth[pc] == -1) {
      depth[pc] = d;
      work.push_back(pc);
      return true;
    }
    return depth[pc] == d || c.fail("stack depth differs between paths", from);
  };
  // The method is entered with an empty operand stack.
  if (!reach(0, 0, 0)) return false;
  uint32_t handlerCount = 0;
  {
    // Handlers start with the exception as the only operand.
    const bool pooled = (methodFlags(m) & METHOD_POOLED) != 0;
    // Pooled methods keep their handler table right after the code: a big-endian count, then
    // 8-byte entries of little-endian words. Class-file methods keep four uint16 words per entry
    // in extra. Each entry is start, end, handler and catch type.
    const uint8_t* pt = pooled ? c.ci.bytecode + len + 2 : nullptr;
    const uint16_t* nt = (!pooled && m->extra) ? m->extra->handlers : nullptr;
    handlerCount = pooled ? loadBE16(c.ci.bytecode + len) : (m->extra ? m->extra->handlerCount : 0);
    for (uint32_t i = 0; i < handlerCount; i++) {
      uint32_t e[4];
      for (int k = 0; k < 4; k++) e[k] = pt ? loadLE16(pt + 8 * i + 2 * k) : nt[4 * i + k];
      // The covered range must be non-empty and inside the code, and its start, its end (unless it
      // is the code length) and the handler must all be instruction starts.
      if (e[0] >= len || e[1] > len || e[0] >= e[1] || e[2] >= len || !start[e[0]] || !start[e[2]] ||
          (e[1] < len && !start[e[1]]))
        return c.fail("bad exception handler", e[2]);
      // Catch type 0 catches everything. Any other value must be a class constant.
      if (e[3] && !constantKind(cls, e[3], {7, 0})) return c.fail("bad catch type", e[2]);
      if (!reach(e[2], 1, e[2])) return false;
    }
  }
  // Any handler needs one stack word for the exception it receives.
  if (c.ci.maxStack < 1 && handlerCount) return c.fail("no room for the exception", 0);
  // Each instruction is queued at most once, on its first reach, so this loop ends after at most
  // len rounds.
  while (!work.empty()) {
    uint32_t pc = work.back();
    work.pop_back();
    const Insn& in = insns[pc];
    int32_t d = depth[pc];
    // For example, iadd reached with depth 1 pops 2 and fails here.
    if (d < in.pop) return c.fail("operand stack underflow", pc);
    int32_t after = d - in.pop + in.push;
    if (after > c.ci.maxStack) return c.fail("operand stack overflow", pc);
    uint8_t op = c.ci.bytecode[pc];
    for (uint32_t t : in.targets) {
      // A subroutine call leaves the return address on the callee's side only.
      int32_t td = (op == OP_jsr || op == OP_jsr_w) ? after : after;
      if (!reach(t, td, pc)) return false;
    }
    if (!in.ends) {
      // Falling through after jsr resumes at the depth before the call, without the pushed return
      // address.
      int32_t next = (op == OP_jsr || op == OP_jsr_w) ? d : after;
      if (!reach(pc + in.length, next, pc)) return false;
    }
  }
  return true;
}

// Runs the depth check first. The type check runs only when that passes, with its own VerifyNames
// for this one method.
bool verifyMethodTypes(MethodRec* m, ClassRec* cls, char* why, uint32_t whySize) {
  VerifyNames names;
  return verifyCode(m, cls, why, whySize) && typeCheckMethod(cls, m, names, why, whySize);
}

// Stops at the first failing method and throws VerifyError. The class is marked verified only when
// every method with code passes.
bool verifyClassMethods(ClassRec* cls) {
  char why[320];
  VerifyNames names;  // shared by the methods of the class: class shapes are looked up once
  for (uint32_t j = 0; j < cls->methodCount; j++) {
    MethodRec* each = ownMethodAt(cls, j);
    // Methods without code are left out.
    if (!(methodFlags(each) & METHOD_HAS_CODE)) continue;
    if (!verifyCode(each, cls, why, sizeof why) || !typeCheckMethod(cls, each, names, why, sizeof why)) {
      uint32_t n, mn;
      const uint8_t* name = className(cls, &n);
      const uint8_t* mname = cpUtf8(cls, methodNameIndex(each), &mn);
      char msg[700];
      // Names are printed with %.* because their bytes are not NUL-terminated. The message takes
      // the form class.method - reason, cut to fit msg.
      std::snprintf(msg, sizeof msg, "%.*s.%.*s - %s", int(n), reinterpret_cast<const char*>(name), int(mn),
                    reinterpret_cast<const char*>(mname), why);
      throwByName("java/lang/VerifyError", msg);
      return false;
    }
  }
  // Set only after the loop, so a class with any failing method is never marked verified.
  cls->classFlags |= CLASSFLAG_VERIFIED;
  return true;
}
