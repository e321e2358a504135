// Drawing benchmark (not a test): a full repaint of a 480x640 surface holding
// 200 controls (each a filled background, a 3-D frame and a text label, drawn
// the way the child-painting walk does: translation and clip moved to the
// control for each), in frames per second, and single drawText calls per
// second, through the zub/fx/Graphics natives called directly (the cost of
// the drawing path without the interpreter). Usage: fx_bench [SECONDS].
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/graphics.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "vm/classes/class_finder.h"
#include "vm/classes/class_lookup.h"
#include "vm/classes/container.h"
#include "vm/exec/native.h"
#include "vm/exec/native_table.h"
#include "vm/memory/heap.h"
#include "vm/memory/strings.h"
#include "vm/startup/core_classes.h"
#include "vm/startup/subsystems.h"

// Each native is called with a pointer to its result word and a pointer to its argument words, the
// order in which call() below passes them.
Var* graphicsNativeCreate(Var*, Var*);
Var* graphicsSetColor(Var*, Var*);
Var* graphicsSetFont(Var*, Var*);
Var* graphicsFillRect(Var*, Var*);
Var* graphicsDraw3DRect(Var*, Var*);
Var* graphicsDrawTextString(Var*, Var*);
Var* graphicsTranslate(Var*, Var*);
Var* graphicsSetClip(Var*, Var*);
Var* graphicsClearClip(Var*, Var*);

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

ClassRec* cls(const char* name) { return findClass(reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)), 0); }

// Returns the object word that holds the field: its slot plus one, the index used with
// handleToPointer below, or 0 when findField finds no such field in the class or its supers.
uint32_t fieldWord(const char* c, const char* name, const char* desc) {
  ClassRec* declaring = nullptr;
  FieldRec* f = findField(cls(c), reinterpret_cast<const uint8_t*>(name), uint32_t(std::strlen(name)),
                          reinterpret_cast<const uint8_t*>(desc), uint32_t(std::strlen(desc)), &declaring);
  return f ? fieldSlot(f) + 1u : 0u;
}

// Each object made here is pushed with pushNativeRef right after allocation, before the next
// allocation, as the label strings below are too.
ObjHandle make(const char* c) {
  ObjHandle h = newObject(cls(c));
  pushNativeRef(h);
  return h;
}

