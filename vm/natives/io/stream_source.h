// A source of bytes over any stream object of the class library, for natives
// that consume streams (the image decoders). A zub/io/RandomAccessFile is read
// straight through its file handle; any other stream through its bytecode
// method nonBlockingRead([BII)I, called through the interpreter by a function
// the execution engine installs (streamSourceSetCaller).
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"
#include "vm/exec/native.h"

// Calls method m with args (receiver first, argCount words) and stores its
// int result in *resultOut; false when the call leaves an exception pending.
typedef bool (*StreamMethodCaller)(MethodRec* m, const uint32_t* args, int argCount, Var* resultOut);

// Installs the interpreter's call for generic sources (null: generic reads fail).
void streamSourceSetCaller(StreamMethodCaller caller);

struct StreamSource {
  ObjHandle stream = 0;         // the stream object
  bool isFile = false;          // its class is exactly zub/io/RandomAccessFile
  MethodRec* readMethod = nullptr;  // nonBlockingRead([BII)I of a generic stream
  ObjHandle array = 0;          // byte[] of generic reads, held by a global reference
  int32_t arrayLength = 0;
  uint8_t* buffer = nullptr;    // the creator's private buffer
  uint32_t bufferSize = 0;
};

// A source over a stream object with a private buffer of bufferSize bytes;
// null when the stream is null, has no nonBlockingRead or memory runs out.
StreamSource* streamSourceCreate(ObjHandle stream, uint32_t bufferSize);
// Reads length bytes into dst: the count read; -1 on failure or at the end
// with nothing read; -2 when exact and the stream ended early; a stream's own
// result below -1 is passed on.
int32_t streamSourceRead(StreamSource* src, uint8_t* dst, int32_t length, bool exact);
// Frees the buffer and drops the global reference of the byte array.
void streamSourceDestroy(StreamSource* src);
