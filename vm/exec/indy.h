// invokedynamic: linking a call site once and what the site then calls.
//
// Every bootstrap this VM supports is turned, the first time its site runs,
// into a small class made at run time (through the ordinary definer, with
// the calling class's loader, so it goes when that loader goes) whose static
// method `get` has exactly the site's descriptor: a lambda's factory, a
// string concatenation, a record's toString/hashCode/equals. The site then
// behaves as an invokestatic of that method, cached like one. Any other
// bootstrap raises java/lang/BootstrapMethodError. Every constant a
// bootstrap reads is checked for its kind and form before anything is made.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

struct IndySite {
  MethodRec* target;     // the static method the site calls
  ClassRec* targetClass; // its class
  // A string concatenation of more argument words than a method takes: the
  // words (0 otherwise), and per word whether it is a reference. The site
  // packs references into an Object[] and the other words into an int[]
  // and calls `get` with the two arrays.
  uint32_t packedWords;
  const uint8_t* wordIsReference;
};

// Packs the top `site->packedWords` operand words into the two arrays (the
// Object[] in out[0], the int[] in out[1]); false with an exception pending.
bool packConcatArguments(const IndySite* site, const uint32_t* words, uint32_t out[2]);

// The linked site of InvokeDynamic entry `index` of a class-file class,
// linking it on first use; null with an exception pending on failure (the
// next execution tries again).
IndySite* linkCallSite(ClassRec* cls, uint32_t index);
