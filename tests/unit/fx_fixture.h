// Helpers for tests of the drawing, font and text-layout natives: images
// over bitmaps made here (so the tests need no image natives), Graphics
// objects bound to them, class-library objects by name, and native calls.
#pragma once
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/linux/gfx_internal.h"
#include "tests/unit/lang_natives_fixture.h"
#include "vm/classes/class_lookup.h"
#include "vm/exec/native_table.h"

// The natives under test.
#define FX_NATIVE(name) Var* name(Var* result, Var* args);
// Each native takes a result slot and an argument array, and returns a Var pointer; these
// declarations let the tests call the natives directly.
FX_NATIVE(graphicsNativeCreate) FX_NATIVE(graphicsNativeFree) FX_NATIVE(graphicsSetColor)
FX_NATIVE(graphicsSetPen) FX_NATIVE(graphicsSetBrush) FX_NATIVE(graphicsSetFont) FX_NATIVE(graphicsSetDrawOp)
FX_NATIVE(graphicsGetDrawOp) FX_NATIVE(graphicsTranslate) FX_NATIVE(graphicsSetClip) FX_NATIVE(graphicsClearClip)
FX_NATIVE(graphicsGetClip) FX_NATIVE(graphicsFillRect) FX_NATIVE(graphicsDrawRect) FX_NATIVE(graphicsDrawEllipse)
FX_NATIVE(graphicsFillEllipse) FX_NATIVE(graphicsDrawLine) FX_NATIVE(graphicsDrawDots)
FX_NATIVE(graphicsDrawLineSegments) FX_NATIVE(graphicsDrawCursor) FX_NATIVE(graphicsDraw3DRect)
FX_NATIVE(graphicsDrawTextString) FX_NATIVE(graphicsDrawTextChars) FX_NATIVE(graphicsDrawTextBlock)
FX_NATIVE(graphicsGetSize) FX_NATIVE(graphicsDrawImage) FX_NATIVE(graphicsDrawImageScaled)
FX_NATIVE(graphicsCopyGraphics) FX_NATIVE(graphicsScaleGraphics) FX_NATIVE(graphicsGetArcPoints)
FX_NATIVE(fontListFonts) FX_NATIVE(fontMetricsNativeCreate) FX_NATIVE(fontMetricsTextWidthString)
FX_NATIVE(fontMetricsTextWidthChars) FX_NATIVE(fontMetricsCharWidth) FX_NATIVE(fontMetricsFormattedTextPositions)
FX_NATIVE(displayLineSpecsCalculate) FX_NATIVE(displayLineSpecsGetWidth) FX_NATIVE(textPositionFindCharacter)
#undef FX_NATIVE

constexpr PlatColor RED = 0x0000FF, GREEN = 0x00FF00, BLUE = 0xFF0000, WHITE = 0xFFFFFF, BLACK = 0;

// A zub/fx/Image object over a top-down 32-bit bitmap, white to start with.
struct FxImage {
  // The class-library object that holds the bitmap handle, width and height.
  ObjHandle obj = 0;
  // Deleted by FxTest::TearDown, which also ends the life of px.
  PlatHandle bitmap = 0;
  // Points into the bitmap's own pixel memory, so drawing through a Graphics on obj shows up here
  // at once.
  uint32_t* px = nullptr;
  int w = 0, h = 0;
  // Row-major with no bounds check, for example at(3, 1) on an 8-wide image reads px[11];
  // gfxColorOf turns the raw pixel into a PlatColor.
  PlatColor at(int x, int y) const { return gfxColorOf(px[y * w + x]); }
  void setAlpha(const std::vector<uint8_t>& alpha) const;
  // The stride equals the width because the bitmap rows are packed with no padding.
  GfxSurface surface() const {
    GfxSurface s;
    s.pixels = px, s.width = w, s.height = h, s.stride = size_t(w);
    return s;
  }
};

