// The StrictMath functions, written from the published description of the
// reference algorithms (fdlibm 5.3) that Java requires for them: argument
// reduction by exact steps, then minimax polynomials whose coefficients are
// given below as exact bit patterns. The word helpers read and write the
// high and low 32 bits of a double, as the algorithms are described.
#include "vm/natives/lang/strict_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Returns the sign bit, the 11 exponent bits and the top 20 mantissa bits of x's IEEE 754 pattern
// as a signed int, so a negative x gives a negative word and `& 0x7fffffff` gives the magnitude's
// word. For example, 1.0 has high word 0x3ff00000. memcpy reads the bits without breaking the
// aliasing rules.
int32_t highWord(double x) {
  uint64_t b;
  std::memcpy(&b, &x, 8);
  return int32_t(uint32_t(b >> 32));
}
// The lower 32 mantissa bits. With highWord it splits the 64-bit pattern in two; 1.0 has low word
// 0.
uint32_t lowWord(double x) {
  uint64_t b;
  std::memcpy(&b, &x, 8);
  return uint32_t(b);
}
// The inverse of the two readers: fromWords(highWord(x), lowWord(x)) gives x back bit for bit, NaN
// payloads included.
double fromWords(int32_t hi, uint32_t lo) {
  uint64_t b = (uint64_t(uint32_t(hi)) << 32) | lo;
  double x;
  std::memcpy(&x, &b, 8);
  return x;
}
// Adding k << 20 to a normal number's high word scales it by 2^k, provided the exponent field
// stays in range; strictExp and strictExpm1 build their results this way.
double withHigh(double x, int32_t hi) { return fromWords(hi, lowWord(x)); }
// withLow(x, 0) keeps only the top 21 significant bits. The product of two such halves fits in 53
// bits and is exact, which the split-product tricks below rely on.
double withLow(double x, uint32_t lo) { return fromWords(highWord(x), lo); }
// A double from its bit pattern (the coefficients are written this way so
// that no decimal conversion can change them).
double bits(uint64_t b) {
  double x;
  std::memcpy(&x, &b, 8);
  return x;
}

// kHuge * kHuge overflows to infinity and kTiny * kTiny underflows to zero. Results that must
// overflow or underflow are returned as these products; x ± kTiny rounds back to x.
const double kHuge = 1.0e300, kTiny = 1.0e-300;
// kTwo24 is 2^24 and kTwoNeg24 is its inverse: the base of the 24-bit digits in the large
// reduction.
const double kTwo24 = 1.67772160000000000000e+07, kTwoNeg24 = 5.96046447753906250000e-08;

// ---- Reduction by pi/2 of large arguments ----

// 2/pi in 24-bit pieces.
const int32_t kTwoOverPi[] = {
    0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C, 0x439041, 0xFE5163, 0xABDEBB, 0xC561B7,
    0x246E3A, 0x424DD2, 0xE00649, 0x2EEA09, 0xD1921C, 0xFE1DEB, 0x1CB129, 0xA73EE8, 0x8235F5, 0x2EBB44, 0x84E99C,
    0x7026B4, 0x5F7E41, 0x3991D6, 0x398353, 0x39F49C, 0x845F8B, 0xBDF928, 0x3B1FF8, 0x97FFDE, 0x05980F, 0xEF2F11,
    0x8B5A0A, 0x6D1F6D, 0x367ECF, 0x27CB09, 0xB74F46, 0x3F669E, 0x5FEA2D, 0x7527BA, 0xC7EBE5, 0xF17B3D, 0x0739F7,
    0x8A5292, 0xEA6BFB, 0x5FB11F, 0x8D5D08, 0x560330, 0x46FC7B, 0x6BABF0, 0xCFBC20, 0x9AF436, 0x1DA9E3, 0x91615E,
    0xE61B08, 0x659985, 0x5F14A0, 0x68408D, 0xFFD880, 0x4D7327, 0x310606, 0x1556CA, 0x73A8C9, 0x60E27B, 0xC08C6B,
};
// pi/2 in pieces of 24 bits.
const double kPiOver2Pieces[] = {
    bits(0x3FF921FB40000000), bits(0x3E74442D00000000), bits(0x3CF8469880000000), bits(0x3B78CC5160000000),
    bits(0x39F01B8380000000), bits(0x387A252040000000), bits(0x36E3822280000000), bits(0x3569F31D00000000),
};

// x[0..nx) (24-bit pieces of the argument scaled by 2^-e0) times 2/pi,
// modulo 8; the fraction times pi/2 goes to y[0] + y[1]. Double precision
// (prec 2) only.
int remPio2Large(const double* x, double* y, int e0, int nx) {
  // jk + 1 columns of the product are formed first. jp + 1 pieces of pi/2 at most go into each
  // final sum. The 20-entry arrays hold the columns and digits as jz grows.
  const int jk = 4, jp = jk;  // terms for double precision
  int iq[20];
  double f[20], fq[20], q[20];
  int jx = nx - 1;
  // Pieces of 2/pi before index jv, times x, only give multiples of 8 and vanish modulo 8, so they
  // are skipped. q0 = (e0 - 3) mod 24 - 21 therefore lies in [-21, 2]. For e0 = 100: jv = 4 and q0
  // = -20.
  int jv = (e0 - 3) / 24;
  if (jv < 0) jv = 0;
  int q0 = e0 - 24 * (jv + 1);
  int j = jv - jx, m = jx + jk;
  // f takes the 2/pi pieces from index jv - jx on. Negative indices, which occur for a small e0
  // with several input pieces, read as zero.
  for (int i = 0; i <= m; i++, j++) f[i] = j < 0 ? 0.0 : double(kTwoOverPi[j]);
  // Each q[i] is one 24-bit column of x's pieces times 2/pi's pieces. Every factor is an integer
  // below 2^24, so each product is below 2^48, and at most three are summed; every column is
  // therefore exact.
  for (int i = 0; i <= jk; i++) {
    double fw = 0.0;
    for (j = 0; j <= jx; j++) fw += x[j] * f[jx + i - j];
    q[i] = fw;
  }
  int jz = jk;
  int n, ih;
  double z;
  for (;;) {
    // Distil q[] into iq[] backwards.
    int i;
    // Carries go from the lowest column q[jz] upward. iq[0] gets the lowest 24-bit digit and iq[jz
    // - 1] the highest; z ends as the top column q[0] plus its carry.
    z = q[jz];
    for (i = 0, j = jz; j > 0; i++, j--) {
      double fw = double(int32_t(kTwoNeg24 * z));
      iq[i] = int32_t(z - kTwo24 * fw);
      z = q[j - 1] + fw;
    }
    // Scaled by 2^q0, z is the integer part of x * 2/pi plus some fraction bits. Removing
    // multiples of 8 keeps n modulo 8: z = 13.25 gives 5.25, so n = 5 and z = 0.25.
    z = std::ldexp(z, q0);
    z -= 8.0 * std::floor(z * 0.125);
    n = int32_t(z);
    z -= double(n);
    ih = 0;
    // For q0 > 0 the top digit still holds q0 integer bits. They are moved into n and cleared, and
    // ih becomes the first fraction bit. For q0 == 0 the digit holds only fraction bits. For q0 <
    // 0 the fraction starts in z itself, and ih = 2 marks a half or more there.
    if (q0 > 0) {
      i = iq[jz - 1] >> (24 - q0);
      n += i;
      iq[jz - 1] -= i << (24 - q0);
      ih = iq[jz - 1] >> (23 - q0);
    } else if (q0 == 0) {
      ih = iq[jz - 1] >> 23;
    } else if (z >= 0.5) {
      ih = 2;
    }
    // The digits are negated in base 2^24: the lowest nonzero digit d becomes 2^24 - d and every
    // digit above it becomes 2^24 - 1 - d. carry records that some digit was nonzero. n is raised,
    // so the remainder turns negative; ih flips its sign at the end.
    if (ih > 0) {  // the fraction is above one half: take 1 - it
      n += 1;
      int carry = 0;
      for (i = 0; i < jz; i++) {
        j = iq[i];
        if (carry == 0) {
          if (j != 0) {
            carry = 1;
            iq[i] = 0x1000000 - j;
          }
        } else {
          iq[i] = 0xffffff - j;
        }
      }
      // Since q0 is at most 2, the masks clear the integer bits that the complement set above the
      // one or two fraction bits of the top digit.
      if (q0 > 0) {
        if (q0 == 1) iq[jz - 1] &= 0x7fffff;
        else if (q0 == 2) iq[jz - 1] &= 0x3fffff;
      }
      // When the fraction also sits in z (q0 < 0), z becomes 1 - z. It is lowered by a further
      // 2^q0 when lower digits were nonzero, because those digits now stand as their complement.
      if (ih == 2) {
        z = 1.0 - z;
        if (carry != 0) z -= std::ldexp(1.0, q0);
      }
    }
    // A nonzero z, or any nonzero digit in the upper part iq[jk..jz - 1], means enough significant
    // bits remain, so the loop ends. On the first pass that range is empty, so a zero z always
    // forces another round.
    if (z != 0.0) break;
    j = 0;
    for (i = jz - 1; i >= jk; i--) j |= iq[i];
    if (j != 0) break;
    // Cancellation: take more pieces of 2/pi and start again.
    int k;
    // k counts the zero digits below the upper part. That many more 2/pi pieces are multiplied in
    // as new columns, and the distillation is redone with jz raised by k.
    for (k = 1; iq[jk - k] == 0; k++) {
    }
    for (i = jz + 1; i <= jz + k; i++) {
      f[jx + i] = double(kTwoOverPi[jv + i]);
      double fw = 0.0;
      for (j = 0; j <= jx; j++) fw += x[j] * f[jx + i - j];
      q[i] = fw;
    }
    jz += k;
  }
  // With z zero the fraction lies wholly in the digits: zero digits at the top are dropped, each
  // lowering q0 by 24, until iq[jz] is the highest nonzero digit.
  if (z == 0.0) {
    jz -= 1;
    q0 -= 24;
    while (iq[jz] == 0) {
      jz--;
      q0 -= 24;
    }
  } else {
    // Otherwise z is scaled back to digit units and stored as a new top digit, split into two
    // digits when it reaches 2^24.
    z = std::ldexp(z, -q0);
    if (z >= kTwo24) {
      double fw = double(int32_t(kTwoNeg24 * z));
      iq[jz] = int32_t(z - kTwo24 * fw);
      jz += 1;
      q0 += 24;
      iq[jz] = int32_t(fw);
    } else {
      iq[jz] = int32_t(z);
    }
  }
  // The top digit iq[jz] weighs 2^q0, and each lower digit weighs 2^-24 less than the one above
  // it.
  double fw = std::ldexp(1.0, q0);
  for (int i = jz; i >= 0; i--) {
    q[i] = fw * double(iq[i]);
    fw *= kTwoNeg24;
  }
  // fq[m] collects every product of a pi/2 piece and a digit whose piece index plus distance from
  // the top digit equals m. fq[0] = piece 0 times the top digit, so the terms come out largest
  // first.
  for (int i = jz; i >= 0; i--) {
    fw = 0.0;
    for (int k = 0; k <= jp && k <= jz - i; k++) fw += kPiOver2Pieces[k] * q[i + k];
    fq[jz - i] = fw;
  }
  // y[0] is the rounded sum of all terms. y[1] recovers what that rounding dropped by taking y[0]
  // from fq[0] and adding the rest back, so y[0] + y[1] carries more than 53 bits. ih > 0 negates
  // both, because the fraction was replaced by 1 minus it.
  fw = 0.0;
  for (int i = jz; i >= 0; i--) fw += fq[i];
  y[0] = ih == 0 ? fw : -fw;
  fw = fq[0] - fw;
  for (int i = 1; i <= jz; i++) fw += fq[i];
  y[1] = ih == 0 ? fw : -fw;
  // Only the low three bits of n are kept; callers use n & 3 or n & 1.
  return n & 7;
}

