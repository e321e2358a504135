// Frames, stacks and the entry into bytecode. Every method runs inside one
// VarStack: an array of 32-bit slots holding the locals, operand stacks and
// call records of all active calls of one coroutine.
//
// Layout, from the bottom of a stack: each runMethod activation pushes an
// empty CallRecord (four slots, callerPc 0) and its entry frame; every call
// from bytecode pushes a CallRecord and the callee's frame above the caller's.
//   bytecode frame: locals (maxLocals) | operand stack (maxStack) | MethodRec | ClassRec
//   native frame:   argument copies (n) | n | MethodRec | ClassRec
//   CallRecord:     callerPc | returnPc | callerLocals | callerTop (+ bits 31/30)
// The count of a stack is always the end of its innermost frame, so the two
// slots below it name the running method and class.
//
// Instruction positions in call records are stored as offsets into the
// method's bytecode (callerPc as offset + 1, so that 0 still marks a native
// entry), because bytecode may lie outside the 32-bit VM arena. The empty
// record of an activation keeps in its returnPc slot the position (+ 1) of
// the bytecode frame it interrupted, if any, so stack traces stay exact.
#pragma once
#include <cstdint>

#include "vm/classes/class_lookup.h"
#include "vm/classes/class_model.h"
#include "vm/exec/interp_state.h"

// One stack of slots; slots below `count` are in use.
struct VarStack {
  Var* slots = nullptr;
  uint32_t capacity = 0;  // slots allocated
  uint32_t count = 0;     // first free slot = end of the innermost frame
};

constexpr uint32_t CALL_RECORD_SLOTS = 4;
constexpr uint32_t CALLER_TOP_MASK = 0x3FFFFFFFu;
constexpr uint32_t CALLER_TOP_INVOKE = 0x80000000u;     // started by Method.nativeInvoke
constexpr uint32_t CALLER_TOP_NEW_INSTANCE = 0x40000000u;  // started by Constructor.nativeNewInstance
constexpr uint32_t COROUTINE_GROWTH_SLOTS = 250;        // coroutine stacks grow by this much

// A coroutine's stack and, while it is suspended, its saved interpreter
// state. The scheduler owns these records; runMethod with a record and no
// class resumes one.
struct CoroutineRec {
  VarStack stack;             // its own stack (slots allocated with new[]; grown by the interpreter)
  uint32_t maxSlots = 0;      // the most its stack may grow to (0: the main stack's size)
  ObjHandle object = 0;       // the zub/sys/Coroutine object
  ObjHandle joining = 0;      // the coroutine object it waits for, or 0
  int32_t waitRequest = 0;    // milliseconds it asked to wait (-1: without limit)
  bool started = false;       // its run method has been entered
  uint32_t base = 0;          // count below its activation's empty call record
  uint32_t locals = 0;        // saved locals base (slot index)
  uint32_t top = 0;           // saved operand-stack top (slot index)
  uint32_t pc = 0;            // saved next instruction (offset into the bytecode)
  MethodRec* method = nullptr;  // saved running method and class
  ClassRec* cls = nullptr;
  bool suspended = false;     // state saved at a frame exit, waiting to be resumed
  bool finished = false;      // its entry frame has been left
  bool timeSliced = false;    // a java.lang.Thread's: switched out when its time slice is over
  bool preempted = false;     // suspended at the end of a slice (not in a call that waits for a result)
};

// A reflective start handed to the interpreter by Method.nativeInvoke or
// Constructor.nativeNewInstance: instead of running a bytecode target
// through runMethod, the native fills this record and returns; the
// interpreter then enters the target in the same loop, above the native's
// frame, behind a call record marked CALLER_TOP_INVOKE or
// CALLER_TOP_NEW_INSTANCE. When the target returns, an invoke stores the
// result through `storeResult` into the wrapper that was the native's last
// argument and the wrapper becomes the native's result; a construction pops
// the object it pinned on the native stack and returns it.
struct ReflectiveStart {
  uint32_t kind = 0;           // CALLER_TOP_INVOKE or CALLER_TOP_NEW_INSTANCE; 0: none
  MethodRec* method = nullptr;  // the target and its class
  ClassRec* cls = nullptr;
  Var* slots = nullptr;        // argument slots (receiver first), malloc'd; freed by the interpreter
  int slotCount = 0;
};
// Stores a returned value (0-2 words) into a result wrapper (filled in by
// the reflection natives).
typedef void (*StoreWrapperFn)(ObjHandle wrapper, const uint32_t* words, int count);

