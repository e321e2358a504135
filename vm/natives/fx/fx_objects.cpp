// Field, class and array access for the drawing, font and text-layout natives.
#include "vm/natives/fx/fx_objects.h"

#include <cstring>
#include <vector>

#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/exec/interp_state.h"
#include "vm/exec/native_table.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/natives/fx/font.h"
#include "vm/natives/fx/graphics_arc.h"

namespace {
// Every class and field looked up, so that they can be forgotten together.
std::vector<FxClass*> knownClasses;
std::vector<FxField*> knownFields;
}  // namespace

// Looking up may load the class; an absent class is no error here.
ClassRec* lookUpClass(const char* name) {
  // A failed lookup may leave an exception pending. The one pending before is put back, so the
  // lookup's own exception is dropped and an earlier one is kept.
  ObjHandle pending = interp.pendingException;
  ClassRec* cls = findClass(reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)), 0);
  interp.pendingException = pending;
  return cls;
}

ClassRec* fxClass(FxClass& c) {
  // Only a found class is marked looked and registered, so an absent class is looked up again on
  // each call.
  if (!c.looked) {
    c.cls = lookUpClass(c.name);
    c.looked = c.cls != nullptr;
    if (c.looked) knownClasses.push_back(&c);
  }
  return c.cls;
}

// Arrays never count as instances, but subclasses of the class do.
bool fxIsInstance(ObjHandle obj, FxClass& c) {
  if (!obj || !isHandle(obj)) return false;
  ClassRec* cls = fxClass(c);
  const uint32_t* p = handleToPointer(obj);
  return cls && !isArrayBlock(p) && isAssignable(classOf(p), cls);
}

uint32_t fxExtraWord(FxClass& c) {
  ClassRec* cls = fxClass(c);
  return cls ? firstExtraWord(cls) : 0;
}

uint32_t fxFieldWord(FxField& f) {
  // An absent class returns 0 and is retried next time. Once the class exists, the result is kept,
  // including 0 for an absent field. word is slot + 1 so that 0 can mean absent.
  if (f.looked) return f.word;
  ClassRec* cls = lookUpClass(f.cls);
  if (!cls) return 0;
  ClassRec* declaring = nullptr;
  FieldRec* rec = findField(cls, reinterpret_cast<const uint8_t*>(f.name), uint32_t(std::strlen(f.name)),
                            reinterpret_cast<const uint8_t*>(f.desc), uint32_t(std::strlen(f.desc)), &declaring);
  f.word = rec ? uint32_t(fieldSlot(rec)) + 1 : 0;
  // owner is the named class, not the declaring one, so fxGet and fxSet accept only its instances
  // and subclasses.
  f.owner = cls;
  f.looked = true;
  knownFields.push_back(&f);
  return f.word;
}

uint32_t fxGet(ObjHandle obj, FxField& f) {
  if (!obj || !isHandle(obj)) return 0;
  uint32_t w = fxFieldWord(f);
  if (!w) return 0;
  const uint32_t* p = handleToPointer(obj);
  if (isArrayBlock(p) || !isAssignable(classOf(p), f.owner)) return 0;
  return p[w];
}

void fxSet(ObjHandle obj, FxField& f, uint32_t value) {
  if (!obj || !isHandle(obj)) return;
  uint32_t w = fxFieldWord(f);
  if (!w) return;
  uint32_t* p = handleToPointer(obj);
  if (!isArrayBlock(p) && isAssignable(classOf(p), f.owner)) p[w] = value;
}

void* fxArray(ObjHandle h, uint32_t typeCode, int32_t* length) {
  *length = 0;
  if (!h || !isHandle(h)) return nullptr;
  uint32_t* p = handleToPointer(h);
  if (!isArrayBlock(p) || p[1] != typeCode) return nullptr;
  *length = arrayLength(p);
  return arrayData(p);
}

uint32_t* fxRefs(ObjHandle h, int32_t* length) {
  *length = 0;
  if (!h || !isHandle(h)) return nullptr;
  uint32_t* p = handleToPointer(h);
  // Both object and array element types count as reference arrays.
  if (!isArrayBlock(p) || (p[1] != TYPE_OBJECT && p[1] != TYPE_ARRAY)) return nullptr;
  *length = arrayLength(p);
  return reinterpret_cast<uint32_t*>(arrayData(p));
}

