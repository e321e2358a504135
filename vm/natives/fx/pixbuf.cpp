// Natives of zub/fx/PixelBuffer and zub/fx/Mask: per-pixel work on plain
// ARGB int arrays and one-bit-per-pixel masks. They allocate nothing and
// call no bytecode. The class library checks areas and sizes before it
// calls; these natives check again and limit every loop to the arrays'
// bounds, so a bad argument leaves memory outside the arrays untouched.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "vm/exec/native.h"
#include "vm/memory/heap.h"

namespace {

// Operation codes of zub/fx/PixelBuffer.
constexpr int PB_SET_ALPHA = 1, PB_SCALE_ALPHA = 2, PB_PUT = 3, PB_SCALE = 4, PB_TRANSFORM = 10;
// Mode values for PB_PUT: the mode is held in the low 31 bits of the Rect's width field.
constexpr int PUT_BLEND = 1, PUT_SET = 2;
// This is the top bit of that same options word. In PUT_SET mode it makes source pixels with alpha
// 0 be skipped instead of copied.
constexpr uint32_t PUT_NONTRANSPARENT_ONLY = 0x80000000u;
// Operation codes of zub/fx/Mask.
enum MaskOp {
  // Enumerators count up from 0 in declaration order, so the order here must stay in step with the
  // op codes the Mask class passes.
  M_INVERT = 0, M_INTERSECT, M_UNION, M_SUBAREA, M_TOMASKVALUES, M_FROMIMAGEMASK, M_FROMIMAGECOLOR, M_WHITEOUT,
  M_FROMIMAGEALPHA, M_MAKEOPAQUE, M_SCALE, M_BLEND, M_HAS_TRUE_ALPHA, M_MAKE_ALPHA
};
// Field slots: PixelBuffer and Mask width, height, buffer/bits; Rect; Dimension; zub/sys/Long.
constexpr int F_WIDTH = 0, F_HEIGHT = 1, F_DATA = 2;
// In PB_PUT the RECT_WIDTH slot does not hold a width; it carries the mode and flag bits.
constexpr int RECT_X = 0, RECT_Y = 1, RECT_WIDTH = 2, RECT_HEIGHT = 3;
constexpr int DIM_WIDTH = 0, DIM_HEIGHT = 1;
constexpr int LONG_VALUE = 0;

// Field slot s is object word s + 1, since word 0 is skipped. The reference lets callers write
// fields as well as read them.
inline uint32_t& fieldOf(ObjHandle obj, int slot) { return handleToPointer(obj)[slot + 1]; }

// True for a nonzero handle whose block is not an array, so a Rect or Long argument passes and an
// array does not.
bool isObject(ObjHandle h) { return h && isHandle(h) && !isArrayBlock(handleToPointer(h)); }

// An array of a type code: data and length (null otherwise).
template <typename T>
T* arrayOf(ObjHandle h, uint32_t typeCode, int64_t* length) {
  *length = 0;
  if (!h || !isHandle(h)) return nullptr;
  uint32_t* a = handleToPointer(h);
  // Word 1 of an array block holds its element type code. An array of any other type is treated
  // like a null one, with length 0.
  if (!isArrayBlock(a) || a[1] != typeCode) return nullptr;
  *length = arrayLength(a);
  return reinterpret_cast<T*>(arrayData(a));
}
inline uint32_t* intsOf(ObjHandle h, int64_t* n) { return arrayOf<uint32_t>(h, TYPE_INT, n); }
inline uint8_t* bytesOf(ObjHandle h, int64_t* n) { return arrayOf<uint8_t>(h, TYPE_BYTE, n); }

// Element i of an Object[] (0 when absent).
ObjHandle elementOf(ObjHandle arr, int64_t i) {
  if (!arr || !isHandle(arr)) return 0;
  uint32_t* a = handleToPointer(arr);
  // A negative or too-large index, a null handle or an array that is not an Object[] all yield 0,
  // and callers read 0 as "absent".
  if (!isArrayBlock(a) || a[1] != TYPE_OBJECT || i < 0 || i >= arrayLength(a)) return 0;
  return reinterpret_cast<uint32_t*>(arrayData(a))[i];
}

// Whether pixel (x, y) of a mask of rows of (w + 7) / 8 bytes is set; false
// past the mask's end.
inline bool maskBit(const uint8_t* bits, int64_t length, int64_t w, int64_t x, int64_t y) {
  // Rows are (w + 7) / 8 bytes long and the leftmost pixel is the high bit. For example, w = 10
  // gives 2 bytes per row, so pixel (9, 1) is byte 3, bit 0x40.
  int64_t i = y * ((w + 7) / 8) + x / 8;
  return i < length && (bits[i] >> (7 - (x & 7))) & 1;
}
inline void setMaskBit(uint8_t* bits, int64_t length, int64_t w, int64_t x, int64_t y) {
  int64_t i = y * ((w + 7) / 8) + x / 8;
  // Bits are only ever ORed in; this never clears a bit.
  if (i < length) bits[i] |= uint8_t(0x80 >> (x & 7));
}

}  // namespace

