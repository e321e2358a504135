// The reflection natives' link to the execution engine, kept in one small
// adapter so that it can follow the engine's interface: running a native
// target at once, and handing a bytecode target to the interpreter, which
// enters it in its own loop above the calling native's frame.
#pragma once
#include "vm/classes/class_model.h"
#include "vm/exec/native.h"

enum ReflectCallKind {
  REFLECT_CALL_INVOKE,        // Method.nativeInvoke: the result goes into the result wrapper
  REFLECT_CALL_NEW_INSTANCE,  // Constructor.nativeNewInstance: the pinned new object is the result
};

// Runs a native target with its argument slots (receiver first); its result
// words go to result[0] and result[1]. False with an exception pending when
// it raised one or has no implementation.
bool reflectEngineRunNative(ClassRec* cls, MethodRec* method, Var* slots, int count, Var result[2]);
// Hands a bytecode target and its malloc'd argument slots to the
// interpreter, which frees them. False (slots freed, an exception pending)
// when there is no interpreter to take it.
bool reflectEngineStartBytecode(ReflectCallKind kind, ClassRec* cls, MethodRec* method, Var* slots, int count);
// Stores a returned value of `count` words into a result wrapper's slot for
// its type letter (the engine calls it when a reflective call returns).
void reflectStoreWrapper(ObjHandle wrapper, const uint32_t* words, int count);
