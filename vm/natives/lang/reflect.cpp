// The natives of zub/reflect: Reflect (a class or array type and its
// members), Field (reads and writes through Wrapper boxes), MethodConstructor
// (declared exceptions) and Array (element access through a Wrapper).
//
// Words of the objects filled here (word 0 is the class):
//   Reflect: 1 class record (0 for arrays), 2 type text, 3 Class object.
//   Field:   1 field record, 2 descriptor's first letter, 3 descriptor,
//            4 access flags, 5 declaring Class, 6 Reflect, 7 name.
//   Method/Constructor: 1 method record, 2 declaring class record, 3 return
//            type letter, 4 descriptor, 5 access flags, 6 declaring Class,
//            7 Reflect, 8 name.
//   Wrapper: 1 type letter, 2 B C I S Z value, 3 float, 4 reference,
//            6-7 long, 8-9 double (low word first).
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vm/classes/class_constants.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_table.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/natives/lang/class_objects.h"
#include "vm/natives/lang/lang_util.h"
#include "vm/natives/lang/reflect.h"
#include "vm/natives/lang/reflect_engine.h"

namespace {

constexpr int32_t DECLARED = 1;  // flags bit 0: the class's own members, any access

ClassRec* recordOf(ObjHandle reflect) { return reinterpret_cast<ClassRec*>(uintptr_t(handleToPointer(reflect)[1])); }

ObjHandle utf8String(const uint8_t* bytes, uint32_t length) { return newStringFromUtf8(int32_t(length), bytes); }
ObjHandle utf8String(const std::string& s) {
  return utf8String(reinterpret_cast<const uint8_t*>(s.data()), uint32_t(s.size()));
}

// The text of a String in modified UTF-8 (names and descriptors).
std::string stringUtf8(ObjHandle s) {
  uint32_t written = 0;
  ByteBuffer buf;
  uint8_t* data = stringToUtf8(s, &buf, false, &written);
  std::string out = data ? std::string(reinterpret_cast<const char*>(data), written) : std::string();
  std::free(buf.data);
  return out;
}

// Pins handles for the length of a scope, in order, and unpins them at its end.
struct Pins {
  uint32_t depth = nativeStackDepth();
  bool add(ObjHandle h) { return pushNativeRef(h) == 0; }
  ~Pins() { releaseNativeRefs(depth); }
};

// A new Reflect for a class or (cls null) an array type.
ObjHandle newReflect(ClassRec* cls, const std::string& arrayType) {
  ClassRec* reflectClass = langClassNamed("zub/reflect/Reflect");
  if (!reflectClass) return 0;
  Pins pins;
  ObjHandle type = utf8String(cls ? langClassName(cls) : arrayType);
  if (!type || !pins.add(type)) return 0;
  ObjHandle classObject = cls ? langClassObject(cls) : langTypeClassObject(arrayType.data(), uint32_t(arrayType.size()));
  if (!classObject || !pins.add(classObject)) return 0;
  ObjHandle r = newObject(reflectClass);
  if (!r) return 0;
  uint32_t* w = handleToPointer(r);
  w[1] = uint32_t(uintptr_t(cls));
  w[2] = type;
  w[3] = classObject;
  return r;
}

// A class looked up by a name as the reflection natives take it (dots or
// slashes; "Lname;" form allowed): found only when pooled or loaded by the
// system, never one a class loader defined. Nothing is raised.
ClassRec* systemClassNamed(std::string name) {
  for (char& c : name)
    if (c == '.') c = '/';
  if (!name.empty() && name.back() == ';') name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string();
  if (name.empty()) return nullptr;
  ClassRec* c = findClass(reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size()), 0);
  if (!c && classExceptionPending()) classClearException();
  if (c && classLoaderOf(c) != 0) return nullptr;
  return c;
}

// Name and descriptor bytes of a field or method record of `owner`.
std::string memberText(const ClassRec* owner, uint16_t index) {
  uint32_t n = 0;
  const uint8_t* b = cpUtf8(owner, index, &n);
  return std::string(reinterpret_cast<const char*>(b), n);
}


// Fills a Field object from a field record of `owner`.
bool fillField(ObjHandle dest, ObjHandle reflect, ClassRec* owner, FieldRec* f) {
  Pins pins;
  std::string desc = memberText(owner, fieldDescIndex(f));
  ObjHandle descString = utf8String(desc);
  if (!descString || !pins.add(descString)) return false;
  ObjHandle name = utf8String(memberText(owner, fieldNameIndex(f)));
  if (!name || !pins.add(name)) return false;
  ObjHandle declaring = langClassObject(owner);
  if (!declaring) return false;
  uint32_t* w = handleToPointer(dest);
  w[1] = uint32_t(uintptr_t(f));
  w[2] = desc.empty() ? 0 : uint8_t(desc[0]);
  w[3] = descString;
  w[4] = fieldFlags(f) & 0x0FFF;
  w[5] = declaring;
  w[6] = reflect;
  w[7] = name;
  return true;
}

