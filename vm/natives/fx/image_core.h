// The native side of zub/fx/Image shared by the image, codec and scaler
// natives: the image's native words and fields, the bitmap behind it, and
// region pixel access in ARGB (0xAARRGGBB).
//
// Native words (7 per image): 0 bitmap handle; 1 bytes per scan line and
// 4 bits per pixel for images with direct pixel access; 2 non-zero when the
// pixels may be addressed directly (the address itself is fetched from the
// bitmap through the platform, since host addresses do not fit a 32-bit
// word); 3 non-zero when the bitmap was made from a device-independent
// description of ours (the platform keeps the description with the bitmap);
// 5 non-zero when the bitmap holds a file's lines in the file's own layout
// (a loaded BMP: any depth, rows either way up).
#pragma once
#include <cstdint>

#include "platform/graphics.h"
#include "vm/exec/native.h"

// Field slots of zub/fx/Image.
constexpr int IMAGE_WIDTH_SLOT = 0, IMAGE_HEIGHT_SLOT = 1, IMAGE_ALPHA_CHANNEL_SLOT = 11;
// Native words.
constexpr int IMAGE_WORD_BITMAP = 0, IMAGE_WORD_LINE_BYTES = 1, IMAGE_WORD_DIRECT = 2, IMAGE_WORD_DESC = 3,
              IMAGE_WORD_BITS = 4, IMAGE_WORD_FILE_LAYOUT = 5;
// Options and info codes of the class library.
constexpr int IMAGE_TRUE_COLOR = 1;
constexpr int IMAGE_INFO_BITS_PER_PIXEL = 1, IMAGE_INFO_BYTES_PER_LINE = 2;
// Largest image the natives create or decode into: 2^28 pixels.
constexpr int64_t IMAGE_MAX_PIXELS = int64_t(1) << 28;

// Field word s of an object.
uint32_t& imageField(ObjHandle obj, int slot);
// Native word i of an image; null when the class is not an image.
uint32_t* imageWords(ObjHandle image);

// An image's pixels as the natives see them. Valid until the next allocation
// or call into bytecode (the bitmap may be freed by bytecode).
struct ImageView {
  ObjHandle image = 0;
  PlatHandle bitmap = 0;
  int width = 0, height = 0;  // of the bitmap itself
  int bitsPerPixel = 0;       // the bitmap's depth
  int bytesPerLine = 0;
  uint8_t* bits = nullptr;    // pixels for direct access (24/32-bit top-down), else null
  uint8_t* surface32 = nullptr;  // a screen-compatible 32-bit bitmap's pixels, else null
};
// Fills v for an image with a bitmap; false when it has none.
bool imageViewOf(ObjHandle image, ImageView* v);

// The alpha channel array of an image (byte[]), its data and length; null
// when absent or not a byte array.
uint8_t* imageAlphaChannel(ObjHandle image, int32_t* length);

// Region pixel access: the region (x, y, w, h) clamped to the image, its
// pixels packed row by row (clamped width) in buf from its start. get reads
// into buf, else writes from it. bufLength bounds every access to buf. The
// clamped size goes to *cw, *ch (0 when the region misses the image).
// False when the image has no bitmap.
bool imageRegionAccess(ObjHandle image, uint32_t* buf, int64_t bufLength, int x, int y, int w, int h, bool get,
                       int* cw = nullptr, int* ch = nullptr);

// The pixel-access scratch bitmap (24-bit top-down, kept and grown) for a
// region of w x h; its memory context has it selected. False when it cannot
// be made.
bool imageScratch(int w, int h, PlatHandle* dc, uint8_t** bits, int* bytesPerLine);

// Bytes per scan line of a device-independent bitmap, padded to 4 bytes, in
// 64 bits.
inline int64_t imageLineBytes(int64_t width, int bits) { return ((width * bits + 31) >> 5) * 4; }

// Destroy hook of zub/fx/Image: deletes the bitmap, clears words 0, 2, 3.
void imageDestroyHook(ObjHandle obj, int32_t isFinalize);

// Throws zub/sys/SystemResourceException "System could not create bitmap".
void imageThrowNoBitmap();
// Throws java/lang/ArrayIndexOutOfBoundsException without a message.
void imageThrowBounds();
// Throws java/lang/IllegalArgumentException naming a size above the pixel cap.
void imageThrowTooLarge(int64_t width, int64_t height);
