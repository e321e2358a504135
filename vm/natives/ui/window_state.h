// Process-wide state of the application windows and the helpers the window
// natives, the window procedure and the native text input share. Every
// function runs with vmLock held.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "vm/classes/class_model.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"

struct UiWindowState {
  PlatHandle currentMessageWindow = 0;  // the window whose message is being handled
  int rotationMode = 0;                 // 0 none, 1 rotated, 2 counter-rotated
  bool firstPaintSeen = false;
  uint32_t sipLockState = 0;
  bool sipFrozen = false;
  bool sipShown = false;                // this host has no input panel: never shown
  PlatHandle currentCursor = 0;
  PlatHandle waitCursor = 0;
  PlatHandle appKeysWindow = 0;         // the window captureAppKeys named (0: released)
};
extern UiWindowState uiWindows;

// Words of a window object: the first of its three native words.
uint32_t uiWindowWord(ObjHandle window);
// Native handle (word 0) and flags (word 1) of a window object; 0 for null.
PlatHandle uiWindowHandle(ObjHandle window);
uint32_t uiWindowFlagsWord(ObjHandle window);
// The message numbers a window asked to see first (wantToHandle).
const std::vector<uint32_t>* uiWantedMessages(ObjHandle window);
// Destroy hook of zub/ui/Window: the native window and the wanted list go.
void windowDestroyHook(ObjHandle window, int32_t isFinalize);

// Word of field slot s of an object (word s + 1).
inline uint32_t& uiField(ObjHandle h, int slot) { return handleToPointer(h)[slot + 1]; }

// Calls a method on obj by name and descriptor with virtual dispatch (args
// after `this`); false when the class has no such method. Runs as an upcall
// of the window procedure: inSystemQueue is set around it, the scheduler is
// woken afterwards, and an exception it leaves is reported while the message
// loop goes on.
bool uiUpcall(PlatHandle window, ObjHandle obj, const char* name, const char* desc, const Var* args, int argCount,
              Var* result = nullptr);
// The time stamp of events: the current message's time minus the first one's.
int32_t uiEventTime();
// postEvent: the rotation transform, then _postEvent on the window object.
void uiPostEvent(PlatHandle window, ObjHandle obj, int32_t type, int32_t key, int32_t x, int32_t y,
                 int32_t modifiers);
// Keyboard modifiers from the current key state.
int32_t uiCurrentModifiers();
// The native text input's edit control (0 when no input runs).
PlatHandle uiTextInputControl();
