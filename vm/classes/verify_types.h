// The type lattice of the bytecode type checker: one 32-bit word per local
// or operand-stack slot. Long and double take two slots (the value, then its
// second half); references carry the id of their class or array name, which
// the checker's name table interns. Interfaces count as java/lang/Object,
// so merging two classes gives their common superclass.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "vm/classes/verify_hierarchy.h"

typedef uint32_t VType;

enum VTag : uint32_t {
  VT_TOP = 0,       // unusable
  VT_INT,           // boolean, byte, char, short, int
  VT_FLOAT,
  VT_LONG,          // first slot of a long
  VT_LONG2,         // its second slot
  VT_DOUBLE,
  VT_DOUBLE2,
  VT_NULL,          // the null reference
  VT_REF,           // data: name id
  VT_UNINIT,        // result of `new`, data: its offset
  VT_UNINIT_THIS,   // `this` in a constructor before the super or this <init> call
  VT_RETADDR,       // return address of jsr, data: the subroutine's offset
};

inline VType vtype(VTag tag, uint32_t data = 0) { return (uint32_t(tag) << 28) | (data & 0x0FFFFFFFu); }
inline VTag vtag(VType t) { return VTag(t >> 28); }
inline uint32_t vdata(VType t) { return t & 0x0FFFFFFFu; }
inline bool isReference(VType t) { return vtag(t) == VT_REF || vtag(t) == VT_NULL; }
// A value of one slot (not a half of a long or double, not unusable).
inline bool isSingleWord(VType t) {
  VTag g = vtag(t);
  return g != VT_TOP && g != VT_LONG && g != VT_LONG2 && g != VT_DOUBLE && g != VT_DOUBLE2;
}
inline bool isSecondHalf(VType t) { return vtag(t) == VT_LONG2 || vtag(t) == VT_DOUBLE2; }

// Interned class and array names with the class shapes looked up for them,
// kept for the check of one class.
struct VerifyNames {
  std::deque<std::string> names;  // a deque: references stay valid while names are added
  std::unordered_map<std::string, uint32_t> ids;
  std::unordered_map<uint32_t, ClassShape> shapes;
  uint32_t object, string, classClass, throwable;

  VerifyNames();
  uint32_t intern(const std::string& name);
  VType ref(const std::string& name) { return vtype(VT_REF, intern(name)); }
  const std::string& name(uint32_t id) const { return names[id]; }
  const ClassShape& shape(uint32_t id);
};

// Whether a value of type `from` may be stored where the reference type
// `to` (a name id) is expected. A class that cannot be found counts as
// assignable: using it fails at run time with NoClassDefFoundError.
bool referenceAssignable(VerifyNames& n, VType from, uint32_t to);
// Whether `from` may be stored where `to` is expected (any type).
bool typeAssignable(VerifyNames& n, VType from, VType to);
// Least upper bound of two slot types; VT_TOP when they have none.
VType mergeTypes(VerifyNames& n, VType a, VType b);

// The type of the field descriptor at desc[*pos] (advanced past it); false
// when it is malformed. Long and double give their first slot.
bool descriptorType(VerifyNames& n, const uint8_t* desc, uint32_t length, uint32_t* pos, VType* type);
// The reference type a Class constant's name denotes (a class name or an
// array descriptor).
VType classNameType(VerifyNames& n, const std::string& name);
// Number of slots a type takes (2 for long and double).
inline int typeSlots(VType t) { return vtag(t) == VT_LONG || vtag(t) == VT_DOUBLE ? 2 : 1; }
inline VType secondHalf(VType t) { return vtag(t) == VT_LONG ? vtype(VT_LONG2) : vtype(VT_DOUBLE2); }
// Readable name of a type for messages.
std::string typeText(const VerifyNames& n, VType t);

// The types of the locals and the operand stack before an instruction.
struct VerifyFrame {
  std::vector<VType> locals;  // maxLocals slots
  std::vector<VType> stack;   // bottom first; long and double take two slots
  bool thisInit = true;       // false in a constructor before its super or this <init> call
  bool reached = false;       // a path reaches this frame (inference)
};
// Whether every slot of `from` may flow where `to` is declared.
bool frameAssignable(VerifyNames& n, const VerifyFrame& from, const VerifyFrame& to);
