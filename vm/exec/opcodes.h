// The instruction set in one table: OPCODE(name, value, length) generates the
// opcode enum, the interpreter's dispatch table and the names used in error
// texts. `length` is the instruction's size in bytes (0: variable — wide,
// tableswitch, lookupswitch). Opcodes missing from the table
// (202-255) are not executed.
#pragma once
#include <cstdint>

// Each OPCODE(name, value, length) entry feeds every expansion, so adding or changing an
// instruction means editing only this list, and each macro passed in must take exactly these three
// parameters. The value is the instruction's opcode byte, and the entries run in ascending order
// from 0 to 201 with no gaps. The length counts the opcode byte itself. For example, sipush is 3
// (the opcode plus a two-byte value), and invokeinterface is 5 (the opcode, two index bytes, a
// count byte and a zero byte). The length is 0 where the size depends on the code: tableswitch and
// lookupswitch pad to a four-byte boundary before their operands, and wide takes 4 or 6 bytes
// depending on the opcode it modifies. goto, return and new are C++ keywords, so those entries
// carry a trailing underscore, which keeps any expansion that uses the bare name valid.
#define ZUB_OPCODES(OPCODE)                                                                               \
  OPCODE(nop, 0, 1)              /* nothing */                                                            \
  OPCODE(aconst_null, 1, 1)      /* push null */                                                          \
  OPCODE(iconst_m1, 2, 1)        /* push -1 */                                                            \
  OPCODE(iconst_0, 3, 1)                                                                                  \
  OPCODE(iconst_1, 4, 1)                                                                                  \
  OPCODE(iconst_2, 5, 1)                                                                                  \
  OPCODE(iconst_3, 6, 1)                                                                                  \
  OPCODE(iconst_4, 7, 1)                                                                                  \
  OPCODE(iconst_5, 8, 1)                                                                                  \
  OPCODE(lconst_0, 9, 1)                                                                                  \
  OPCODE(lconst_1, 10, 1)                                                                                 \
  OPCODE(fconst_0, 11, 1)                                                                                 \
  OPCODE(fconst_1, 12, 1)                                                                                 \
  OPCODE(fconst_2, 13, 1)                                                                                 \
  OPCODE(dconst_0, 14, 1)                                                                                 \
  OPCODE(dconst_1, 15, 1)                                                                                 \
  OPCODE(bipush, 16, 2)          /* push a signed byte */                                                 \
  OPCODE(sipush, 17, 3)          /* push a signed 16-bit value */                                         \
  OPCODE(ldc, 18, 2)             /* push a constant (8-bit index) */                                      \
  OPCODE(ldc_w, 19, 3)           /* push a constant (16-bit index) */                                     \
  OPCODE(ldc2_w, 20, 3)          /* push a long or double constant */                                     \
  OPCODE(iload, 21, 2)                                                                                    \
  OPCODE(lload, 22, 2)                                                                                    \
  OPCODE(fload, 23, 2)                                                                                    \
  OPCODE(dload, 24, 2)                                                                                    \
  OPCODE(aload, 25, 2)                                                                                    \
  OPCODE(iload_0, 26, 1)                                                                                  \
  OPCODE(iload_1, 27, 1)                                                                                  \
  OPCODE(iload_2, 28, 1)                                                                                  \
  OPCODE(iload_3, 29, 1)                                                                                  \
  OPCODE(lload_0, 30, 1)                                                                                  \
  OPCODE(lload_1, 31, 1)                                                                                  \
  OPCODE(lload_2, 32, 1)                                                                                  \
  OPCODE(lload_3, 33, 1)                                                                                  \
  OPCODE(fload_0, 34, 1)                                                                                  \
  OPCODE(fload_1, 35, 1)                                                                                  \
  OPCODE(fload_2, 36, 1)                                                                                  \
  OPCODE(fload_3, 37, 1)                                                                                  \
  OPCODE(dload_0, 38, 1)                                                                                  \
  OPCODE(dload_1, 39, 1)                                                                                  \
  OPCODE(dload_2, 40, 1)                                                                                  \
  OPCODE(dload_3, 41, 1)                                                                                  \
  OPCODE(aload_0, 42, 1)                                                                                  \
  OPCODE(aload_1, 43, 1)                                                                                  \
  OPCODE(aload_2, 44, 1)                                                                                  \
  OPCODE(aload_3, 45, 1)                                                                                  \
  OPCODE(iaload, 46, 1)          /* array loads: null and index checked */                                \
  OPCODE(laload, 47, 1)                                                                                   \
  OPCODE(faload, 48, 1)                                                                                   \
  OPCODE(daload, 49, 1)                                                                                   \
  OPCODE(aaload, 50, 1)                                                                                   \
  OPCODE(baload, 51, 1)                                                                                   \
  OPCODE(caload, 52, 1)                                                                                   \
  OPCODE(saload, 53, 1)                                                                                   \
  OPCODE(istore, 54, 2)                                                                                   \
  OPCODE(lstore, 55, 2)                                                                                   \
  OPCODE(fstore, 56, 2)                                                                                   \
  OPCODE(dstore, 57, 2)                                                                                   \
  OPCODE(astore, 58, 2)                                                                                   \
  OPCODE(istore_0, 59, 1)                                                                                 \
  OPCODE(istore_1, 60, 1)                                                                                 \
  OPCODE(istore_2, 61, 1)                                                                                 \
  OPCODE(istore_3, 62, 1)                                                                                 \
  OPCODE(lstore_0, 63, 1)                                                                                 \
  OPCODE(lstore_1, 64, 1)                                                                                 \
  OPCODE(lstore_2, 65, 1)                                                                                 \
  OPCODE(lstore_3, 66, 1)                                                                                 \
  OPCODE(fstore_0, 67, 1)                                                                                 \
  OPCODE(fstore_1, 68, 1)                                                                                 \
  OPCODE(fstore_2, 69, 1)                                                                                 \
  OPCODE(fstore_3, 70, 1)                                                                                 \
  OPCODE(dstore_0, 71, 1)                                                                                 \
  OPCODE(dstore_1, 72, 1)                                                                                 \
  OPCODE(dstore_2, 73, 1)                                                                                 \
  OPCODE(dstore_3, 74, 1)                                                                                 \
  OPCODE(astore_0, 75, 1)                                                                                 \
  OPCODE(astore_1, 76, 1)                                                                                 \
  OPCODE(astore_2, 77, 1)                                                                                 \
  OPCODE(astore_3, 78, 1)                                                                                 \
  OPCODE(iastore, 79, 1)         /* array stores: null and index checked */                               \
  OPCODE(lastore, 80, 1)                                                                                  \
  OPCODE(fastore, 81, 1)                                                                                  \
  OPCODE(dastore, 82, 1)                                                                                  \
  OPCODE(aastore, 83, 1)         /* plus the store check */                                               \
  OPCODE(bastore, 84, 1)                                                                                  \
  OPCODE(castore, 85, 1)                                                                                  \
  OPCODE(sastore, 86, 1)                                                                                  \
  OPCODE(pop, 87, 1)                                                                                      \
  OPCODE(pop2, 88, 1)                                                                                     \
  OPCODE(dup, 89, 1)                                                                                      \
  OPCODE(dup_x1, 90, 1)                                                                                   \
  OPCODE(dup_x2, 91, 1)                                                                                   \
  OPCODE(dup2, 92, 1)                                                                                     \
  OPCODE(dup2_x1, 93, 1)                                                                                  \
  OPCODE(dup2_x2, 94, 1)                                                                                  \
  OPCODE(swap, 95, 1)                                                                                     \
  OPCODE(iadd, 96, 1)                                                                                     \
  OPCODE(ladd, 97, 1)                                                                                     \
  OPCODE(fadd, 98, 1)                                                                                     \
  OPCODE(dadd, 99, 1)                                                                                     \
  OPCODE(isub, 100, 1)                                                                                    \
  OPCODE(lsub, 101, 1)                                                                                    \
  OPCODE(fsub, 102, 1)                                                                                    \
  OPCODE(dsub, 103, 1)                                                                                    \
  OPCODE(imul, 104, 1)                                                                                    \
  OPCODE(lmul, 105, 1)                                                                                    \
  OPCODE(fmul, 106, 1)                                                                                    \
  OPCODE(dmul, 107, 1)                                                                                    \
  OPCODE(idiv, 108, 1)           /* zero divisor: ArithmeticException */                                  \
  OPCODE(ldiv, 109, 1)                                                                                    \
  OPCODE(fdiv, 110, 1)                                                                                    \
  OPCODE(ddiv, 111, 1)                                                                                    \
  OPCODE(irem, 112, 1)                                                                                    \
  OPCODE(lrem, 113, 1)                                                                                    \
  OPCODE(frem, 114, 1)                                                                                    \
  OPCODE(drem, 115, 1)                                                                                    \
  OPCODE(ineg, 116, 1)                                                                                    \
  OPCODE(lneg, 117, 1)                                                                                    \
  OPCODE(fneg, 118, 1)                                                                                    \
  OPCODE(dneg, 119, 1)                                                                                    \
  OPCODE(ishl, 120, 1)                                                                                    \
  OPCODE(lshl, 121, 1)                                                                                    \
  OPCODE(ishr, 122, 1)                                                                                    \
  OPCODE(lshr, 123, 1)                                                                                    \
  OPCODE(iushr, 124, 1)                                                                                   \
  OPCODE(lushr, 125, 1)                                                                                   \
  OPCODE(iand, 126, 1)                                                                                    \
  OPCODE(land, 127, 1)                                                                                    \
  OPCODE(ior, 128, 1)                                                                                     \
  OPCODE(lor, 129, 1)                                                                                     \
  OPCODE(ixor, 130, 1)                                                                                    \
  OPCODE(lxor, 131, 1)                                                                                    \
  OPCODE(iinc, 132, 3)           /* local += signed byte */                                               \
  OPCODE(i2l, 133, 1)                                                                                     \
  OPCODE(i2f, 134, 1)                                                                                     \
  OPCODE(i2d, 135, 1)                                                                                     \
  OPCODE(l2i, 136, 1)                                                                                     \
  OPCODE(l2f, 137, 1)                                                                                     \
  OPCODE(l2d, 138, 1)                                                                                     \
  OPCODE(f2i, 139, 1)            /* saturating, NaN gives 0 */                                            \
  OPCODE(f2l, 140, 1)                                                                                     \
  OPCODE(f2d, 141, 1)                                                                                     \
  OPCODE(d2i, 142, 1)                                                                                     \
  OPCODE(d2l, 143, 1)                                                                                     \
  OPCODE(d2f, 144, 1)                                                                                     \
  OPCODE(i2b, 145, 1)                                                                                     \
  OPCODE(i2c, 146, 1)                                                                                     \
  OPCODE(i2s, 147, 1)                                                                                     \
  OPCODE(lcmp, 148, 1)                                                                                    \
  OPCODE(fcmpl, 149, 1)          /* fcmpl and fcmpg alike: NaN gives 0 */                                 \
  OPCODE(fcmpg, 150, 1)                                                                                   \
  OPCODE(dcmpl, 151, 1)                                                                                   \
  OPCODE(dcmpg, 152, 1)                                                                                   \
  OPCODE(ifeq, 153, 3)                                                                                    \
  OPCODE(ifne, 154, 3)                                                                                    \
  OPCODE(iflt, 155, 3)                                                                                    \
  OPCODE(ifge, 156, 3)                                                                                    \
  OPCODE(ifgt, 157, 3)                                                                                    \
  OPCODE(ifle, 158, 3)                                                                                    \
  OPCODE(if_icmpeq, 159, 3)                                                                               \
  OPCODE(if_icmpne, 160, 3)                                                                               \
  OPCODE(if_icmplt, 161, 3)                                                                               \
  OPCODE(if_icmpge, 162, 3)                                                                               \
  OPCODE(if_icmpgt, 163, 3)                                                                               \
  OPCODE(if_icmple, 164, 3)                                                                               \
  OPCODE(if_acmpeq, 165, 3)                                                                               \
  OPCODE(if_acmpne, 166, 3)                                                                               \
  OPCODE(goto_, 167, 3)                                                                                   \
  OPCODE(jsr, 168, 3)            /* pushes the offset of the next instruction */                          \
  OPCODE(ret, 169, 2)                                                                                     \
  OPCODE(tableswitch, 170, 0)                                                                             \
  OPCODE(lookupswitch, 171, 0)   /* binary search over the sorted pairs */                                \
  OPCODE(ireturn, 172, 1)                                                                                 \
  OPCODE(lreturn, 173, 1)                                                                                 \
  OPCODE(freturn, 174, 1)                                                                                 \
  OPCODE(dreturn, 175, 1)                                                                                 \
  OPCODE(areturn, 176, 1)                                                                                 \
  OPCODE(return_, 177, 1)                                                                                 \
  OPCODE(getstatic, 178, 3)                                                                               \
  OPCODE(putstatic, 179, 3)                                                                               \
  OPCODE(getfield, 180, 3)                                                                                \
  OPCODE(putfield, 181, 3)                                                                                \
  OPCODE(invokevirtual, 182, 3)                                                                           \
  OPCODE(invokespecial, 183, 3)                                                                           \
  OPCODE(invokestatic, 184, 3)                                                                            \
  OPCODE(invokeinterface, 185, 5)                                                                         \
  OPCODE(invokedynamic, 186, 5)  /* a linked call site: two index bytes, two zero bytes */                 \
  OPCODE(new_, 187, 3)                                                                                    \
  OPCODE(newarray, 188, 2)                                                                                \
  OPCODE(anewarray, 189, 3)                                                                               \
  OPCODE(arraylength, 190, 1)                                                                             \
  OPCODE(athrow, 191, 1)                                                                                  \
  OPCODE(checkcast, 192, 3)                                                                               \
  OPCODE(instanceof, 193, 3)                                                                              \
  OPCODE(monitorenter, 194, 1)   /* no locking: pops one slot */                                          \
  OPCODE(monitorexit, 195, 1)                                                                             \
  OPCODE(wide, 196, 0)                                                                                    \
  OPCODE(multianewarray, 197, 4)                                                                          \
  OPCODE(ifnull, 198, 3)                                                                                  \
  OPCODE(ifnonnull, 199, 3)                                                                               \
  OPCODE(goto_w, 200, 5)                                                                                  \
  OPCODE(jsr_w, 201, 5)

