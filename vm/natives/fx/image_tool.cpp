// zub/fx/ImageTool.argbConvert (packed native formats to and from ARGB) and
// zub/fx/ScaleInfo.nativeScale (the area-averaging scaler). Offsets, scan
// lengths and array lengths are checked here in 64 bits.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "vm/classes/class_lookup.h"
#include "vm/exec/exceptions.h"
#include "vm/exec/native.h"
#include "vm/memory/heap.h"
#include "vm/natives/fx/image_core.h"
#include "vm/natives/lang/bytecode_call.h"

namespace {

// Image types of the class library.
constexpr int RGB_IMAGE = 1, ARGB_IMAGE = 3, MONO_IMAGE = 32, GRAY_SCALE_4_IMAGE = 256, GRAY_SCALE_16_IMAGE = 512,
              INDEXED_4_IMAGE = 4096, INDEXED_16_IMAGE = 8192, INDEXED_2_IMAGE = 32768;
// Pixel kinds of ScaleInfo.
constexpr int S_GRAY = 1, S_MONO = 2, S_COLOR = 3;

// A typed view of a primitive array whose element type is exactly typeCode; null with length 0 for
// anything else.
template <typename T>
T* arrayOf(ObjHandle h, uint32_t typeCode, int64_t* length) {
  *length = 0;
  if (!h || !isHandle(h)) return nullptr;
  uint32_t* a = handleToPointer(h);
  if (!isArrayBlock(a) || a[1] != typeCode) return nullptr;
  *length = arrayLength(a);
  return reinterpret_cast<T*>(arrayData(a));
}

// Bits per pixel of the packed image types; direct and unknown types fall to 8.
int bitsOfType(int type) {
  switch (type) {
    case MONO_IMAGE: case INDEXED_2_IMAGE: return 1;
    case GRAY_SCALE_4_IMAGE: case INDEXED_4_IMAGE: return 2;
    case GRAY_SCALE_16_IMAGE: case INDEXED_16_IMAGE: return 4;
    default: return 8;
  }
}

// Whether `rows` lines of `need` elements at start + i * scan (i < rows)
// lie within length, and start + scan * rows does too.
bool linesFit(int64_t start, int64_t scan, int64_t rows, int64_t need, int64_t length) {
  // Scan may be negative, so lines can run upward. Example: start 10, scan -4, rows 3, need 4,
  // length 20 gives start + scan * rows = -2, last = 2, and 2 >= 0 with 10 + 4 <= 20, so it fits.
  if (start < 0 || start + scan * rows > length) return false;
  // No rows: only the start and end checks apply.
  if (rows <= 0) return true;
  int64_t last = start + scan * (rows - 1);
  return std::min(start, last) >= 0 && std::max(start, last) + need <= length;
}

// The nearest table entry to a colour: an exact match first, else the least
// sum of channel differences; the first such index. -1 for an empty table.
int32_t nearestIndex(const uint32_t* table, int64_t n, uint32_t rgb) {
  // Stays -1 only when n is 0.
  int32_t best = -1;
  int64_t bestDistance = INT64_MAX;
  for (int64_t i = 0; i < n; i++) {
    uint32_t t = table[i] & 0xFFFFFF;
    // An exact match ends the search at once.
    if (t == rgb) return int32_t(i);
    int64_t d = std::abs(int(t >> 16) - int(rgb >> 16)) + std::abs(int((t >> 8) & 255) - int((rgb >> 8) & 255)) +
                std::abs(int(t & 255) - int(rgb & 255));
    // The strict comparison keeps the first index among equal distances.
    if (d < bestDistance) bestDistance = d, best = int32_t(i);
  }
  return best;
}

}  // namespace

