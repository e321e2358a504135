// Forgetting classes and walking what they keep alive: purging every cached
// reference to a class, unloading classes of dead class loaders, and the
// collector roots of the class space.
#pragma once
#include "vm/classes/class_model.h"

// Drops every cached reference to `cls` held by the loaded classes: resolved
// Class and field entries (given back their constant-pool offsets), interface
// and cast caches, and the string constants of `cls` itself.
void resetClassCaches(ClassRec* cls);
// Visits every class of the loader class table (the visitor may unload it).
void forEachLoaderClass(void (*visit)(ClassRec* cls, void* context), void* context);
// Unloads a class defined by a class loader: unlinks it, purges the caches
// and frees its loader-heap blocks. Never called while objects move.
void unloadLoaderClass(ClassRec* cls);

// Visits every word the class space holds that may be an object handle:
// reference-typed static fields of class-file classes, the pool's static
// slots and the cached string constants (a root scanner for the collector).
void classScanRoots(void (*visit)(uint32_t value));