// High words compared, at index n - 1, with the argument's high word. An equal word sends the
// argument to the multi-step path, because its first subtraction may cancel many bits.
const int32_t kPio2Multiples[] = {
    0x3FF921FB, 0x400921FB, 0x4012D97C, 0x401921FB, 0x401F6A7A, 0x4022D97C, 0x4025FDBB, 0x402921FB,
    0x402C463A, 0x402F6A7A, 0x4031475C, 0x4032D97C, 0x40346B9C, 0x4035FDBB, 0x40378FDB, 0x403921FB,
    0x403AB41B, 0x403C463A, 0x403DD85A, 0x403F6A7A, 0x40407E4C, 0x4041475C, 0x4042106C, 0x4042D97C,
    0x4043A28C, 0x40446B9C, 0x404534AC, 0x4045FDBB, 0x4046C6CB, 0x40478FDB, 0x404858EB, 0x404921FB,
};

// x = n * pi/2 + (y[0] + y[1]); returns n.
int remPio2(double x, double* y) {
  // The first, second and third pieces end in runs of zero bits, so multiplying them by the
  // integer n used here is exact. Each t constant is what remains after its piece, so piece plus
  // tail carries more bits than one double.
  const double invpio2 = bits(0x3FE45F306DC9C883);
  const double pio2_1 = bits(0x3FF921FB54400000), pio2_1t = bits(0x3DD0B4611A626331);
  const double pio2_2 = bits(0x3DD0B4611A600000), pio2_2t = bits(0x3BA3198A2E037073);
  const double pio2_3 = bits(0x3BA3198A2E000000), pio2_3t = bits(0x397B839A252049C1);
  int32_t hx = highWord(x), ix = hx & 0x7fffffff;
  // Arguments within the kernels' range are not reduced: n = 0 and the tail is zero.
  if (ix <= 0x3fe921fb) {
    y[0] = x;
    y[1] = 0;
    return 0;
  }
  if (ix < 0x4002d97c) {  // |x| < 3pi/4: n is +1 or -1
    // x - pio2_1 is exact here. An x whose high word equals pio2_1's cancels further, so the
    // second piece and its tail are used instead of the first tail. A negative x mirrors this with
    // n = -1.
    if (hx > 0) {
      double z = x - pio2_1;
      if (ix != 0x3ff921fb) {
        y[0] = z - pio2_1t;
        y[1] = (z - y[0]) - pio2_1t;
      } else {
        z -= pio2_2;
        y[0] = z - pio2_2t;
        y[1] = (z - y[0]) - pio2_2t;
      }
      return 1;
    }
    double z = x + pio2_1;
    if (ix != 0x3ff921fb) {
      y[0] = z + pio2_1t;
      y[1] = (z - y[0]) + pio2_1t;
    } else {
      z += pio2_2;
      y[0] = z + pio2_2t;
      y[1] = (z - y[0]) + pio2_2t;
    }
    return -1;
  }
  if (ix <= 0x413921fb) {  // |x| up to about 2^19 pi/2: a few exact steps
    double t = std::fabs(x);
    // Adding 0.5 and truncating rounds t * 2/pi to the nearest integer, since t is positive. The
    // sign of x is restored at the end.
    int n = int32_t(t * invpio2 + 0.5);
    double fn = double(n);
    double r = t - fn * pio2_1;
    double w = fn * pio2_1t;
    // Below 32, a high word that differs from the table entry means r - w keeps enough bits.
    // Otherwise the drop from x's exponent j to y[0]'s exponent measures the cancellation: more
    // than 16 bits brings in the second piece, more than 49 the third.
    if (n < 32 && ix != kPio2Multiples[n - 1]) {
      y[0] = r - w;
    } else {
      int j = ix >> 20;
      y[0] = r - w;
      int i = j - ((highWord(y[0]) >> 20) & 0x7ff);
      if (i > 16) {  // a second step: 118 bits of pi/2
        t = r;
        w = fn * pio2_2;
        r = t - w;
        w = fn * pio2_2t - ((t - r) - w);
        y[0] = r - w;
        i = j - ((highWord(y[0]) >> 20) & 0x7ff);
        if (i > 49) {  // a third: 151 bits
          t = r;
          w = fn * pio2_3;
          r = t - w;
          w = fn * pio2_3t - ((t - r) - w);
          y[0] = r - w;
        }
      }
    }
    // y[1] is what rounding r - w dropped, with w holding the last tail product. A negative x was
    // reduced as |x|, so y and n change sign.
    y[1] = (r - y[0]) - w;
    if (hx < 0) {
      y[0] = -y[0];
      y[1] = -y[1];
      return -n;
    }
    return n;
  }
  // An infinity or NaN gives x - x, a NaN, with n = 0; strictSin, strictCos and strictTan already
  // return before this.
  if (ix >= 0x7ff00000) {
    y[0] = y[1] = x - x;
    return 0;
  }
  // Large: split |x| scaled near 2^23 into three 24-bit pieces.
  int e0 = (ix >> 20) - 1046;
  // e0 is x's binary exponent less 23, so z = |x| * 2^-e0 lies in [2^23, 2^24). Two integer parts
  // are taken off, each time scaling the rest by 2^24, giving three integer pieces. Zero pieces at
  // the end are then dropped, leaving nx at 1 to 3.
  double z = fromWords(ix - (e0 << 20), lowWord(x));
  double tx[3];
  for (int i = 0; i < 2; i++) {
    tx[i] = double(int32_t(z));
    z = (z - tx[i]) * kTwo24;
  }
  tx[2] = z;
  int nx = 3;
  while (nx > 1 && tx[nx - 1] == 0.0) nx--;
  int n = remPio2Large(tx, y, e0, nx);
  if (hx < 0) {
    y[0] = -y[0];
    y[1] = -y[1];
    return -n;
  }
  return n;
}

// ---- Kernels on [-pi/4, pi/4] (x + y, y the tail of x) ----