// Fills a Method or Constructor object from a method record of `owner`.
bool fillMethod(ObjHandle dest, ObjHandle reflect, ClassRec* owner, MethodRec* m) {
  Pins pins;
  std::string desc = memberText(owner, methodDescIndex(m));
  ObjHandle descString = utf8String(desc);
  if (!descString || !pins.add(descString)) return false;
  ObjHandle name = utf8String(memberText(owner, methodNameIndex(m)));
  if (!name || !pins.add(name)) return false;
  ObjHandle declaring = langClassObject(owner);
  if (!declaring) return false;
  size_t close = desc.find(')');
  uint32_t* w = handleToPointer(dest);
  w[1] = uint32_t(uintptr_t(m));
  w[2] = uint32_t(uintptr_t(owner));
  w[3] = close != std::string::npos && close + 1 < desc.size() ? uint8_t(desc[close + 1]) : 0;
  w[4] = descString;
  w[5] = methodFlags(m) & 0x0FFF;
  w[6] = declaring;
  w[7] = reflect;
  w[8] = name;
  return true;
}

bool isInitializer(const ClassRec* owner, MethodRec* m) {
  uint32_t n = 0;
  const uint8_t* name = cpUtf8(owner, methodNameIndex(m), &n);
  return n > 0 && name[0] == '<';
}
bool isConstructor(const ClassRec* owner, MethodRec* m) {
  uint32_t n = 0;
  const uint8_t* name = cpUtf8(owner, methodNameIndex(m), &n);
  return namesEqual(name, n, "<init>");
}

// A new array of `count` new objects of a reflection class, filled by `fill`
// from the (owner, record) pairs; 0 when memory runs out.
template <typename Rec, typename Fill>
ObjHandle newMemberArray(ClassRec* elementClass, ObjHandle reflect, const std::vector<std::pair<ClassRec*, Rec*>>& members,
                         Fill fill) {
  Pins pins;
  ObjHandle arr = newObjectArray(elementClass, int32_t(members.size()));
  if (!arr || !pins.add(arr)) return 0;
  for (size_t i = 0; i < members.size(); i++) {
    ObjHandle o = newObject(elementClass);
    if (!o || !pins.add(o)) return 0;
    if (!fill(o, reflect, members[i].first, members[i].second)) return 0;
    reinterpret_cast<uint32_t*>(arrayData(handleToPointer(arr)))[i] = o;
  }
  return arr;
}

}  // namespace

// ---- Reflect ----

ZUB_NATIVE("zub/reflect/Reflect", "nativeGetForObject", "(Ljava/lang/Object;)Lzub/reflect/Reflect;",
           reflectNativeGetForObject)
Var* reflectNativeGetForObject(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle o = args[0];
  if (!o) return result;
  const uint32_t* p = handleToPointer(o);
  result[0] = isArrayBlock(p) ? newReflect(nullptr, langArrayDescriptor(p)) : newReflect(classOf(p), std::string());
  return result;
}

// Fills this Reflect from a Class object.
ZUB_NATIVE("zub/reflect/Reflect", "nativeSetup", "(Ljava/lang/Class;)V", reflectNativeSetup)
Var* reflectNativeSetup(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle self = args[0], classObject = args[1];
  if (!langIsInstanceOf(classObject, "java/lang/Class")) {
    throwByCode(16);
    return result;
  }
  ClassRec* cls = langClassOfClassObject(classObject);
  ObjHandle type = cls ? utf8String(langClassName(cls)) : handleToPointer(classObject)[2];
  if (!type) return result;
  uint32_t* w = handleToPointer(self);
  w[1] = uint32_t(uintptr_t(cls));
  w[2] = type;
  w[3] = classObject;
  return result;
}

ZUB_NATIVE("zub/reflect/Reflect", "nativeGetForName", "(Ljava/lang/String;)Lzub/reflect/Reflect;", reflectNativeGetForName)
Var* reflectNativeGetForName(Var* result, Var* args) {
  result[0] = 0;
  if (!args[0] || stringLength(args[0]) == 0) return result;
  std::string name = stringUtf8(args[0]);
  if (name[0] == '[') {
    result[0] = newReflect(nullptr, name);
    return result;
  }
  ClassRec* c = systemClassNamed(name);
  if (c) result[0] = newReflect(c, std::string());
  return result;
}

