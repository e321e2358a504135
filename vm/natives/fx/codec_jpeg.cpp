// JPEG through libjpeg: a source manager over a CodecInput (a 4096-byte
// buffer refilled with what the stream has), errors returned to the decoder
// by longjmp, rows converted to ARGB and scaled by nearest neighbour.
// Between setjmp and the calls that may jump back only plain data lives on
// the stack; everything with a destructor is owned by the caller.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "vm/natives/fx/codec.h"

namespace {

constexpr int BUFFER_BYTES = 4096;

struct Source {
  jpeg_source_mgr pub;
  const CodecInput* in;
  JOCTET buffer[BUFFER_BYTES];
  bool ended;  // the data ran out: what follows is a made-up end marker
};

struct ErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
};

void initSource(j_decompress_ptr cinfo) {
  Source* s = reinterpret_cast<Source*>(cinfo->src);
  s->pub.next_input_byte = s->buffer;
  s->pub.bytes_in_buffer = 0;
}

// Refills the buffer; at the end of the data an end-of-image marker is
// supplied (never a negative count) and the picture counts as truncated.
boolean fillBuffer(j_decompress_ptr cinfo) {
  Source* s = reinterpret_cast<Source*>(cinfo->src);
  int32_t got = s->ended ? 0 : s->in->read(s->in->context, s->buffer, BUFFER_BYTES, false);
  if (got <= 0) {
    s->ended = true;
    s->buffer[0] = 0xFF;
    s->buffer[1] = JPEG_EOI;
    got = 2;
  }
  s->pub.next_input_byte = s->buffer;
  s->pub.bytes_in_buffer = size_t(got);
  return TRUE;
}

void skipInput(j_decompress_ptr cinfo, long count) {
  Source* s = reinterpret_cast<Source*>(cinfo->src);
  while (count > 0) {
    if (s->pub.bytes_in_buffer == 0) fillBuffer(cinfo);
    long step = count < long(s->pub.bytes_in_buffer) ? count : long(s->pub.bytes_in_buffer);
    s->pub.next_input_byte += step;
    s->pub.bytes_in_buffer -= size_t(step);
    count -= step;
    if (s->ended) break;
  }
}

void termSource(j_decompress_ptr) {}

[[noreturn]] void errorExit(j_common_ptr cinfo) {
  ErrorManager* e = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::longjmp(e->jump, 1);
}

// Messages are not shown: a decoding problem is reported through the result.
void outputMessage(j_common_ptr) {}

// Sets up the decompressor over in; the records are the caller's.
void attach(jpeg_decompress_struct* cinfo, ErrorManager* err, Source* src, const CodecInput& in) {
  cinfo->err = jpeg_std_error(&err->pub);
  err->pub.error_exit = errorExit;
  err->pub.output_message = outputMessage;
  jpeg_create_decompress(cinfo);
  std::memset(src, 0, sizeof *src);
  src->in = &in;
  src->pub.init_source = initSource;
  src->pub.fill_input_buffer = fillBuffer;
  src->pub.skip_input_data = skipInput;
  src->pub.resync_to_restart = jpeg_resync_to_restart;
  src->pub.term_source = termSource;
  cinfo->src = &src->pub;
}

// The nearest-neighbour map of count target positions over n source
// positions from start: each source position repeats while the accumulator
// (growing by n per target position) stays below count.
void nearestMap(std::vector<int>* map, int start, int n, int count) {
  map->assign(size_t(count), start);
  int64_t acc = 0;
  int k = 0;
  for (int c = 0; c < n && k < count; c++) {
    while (k < count && acc < count) {
      (*map)[size_t(k++)] = start + c;
      acc += n;
    }
    acc -= count;
  }
}

}  // namespace