double kernelSin(double x, double y, int iy) {
  // kernelSin evaluates sin(x + y) as x + x^3 (S1 + x^2 r), with r a polynomial in x^2. y must be
  // a small tail of x, and iy = 0 says y is zero.
  const double S1 = bits(0xBFC5555555555549), S2 = bits(0x3F8111111110F8A6), S3 = bits(0xBF2A01A019C161D5),
               S4 = bits(0x3EC71DE357B1FE7D), S5 = bits(0xBE5AE5E68A2B9CEB), S6 = bits(0x3DE5D93A5ACFD57C);
  int32_t ix = highWord(x) & 0x7fffffff;
  if (ix < 0x3e400000 && int32_t(x) == 0) return x;  // |x| < 2^-27
  double z = x * x, v = z * x;
  double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  // The y form adds y and its first-order effect, sin(x + y) ≈ sin x + y (1 - x^2/2); that gives
  // the -z * 0.5 * y term.
  if (iy == 0) return x + v * (S1 + z * r);
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double kernelCos(double x, double y) {
  // kernelCos evaluates cos(x + y) as 1 - x^2/2 + x^2 r. The tail enters as -x * y, since cos(x +
  // y) ≈ cos x - y sin x.
  const double C1 = bits(0x3FA555555555554C), C2 = bits(0xBF56C16C16C15177), C3 = bits(0x3EFA01A019CB1590),
               C4 = bits(0xBE927E4F809C52AD), C5 = bits(0x3E21EE9EBDB4B1C4), C6 = bits(0xBDA8FAE9BE8838D4);
  int32_t ix = highWord(x) & 0x7fffffff;
  if (ix < 0x3e400000 && int32_t(x) == 0) return 1.0;
  double z = x * x;
  double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  // Below this threshold 1 - z/2 loses little, so the formula is used as is.
  if (ix < 0x3FD33333) return 1.0 - (0.5 * z - (z * r - x * y));
  // For larger x, qx (x/4 with its low word cleared, or 0.28125 beyond the top threshold) is
  // subtracted from both 1 and z/2. a = 1 - qx is then exact, and the small hz carries the rest,
  // so less precision is lost than in 1 - z/2.
  double qx = ix > 0x3fe90000 ? 0.28125 : fromWords(ix - 0x00200000, 0);
  double hz = 0.5 * z - qx;
  double a = 1.0 - qx;
  return a - (hz - (z * r - x * y));
}

// tan(x + y) when iy is 1, -1/tan(x + y) when iy is -1.
double kernelTan(double x, double y, int iy) {
  // Coefficients of x + x^3 (T0 + T1 x^2 + ...), the odd series used for tan.
  static const double T[] = {
      bits(0x3FD5555555555563), bits(0x3FC111111110FE7A), bits(0x3FABA1BA1BB341FE), bits(0x3F9664F48406D637),
      bits(0x3F8226E3E96E8493), bits(0x3F6D6D22C9560328), bits(0x3F57DBC8FEE08315), bits(0x3F4344D8F2F26501),
      bits(0x3F3026F71A8D1068), bits(0x3F147E88A03792A6), bits(0x3F12B80F32F0A7E9), bits(0xBEF375CBDB605373),
      bits(0x3EFB2A7074BF7AD4),
  };
  const double pio4 = bits(0x3FE921FB54442D18), pio4lo = bits(0x3C81A62633145C07);
  int32_t hx = highWord(x), ix = hx & 0x7fffffff;
  double z, w, r, v, s;
  // For tiny x: x = ±0 with iy = -1 gives 1/|x|, +infinity; iy = 1 returns x. Otherwise -1/(x + y)
  // is computed with t, the quotient with its low word cleared, as t + a(1 + t z + t v); this adds
  // back the bits the division dropped.
  if (ix < 0x3e300000 && int32_t(x) == 0) {  // |x| < 2^-28
    if (((uint32_t(ix) | lowWord(x)) | uint32_t(iy + 1)) == 0) return 1.0 / std::fabs(x);
    if (iy == 1) return x;
    // -1 / (x + y), computed carefully
    z = w = x + y;
    z = withLow(z, 0);
    v = y - (z - x);
    double a = -1.0 / w;
    double t = withLow(a, 0);
    s = 1.0 + t * z;
    return t + a * (s + t * v);
  }
  // From this bound on, the series runs at pi/4 - |x| (pio4lo holds what pio4 lacks), and the
  // result is mapped back afterwards; a negative x is handled as |x|.
  if (ix >= 0x3FE59428) {  // |x| >= 0.6744: use tan(pi/4 - x)
    if (hx < 0) {
      x = -x;
      y = -y;
    }
    z = pio4 - x;
    w = pio4lo - y;
    x = z + w;
    y = 0.0;
  }
  z = x * x;
  w = z * z;
  // The series is split into two Horner chains in w = x^4, one for the odd-indexed coefficients
  // and one for the even ones, which are then combined.
  r = T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * (T[9] + w * T[11]))));
  v = z * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * (T[10] + w * T[12])))));
  s = z * x;
  r = y + z * (s * (r + v) + y);
  r += T[0] * s;
  w = x + r;
  // Maps back from u = pi/4 - |x| by tan(pi/4 - u) = (1 - tan u)/(1 + tan u), or its cotangent
  // counterpart when iy = -1. The factor 1 - ((hx >> 30) & 2) is 1 for positive x and -1 for
  // negative x, restoring the sign.
  if (ix >= 0x3FE59428) {
    v = double(iy);
    return double(1 - ((hx >> 30) & 2)) * (v - 2.0 * (x - (w * w / (w + v) - r)));
  }
  // iy = -1 asks for -1/tan, computed with the same split division as the tiny case.
  if (iy == 1) return w;
  z = withLow(w, 0);
  v = r - (z - x);
  double a = -1.0 / w;
  double t = withLow(a, 0);
  s = 1.0 + t * z;
  return t + a * (s + t * v);
}

// ---- asin and acos share a rational approximation ----

const double pS0 = bits(0x3FC5555555555555), pS1 = bits(0xBFD4D61203EB6F7D), pS2 = bits(0x3FC9C1550E884455),
             pS3 = bits(0xBFA48228B5688F3B), pS4 = bits(0x3F49EFE07501B288), pS5 = bits(0x3F023DE10DFDF709),
             qS1 = bits(0xC0033A271C8A2D4B), qS2 = bits(0x40002AE59C598AC8), qS3 = bits(0xBFE6066C1B8D0159),
             qS4 = bits(0x3FB3B8C5B12E9282);
// Each Hi/Lo pair splits one constant over two doubles; using lo separately, after the large
// terms, keeps its bits from being rounded away.
const double kPio2Hi = bits(0x3FF921FB54442D18), kPio2Lo = bits(0x3C91A62633145C07);
const double kPio4Hi = bits(0x3FE921FB54442D18);
const double kPi = bits(0x400921FB54442D18), kPiLo = bits(0x3CA1A62633145C07);

// Numerator and denominator of the rational approximation shared by asin and acos: for t = x^2,
// asin x ≈ x + x * asinP(t)/asinQ(t).
double asinP(double t) { return t * (pS0 + t * (pS1 + t * (pS2 + t * (pS3 + t * (pS4 + t * pS5))))); }
double asinQ(double t) { return 1.0 + t * (qS1 + t * (qS2 + t * (qS3 + t * qS4))); }

// ---- logarithm and exponential constants ----

const double kLn2Hi = bits(0x3FE62E42FEE00000), kLn2Lo = bits(0x3DEA39EF35793C76);
const double kInvLn2 = bits(0x3FF71547652B82FE);
const double kTwo54 = bits(0x4350000000000000);
const double Lg1 = bits(0x3FE5555555555593), Lg2 = bits(0x3FD999999997FA04), Lg3 = bits(0x3FD2492494229359),
             Lg4 = bits(0x3FCC71C51D8E78AF), Lg5 = bits(0x3FC7466496CB03DE), Lg6 = bits(0x3FC39A09D078C69F),
             Lg7 = bits(0x3FC2F112DF3E5244);
const double P1 = bits(0x3FC555555555553E), P2 = bits(0xBF66C16C16BEBD93), P3 = bits(0x3F11566AAF25DE2C),
             P4 = bits(0xBEBBBD41C5D26BF1), P5 = bits(0x3E66376972BEA4D0);

}  // namespace

// ---- Trigonometric functions ----

double strictSin(double x) {
  int32_t ix = highWord(x) & 0x7fffffff;
  if (ix <= 0x3fe921fb) return kernelSin(x, 0.0, 0);
  if (ix >= 0x7ff00000) return x - x;
  double y[2];
  switch (remPio2(x, y) & 3) {
    case 0: return kernelSin(y[0], y[1], 1);
    case 1: return kernelCos(y[0], y[1]);
    case 2: return -kernelSin(y[0], y[1], 1);
    default: return -kernelCos(y[0], y[1]);
  }
}

