// The natives of java/lang/Class over its three words (class record, type
// text, defining loader); a Class without class record stands for an array
// or a primitive type.
#include <cstring>

#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/class_runtime.h"
#include "vm/classes/class_natives.h"
#include "vm/classes/class_table.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/frames.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/natives/lang/class_objects.h"
#include "vm/natives/lang/lang_util.h"

static ClassRec* recordOf(ObjHandle self) {
  return reinterpret_cast<ClassRec*>(uintptr_t(handleToPointer(self)[1]));
}

// The class a constant-pool class entry names, or null; a failed resolution
// raises nothing here.
static ClassRec* resolveQuietly(ClassRec* cls, uint32_t index) {
  ClassRec* c = resolveClassRef(cls, index);
  if (!c && classExceptionPending()) classClearException();
  return c;
}

// A new Class[] filled with Class objects of the given classes (null
// entries stay null), or 0.
static ObjHandle classArray(ClassRec** classes, int32_t n) {
  ObjHandle arr = newObjectArray(langClassNamed("java/lang/Class"), n);
  if (!arr || pushNativeRef(arr) < 0) return 0;
  for (int32_t i = 0; i < n; i++) {
    if (!classes[i]) continue;
    ObjHandle c = langClassObject(classes[i]);
    if (!c) {
      popNativeRef();
      return 0;
    }
    reinterpret_cast<uint32_t*>(arrayData(handleToPointer(arr)))[i] = c;
  }
  popNativeRef();
  return arr;
}

ZUB_NATIVE("java/lang/Class", "forName", "(Ljava/lang/String;)Ljava/lang/Class;", classForNameNative)
Var* classForNameNative(Var* result, Var* args) {
  result[0] = classForName(args[0]);
  return result;
}

// A class: its internal name with dots; otherwise by the type text's first
// letter: the primitive keyword, an array's descriptor with dots, or "?".
ZUB_NATIVE("java/lang/Class", "getName", "()Ljava/lang/String;", classGetName)
Var* classGetName(Var* result, Var* args) {
  ClassRec* cls = recordOf(args[0]);
  std::string name;
  if (cls) {
    name = langClassName(cls);
  } else {
    ObjHandle text = handleToPointer(args[0])[2];
    int32_t n = stringLength(text);
    const char16_t* c = stringChars(text);
    char16_t first = n > 0 ? c[0] : 0;
    switch (first) {
      case 'B': name = "byte"; break;
      case 'C': name = "char"; break;
      case 'D': name = "double"; break;
      case 'F': name = "float"; break;
      case 'I': name = "int"; break;
      case 'J': name = "long"; break;
      case 'S': name = "short"; break;
      case 'V': name = "void"; break;
      case 'Z': name = "boolean"; break;
      case '[': {
        ObjHandle copy = copyString(text, nullptr);
        result[0] = copy ? replaceStringChar(copy, u'/', u'.') : 0;
        return result;
      }
      default: name = "?";
    }
  }
  for (char& ch : name)
    if (ch == '/') ch = '.';
  result[0] = newStringFromUtf8(int32_t(name.size()), reinterpret_cast<const uint8_t*>(name.data()));
  return result;
}

ZUB_NATIVE("java/lang/Class", "getSuperclass", "()Ljava/lang/Class;", classGetSuperclass)
Var* classGetSuperclass(Var* result, Var* args) {
  ClassRec* cls = recordOf(args[0]);
  ClassRec* super = cls ? superclassOf(cls) : nullptr;
  result[0] = super ? langClassObject(super) : 0;
  return result;
}

ZUB_NATIVE("java/lang/Class", "isInterface", "()Z", classIsInterface)
Var* classIsInterface(Var* result, Var* args) {
  ClassRec* cls = recordOf(args[0]);
  result[0] = cls && (cls->accessFlags & ACC_INTERFACE) ? 1 : 0;
  return result;
}