bool jpegReadSpecs(const CodecInput& in, int* width, int* height, int* components) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  Source* src = new Source;
  std::memset(&cinfo, 0, sizeof cinfo);
  bool ok = false;
  if (setjmp(err.jump) == 0) {
    attach(&cinfo, &err, src, in);
    if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
      *width = int(cinfo.image_width), *height = int(cinfo.image_height);
      *components = cinfo.num_components;
      ok = true;
    }
  }
  jpeg_destroy_decompress(&cinfo);
  delete src;
  return ok;
}

CodecResult jpegDecode(const CodecInput& in, int areaX, int areaY, int areaW, int areaH, int64_t targetWidth,
                       int64_t targetHeight, int64_t maxPixels, CodecPicture* out) {
  if (targetWidth < 1 || targetHeight < 1) return CodecResult::badHeader;
  if (!codecPictureInit(out, targetWidth, targetHeight, maxPixels)) return CodecResult::tooLarge;
  std::vector<int> xmap, ymap;
  std::vector<uint32_t> converted;
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  Source* src = new Source;
  std::memset(&cinfo, 0, sizeof cinfo);
  // Plain values only from here to the end of the jumping region.
  volatile CodecResult result = CodecResult::failed;
  if (setjmp(err.jump) == 0) {
    attach(&cinfo, &err, src, in);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) goto done;
    {
      int64_t w = cinfo.image_width, h = cinfo.image_height;
      if (w < 1 || h < 1 || w * h > maxPixels) {
        result = CodecResult::tooLarge;
        goto done;
      }
      int comps = cinfo.num_components;
      if (comps != 1 && comps != 3) {
        result = CodecResult::badHeader;
        goto done;
      }
      cinfo.out_color_space = comps == 3 ? JCS_RGB : JCS_GRAYSCALE;
      // The source area, clamped to the picture.
      int64_t ax = 0, ay = 0, aw = w, ah = h;
      if (areaW > 0 && areaH > 0) {
        ax = areaX < 0 ? 0 : areaX, ay = areaY < 0 ? 0 : areaY;
        int64_t ax1 = int64_t(areaX) + areaW, ay1 = int64_t(areaY) + areaH;
        aw = (ax1 < w ? ax1 : w) - ax, ah = (ay1 < h ? ay1 : h) - ay;
        if (aw < 1 || ah < 1) {
          result = CodecResult::badHeader;
          goto done;
        }
      }
      nearestMap(&xmap, int(ax), int(aw), out->width);
      nearestMap(&ymap, int(ay), int(ah), out->height);
      jpeg_start_decompress(&cinfo);
      if (int64_t(cinfo.output_width) != w || int64_t(cinfo.output_height) != h ||
          cinfo.output_components != (comps == 3 ? 3 : 1))
        goto done;
      JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                   cinfo.output_width * cinfo.output_components, 1);
      converted.resize(size_t(w));
      int k = 0;  // next target row
      int64_t bottom = ay + ah;
      while (int64_t(cinfo.output_scanline) < bottom && k < out->height) {
        int64_t r = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, row, 1) != 1) goto done;
        if (src->ended) goto done;  // the data ended inside the picture
        if (r < ay || ymap[size_t(k)] != r) continue;
        const JSAMPLE* s = row[0];
        for (int64_t x = 0; x < w; x++) {
          uint32_t v;
          if (comps == 3) v = uint32_t(s[3 * x]) << 16 | uint32_t(s[3 * x + 1]) << 8 | s[3 * x + 2];
          else v = uint32_t(s[x]) * 0x010101u;
          converted[size_t(x)] = 0xFF000000 | v;
        }
        while (k < out->height && ymap[size_t(k)] == r) {
          uint32_t* dst = out->argb.data() + int64_t(k) * out->width;
          for (int t = 0; t < out->width; t++) dst[t] = converted[size_t(xmap[size_t(t)])];
          k++;
        }
      }
      if (k < out->height) goto done;
      jpeg_abort_decompress(&cinfo);  // rows below the area are not needed
      result = CodecResult::ok;
    }
  }
done:
  jpeg_destroy_decompress(&cinfo);
  delete src;
  return result;
}