// Source alpha a (1 ... 254) over destination alpha b, per channel.
uint32_t pixbufBlend(uint32_t s, uint32_t d, uint32_t a, uint32_t b) {
  // Each channel is a*sc/256 plus what the source leaves of the destination. That destination term
  // is dc (first scaled by b/256 unless b is 255) times (1 - a/256). For example, a = 128, sc =
  // 200, dc = 100, b = 255 gives 100 + 100 - 50 = 150.
  auto channel = [a, b](uint32_t sc, uint32_t dc) {
    uint32_t c = (a * sc) >> 8;
    if (b == 255) {
      c += dc - ((a * dc) >> 8);
    } else if (b != 0) {
      uint32_t t = (b * dc) >> 8;
      c += t - ((a * t) >> 8);
    }
    // Capped so that rounding can never carry a channel into the neighbouring byte.
    return std::min<uint32_t>(c, 255);
  };
  // Output alpha uses the same formula with both inputs at 255. With a = 128 it is 255 when b =
  // 255, but only 127 when b = 0.
  uint32_t alpha = channel(255, 255);
  uint32_t out = alpha << 24;
  for (int k : {16, 8, 0}) out |= channel((s >> k) & 0xFF, (d >> k) & 0xFF) << k;
  return out;
}

namespace {

// Nearest-neighbour scale of the area (ax, ay, aw, ah) of src (row stride
// sw) into tw x th pixels of dst, with integer error walks.
void scaleNearest(const uint32_t* src, int64_t srcLength, int64_t sw, int64_t ax, int64_t ay, int64_t aw, int64_t ah,
                  uint32_t* dst, int64_t dstLength, int64_t tw, int64_t th) {
  // Rows follow an integer error walk: each source row adds ah to acc and emits output rows while
  // acc < th, then th is taken back off. For ah = 2, th = 4 every source row appears twice; for ah
  // = 4, th = 2 only rows 0 and 2 are used.
  int64_t acc = 0, produced = 0;
  for (int64_t r = 0; r < ah && produced < th; r++) {
    while (produced < th && acc < th) {
      int64_t accX = 0, k = 0, rowBase = (ay + r) * sw + ax, outBase = produced * tw;
      for (int64_t c = 0; c < aw && k < tw; c++) {
        // Columns use the same walk with aw and tw, so each output row is built from one source
        // row.
        while (k < tw && accX < tw) {
          int64_t si = rowBase + c, di = outBase + k;
          // Indices are checked against both arrays, so a dst shorter than tw * th just receives
          // fewer pixels.
          if (si >= 0 && si < srcLength && di < dstLength) dst[di] = src[si];
          k++;
          accX += aw;
        }
        accX -= tw;
      }
      produced++;
      acc += ah;
    }
    acc -= th;
  }
}

int32_t pixbufOperation(ObjHandle self, ObjHandle first, ObjHandle second, int32_t op) {
  // Fields are read as signed 32-bit values and then widened, so a negative size stays negative
  // and the loops below run zero times.
  int64_t W = int32_t(fieldOf(self, F_WIDTH)), H = int32_t(fieldOf(self, F_HEIGHT)), n = 0;
  uint32_t* P = intsOf(fieldOf(self, F_DATA), &n);
  // Op codes 11 to 15 are the five transforms, and code is 1 to 5. Every transform returns 1,
  // whether or not it copied anything; the other ops return 0.
  if (op > PB_TRANSFORM && op <= PB_TRANSFORM + 5) {
    int64_t dn = 0;
    uint32_t* D = intsOf(first, &dn);
    if (!P || !D || W <= 0 || H <= 0) return 1;
    int code = op - PB_TRANSFORM;
    for (int64_t y = 0; y < H; y++)
      for (int64_t x = 0; x < W; x++) {
        int64_t si = y * W + x, di;
        switch (code) {
          // Rotates a quarter turn clockwise into an image H wide. For example, with W = 3 and H =
          // 2, pixel (0, 0) goes to index 1, the top-right of the 2-wide output.
          case 1: di = x * H + (H - 1 - y); break;
          // Reverses the pixel order, which turns the image half way round.
          case 2: di = W * H - 1 - si; break;
          // Rotates a quarter turn the other way: source (0, 0) lands at the start of the last
          // output row.
          case 3: di = (W - 1 - x) * H + y; break;
          // Mirrors each row left to right.
          case 4: di = y * W + (W - 1 - x); break;
          // Code 5 mirrors the rows top to bottom.
          default: di = (H - 1 - y) * W + x; break;
        }
        // The target must hold W * H ints for a complete copy; any index beyond either array is
        // skipped.
        if (si < n && di < dn) D[di] = P[si];
      }
    return 1;
  }
  if (!P) return 0;
  switch (op) {
    case PB_SET_ALPHA: {
      int64_t an = 0;
      uint32_t* args = intsOf(first, &an);
      if (!args || an < 1) return 0;
      // The alpha is clamped to 0..255 and moved to the top byte, so for example 300 becomes
      // 0xFF000000.
      uint32_t alpha = uint32_t(std::clamp<int32_t>(int32_t(args[0]), 0, 255)) << 24;
      int64_t mn = 0;
      uint8_t* mask = bytesOf(second, &mn);
      // With a mask, only pixels whose mask bit is set take the new alpha, and the mask rows are
      // read with the buffer's width W.
      if (mask) {
        for (int64_t y = 0; y < H; y++)
          for (int64_t x = 0; x < W; x++)
            if (y * W + x < n && maskBit(mask, mn, W, x, y)) P[y * W + x] = (P[y * W + x] & 0xFFFFFF) | alpha;
      } else {
        // Without a mask, pixels whose RGB equals args[1] or args[2] are left with alpha 0, and
        // all others get the new alpha. The default 0xFFFFFFFF has its top byte set, so it can
        // never equal a 24-bit RGB and therefore matches nothing.
        uint32_t a = an > 1 ? args[1] : 0xFFFFFFFF, b = an > 2 ? args[2] : 0xFFFFFFFF;
        for (int64_t i = 0; i < n; i++) {
          uint32_t rgb = P[i] & 0xFFFFFF;
          P[i] = rgb == a || rgb == b ? rgb : rgb | alpha;
        }
      }
      return 0;
    }
    case PB_SCALE_ALPHA: {
      int64_t an = 0;
      uint32_t* args = intsOf(first, &an);
      if (!args || an < 1) return 0;
      // f is an 8.8 factor: 256 keeps alpha unchanged and 128 halves it (200 becomes 100). A
      // negative f clamps every alpha to 0.
      int64_t f = int32_t(args[0]);
      for (int64_t i = 0; i < n; i++) {
        int64_t a = (int64_t(P[i] >> 24) * f) >> 8;
        a = std::clamp<int64_t>(a, 0, 255);
        P[i] = (P[i] & 0xFFFFFF) | uint32_t(a) << 24;
      }
      return 0;
    }
    case PB_PUT: {
      if (!isObject(first)) return 0;
      // second is an Object[] holding a Rect, whose x and y give the paste position and whose
      // width holds the options, followed by an optional byte[] mask.
      ObjHandle rect = elementOf(second, 0);
      if (!isObject(rect)) return 0;
      int64_t sw = int32_t(fieldOf(first, F_WIDTH)), sh = int32_t(fieldOf(first, F_HEIGHT)), sn = 0;
      uint32_t* S = intsOf(fieldOf(first, F_DATA), &sn);
      if (!S) return 0;
      int64_t px = int32_t(fieldOf(rect, RECT_X)), py = int32_t(fieldOf(rect, RECT_Y));
      uint32_t options = fieldOf(rect, RECT_WIDTH);
      uint32_t mode = options & 0x7FFFFFFF;
      bool opaqueOnly = options & PUT_NONTRANSPARENT_ONLY;
      int64_t mn = 0;
      uint8_t* mask = bytesOf(elementOf(second, 1), &mn);
      if (mode != PUT_SET && mode != PUT_BLEND) return 0;
      for (int64_t j = 0; j < sh; j++) {
        int64_t dy = py + j;
        if (dy < 0 || dy >= H) continue;
        for (int64_t i = 0; i < sw; i++) {
          int64_t dx = px + i, si = j * sw + i, di = dy * W + dx;
          if (dx < 0 || dx >= W || si >= sn || di >= n) continue;
          // The mask is indexed in source coordinates with the source width, so it masks the
          // pasted image rather than the destination.
          if (mask && !maskBit(mask, mn, sw, i, j)) continue;
          uint32_t v = S[si], a = v >> 24;
          if (mode == PUT_SET) {
            // PUT_SET copies the pixel including its alpha.
            if (!(opaqueOnly && a == 0)) P[di] = v;
          } else if (a == 255) {
            P[di] = v;
          } else if (a != 0) {
            // Partly transparent source pixels are blended with the destination's own alpha as b.
            // Fully transparent ones change nothing in blend mode.
            P[di] = pixbufBlend(v, P[di], a, P[di] >> 24);
          }
        }
      }
      return 0;
    }
    case PB_SCALE: {
      int64_t dn = 0;
      uint32_t* D = intsOf(first, &dn);
      // second holds the source area Rect and a target Rect, and only the target's width and
      // height are used. The output has rows tw ints long.
      ObjHandle area = elementOf(second, 0), target = elementOf(second, 1);
      if (!D || !isObject(area) || !isObject(target)) return 0;
      int64_t ax = int32_t(fieldOf(area, RECT_X)), ay = int32_t(fieldOf(area, RECT_Y));
      int64_t aw = int32_t(fieldOf(area, RECT_WIDTH)), ah = int32_t(fieldOf(area, RECT_HEIGHT));
      int64_t tw = int32_t(fieldOf(target, RECT_WIDTH)), th = int32_t(fieldOf(target, RECT_HEIGHT));
      // The area must lie wholly inside this buffer and both sizes must be positive; otherwise
      // nothing is written.
      if (aw <= 0 || ah <= 0 || tw <= 0 || th <= 0 || ax < 0 || ay < 0 || ax + aw > W || ay + ah > H) return 0;
      scaleNearest(P, n, W, ax, ay, aw, ah, D, dn, tw, th);
      return 0;
    }
    default: return 0;
  }
}

// Mask SCALE: nearest source pixel by double-precision steps.
void maskScale(ObjHandle args) {
  int64_t sn = 0, dn = 0;
  // args is an Object[] of {source int[], target int[], a Rect giving the source size, a Dimension
  // giving the target size}.
  uint32_t* src = intsOf(elementOf(args, 0), &sn);
  uint32_t* dst = intsOf(elementOf(args, 1), &dn);
  ObjHandle size = elementOf(args, 2), target = elementOf(args, 3);
  if (!src || !dst || !isObject(size) || !isObject(target)) return;
  int64_t sw = int32_t(fieldOf(size, RECT_WIDTH)), sh = int32_t(fieldOf(size, RECT_HEIGHT));
  int64_t tw = int32_t(fieldOf(target, DIM_WIDTH)), th = int32_t(fieldOf(target, DIM_HEIGHT));
  if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return;
  // xs and ys are source pixels per target pixel. For example, sw = 4 and tw = 3 give xs ≈ 1.33,
  // so columns 0, 1 and 2 are picked.
  double xs = double(sw) / double(tw), ys = double(sh) / double(th), y = 0.0;
  for (int64_t u = 0; u < th; u++, y += ys) {
    // The clamps keep accumulated floating-point drift from stepping past the last source row or
    // column.
    int64_t row = y >= double(sh) ? sh - 1 : int64_t(y);
    double x = 0.0;
    for (int64_t t = 0; t < tw; t++, x += xs) {
      if (x >= double(sw)) x = double(sw - 1);
      int64_t si = row * sw + int64_t(x), di = u * tw + t;
      if (si < sn && di < dn) dst[di] = src[si];
    }
  }
}

ObjHandle maskOperation(ObjHandle self, ObjHandle arg, int32_t op) {
  int64_t w = int32_t(fieldOf(self, F_WIDTH)), h = int32_t(fieldOf(self, F_HEIGHT)), bn = 0;
  uint8_t* B = bytesOf(fieldOf(self, F_DATA), &bn);
  // L is the number of mask bytes that are both covered by h rows and present in the array. For
  // example, w = 10 and h = 3 give 6 bytes.
  int64_t L = w > 0 && h > 0 ? std::min(bn, h * ((w + 7) / 8)) : 0;
  int64_t pixels = w > 0 && h > 0 ? w * h : 0;
  switch (op) {
    case M_INVERT:
    case M_INTERSECT:
    case M_UNION: {
      if (!B) return 0;
      int64_t an = 0;
      uint8_t* A = bytesOf(arg, &an);
      // Without an operand array, INVERT flips every bit of the first L bytes, while INTERSECT and
      // UNION leave the mask as it is.
      if (!A) {
        if (op == M_INVERT)
          for (int64_t i = 0; i < L; i++) B[i] = uint8_t(~B[i]);
        return 0;
      }
      int64_t m = std::min(L, an);
      // With an operand, INVERT flips just the bits set in A; all three ops stop at the shorter of
      // L and A.
      for (int64_t i = 0; i < m; i++) B[i] = op == M_INVERT ? B[i] ^ A[i] : op == M_INTERSECT ? B[i] & A[i] : B[i] | A[i];
      return 0;
    }
    case M_TOMASKVALUES:
    case M_WHITEOUT: {
      int64_t n = 0;
      uint32_t* P = intsOf(arg, &n);
      if (!P || !B) return 0;
      for (int64_t y = 0; y < h; y++)
        for (int64_t x = 0; x < w; x++) {
          int64_t i = y * w + x;
          // Pixels are laid out with row stride w, and the walk stops at the first index past the
          // pixel array.
          if (i >= n) return 0;
          bool set = maskBit(B, bn, w, x, y);
          // TOMASKVALUES turns set bits into opaque black and clear bits into opaque white.
          // WHITEOUT keeps the RGB of set pixels and makes them opaque, and turns clear pixels
          // into opaque white.
          if (op == M_TOMASKVALUES) P[i] = set ? 0xFF000000 : 0xFFFFFFFF;
          else P[i] = set ? P[i] | 0xFF000000 : 0xFFFFFFFF;
        }
      return 0;
    }
    case M_FROMIMAGECOLOR:
    case M_FROMIMAGEALPHA: {
      int64_t n = 0;
      // For FROMIMAGECOLOR arg is {int[] pixels, zub/sys/Long colour}; for FROMIMAGEALPHA it is
      // the int[] itself.
      uint32_t* P = intsOf(op == M_FROMIMAGECOLOR ? elementOf(arg, 0) : arg, &n);
      if (!P || !B) return 0;
      uint32_t colour = 0;
      if (op == M_FROMIMAGECOLOR) {
        ObjHandle boxed = elementOf(arg, 1);
        if (!isObject(boxed)) return 0;
        colour = fieldOf(boxed, LONG_VALUE) & 0xFFFFFF;  // low word of the long
      }
      bool matched = false;
      for (int64_t y = 0; y < h; y++)
        for (int64_t x = 0; x < w; x++) {
          int64_t i = y * w + x;
          if (i >= n) break;
          // A match is the given RGB, or alpha 0. Each pixel that does not match sets its bit, and
          // bits already set stay set.
          bool match = op == M_FROMIMAGECOLOR ? (P[i] & 0xFFFFFF) == colour : (P[i] >> 24) == 0;
          if (match) matched = true;
          else setMaskBit(B, bn, w, x, y);
        }
      // Self, as a non-null result, means at least one pixel matched; otherwise the result is
      // null.
      return matched ? self : 0;
    }
    case M_MAKEOPAQUE: {
      int64_t an = 0;
      uint8_t* A = bytesOf(arg, &an);
      // Sets every byte of the argument array to 0xFF whatever this mask's size.
      if (A) std::memset(A, 0xFF, size_t(an));
      return 0;
    }
    case M_SCALE: maskScale(arg); return 0;
    case M_BLEND: {
      int64_t dn = 0, sn = 0;
      // arg is {destination int[], source int[]}, and the walk covers the shorter of the two.
      uint32_t* D = intsOf(elementOf(arg, 0), &dn);
      uint32_t* S = intsOf(elementOf(arg, 1), &sn);
      if (!D || !S) return 0;
      for (int64_t i = 0; i < dn && i < sn; i++) {
        uint32_t s = S[i], a = s >> 24;
        if (a == 255) D[i] = s;
        else if (a != 0) D[i] = pixbufBlend(s, D[i], a, 255);
      }
      return 0;
    }
    case M_HAS_TRUE_ALPHA: {
      int64_t n = 0;
      uint32_t* P = intsOf(arg, &n);
      // The first alpha strictly between 0 and 255 returns self. A null array, or one with only 0
      // and 255 alphas, returns null.
      for (int64_t i = 0; P && i < n; i++) {
        uint32_t a = P[i] >> 24;
        if (a != 0 && a != 255) return self;
      }
      return 0;
    }
    case M_MAKE_ALPHA: {
      int64_t pn = 0, rn = 0, cn = 0;
      // arg is {pixels, optional reference int[], control int[]}. The control array holds {offset,
      // count, colour 1, colour 2}, and count pixels from offset get alpha 255 or 0.
      uint32_t* P = intsOf(elementOf(arg, 0), &pn);
      uint32_t* R = intsOf(elementOf(arg, 1), &rn);
      uint32_t* C = intsOf(elementOf(arg, 2), &cn);
      if (!P || !C || cn < 4) return 0;
      int64_t offset = int32_t(C[0]), count = int32_t(C[1]);
      uint32_t c1 = C[2], c2 = C[3];
      if (offset < 0 || count < 0) return 0;
      for (int64_t i = 0; i < count && offset + i < pn; i++) {
        uint32_t v = P[offset + i] & 0xFFFFFF;
        // With a reference, pixel i is opaque where R[i] has nonzero RGB, and transparent past R's
        // end. Without one, it is opaque unless its RGB equals either colour.
        bool opaque = R ? i < rn && (R[i] & 0xFFFFFF) != 0 : v != c1 && v != c2;
        P[offset + i] = opaque ? v | 0xFF000000 : v;
      }
      return 0;
    }
    default: (void)pixels; return 0;
  }
}

}  // namespace

// args[0] is the buffer, args[1] and args[2] the two object operands, and args[3] the op code.
ZUB_NATIVE("zub/fx/PixelBuffer", "nativePixbufOperation", "(Ljava/lang/Object;Ljava/lang/Object;I)I",
           pixelBufferOperation)
Var* pixelBufferOperation(Var* result, Var* args) {
  *result = Var(pixbufOperation(args[0], args[1], args[2], int32_t(args[3])));
  return result;
}

// The result is a handle: self where maskOperation reports success, otherwise 0.
ZUB_NATIVE("zub/fx/Mask", "nativeBitManipulate", "(Ljava/lang/Object;I)Ljava/lang/Object;", maskBitManipulate)
Var* maskBitManipulate(Var* result, Var* args) {
  *result = maskOperation(args[0], args[1], int32_t(args[2]));
  return result;
}
