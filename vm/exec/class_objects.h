// java/lang/Class objects and the six built-in methods of array receivers.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// A new java/lang/Class object for a class (word 1 the class record's
// address, word 2 its type text "Lname;", word 3 its loader), or 0.
ObjHandle classObjectOf(ClassRec* cls);
// A java/lang/Class object without a class record for an array type
// (type text = the descriptor), or 0.
ObjHandle arrayClassObject(const uint8_t* name, uint32_t length);
// Binds the natives of the built-in array methods (once).
void bindArrayMethods();