double strictCos(double x) {
  int32_t ix = highWord(x) & 0x7fffffff;
  if (ix <= 0x3fe921fb) return kernelCos(x, 0.0);
  if (ix >= 0x7ff00000) return x - x;
  double y[2];
  switch (remPio2(x, y) & 3) {
    case 0: return kernelCos(y[0], y[1]);
    case 1: return -kernelSin(y[0], y[1], 1);
    case 2: return -kernelCos(y[0], y[1]);
    default: return kernelSin(y[0], y[1], 1);
  }
}

double strictTan(double x) {
  int32_t ix = highWord(x) & 0x7fffffff;
  if (ix <= 0x3fe921fb) return kernelTan(x, 0.0, 1);
  if (ix >= 0x7ff00000) return x - x;
  double y[2];
  int n = remPio2(x, y);
  return kernelTan(y[0], y[1], 1 - ((n & 1) << 1));
}

double strictAsin(double x) {
  int32_t hx = highWord(x), ix = hx & 0x7fffffff;
  // The test is true exactly for ±1: the high word less that of 1.0 and the low word must both be
  // zero; ±1 gives the two-part constant times x. Anything larger, an infinity or a NaN gives (x -
  // x)/(x - x), a NaN.
  if (ix >= 0x3ff00000) {
    if (((ix - 0x3ff00000) | int32_t(lowWord(x))) == 0) return x * kPio2Hi + x * kPio2Lo;
    return (x - x) / (x - x);
  }
  if (ix < 0x3fe00000) {  // |x| < 0.5
    // Below this bound asin x rounds to x.
    if (ix < 0x3e400000) return x;
    double t = x * x;
    double w = asinP(t) / asinQ(t);
    return x + x * w;
  }
  // For 0.5 <= |x| < 1, asin|x| = pi/2 - 2 asin(sqrt(t)) with t = (1 - |x|)/2; s = sqrt t and p/q
  // give that inner asin.
  double w = 1.0 - std::fabs(x);
  double t = w * 0.5;
  double p = asinP(t), q = asinQ(t);
  double s = std::sqrt(t);
  if (ix >= 0x3FEF3333) {  // |x| > 0.975
    w = p / q;
    t = kPio2Hi - (2.0 * (s + s * w) - kPio2Lo);
  } else {
    // s is split into w (low word cleared) and c = (t - w^2)/(s + w), so w * w is exact and 2s =
    // 2w + 2c keeps its low bits. Working in halves of pi/2 keeps the final subtractions accurate.
    w = withLow(s, 0);
    double c = (t - w * w) / (s + w);
    double r = p / q;
    p = 2.0 * s * r - (kPio2Lo - 2.0 * c);
    q = kPio4Hi - 2.0 * w;
    t = kPio4Hi - (p - q);
  }
  return hx > 0 ? t : -t;
}

double strictAcos(double x) {
  int32_t hx = highWord(x), ix = hx & 0x7fffffff;
  if (ix >= 0x3ff00000) {
    // Exactly 1 gives 0 and exactly -1 gives the two-part constant; larger magnitudes, infinities
    // and NaN give NaN.
    if (((ix - 0x3ff00000) | int32_t(lowWord(x))) == 0) return hx > 0 ? 0.0 : kPi + 2.0 * kPio2Lo;
    return (x - x) / (x - x);
  }
  if (ix < 0x3fe00000) {  // |x| < 0.5
    // At these small magnitudes, x does not change the rounded constant.
    if (ix <= 0x3c600000) return kPio2Hi + kPio2Lo;
    double z = x * x;
    double r = asinP(z) / asinQ(z);
    return kPio2Hi - (x - (kPio2Lo - x * r));
  }
  // For x <= -0.5, acos x = pi - 2 asin(sqrt((1 + x)/2)).
  if (hx < 0) {  // x < -0.5
    double z = (1.0 + x) * 0.5;
    double s = std::sqrt(z);
    double r = asinP(z) / asinQ(z);
    double w = r * s - kPio2Lo;
    return kPi - 2.0 * (s + w);
  }
  // For x >= 0.5, acos x = 2 asin(sqrt((1 - x)/2)); s is split into df and c as in strictAsin, so
  // the sum keeps its low bits.
  double z = (1.0 - x) * 0.5;
  double s = std::sqrt(z);
  double df = withLow(s, 0);
  double c = (z - df * df) / (s + df);
  double r = asinP(z) / asinQ(z);
  double w = r * s + c;
  return 2.0 * (df + w);
}

double strictAtan(double x) {
  // Two-part values of atan at the breakpoints the reductions below use: atan 0.5, atan 1, atan
  // 1.5 and the limit at infinity. Entries 1 and 3 share bits with the pi/4 and pi/2 constants of
  // this file.
  static const double atanhi[] = {bits(0x3FDDAC670561BB4F), bits(0x3FE921FB54442D18), bits(0x3FEF730BD281F69B),
                                  bits(0x3FF921FB54442D18)};
  static const double atanlo[] = {bits(0x3C7A2B7F222F65E2), bits(0x3C81A62633145C07), bits(0x3C7007887AF0CBBD),
                                  bits(0x3C91A62633145C07)};
  static const double aT[] = {
      bits(0x3FD555555555550D), bits(0xBFC999999998EBC4), bits(0x3FC24924920083FF), bits(0xBFBC71C6FE231671),
      bits(0x3FB745CDC54C206E), bits(0xBFB3B0F2AF749A6D), bits(0x3FB10D66A0D03D51), bits(0xBFADDE2D52DEFD9A),
      bits(0x3FA97B4B24760DEB), bits(0xBFA2B4442C6A6C2F), bits(0x3F90AD3AE322DA11),
  };
  int32_t hx = highWord(x), ix = hx & 0x7fffffff;
  int id;
  // A NaN returns x + x. Anything else this large returns plus or minus the last table entry,
  // because atan has reached its limit.
  if (ix >= 0x44100000) {  // |x| >= 2^66
    if (ix > 0x7ff00000 || (ix == 0x7ff00000 && lowWord(x) != 0)) return x + x;
    return hx > 0 ? atanhi[3] + atanlo[3] : -atanhi[3] - atanlo[3];
  }
  if (ix < 0x3fdc0000) {  // |x| < 0.4375
    if (ix < 0x3e200000) return x;
    id = -1;
  } else {
    // |x| is moved near zero by atan x = atan c + atan((x - c)/(1 + c x)) for c = 0.5, 1 or 1.5,
    // or by atan x = limit + atan(-1/x); id picks the table entry. For x = 1: id 1, reduced x = 0,
    // result atanhi[1] + atanlo[1].
    x = std::fabs(x);
    if (ix < 0x3ff30000) {
      if (ix < 0x3fe60000) {
        id = 0;
        x = (2.0 * x - 1.0) / (2.0 + x);
      } else {
        id = 1;
        x = (x - 1.0) / (x + 1.0);
      }
    } else if (ix < 0x40038000) {
      id = 2;
      x = (x - 1.5) / (1.0 + 1.5 * x);
    } else {
      id = 3;
      x = -1.0 / x;
    }
  }
  // Even and odd parts of the series in w = x^4, as in kernelTan. id = -1 means no reduction took
  // place.
  double z = x * x, w = z * z;
  double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
  double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
  if (id < 0) return x - x * (s1 + s2);
  z = atanhi[id] - ((x * (s1 + s2) - atanlo[id]) - x);
  return hx < 0 ? -z : z;
}

double strictAtan2(double y, double x) {
  const double pi_o_4 = bits(0x3FE921FB54442D18), pi_o_2 = bits(0x3FF921FB54442D18);
  int32_t hx = highWord(x), ix = hx & 0x7fffffff;
  uint32_t lx = lowWord(x);
  int32_t hy = highWord(y), iy = hy & 0x7fffffff;
  uint32_t ly = lowWord(y);
  // (lx | -lx) >> 31 is 1 exactly when lx is nonzero, so the OR exceeds 0x7ff00000 only for a NaN.
  // A NaN in either argument returns x + y.
  if ((uint32_t(ix) | ((lx | (0u - lx)) >> 31)) > 0x7ff00000u || (uint32_t(iy) | ((ly | (0u - ly)) >> 31)) > 0x7ff00000u)
    return x + y;  // NaN
  if (((uint32_t(hx) - 0x3ff00000u) | lx) == 0) return strictAtan(y);  // x = 1
  // For example y = -1 and x = -2 give m = 3: both signs set.
  int m = ((hy >> 31) & 1) | ((hx >> 30) & 2);                      // 2 * sign(x) + sign(y)
  // y = ±0: a positive x returns y itself, keeping its sign, and a negative x returns pi with y's
  // sign.
  if ((uint32_t(iy) | ly) == 0) {
    switch (m) {
      case 0:
      case 1: return y;
      case 2: return kPi + kTiny;
      default: return -kPi - kTiny;
    }
  }
  // x = ±0 with y nonzero gives pi/2 with y's sign.
  if ((uint32_t(ix) | lx) == 0) return hy < 0 ? -pi_o_2 - kTiny : pi_o_2 + kTiny;
  // x infinite: y also infinite gives ±pi/4 or ±3pi/4 by quadrant; a finite y gives ±0 for x =
  // +inf and ±pi for x = -inf.
  if (ix == 0x7ff00000) {
    if (iy == 0x7ff00000) {
      switch (m) {
        case 0: return pi_o_4 + kTiny;
        case 1: return -pi_o_4 - kTiny;
        case 2: return 3.0 * pi_o_4 + kTiny;
        default: return -3.0 * pi_o_4 - kTiny;
      }
    }
    switch (m) {
      case 0: return 0.0;
      case 1: return -0.0;
      case 2: return kPi + kTiny;
      default: return -kPi - kTiny;
    }
  }
  if (iy == 0x7ff00000) return hy < 0 ? -pi_o_2 - kTiny : pi_o_2 + kTiny;
  // k is the difference of the two exponents. Above 60, y/x is so large that atan is at its limit.
  // Below -60 with x negative, the quotient cannot change pi, so z = 0 and the switch returns ±pi.
  // m places z in its quadrant, applying kPiLo for x < 0.
  int k = (iy - ix) >> 20;
  double z;
  if (k > 60) z = pi_o_2 + 0.5 * kPiLo;       // |y/x| > 2^60
  else if (hx < 0 && k < -60) z = 0.0;        // |y|/x < -2^60
  else z = strictAtan(std::fabs(y / x));
  switch (m) {
    case 0: return z;
    case 1: return -z;
    case 2: return kPi - (z - kPiLo);
    default: return (z - kPiLo) - kPi;
  }
}

