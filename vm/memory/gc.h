// The collector: stop-the-world, conservative mark, finalisation, weak
// references and weak sets, destroy hooks, sliding compaction through the
// order column, heap shrinking and class unloading; plus the global-reference
// list that keeps objects alive for native code, and the heap verifier.
#pragma once
#include <cstdint>
#include <string>

#include "vm/classes/class_model.h"

// Runs collection passes until one completes. Returns at once when a pass is
// already running (a finalizer allocated), so allocation inside a finalizer
// only ever grows the heap.
void collectGarbage();
// One collection pass; false when it ran finalizers (and so freed nothing).
bool collectionPass();

// Frees the collector's lists (teardown).
void releaseCollectorState();

// Keeps h alive until the matching removeGlobalRef; the same handle may be
// added several times and then needs as many removals. 0 is ignored.
void addGlobalRef(ObjHandle h);
// Removes the first entry holding h (0 is ignored).
void removeGlobalRef(ObjHandle h);
// Number of entries in the global-reference list.
uint32_t globalRefCount();
// Empties the global-reference list (teardown).
void releaseGlobalRefs();

// Checks the heap's invariants: the order column is a permutation with the
// live slots first in ascending, gap-free address order and the free slots
// after them in slot order; mark bits clear; the free gap all zero; every
// instance word in the handle range and every element of a reference array
// a live handle (0 allowed). On failure, message says what is wrong. A test
// aid: an int field that happens to hold the handle of a freed slot is
// reported too.
bool verifyHeap(std::string* message);
// With heap.verifyEachCollection set, every pass ends with verifyHeap: the
// number of passes that failed it, and the first failure's message.
uint32_t collectionVerifyFailures(std::string* firstMessage);

// Calls visit for every handle in the global-reference list (collector roots).
void visitGlobalRefs(void (*visit)(uint32_t value));