ZUB_NATIVE("zub/fx/ImageTool", "argbConvert", "(ZII[ILjava/lang/Object;II[IIII)V", imageToolArgbConvert)
Var* imageToolArgbConvert(Var* result, Var* args) {
  *result = 0;
  // Arguments: direction, type, width, colour table, data (byte[] or int[]), its offset and scan,
  // the ARGB int[], its offset and scan, and the row count.
  bool toArgb = args[0] != 0;
  // Only the low 16 bits of the type argument are used.
  int type = int(args[1] & 0xFFFF);
  int64_t width = int32_t(args[2]), offset = int32_t(args[5]), scan = int32_t(args[6]);
  int64_t argbOffset = int32_t(args[8]), argbScan = int32_t(args[9]), rows = int32_t(args[10]);
  ObjHandle data = args[4];
  int64_t tableLength = 0, argbLength = 0, byteLength = 0, intLength = 0;
  const uint32_t* table = arrayOf<uint32_t>(args[3], TYPE_INT, &tableLength);
  uint32_t* argb = arrayOf<uint32_t>(args[7], TYPE_INT, &argbLength);
  uint8_t* bytes = arrayOf<uint8_t>(data, TYPE_BYTE, &byteLength);
  // At most one of bytes and ints is non-null, since data has a single array type.
  uint32_t* ints = arrayOf<uint32_t>(data, TYPE_INT, &intLength);
  // Negative sizes or a missing ARGB or data array throw before anything is touched.
  if (width < 0 || rows < 0 || !argb || (!bytes && !ints)) {
    imageThrowBounds();
    return result;
  }
  bool direct = type == RGB_IMAGE || type == ARGB_IMAGE;
  int bits = direct ? 0 : bitsOfType(type);
  // Elements each data line needs: width ints for int data, 3 or 4 bytes per pixel for direct
  // types, else whole bytes of packed bits. Example: width 9 at 1 bit needs 2 bytes, width 10 at 4
  // bits needs 5.
  int64_t need = ints ? width : direct ? width * (type == ARGB_IMAGE ? 4 : 3) : (width * bits + 7) / 8;
  if (!linesFit(offset, scan, rows, need, ints ? intLength : byteLength) ||
      !linesFit(argbOffset, argbScan, rows, width, argbLength) || (!direct && !bytes)) {
    imageThrowBounds();
    return result;
  }
  uint32_t lastColour = 0;
  // -2 marks that no colour has been looked up yet; -1 is already taken by nearestIndex for an
  // empty table.
  int32_t lastIndex = -2;
  for (int64_t r = 0; r < rows; r++) {
    uint32_t* line = argb + argbOffset + r * argbScan;
    if (ints) {
      uint32_t* d = ints + offset + r * scan;
      uint32_t* from = toArgb ? d : line;
      uint32_t* to = toArgb ? line : d;
      // Int data is copied unchanged for ARGB; for RGB, alpha is forced to 0xFF in both
      // directions.
      for (int64_t x = 0; x < width; x++) to[x] = type == ARGB_IMAGE ? from[x] : from[x] | 0xFF000000;
      continue;
    }
    uint8_t* d = bytes + offset + r * scan;
    if (direct) {
      int pb = type == ARGB_IMAGE ? 4 : 3;
      for (int64_t x = 0; x < width; x++) {
        uint8_t* p = d + x * pb;
        if (toArgb)
          line[x] = (pb == 4 ? uint32_t(p[3]) << 24 : 0xFF000000u) | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        else {
          p[0] = uint8_t(line[x] >> 16), p[1] = uint8_t(line[x] >> 8), p[2] = uint8_t(line[x]);
          if (pb == 4) p[3] = uint8_t(line[x] >> 24);
        }
      }
      continue;
    }
    uint32_t mask = (1u << bits) - 1;
    for (int64_t x = 0; x < width; x++) {
      int64_t bit = x * bits;
      // Pixels are packed from the most significant bits. Example: 2 bits at x = 5 gives bit 10,
      // byte 1, shift 8 - 2 - 2 = 4.
      int shift = 8 - bits - int(bit & 7);
      uint8_t& b = d[bit >> 3];
      if (toArgb) {
        uint32_t index = (b >> shift) & mask;
        // An index past the table's end reads as opaque black.
        line[x] = (index < tableLength ? table[index] : 0) | 0xFF000000;
      } else {
        uint32_t rgb = line[x] & 0xFFFFFF;
        // The nearest entry is searched only when the colour differs from the previous pixel's,
        // which saves the table scan across runs of one colour.
        if (lastIndex == -2 || rgb != lastColour) lastColour = rgb, lastIndex = nearestIndex(table, tableLength, rgb);
        // An empty table gives -1, which the mask turns into the largest index of the depth.
        uint32_t index = uint32_t(lastIndex) & mask;
        // Only this pixel's bits are cleared and set; the other pixels that share the byte keep
        // their values.
        b = uint8_t((b & ~(mask << shift)) | index << shift);
      }
    }
  }
  return result;
}