// ---- Exponential and logarithms ----

double strictExp(double x) {
  // o_threshold and u_threshold bound the x whose result is finite and nonzero. twom1000 undoes
  // the 1000 binary orders added when a result is subnormal.
  const double o_threshold = bits(0x40862E42FEFA39EF), u_threshold = bits(0xC0874910D52D3051);
  const double twom1000 = bits(0x0170000000000000);
  const double halF[2] = {0.5, -0.5};
  const double ln2HI[2] = {kLn2Hi, -kLn2Hi}, ln2LO[2] = {kLn2Lo, -kLn2Lo};
  int32_t hx = highWord(x);
  int xsb = (hx >> 31) & 1;
  hx &= 0x7fffffff;
  double hi = 0, lo = 0;
  int k = 0;
  if (hx >= 0x40862E42) {  // |x| >= 709.78
    // Infinite or NaN: a NaN propagates, +inf stays and -inf gives 0. Past the thresholds the
    // overflow and underflow products give infinity or zero.
    if (hx >= 0x7ff00000) {
      if (((hx & 0xfffff) | int32_t(lowWord(x))) != 0) return x + x;
      return xsb == 0 ? x : 0.0;
    }
    if (x > o_threshold) return kHuge * kHuge;
    if (x < u_threshold) return twom1000 * twom1000;
  }
  // Reduces x = k ln2 + r with |r| <= ln2/2. hi = x - k * kLn2Hi is exact because that piece ends
  // in zero bits, and lo is k times the low piece. Between the two bounds k is ±1 by sign; beyond
  // them, halF rounds x/ln2 to nearest for either sign. For x = 1: k = 1, hi = 1 - kLn2Hi.
  if (hx > 0x3fd62e42) {  // |x| > ln2 / 2
    if (hx < 0x3FF0A2B2) {  // and < 1.5 ln2
      hi = x - ln2HI[xsb];
      lo = ln2LO[xsb];
      k = 1 - xsb - xsb;
    } else {
      k = int32_t(kInvLn2 * x + halF[xsb]);
      double t = k;
      hi = x - t * ln2HI[0];
      lo = t * ln2LO[0];
    }
    x = hi - lo;
  } else if (hx < 0x3e300000) {  // |x| < 2^-28
    // exp x rounds to 1 + x for such tiny x.
    return 1.0 + x;
  } else {
    k = 0;
  }
  double t = x * x;
  // exp r = 1 + 2r/(2 - c) with c = r - r^2 (P1 + ...). The k = 0 expression is the same value
  // rearranged: 1 - (rc/(c - 2) - r).
  double c = x - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
  if (k == 0) return 1.0 - ((x * c) / (c - 2.0) - x);
  double y = 1.0 - ((lo - (x * c) / (2.0 - c)) - hi);
  // 2^k * y is formed by adding k to the exponent field. Below k = -1021 that field would leave
  // the normal range, so k + 1000 is added instead and the product with twom1000 rounds into a
  // subnormal.
  if (k >= -1021) return withHigh(y, highWord(y) + (k << 20));
  return withHigh(y, highWord(y) + ((k + 1000) << 20)) * twom1000;
}

double strictLog(double x) {
  int32_t hx = highWord(x);
  uint32_t lx = lowWord(x);
  int k = 0;
  // Below the smallest normal: ±0 gives -infinity, any negative x gives (x - x)/0, a NaN, and a
  // positive subnormal is scaled by kTwo54 with 54 taken from k.
  if (hx < 0x00100000) {  // x < 2^-1022
    if (((hx & 0x7fffffff) | int32_t(lx)) == 0) return -kTwo54 / 0.0;
    if (hx < 0) return (x - x) / 0.0;
    k -= 54;
    x *= kTwo54;
    hx = highWord(x);
  }
  // +infinity stays infinite and a NaN propagates.
  if (hx >= 0x7ff00000) return x + x;
  k += (hx >> 20) - 1023;
  hx &= 0x000fffff;
  // i is 0x100000 when the mantissa is past the point at which x/2 is nearer 1; the new exponent
  // is then -1 and k rises by 1. For x = 1.5: 0x80000 + 0x95f64 carries into bit 20, so x becomes
  // 0.75, k = 1 and f = -0.25.
  int32_t i = (hx + 0x95f64) & 0x100000;
  x = withHigh(x, hx | (i ^ 0x3ff00000));  // x or x/2 into [sqrt(2)/2, sqrt(2)]
  k += i >> 20;
  double f = x - 1.0;
  double dk;
  if ((0x000fffff & (2 + hx)) < 3) {  // |f| < 2^-20
    // f = 0 means x is an exact power of two: the result is k ln2 from the two pieces, or 0 for x
    // = 1.
    if (f == 0.0) {
      if (k == 0) return 0.0;
      dk = double(k);
      return dk * kLn2Hi + dk * kLn2Lo;
    }
    double R = f * f * (0.5 - 0.33333333333333333 * f);
    if (k == 0) return f - R;
    dk = double(k);
    return dk * kLn2Hi - ((R - dk * kLn2Lo) - f);
  }
  // Otherwise log(1 + f) is built from s = f/(2 + f). t1 and t2 hold the series' terms in even and
  // odd powers of z = s^2.
  double s = f / (2.0 + f);
  dk = double(k);
  double z = s * s;
  i = hx - 0x6147a;
  double w = z * z;
  int32_t j = 0x6b851 - hx;
  double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
  double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
  // i ends positive only when both differences are nonnegative and not both zero, that is when hx
  // lies between the two bounds. That middle range subtracts f^2/2 (hfsq) explicitly; the rest
  // uses f - s(f - R).
  i |= j;
  double R = t2 + t1;
  if (i > 0) {
    double hfsq = 0.5 * f * f;
    if (k == 0) return f - (hfsq - s * (hfsq + R));
    return dk * kLn2Hi - ((hfsq - (s * (hfsq + R) + dk * kLn2Lo)) - f);
  }
  if (k == 0) return f - s * (f - R);
  return dk * kLn2Hi - ((s * (f - R) - dk * kLn2Lo) - f);
}

double strictLog10(double x) {
  const double ivln10 = bits(0x3FDBCB7B1526E50E);
  const double log10_2hi = bits(0x3FD34413509F6000), log10_2lo = bits(0x3D59FEF311F12B36);
  int32_t hx = highWord(x);
  uint32_t lx = lowWord(x);
  int k = 0;
  if (hx < 0x00100000) {
    if (((hx & 0x7fffffff) | int32_t(lx)) == 0) return -kTwo54 / 0.0;
    if (hx < 0) return (x - x) / 0.0;
    k -= 54;
    x *= kTwo54;
    hx = highWord(x);
  }
  if (hx >= 0x7ff00000) return x + x;
  k += (hx >> 20) - 1023;
  // i is 1 when k is negative. The mantissa then gets exponent -1 and y = k + 1, and log10 x = y
  // log10(2) + log(m)/ln10 with log10(2) split in two. For x = 0.25: k = -2, m = 0.5, y = -1.
  int32_t i = int32_t((uint32_t(k) & 0x80000000u) >> 31);
  hx = (hx & 0x000fffff) | ((0x3ff - i) << 20);
  double y = double(k + i);
  x = withHigh(x, hx);
  double z = y * log10_2lo + ivln10 * strictLog(x);
  return z + y * log10_2hi;
}

