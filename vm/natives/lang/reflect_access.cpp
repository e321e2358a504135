// Who asked for a reflective operation: the reflection natives let the
// system packages write final fields and use constructors that are not
// public, and refuse both to everyone else.
#include <string>

#include "vm/exec/frame_walk.h"
#include "vm/natives/lang/class_objects.h"
#include "vm/natives/lang/reflect.h"

namespace {

// The classes through which a reflective request passes on its way to the
// natives: they act for their caller and do not count as the caller.
bool isReflectionLayer(const ClassRec* c) {
  std::string name = langClassName(c);
  return name.rfind("zub/reflect/", 0) == 0 || name.rfind("java/lang/reflect/", 0) == 0 || name == "java/lang/Class";
}

bool findCaller(MethodRec*, ClassRec* cls, void* context) {
  if (!cls || isReflectionLayer(cls)) return true;
  *static_cast<ClassRec**>(context) = cls;
  return false;
}

}  // namespace

bool reflectCallerIsSystem() {
  ClassRec* caller = nullptr;
  execWalkFrames(findCaller, &caller);
  return caller && (caller->classFlags & CLASSFLAG_SYSTEM);
}
