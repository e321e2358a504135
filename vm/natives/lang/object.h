// The built-in methods of arrays (toString, getClass, finalize, equals,
// hashCode, clone), bound into the class model's array-method list.
#pragma once
#include "vm/exec/native.h"

Var* arrayMethodToString(Var* result, Var* args);
Var* arrayMethodEquals(Var* result, Var* args);
Var* arrayMethodHashCode(Var* result, Var* args);
Var* arrayMethodFinalize(Var* result, Var* args);
// Stores the natives into arrayMethods (start-up, once).
void langBindArrayMethods();
