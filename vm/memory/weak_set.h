// zub/reflect/WeakReference and zub/util/WeakSet: the two classes whose
// references do not keep objects alive, and the logic of the seven WeakSet
// natives as plain functions (the native table binds them). A WeakSet has
// its Object[] storage array in word 1 and its element count in word 2; the
// count is always clamped to the array's length before it is used.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

// Removes the first element equal to h from the set whose words are given
// (later elements move down, the vacated last one becomes 0, the count drops
// by one). False when h is not in the set. Does not allocate.
bool weakSetRemoveElement(uint32_t* setWords, ObjHandle h);

// isEmpty()Z: the count is 0.
bool weakSetIsEmpty(ObjHandle set);
// add(Ljava/lang/Object;)V: ignores null, a set without storage and values
// already present; a full storage array is replaced by one 10 elements
// longer (if that allocation fails the value is not added).
void weakSetAdd(ObjHandle set, ObjHandle value);
// remove(Ljava/lang/Object;)V
void weakSetRemove(ObjHandle set, ObjHandle value);
// contains(Ljava/lang/Object;)Z
bool weakSetContains(ObjHandle set, ObjHandle value);
// getRefs()[Ljava/lang/Object;: a new Object[] of the elements (0 when
// memory runs out).
ObjHandle weakSetGetRefs(ObjHandle set);
// find(Lzub/util/ObjectFinder;)Ljava/lang/Object;: the first element for
// which finder.lookingFor answers true; 0 when none does, when the method is
// missing, or when a call left an exception pending.
ObjHandle weakSetFind(ObjHandle set, ObjHandle finder);
// clear()V: elements set to null, the count kept.
void weakSetClear(ObjHandle set);
