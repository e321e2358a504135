/* The contract between the zub VM (libzub.so) and a native-extension library.
 *
 * This header is the public SDK for extension writers and is shared, unchanged,
 * by the VM and every extension. It is plain C so that an extension may be
 * written in C or C++. See docs/extensions.md for a walk-through.
 *
 * An extension is a shared library that
 *   1. exports `VoskDLLInit`, which the VM calls once per load with a
 *      ServiceTable passed by value (copy what you need and return 0), and
 *   2. exports its natives under the name of the declaring class with every
 *      '/' turned into '_', then '_' and the method name, for example
 *      `zubx_registry_RegistryKey_getSubKey` for a native `getSubKey` of the
 *      class `zubx/registry/RegistryKey`. Overloads share one export: the
 *      descriptor is not part of the name.
 *
 * The VM binds a native at its first call by asking every loaded extension,
 * in load order, for these export names, the first hit winning:
 *   "Zni_" + class + "_" + method   extended convention (ZubExtendedNative*)
 *   class + "_" + method            plain convention (ZubPlainNative)
 *   method                          plain convention
 * Only symbols defined by the extension itself are taken, never symbols of
 * the libraries it depends on.
 *
 * Object handles (ZubHandle) are 32-bit words owned by the VM; 0 is null.
 * An object's storage may move at every allocation: keep handles, not
 * pointers, and fetch the storage again (objectPointer) after anything that
 * can allocate. A handle that only native code holds survives a collection
 * only while it is protected (protectHandle) or a global reference
 * (globalRef). long and double values travel as two 32-bit words, low word
 * first. Natives run on the interpreter's thread with the VM lock held; an
 * extension thread of its own takes the lock with vmLock before it touches
 * anything of the VM.
 */
#ifndef ZUB_EXTENSION_H
#define ZUB_EXTENSION_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Marks a function the VM must find in the extension (VoskDLLInit, natives). */
#if defined(__GNUC__)
#define ZUB_EXPORT __attribute__((visibility("default")))
#else
#define ZUB_EXPORT
#endif

/* An object handle: 0 is null. */
typedef uint32_t ZubHandle;
/* Opaque records of the VM's class model. */
typedef struct ZubClass ZubClass;
typedef struct ZubField ZubField;
typedef struct ZubMethod ZubMethod;

/* One argument slot of the extended convention and of invokeMethod: a
 * 32-bit parameter in `lo` (hi 0), a long or double in both words. */
typedef struct ZubSlot {
  uint32_t lo;
  uint32_t hi;
} ZubSlot;

/* The record sortIndexes works on. `items` are sorted in place, `source` and
 * `destination` are filled in by the sort. `compare` (may be null: items
 * compare as signed integers) gets the record, the two items and an error
 * word cleared before each call; a non-zero error stops the sort and is
 * returned. */
typedef struct ZubSortRecord ZubSortRecord;
typedef int32_t (*ZubCompareFn)(ZubSortRecord* record, uint32_t a, uint32_t b, int32_t* error);
struct ZubSortRecord {
  uint32_t* items;        /* the items, sorted in place */
  uint32_t* source;       /* work pointers, set by the sort */
  uint32_t* destination;
  uint32_t count;         /* number of items */
  uint32_t descending;    /* non-zero: largest first */
  ZubCompareFn compare;   /* negative, zero or positive like strcmp */
  void* user;             /* free for the caller's own data */
};

/* The services the VM lends an extension: thirty entries, in this order,
 * passed by value to VoskDLLInit. An extension built for fewer entries
 * copies only the leading ones it knows. */
