// Walking the frames of the running stack from the most recent call to the
// oldest, interpreted and native frames alike, across the activations that
// natives started (the security natives ask which classes are on the stack).
#pragma once
#include "vm/classes/class_model.h"

// Called for each frame with its method and class (null class: a built-in
// array method); returning false ends the walk.
typedef bool (*FrameVisitor)(MethodRec* method, ClassRec* cls, void* context);

// Visits the frames of the current stack, most recent first; returns the
// number of frames visited.
int execWalkFrames(FrameVisitor visit, void* context);