double strictLog1p(double x) {
  int32_t hx = highWord(x), ax = hx & 0x7fffffff;
  int k = 1;
  double f = 0, c = 0;
  int32_t hu = 0;
  if (hx < 0x3FDA827A) {  // x < 0.41422
    if (ax >= 0x3ff00000) {  // x <= -1
      // -1 gives -infinity; below -1, -infinity and NaN give NaN.
      if (x == -1.0) return -kTwo54 / 0.0;
      return (x - x) / (x - x);
    }
    if (ax < 0x3e200000) {  // |x| < 2^-29
      // The sum with kTwo54 is positive for every x here. Below 2^-54, as in strictExpm1, log1p x
      // rounds to x; otherwise the two-term series is used.
      if (kTwo54 + x > 0.0 && ax < 0x3c900000) return x;
      return x - x * x * 0.5;
    }
    // In this middle range f is x itself and k = 0; hu = 1 only keeps the tiny-f branch below from
    // being taken.
    if (hx > 0 || hx <= int32_t(0xbfd2bec3)) {  // -0.2929 < x < 0.41422
      k = 0;
      f = x;
      hu = 1;
    }
  }
  if (hx >= 0x7ff00000) return x + x;
  if (k != 0) {
    double u;
    // Otherwise u = 1 + x is split into 2^k times a mantissa. c recovers, relative to u, what
    // rounding 1 + x dropped. When x is so large that 1 + x rounds to x, no 1 is added and c stays
    // 0.
    if (hx < 0x43400000) {
      u = 1.0 + x;
      hu = highWord(u);
      k = (hu >> 20) - 1023;
      c = k > 0 ? 1.0 - (u - x) : x - (u - 1.0);  // correction term
      c /= u;
    } else {
      u = x;
      hu = highWord(u);
      k = (hu >> 20) - 1023;
      c = 0;
    }
    hu &= 0x000fffff;
    // Mantissas past the bound are halved with k raised, as in strictLog. hu is rebuilt so that it
    // is zero only when f is near zero, keeping the tiny-f test meaningful.
    if (hu < 0x6a09e) {
      u = withHigh(u, hu | 0x3ff00000);
    } else {
      k += 1;
      u = withHigh(u, hu | 0x3fe00000);
      hu = (0x00100000 - hu) >> 2;
    }
    f = u - 1.0;
  }
  double hfsq = 0.5 * f * f;
  if (hu == 0) {  // |f| < 2^-20
    if (f == 0.0) {
      if (k == 0) return 0.0;
      c += k * kLn2Lo;
      return k * kLn2Hi + c;
    }
    double R = hfsq * (1.0 - 0.66666666666666666 * f);
    if (k == 0) return f - R;
    return k * kLn2Hi - ((R - (k * kLn2Lo + c)) - f);
  }
  // The same s = f/(2 + f) series as strictLog, evaluated as one chain; k ln2 and the correction c
  // join at the end.
  double s = f / (2.0 + f);
  double z = s * s;
  double R = z * (Lg1 + z * (Lg2 + z * (Lg3 + z * (Lg4 + z * (Lg5 + z * (Lg6 + z * Lg7))))));
  if (k == 0) return f - (hfsq - s * (hfsq + R));
  return k * kLn2Hi - ((hfsq - (s * (hfsq + R) + (k * kLn2Lo + c))) - f);
}

double strictExpm1(double x) {
  const double o_threshold = bits(0x40862E42FEFA39EF);
  const double Q1 = bits(0xBFA11111111110F4), Q2 = bits(0x3F5A01A019FE5585), Q3 = bits(0xBF14CE199EAADBB7),
               Q4 = bits(0x3ED0CFCA86E65239), Q5 = bits(0xBE8AFDB76E09C32D);
  int32_t hx = highWord(x);
  uint32_t xsb = uint32_t(hx) & 0x80000000u;
  double y;
  hx &= 0x7fffffff;
  // Large |x|: +inf stays, -inf gives -1, NaN propagates and values past the threshold overflow.
  // For negative x this large, expm1 rounds to -1, returned as kTiny - 1.
  if (hx >= 0x4043687A) {  // |x| >= 56 ln2
    if (hx >= 0x40862E42) {
      if (hx >= 0x7ff00000) {
        if (((hx & 0xfffff) | int32_t(lowWord(x))) != 0) return x + x;
        return xsb == 0 ? x : -1.0;
      }
      if (x > o_threshold) return kHuge * kHuge;
    }
    if (xsb != 0 && x + kTiny < 0.0) return kTiny - 1.0;
  }
  double hi, lo, c = 0, t;
  int k;
  // The same reduction as strictExp, except that c keeps the rounding error of hi - lo so it can
  // be applied after the polynomial.
  if (hx > 0x3fd62e42) {  // |x| > ln2 / 2
    if (hx < 0x3FF0A2B2) {
      if (xsb == 0) {
        hi = x - kLn2Hi;
        lo = kLn2Lo;
        k = 1;
      } else {
        hi = x + kLn2Hi;
        lo = -kLn2Lo;
        k = -1;
      }
    } else {
      k = int32_t(kInvLn2 * x + (xsb == 0 ? 0.5 : -0.5));
      t = k;
      hi = x - t * kLn2Hi;
      lo = t * kLn2Lo;
    }
    x = hi - lo;
    c = (hi - x) - lo;
  } else if (hx < 0x3c900000) {  // |x| < 2^-54
    return x;
  } else {
    k = 0;
  }
  // With hfx = x/2 and hxs = x^2/2, r1 is a rational approximation and e the error term it yields.
  // For k = 0, expm1 x = x - (x e - hxs).
  double hfx = 0.5 * x;
  double hxs = x * hfx;
  double r1 = 1.0 + hxs * (Q1 + hxs * (Q2 + hxs * (Q3 + hxs * (Q4 + hxs * Q5))));
  t = 3.0 - r1 * hfx;
  double e = hxs * ((r1 - t) / (6.0 - x * t));
  if (k == 0) return x - (x * e - hxs);
  e = (x * (e - c) - c);
  e -= hxs;
  // For k = ±1 the result 2^k (1 + r - e) - 1 has direct forms. Below r = -0.25 the k = 1 case
  // keeps the 0.5 inside, avoiding cancellation.
  if (k == -1) return 0.5 * (x - e) - 0.5;
  if (k == 1) {
    if (x < -0.25) return -2.0 * (e - (x + 0.5));
    return 1.0 + 2.0 * (x - e);
  }
  // For k <= -2 or k > 56, 1 + expm1 r is scaled and 1 is subtracted last. Otherwise the -1 is
  // folded in before scaling, as 1 - 2^-k below 20 and 2^-k from 20 on. For k = 3:
  // fromWords(0x3ff00000 - 0x40000, 0) = 0.875 = 1 - 2^-3.
  if (k <= -2 || k > 56) {
    y = 1.0 - (e - x);
    y = withHigh(y, highWord(y) + (k << 20));
    return y - 1.0;
  }
  if (k < 20) {
    t = fromWords(0x3ff00000 - (0x200000 >> k), 0);  // 1 - 2^-k
    y = t - (e - x);
  } else {
    t = fromWords((0x3ff - k) << 20, 0);  // 2^-k
    y = x - (e + t);
    y += 1.0;
  }
  return withHigh(y, highWord(y) + (k << 20));
}

// ---- Hyperbolic functions ----

double strictSinh(double x) {
  const double shuge = 1.0e307;
  int32_t jx = highWord(x), ix = jx & 0x7fffffff;
  // An infinity returns itself and a NaN propagates.
  if (ix >= 0x7ff00000) return x + x;
  double h = jx < 0 ? -0.5 : 0.5;
  // With t = expm1|x| and h = ±1/2 by sign, sinh x = h (t + t/(t + 1)). Below 1 the same value is
  // taken as 2t - t^2/(t + 1), which avoids cancellation.
  if (ix < 0x40360000) {  // |x| < 22
    if (ix < 0x3e300000) return x;
    double t = strictExpm1(std::fabs(x));
    if (ix < 0x3ff00000) return h * (2.0 * t - t * t / (t + 1.0));
    return h * (t + t / (t + 1.0));
  }
  // Here e^-|x| is negligible, so sinh = h exp|x|.
  if (ix < 0x40862E42) return h * strictExp(std::fabs(x));
  uint32_t lx = lowWord(x);
  // Slightly past exp's overflow bound, exp(|x|/2) squared (as h*w times w) is still finite.
  // Beyond that, x * shuge overflows with x's sign.
  if (ix < 0x408633CE || (ix == 0x408633ce && lx <= 0x8fb9f87du)) {
    double w = strictExp(0.5 * std::fabs(x));
    double t = h * w;
    return t * w;
  }
  return x * shuge;
}

