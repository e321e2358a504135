// Member lookup over the runtime class model: methods by name and descriptor
// in a class's method index space, fields, assignability, interface calls.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

enum FindMode { FIND_ALL, FIND_VIRTUAL, FIND_OWN };

// Position of the first matching method in the class's method index space,
// or -1. A descriptor ending in ')' matches any return type.
int findMethod(const ClassRec* cls, const uint8_t* name, uint32_t nameLength, const uint8_t* desc,
               uint32_t descLength, FindMode mode);
// The method at a position of the index space and its declaring class; null
// for a position out of range.
MethodRec* methodAt(const ClassRec* cls, uint32_t position, ClassRec** declaring);
// Method lookup (null class: the built-in array methods). Without the
// declaring class wanted only the class's own methods are searched.
MethodRec* lookupMethod(ClassRec* cls, const uint8_t* name, uint32_t nameLength, const uint8_t* desc,
                        uint32_t descLength, bool wantDeclaring, ClassRec** declaring);
MethodRec* lookupMethod(ClassRec* cls, const char* name, const char* desc, bool wantDeclaring,
                        ClassRec** declaring);
// The class that declares a method of either form.
ClassRec* methodOwner(const MethodRec* m);
// Field lookup through the class and its superclasses; null when absent.
FieldRec* findField(ClassRec* cls, const uint8_t* name, uint32_t nameLength, const uint8_t* desc,
                    uint32_t descLength, ClassRec** declaring);
// True when cls is target, a subclass of it, or implements it.
bool isAssignable(ClassRec* cls, ClassRec* target);
// True for the classes every array type is assignable to: java/lang/Object,
// java/lang/Cloneable and java/io/Serializable.
bool isArraySupertype(const ClassRec* target);
// The same test on a class name (bytes, no "L...;" wrapper).
bool isArraySupertypeName(const uint8_t* name, uint32_t length);
// The method an interface call from `caller` through its constant-pool entry
// reaches in `receiver` (cached per receiver in five entries), or null.
MethodRec* interfaceCall(ClassRec* caller, uint32_t cpIndex, ClassRec* receiver, ClassRec** declaring);

// The code of a method with bytecode: max stack (BE u16), max locals (BE
// u16), code length (BE u32) and the bytecode, in either form; null when it
// has none.
inline const uint8_t* methodCode(const MethodRec* m) {
  const uint16_t flags = methodFlags(m);
  if (!(flags & METHOD_HAS_CODE)) return nullptr;
  if (flags & METHOD_POOLED) return reinterpret_cast<const uint8_t*>(m) + recordWord(m, 6);
  return m->code;
}
// The bound native function of a native method, or null.
void* methodNative(const MethodRec* m);

// Clears the interface-cache entries of a receiver class that involve `gone`.
void forgetInterfaceCalls(ClassRec* receiver, const ClassRec* gone);

// Direct superclass, or null for java/lang/Object.
inline ClassRec* superclassOf(const ClassRec* cls) {
  return cls->depth ? cls->superChain[cls->depth - 1] : nullptr;
}
// Number of direct interfaces and the constant-pool index of interface i.
uint16_t interfaceCount(const ClassRec* cls);
uint16_t interfaceIndex(const ClassRec* cls, uint32_t i);

// The six methods of array receivers: toString, getClass, finalize, equals,
// hashCode, clone (their natives are bound by the native table).
constexpr int ARRAY_METHOD_COUNT = 6;
struct ArrayMethod {
  const char* text;  // name followed by descriptor
  MethodRec method;
};
extern ArrayMethod arrayMethods[ARRAY_METHOD_COUNT];
// Fills the call shapes of the array methods from their texts (once). Must
// run before any call reaches them: the pooled class library names them by
// number, without the lookup that would prepare them.
void prepareArrayMethods();