typedef struct ServiceTable {
  /* 0: the object's storage: word 0 its class word (mask off bit 0), instance
   * fields from word 1; arrays: word 1 element type code, word 2 length,
   * elements from byte 16. Null for a null or invalid handle. */
  uint32_t* (*objectPointer)(ZubHandle object);
  /* 1: queues a call-back object on the window's system queue; 1. */
  int32_t (*queueCallBack)(ZubHandle window, ZubHandle callBack);
  /* 2: runs a method to completion under the VM lock: argument words with
   * the receiver first; the first result word to *result, the second to
   * *second (either may be null). 1 when it returned normally, 0 when an
   * exception is pending. */
  int32_t (*runMethodLocked)(ZubClass* cls, ZubMethod* method, const uint32_t* args, int32_t argCount,
                             uint32_t* result, uint32_t* second);
  /* 3, 4: end a plain native that returns a double / long: stores the low
   * half through `result`, hands the high half to the VM; returns `result`. */
  uint32_t* (*returnDouble)(uint32_t* result, uint32_t low, uint32_t high);
  uint32_t* (*returnLong)(uint32_t* result, uint32_t low, uint32_t high);
  /* 5-8: a double / long in two words, low half first. */
  void (*storeDouble)(uint32_t low, uint32_t high, uint32_t* twoWords);
  double (*loadDouble)(const uint32_t* twoWords);
  void (*storeLong)(uint32_t low, uint32_t high, uint32_t* twoWords);
  int64_t (*loadLong)(const uint32_t* twoWords);
  /* 9: a new java/lang/String of `count` UTF-16 characters copied from
   * `chars` (null: left zero); *charsOut (may be null) receives where its
   * characters are. 0 when memory runs out (OutOfMemoryError pending). */
  ZubHandle (*makeString)(int32_t count, uint16_t** charsOut, const uint16_t* chars);
  /* 10: a new array by element descriptor ("I", "B", "Ljava/lang/String;",
   * "[I"...). 0 when the class is missing or memory runs out. */
  ZubHandle (*makeArray)(const char* elementDescriptor, int32_t length);
  /* 11: a class by internal name ("java/lang/String"), loaded if needed; null
   * when missing. */
  ZubClass* (*classByName)(const char* name);
  /* 12: a field of the class or a superclass; null when missing. */
  ZubField* (*fieldByName)(ZubClass* cls, const char* name, const char* descriptor);
  /* 13, 14: protect a handle on the native stack / drop the last one. 0 or
   * the popped handle; -1 with VirtualMachineError pending on overflow or
   * underflow. */
  int32_t (*protectHandle)(ZubHandle object);
  int32_t (*unprotectHandle)(void);
  /* 15: stable merge sort of a ZubSortRecord; 0 or the first comparison error. */
  int32_t (*sortIndexes)(ZubSortRecord* record);
  /* 16: compares two UTF-16 texts (a negative length: up to the first 0) by
   * the locale's collation; locale 0 is the default; flags bit 0 ignores
   * case. -1, 0 or 1 (1 as well when the comparison fails). */
  int32_t (*compareText)(const uint16_t* a, int32_t lengthA, const uint16_t* b, int32_t lengthB, uint32_t locale,
                         uint32_t flags);
  /* 17: add != 0: makes the handle a global reference (kept alive until
   * removed), returns how many there were before; add == 0: removes one
   * global reference to it. */
  int32_t (*globalRef)(ZubHandle object, int32_t add);
  /* 18: the native window of a zub/ui/Window, 0 for none. */
  int64_t (*nativeWindowOf)(ZubHandle window);
  /* 19: with 0: the current coroutine object, kept alive by a global
   * reference; with that handle later: drops the reference and wakes the
   * coroutine (nothing once the VM shuts down). */
  ZubHandle (*coroutineRef)(ZubHandle coroutine);
  /* 20: a method of the class or a superclass; *declaring (may be null)
   * receives the class that declares it. Null when missing. */
  ZubMethod* (*methodByName)(ZubClass* cls, const char* name, const char* descriptor, ZubClass** declaring);
  /* 21: calls a method: object 0 for a static method; one ZubSlot per
   * parameter; the result in *result (may be null) as two words, low
   * first. Virtual dispatch on the object unless noDispatch is set. 1 on a
   * call, 0 when nothing could be called (an exception is then pending). */
  int32_t (*invokeMethod)(ZubMethod* method, ZubHandle object, const ZubSlot* args, ZubSlot* result,
                          int32_t noDispatch);
  /* 22: a new instance; 0 for a null or abstract class or out of memory. */
  ZubHandle (*makeObject)(ZubClass* cls);
  /* 23: query != 0: the pending exception (0: none); otherwise makes
   * `exception` pending (0 clears) and returns it. */
  ZubHandle (*exceptionState)(int32_t query, ZubHandle exception);
  /* 24: 1 when a is b, a subclass of b or implements it. */
  int32_t (*assignableTo)(ZubClass* a, ZubClass* b);
  /* 25: enter != 0: takes the VM lock (recursive); 0: leaves it. */
  void (*vmLock)(int32_t enter);
  /* 26: the superclass, null for none. */
  ZubClass* (*superclassOf)(ZubClass* cls);
  /* 27: read != 0: the 8-byte slot's value; otherwise stores low/high into
   * it (low word first) and returns the value. */
  int64_t (*wideSlot)(uint32_t low, uint32_t high, ZubSlot* slot, int32_t read);
  /* 28: where a field lives: a static field's storage, or word (slot + 1)
   * of the object for an instance field (null for a null object). A long
   * or double takes two words, low half first. */
  uint32_t* (*fieldAddress)(ZubField* field, ZubHandle object);
  /* 29: returns its argument. */
  uint32_t (*identityWord)(uint32_t word);
} ServiceTable;

