// Process-wide start-up state of the VM: the modules and directories it was
// started from, the flag word the class library reads, the one lock, the
// scheduler's wake event, the fatal-error record and the run's life flags.
#pragma once
#include <cstdint>

#include "platform/thread.h"
#include "platform/types.h"

// Fatal-error codes (texts in vm/startup/errors.cpp).
enum VmErrorCode : uint16_t {
  VM_ERR_NONE = 0,
  VM_ERR_SANITY = 1,
  VM_ERR_INCOMPATIBLE_DEVICE = 2,
  VM_ERR_NO_SYSTEM_CLASSES = 3,
  VM_ERR_NO_APP_CLASSES = 4,
  VM_ERR_NO_MEMORY = 5,
  VM_ERR_CLASS_MEMORY = 6,
  VM_ERR_OBJECT_MEMORY = 7,
  VM_ERR_NATIVE_STACK_OVERFLOW = 8,
  VM_ERR_NATIVE_STACK_UNDERFLOW = 9,
  VM_ERR_STACK_OVERFLOW = 10,
  VM_ERR_BAD_CLASS = 11,
  VM_ERR_BAD_OPCODE = 12,
  VM_ERR_NO_CLASS = 13,
  VM_ERR_NO_METHOD = 14,
  VM_ERR_NO_FIELD = 15,
  VM_ERR_NULL_OBJECT = 16,
  VM_ERR_NULL_ARRAY = 17,
  VM_ERR_INDEX_RANGE = 18,
  VM_ERR_DIVIDE_BY_ZERO = 19,
  VM_ERR_BAD_CAST = 20,
  VM_ERR_CLASS_TOO_LARGE = 21,
  VM_ERR_APPLICATION = 22,
  VM_ERR_USER_1 = 23,
  VM_ERR_LOCATION = 24,
  VM_ERR_BAD_COROUTINE_CALL = 25,
  VM_ERR_NOT_APPLICATION_CLASS = 26,
  VM_ERR_CANT_CREATE_APPLICATION = 27,
  VM_ERR_STRING_INDEX = 28,
  VM_ERR_NO_CLASS_LIBRARY = 29,
  VM_ERR_SYSTEM_RESOURCES = 30,
};

// VM flag bits (vmFlags), as the class library's constants name them.
enum VmFlagBits : uint32_t {
  VM_FLAG_USING_CLASSES = 0x1,
  VM_FLAG_IS_MOBILE = 0x2,
  VM_FLAG_SLOW_MACHINE = 0x4,
  VM_FLAG_IS_MONOCHROME = 0x8,
  VM_FLAG_NO_KEYBOARD = 0x10,
  VM_FLAG_NO_MOUSE_POINTER = 0x20,
  VM_FLAG_IS_APPLET = 0x40,
  VM_FLAG_NO_WINDOWS = 0x80,
  VM_FLAG_SIP_BUTTON_ON_SCREEN = 0x100,
  VM_FLAG_NO_CR = 0x200,
  VM_FLAG_ROTATE_SCREEN = 0x400,
  VM_FLAG_LOW_MEMORY = 0x1000,
  VM_FLAG_COUNTER_ROTATE_SCREEN = 0x2000,
  VM_FLAG_NO_PEN = 0x4000,
  VM_FLAG_USE_NATIVE_TEXT_INPUT = 0x8000,
  VM_FLAG_HAS_SOFT_KEYS = 0x10000,
  VM_FLAG_SIP_BUTTON_ALWAYS_SHOWN = 0x20000,
  VM_FLAG_NO_GUI = 0x40000,
};
constexpr uint32_t VM_FLAGS_START = 0x1136;

struct StartupState {
  PlatModule instance = 0;        // first argument of ZubMain
  PlatModule prevInstance = 0;    // non-zero: the window class is already registered
  PlatModule launcherModule = 0;  // the launcher program
  PlatModule vmModule = 0;        // this library
  char16_t launcherDir[260] = {};  // module file name cut after its last separator
  char16_t vmDir[260] = {};
  char16_t programDir[260] = {};  // directory of the application's container, or empty

  uint32_t vmFlags = VM_FLAGS_START;
  PlatLock* vmLock = nullptr;  // the one lock of the VM (recursive)
  PlatHandle wakeEvent = 0;    // auto-reset; the scheduler waits on it

  uint32_t applicationObject = 0;  // ObjHandle of the application, 0 when start-up failed
  bool appStarted = false;
  bool inSystemQueue = true;
  bool quitAndExit = false;
  int quitCode = 0;  // the exit code when quitAndExit ends the run
  bool quietFailure = false;
  bool exiting = false;  // tested by coroutine threads
  bool shutdownDone = false;
  PlatHandle mainWindow = 0;  // the application's main window, once it exists
  uint32_t firstMessageTime = 0, lastMessageTime = 0;
  bool haveFirstMessageTime = false;

  uint16_t vmError = 0;
  char errClass[128] = {};
  char errMethod[40] = {};
  char errTarget[128] = {};
  char errDetail[128] = {};
};

extern StartupState startup;