ZUB_NATIVE("zub/reflect/Reflect", "getReflectedClass", "()Ljava/lang/Class;", reflectGetReflectedClass)
Var* reflectGetReflectedClass(Var* result, Var* args) {
  ClassRec* cls = recordOf(args[0]);
  if (cls) {
    result[0] = langClassObject(cls);
  } else {
    std::string type = stringUtf8(handleToPointer(args[0])[2]);
    result[0] = langTypeClassObject(type.data(), uint32_t(type.size()));
  }
  return result;
}

ZUB_NATIVE("zub/reflect/Reflect", "getSuperClass", "()Ljava/lang/String;", reflectGetSuperClass)
Var* reflectGetSuperClass(Var* result, Var* args) {
  ClassRec* cls = recordOf(args[0]);
  ClassRec* super = cls ? superclassOf(cls) : nullptr;
  result[0] = super ? utf8String(langClassName(super)) : 0;
  return result;
}

ZUB_NATIVE("zub/reflect/Reflect", "getNumberOfInterfaces", "()I", reflectGetNumberOfInterfaces)
Var* reflectGetNumberOfInterfaces(Var* result, Var* args) {
  ClassRec* cls = recordOf(args[0]);
  result[0] = cls ? interfaceCount(cls) : 0;
  return result;
}

ZUB_NATIVE("zub/reflect/Reflect", "getInterface", "(I)Ljava/lang/String;", reflectGetInterface)
Var* reflectGetInterface(Var* result, Var* args) {
  result[0] = 0;
  ClassRec* cls = recordOf(args[0]);
  int32_t i = int32_t(args[1]);
  if (!cls || i < 0 || i >= interfaceCount(cls)) return result;
  ClassRec* c = resolveClassRef(cls, interfaceIndex(cls, uint32_t(i)));
  if (!c) {
    if (classExceptionPending()) classClearException();
    return result;
  }
  result[0] = utf8String(langClassName(c));
  return result;
}

