/* A small interpreter with a switch: a stack machine over an int[] of opcodes
 * with registers and jumps, running a loop that mixes arithmetic and branches.
 * Argument: hundreds of thousands of loop iterations of the guest program
 * (default 40). */
public final class Interp {
    static final int PUSH = 0, LOAD = 1, STORE = 2, ADD = 3, SUB = 4, MUL = 5, MOD = 6,
            DUP = 7, POP = 8, JLT = 9, JMP = 10, JZ = 11, AND = 12, XOR = 13, HALT = 14;

    static int run(int[] code, int[] regs) {
        int[] stack = new int[64];
        int sp = 0;
        int pc = 0;
        for (;;) {
            int op = code[pc++];
            switch (op) {
                case PUSH: stack[sp++] = code[pc++]; break;
                case LOAD: stack[sp++] = regs[code[pc++]]; break;
                case STORE: regs[code[pc++]] = stack[--sp]; break;
                case ADD: sp--; stack[sp - 1] += stack[sp]; break;
                case SUB: sp--; stack[sp - 1] -= stack[sp]; break;
                case MUL: sp--; stack[sp - 1] *= stack[sp]; break;
                case MOD: sp--; stack[sp - 1] %= stack[sp]; break;
                case DUP: stack[sp] = stack[sp - 1]; sp++; break;
                case POP: sp--; break;
                case JLT: {
                    int target = code[pc++];
                    sp -= 2;
                    if (stack[sp] < stack[sp + 1]) {
                        pc = target;
                    }
                    break;
                }
                case JMP: pc = code[pc]; break;
                case JZ: {
                    int target = code[pc++];
                    if (stack[--sp] == 0) {
                        pc = target;
                    }
                    break;
                }
                case AND: sp--; stack[sp - 1] &= stack[sp]; break;
                case XOR: sp--; stack[sp - 1] ^= stack[sp]; break;
                case HALT: return regs[1];
                default: throw new IllegalStateException("bad opcode " + op);
            }
        }
    }

    public static void main(String[] args) {
        int hundredThousands = args.length > 0 ? Integer.parseInt(args[0]) : 40;
        // r0 = i, r1 = acc, r2 = n
        // loop: acc = (acc * 31 + i) % 1000003; if ((i & 7) == 0) acc ^= i; i++; if (i < n) loop
        int[] code = {
            /* 0 */ LOAD, 1, PUSH, 31, MUL, LOAD, 0, ADD, PUSH, 1000003, MOD, STORE, 1,
            /* 13 */ LOAD, 0, PUSH, 7, AND, JZ, 22, JMP, 29,
            /* 22 */ LOAD, 1, LOAD, 0, XOR, STORE, 1,
            /* 29 */ LOAD, 0, PUSH, 1, ADD, DUP, STORE, 0, LOAD, 2, JLT, 0,
            /* 41 */ HALT
        };
        int[] regs = new int[4];
        regs[2] = hundredThousands * 100000;
        int result = run(code, regs);
        System.out.println("interp result " + result + " i " + regs[0]);
    }
}
