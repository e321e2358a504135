// java/lang/Class objects and the texts that name types (word 1 the class
// record or 0, word 2 the type text, word 3 the defining loader). A class
// has one Class object, made on first request and kept for the rest of the
// run, so that `getClass() == X.class` holds; array types likewise keep one
// per descriptor. Classes defined by a class loader get a fresh object each
// time instead: a kept one would hold their loader alive for ever and the
// classes could never be unloaded.
#pragma once
#include <cstdint>
#include <string>

#include "vm/classes/class_model.h"

// The Class of a class ("L" + internal name + ";"), or 0 when memory runs out.
ObjHandle langClassObject(ClassRec* cls);
// The Class without class record of an array descriptor or a primitive
// letter (the type text as given), or 0.
ObjHandle langTypeClassObject(const char* typeText, uint32_t length);
// The same for an array descriptor given as bytes (class loading's entry).
ObjHandle langArrayClassObject(const uint8_t* name, uint32_t length);
// Forgets every kept Class object and registers the collector root scan of
// the kept ones (start of a fresh object memory).
void langResetClassObjects();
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