ZUB_NATIVE("zub/reflect/Reflect", "isArray", "(Ljava/lang/Object;)Z", reflectIsArray)
Var* reflectIsArray(Var* result, Var* args) {
  result[0] = langIsArray(args[0]) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/reflect/Reflect", "arrayLength", "(Ljava/lang/Object;)I", reflectArrayLength)
Var* reflectArrayLength(Var* result, Var* args) {
  result[0] = langIsArray(args[0]) ? uint32_t(arrayLength(handleToPointer(args[0]))) : uint32_t(-1);
  return result;
}

// A new array of `length` elements of the element type given as a
// descriptor ("Lname;" with dots allowed, an array descriptor, or a
// primitive letter); null for a negative length, no type or no such class.
ZUB_NATIVE("zub/reflect/Reflect", "newArrayInstance", "(Ljava/lang/String;I)Ljava/lang/Object;", reflectNewArrayInstance)
Var* reflectNewArrayInstance(Var* result, Var* args) {
  result[0] = 0;
  int32_t length = int32_t(args[1]);
  if (length < 0 || !args[0] || stringLength(args[0]) == 0) return result;
  std::string type = stringUtf8(args[0]);
  for (char& c : type)
    if (c == '.') c = '/';
  if (type[0] == 'L' && type.back() == ';') {
    ClassRec* c = findClass(reinterpret_cast<const uint8_t*>(type.data() + 1), uint32_t(type.size() - 2), 0);
    if (!c) {
      if (classExceptionPending()) classClearException();
      return result;
    }
    result[0] = newObjectArray(c, length);
  } else if (type[0] == '[') {
    result[0] = newArrayOfArrays(type.data(), int(type.size()), length);
  } else if (type.size() == 1 && typeCodeForLetter(type[0]) >= TYPE_BOOLEAN) {
    result[0] = newArray(typeCodeForLetter(type[0]), length);
  }
  return result;
}

ZUB_NATIVE("zub/reflect/Reflect", "isInstance", "(Ljava/lang/Object;)Z", reflectIsInstance)
Var* reflectIsInstance(Var* result, Var* args) {
  ClassRec* cls = recordOf(args[0]);
  result[0] = cls && langIsInstanceOfClass(args[1], cls) ? 1 : 0;
  return result;
}

ZUB_NATIVE("zub/reflect/Reflect", "nativeIsTypeOf", "(Ljava/lang/String;Ljava/lang/String;)Z", reflectNativeIsTypeOf)
Var* reflectNativeIsTypeOf(Var* result, Var* args) {
  result[0] = 0;
  if (!args[0] || !args[1]) return result;
  std::string a = stringUtf8(args[0]), b = stringUtf8(args[1]);
  ClassRec* from = systemClassNamed(a);
  ClassRec* to = systemClassNamed(b);
  result[0] = from && to && isAssignable(from, to) ? 1 : 0;
  return result;
}

// Every visible field: declared mode the class's own; public mode the public
// fields of the class and its superclasses that are public, from the class
// upwards, in declaration order within a class.
ZUB_NATIVE("zub/reflect/Reflect", "getFields", "(I)[Lzub/reflect/Field;", reflectGetFields)
Var* reflectGetFields(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle self = args[0];
  ClassRec* cls = recordOf(self);
  bool declared = (int32_t(args[1]) & DECLARED) != 0;
  std::vector<std::pair<ClassRec*, FieldRec*>> found;
  for (ClassRec* c = cls; c; c = declared ? nullptr : superclassOf(c)) {
    for (uint32_t i = 0; i < c->fieldCount; i++) {
      FieldRec* f = fieldAt(c, i);
      if (declared || (fieldFlags(f) & ACC_PUBLIC)) found.push_back({c, f});
    }
  }
  ClassRec* fieldClass = langClassNamed("zub/reflect/Field");
  if (!fieldClass) return result;
  result[0] = newMemberArray(fieldClass, self, found, fillField);
  return result;
}

// The first field of that name (public mode: in the class, then its
// superclasses), filled into dest when visible.
ZUB_NATIVE("zub/reflect/Reflect", "nativeGetField", "(Ljava/lang/String;ILzub/reflect/Field;)Z", reflectNativeGetField)
Var* reflectNativeGetField(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle self = args[0], dest = args[3];
  ClassRec* cls = recordOf(self);
  bool declared = (int32_t(args[2]) & DECLARED) != 0;
  if (!cls || !args[1] || !langIsInstanceOf(dest, "zub/reflect/Field")) return result;
  std::string name = stringUtf8(args[1]);
  for (ClassRec* c = cls; c; c = declared ? nullptr : superclassOf(c)) {
    for (uint32_t i = 0; i < c->fieldCount; i++) {
      FieldRec* f = fieldAt(c, i);
      if (memberText(c, fieldNameIndex(f)) != name) continue;
      // Public mode passes over a hidden field to one of the superclasses.
      if (!declared && !(fieldFlags(f) & ACC_PUBLIC)) continue;
      result[0] = fillField(dest, self, c, f) ? 1 : 0;
      return result;
    }
  }
  return result;
}

// A method (public mode: also inherited ones) or constructor by name and
// descriptor, filled into dest when visible.
ZUB_NATIVE("zub/reflect/Reflect", "nativeGetMethodConstructor",
           "(Ljava/lang/String;Ljava/lang/String;ILjava/lang/Object;Z)Z", reflectNativeGetMethodConstructor)
Var* reflectNativeGetMethodConstructor(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle self = args[0], dest = args[4];
  ClassRec* cls = recordOf(self);
  bool declared = (int32_t(args[3]) & DECLARED) != 0, constructor = args[5] != 0;
  if (!cls || !args[1] || !args[2]) return result;
  if (!langIsInstanceOf(dest, constructor ? "zub/reflect/Constructor" : "zub/reflect/Method")) return result;
  std::string name = stringUtf8(args[1]), desc = stringUtf8(args[2]);
  ClassRec* owner = nullptr;
  MethodRec* m = lookupMethod(cls, reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size()),
                              reinterpret_cast<const uint8_t*>(desc.data()), uint32_t(desc.size()), !declared, &owner);
  if (!m) return result;
  if (!owner) owner = methodOwner(m);
  if (!owner) return result;
  if (constructor ? !isConstructor(owner, m) : isInitializer(owner, m)) return result;
  // Public members count whatever the access of the class that declares them.
  bool visible = declared || (methodFlags(m) & ACC_PUBLIC);
  result[0] = visible && fillMethod(dest, self, owner, m) ? 1 : 0;
  return result;
}

// Every visible method (not initializers; public mode: this class and all
// its superclasses) or constructor (this class's <init> methods) as a new
// Method[] or Constructor[].
ZUB_NATIVE("zub/reflect/Reflect", "getMethodsConstructors", "(IZ)[Ljava/lang/Object;", reflectGetMethodsConstructors)
Var* reflectGetMethodsConstructors(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle self = args[0];
  ClassRec* cls = recordOf(self);
  bool declared = (int32_t(args[1]) & DECLARED) != 0, constructors = args[2] != 0;
  std::vector<std::pair<ClassRec*, MethodRec*>> found;
  for (ClassRec* c = cls; c; c = (declared || constructors) ? nullptr : superclassOf(c)) {
    for (uint32_t j = 0; j < c->methodCount; j++) {
      MethodRec* m = ownMethodAt(c, j);
      if (constructors ? !isConstructor(c, m) : isInitializer(c, m)) continue;
      if (declared || (methodFlags(m) & ACC_PUBLIC)) found.push_back({c, m});
    }
  }
  ClassRec* element = langClassNamed(constructors ? "zub/reflect/Constructor" : "zub/reflect/Method");
  if (!element) return result;
  result[0] = newMemberArray(element, self, found, fillMethod);
  return result;
}