// ---- The area-averaging scaler ----

namespace {

// Field slots of zub/fx/ScaleInfo.
enum ScaleSlot {
  // Slots follow the declaration order of the ScaleInfo fields.
  SI_SOURCE = 0, SI_DESTINATION, SI_SOURCE_IMAGE, SI_DESTINATION_IMAGE, SI_SRC_TYPE, SI_DST_TYPE, SI_NEW_WIDTH,
  SI_NEW_HEIGHT, SI_DEST_X, SI_DEST_Y, SI_S_WIDTH, SI_S_HEIGHT, SI_SBPL, SI_D_WIDTH, SI_D_HEIGHT, SI_DBPL, SI_RED,
  SI_GREEN, SI_BLUE, SI_SCALES, SI_SRC_B, SI_DEST_B, SI_SRC_I, SI_ALPHA, SI_OPTIONS, SI_DSLL
};

// Field words start one word after the word the handle points to, hence slot + 1.
inline int32_t intField(ObjHandle o, int slot) { return int32_t(handleToPointer(o)[slot + 1]); }
inline ObjHandle refField(ObjHandle o, int slot) { return handleToPointer(o)[slot + 1]; }

// The arrays of a ScaleInfo, fetched again after every call into bytecode.
struct ScaleArrays {
  // Each pointer is null when its field does not hold an array of the expected type; the N members
  // are then 0.
  int32_t *red, *green, *blue, *scales, *alpha, *srcI;
  uint8_t *srcB, *destB;
  int64_t redN, greenN, blueN, scalesN, alphaN, srcIN, srcBN, destBN;
};

// Needed again after every call into bytecode, since getSetScanLine may replace the arrays or let
// the heap move them.
void fetchArrays(ObjHandle self, ScaleArrays* a) {
  a->red = arrayOf<int32_t>(refField(self, SI_RED), TYPE_INT, &a->redN);
  a->green = arrayOf<int32_t>(refField(self, SI_GREEN), TYPE_INT, &a->greenN);
  a->blue = arrayOf<int32_t>(refField(self, SI_BLUE), TYPE_INT, &a->blueN);
  a->scales = arrayOf<int32_t>(refField(self, SI_SCALES), TYPE_INT, &a->scalesN);
  a->alpha = arrayOf<int32_t>(refField(self, SI_ALPHA), TYPE_INT, &a->alphaN);
  a->srcI = arrayOf<int32_t>(refField(self, SI_SRC_I), TYPE_INT, &a->srcIN);
  a->srcB = arrayOf<uint8_t>(refField(self, SI_SRC_B), TYPE_BYTE, &a->srcBN);
  a->destB = arrayOf<uint8_t>(refField(self, SI_DEST_B), TYPE_BYTE, &a->destBN);
}

// Whether an image (field value) has direct pixel access.
bool directImage(ObjHandle image) {
  // Both the bitmap word and the direct-access word must be non-zero.
  uint32_t* words = imageWords(image);
  return words && words[IMAGE_WORD_BITMAP] && words[IMAGE_WORD_DIRECT];
}

// getSetScanLine(line, read) on the ScaleInfo; false when it raised.
bool callScanLine(ObjHandle self, int32_t line, bool read) {
  // The method found is kept across calls and looked up again only when the ScaleInfo's class
  // changes or the last lookup found nothing.
  static MethodRec* method = nullptr;
  static ClassRec* owner = nullptr;
  ClassRec* cls = classOf(handleToPointer(self));
  if (!method || owner != cls) {
    ClassRec* declaring = nullptr;
    method = lookupMethod(cls, "getSetScanLine", "(IZ)V", true, &declaring);
    owner = cls;
    if (!method) {
      throwByName("java/lang/NoSuchMethodError", "getSetScanLine");
      return false;
    }
  }
  Var callArgs[3] = {self, Var(line), Var(read ? 1 : 0)};
  // False when the call fails or leaves an exception pending; callers then return at once and let
  // it propagate.
  return nativeCallBytecode(method, callArgs, 3, nullptr) && !exceptionPending();
}

// Step of each result position along one axis: first source position and
// count of source positions, for positions 0 ... count - 1.
void axisSteps(int64_t source, int64_t result, int64_t count, std::vector<int64_t>* first, std::vector<int64_t>* n) {
  // Spreads source positions over result positions with a running remainder. Example: source 5,
  // result 3 gives q 1, rem 2, then counts 1, 2, 2 from firsts 0, 1, 3. When enlarging, a step may
  // be 0, but the count is kept at least 1, so each position reads one pixel.
  first->resize(size_t(count)), n->resize(size_t(count));
  int64_t q = source / result, rem = source % result, acc = 0, pos = 0;
  for (int64_t k = 0; k < count; k++) {
    int64_t step = q;
    acc += rem;
    if (acc >= result) step++, acc -= result;
    (*first)[size_t(k)] = pos, (*n)[size_t(k)] = std::max<int64_t>(step, 1);
    pos += step;
  }
}

}  // namespace

