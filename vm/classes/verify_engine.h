// The state of the type checker while it checks one method, shared by the
// data-flow pass (verify_flow.cpp) and the instruction rules
// (verify_insns.cpp).
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "vm/classes/class_constants.h"
#include "vm/classes/class_table.h"
#include "vm/classes/verify_stackmap.h"
#include "vm/classes/verify_types.h"
#include "vm/exec/frames.h"

constexpr uint32_t kMaxBlockVisits = 1u << 20;  // a bound on re-queued blocks for pathological code

struct VerifyHandler {
  uint32_t start, end, pc;
  VType type;
  uint32_t mergedVersion = ~0u;  // locals version last merged into the handler
};

inline std::string verifyText(const uint8_t* s, uint32_t n) { return std::string(reinterpret_cast<const char*>(s), n); }

// The name a Class constant of a class-file class gives (resolved entries
// name their class record).
inline std::string classConstantName(const ClassRec* cls, uint32_t index) {
  if (index == 0 || index >= cls->cpCount) return std::string();
  int32_t w = cacheWord(cls, index);
  uint32_t n;
  if (cacheWordResolved(w)) {
    const uint8_t* s = className(static_cast<const ClassRec*>(cacheDecodeAddress(w)), &n);
    return verifyText(s, n);
  }
  if (cpTag(cls, index) != 7) return std::string();
  const uint8_t* s = cpUtf8(cls, loadBE16(cls->image + w + 1), &n);
  return verifyText(s, n);
}

struct VerifyEngine {
  ClassRec* cls;
  MethodRec* m;
  VerifyNames& n;
  CodeInfo ci;
  char* why;
  uint32_t whySize;
  VerifyEngine(ClassRec* c, MethodRec* method, VerifyNames& names, char* w, uint32_t ws)
      : cls(c), m(method), n(names), ci(codeInfo(method)), why(w), whySize(ws) {}
  std::string thisName, superName;
  uint32_t thisId = 0;
  bool isInit = false;
  bool returnsVoid = true;
  VType returnType = 0;

  std::vector<uint8_t> starts;      // 1 at every instruction start
  std::vector<int32_t> leader;      // frame index of a leader, else -1
  std::vector<VerifyFrame> frames;  // one per leader
  std::vector<uint8_t> queued;
  std::vector<uint32_t> work;
  std::vector<VerifyHandler> handlers;
  std::unordered_map<uint32_t, std::vector<uint32_t>> returnPoints;  // subroutine -> offsets after its jsrs
  const std::vector<VerifyFrame>* declared = nullptr;  // stack-map frames, when the method has them
  bool unexecuted = false;  // the last instruction is one the interpreter does not run
  bool useStackMap = true;  // false: infer the frames even where a stack map exists
  VerifyFrame cur;
  uint32_t localsVersion = 0;  // changes whenever the current locals or flags may have changed
  uint32_t pc = 0;

  bool fail(const char* what) {
    std::snprintf(why, whySize, "%s at %u", what, pc);
    return false;
  }
  bool failType(const char* what, VType got) {
    std::snprintf(why, whySize, "%s (found %.120s) at %u", what, typeText(n, got).c_str(), pc);
    return false;
  }

  // --- operand stack ---
  bool push(VType t) {
    if (cur.stack.size() + typeSlots(t) > ci.maxStack) return fail("operand stack overflow");
    cur.stack.push_back(t);
    if (typeSlots(t) == 2) cur.stack.push_back(secondHalf(t));
    return true;
  }
  bool pop1(VType* t) {
    if (cur.stack.empty()) return fail("operand stack underflow");
    *t = cur.stack.back();
    cur.stack.pop_back();
    return true;
  }
  // Pops a value of the given kind: int, float, long, double or a reference
  // assignable to a reference type.
  bool pop(VType want) {
    VType t;
    if (typeSlots(want) == 2) {
      if (cur.stack.size() < 2) return fail("operand stack underflow");
      VType hi = cur.stack.back(), lo = cur.stack[cur.stack.size() - 2];
      cur.stack.resize(cur.stack.size() - 2);
      if (lo != want || hi != secondHalf(want))
        return failType(vtag(want) == VT_LONG ? "expected a long" : "expected a double", lo);
      return true;
    }
    if (!pop1(&t)) return false;
    if (vtag(want) == VT_REF) {
      if (!referenceAssignable(n, t, vdata(want))) {
        std::snprintf(why, whySize, "expected %.120s (found %.120s) at %u", n.name(vdata(want)).c_str(),
                      typeText(n, t).c_str(), pc);
        return false;
      }
      return true;
    }
    if (t != want) return failType(vtag(want) == VT_INT ? "expected an int" : "expected a float", t);
    return true;
  }
  bool popRef(VType* t) {
    if (!pop1(t)) return false;
    return isReference(*t) || failType("expected a reference", *t);
  }
  bool popLetters(const char* in) {
    for (int i = int(std::strlen(in)) - 1; i >= 0; i--)
      if (!pop(letterType(in[i]))) return false;
    return true;
  }
  static VType letterType(char c) {
    switch (c) {
      case 'I': return vtype(VT_INT);
      case 'F': return vtype(VT_FLOAT);
      case 'J': return vtype(VT_LONG);
      default: return vtype(VT_DOUBLE);
    }
  }

