// Word positions of the class-library fields the scheduler reads and writes
// (object word s + 1 holds field slot s), in the order the classes declare
// them.
#pragma once

// zub/sys/Coroutine
constexpr int COROUTINE_CONTEXT = 1;     // the scheduler's key of its record: entry index + 1, 0 when not running
constexpr int COROUTINE_RUNNABLE = 2;    // a Runnable, or the coroutine itself
constexpr int COROUTINE_RUN_METHOD = 3;  // zub/reflect/Method run when runnable is the coroutine
constexpr int COROUTINE_TARGET = 4;      // its receiver (null: static)
constexpr int COROUTINE_TARGET_DATA = 5; // its argument
constexpr int COROUTINE_FLAGS = 6;
constexpr int COROUTINE_LAST_YIELD = 7;  // the clock when it last slept

// zub/reflect/Method (through zub/reflect/MethodConstructor)
constexpr int METHOD_OBJECT_RECORD = 1;  // the MethodRec's address
constexpr int METHOD_OBJECT_CLASS = 2;   // its class's address
