/* The record through which a native extension reaches the pixels of a
 * zub/fx/Image: zub/fx/Image.getNativeResourcePointer() returns its address
 * (below 4 GiB, so it fits the int result). Each call makes a new record;
 * the extension gives it back with `release`. The record does not keep the
 * image alive: hold the image (a global reference) while the record is used.
 *
 * The six data words come first, as 32-bit words; the six entries follow as
 * pointer-sized function pointers (so on a 64-bit host the record is 72
 * bytes). */
#ifndef ZUB_IMAGE_RECORD_H
#define ZUB_IMAGE_RECORD_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZubImageRecord ZubImageRecord;
struct ZubImageRecord {
  uint32_t image;         /* the image object's handle */
  uint32_t bitmap;        /* the platform bitmap handle */
  uint32_t bitsPerPixel;  /* for images with direct pixel access, else 0 */
  uint32_t bytesPerLine;  /* for images with direct pixel access, else 0 */
  uint32_t width;
  uint32_t height;
  int32_t (*reserved1)(ZubImageRecord* record); /* returns 0 */
  int32_t (*reserved2)(ZubImageRecord* record); /* returns 0 */
  /* Reads (get non-zero) or writes the region (x, y, width, height), clamped
   * to the image, as ARGB pixels packed row by row with the clamped width;
   * `buffer` holds `bufferLength` ints. Returns 1, 0 when the image has no
   * bitmap. */
  int32_t (*pixels)(ZubImageRecord* record, uint32_t* buffer, int32_t bufferLength, int32_t x, int32_t y,
                    int32_t width, int32_t height, int32_t get);
  /* Copies between a window and the image: direction non-zero copies the
   * window's area at (windowX, windowY) into the image at (x, y), zero the
   * image's area into the window. Returns 1. */
  int32_t (*windowCopy)(ZubImageRecord* record, uint32_t window, int32_t x, int32_t y, int32_t width,
                        int32_t height, int32_t windowX, int32_t windowY, int32_t direction);
  /* Copies between two images: direction non-zero copies the second image's
   * area at (x2, y2) to (x, y) of the first, zero the first's area at (x, y)
   * to (x2, y2) of the second. Returns 1 on success. */
  int32_t (*imageCopy)(ZubImageRecord* first, ZubImageRecord* second, int32_t x, int32_t y, int32_t width,
                       int32_t height, int32_t x2, int32_t y2, int32_t direction);
  /* Frees the record. */
  void (*release)(ZubImageRecord* record);
};

#ifdef __cplusplus
}
#endif

#endif
