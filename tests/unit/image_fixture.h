// Helpers for tests of the image, codec and pixel natives: images of the
// class library with bitmaps, int and byte arrays in and out.
#pragma once
#include <cstring>
#include <vector>

#include "tests/unit/lang_natives_fixture.h"
#include "vm/natives/fx/image_core.h"

Var* imageNativeCreate(Var*, Var*);
Var* imageNativeFree(Var*, Var*);
Var* imageGetPixels(Var*, Var*);
Var* imageSetPixels(Var*, Var*);
Var* imageGetNativeInfo(Var*, Var*);

struct ImageTest : LangNativesTest {
  // A new object of a class-library class (constructors not run).
  static ObjHandle object(const char* cls) {
    ClassRec* c = findClass(reinterpret_cast<const uint8_t*>(cls), uint32_t(std::strlen(cls)), 0);
    return c ? newObject(c) : 0;
  }
  // An image of w x h made by _nativeCreate with options, pinned by the caller's test.
  static ObjHandle image(int w, int h, int options = IMAGE_TRUE_COLOR) {
    ObjHandle img = object("zub/fx/Image");
    if (!img) return 0;
    pushNativeRef(img);
    imageField(img, IMAGE_WIDTH_SLOT) = uint32_t(w);
    imageField(img, IMAGE_HEIGHT_SLOT) = uint32_t(h);
    Var args[2] = {img, Var(options)};
    Var r[1];
    imageNativeCreate(r, args);
    return img;
  }
  static ObjHandle ints(const std::vector<uint32_t>& v) {
    ObjHandle a = newArray(TYPE_INT, int32_t(v.size()));
    if (a && !v.empty()) std::memcpy(arrayData(handleToPointer(a)), v.data(), v.size() * 4);
    return a;
  }
  static std::vector<uint32_t> intsOf(ObjHandle a) {
    uint32_t* p = handleToPointer(a);
    const uint32_t* d = reinterpret_cast<const uint32_t*>(arrayData(p));
    return std::vector<uint32_t>(d, d + arrayLength(p));
  }
  static ObjHandle bytes(const std::vector<uint8_t>& b) {
    ObjHandle a = newArray(TYPE_BYTE, int32_t(b.size()));
    if (a && !b.empty()) std::memcpy(arrayData(handleToPointer(a)), b.data(), b.size());
    return a;
  }
  static std::vector<uint8_t> bytesOf(ObjHandle a) {
    uint32_t* p = handleToPointer(a);
    return std::vector<uint8_t>(arrayData(p), arrayData(p) + arrayLength(p));
  }
  // All pixels of an image as ARGB, row by row.
  static std::vector<uint32_t> pixels(ObjHandle img) {
    int w = int32_t(imageField(img, IMAGE_WIDTH_SLOT)), h = int32_t(imageField(img, IMAGE_HEIGHT_SLOT));
    Var args[8] = {img, 0, 0, 0, 0, Var(w), Var(h), 0};
    Var r[1] = {0};
    imageGetPixels(r, args);
    return r[0] ? intsOf(r[0]) : std::vector<uint32_t>();
  }
  static void setAll(ObjHandle img, const std::vector<uint32_t>& v) {
    int w = int32_t(imageField(img, IMAGE_WIDTH_SLOT)), h = int32_t(imageField(img, IMAGE_HEIGHT_SLOT));
    ObjHandle a = ints(v);
    Var args[7] = {img, a, 0, 0, 0, Var(w), Var(h)};
    Var r[1];
    imageSetPixels(r, args);
  }
  static int32_t call(Var* (*fn)(Var*, Var*), std::vector<Var> args) {
    Var r[1] = {0};
    fn(r, args.data());
    return int32_t(r[0]);
  }
};
