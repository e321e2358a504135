// java/lang/Class objects and the texts that name types: a new Class object
// is made every time one is asked for (word 1 the class record or 0, word 2
// the type text, word 3 the defining loader), for classes, array types and
// primitive types alike.
#pragma once
#include <cstdint>
#include <string>

#include "vm/classes/class_model.h"

// A new Class for a class ("L" + internal name + ";"), or 0.
ObjHandle langClassObject(ClassRec* cls);
// A new Class without class record for an array descriptor or a primitive
// letter (the type text as given), or 0.
ObjHandle langTypeClassObject(const char* typeText, uint32_t length);
// The descriptor of an array object ("[I", "[Ljava/lang/String;", "[[B").
std::string langArrayDescriptor(const uint32_t* array);
// The internal name of a class as a std::string.
std::string langClassName(const ClassRec* cls);
// The class record held by a Class object (0 for arrays and primitives, and
// for anything that is not a Class).
ClassRec* langClassOfClassObject(ObjHandle classObject);
// Fills the entries of the class-loading runtime that raise exceptions, make
// class objects and read strings and byte arrays (Class.forName,
// ClassLoader.defineClass).
void langWireClassRuntime();
