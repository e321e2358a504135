// The data-flow engine of the type checker. Frames (local and stack types)
// are kept only at block leaders: jump and switch targets, handler entries
// and the instructions after subroutine calls. A leader is checked from its
// frame straight through to the end of its block; every successor frame is
// merged into the successor's leader frame, which is queued again when the
// merge changed it. Each instruction's incoming locals also flow into the
// handlers that cover it, with the exception as the only operand.
#include "vm/classes/verify_flow.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "vm/classes/verify_engine.h"
#include "vm/classes/verify_stackmap.h"
#include "vm/exec/opcodes.h"

bool VerifyEngine::setup() {
  const uint32_t len = ci.length;
  const uint8_t* code = ci.bytecode;
  uint32_t nl, dl;
  const uint8_t* name = cpUtf8(cls, methodNameIndex(m), &nl);
  const uint8_t* desc = cpUtf8(cls, methodDescIndex(m), &dl);
  uint32_t cn;
  const uint8_t* own = className(cls, &cn);
  thisName = verifyText(own, cn);
  thisId = n.intern(thisName);
  if (const ClassRec* s = superclassOf(cls)) {
    const uint8_t* sn = className(s, &cn);
    superName = verifyText(sn, cn);
  }
  isInit = namesEqual(name, nl, "<init>");

  // Instruction starts, leaders and subroutine return points.
  starts.assign(len, 0);
  leader.assign(len, -1);
  queued.assign(len, 0);
  std::vector<uint32_t> leaders{0};
  for (uint32_t p = 0; p < len;) {
    starts[p] = 1;
    uint8_t op = code[p];
    uint32_t size = opcodeLength(op);
    auto target16 = [&] { return uint32_t(int64_t(p) + int16_t(loadBE16(code + p + 1))); };
    auto target32 = [&] { return uint32_t(int64_t(p) + int32_t(loadBE32(code + p + 1))); };
    if (op == OP_tableswitch || op == OP_lookupswitch) {
      uint32_t at = (p + 4) & ~3u;
      leaders.push_back(uint32_t(int64_t(p) + int32_t(loadBE32(code + at))));
      if (op == OP_tableswitch) {
        int64_t low = int32_t(loadBE32(code + at + 4)), high = int32_t(loadBE32(code + at + 8));
        for (int64_t i = 0; i <= high - low; i++)
          leaders.push_back(uint32_t(int64_t(p) + int32_t(loadBE32(code + at + 12 + 4 * i))));
        size = uint32_t(at + 12 + 4 * (high - low + 1) - p);
      } else {
        int64_t pairs = int32_t(loadBE32(code + at + 4));
        if (pairs < 0) pairs = 0;
        for (int64_t i = 0; i < pairs; i++)
          leaders.push_back(uint32_t(int64_t(p) + int32_t(loadBE32(code + at + 12 + 8 * i))));
        size = uint32_t(at + 8 + 8 * pairs - p);
      }
    } else if (op == OP_wide) {
      size = code[p + 1] == OP_iinc ? 6 : 4;
      if (!(code[p + 1] == OP_iinc || (code[p + 1] >= OP_iload && code[p + 1] <= OP_aload) ||
            (code[p + 1] >= OP_istore && code[p + 1] <= OP_astore) || code[p + 1] == OP_ret))
        size = 1;
    } else if ((op >= OP_ifeq && op <= OP_jsr) || op == OP_ifnull || op == OP_ifnonnull) {
      uint32_t t = target16();
      leaders.push_back(t);
      if (op == OP_jsr) {
        returnPoints[t].push_back(p + size);
        leaders.push_back(p + size);
      }
    } else if (op == OP_goto_w || op == OP_jsr_w) {
      uint32_t t = target32();
      leaders.push_back(t);
      if (op == OP_jsr_w) {
        returnPoints[t].push_back(p + size);
        leaders.push_back(p + size);
      }
    }
    if (size == 0) size = 1;  // an opcode that is not executed ends its block
    p += size;
  }

  // Handlers: the catch type must be a Throwable.
  if (m->extra) {
    for (uint32_t i = 0; i < m->extra->handlerCount; i++) {
      const uint16_t* e = m->extra->handlers + 4 * i;
      VerifyHandler h{e[0], e[1], e[2], vtype(VT_REF, n.throwable)};
      if (e[3]) {
        std::string catchName = classConstantName(cls, e[3]);
        if (catchName.empty() || catchName[0] == '[') {
          pc = h.pc;
          return fail("bad catch type");
        }
        h.type = n.ref(catchName);
        if (!referenceAssignable(n, h.type, n.throwable)) {
          pc = h.pc;
          return fail("catch type is not a Throwable");
        }
      }
      handlers.push_back(h);
      leaders.push_back(h.pc);
    }
  }

  // The frame on entry: `this` (uninitialised in a constructor), the
  // arguments, and unusable locals.
  VerifyFrame entry;
  entry.locals.assign(ci.maxLocals, vtype(VT_TOP));
  entry.thisInit = true;
  uint32_t slot = 0;
  if (!(methodFlags(m) & ACC_STATIC)) {
    if (isInit && thisName != "java/lang/Object") {
      entry.locals[0] = vtype(VT_UNINIT_THIS);
      entry.thisInit = false;
    } else {
      entry.locals[0] = vtype(VT_REF, thisId);
    }
    slot = 1;
  }
  uint32_t p = 1;
  while (p < dl && desc[p] != ')') {
    VType t;
    if (!descriptorType(n, desc, dl, &p, &t)) return fail("bad method descriptor");
    if (slot + typeSlots(t) > entry.locals.size()) return fail("arguments do not fit the locals");
    entry.locals[slot++] = t;
    if (typeSlots(t) == 2) entry.locals[slot++] = secondHalf(t);
  }
  if (p + 1 >= dl) return fail("bad method descriptor");
  p++;
  returnsVoid = desc[p] == 'V';
  if (!returnsVoid && !descriptorType(n, desc, dl, &p, &returnType)) return fail("bad method descriptor");

  // Frames of the leaders; with a stack map, its frames are the leaders'
  // frames and every jump target must have one.
  std::vector<VerifyFrame>* mapFrames = nullptr;
  std::vector<VerifyFrame> mapStorage;
  std::vector<uint32_t> mapOffsets;
  int mapResult = useStackMap ? readStackMap(cls, m, n, entry, &mapStorage, &mapOffsets, why, whySize) : 0;
  if (mapResult < 0) return false;
  if (mapResult > 0) mapFrames = &mapStorage;
  for (uint32_t l : leaders) {
    if (l >= len || !starts[l]) return fail("jump into an instruction");
    if (leader[l] < 0) {
      leader[l] = int32_t(frames.size());
      frames.emplace_back();
    }
  }
  std::vector<uint8_t> mapped(len, 0);
  if (mapFrames) {
    for (size_t i = 0; i < mapOffsets.size(); i++) {
      uint32_t off = mapOffsets[i];
      if (off >= len || !starts[off]) {
        pc = off;
        return fail("stack map frame inside an instruction");
      }
      if (leader[off] < 0) {
        leader[off] = int32_t(frames.size());
        frames.emplace_back();
      }
      frames[leader[off]] = (*mapFrames)[i];
      mapped[off] = 1;
    }
    for (uint32_t l : leaders) {
      if (l != 0 && !mapped[l]) {
        pc = l;
        return fail("no stack map frame at a jump target");
      }
    }
    declared = &frames;
  }
  VerifyFrame& first = frames[leader[0]];
  if (declared && mapped[0]) {
    pc = 0;
    if (!frameAssignable(n, entry, first)) return fail("frame does not match the stack map");
  } else {
    first = entry;
  }
  first.reached = true;
  enqueue(0);
  if (declared) {
    // Type checking goes through the code once in order: every block
    // starts from its declared frame.
    work.clear();
    std::fill(queued.begin(), queued.end(), 0);
    for (uint32_t l = 0; l < len; l++)
      if (leader[l] >= 0) work.push_back(l);
    std::vector<uint32_t> ordered(work.rbegin(), work.rend());
    work = ordered;
    for (uint32_t l : work) queued[l] = 1;
  }
  return true;
}