// ---- Wrapper slots ----

int wrapperSlot(uint32_t letter) {
  switch (letter) {
    case 'B': case 'C': case 'I': case 'S': case 'Z': return 2;
    case 'F': return 3;
    case 'L': case '[': return 4;
    case 'J': return 6;
    case 'D': return 8;
    default: return 0;
  }
}

bool reflectValueFitsType(ObjHandle value, const std::string& desc) {
  if (!value) return true;
  if (!isHandle(value) || desc.empty()) return false;
  const uint32_t* p = handleToPointer(value);
  if (desc[0] == 'L') {
    ClassRec* target = findClass(reinterpret_cast<const uint8_t*>(desc.data() + 1), uint32_t(desc.size() - 2), 0);
    if (!target) {
      if (classExceptionPending()) classClearException();
      return false;
    }
    p = handleToPointer(value);  // finding the class may have allocated
    if (!isArrayBlock(p)) return isAssignable(classOf(p), target);
    std::string name = langClassName(target);
    return name == "java/lang/Object" || name == "java/lang/Cloneable" || name == "java/io/Serializable";
  }
  if (desc[0] != '[' || !isArrayBlock(p)) return false;
  std::string have = langArrayDescriptor(p);
  if (have == desc) return true;
  // Arrays of references are covariant: String[] fits Object[].
  std::string wantElement = desc.substr(1);
  if (wantElement[0] != 'L' && wantElement[0] != '[') return false;
  if (p[1] == TYPE_OBJECT) {
    if (wantElement[0] != 'L') return false;
    ClassRec* element = reinterpret_cast<ClassRec*>(uintptr_t(p[3]));
    ClassRec* target =
        findClass(reinterpret_cast<const uint8_t*>(wantElement.data() + 1), uint32_t(wantElement.size() - 2), 0);
    if (!target && classExceptionPending()) classClearException();
    return element && target && isAssignable(element, target);
  }
  if (p[1] == TYPE_ARRAY) return wantElement == "Ljava/lang/Object;" || wantElement == "Ljava/lang/Cloneable;" ||
                                 wantElement == "Ljava/io/Serializable;";
  return false;
}

// ---- Field ----

namespace {

// What a Field object names: its record, declaring class and descriptor;
// false when the object holds no field.
bool fieldOf(ObjHandle field, FieldRec** f, ClassRec** owner, std::string* desc) {
  uint32_t* w = handleToPointer(field);
  *f = reinterpret_cast<FieldRec*>(uintptr_t(w[1]));
  *owner = langClassOfClassObject(w[5]);
  if (!*f || !*owner) return false;
  *desc = memberText(*owner, fieldDescIndex(*f));
  return !desc->empty();
}

// The storage of the field for the object (static fields: their own), or
// null after raising or when there is none.
uint32_t* fieldStorage(FieldRec* f, ClassRec* owner, ObjHandle o) {
  if (fieldFlags(f) & ACC_STATIC) return fieldStaticStorage(f);
  if (!langIsInstanceOfClass(o, owner)) {
    throwByName("java/lang/IllegalArgumentException", "Object is not an instance of the field's class");
    return nullptr;
  }
  return handleToPointer(o) + fieldSlot(f) + 1;
}

}  // namespace

// Reads a public field (static, or of the given object) into the wrapper;
// null for a non-public field (unless a system class asks), no wrapper or an instance field without
// object. An object that is not an instance of the field's class raises
// IllegalArgumentException.
ZUB_NATIVE("zub/reflect/Field", "nativeGetValue", "(Ljava/lang/Object;Lzub/reflect/Wrapper;)Lzub/reflect/Wrapper;",
           fieldNativeGetValue)
Var* fieldNativeGetValue(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle self = args[0], o = args[1], wrapper = args[2];
  FieldRec* f;
  ClassRec* owner;
  std::string desc;
  if (!langIsInstanceOf(wrapper, "zub/reflect/Wrapper") || !fieldOf(self, &f, &owner, &desc)) return result;
  if (!(fieldFlags(f) & ACC_PUBLIC) && !reflectCallerIsSystem()) return result;
  if (!(fieldFlags(f) & ACC_STATIC) && !o) return result;
  uint32_t* storage = fieldStorage(f, owner, o);
  if (!storage) return result;
  uint32_t letter = uint8_t(desc[0]);
  int slot = wrapperSlot(letter);
  if (!slot) return result;
  uint32_t* w = handleToPointer(wrapper);
  w[1] = letter;
  w[slot] = storage[0];
  if (letter == 'J' || letter == 'D') w[slot + 1] = storage[1];
  result[0] = wrapper;
  return result;
}