// Collects every bitmap made by image() so that each one is freed after the test.
struct FxTest : LangNativesTest {
  std::vector<PlatHandle> bitmaps;
  void TearDown() override {
    // Frees the bitmaps before the base teardown runs.
    for (PlatHandle b : bitmaps) platDeleteObject(b);
    LangNativesTest::TearDown();
  }
  static ClassRec* cls(const char* name) {
    ClassRec* c = findClass(reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)), 0);
    // Uses EXPECT rather than ASSERT, so a missing class records a failure and the null result
    // still reaches the caller.
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // A new object kept alive for the test.
  static ObjHandle make(const char* name) {
    ObjHandle h = newObject(cls(name));
    EXPECT_NE(h, 0u);
    // Registers the new object as a native reference so that it stays reachable between native
    // calls.
    pushNativeRef(h);
    return h;
  }
  static uint32_t fieldWord(const char* className, const char* name, const char* desc) {
    ClassRec* declaring = nullptr;
    FieldRec* f = findField(cls(className), reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)),
                            reinterpret_cast<const uint8_t*>(desc), uint32_t(std::strlen(desc)), &declaring);
    EXPECT_NE(f, nullptr) << className << "." << name;
    // Field words start one past the field's slot number, so slot 2 is word 3 of the object.
    return f ? fieldSlot(f) + 1u : 0u;
  }
  static void set(ObjHandle obj, const char* className, const char* name, const char* desc, uint32_t v) {
    handleToPointer(obj)[fieldWord(className, name, desc)] = v;
  }
  static uint32_t get(ObjHandle obj, const char* className, const char* name, const char* desc) {
    return handleToPointer(obj)[fieldWord(className, name, desc)];
  }
  // Works on a copy of the arguments, padded with two zero Vars so a native that reads past its
  // given arguments sees zeros; for example {g} becomes {g, 0, 0}. The native's own return value
  // is ignored, and only the result slot is returned.
  static Var call(NativeFunc f, std::initializer_list<Var> args) {
    std::vector<Var> a(args);
    a.resize(a.size() + 2);
    Var result = 0;
    f(&result, a.data());
    return result;
  }
  FxImage image(int w, int h) {
    FxImage img;
    PlatBitmapInfo info;
    // The negative height asks for top-down rows, so row 0 is the top of the image.
    info.width = w, info.height = -h, info.bitsPerPixel = 32;
    void* bits = nullptr;
    img.bitmap = platCreateDIBSection(info, &bits);
    img.px = static_cast<uint32_t*>(bits);
    img.w = w, img.h = h;
    // Every byte is set, so each pixel starts white with its top byte also set.
    for (int i = 0; i < w * h; i++) img.px[i] = 0xFFFFFFFF;
    bitmaps.push_back(img.bitmap);
    img.obj = make("zub/fx/Image");
    set(img.obj, "zub/fx/Image", "width", "I", uint32_t(w));
    set(img.obj, "zub/fx/Image", "height", "I", uint32_t(h));
    // Stores the bitmap handle in the Image object's first extra word.
    handleToPointer(img.obj)[firstExtraWord(cls("zub/fx/Image"))] = img.bitmap;
    return img;
  }
  // A Graphics on a surface object (an image, or anything else).
  static ObjHandle graphicsOnSurface(ObjHandle surface) {
    ObjHandle g = make("zub/fx/Graphics");
    set(g, "zub/fx/Graphics", "surface", "Lzub/fx/ISurface;", surface);
    // The surface field is filled before the native create call.
    call(graphicsNativeCreate, {g});
    return g;
  }
  static ObjHandle graphicsOn(const FxImage& img) { return graphicsOnSurface(img.obj); }
  static ObjHandle rect(int x, int y, int w, int h) {
    ObjHandle r = make("zub/fx/Rect");
    const char* names[4] = {"x", "y", "width", "height"};
    int v[4] = {x, y, w, h};
    for (int i = 0; i < 4; i++) set(r, "zub/fx/Rect", names[i], "I", uint32_t(v[i]));
    return r;
  }
  static std::string rectText(ObjHandle r) {
    const char* names[4] = {"x", "y", "width", "height"};
    std::string out;
    for (int i = 0; i < 4; i++)
      out += (i ? "," : "") + std::to_string(int32_t(get(r, "zub/fx/Rect", names[i], "I")));
    return out;
  }
  static ObjHandle color(int r, int g, int b) {
    ObjHandle c = make("zub/fx/Color");
    set(c, "zub/fx/Color", "red", "I", uint32_t(r));
    set(c, "zub/fx/Color", "green", "I", uint32_t(g));
    set(c, "zub/fx/Color", "blue", "I", uint32_t(b));
    return c;
  }
  static ObjHandle font(const char* name, int style, int size) {
    ObjHandle f = make("zub/fx/Font");
    // A null name leaves the field as a 0 handle.
    if (name) set(f, "zub/fx/Font", "name", "Ljava/lang/String;", str(name));
    set(f, "zub/fx/Font", "style", "I", uint32_t(style));
    set(f, "zub/fx/Font", "size", "I", uint32_t(size));
    return f;
  }
  static ObjHandle metrics(ObjHandle font, ObjHandle surface) {
    ObjHandle fm = make("zub/fx/FontMetrics");
    set(fm, "zub/fx/FontMetrics", "font", "Lzub/fx/Font;", font);
    set(fm, "zub/fx/FontMetrics", "surface", "Lzub/fx/ISurface;", surface);
    // Called only after both the font and surface fields are set.
    call(fontMetricsNativeCreate, {fm});
    return fm;
  }
  static ObjHandle intArray(const std::vector<int32_t>& v) {
    ObjHandle a = newArray(TYPE_INT, int32_t(v.size()));
    // Copies four bytes per element, and skips the copy for an empty vector.
    if (!v.empty()) std::memcpy(arrayData(handleToPointer(a)), v.data(), v.size() * 4);
    pushNativeRef(a);
    return a;
  }
  static ObjHandle stringArray(const std::vector<const char*>& v) {
    ObjHandle a = newObjectArray(coreClasses.string, int32_t(v.size()));
    // Pinned before the loop, because str() allocates a new string for each element.
    pushNativeRef(a);
    for (size_t i = 0; i < v.size(); i++) {
      // A null entry is stored as a 0 handle.
      ObjHandle s = v[i] ? str(v[i]) : 0;
      reinterpret_cast<uint32_t*>(arrayData(handleToPointer(a)))[i] = s;
    }
    return a;
  }
};

// Builds a byte array from the given values and stores it in the image's alphaChannel field;
// unlike the fixture's other arrays, it is not pushed as a native reference.
inline void FxImage::setAlpha(const std::vector<uint8_t>& alpha) const {
  ObjHandle a = newArray(TYPE_BYTE, int32_t(alpha.size()));
  if (!alpha.empty()) std::memcpy(arrayData(handleToPointer(a)), alpha.data(), alpha.size());
  FxTest::set(obj, "zub/fx/Image", "alphaChannel", "[B", a);
}
