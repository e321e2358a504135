// Classes and methods that start-up loads once and other subsystems use:
// the core classes and the application upcalls of zub/ui/mApp.
#pragma once
#include "vm/classes/class_model.h"

struct CoreClasses {
  ClassRec* object = nullptr;            // java/lang/Object
  ClassRec* string = nullptr;            // java/lang/String
  ClassRec* weakReference = nullptr;     // zub/reflect/WeakReference
  ClassRec* weakSet = nullptr;           // zub/util/WeakSet
  ClassRec* outOfMemoryError = nullptr;  // java/lang/OutOfMemoryError
  ClassRec* soundClip = nullptr;         // zub/fx/SoundClip
  ClassRec* mApp = nullptr;              // zub/ui/mApp
  ClassRec* control = nullptr;           // zub/ui/Control
  ClassRec* mainClass = nullptr;         // the application's main class
  MethodRec* doPaint = nullptr;          // mApp._doPaint(IIII)V
  MethodRec* postEvent = nullptr;        // mApp._postEvent(IIIIII)V
  MethodRec* handleNativeMessage = nullptr;  // mApp.handleNativeMessage(IIII)Z
  MethodRec* onTimerTick = nullptr;      // mApp._onTimerTick()V
  MethodRec* controlDoPaint = nullptr;   // Control.doPaint(Lzub/fx/Graphics;Lzub/fx/Rect;)V
};

extern CoreClasses coreClasses;
