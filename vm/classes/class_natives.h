// The class natives of java/lang/Class and java/lang/ClassLoader over
// handles: forName "(Ljava/lang/String;)Ljava/lang/Class;", defineClass
// "(Ljava/lang/String;[BII)Ljava/lang/Class;" and nativeCreate "()V". The
// native table wraps them in its calling convention.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Class.forName: the class object, or 0 with java/lang/ClassNotFoundException pending.
ObjHandle classForName(ObjHandle name);
// ClassLoader.defineClass on `loader`: the class object, or 0 with an exception pending.
ObjHandle classLoaderDefineClass(ObjHandle loader, ObjHandle name, ObjHandle bytes, int32_t offset, int32_t length);
// ClassLoader.nativeCreate: links the loader into the VM's loader list (the
// previous head goes into its first field).
void classLoaderNativeCreate(ObjHandle loader);
// Head of the loader list (0 when empty); the collector walks it.
extern ObjHandle loaderListHead;
