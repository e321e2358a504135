// What class loading needs from the subsystems around it (object memory, the
// interpreter, exceptions, the native table, container storage and the class
// path), as one record of function pointers. Start-up fills the record once
// those subsystems exist; every entry left null has a safe stand-in: a throw
// is recorded in `lastThrow`, no initialiser runs, natives stay unbound, no
// hook is found, strings and class objects are 0, loader memory comes from
// class memory, and there are no containers and no class path.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"
#include "vm/classes/class_model.h"

typedef void (*NativeFuncPtr)();  // a built-in native's address, opaque here

struct ClassRuntime {
  // Raises an exception of the named class with a message (null: none).
  void (*throwByName)(const char* cls, const char* msg);
  // True when an exception is pending; clears it.
  bool (*exceptionPending)();
  void (*clearException)();
  // Records a fatal error (first wins); detail bytes may be null.
  void (*recordVmError)(uint16_t code, const ClassRec* cls, const char* a, uint32_t aLength,
                        const char* b, uint32_t bLength);
  // A java/lang/String from modified UTF-8 bytes, or 0.
  ObjHandle (*newStringFromUtf8)(const uint8_t* bytes, uint32_t length);
  // Runs a class's own <clinit> (the method given); an exception it throws stays pending.
  void (*runClassInit)(ClassRec* cls, MethodRec* clinit);
  // The built-in native for class.name+descriptor, or null.
  NativeFuncPtr (*findBuiltinNative)(const uint8_t* cls, uint32_t clsLength, const uint8_t* name,
                                     uint32_t nameLength, const uint8_t* desc, uint32_t descLength);
  // The class-hook row of a class name: false when there is none.
  bool (*findClassHook)(const uint8_t* name, uint32_t length, ClassHookFn* hook, uint16_t* extraWords);
  // Memory for a class defined by a class loader: inside the arena, 8-byte
  // aligned; null when exhausted. Null entry: class memory (never freed).
  void* (*heapAlloc)(uint32_t size);
  // Gives such memory back (null entry: nothing is freed).
  void (*heapFree)(void* p);
  // Asks a class loader object's loadClass for a name; the ClassRec or null.
  ClassRec* (*askLoader)(ObjHandle loader, const uint8_t* name, uint32_t length);
  // The entry name bytes in the mapped containers, in mapping order: data and
  // length, and the container's _UtfPool_ (data and length, or null).
  const uint8_t* (*findContainerEntry)(const char* name, uint32_t nameLength, uint32_t* dataLength,
                                       const uint8_t** utfPool, uint32_t* utfPoolLength);
  // Reads a whole file (buffer freed with delete[]), or null when it does not exist.
  uint8_t* (*readWholeFile)(const WString& path, uint32_t* length);
  // The class path directories (built on first use).
  const std::vector<WString>* (*classPath)();
  // The text of a java/lang/String, one byte per character; false for null.
  bool (*stringBytes)(ObjHandle string, std::string* out);
  // The java/lang/Class object of a class (created on first use), or 0.
  ObjHandle (*classObjectOf)(ClassRec* cls);
  // A java/lang/Class object without a ClassRec whose name field is the
  // given array class name, or 0.
  ObjHandle (*arrayClassObject)(const uint8_t* name, uint32_t length);
  // The elements and length of a byte[]; false for null.
  bool (*byteArrayBytes)(ObjHandle array, const uint8_t** bytes, int32_t* length);
  // Stores a value in word 1 (the first field) of an object.
  void (*setFirstField)(ObjHandle obj, uint32_t value);
};

extern ClassRuntime classRuntime;

// The exception most recently raised through the stand-in throw: class
// name and message, and whether it is still pending.
struct ClassThrowRecord {
  bool pending;
  char cls[96];
  char msg[512];
};
extern ClassThrowRecord lastThrow;
// The fatal error most recently recorded through the stand-in recorder.
extern uint16_t lastVmErrorCode;
extern char lastVmErrorDetail[128];

// Calls through the record, with the stand-ins for null entries.
void classThrow(const char* cls, const char* msg);
bool classExceptionPending();
void classClearException();
void classRecordVmError(uint16_t code, const ClassRec* cls, const char* a, uint32_t aLength,
                        const char* b = nullptr, uint32_t bLength = 0);
// Resets the stand-in records (tests).
void classRuntimeResetRecords();

// Zero-filled memory for a class's structures: the loader heap for classes
// of a class loader, class memory otherwise. Null when exhausted. Loader-heap
// blocks are chained into the active allocation list, so that a class's
// blocks can all be freed when its definition fails or it is unloaded.
void* classAllocFor(bool withLoader, uint32_t size);
// Makes `*list` the active allocation list; returns the previous one.
void** classSetAllocationList(void** list);
// Frees every block of an allocation list.
void classFreeAllocations(void* head);

// Sets the container, class-file and class-path entries of classRuntime from
// the container table and the command line (defined with them; start-up
// calls it once the containers are mapped).
void classWireStorage();