// Where a native running in a coroutine called runMethod without one: the
// nested activation runs on the main stack from `base`, and the frames that
// logically lie below it are those of `outer` (the coroutine's stack). Stack
// walks follow these links so that, for example, a class initialiser run
// from a coroutine still sees the coroutine's frames as its callers.
struct StackLink {
  VarStack* stack = nullptr;   // the stack the nested activation runs on
  uint32_t base = 0;           // its count when the activation began
  VarStack* outer = nullptr;   // the stack of the calling native
  const StackLink* next = nullptr;  // the link of an earlier switch
};

// The execution engine's own state besides the globals natives see.
struct ExecState {
  const StackLink* stackLinks = nullptr;  // innermost first
  VarStack mainStack;           // the window thread's stack
  VarStack* stack = nullptr;    // the stack in use
  uint32_t maxSlots = 2500;     // the main stack's size: the limit for coroutine stacks
  // Position of the current instruction of the innermost bytecode frame,
  // written by the interpreter before anything that can allocate, throw or
  // call out (stack traces and the fatal-error context read it).
  const uint8_t* pc = nullptr;
  // The one-entry cast cache: object class, constant index, calling class.
  ClassRec* castClass = nullptr;
  uint32_t castIndex = 0;
  ClassRec* castCaller = nullptr;
  ReflectiveStart reflective;         // set by a reflective native for the interpreter
  StoreWrapperFn storeResult = nullptr;  // how an invoke's result reaches its wrapper
};
extern ExecState exec;

// Creates the main stack (bytes / 4 slots, zeroed) and registers the stacks
// as collector roots. False when memory runs out.
bool execInit(uint32_t stackBytes);
// Frees the main stack and forgets the caches.
void execTeardown();

// Runs a method to completion from native code: `args` are argCount slots in
// declaration order (`this` first). The first result slot goes to *result
// (when given), the second to interp.secondResultWord; an exception is left
// pending. With a CoroutineRec the method runs on that coroutine's stack and
// may suspend at a frame exit while interp.yieldRequested is set (the record
// then has `suspended`); runMethod(nullptr, nullptr, nullptr, 0, result, co)
// resumes it. Returns false when an exception is pending afterwards.
bool runMethod(ClassRec* cls, MethodRec* method, const Var* args, int argCount, Var* result, CoroutineRec* co);

// The method of the innermost frame of the current stack (a native's own
// frame while it runs), or null.
MethodRec* execInnermostMethod();

// Argument slots of a method without `this`, and its result slots.
inline int methodArgWords(const MethodRec* m) { return shapeArgWords(methodShape(m)); }

// The code attribute of a method: limits and bytecode (null bytecode: none).
struct CodeInfo {
  uint16_t maxStack = 0;
  uint16_t maxLocals = 0;
  uint32_t length = 0;
  const uint8_t* bytecode = nullptr;
};
inline CodeInfo codeInfo(const MethodRec* m) {
  CodeInfo ci;
  const uint8_t* c = methodCode(m);
  if (!c) return ci;
  ci.maxStack = loadBE16(c);
  ci.maxLocals = loadBE16(c + 2);
  ci.length = loadBE32(c + 4);
  ci.bytecode = c + 8;
  return ci;
}

// Calls a native of a method: the bound function, binding it first when
// needed; null (UnsatisfiedLinkError pending, message = method name) when no
// implementation exists.
void* bindNative(MethodRec* m, ClassRec* cls);

// Runs the class's static initializer (class loading's hook).
void execRunClassInit(ClassRec* cls, MethodRec* clinit);
// Where the running method is, for the fatal-error context.
bool execRunningMethod(const char** cls, int* clsLength, const char** name, int* nameLength, const char** desc,
                       int* descLength);