bool VerifyEngine::run() {
  uint32_t visits = 0;
  while (!work.empty()) {
    uint32_t l = work.back();
    work.pop_back();
    queued[l] = 0;
    if (++visits > kMaxBlockVisits) {
      pc = l;
      return fail("code too complex to check");
    }
    cur = frames[leader[l]];
    pc = l;
    localsVersion++;
    for (;;) {
      for (VerifyHandler& h : handlers) {
        if (pc < h.start || pc >= h.end) continue;
        // Consecutive instructions with the same locals add nothing new.
        if (h.mergedVersion == localsVersion) continue;
        h.mergedVersion = localsVersion;
        VerifyFrame hf;
        hf.locals = cur.locals;
        hf.stack.push_back(h.type);
        hf.thisInit = cur.thisInit;
        hf.reached = true;
        uint32_t at = pc;
        if (!mergeInto(h.pc, hf)) return false;
        pc = at;
      }
      bool ends = false;
      unexecuted = false;
      uint32_t at = pc;
      if (!step(&ends)) return false;
      pc = at;
      uint32_t next = pc + 1;
      while (next < ci.length && !starts[next]) next++;
      if (ends) {
        // Type checking reads code after an unconditional jump only with a frame.
        if (declared && !unexecuted && next < ci.length && leader[next] < 0) {
          pc = next;
          return fail("no stack map frame after an unconditional jump");
        }
        break;
      }
      if (next >= ci.length) return fail("code falls off its end");
      if (leader[next] >= 0) {
        if (!mergeInto(next, cur)) return false;
        break;
      }
      pc = next;
    }
  }
  return true;
}

bool typeCheckMethod(ClassRec* cls, MethodRec* m, VerifyNames& names, char* why, uint32_t whySize) {
  why[0] = 0;
  if (isPooled(cls) || !methodCode(m)) return true;
  {
    VerifyEngine e(cls, m, names, why, whySize);
    if (e.ci.length == 0) return true;
    if (e.setup() && e.run()) return true;
    // Class files of version 50 may carry stack maps that an older tool
    // left stale: like Java, such a method is checked again by inference.
    if (!e.declared || cls->imageLength < 8 || loadBE16(cls->image + 6) != 50) return false;
  }
  VerifyEngine e(cls, m, names, why, whySize);
  e.useStackMap = false;
  return e.setup() && e.run();
}
