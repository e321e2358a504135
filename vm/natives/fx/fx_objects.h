// What the drawing, font and text-layout natives read from class-library
// objects: fields found by name once per field, typed array access that
// checks the element type and bounds, colours and rectangles, the surface
// kind of an object and the process's screen context for measuring.
#pragma once
#include <cstdint>

#include "platform/graphics.h"
#include "vm/classes/class_model.h"

// A field of a class-library class, looked up on first use. word is the
// object word that holds it (slot + 1), 0 when the class or field is absent.
struct FxField {
  const char* cls;
  const char* name;
  const char* desc;
  uint32_t word = 0;
  bool looked = false;
  ClassRec* owner = nullptr;  // the class named by cls
};
uint32_t fxFieldWord(FxField& f);
// The value of an int, boolean, float or reference field of obj: 0 for a
// null object, an object of another class or a missing field (a write to
// such an object does nothing).
uint32_t fxGet(ObjHandle obj, FxField& f);
void fxSet(ObjHandle obj, FxField& f, uint32_t value);
inline int32_t fxInt(ObjHandle obj, FxField& f) { return int32_t(fxGet(obj, f)); }

// A class of the class library by name, looked up once (null when absent).
struct FxClass {
  const char* name;
  ClassRec* cls = nullptr;
  bool looked = false;
};
ClassRec* fxClass(FxClass& c);
bool fxIsInstance(ObjHandle obj, FxClass& c);
// The first extra native word of instances of a hooked class (0: none).
uint32_t fxExtraWord(FxClass& c);

// The elements of an array of the given type code with its length, or null
// when h is not such an array. Valid until the next allocation.
void* fxArray(ObjHandle h, uint32_t typeCode, int32_t* length);
inline const char16_t* fxChars(ObjHandle h, int32_t* length) {
  return static_cast<const char16_t*>(fxArray(h, 5 /* TYPE_CHAR */, length));
}
// The characters of a String (null for null or a non-String).
const char16_t* fxStringChars(ObjHandle s, int32_t* length);
// The elements of a reference array (null when h is not one).
uint32_t* fxRefs(ObjHandle h, int32_t* length);
// Whether start/count select a range of an array of `length` elements.
inline bool fxRangeOk(int64_t start, int64_t count, int64_t length) {
  return start >= 0 && count >= 0 && start + count <= length;
}

// zub/fx/Color as the host colour 0x00BBGGRR (red, green, blue masked to 8 bits).
PlatColor fxColorRef(ObjHandle color);
// zub/fx/Rect fields.
struct FxRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
};
bool fxReadRect(ObjHandle rect, FxRect* out);
void fxWriteRect(ObjHandle rect, int32_t x, int32_t y, int32_t width, int32_t height);

// Surface kinds, as zub/fx/ISurface numbers them.
constexpr int FX_WINDOW_SURFACE = 1, FX_IMAGE_SURFACE = 2, FX_PRINTERJOB_SURFACE = 3;
int fxSurfaceKind(ObjHandle surface);
// The platform window of a zub/ui/Window and the bitmap of a zub/fx/Image
// (their first native words), 0 when none.
PlatHandle fxWindowHandle(ObjHandle window);
PlatHandle fxImageBitmap(ObjHandle image);

// The screen context used for every measurement: made on first use and kept.
PlatHandle fxScreenDC();

// Forgets every class, field and object the drawing natives remember (the
// class model and object memory they belong to are going away).
void fxForgetClasses();

// Clamps a 64-bit value into the int range.
inline int32_t fxClampInt(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}
