// PNG files of 32-bit surfaces through libpng: screenshots, and reading them
// back for the golden-image tests.
#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/linux/gfx_internal.h"
#include "platform/linux/lazy_library.h"

namespace {

// Deleter for the unique_ptr below, so the FILE is closed on every return, including the one after
// libpng's error longjmp.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

// Writes 8-bit RGB with no alpha: bits 16-23, 8-15 and 0-7 of each pixel become red, green and
// blue, so 0xFF336699 is stored as 33 66 99.
bool gfxWritePng(const std::string& path, const GfxSurface& s) {
  if (!s.pixels || s.width <= 0 || s.height <= 0) return false;
  std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  png_structp png = PNG(png_create_write_struct)(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = PNG(png_create_info_struct)(png);
  std::vector<uint8_t> row(size_t(s.width) * 3);
  // libpng errors longjmp back here with a nonzero result; the structs are then freed and false
  // returned.
  if (!info || setjmp(*PNG(png_set_longjmp_fn)(png, longjmp, sizeof(jmp_buf)))) {
    PNG(png_destroy_write_struct)(&png, info ? &info : nullptr);
    return false;
  }
  PNG(png_init_io)(png, f.get());
  PNG(png_set_IHDR)(png, info, png_uint_32(s.width), png_uint_32(s.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  PNG(png_write_info)(png, info);
  for (int y = 0; y < s.height; y++) {
    const uint32_t* p = s.row(y);
    for (int x = 0; x < s.width; x++) {
      row[size_t(x) * 3] = uint8_t(p[x] >> 16);
      row[size_t(x) * 3 + 1] = uint8_t(p[x] >> 8);
      row[size_t(x) * 3 + 2] = uint8_t(p[x]);
    }
    PNG(png_write_row)(png, row.data());
  }
  PNG(png_write_end)(png, nullptr);
  PNG(png_destroy_write_struct)(&png, &info);
  // A failed flush of the last buffered bytes still reports false; the file is closed when f
  // leaves scope.
  return std::fflush(f.get()) == 0;
}

bool gfxReadPng(const std::string& path, GfxSurface* s) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!PNG(png_image_begin_read_from_file)(&img, path.c_str())) return false;
  // Set after the header is read, so finish_read converts any PNG layout to B, G, R, A bytes.
  img.format = PNG_FORMAT_BGRA;
  if (!gfxSurfaceInit(s, int(img.width), int(img.height))) {
    PNG(png_image_free)(&img);
    return false;
  }
  // The stride argument counts components, so pixels per row times four.
  if (!PNG(png_image_finish_read)(&img, nullptr, s->pixels, int(s->stride * 4), nullptr)) return false;
  // Every pixel becomes fully opaque, whatever alpha the file held.
  for (uint32_t& p : s->own) p |= 0xFF000000u;
  return true;
}
