// The natives of java/lang/Object (getClass, makeClone) and the built-in
// methods that serve arrays, which have no class of their own.
#include <cstdio>
#include <cstring>

#include "vm/classes/class_lookup.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/lang/class_objects.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/natives/lang/object.h"

// A new Class for the object's class; for an array a Class without class
// record whose type text is the array's descriptor.
ZUB_NATIVE("java/lang/Object", "getClass", "()Ljava/lang/Class;", objectGetClass)
Var* objectGetClass(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle self = args[0];
  if (!self) {
    throwByCode(16);
    return result;
  }
  const uint32_t* p = handleToPointer(self);
  if (isArrayBlock(p)) {
    std::string d = langArrayDescriptor(p);
    result[0] = langTypeClassObject(d.data(), uint32_t(d.size()));
  } else {
    result[0] = langClassObject(classOf(p));
  }
  return result;
}

// A shallow copy: an instance gets a new object of its class with every
// field copied; an array a new array of its type and length with header and
// elements copied. Instances of classes whose objects own platform resources
// (a destroy hook with native words) are not copied: two objects holding one
// resource would release it twice. They raise CloneNotSupportedException.
ZUB_NATIVE("java/lang/Object", "makeClone", "()Ljava/lang/Object;", objectMakeClone)
Var* objectMakeClone(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle self = args[0];
  if (!self) {
    throwByCode(16);
    return result;
  }
  const uint32_t* p = handleToPointer(self);
  if (isArrayBlock(p)) {
    uint32_t typeCode = p[1];
    int32_t length = arrayLength(p);
    uint32_t bytes = objectStorageSize(p);
    ObjHandle copy = newArray(typeCode, length);
    if (!copy) return result;
    std::memcpy(handleToPointer(copy), handleToPointer(self), bytes);
    result[0] = copy;
    return result;
  }
  ClassRec* cls = classOf(p);
  if (cls->hook) {
    std::string name = langClassName(cls);
    for (char& c : name)
      if (c == '/') c = '.';
    throwByName("java/lang/CloneNotSupportedException", name.c_str());
    return result;
  }
  ObjHandle copy = newObject(cls);
  if (!copy) return result;
  // Word 0 (class and finalized flag) stays as the new object has it: the
  // copy has not been finalized.
  std::memcpy(handleToPointer(copy) + 1, handleToPointer(self) + 1, 4u * cls->instanceWords);
  result[0] = copy;
  return result;
}

// ---- Built-in array methods ----

// The descriptor with '/' turned into '.', then "@" and the handle.
Var* arrayMethodToString(Var* result, Var* args) {
  std::string d = langArrayDescriptor(handleToPointer(args[0]));
  for (char& c : d)
    if (c == '/') c = '.';
  char handle[16];
  std::snprintf(handle, sizeof handle, "@%u", unsigned(args[0]));
  d += handle;
  result[0] = langNewAsciiString(d.c_str());
  return result;
}

Var* arrayMethodEquals(Var* result, Var* args) {
  result[0] = args[0] == args[1] ? 1 : 0;
  return result;
}

Var* arrayMethodHashCode(Var* result, Var* args) {
  result[0] = args[0];
  return result;
}

Var* arrayMethodFinalize(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

void langBindArrayMethods() {
  // The order of arrayMethods: toString, getClass, finalize, equals, hashCode, clone.
  NativeFunc functions[ARRAY_METHOD_COUNT] = {arrayMethodToString, objectGetClass, arrayMethodFinalize,
                                              arrayMethodEquals,   arrayMethodHashCode, objectMakeClone};
  for (int i = 0; i < ARRAY_METHOD_COUNT; i++)
    arrayMethods[i].method.code = reinterpret_cast<const uint8_t*>(functions[i]);
  prepareArrayMethods();
}