// Writes the wrapper's value into a public field. Beyond the reads' checks:
// the wrapper must hold the field's type (a reference must fit the field's
// type), and final fields cannot be written (IllegalAccessException) unless
// a system class asks.
ZUB_NATIVE("zub/reflect/Field", "nativeSetValue", "(Ljava/lang/Object;Lzub/reflect/Wrapper;)Lzub/reflect/Wrapper;",
           fieldNativeSetValue)
Var* fieldNativeSetValue(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle self = args[0], o = args[1], wrapper = args[2];
  FieldRec* f;
  ClassRec* owner;
  std::string desc;
  if (!langIsInstanceOf(wrapper, "zub/reflect/Wrapper") || !fieldOf(self, &f, &owner, &desc)) return result;
  if (!(fieldFlags(f) & ACC_PUBLIC) && !reflectCallerIsSystem()) return result;
  if (!(fieldFlags(f) & ACC_STATIC) && !o) return result;
  if ((fieldFlags(f) & ACC_FINAL) && !reflectCallerIsSystem()) {
    throwByName("java/lang/IllegalAccessException", "Can not set a final field");
    return result;
  }
  uint32_t letter = uint8_t(desc[0]);
  int slot = wrapperSlot(letter);
  const uint32_t* w = handleToPointer(wrapper);
  bool reference = letter == 'L' || letter == '[';
  bool sameKind = reference ? (w[1] == 'L' || w[1] == '[') : w[1] == letter;
  if (!slot || !sameKind || (reference && !reflectValueFitsType(w[4], desc))) {
    throwByName("java/lang/IllegalArgumentException", "argument type mismatch");
    return result;
  }
  uint32_t* storage = fieldStorage(f, owner, o);  // raises for a wrong object
  if (!storage) return result;
  w = handleToPointer(wrapper);
  storage[0] = w[slot];
  if (letter == 'J' || letter == 'D') storage[1] = w[slot + 1];
  result[0] = wrapper;
  return result;
}

// ---- MethodConstructor ----

// Class objects for the classes of the method's Exceptions attribute
// (empty without one); null when one of them cannot be found.
ZUB_NATIVE("zub/reflect/MethodConstructor", "getExceptionTypes", "()[Ljava/lang/Class;", methodConstructorGetExceptionTypes)
Var* methodConstructorGetExceptionTypes(Var* result, Var* args) {
  result[0] = 0;
  uint32_t* w = handleToPointer(args[0]);
  MethodRec* m = reinterpret_cast<MethodRec*>(uintptr_t(w[1]));
  ClassRec* owner = reinterpret_cast<ClassRec*>(uintptr_t(w[2]));
  if (!m || !owner) return result;
  std::vector<ClassRec*> classes;
  // Pooled methods keep no Exceptions attribute: they declare none here.
  if (!(methodFlags(m) & METHOD_POOLED) && m->extra && m->extra->exceptions) {
    const uint8_t* e = m->extra->exceptions;
    uint16_t n = loadBE16(e);
    for (uint16_t i = 0; i < n; i++) {
      ClassRec* c = resolveClassRef(owner, loadBE16(e + 2 + 2 * i));
      if (!c) {
        if (classExceptionPending()) classClearException();
        return result;
      }
      classes.push_back(c);
    }
  }
  Pins pins;
  ObjHandle arr = newObjectArray(langClassNamed("java/lang/Class"), int32_t(classes.size()));
  if (!arr || !pins.add(arr)) return result;
  for (size_t i = 0; i < classes.size(); i++) {
    ObjHandle c = langClassObject(classes[i]);
    if (!c) return result;
    reinterpret_cast<uint32_t*>(arrayData(handleToPointer(arr)))[i] = c;
  }
  result[0] = arr;
  return result;
}

// ---- Array ----