// The directly implemented interfaces in declaration order (an unresolvable
// one gives a null element); null for arrays and primitive types.
ZUB_NATIVE("java/lang/Class", "getInterfaces", "()[Ljava/lang/Class;", classGetInterfaces)
Var* classGetInterfaces(Var* result, Var* args) {
  result[0] = 0;
  ClassRec* cls = recordOf(args[0]);
  if (!cls) return result;
  uint16_t n = interfaceCount(cls);
  ClassRec* found[256] = {};
  if (n > 256) n = 256;
  for (uint16_t i = 0; i < n; i++) found[i] = resolveQuietly(cls, interfaceIndex(cls, i));
  result[0] = classArray(found, n);
  return result;
}

// The classes named by the InnerClasses attribute whose outer class is this
// one, in attribute order.
ZUB_NATIVE("java/lang/Class", "getDeclaredClasses", "()[Ljava/lang/Class;", classGetDeclaredClasses)
Var* classGetDeclaredClasses(Var* result, Var* args) {
  result[0] = 0;
  ClassRec* cls = recordOf(args[0]);
  ClassRec* inner[256];
  int32_t count = 0;
  if (cls && cls->attributes) {
    const uint8_t* p = cls->attributes;
    const uint8_t* end = cls->image + cls->imageLength;
    if (p + 2 <= end) {
      uint16_t attrs = loadBE16(p);
      p += 2;
      for (uint16_t a = 0; a < attrs && p + 6 <= end; a++) {
        uint16_t nameIndex = loadBE16(p);
        uint32_t length = loadBE32(p + 2);
        const uint8_t* data = p + 6;
        if (length > uint64_t(end - data)) break;
        p = data + length;
        uint32_t nameLength = 0;
        const uint8_t* name = cpUtf8(cls, nameIndex, &nameLength);
        if (!namesEqual(name, nameLength, "InnerClasses") || length < 2) continue;
        uint16_t entries = loadBE16(data);
        for (uint16_t e = 0; e < entries && 2 + 8u * (e + 1u) <= length && count < 256; e++) {
          const uint8_t* row = data + 2 + 8 * e;
          uint16_t innerIndex = loadBE16(row), outerIndex = loadBE16(row + 2), innerName = loadBE16(row + 4);
          if (!innerIndex || !outerIndex || !innerName) continue;
          if (resolveQuietly(cls, outerIndex) != cls) continue;
          ClassRec* c = resolveQuietly(cls, innerIndex);
          if (c) inner[count++] = c;
        }
      }
    }
  }
  result[0] = classArray(inner, count);
  return result;
}

// The defining loader; the application's classes that no loader object
// defined (class path, program containers) answer the system class loader,
// the class library's own classes null, as the bootstrap loader's do.
ZUB_NATIVE("java/lang/Class", "getClassLoader", "()Ljava/lang/ClassLoader;", classGetClassLoader)
Var* classGetClassLoader(Var* result, Var* args) {
  ClassRec* cls = recordOf(args[0]);
  result[0] = cls ? classLoaderOf(cls) : 0;
  if (cls && !isPooled(cls) && !result[0]) {
    ClassRec* loaderClass = langClassNamed("java/lang/ClassLoader");
    MethodRec* m = loaderClass ? lookupMethod(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;",
                                              false, nullptr)
                               : nullptr;
    Var loader = 0;
    if (m) runMethod(loaderClass, m, nullptr, 0, &loader, nullptr);
    result[0] = interp.pendingException ? 0 : loader;
  }
  return result;
}

// The class's access flags as stored (the pooled-form bit included); 0x411
// (public, final, abstract) for arrays and primitive types.
ZUB_NATIVE("java/lang/Class", "getModifiers", "()I", classGetModifiers)
Var* classGetModifiers(Var* result, Var* args) {
  ClassRec* cls = recordOf(args[0]);
  result[0] = cls ? cls->accessFlags : 0x411u;
  return result;
}