const char16_t* fxStringChars(ObjHandle s, int32_t* length) {
  static FxClass stringClass{"java/lang/String"};
  *length = 0;
  if (!fxIsInstance(s, stringClass)) return nullptr;
  *length = stringLength(s);
  return stringChars(s);
}

PlatColor fxColorRef(ObjHandle color) {
  static FxField red{"zub/fx/Color", "red", "I"}, green{"zub/fx/Color", "green", "I"},
      blue{"zub/fx/Color", "blue", "I"};
  return platRgb(fxInt(color, red), fxInt(color, green), fxInt(color, blue));
}

namespace {
FxField rectX{"zub/fx/Rect", "x", "I"}, rectY{"zub/fx/Rect", "y", "I"}, rectW{"zub/fx/Rect", "width", "I"},
    rectH{"zub/fx/Rect", "height", "I"};
FxClass rectClass{"zub/fx/Rect"};
}  // namespace

// A non-Rect leaves *out all zero and returns false.
bool fxReadRect(ObjHandle rect, FxRect* out) {
  *out = FxRect{};
  if (!fxIsInstance(rect, rectClass)) return false;
  out->x = fxInt(rect, rectX);
  out->y = fxInt(rect, rectY);
  out->width = fxInt(rect, rectW);
  out->height = fxInt(rect, rectH);
  return true;
}

void fxWriteRect(ObjHandle rect, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!fxIsInstance(rect, rectClass)) return;
  fxSet(rect, rectX, uint32_t(x));
  fxSet(rect, rectY, uint32_t(y));
  fxSet(rect, rectW, uint32_t(width));
  fxSet(rect, rectH, uint32_t(height));
}

namespace {
FxClass windowClass{"zub/ui/Window"}, imageClass{"zub/fx/Image"};
// The printer class may be absent from a class library; looked up once.
FxClass printerClass{"zub/fx/print/PrinterJob"};
// printerLooked limits the printer class to one lookup, whereas fxClass alone would retry an
// absent class on every call.
bool printerLooked = false;
}  // namespace

int fxSurfaceKind(ObjHandle surface) {
  if (fxIsInstance(surface, windowClass)) return FX_WINDOW_SURFACE;
  if (fxIsInstance(surface, imageClass)) return FX_IMAGE_SURFACE;
  if (!printerLooked) {
    fxClass(printerClass);
    printerLooked = true;
  }
  // Testing cls first keeps fxIsInstance from looking the absent class up again.
  if (printerClass.cls && fxIsInstance(surface, printerClass)) return FX_PRINTERJOB_SURFACE;
  return 0;
}

PlatHandle fxWindowHandle(ObjHandle window) {
  if (!fxIsInstance(window, windowClass)) return 0;
  uint32_t w = fxExtraWord(windowClass);
  // When the class has no extra word, the result is 0 and no word is read.
  return w ? handleToPointer(window)[w] : 0;
}

PlatHandle fxImageBitmap(ObjHandle image) {
  if (!fxIsInstance(image, imageClass)) return 0;
  uint32_t w = fxExtraWord(imageClass);
  return w ? handleToPointer(image)[w] : 0;
}

PlatHandle fxScreenDC() {
  static PlatHandle dc = 0;
  // The context is made on the first call and kept for the process; fxForgetClasses leaves it in
  // place.
  if (!dc) dc = platCreateCompatibleDC(0);
  return dc;
}

void fxForgetClasses() {
  // Each record is reset in place to its names only, so every static FxClass and FxField looks
  // itself up again on next use. The font and ellipse caches are cleared along with them.
  for (FxClass* c : knownClasses) *c = FxClass{c->name};
  for (FxField* f : knownFields) *f = FxField{f->cls, f->name, f->desc};
  knownClasses.clear();
  knownFields.clear();
  printerLooked = false;
  fontCacheRelease();
  ellipsePointsReset();
}