// The underlying type is fixed at uint8_t, so every value in the list must fit in 0 to 255, and a
// bytecode byte converts straight to Opcode. Because the underlying type is fixed, the bytes 202
// to 255 are still valid values of this type even though no enumerator names them. Code that
// switches over an Opcode therefore needs its own path for those bytes.
enum Opcode : uint8_t {
// The length argument is ignored here, and OP_ is pasted onto the name. For example, OPCODE(goto_,
// 167, 3) becomes `OP_goto_ = 167,`; the trailing comma after the last entry is legal in an
// enumerator list. The #undef that follows keeps this helper macro from leaking to any file that
// includes the header.
#define ZUB_OPCODE_ENUM(name, value, length) OP_##name = value,
  // This line expands to one enumerator per table entry, OP_nop = 0 through OP_jsr_w = 201, so
  // each enumerator's value equals the byte that opcodeName and opcodeLength take as their
  // argument.
  ZUB_OPCODES(ZUB_OPCODE_ENUM)
#undef ZUB_OPCODE_ENUM
};

// Name of an opcode for error texts and tracing ("?" for one not executed).
const char* opcodeName(uint8_t op);
// Size of an instruction with a fixed length, 0 for variable-length ones and
// for opcodes that are not executed.
uint8_t opcodeLength(uint8_t op);