  // --- locals ---
  // Storing over one half of a long or double makes the other half unusable.
  void invalidate(uint32_t i) {
    VType t = cur.locals[i];
    if ((vtag(t) == VT_LONG || vtag(t) == VT_DOUBLE) && i + 1 < cur.locals.size()) cur.locals[i + 1] = vtype(VT_TOP);
    if (isSecondHalf(t) && i > 0) cur.locals[i - 1] = vtype(VT_TOP);
  }
  bool store(uint32_t i, VType t) {
    if (i + typeSlots(t) > cur.locals.size()) return fail("local out of range");
    localsVersion++;
    invalidate(i);
    if (typeSlots(t) == 2) invalidate(i + 1);
    cur.locals[i] = t;
    if (typeSlots(t) == 2) cur.locals[i + 1] = secondHalf(t);
    return true;
  }
  bool load(uint32_t i, VType want) {
    if (i + typeSlots(want) > cur.locals.size()) return fail("local out of range");
    VType t = cur.locals[i];
    if (vtag(want) == VT_REF) {
      VTag g = vtag(t);
      if (g != VT_REF && g != VT_NULL && g != VT_UNINIT && g != VT_UNINIT_THIS)
        return failType("expected a reference in a local", t);
      return push(t);
    }
    if (t != want || (typeSlots(want) == 2 && cur.locals[i + 1] != secondHalf(want)))
      return failType("local of the wrong type", t);
    return push(want);
  }

  bool localIsInt(uint32_t i) {
    if (i >= cur.locals.size()) return fail("local out of range");
    return cur.locals[i] == vtype(VT_INT) || failType("local of the wrong type", cur.locals[i]);
  }

  // --- frames ---
  bool mergeInto(uint32_t target, const VerifyFrame& f) {
    int32_t idx = target < leader.size() ? leader[target] : -1;
    if (idx < 0) return fail("jump to an unknown target");
    VerifyFrame& t = frames[idx];
    if (declared) {  // a stack-map frame is checked, never widened
      if (!frameAssignable(n, f, t)) {
        std::snprintf(why, whySize, "frame does not match the stack map at %u (from %u)", target, pc);
        return false;
      }
      return true;
    }
    if (!t.reached) {
      t = f;
      t.reached = true;
      enqueue(target);
      return true;
    }
    if (t.stack.size() != f.stack.size()) return fail("stack depth differs between paths");
    bool changed = false;
    for (size_t i = 0; i < t.locals.size(); i++) {
      VType mt = mergeTypes(n, t.locals[i], f.locals[i]);
      if (mt != t.locals[i]) t.locals[i] = mt, changed = true;
    }
    for (size_t i = 0; i < t.stack.size(); i++) {
      VType mt = mergeTypes(n, t.stack[i], f.stack[i]);
      if (vtag(mt) == VT_TOP && !(t.stack[i] == f.stack[i])) {
        std::snprintf(why, whySize, "stack types differ between paths at %u (from %u)", target, pc);
        return false;
      }
      if (mt != t.stack[i]) t.stack[i] = mt, changed = true;
    }
    if (t.thisInit && !f.thisInit) t.thisInit = false, changed = true;
    if (changed) enqueue(target);
    return true;
  }
  void enqueue(uint32_t target) {
    if (queued[target]) return;
    queued[target] = 1;
    work.push_back(target);
  }
  bool branch(uint32_t target) { return mergeInto(target, cur); }

  // Replaces every copy of an uninitialised value once its <init> ran.
  void initialise(VType from, VType to) {
    localsVersion++;
    for (VType& t : cur.locals)
      if (t == from) t = to;
    for (VType& t : cur.stack)
      if (t == from) t = to;
  }

  bool setup();
  bool run();
  bool step(bool* ends);
  bool invoke(uint8_t op, uint32_t index);
  bool field(uint8_t op, uint32_t index);
  bool arrayLoad(const char* elements, VType result);
  bool arrayStore(const char* elements, VType value);
  bool stackOp(uint8_t op);
};