// Reads (get true) an element into the wrapper or writes the wrapper into
// it. Null array or wrapper: NullPointerException; not an array:
// IllegalArgumentException "Argument is not an array."; index outside:
// ArrayIndexOutOfBoundsException. Stores check the value: the wrapper must
// hold the element type, and a reference must fit the array's element type
// (IllegalArgumentException "array element type mismatch").
ZUB_NATIVE("zub/reflect/Array", "getSetElement", "(Ljava/lang/Object;ILzub/reflect/Wrapper;Z)V", arrayGetSetElement)
Var* arrayGetSetElement(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle arr = args[0], wrapper = args[2];
  int32_t index = int32_t(args[1]);
  bool get = args[3] != 0;
  if (!arr || !wrapper) {
    throwByCode(16);
    return result;
  }
  if (!langIsArray(arr)) {
    throwByName("java/lang/IllegalArgumentException", "Argument is not an array.");
    return result;
  }
  if (index < 0 || index >= arrayLength(handleToPointer(arr))) {
    throwByCode(18);
    return result;
  }
  uint32_t* a = handleToPointer(arr);
  uint32_t letter = uint8_t(letterForTypeCode(a[1]));
  int slot = wrapperSlot(letter);
  if (!slot) return result;
  uint32_t size = elementSize(a[1]);
  if (!get) {
    const uint32_t* w = handleToPointer(wrapper);
    bool reference = letter == 'L' || letter == '[';
    bool sameKind = reference ? (w[1] == 'L' || w[1] == '[') : w[1] == letter;
    if (!sameKind || (reference && !reflectValueFitsType(w[4], langArrayDescriptor(a).substr(1)))) {
      throwByName("java/lang/IllegalArgumentException", "array element type mismatch");
      return result;
    }
    a = handleToPointer(arr);
    w = handleToPointer(wrapper);
    std::memcpy(arrayData(a) + size_t(index) * size, &w[slot], size);
    return result;
  }
  uint32_t* w = handleToPointer(wrapper);
  const uint8_t* e = arrayData(a) + size_t(index) * size;
  w[1] = letter;
  switch (letter) {
    case 'B': case 'Z': w[2] = uint32_t(int32_t(int8_t(e[0]))); break;
    case 'C': case 'S': {
      int16_t v;
      std::memcpy(&v, e, 2);
      w[2] = uint32_t(int32_t(v));
      break;
    }
    default:
      std::memcpy(&w[slot], e, size);
  }
  return result;
}

// ---- Method and Constructor ----

namespace {

// The argument slots for a target from an array of wrappers, receiver first
// when given, in a malloc'd buffer. Every wrapper must hold its parameter's
// type (a reference fitting it) and the slots must be exactly the method's:
// otherwise IllegalArgumentException (NullPointerException for a missing
// wrapper) and null.
Var* argumentSlots(ClassRec* owner, MethodRec* m, ObjHandle receiver, bool withReceiver, ObjHandle wrappers,
                   int* countOut) {
  std::string desc = memberText(owner, methodDescIndex(m));
  std::vector<std::string> params;
  for (size_t i = 1; i < desc.size() && desc[i] != ')';) {
    size_t start = i;
    while (i < desc.size() && desc[i] == '[') i++;
    if (i < desc.size() && desc[i] == 'L') i = desc.find(';', i);
    if (i == std::string::npos || i >= desc.size()) return nullptr;
    params.push_back(desc.substr(start, ++i - start));
  }
  if (!langIsArray(wrappers)) {
    throwByName("java/lang/IllegalArgumentException", "wrong number of arguments");
    return nullptr;
  }
  const uint32_t* arr = handleToPointer(wrappers);
  int32_t n = arrayLength(arr);
  if ((arr[1] != TYPE_OBJECT && arr[1] != TYPE_ARRAY) || size_t(n) != params.size()) {
    throwByName("java/lang/IllegalArgumentException", "wrong number of arguments");
    return nullptr;
  }
  // Type checks first (they may load classes), then the copy.
  for (int32_t i = 0; i < n; i++) {
    ObjHandle w = reinterpret_cast<const uint32_t*>(arrayData(handleToPointer(wrappers)))[i];
    if (!langIsInstanceOf(w, "zub/reflect/Wrapper")) {
      throwByCode(16);
      return nullptr;
    }
    char want = params[size_t(i)][0];
    uint32_t have = handleToPointer(w)[1];
    bool reference = want == 'L' || want == '[';
    bool fits = reference ? (have == 'L' || have == '[') && reflectValueFitsType(handleToPointer(w)[4], params[size_t(i)])
                          : have == uint32_t(want);
    if (!fits) {
      throwByName("java/lang/IllegalArgumentException", "argument type mismatch");
      return nullptr;
    }
  }
  int words = withReceiver ? 1 : 0;
  for (const std::string& p : params) words += (p[0] == 'J' || p[0] == 'D') ? 2 : 1;
  if (words - (withReceiver ? 1 : 0) != shapeArgWords(methodShape(m))) {
    throwByName("java/lang/IllegalArgumentException", "wrong number of arguments");
    return nullptr;
  }
  Var* slots = static_cast<Var*>(std::malloc(sizeof(Var) * size_t(words ? words : 1)));
  if (!slots) {
    throwByName("java/lang/OutOfMemoryError", nullptr);
    return nullptr;
  }
  int k = 0;
  if (withReceiver) slots[k++] = receiver;
  for (int32_t i = 0; i < n; i++) {
    const uint32_t* w = handleToPointer(reinterpret_cast<const uint32_t*>(arrayData(handleToPointer(wrappers)))[i]);
    int slot = wrapperSlot(uint8_t(params[size_t(i)][0]));
    slots[k++] = w[slot];
    if (params[size_t(i)][0] == 'J' || params[size_t(i)][0] == 'D') slots[k++] = w[slot + 1];
  }
  *countOut = k;
  return slots;
}

}  // namespace

