// Who asked for a reflective operation: the reflection natives let the
// system packages write final fields and use members that are not public,
// and refuse both to everyone else; java.lang.reflect asks here whether the
// caller may use a member by the language's access rules and, once it has
// decided so, acts through its GrantedAccess class, which counts as a system
// caller.
#include <string>

#include "vm/classes/class_lookup.h"
#include "vm/exec/frame_walk.h"
#include "vm/exec/native.h"
#include "vm/natives/lang/class_objects.h"
#include "vm/natives/lang/reflect.h"

namespace {

// The classes through which a reflective request passes on its way to the
// natives: they act for their caller and do not count as the caller.
bool isReflectionLayer(const ClassRec* c) {
  std::string name = langClassName(c);
  if (name == "java/lang/reflect/GrantedAccess") return false;
  return name.rfind("zub/reflect/", 0) == 0 || name.rfind("java/lang/reflect/", 0) == 0 || name == "java/lang/Class";
}

bool findCaller(MethodRec*, ClassRec* cls, void* context) {
  if (!cls || isReflectionLayer(cls)) return true;
  *static_cast<ClassRec**>(context) = cls;
  return false;
}

}  // namespace

ClassRec* reflectCaller() {
  ClassRec* caller = nullptr;
  execWalkFrames(findCaller, &caller);
  return caller;
}

bool reflectCallerIsSystem() {
  ClassRec* caller = reflectCaller();
  return caller && (caller->classFlags & CLASSFLAG_SYSTEM);
}

namespace {

// The package part of an internal class name ("" for the unnamed package).
std::string packageOf(const ClassRec* c) {
  std::string name = langClassName(c);
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

bool samePackage(const ClassRec* a, const ClassRec* b) {
  return classLoaderOf(a) == classLoaderOf(b) && packageOf(a) == packageOf(b);
}

}  // namespace

// (declaring class, its modifiers, the member's modifiers): 2 when the
// caller is a system class, 1 when the language lets the caller use the
// member (a public member of a class it can reach; a private member of its
// own class; a package member of its own package; a protected member also
// from a subclass), else 0.
ZUB_NATIVE("java/lang/reflect/AccessibleObject", "callerAccess", "(Ljava/lang/Class;II)I", accessibleCallerAccess)
Var* accessibleCallerAccess(Var* result, Var* args) {
  result[0] = 0;
  ClassRec* declaring = langClassOfClassObject(args[0]);
  uint32_t classModifiers = args[1], modifiers = args[2];
  ClassRec* caller = reflectCaller();
  if (!caller || !declaring) return result;
  if (caller->classFlags & CLASSFLAG_SYSTEM) {
    result[0] = 2;
    return result;
  }
  if (caller == declaring) {
    result[0] = 1;
    return result;
  }
  bool sameOne = samePackage(caller, declaring);
  if (!(classModifiers & ACC_PUBLIC) && !sameOne) return result;
  if (modifiers & ACC_PUBLIC) result[0] = 1;
  else if (modifiers & ACC_PRIVATE) result[0] = 0;
  else if (sameOne) result[0] = 1;
  else if ((modifiers & ACC_PROTECTED) && isAssignable(caller, declaring)) result[0] = 1;
  return result;
}
