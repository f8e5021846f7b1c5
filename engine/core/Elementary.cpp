#include "engine/core/Elementary.h"
#include "engine/core/FloatBits.h"

#include <cstddef>
#include <cstdint>
#include <limits>

// Every function works in double on the float's exact value and rounds once at the end. The
// polynomials are truncated Taylor series whose first omitted term is below 2^-57 of the result
// on the reduced range, so the double result is within a few units of 2^-53 of the exact value
// and the rounded float is the correctly rounded one except in rare near-halfway cases.

namespace Engine::Mathf {

namespace {

constexpr double PI_D = 0x1.921fb54442d18p+1;
constexpr double HALF_PI_D = 0x1.921fb54442d18p+0;
constexpr double TWO_OVER_PI_D = 0x1.45f306dc9c883p-1;
// pi / 2 in three pieces; the first two have 33 significant bits, so that n times either is
// exact for |n| < 2^20.
constexpr double HALF_PI_1 = 0x1.921fb544p+0;
constexpr double HALF_PI_2 = 0x1.0b4611a6p-34;
constexpr double HALF_PI_3 = 0x1.3198a2e037073p-69;
// ln 2 in two pieces; the first has 40 significant bits (k times it is exact for |k| < 2^13).
constexpr double LN2_HI = 0x1.62e42fefa2p-1;
constexpr double LN2_LO = 0x1.9ef35793c7673p-41;
constexpr double INV_LN2 = 0x1.71547652b82fep+0;
constexpr double INV_LN10 = 0x1.bcb7b1526e50ep-2;
// The binary digits of 2 / pi after the point, 32 to a word, behind one word of zeros (so that
// a window may start before the point).
constexpr uint32_t TWO_OVER_PI_BITS[] = {0x00000000, 0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0,
                                         0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561};

bool IsNaN(float x) { return x != x; }
float NaN() { return std::numeric_limits<float>::quiet_NaN(); }
float Infinity() { return std::numeric_limits<float>::infinity(); }
double Abs(double x) { return x < 0 ? -x : x; }
// |magnitude| with the sign bit of `sign`.
float WithSign(float magnitude, float sign) {
  const uint32_t u = (Engine::FloatBits::Of(magnitude) & 0x7fffffffu) | (Engine::FloatBits::Of(sign) & 0x80000000u);
  return Engine::FloatBits::ToFloat(u);
}
bool SignBit(float x) { return (Engine::FloatBits::Of(x) >> 31) != 0; }
/// 2^k for a k of the normal range of double.
double TwoTo(int k) { return Engine::FloatBits::ToDouble(static_cast<uint64_t>(k + 1023) << 52); }
/// The integer nearest to x (halves away from zero), |x| < 2^62.
int64_t Nearest(double x) { return static_cast<int64_t>(x < 0 ? x - 0.5 : x + 0.5); }

// 1/n! for n = 0..17.
constexpr double INV_FACTORIAL[] = {1.0,
                                    1.0,
                                    0x1p-1,
                                    0x1.5555555555555p-3,
                                    0x1.5555555555555p-5,
                                    0x1.1111111111111p-7,
                                    0x1.6c16c16c16c17p-10,
                                    0x1.a01a01a01a01ap-13,
                                    0x1.a01a01a01a01ap-16,
                                    0x1.71de3a556c734p-19,
                                    0x1.27e4fb7789f5cp-22,
                                    0x1.ae64567f544e4p-26,
                                    0x1.1eed8eff8d898p-29,
                                    0x1.6124613a86d09p-33,
                                    0x1.93974a8c07c9dp-37,
                                    0x1.ae7f3e733b81fp-41,
                                    0x1.ae7f3e733b81fp-45,
                                    0x1.952c77030ad4ap-49};

// sin(r) and cos(r) for |r| <= pi/4 (a little more after the reduction's rounding).
// The series' coefficients with their signs, highest power first: sin r = r + r z (SIN[..]),
// cos r = 1 + z (COS[..]), atan t = t + t z (ATAN[..]), ln m = 2 s + 2 s z (ATANH[..]), z the
// square of the argument.
constexpr double SIN[] = {INV_FACTORIAL[17], -INV_FACTORIAL[15], INV_FACTORIAL[13], -INV_FACTORIAL[11],
                          INV_FACTORIAL[9],  -INV_FACTORIAL[7],  INV_FACTORIAL[5],  -INV_FACTORIAL[3]};
constexpr double COS[] = {INV_FACTORIAL[16], -INV_FACTORIAL[14], INV_FACTORIAL[12], -INV_FACTORIAL[10],
                          INV_FACTORIAL[8],  -INV_FACTORIAL[6],  INV_FACTORIAL[4],  -INV_FACTORIAL[2]};
// 1/n for odd n from 23 down to 3 (the atan series' to 13, alternating in sign).
constexpr double ATANH[] = {1.0 / 23, 1.0 / 21, 1.0 / 19, 1.0 / 17, 1.0 / 15, 1.0 / 13,
                            1.0 / 11, 1.0 / 9,  1.0 / 7,  1.0 / 5,  1.0 / 3};
constexpr double ATAN[] = {1.0 / 13, -1.0 / 11, 1.0 / 9, -1.0 / 7, 1.0 / 5, -1.0 / 3};

template <size_t N>
double Horner(const double (&c)[N], double z) {
  double p = c[0];
  for (size_t i = 1; i < N; ++i) p = p * z + c[i];
  return p;
}

// sin(r) and cos(r) for |r| <= pi/4 (a little more after the reduction's rounding).
double SinPoly(double r) {
  const double z = r * r;
  return r + r * z * Horner(SIN, z);
}
double CosPoly(double r) { return 1.0 + r * r * Horner(COS, r * r); }

/// x = quadrant * pi/2 + r, |r| about pi/4 at most; quadrant is taken modulo 4.
struct QuarterTurns {
  double r;
  int quadrant;
};

QuarterTurns Reduce(float x) {
  const double d = x;
  if (Abs(d) <= 0x1.921fb5p-1) return {d, 0};  // |x| <= pi/4 (just below): nothing to reduce
  if (Abs(d) < 0x1p19) {
    const int64_t n = Nearest(d * TWO_OVER_PI_D);
    const double nd = static_cast<double>(n);
    return {((d - nd * HALF_PI_1) - nd * HALF_PI_2) - nd * HALF_PI_3, static_cast<int>(n & 3)};
  }
  // Large |x| = m 2^e: x * 2/pi modulo 4 from the 96 digits of 2/pi that matter, as an integer
  // product (the digits before them add multiples of 4, those after less than 2^-70).
  const uint32_t u = Engine::FloatBits::Of(x);
  const uint64_t m = (u & 0x7fffffu) | 0x800000u;
  const int e = static_cast<int>((u >> 23) & 0xff) - 150;
  const int start = e + 30;  // first digit of the window, counted from 0 in the table's bits
  const int word = start / 32, shift = start % 32;
  uint64_t w[3];
  for (int j = 0; j < 3; ++j) {
    const uint64_t hi = static_cast<uint64_t>(TWO_OVER_PI_BITS[word + j]) << shift;
    const uint64_t lo = shift ? TWO_OVER_PI_BITS[word + j + 1] >> (32 - shift) : 0;
    w[2 - j] = (hi | lo) & 0xffffffffu;
  }
  // The product, in 32-bit limbs l0..l3; x * 2/pi = product / 2^94.
  uint64_t t = m * w[0];
  const uint64_t l0 = t & 0xffffffffu;
  t = m * w[1] + (t >> 32);
  const uint64_t l1 = t & 0xffffffffu;
  t = m * w[2] + (t >> 32);
  const uint64_t l2 = t & 0xffffffffu;
  int quadrant = static_cast<int>((l2 >> 30) & 3);
  // The fraction (94 bits) as hi (its top 64) and lo (its last 30).
  uint64_t hi = ((l2 & 0x3fffffffu) << 34) | (l1 << 2) | (l0 >> 30);
  uint64_t lo = l0 & 0x3fffffffu;
  double sign = 1.0;
  if (hi >> 63) {  // fraction >= 1/2: count the next quarter turn and go back from it
    ++quadrant;
    sign = -1.0;
    if (lo == 0) {
      hi = ~hi + 1;
    } else {
      hi = ~hi;
      lo = (1u << 30) - lo;
    }
  }
  // (hi may be 2^63 after the negation: convert it halved.)
  const double fraction = static_cast<double>(static_cast<int64_t>(hi >> 1)) * 0x1p-63 +
                          static_cast<double>(static_cast<int64_t>(((hi & 1) << 30) | lo)) * 0x1p-94;
  double r = sign * fraction * HALF_PI_D;
  if (x < 0) {
    r = -r;
    quadrant = -quadrant;
  }
  return {r, quadrant & 3};
}

// atan(k/16) for k = 0..16.
constexpr double ATAN_SIXTEENTHS[] = {
    0.0,
    0x1.ff55bb72cfdeap-5,
    0x1.fd5ba9aac2f6ep-4,
    0x1.7b97b4bce5b02p-3,
    0x1.f5b75f92c80ddp-3,
    0x1.362773707ebccp-2,
    0x1.6f61941e4def1p-2,
    0x1.a64eec3cc23fdp-2,
    0x1.dac670561bb4fp-2,
    0x1.0657e94db30d0p-1,
    0x1.1e00babdefeb4p-1,
    0x1.345f01cce37bbp-1,
    0x1.4978fa3269ee1p-1,
    0x1.5d58987169b18p-1,
    0x1.700a7c5784634p-1,
    0x1.819d0b7158a4dp-1,
    0x1.921fb54442d18p-1,
};

/// atan(t) for t >= 0 (t may be infinite).
double AtanPositive(double t) {
  const bool inverted = t > 1.0;
  if (inverted) t = 1.0 / t;
  // atan t = atan c + atan u, c = k/16 the nearest sixteenth, u = (t - c) / (1 + t c): |u| < 1/32.
  const int k = static_cast<int>(t * 16.0 + 0.5);
  const double c = k * 0.0625;
  const double u = k == 0 ? t : (t - c) / (1.0 + t * c);  // (the same value for k = 0, sooner)
  const double z = u * u;
  const double a = ATAN_SIXTEENTHS[k] + (u + u * z * Horner(ATAN, z));
  return inverted ? HALF_PI_D - a : a;
}

/// e^z for any double z (0 and infinity beyond double's range).
double ExpD(double z) {
  if (z != z) return z;
  if (z > 710.0) return std::numeric_limits<double>::infinity();
  if (z < -746.0) return 0.0;
  const int64_t k = Nearest(z * INV_LN2);
  const double kd = static_cast<double>(k);
  const double r = (z - kd * LN2_HI) - kd * LN2_LO;
  constexpr double EXP[] = {INV_FACTORIAL[13],
                            INV_FACTORIAL[12],
                            INV_FACTORIAL[11],
                            INV_FACTORIAL[10],
                            INV_FACTORIAL[9],
                            INV_FACTORIAL[8],
                            INV_FACTORIAL[7],
                            INV_FACTORIAL[6],
                            INV_FACTORIAL[5],
                            INV_FACTORIAL[4],
                            INV_FACTORIAL[3],
                            INV_FACTORIAL[2],
                            1.0,
                            1.0};
  const double p = Horner(EXP, r);
  // Scale in two steps where 2^k alone would leave double's normal range.
  const int k1 = static_cast<int>(k) / 2;
  return p * TwoTo(k1) * TwoTo(static_cast<int>(k) - k1);
}

/// ln d for a positive finite normal double d.
double LogD(double d) {
  const uint64_t u = Engine::FloatBits::Of(d);
  int e = static_cast<int>((u >> 52) & 0x7ff) - 1023;
  double m = Engine::FloatBits::ToDouble((u & 0xfffffffffffffull) | 0x3ff0000000000000ull);  // in [1, 2)
  if (m > 0x1.6a09e667f3bcdp+0) {                                                            // sqrt 2
    m *= 0.5;
    ++e;
  }
  // ln m = 2 atanh s, s = (m - 1) / (m + 1), |s| < 0.172.
  const double s = (m - 1.0) / (m + 1.0);
  const double lnM = 2.0 * s + 2.0 * s * (s * s) * Horner(ATANH, s * s);
  const double ed = e;
  return ed * LN2_HI + (ed * LN2_LO + lnM);
}

/// Whether the finite float y is an integer, and an odd one.
bool IsInteger(float y) {
  const float a = y < 0 ? -y : y;
  if (a >= 0x1p23f) return true;
  return static_cast<float>(static_cast<int32_t>(y)) == y;
}
bool IsOddInteger(float y) {
  const float a = y < 0 ? -y : y;
  if (a >= 0x1p24f || !IsInteger(y)) return false;
  return (static_cast<int32_t>(y) & 1) != 0;
}

}  // namespace

float Sin(float x) {
  if (IsNaN(x) || x == Infinity() || x == -Infinity()) return NaN();
  if (x == 0.0f) return x;  // keeps the sign of zero
  const QuarterTurns q = Reduce(x);
  switch (q.quadrant) {
    case 0: return static_cast<float>(SinPoly(q.r));
    case 1: return static_cast<float>(CosPoly(q.r));
    case 2: return static_cast<float>(-SinPoly(q.r));
    default: return static_cast<float>(-CosPoly(q.r));
  }
}

float Cos(float x) {
  if (IsNaN(x) || x == Infinity() || x == -Infinity()) return NaN();
  const QuarterTurns q = Reduce(x);
  switch (q.quadrant) {
    case 0: return static_cast<float>(CosPoly(q.r));
    case 1: return static_cast<float>(-SinPoly(q.r));
    case 2: return static_cast<float>(-CosPoly(q.r));
    default: return static_cast<float>(SinPoly(q.r));
  }
}

float Tan(float x) {
  if (IsNaN(x) || x == Infinity() || x == -Infinity()) return NaN();
  if (x == 0.0f) return x;  // keeps the sign of zero
  const QuarterTurns q = Reduce(x);
  const double s = SinPoly(q.r), c = CosPoly(q.r);
  return static_cast<float>(q.quadrant % 2 == 0 ? s / c : -c / s);
}

float Asin(float x) {
  if (IsNaN(x)) return x;
  if (x > 1.0f || x < -1.0f) return NaN();
  const double d = Abs(x);
  const double a = AtanPositive(d / __builtin_sqrt((1.0 - d) * (1.0 + d)));
  return WithSign(static_cast<float>(a), x);
}

float Acos(float x) {
  if (IsNaN(x)) return x;
  if (x > 1.0f || x < -1.0f) return NaN();
  if (x == -1.0f) return static_cast<float>(PI_D);
  const double d = x;
  return static_cast<float>(2.0 * AtanPositive(__builtin_sqrt((1.0 - d) / (1.0 + d))));
}

float Atan(float x) {
  if (IsNaN(x)) return x;
  return WithSign(static_cast<float>(AtanPositive(Abs(x))), x);
}

float Atan2(float y, float x) {
  if (IsNaN(x) || IsNaN(y)) return NaN();
  const double ay = Abs(y), ax = Abs(x);
  double a;
  if (ay == static_cast<double>(Infinity()) && ax == static_cast<double>(Infinity())) {
    a = HALF_PI_D * 0.5;
  } else if (ay == 0.0) {
    a = 0.0;  // also for x = 0: 0 or pi by the sign of x
  } else {
    a = ay > ax ? HALF_PI_D - AtanPositive(ax / ay) : AtanPositive(ay / ax);
  }
  if (SignBit(x)) a = PI_D - a;
  return WithSign(static_cast<float>(a), y);
}

float Exp(float x) {
  if (IsNaN(x)) return x;
  if (x > 100.0f) return Infinity();
  if (x < -104.0f) return 0.0f;
  return static_cast<float>(ExpD(x));
}

float Log(float x) {
  if (IsNaN(x) || x < 0) return NaN();
  if (x == 0) return -Infinity();
  if (x == Infinity()) return x;
  return static_cast<float>(LogD(x));
}

float Log10(float x) {
  if (IsNaN(x) || x < 0) return NaN();
  if (x == 0) return -Infinity();
  if (x == Infinity()) return x;
  return static_cast<float>(LogD(x) * INV_LN10);
}

float Pow(float x, float y) {
  if (y == 0.0f || x == 1.0f) return 1.0f;
  if (IsNaN(x) || IsNaN(y)) return NaN();
  const float ax = x < 0 ? -x : x;
  if (y == Infinity() || y == -Infinity()) {
    if (ax == 1.0f) return 1.0f;
    return (ax > 1.0f) == (y > 0) ? Infinity() : 0.0f;
  }
  const bool odd = IsOddInteger(y);
  if (x == 0.0f || ax == Infinity()) {
    // 0^y and inf^y: 0 or infinity, negative only for a negative x and an odd y.
    const bool huge = (x == 0.0f) == (y < 0);
    const float magnitude = huge ? Infinity() : 0.0f;
    return odd && SignBit(x) ? -magnitude : magnitude;
  }
  if (x < 0 && !IsInteger(y)) return NaN();
  const float magnitude = static_cast<float>(ExpD(static_cast<double>(y) * LogD(ax)));
  return x < 0 && odd ? -magnitude : magnitude;
}

float Fmod(float x, float y) {
  if (IsNaN(x) || IsNaN(y) || y == 0.0f || x == Infinity() || x == -Infinity()) return NaN();
  const uint32_t ux = Engine::FloatBits::Of(x) & 0x7fffffffu, uy = Engine::FloatBits::Of(y) & 0x7fffffffu;
  if (ux < uy) return x;  // |x| < |y| (also y infinite)
  // |x| = mx 2^ex and |y| = my 2^ey with integer mantissas (subnormals have exponent -149).
  auto split = [](uint32_t u, uint64_t& mantissa, int& exponent) {
    const int field = static_cast<int>(u >> 23);
    mantissa = field ? (u & 0x7fffffu) | 0x800000u : u;
    exponent = (field ? field : 1) - 150;
  };
  uint64_t mx, my;
  int ex, ey;
  split(ux, mx, ex);
  split(uy, my, ey);
  // Reduce modulo my while bringing ex down to ey, 39 bits at a time (mx < 2^24 throughout).
  while (ex > ey) {
    const int step = ex - ey < 39 ? ex - ey : 39;
    mx = (mx << step) % my;
    ex -= step;
  }
  mx %= my;
  // mx 2^ey is exact in float; the power of two is exact in double.
  const float magnitude = static_cast<float>(static_cast<double>(mx) * TwoTo(ey));
  return WithSign(magnitude, x);
}

float Cbrt(float x) {
  if (IsNaN(x) || x == 0.0f || x == Infinity() || x == -Infinity()) return x;
  const double a = Abs(x);
  // Start from 2^(e/3) near the root, then Newton's steps, which converge from above.
  const int e = static_cast<int>((Engine::FloatBits::Of(a) >> 52) & 0x7ff) - 1023;
  const int third = (e >= 0 ? e : e - 2) / 3;
  double r = TwoTo(third + 1);
  for (int i = 0; i < 7; ++i) r = (2.0 * r + a / (r * r)) / 3.0;
  return WithSign(static_cast<float>(r), x);
}

float Hypot(float x, float y) {
  if (x == Infinity() || x == -Infinity() || y == Infinity() || y == -Infinity()) return Infinity();
  if (IsNaN(x) || IsNaN(y)) return NaN();
  const double dx = x, dy = y;
  return static_cast<float>(__builtin_sqrt(dx * dx + dy * dy));
}

}  // namespace Engine::Mathf