ZUB_NATIVE("zub/fx/ScaleInfo", "nativeScale", "()V", scaleInfoNativeScale)
Var* scaleInfoNativeScale(Var* result, Var* args) {
  *result = 0;
  ObjHandle self = args[0];
  int srcType = intField(self, SI_SRC_TYPE), dstType = intField(self, SI_DST_TYPE);
  int64_t newW = intField(self, SI_NEW_WIDTH), newH = intField(self, SI_NEW_HEIGHT);
  int64_t destX = intField(self, SI_DEST_X), destY = intField(self, SI_DEST_Y);
  int64_t sW = intField(self, SI_S_WIDTH), sH = intField(self, SI_S_HEIGHT), sbpl = intField(self, SI_SBPL);
  int64_t dW = intField(self, SI_D_WIDTH), dH = intField(self, SI_D_HEIGHT), dbpl = intField(self, SI_DBPL);
  int64_t dsll = intField(self, SI_DSLL);
  // Option bit 1 takes one source row and column per result position instead of averaging the
  // whole block.
  bool rough = intField(self, SI_OPTIONS) & 1;
  // Empty sizes or a negative destination offset return without any exception.
  if (newW <= 0 || newH <= 0 || sW <= 0 || sH <= 0 || dW <= 0 || dH <= 0 || destX < 0 || destY < 0) return result;
  // Result sizes above the pixel cap, or a window reaching past the scaled width, throw.
  if (newW > IMAGE_MAX_PIXELS || newH > IMAGE_MAX_PIXELS || destX + dW > newW) {
    imageThrowBounds();
    return result;
  }
  ScaleArrays a;
  fetchArrays(self, &a);
  bool hasAlpha = a.alpha != nullptr;
  // Each result array must hold one entry per destination column; alpha is needed only when
  // present.
  if (!a.red || !a.green || !a.blue || !a.scales || a.redN < dW || a.greenN < dW || a.blueN < dW ||
      a.scalesN < dW || (hasAlpha && a.alphaN < dW)) {
    imageThrowBounds();
    return result;
  }
  std::vector<int64_t> colFirst, colN, rowFirst, rowN;
  axisSteps(sW, newW, destX + dW, &colFirst, &colN);
  // Rows past the scaled height are not produced; only the columns are checked to fit.
  int64_t lastRow = std::min(newH, destY + dH);
  axisSteps(sH, newH, lastRow, &rowFirst, &rowN);
  int64_t qx = sW / newW, qy = sH / newH;
  // Plain sums are kept when the largest block fits in 32 bits (qx = qy = 1 gives 2 * 2 * 255 =
  // 1020); otherwise a running integer average is kept.
  bool sums = rough || (qy + 1) * (qx + 1) * 255 <= INT32_MAX;
  ObjHandle srcImage = refField(self, SI_SOURCE_IMAGE), dstImage = refField(self, SI_DESTINATION_IMAGE);
  bool srcDirect = directImage(srcImage), dstDirect = directImage(dstImage);
  // Four channel accumulators per destination column, plus the number of pixels added to each.
  std::vector<int64_t> acc(size_t(dW) * 4), count(static_cast<size_t>(dW));
  // Result rows that start at the same source row, as when enlarging, reuse the line already
  // computed and are only stored again.
  int64_t previousRow = -1;
  for (int64_t r = destY; r < lastRow; r++) {
    int64_t s = rowFirst[size_t(r)];
    if (s != previousRow) {
      previousRow = s;
      std::fill(acc.begin(), acc.end(), 0);
      std::fill(count.begin(), count.end(), 0);
      int64_t rowsUsed = rough ? 1 : rowN[size_t(r)];
      for (int64_t j = 0; j < rowsUsed; j++) {
        int64_t line = s + j;
        // Stops at the last source line even if the step runs past it.
        if (line >= sH) break;
        if (srcDirect) {
          if (a.srcI) {
            // One full source row is read as ARGB into the int source array.
            imageRegionAccess(srcImage, reinterpret_cast<uint32_t*>(a.srcI), a.srcIN, 0, int(line), int(sW), 1, true);
          } else if (a.srcB) {
            ImageView v;
            if (imageViewOf(srcImage, &v) && v.bits && line < v.height)
              std::memcpy(a.srcB, v.bits + line * v.bytesPerLine, size_t(std::min({sbpl, a.srcBN, int64_t(v.bytesPerLine)})));
          }
        } else {
          // Without direct access, bytecode fills the source arrays for this line.
          if (!callScanLine(self, int32_t(line), true)) return result;
          fetchArrays(self, &a);
        }
        for (int64_t k = 0; k < dW; k++) {
          int64_t col = destX + k, x0 = colFirst[size_t(col)], xn = rough ? 1 : colN[size_t(col)];
          int64_t* sum = &acc[size_t(k) * 4];
          // Columns past the source width are skipped, so the block may hold fewer pixels than the
          // step.
          for (int64_t x = x0; x < x0 + xn && x < sW; x++) {
            int64_t cr, cg, cb, ca = 255;
            if (srcType == S_COLOR) {
              uint32_t p = a.srcI && x < a.srcIN ? uint32_t(a.srcI[x]) : 0;
              ca = p >> 24;
              // With an alpha array, a fully transparent pixel adds black with alpha 0.
              if (hasAlpha && ca == 0) p = 0;
              cr = (p >> 16) & 255, cg = (p >> 8) & 255, cb = p & 255;
            } else if (srcType == S_MONO) {
              // Monochrome source bits run from the most significant bit of each byte.
              bool on = a.srcB && x / 8 < a.srcBN && (a.srcB[x / 8] >> (7 - (x & 7))) & 1;
              cr = cg = cb = on ? 255 : 0;
            } else {
              // Grey sources hold one byte per pixel.
              cr = cg = cb = a.srcB && x < a.srcBN ? a.srcB[x] : 0;
            }
            int64_t n = count[size_t(k)];
            int64_t v[4] = {cr, cg, cb, ca};
            int channels = dstType == S_COLOR ? 4 : 1;
            // A non-colour destination accumulates only channel 0, the mean of the three channels,
            // leaving green and blue at 0.
            if (dstType != S_COLOR) v[0] = (cr + cg + cb) / 3;
            for (int c = 0; c < channels; c++)
              sum[c] = sums ? sum[c] + v[c] : (sum[c] * n + v[c]) / (n + 1);
            count[size_t(k)] = n + 1;
          }
        }
      }
      // Divide and convert into the result arrays.
      if (!a.red || a.redN < dW || a.scalesN < dW || a.greenN < dW || a.blueN < dW) {
        imageThrowBounds();
        return result;
      }
      for (int64_t k = 0; k < dW; k++) {
        int64_t* sum = &acc[size_t(k) * 4];
        int64_t n = count[size_t(k)];
        int64_t v[4] = {sum[0], sum[1], sum[2], sum[3]};
        // Only plain sums need dividing; the running average already holds the mean.
        if (sums && n > 0)
          for (int64_t& c : v) c /= n;
        // The scales array receives how many pixels went into each column.
        a.scales[k] = int32_t(n);
        a.green[k] = int32_t(v[1]), a.blue[k] = int32_t(v[2]);
        if (hasAlpha && k < a.alphaN) a.alpha[k] = int32_t(v[3]);
        if (dstType == S_COLOR) {
          // Without an alpha array every colour result is opaque.
          uint32_t alphaBits = hasAlpha ? uint32_t(v[3] & 255) << 24 : 0xFF000000u;
          a.red[k] = int32_t(alphaBits | uint32_t(v[0] & 255) << 16 | uint32_t(v[1] & 255) << 8 | uint32_t(v[2] & 255));
        } else {
          // For grey and monochrome, red holds the grey level from 0 to 255.
          a.red[k] = int32_t(v[0]);
          if (dstType == S_GRAY && a.destB && k < a.destBN) a.destB[k] = uint8_t(v[0]);
        }
      }
      // Monochrome output sets bits above 127 and clears the rest, most significant bit first.
      if (dstType == S_MONO && a.destB) {
        for (int64_t k = 0; k < dW && k / 8 < a.destBN; k++) {
          uint8_t bit = uint8_t(0x80 >> (k & 7));
          if (a.red[k] > 127) a.destB[k / 8] |= bit;
          else a.destB[k / 8] &= uint8_t(~bit);
        }
      }
    }
    // Store the line as result row r - destY.
    int32_t outRow = int32_t(r - destY);
    // Colour results go straight into row outRow of the destination from column 0.
    if (dstDirect && dstType == S_COLOR) {
      imageRegionAccess(dstImage, reinterpret_cast<uint32_t*>(a.red), a.redN, 0, outRow, int(dW), 1, false);
    } else if (dstDirect) {
      ImageView v;
      if (imageViewOf(dstImage, &v) && v.bits && a.destB) {
        // Byte results land at outRow times the destination line step, bounded by the line length
        // field, the array and the bitmap's size.
        int64_t at = int64_t(outRow) * dsll, size = int64_t(v.bytesPerLine) * v.height;
        int64_t n = std::min({dbpl, a.destBN, size - at});
        if (at >= 0 && n > 0) std::memcpy(v.bits + at, a.destB, size_t(n));
      }
    } else {
      // Without direct access, bytecode stores the line.
      if (!callScanLine(self, outRow, false)) return result;
      fetchArrays(self, &a);
      // Arrays that shrank end the scaling without an exception.
      if (!a.red || a.redN < dW || a.scalesN < dW || a.greenN < dW || a.blueN < dW) return result;
    }
  }
  return result;
}
