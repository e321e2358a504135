// zub/math/MPN and zub/math/BigInteger natives: the inner loops of the class
// library's arbitrary-precision integers. Numbers are arrays of 32-bit limbs,
// least significant first, with 64-bit intermediates; the bytecode side
// keeps them in two's complement (MPN: words, length; BigInteger: ival,
// words), and the arithmetic here works on sign and magnitude.
#include <algorithm>
#include <cstring>
#include <vector>

#include "vm/natives/lang/lang_natives.h"

namespace {

typedef std::vector<uint32_t> Mag;  // magnitude, no zero top limbs; zero is empty

struct Num {
  bool negative = false;
  Mag mag;
};

void trim(Mag& m) {
  while (!m.empty() && m.back() == 0) m.pop_back();
}

int compareMag(const Mag& a, const Mag& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// out = a * b (schoolbook; the longer operand is the outer one). out may
// not alias a or b.
void mulMag(const Mag& a, const Mag& b, Mag& out) {
  out.assign(a.size() + b.size(), 0);
  if (a.empty() || b.empty()) {
    out.clear();
    return;
  }
  const Mag& outer = a.size() >= b.size() ? a : b;
  const Mag& inner = a.size() >= b.size() ? b : a;
  for (size_t k = 0; k < inner.size(); k++) {
    uint64_t carry = 0, yk = inner[k];
    if (yk == 0) continue;
    for (size_t i = 0; i < outer.size(); i++) {
      uint64_t t = outer[i] * yk + out[i + k] + carry;
      out[i + k] = uint32_t(t);
      carry = t >> 32;
    }
    out[k + outer.size()] = uint32_t(carry);
  }
  trim(out);
}

// q = u / v, r = u % v for magnitudes (v not zero): long division with a
// normalised divisor (Knuth's Algorithm D). q and r may not alias u or v.
void divMag(const Mag& u, const Mag& v, Mag* q, Mag& r) {
  if (compareMag(u, v) < 0) {
    if (q) q->clear();
    r = u;
    return;
  }
  size_t n = v.size(), m = u.size() - v.size();
  if (n == 1) {
    uint64_t rem = 0, d = v[0];
    if (q) q->assign(u.size(), 0);
    for (size_t i = u.size(); i-- > 0;) {
      uint64_t cur = (rem << 32) | u[i];
      if (q) (*q)[i] = uint32_t(cur / d);
      rem = cur % d;
    }
    if (q) trim(*q);
    r.assign(1, uint32_t(rem));
    trim(r);
    return;
  }
  // Shift both so the divisor's top bit is set.
  int s = __builtin_clz(v.back());
  Mag vn(n), un(u.size() + 1);
  for (size_t i = n; i-- > 0;) vn[i] = (v[i] << s) | (s && i ? v[i - 1] >> (32 - s) : 0);
  un[u.size()] = s ? u.back() >> (32 - s) : 0;
  for (size_t i = u.size(); i-- > 0;) un[i] = (u[i] << s) | (s && i ? u[i - 1] >> (32 - s) : 0);
  if (q) q->assign(m + 1, 0);
  const uint64_t B = 1ull << 32;
  for (size_t j = m + 1; j-- > 0;) {
    uint64_t top = (uint64_t(un[j + n]) << 32) | un[j + n - 1];
    uint64_t qhat = top / vn[n - 1], rhat = top % vn[n - 1];
    while (qhat >= B || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
      qhat--;
      rhat += vn[n - 1];
      if (rhat >= B) break;
    }
    // Subtract qhat * vn from the window un[j .. j + n].
    int64_t borrow = 0;
    uint64_t carry = 0;
    for (size_t i = 0; i < n; i++) {
      uint64_t p = qhat * vn[i] + carry;
      carry = p >> 32;
      int64_t t = int64_t(un[i + j]) - int64_t(uint32_t(p)) + borrow;
      un[i + j] = uint32_t(t);
      borrow = t >> 32;
    }
    int64_t t = int64_t(un[j + n]) - int64_t(carry) + borrow;
    un[j + n] = uint32_t(t);
    if (t < 0) {  // the estimate was one too large: add the divisor back
      qhat--;
      uint64_t c = 0;
      for (size_t i = 0; i < n; i++) {
        uint64_t sum = uint64_t(un[i + j]) + vn[i] + c;
        un[i + j] = uint32_t(sum);
        c = sum >> 32;
      }
      un[j + n] += uint32_t(c);
    }
    if (q) (*q)[j] = uint32_t(qhat);
  }
  if (q) trim(*q);
  r.assign(n, 0);
  for (size_t i = 0; i < n; i++) r[i] = (un[i] >> s) | (s ? uint32_t(uint64_t(un[i + 1]) << (32 - s)) : 0);
  trim(r);
}

// Signed product and truncating division of working numbers.
void mulNum(const Num& a, const Num& b, Num& out) {
  mulMag(a.mag, b.mag, out.mag);
  out.negative = !out.mag.empty() && a.negative != b.negative;
}
// Quotient truncated toward zero; remainder with the dividend's sign.
void divNum(const Num& a, const Num& b, Num* q, Num& r) {
  Mag qm;
  divMag(a.mag, b.mag, q ? &qm : nullptr, r.mag);
  r.negative = !r.mag.empty() && a.negative;
  if (q) {
    q->mag.swap(qm);
    q->negative = !q->mag.empty() && a.negative != b.negative;
  }
}

// Two's complement limbs to a working number.
Num fromWords(const uint32_t* w, int32_t length) {
  Num n;
  if (length <= 0) return n;
  n.mag.assign(w, w + length);
  if (w[length - 1] & 0x80000000u) {
    n.negative = true;
    uint64_t carry = 1;
    for (uint32_t& x : n.mag) {
      uint64_t t = uint64_t(uint32_t(~x)) + carry;
      x = uint32_t(t);
      carry = t >> 32;
    }
  }
  trim(n.mag);
  if (n.mag.empty()) n.negative = false;
  return n;
}

// A working number to normalised two's complement limbs (zero is one 0).
std::vector<uint32_t> toWords(const Num& n) {
  std::vector<uint32_t> w(n.mag);
  w.push_back(0);
  if (n.negative) {
    uint64_t carry = 1;
    for (uint32_t& x : w) {
      uint64_t t = uint64_t(uint32_t(~x)) + carry;
      x = uint32_t(t);
      carry = t >> 32;
    }
  }
  while (w.size() > 1 && ((w.back() == 0 && !(w[w.size() - 2] & 0x80000000u)) ||
                          (w.back() == 0xFFFFFFFFu && (w[w.size() - 2] & 0x80000000u))))
    w.pop_back();
  return w;
}

// Montgomery product of a and b (both below m, n limbs each): a * b / 2^(32n)
// mod m, into out (n limbs). t is scratch of n + 2 limbs. minv is
// -m^-1 mod 2^32 (m odd).
void montMul(const uint32_t* a, const uint32_t* b, const uint32_t* m, size_t n, uint32_t minv, uint32_t* out,
             uint32_t* t) {
  std::fill(t, t + n + 2, 0u);
  for (size_t i = 0; i < n; i++) {
    uint64_t c = 0, bi = b[i];
    for (size_t j = 0; j < n; j++) {
      uint64_t x = uint64_t(t[j]) + uint64_t(a[j]) * bi + c;
      t[j] = uint32_t(x);
      c = x >> 32;
    }
    uint64_t x = uint64_t(t[n]) + c;
    t[n] = uint32_t(x);
    t[n + 1] = uint32_t(x >> 32);
    uint64_t u = uint32_t(t[0] * minv);
    c = (uint64_t(t[0]) + u * m[0]) >> 32;
    for (size_t j = 1; j < n; j++) {
      x = uint64_t(t[j]) + u * m[j] + c;
      t[j - 1] = uint32_t(x);
      c = x >> 32;
    }
    x = uint64_t(t[n]) + c;
    t[n - 1] = uint32_t(x);
    t[n] = t[n + 1] + uint32_t(x >> 32);
  }
  // t[0..n] < 2m: subtract m once when it is not below it.
  bool geq = t[n] != 0;
  if (!geq) {
    geq = true;
    for (size_t j = n; j-- > 0;)
      if (t[j] != m[j]) {
        geq = t[j] > m[j];
        break;
      }
  }
  if (geq) {
    int64_t borrow = 0;
    for (size_t j = 0; j < n; j++) {
      int64_t d = int64_t(t[j]) - int64_t(m[j]) + borrow;
      out[j] = uint32_t(d);
      borrow = d >> 32;
    }
  } else {
    std::copy(t, t + n, out);
  }
}

// base^exponent mod an odd modulus in Montgomery form: the same right-to-left
// binary method, with every reduction a Montgomery product instead of a
// long division. base is already in [0, modulus).
Num modPowOdd(const Num& base, const Mag& e, size_t bits, const Num& modulus) {
  const Mag& m = modulus.mag;
  size_t n = m.size();
  uint32_t inv = m[0];  // Newton iteration for m[0]^-1 mod 2^32
  for (int k = 0; k < 5; k++) inv *= 2 - m[0] * inv;
  uint32_t minv = 0 - inv;
  // Into Montgomery form: x * 2^(32n) mod m.
  auto toMont = [&](const Mag& x) {
    Mag shifted(n, 0);
    shifted.insert(shifted.end(), x.begin(), x.end());
    trim(shifted);
    Mag r;
    divMag(shifted, m, nullptr, r);
    r.resize(n, 0);
    return r;
  };
  Mag one(1, 1);
  Mag result = toMont(one), b = toMont(base.mag), tmp(n), scratch(n + 2);
  for (size_t i = 0; i < bits; i++) {
    if ((e[i / 32] >> (i % 32)) & 1) {
      montMul(result.data(), b.data(), m.data(), n, minv, tmp.data(), scratch.data());
      result.swap(tmp);
    }
    if (i + 1 < bits) {
      montMul(b.data(), b.data(), m.data(), n, minv, tmp.data(), scratch.data());
      b.swap(tmp);
    }
  }
  Mag plainOne(n, 0);
  plainOne[0] = 1;
  montMul(result.data(), plainOne.data(), m.data(), n, minv, tmp.data(), scratch.data());
  Num out;
  out.mag = tmp;
  trim(out.mag);
  return out;
}

// base^exponent mod modulus (right-to-left binary method). The modulus is
// positive and the exponent non-negative. The result is reduced into
// [0, modulus): a negative base gives the same residue as its positive
// representative, and a modulus of 1 gives 0.
Num modPow(Num base, const Num& exponent, const Num& modulus) {
  Num result;
  result.mag.assign(1, 1);
  Num t, r;
  // Reduce the base first: the same residues, smaller products.
  divNum(base, modulus, nullptr, r);
  base = r;
  Mag e = exponent.mag;
  size_t bits = e.empty() ? 0 : (e.size() - 1) * 32 + (32 - size_t(__builtin_clz(e.back())));
  if ((modulus.mag[0] & 1) && !(modulus.mag.size() == 1 && modulus.mag[0] == 1)) {
    if (base.negative) {  // into [0, modulus) first
      Num positive = modulus;
      int64_t borrow = 0;
      for (size_t i = 0; i < positive.mag.size(); i++) {
        int64_t x = int64_t(positive.mag[i]) - (i < base.mag.size() ? int64_t(base.mag[i]) : 0) + borrow;
        positive.mag[i] = uint32_t(x);
        borrow = x >> 32;
      }
      trim(positive.mag);
      base = positive;
    }
    return modPowOdd(base, e, bits, modulus);
  }
  for (size_t i = 0; i < bits; i++) {
    if ((e[i / 32] >> (i % 32)) & 1) {
      mulNum(result, base, t);
      divNum(t, modulus, nullptr, result);
    }
    if (i + 1 < bits) {
      mulNum(base, base, t);
      divNum(t, modulus, nullptr, base);
    }
  }
  divNum(result, modulus, nullptr, r);
  if (r.negative) {  // into [0, modulus)
    // modulus - |r|
    Mag diff(modulus.mag);
    int64_t borrow = 0;
    for (size_t i = 0; i < diff.size(); i++) {
      int64_t x = int64_t(diff[i]) - (i < r.mag.size() ? int64_t(r.mag[i]) : 0) + borrow;
      diff[i] = uint32_t(x);
      borrow = x >> 32;
    }
    trim(diff);
    r.mag = diff;
    r.negative = false;
  }
  return r;
}

// ---- Objects ----

// Field words: MPN words, length; BigInteger ival, words.
enum { MPN_WORDS = 1, MPN_LENGTH = 2, BIG_IVAL = 1, BIG_WORDS = 2 };

// Reads an MPN object; false with an exception pending for a null object or
// an inconsistent length.
bool readMpn(ObjHandle obj, Num* out) {
  if (obj == 0 || !isHandle(obj)) {
    langThrow("java/lang/NullPointerException");
    return false;
  }
  uint32_t* o = handleToPointer(obj);
  uint32_t* words = langArray(o[MPN_WORDS], TYPE_INT);
  int32_t length = int32_t(o[MPN_LENGTH]);
  if (!words || length < 1 || length > arrayLength(words)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return false;
  }
  *out = fromWords(reinterpret_cast<uint32_t*>(langInts(words)), length);
  return true;
}

// Stores a working number into an MPN: a new words array of length + 1 when
// the old one is too short. False with OutOfMemoryError pending.
bool storeMpn(ObjHandle obj, const Num& n) {
  std::vector<uint32_t> w = toWords(n);
  uint32_t* words = langArray(handleToPointer(obj)[MPN_WORDS], TYPE_INT);
  if (!words || arrayLength(words) < int32_t(w.size())) {
    if (pushNativeRef(obj) != 0) return false;
    ObjHandle fresh = newArray(TYPE_INT, int32_t(w.size()) + 1);
    popNativeRef();
    if (!fresh) return false;
    handleToPointer(obj)[MPN_WORDS] = fresh;
    words = handleToPointer(fresh);
  }
  std::memcpy(langInts(words), w.data(), w.size() * 4);
  handleToPointer(obj)[MPN_LENGTH] = uint32_t(w.size());
  return true;
}

// Reads a BigInteger object (ival alone, or words[0 .. ival)).
bool readBig(ObjHandle obj, Num* out) {
  if (obj == 0 || !isHandle(obj)) {
    langThrow("java/lang/NullPointerException");
    return false;
  }
  uint32_t* o = handleToPointer(obj);
  if (o[BIG_WORDS] == 0) {
    *out = fromWords(&o[BIG_IVAL], 1);
    return true;
  }
  uint32_t* words = langArray(o[BIG_WORDS], TYPE_INT);
  int32_t length = int32_t(o[BIG_IVAL]);
  if (!words || length < 1 || length > arrayLength(words)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return false;
  }
  *out = fromWords(reinterpret_cast<uint32_t*>(langInts(words)), length);
  return true;
}

bool checkModPowArguments(const Num& exponent, const Num& modulus) {
  if (modulus.negative || modulus.mag.empty()) {
    throwByName("java/lang/ArithmeticException", "non-positive modulo");
    return false;
  }
  if (exponent.negative) {
    throwByName("java/lang/ArithmeticException", "negative exponent");
    return false;
  }
  return true;
}

const uint32_t SMALL_PRIMES[54] = {2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,
                                   47,  53,  59,  61,  67,  71,  73,  79,  83,  89,  97,  101, 103, 107,
                                   109, 113, 127, 131, 137, 139, 149, 151, 157, 163, 167, 173, 179, 181,
                                   191, 193, 197, 199, 211, 223, 227, 229, 233, 239, 241, 251};
const int32_t BIT_THRESHOLDS[12] = {100, 150, 200, 250, 300, 350, 400, 500, 600, 800, 1250, 2147483647};
const int32_t ROUNDS[12] = {27, 18, 15, 12, 9, 8, 7, 6, 5, 4, 3, 2};

}  // namespace

// Rounds of the Miller-Rabin test for a bit length and certainty.
int32_t bignumPrimeRounds(int32_t bitLength, int32_t certainty) {
  int32_t r = 2;
  for (int i = 0; i < 12; i++)
    if (BIT_THRESHOLDS[i] >= bitLength) {
      r = ROUNDS[i];
      break;
    }
  return certainty > 80 ? 2 * r : r;
}

ZUB_NATIVE("zub/math/MPN", "nativeMul", "([I[II[II)V", mpnNativeMul)
Var* mpnNativeMul(Var* result, Var* args) {
  result[0] = 0;
  uint32_t* dest = langArray(args[0], TYPE_INT);
  uint32_t* x = langArray(args[1], TYPE_INT);
  uint32_t* y = langArray(args[3], TYPE_INT);
  int32_t xlen = int32_t(args[2]), ylen = int32_t(args[4]);
  if (!dest || !x || !y) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  if (xlen < 1 || ylen < 1 || xlen > arrayLength(x) || ylen > arrayLength(y) ||
      int64_t(xlen) + ylen > arrayLength(dest)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return result;
  }
  const uint32_t* xw = reinterpret_cast<uint32_t*>(langInts(x));
  const uint32_t* yw = reinterpret_cast<uint32_t*>(langInts(y));
  // Unsigned limbs: keep every word (top zeros included) in the product.
  Mag a(xw, xw + xlen), b(yw, yw + ylen), p;
  trim(a);
  trim(b);
  mulMag(a, b, p);
  uint32_t* out = reinterpret_cast<uint32_t*>(langInts(dest));
  std::memset(out, 0, size_t(xlen + ylen) * 4);
  std::memcpy(out, p.data(), p.size() * 4);
  return result;
}

ZUB_NATIVE("zub/math/MPN", "nativeDivide", "([II[II)V", mpnNativeDivide)
Var* mpnNativeDivide(Var* result, Var* args) {
  result[0] = 0;
  uint32_t* zds = langArray(args[0], TYPE_INT);
  uint32_t* y = langArray(args[2], TYPE_INT);
  int32_t nx = int32_t(args[1]), ny = int32_t(args[3]);
  if (!zds || !y) {
    langThrow("java/lang/NullPointerException");
    return result;
  }
  // The quotient occupies zds[ny .. nx]: the dividend must be at least as
  // long as the divisor, and the divisor at least two words.
  if (ny < 2 || nx < ny || ny > arrayLength(y) || int64_t(nx) + 1 > arrayLength(zds)) {
    langThrow("java/lang/ArrayIndexOutOfBoundsException");
    return result;
  }
  const uint32_t* yw = reinterpret_cast<uint32_t*>(langInts(y));
  if (yw[ny - 1] == 0) {
    bool zero = std::all_of(yw, yw + ny, [](uint32_t w) { return w == 0; });
    if (zero) throwByName("java/lang/ArithmeticException", "/ by zero");
    else langThrow("java/lang/IllegalArgumentException");  // not normalised: the quotient would not fit
    return result;
  }
  uint32_t* z = reinterpret_cast<uint32_t*>(langInts(zds));
  Mag u(z, z + nx + 1), v(yw, yw + ny), q, r;
  trim(u);
  divMag(u, v, &q, r);
  std::memset(z, 0, size_t(nx + 1) * 4);
  std::memcpy(z, r.data(), r.size() * 4);
  std::memcpy(z + ny, q.data(), std::min(q.size(), size_t(nx + 1 - ny)) * 4);
  return result;
}

ZUB_NATIVE("zub/math/MPN", "native_modPow", "(Lzub/math/MPN;Lzub/math/MPN;)V", mpnNativeModPow)
Var* mpnNativeModPow(Var* result, Var* args) {
  result[0] = 0;
  Num base, exponent, modulus;
  if (!readMpn(args[0], &base) || !readMpn(args[1], &exponent) || !readMpn(args[2], &modulus)) return result;
  if (!checkModPowArguments(exponent, modulus)) return result;
  storeMpn(args[0], modPow(base, exponent, modulus));
  return result;
}

ZUB_NATIVE("zub/math/MPN", "test", "(Lzub/math/MPN;Lzub/math/MPN;Lzub/math/MPN;Lzub/math/MPN;I)I", mpnTest)
Var* mpnTest(Var* result, Var* args) {
  result[0] = 0;
  ObjHandle a = args[0], b = args[1], c = args[2], d = args[3];
  Num x, y, z;
  switch (int32_t(args[4])) {
    case 0: {
      if (!readMpn(a, &x) || !readMpn(b, &y)) return result;
      if (!c) {
        langThrow("java/lang/NullPointerException");
        return result;
      }
      mulNum(x, y, z);
      storeMpn(c, z);
      break;
    }
    case 1: {
      if (!readMpn(a, &x) || !readMpn(b, &y)) return result;
      if (!c || !d) {
        langThrow("java/lang/NullPointerException");
        return result;
      }
      if (y.mag.empty()) {
        throwByName("java/lang/ArithmeticException", "/ by zero");
        return result;
      }
      Num q, r;
      divNum(x, y, &q, r);
      if (pushNativeRef(d) != 0) return result;
      bool stored = storeMpn(c, q);
      popNativeRef();
      if (stored) storeMpn(d, r);
      break;
    }
    case 2: {
      if (!readMpn(a, &x) || !readMpn(b, &y) || !readMpn(c, &z)) return result;
      if (!d) {
        langThrow("java/lang/NullPointerException");
        return result;
      }
      if (!checkModPowArguments(y, z)) return result;
      storeMpn(d, modPow(x, y, z));
      break;
    }
    default: break;
  }
  return result;
}

ZUB_NATIVE("zub/math/BigInteger", "nativeCheckPrimes", "([Lzub/math/BigInteger;)I", bigIntegerNativeCheckPrimes)
Var* bigIntegerNativeCheckPrimes(Var* result, Var* args) {
  result[0] = 0;
  Num n;
  if (!readBig(args[0], &n)) return result;
  for (uint32_t p : SMALL_PRIMES) {
    if (!n.negative && n.mag.size() == 1 && n.mag[0] == p) {
      result[0] = 1;
      return result;
    }
    uint64_t rem = 0;
    for (size_t i = n.mag.size(); i-- > 0;) rem = ((rem << 32) | n.mag[i]) % p;
    if (rem == 0) {
      result[0] = uint32_t(-1);
      return result;
    }
  }
  return result;
}

ZUB_NATIVE("zub/math/BigInteger", "nativeIsProbablePrime",
           "(Lzub/math/BigInteger;Lzub/math/BigInteger;II[Lzub/math/BigInteger;I)Z", bigIntegerNativeIsProbablePrime)
Var* bigIntegerNativeIsProbablePrime(Var* result, Var* args) {
  result[0] = 0;
  Num n, nMinus1, m;
  if (!readBig(args[0], &n) || !readBig(args[1], &nMinus1) || !readBig(args[2], &m)) return result;
  int32_t s = int32_t(args[3]), bitLength = int32_t(args[4]), certainty = int32_t(args[6]);
  if (n.negative || n.mag.empty() || m.negative) return result;  // not a candidate: no modulus to work in
  // s cannot exceed the number's bit count for a consistent call; the cap
  // bounds the work of an inconsistent one.
  int32_t maxS = int32_t(n.mag.size() * 32);
  if (s > maxS) s = maxS;
  int32_t rounds = bignumPrimeRounds(bitLength, certainty);
  Num one;
  one.mag.assign(1, 1);
  Num t, zz;
  for (int32_t k = 0; k < rounds && k < 54; k++) {
    Num a;
    a.mag.assign(1, SMALL_PRIMES[k]);
    Num z = modPow(a, m, n);
    if (compareMag(z.mag, one.mag) == 0 || compareMag(z.mag, nMinus1.mag) == 0) continue;
    bool passed = false;
    for (int32_t i = 0; i < s; i++) {
      if (compareMag(z.mag, one.mag) == 0) return result;  // false
      if (compareMag(z.mag, nMinus1.mag) == 0) {
        passed = true;
        break;
      }
      mulNum(z, z, t);
      divNum(t, n, nullptr, zz);
      z = zz;
    }
    if (!passed) return result;
  }
  result[0] = 1;
  return result;
}