/* The initialisation entry every extension exports. */
typedef int32_t (*ZubInitEntry)(ServiceTable services);
#define ZUB_EXTENSION_INIT_NAME "VoskDLLInit"

/* The plain convention, under class_method or method: the argument words
 * laid out as for a built-in native (word 0 `this` for an instance method,
 * long/double as two words, low first). Store the result through `result`
 * and return it; a long/double result ends with returnLong/returnDouble. */
typedef uint32_t* (*ZubPlainNative)(uint32_t* result, uint32_t* args);

/* The extended convention, under Zni_class_method: the receiver is `this`
 * for an instance method, else the declaring class as a 32-bit word; one
 * ZubSlot per parameter. The function returns its value in the normal way
 * for its return type, so declare it with the matching C type:
 *   boolean byte char short int, references   -> int32_t
 *   long                                       -> int64_t
 *   float                                      -> float
 *   double                                     -> double
 *   void                                       -> void
 * (byte, char and short results are narrowed by the VM as Java does). */
typedef int32_t (*ZubExtendedNative32)(uint32_t receiver, ZubSlot* args);
typedef int64_t (*ZubExtendedNative64)(uint32_t receiver, ZubSlot* args);
typedef float (*ZubExtendedNativeFloat)(uint32_t receiver, ZubSlot* args);
typedef double (*ZubExtendedNativeDouble)(uint32_t receiver, ZubSlot* args);
typedef void (*ZubExtendedNativeVoid)(uint32_t receiver, ZubSlot* args);

/* Array element type codes (word 1 of an array's storage). */
enum {
  ZUB_TYPE_OBJECT = 1,
  ZUB_TYPE_ARRAY = 2,
  ZUB_TYPE_BOOLEAN = 4,
  ZUB_TYPE_CHAR = 5,
  ZUB_TYPE_FLOAT = 6,
  ZUB_TYPE_DOUBLE = 7,
  ZUB_TYPE_BYTE = 8,
  ZUB_TYPE_SHORT = 9,
  ZUB_TYPE_INT = 10,
  ZUB_TYPE_LONG = 11
};
/* Bytes before the first element of an array's storage. */
#define ZUB_ARRAY_HEADER_BYTES 16

#ifdef __cplusplus
}
#endif
#endif
