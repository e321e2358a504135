// The interpreter's global state that natives and other subsystems read and
// write: the pending exception, the high word of a two-slot native result,
// the coroutine switch request. One set for the VM (saved per coroutine by
// the scheduler).
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

typedef uint32_t Var;  // one untyped 32-bit slot; long/double take two, low word first

struct CoroutineRec;

struct InterpreterState {
  ObjHandle pendingException = 0;      // the exception being thrown, or 0
  ObjHandle dispatchingException = 0;  // the exception whose handler is being searched
  uint32_t secondResultWord = 0;       // high word of the last two-slot result
  bool yieldRequested = false;         // suspend the current coroutine at the next frame exit
  CoroutineRec* currentCoroutine = nullptr;  // whose stack runs, or null on the main stack
  const void* monitorOwner = nullptr;  // the thread monitors see: its coroutine, null for the window thread
};

extern InterpreterState interp;