// Calls the method: static targets as they are, instance targets on the
// receiver (found again in the receiver's class when it is not the declaring
// one). Null without raising for an abstract or non-public target, no
// arguments, or no receiver for an instance method; the arguments are
// checked against the parameters. Native targets run at once and their
// result goes into the result wrapper (its slot for its type letter), which
// is returned; bytecode targets are entered by the interpreter, which stores
// the result when they return. What the target throws passes unchanged.
ZUB_NATIVE("zub/reflect/Method", "nativeInvoke",
           "(Ljava/lang/Object;[Lzub/reflect/Wrapper;Lzub/reflect/Wrapper;)Lzub/reflect/Wrapper;", methodNativeInvoke)
Var* methodNativeInvoke(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle self = args[0], receiver = args[1], wrappers = args[2], out = args[3];
  uint32_t* w = handleToPointer(self);
  MethodRec* m = reinterpret_cast<MethodRec*>(uintptr_t(w[1]));
  ClassRec* owner = reinterpret_cast<ClassRec*>(uintptr_t(w[2]));
  if (!m || !owner) return result;
  bool isStatic = (methodFlags(m) & ACC_STATIC) != 0;
  if (!isStatic) {
    if (!receiver) return result;
    const uint32_t* r = handleToPointer(receiver);
    if (isArrayBlock(r) || !isAssignable(classOf(r), owner)) {
      throwByName("java/lang/IllegalArgumentException", "object is not an instance of declaring class");
      return result;
    }
    ClassRec* rc = classOf(r);
    if (rc != owner && !(methodFlags(m) & ACC_PRIVATE)) {  // a private method is not overridden
      std::string name = memberText(owner, methodNameIndex(m)), desc = memberText(owner, methodDescIndex(m));
      ClassRec* found = nullptr;
      MethodRec* target = lookupMethod(rc, reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size()),
                                       reinterpret_cast<const uint8_t*>(desc.data()), uint32_t(desc.size()), true, &found);
      if (!target) return result;
      m = target;
      owner = found ? found : methodOwner(target);
      if (!owner) return result;
    }
  }
  if ((methodFlags(m) & ACC_ABSTRACT) || !wrappers) return result;
  if (!(methodFlags(m) & ACC_PUBLIC) && !reflectCallerIsSystem()) return result;
  if (out && !langIsInstanceOf(out, "zub/reflect/Wrapper")) out = 0;
  int count = 0;
  Var* slots = argumentSlots(owner, m, receiver, !isStatic, wrappers, &count);
  if (!slots) return result;
  if (methodFlags(m) & ACC_NATIVE) {
    Var words[2] = {0, 0};
    bool ok = reflectEngineRunNative(owner, m, slots, count, words);
    std::free(slots);
    if (!ok) return result;
    int returned = shapeReturnWords(methodShape(m));
    if (out && returned) reflectStoreWrapper(out, words, returned);
    result[0] = out;
    return result;
  }
  reflectEngineStartBytecode(REFLECT_CALL_INVOKE, owner, m, slots, count);
  return result;
}

// A new instance of the constructor's class made with the arguments: null
// for an abstract class or interface, no arguments, or a constructor that is
// not public asked for by code outside the system packages. The new object
// stays pinned while the constructor runs.
ZUB_NATIVE("zub/reflect/Constructor", "nativeNewInstance", "([Lzub/reflect/Wrapper;)Ljava/lang/Object;",
           constructorNativeNewInstance)
Var* constructorNativeNewInstance(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle self = args[0], wrappers = args[1];
  uint32_t* w = handleToPointer(self);
  MethodRec* m = reinterpret_cast<MethodRec*>(uintptr_t(w[1]));
  ClassRec* owner = reinterpret_cast<ClassRec*>(uintptr_t(w[2]));
  if (!m || !owner || !wrappers || !isConstructor(owner, m)) return result;
  if (!(methodFlags(m) & ACC_PUBLIC) && !reflectCallerIsSystem()) return result;
  ObjHandle obj = newObject(owner);
  if (!obj || pushNativeRef(obj) < 0) return result;
  int count = 0;
  Var* slots = argumentSlots(owner, m, obj, true, wrappers, &count);
  if (!slots) {
    popNativeRef();
    return result;
  }
  if (methodFlags(m) & ACC_NATIVE) {
    Var words[2] = {0, 0};
    bool ok = reflectEngineRunNative(owner, m, slots, count, words);
    std::free(slots);
    popNativeRef();
    if (ok) result[0] = obj;
    return result;
  }
  // The interpreter pops the pinned object when the constructor returns.
  if (!reflectEngineStartBytecode(REFLECT_CALL_NEW_INSTANCE, owner, m, slots, count)) popNativeRef();
  return result;
}