// Copies at most 12 arguments into a zeroed array, so unused trailing words read as 0. The result
// starts at 0 and is returned whatever the native writes. For example, call(graphicsSetColor, {g,
// 255, 255, 255}) fills a[0..3] and returns r.
Var call(NativeFunc f, std::initializer_list<Var> args) {
  Var a[12] = {}, r = 0;
  int i = 0;
  for (Var v : args) a[i++] = v;
  f(&r, a);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  // Each of the two timed loops below runs for at least this many seconds.
  double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  platArenaInit();
  std::string lib = std::string(ZUB_LIB_DIR) + "/zub.zub";
  if (!mapContainerFile(platFromUtf8(lib), false) || !memoryInit(10000, 400, 500000, 8 << 20, 64u << 20)) {
    std::fprintf(stderr, "fx_bench: the class library could not be brought up\n");
    return 1;
  }
  startupActivateClassPool();
  coreClasses.object = startupLoadClass("java/lang/Object");
  coreClasses.string = startupLoadClass("java/lang/String");
  coreClasses.outOfMemoryError = startupLoadClass("java/lang/OutOfMemoryError");

  const int W = 480, H = 640;
  PlatBitmapInfo info;
  info.width = W, info.height = -H, info.bitsPerPixel = 32;
  void* bits = nullptr;
  PlatHandle bitmap = platCreateDIBSection(info, &bits);
  ObjHandle image = make("zub/fx/Image");
  handleToPointer(image)[firstExtraWord(cls("zub/fx/Image"))] = bitmap;
  ObjHandle g = make("zub/fx/Graphics");
  // The surface field has to point at the image before graphicsNativeCreate is called with g.
  handleToPointer(g)[fieldWord("zub/fx/Graphics", "surface", "Lzub/fx/ISurface;")] = image;
  call(graphicsNativeCreate, {g});
  ObjHandle font = make("zub/fx/Font");
  handleToPointer(font)[fieldWord("zub/fx/Font", "size", "I")] = 13;
  call(graphicsSetFont, {g, font});
  ObjHandle rect = make("zub/fx/Rect"), face = make("zub/fx/Color");
  // The Rect field words are looked up once; every control below uses the same rect object, with
  // only its width and height set.
  const uint32_t rw = fieldWord("zub/fx/Rect", "width", "I"), rh = fieldWord("zub/fx/Rect", "height", "I");
  handleToPointer(face)[fieldWord("zub/fx/Color", "red", "I")] = 212;
  handleToPointer(face)[fieldWord("zub/fx/Color", "green", "I")] = 208;
  handleToPointer(face)[fieldWord("zub/fx/Color", "blue", "I")] = 200;
  ObjHandle labels[200];
  for (int i = 0; i < 200; i++) {
    std::string t = "Control " + std::to_string(i);
    labels[i] = newStringFromBytes(int32_t(t.size()), reinterpret_cast<const uint8_t*>(t.data()));
    pushNativeRef(labels[i]);
  }
  // 200 controls of 96 x 30 in a grid of 5 x 40 (the lower ones partly below the surface, as in a scrolled form).
  const int cw = 96, ch = 30;
  handleToPointer(rect)[rw] = cw;
  handleToPointer(rect)[rh] = ch;
  // Each frame clears the whole surface, then draws each control with the origin moved to its
  // corner and the clip set to its box in the moved coordinates. For example, i = 7 gives x = (7 %
  // 5) * 96 = 192 and y = (7 / 5) * 32 = 32. The last row, i = 199, gives y = 39 * 32 = 1248,
  // wholly below the 640-row surface.
  auto frame = [&]() {
    call(graphicsSetColor, {g, 255, 255, 255});
    call(graphicsFillRect, {g, 0, 0, W, H});
    for (int i = 0; i < 200; i++) {
      int x = (i % 5) * cw, y = (i / 5) * (ch + 2);
      call(graphicsTranslate, {g, Var(x), Var(y)});
      call(graphicsSetClip, {g, 0, 0, Var(cw), Var(ch)});
      call(graphicsSetColor, {g, 0, 0, 0});
      call(graphicsDraw3DRect, {g, rect, 0xF0005, 0, face, 0});
      call(graphicsDrawTextString, {g, labels[i], 6, 8});
      // Translating back by the negated offsets returns to the surface origin; otherwise the
      // offsets would add up from one control to the next.
      call(graphicsTranslate, {g, Var(-x), Var(-y)});
    }
    // Clears the last control's clip so that the next frame's full-surface fill is not limited to
    // that control's box.
    call(graphicsClearClip, {g});
  };
  int frames = 0;
  Clock::time_point start = Clock::now();
  while (secondsSince(start) < seconds) {
    frame();
    frames++;
  }
  // The frame count is divided by the full elapsed time, which includes the overrun of the last
  // frame past the limit.
  double fps = frames / secondsSince(start);
  std::printf("200-control repaint of %dx%d: %.1f frames per second\n", W, H, fps);

  int calls = 0;
  start = Clock::now();
  while (secondsSince(start) < seconds) {
    // The strings cycle through the 200 labels, and the positions spread over the surface. For
    // example, i = 250 draws label 50 at x = 250, y = 1750 % 600 = 550.
    for (int i = 0; i < 1000; i++) call(graphicsDrawTextString, {g, labels[i % 200], Var(i % 400), Var((i * 7) % 600)});
    calls += 1000;
  }
  std::printf("drawText: %.0f calls per second\n", calls / secondsSince(start));
  return 0;
}