double strictCosh(double x) {
  int32_t ix = highWord(x) & 0x7fffffff;
  // x * x turns either infinity into +infinity and keeps NaN.
  if (ix >= 0x7ff00000) return x * x;
  // cosh x = 1 + (e^|x| - 1)^2 / (2 e^|x|), written with t = expm1|x| and w = 1 + t, which keeps
  // the small excess over 1 accurate.
  if (ix < 0x3fd62e43) {  // |x| < ln2 / 2
    double t = strictExpm1(std::fabs(x));
    double w = 1.0 + t;
    if (ix < 0x3c800000) return w;
    return 1.0 + (t * t) / (w + w);
  }
  if (ix < 0x40360000) {  // |x| < 22
    double t = strictExp(std::fabs(x));
    return 0.5 * t + 0.5 / t;
  }
  // e^-|x| no longer matters, so cosh is half of exp|x|. Beyond this, the next branch squares
  // exp(|x|/2) to reach the overflow bound, then infinity is returned.
  if (ix < 0x40862E42) return 0.5 * strictExp(std::fabs(x));
  if (ix < 0x408633CE || (ix == 0x408633ce && lowWord(x) <= 0x8fb9f87du)) {
    double w = strictExp(0.5 * std::fabs(x));
    double t = 0.5 * w;
    return t * w;
  }
  return kHuge * kHuge;
}

double strictTanh(double x) {
  int32_t jx = highWord(x), ix = jx & 0x7fffffff;
  // ±infinity gives ±1 because 1/x is ±0; a NaN stays NaN.
  if (ix >= 0x7ff00000) return jx >= 0 ? 1.0 / x + 1.0 : 1.0 / x - 1.0;
  double z;
  if (ix < 0x40360000) {  // |x| < 22
    if (ix < 0x3c800000) return x * (1.0 + x);
    // From |x| = 1 on, tanh = 1 - 2/(e^{2|x|} + 1) with t = expm1(2|x|). Below 1, tanh = -t/(t +
    // 2) with t = expm1(-2|x|).
    if (ix >= 0x3ff00000) {
      double t = strictExpm1(2.0 * std::fabs(x));
      z = 1.0 - 2.0 / (t + 2.0);
    } else {
      double t = strictExpm1(-2.0 * std::fabs(x));
      z = -t / (t + 2.0);
    }
  } else {
    // From 22 on, tanh rounds to 1; 1 - kTiny gives exactly that.
    z = 1.0 - kTiny;
  }
  return jx >= 0 ? z : -z;
}

// ---- hypot, cbrt, pow ----

double strictHypot(double x, double y) {
  // Signs are dropped by rewriting the high words. a becomes the argument with the larger high
  // word, and the words are swapped to match.
  int32_t ha = highWord(x) & 0x7fffffff, hb = highWord(y) & 0x7fffffff;
  double a, b;
  if (hb > ha) {
    a = y;
    b = x;
    int32_t j = ha;
    ha = hb;
    hb = j;
  } else {
    a = x;
    b = y;
  }
  a = withHigh(a, ha);
  b = withHigh(b, hb);
  if (ha - hb > 0x3c00000) return a + b;  // a/b > 2^60
  int k = 0;
  if (ha > 0x5f300000) {  // a > 2^500
    // If either argument is infinite the result is that infinity, even when the other is NaN;
    // otherwise a NaN gives NaN.
    if (ha >= 0x7ff00000) {
      double w = a + b;
      if (((ha & 0xfffff) | int32_t(lowWord(a))) == 0) w = a;
      if (((hb ^ 0x7ff00000) | int32_t(lowWord(b))) == 0) w = b;
      return w;
    }
    // Both values are scaled down so their squares cannot overflow; k records the scale and the
    // result is scaled back at the end.
    ha -= 0x25800000;  // scale by 2^-600
    hb -= 0x25800000;
    k += 600;
    a = withHigh(a, ha);
    b = withHigh(b, hb);
  }
  if (hb < 0x20b00000) {  // b < 2^-500
    // b = 0 returns a. A subnormal b scales both up by 2^1022; a larger b scales both up by 2^600
    // so its square does not underflow.
    if (hb <= 0x000fffff) {  // subnormal b or 0
      if ((uint32_t(hb) | lowWord(b)) == 0) return a;
      double t1 = fromWords(0x7fd00000, 0);  // 2^1022
      b *= t1;
      a *= t1;
      k -= 1022;  // the high words stay those before scaling, as the algorithm has them
    } else {
      ha += 0x25800000;  // scale by 2^600
      hb += 0x25800000;
      k -= 600;
      a = withHigh(a, ha);
      b = withHigh(b, hb);
    }
  }
  // sqrt(a^2 + b^2) with the cancelling part exact. When a - b > b, a is split into t1 (low word
  // cleared) and t2, with a^2 = t1^2 + t2(a + t1). Otherwise 2a and b are split and a^2 + b^2 =
  // 2ab + (a - b)^2.
  double w = a - b;
  if (w > b) {
    double t1 = fromWords(ha, 0);
    double t2 = a - t1;
    w = std::sqrt(t1 * t1 - (b * (-b) - t2 * (a + t1)));
  } else {
    a = a + a;
    double y1 = fromWords(hb, 0);
    double y2 = b - y1;
    double t1 = fromWords(ha + 0x00100000, 0);
    double t2 = a - t1;
    w = std::sqrt(t1 * y1 - (w * (-w) - (t1 * y2 + t2 * b)));
  }
  // fromWords(0x3ff00000 + (k << 20), 0) is 2^k and undoes the earlier scaling.
  if (k != 0) return fromWords(0x3ff00000 + (k << 20), 0) * w;
  return w;
}

double strictCbrt(double x) {
  const int32_t B1 = 715094163, B2 = 696219795;
  const double C = bits(0x3FE15F15F15F15F1), D = bits(0xBFE691DE2532C834), E = bits(0x3FF6A0EA0EA0EA0F),
               F = bits(0x3FF9B6DB6DB6DB6E), G = bits(0x3FD6DB6DB6DB6DB7);
  int32_t hx = highWord(x);
  // The sign is removed here and ORed back at the end. Infinities and NaN return x + x, and ±0
  // returns x.
  uint32_t sign = uint32_t(hx) & 0x80000000u;
  hx ^= int32_t(sign);
  if (hx >= 0x7ff00000) return x + x;
  if ((uint32_t(hx) | lowWord(x)) == 0) return x;
  x = withHigh(x, hx);
  double t = 0.0;
  // A first guess divides the high word by 3, which divides the exponent by 3, then adds a bias. A
  // subnormal is first multiplied by 2^54 and given its own bias.
  if (hx < 0x00100000) {  // subnormal
    t = fromWords(0x43500000, 0);  // 2^54
    t *= x;
    t = withHigh(t, highWord(t) / 3 + B2);
  } else {
    t = withHigh(t, hx / 3 + B1);
  }
  // One rational step improves the guess.
  double r = t * t / x;
  double s = C + r * t;
  t *= G + F / (s + E + D / s);
  // t is rounded up to about 20 bits with its low word cleared, so t * t below is exact.
  t = fromWords(highWord(t) + 1, 0);
  s = t * t;
  r = x / s;
  // One more step: t + t (x/t^2 - t)/(2t + x/t^2).
  double w = t + t;
  r = (r - t) / (w + r);
  t = t + t * r;
  return withHigh(t, int32_t(uint32_t(highWord(t)) | sign));
}

