// Call shapes and the virtual method table: the rules that decide a class's
// method order, table and index space. Class definition and the pool builder
// both use them, so pooled and class-file layouts agree.
#pragma once
#include <cstdint>

#include "vm/classes/class_model.h"

enum ShapeResult { SHAPE_OK, SHAPE_INVALID, SHAPE_TOO_LARGE };

// Argument words (without `this`) and two-word mask of a method descriptor.
ShapeResult parseDescriptorShape(const uint8_t* desc, uint32_t length, int* argWords, uint16_t* wideMask);
// The shape word of a method: argument words, result words, initializer bit.
uint16_t methodShapeWord(const uint8_t* name, uint32_t nameLength, const uint8_t* desc, uint32_t descLength,
                         int argWords);
// Orders the class-file methods of a class and builds its virtual table from
// its superclass's. False with an exception pending (table too large) or
// after a failed allocation.
bool buildVirtualTable(ClassRec* cls);