double strictPow(double x, double y) {
  const double bp[] = {1.0, 1.5};
  const double dp_h[] = {0.0, bits(0x3FE2B80340000000)};
  const double dp_l[] = {0.0, bits(0x3E4CFDEB43CFD006)};
  const double two53 = bits(0x4340000000000000);
  const double L1 = bits(0x3FE3333333333303), L2 = bits(0x3FDB6DB6DB6FABFF), L3 = bits(0x3FD55555518F264D),
               L4 = bits(0x3FD17460A91D4101), L5 = bits(0x3FCD864A93C9DB65), L6 = bits(0x3FCA7E284A454EEF);
  const double lg2 = bits(0x3FE62E42FEFA39EF), lg2_h = bits(0x3FE62E4300000000), lg2_l = bits(0xBE205C610CA86C39);
  const double ovt = 8.0085662595372944372e-17;
  const double cp = bits(0x3FEEC709DC3A03FD), cp_h = bits(0x3FEEC709E0000000), cp_l = bits(0xBE3E2FE0145B01F5);
  const double ivln2 = bits(0x3FF71547652B82FE), ivln2_h = bits(0x3FF7154760000000),
               ivln2_l = bits(0x3E54AE0BF85DDF44);
  int32_t hx = highWord(x), hy = highWord(y);
  uint32_t lx = lowWord(x), ly = lowWord(y);
  int32_t ix = hx & 0x7fffffff, iy = hy & 0x7fffffff;
  // y = ±0 gives 1, even for a NaN x; otherwise a NaN in either argument returns x + y.
  if ((uint32_t(iy) | ly) == 0) return 1.0;
  if (ix > 0x7ff00000 || (ix == 0x7ff00000 && lx != 0) || iy > 0x7ff00000 || (iy == 0x7ff00000 && ly != 0))
    return x + y;
  // yisint: 0 y is not an integer, 1 an odd one, 2 an even one (asked when x < 0)
  int yisint = 0;
  if (hx < 0) {
    // For negative x only: |y| >= 2^53 is an even integer. Otherwise the bits below the binary
    // point are checked in the low word (k > 20) or in the high word. For y = 3: k = 1, j = 0x801,
    // shifting back gives iy again, so yisint = 1 (odd).
    if (iy >= 0x43400000) {
      yisint = 2;
    } else if (iy >= 0x3ff00000) {
      int k = (iy >> 20) - 0x3ff;
      if (k > 20) {
        uint32_t j = ly >> (52 - k);
        if ((j << (52 - k)) == ly) yisint = 2 - int(j & 1);
      } else if (ly == 0) {
        int32_t j = iy >> (20 - k);
        if ((j << (20 - k)) == iy) yisint = 2 - (j & 1);
      }
    }
  }
  // y = ±inf: |x| = 1 gives NaN through y - y; |x| > 1 gives inf for y > 0 and 0 for y < 0; |x| <
  // 1 the reverse. y = ±1, y = 2 and y = 0.5 with a nonnegative high word have direct answers.
  if (ly == 0) {
    if (iy == 0x7ff00000) {  // y is +-inf
      if (((ix - 0x3ff00000) | int32_t(lx)) == 0) return y - y;
      if (ix >= 0x3ff00000) return hy >= 0 ? y : 0.0;
      return hy < 0 ? -y : 0.0;
    }
    if (iy == 0x3ff00000) return hy < 0 ? 1.0 / x : x;
    if (hy == 0x40000000) return x * x;
    if (hy == 0x3fe00000 && hx >= 0) return std::sqrt(x);
  }
  double ax = std::fabs(x);
  // x = ±0, ±inf or ±1: z is |x| or its inverse. Then x = -1 with a non-integer y gives NaN, and
  // an odd y restores the minus sign.
  if (lx == 0 && (ix == 0x7ff00000 || ix == 0 || ix == 0x3ff00000)) {  // x is +-0, +-inf, +-1
    double z = ax;
    if (hy < 0) z = 1.0 / z;
    if (hx < 0) {
      if (((ix - 0x3ff00000) | yisint) == 0) z = (z - z) / (z - z);
      else if (yisint == 1) z = -z;
    }
    return z;
  }
  // n is 0 for negative x and 1 otherwise. Negative x with a non-integer y gives NaN, and with an
  // odd y it sets s = -1, the sign of the result.
  int n = (hx >> 31) + 1;
  if ((n | yisint) == 0) return (x - x) / (x - x);  // negative ** non-integer
  double s = 1.0;
  if ((n | (yisint - 1)) == 0) s = -1.0;  // negative ** odd integer
  double t1, t2;
  // Outside a narrow band around 1, x^y with such a large y overflows or underflows outright.
  // Inside it, log2 x comes from the series with t = |x| - 1, split into t1 + t2.
  if (iy > 0x41e00000) {  // |y| > 2^31
    if (iy > 0x43f00000) {  // |y| > 2^64: must overflow or underflow
      if (ix <= 0x3fefffff) return hy < 0 ? kHuge * kHuge : kTiny * kTiny;
      if (ix >= 0x3ff00000) return hy > 0 ? kHuge * kHuge : kTiny * kTiny;
    }
    if (ix < 0x3fefffff) return hy < 0 ? s * kHuge * kHuge : s * kTiny * kTiny;
    if (ix > 0x3ff00000) return hy > 0 ? s * kHuge * kHuge : s * kTiny * kTiny;
    // |1 - x| <= 2^-20: log(x) by its series
    double t = ax - 1.0;
    double w = (t * t) * (0.5 - t * (0.3333333333333333333333 - t * 0.25));
    double u = ivln2_h * t;
    double v = t * ivln2_l - w * ivln2;
    t1 = withLow(u + v, 0);
    t2 = v - (t1 - u);
  } else {
    n = 0;
    if (ix < 0x00100000) {  // subnormal x
      ax *= two53;
      n -= 53;
      ix = highWord(ax);
    }
    // |x| = 2^n * ax with ax's mantissa brought near the centre bp[k] of 1 or 1.5; mantissas past
    // the second bound are halved and n raised.
    n += (ix >> 20) - 0x3ff;
    int32_t j = ix & 0x000fffff;
    int k;
    ix = j | 0x3ff00000;
    if (j <= 0x3988E) {
      k = 0;  // |x| < sqrt(3/2)
    } else if (j < 0xBB67A) {
      k = 1;  // |x| < sqrt(3)
    } else {
      k = 0;
      n += 1;
      ix -= 0x00100000;
    }
    ax = withHigh(ax, ix);
    // ss = s_h + s_l = (x - 1) / (x + 1) or (x - 1.5) / (x + 1.5)
    double u = ax - bp[k];
    double v = 1.0 / (ax + bp[k]);
    double ss = u * v;
    double s_h = withLow(ss, 0);
    // t_h is ax + bp[k] with a cleared low word, built from ax's high word. t_l is the rest, so
    // s_l recovers what rounding ss dropped.
    double t_h = fromWords(((ix >> 1) | 0x20000000) + 0x00080000 + (k << 18), 0);
    double t_l = ax - (t_h - bp[k]);
    double s_l = v * ((u - s_h * t_h) - s_h * t_l);
    // log(ax)
    double s2 = ss * ss;
    double r = s2 * s2 * (L1 + s2 * (L2 + s2 * (L3 + s2 * (L4 + s2 * (L5 + s2 * L6)))));
    r += s_l * (s_h + ss);
    s2 = s_h * s_h;
    t_h = withLow(3.0 + s2 + r, 0);
    t_l = r - ((t_h - 3.0) - s2);
    u = s_h * t_h;
    v = s_l * t_h + t_l * ss;
    double p_h = withLow(u + v, 0);
    double p_l = v - (p_h - u);
    double z_h = cp_h * p_h;
    // t1 + t2 = n + log2(ax) in two parts; dp_h and dp_l add a constant for the 1.5 centre and
    // zero for 1.
    double z_l = cp_l * p_h + p_l * cp + dp_l[k];
    double t = double(n);
    t1 = withLow(((z_h + z_l) + dp_h[k]) + t, 0);
    t2 = z_l - (((t1 - t) - dp_h[k]) - z_h);
  }
  // (y1 + y2) * (t1 + t2)
  double y1 = withLow(y, 0);
  // y is split into y1 (low word cleared) and y - y1, so y1 * t1 is exact; z = p_h + p_l is y
  // log2|x| with a tail.
  double p_l = (y - y1) * t1 + y * t2;
  double p_h = y1 * t1;
  double z = p_l + p_h;
  int32_t j = highWord(z);
  int32_t i = int32_t(lowWord(z));
  // z >= 1024 overflows and z <= -1075 underflows. At the boundary exactly, the tails decide, with
  // ovt allowing for rounding.
  if (j >= 0x40900000) {  // z >= 1024
    if (((j - 0x40900000) | i) != 0) return s * kHuge * kHuge;
    if (p_l + ovt > z - p_h) return s * kHuge * kHuge;
  } else if ((j & 0x7fffffff) >= 0x4090cc00) {  // z <= -1075
    if (((j - int32_t(0xc090cc00)) | i) != 0) return s * kTiny * kTiny;
    if (p_l <= z - p_h) return s * kTiny * kTiny;
  }
  // 2^(p_h + p_l)
  i = j & 0x7fffffff;
  int k = (i >> 20) - 0x3ff;
  n = 0;
  // n = z rounded to nearest by adding half a unit at the integer position to the high word and
  // masking off the fraction. t, the integer part, is taken from p_h, so p_h + p_l becomes the
  // fraction.
  if (i > 0x3fe00000) {  // |z| > 0.5: n = [z + 0.5]
    n = j + (0x00100000 >> (k + 1));
    k = ((n & 0x7fffffff) >> 20) - 0x3ff;
    double t = fromWords(n & ~(0x000fffff >> k), 0);
    n = ((n & 0x000fffff) | 0x00100000) >> (20 - k);
    if (j < 0) n = -n;
    p_h -= t;
  }
  // 2^f = exp(f ln2): f ln2 is formed as u + v from the split ln2 pieces, and exp uses the same
  // rational form as strictExp.
  double t = withLow(p_l + p_h, 0);
  double u = t * lg2_h;
  double v = (p_l - (t - p_h)) * lg2 + t * lg2_l;
  z = u + v;
  double w = v - (z - u);
  t = z * z;
  t1 = z - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
  double r = (z * t1) / (t1 - 2.0) - (w + z * w);
  z = 1.0 - (r - z);
  j = highWord(z);
  j += n << 20;
  // When adding n would leave the exponent field's normal range, ldexp scales into a subnormal;
  // otherwise n is added to the high word directly.
  if ((j >> 20) <= 0) z = std::ldexp(z, n);  // subnormal result
  else z = withHigh(z, highWord(z) + (n << 20));
  return s * z;
}
