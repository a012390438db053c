#include "platform/core/DetMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// The whole build compiles with -ffp-contract=off, so every expression below
// rounds exactly where it is written; the fused multiply-adds the x86-64 library
// does take are spelled out with std::fma, which rounds once on every CPU (an
// instruction on arm64 and x86-64, an exact routine where the CPU has none).

namespace platform::DetMath {
namespace {

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
float FromBits(uint32_t u) { return std::bit_cast<float>(u); }
int32_t SignedBits(float f) { return std::bit_cast<int32_t>(f); }

// ---- sine and cosine -------------------------------------------------------
// The library's float sine and cosine work in double: one multiply-subtract of
// pi/2 reduces arguments below 120, a fixed-point product with 4/pi larger ones,
// then short polynomials. x86-64 runs the build of them made for CPUs with
// fused multiply-add (every x86-64 CPU of the last decade), so the sums fuse.

struct SinCosTable {
  double sign[4];
  double hpiInv;  // 2/pi scaled by 2^24: the quadrant lands in bits 24..31
  double hpi;
  double c0, c1, c2, c3, c4;  // cosine polynomial (negated in the second table)
  double s1, s2, s3;          // sine polynomial
};

constexpr SinCosTable kSinCos[2] = {
    {{1.0, -1.0, -1.0, 1.0}, 0x1.45F306DC9C883p+23, 0x1.921FB54442D18p0, 0x1p0, -0x1.ffffffd0c621cp-2,
     0x1.55553e1068f19p-5, -0x1.6c087e89a359dp-10, 0x1.99343027bf8c3p-16, -0x1.555545995a603p-3,
     0x1.1107605230bc4p-7, -0x1.994eb3774cf24p-13},
    {{1.0, -1.0, -1.0, 1.0}, 0x1.45F306DC9C883p+23, 0x1.921FB54442D18p0, -0x1p0, 0x1.ffffffd0c621cp-2,
     -0x1.55553e1068f19p-5, 0x1.6c087e89a359dp-10, -0x1.99343027bf8c3p-16, -0x1.555545995a603p-3,
     0x1.1107605230bc4p-7, -0x1.994eb3774cf24p-13},
};

// 4/pi to 192 bits; each entry adds 8 bits so that any 96-bit window is three words.
constexpr uint32_t kInvPio4[24] = {
    0xa2,       0xa2f9,     0xa2f983,   0xa2f9836e, 0xf9836e4e, 0x836e4e44, 0x6e4e4415, 0x4e441529,
    0x441529fc, 0x1529fc27, 0x29fc2757, 0xfc2757d1, 0x2757d1f5, 0x57d1f534, 0xd1f534dd, 0xf534ddc0,
    0x34ddc0db, 0xddc0db62, 0xc0db6295, 0xdb629599, 0x6295993c, 0x95993c43, 0x993c4390, 0x3c439041};

constexpr double kPi63 = 0x1.921FB54442D18p-62;  // 2 pi / 2^64
constexpr float kPio4 = 0x1.921FB6p-1f;

uint32_t AbsTop12(float x) { return (Bits(x) >> 20) & 0x7ff; }

// x reduced into [-pi/4, pi/4] and its quadrant, for |x| below 120.
double ReduceFast(double x, const SinCosTable& t, int& n) {
  const double r = x * t.hpiInv;
  n = (static_cast<int32_t>(r) + 0x800000) >> 24;
  return std::fma(-static_cast<double>(n), t.hpi, x);
}

// The same for any larger finite float, by an exact 32x96-bit product with 4/pi.
double ReduceLarge(uint32_t xi, int& n) {
  const uint32_t* arr = &kInvPio4[(xi >> 26) & 15];
  const int shift = (xi >> 23) & 7;
  xi = (xi & 0xffffff) | 0x800000;
  xi <<= shift;
  uint64_t res0 = static_cast<uint64_t>(static_cast<uint32_t>(xi * arr[0]));
  const uint64_t res1 = static_cast<uint64_t>(xi) * arr[4];
  const uint64_t res2 = static_cast<uint64_t>(xi) * arr[8];
  res0 = (res2 >> 32) | (res0 << 32);
  res0 += res1;
  const uint64_t q = (res0 + (1ULL << 61)) >> 62;
  res0 -= q << 62;
  n = static_cast<int>(q);
  return static_cast<double>(static_cast<int64_t>(res0)) * kPi63;
}

// Sine (even n) or cosine (odd n) of the reduced x, x2 = x * x.
float SinCosPoly(double x, double x2, const SinCosTable& t, int n) {
  if ((n & 1) == 0) {
    const double x3 = x * x2;
    const double s1 = std::fma(x2, t.s3, t.s2);
    const double x7 = x3 * x2;
    const double s = std::fma(x3, t.s1, x);
    return static_cast<float>(std::fma(x7, s1, s));
  }
  const double x4 = x2 * x2;
  const double c2 = std::fma(x2, t.c4, t.c3);
  const double c1 = std::fma(x2, t.c1, t.c0);
  const double x6 = x4 * x2;
  const double c = std::fma(x4, t.c2, c1);
  return static_cast<float>(std::fma(x6, c2, c));
}

// cosine: offset 1 (the quadrant shifted by one), sine: 0.
float SinOrCos(float y, int offset) {
  double x = y;
  int n;
  const SinCosTable* t = &kSinCos[0];
  if (AbsTop12(y) < AbsTop12(kPio4)) {
    if (AbsTop12(y) < AbsTop12(0x1p-12f)) return offset ? 1.0f : y;
    return SinCosPoly(x, x * x, *t, offset);
  }
  if (AbsTop12(y) < AbsTop12(120.0f)) {
    x = ReduceFast(x, *t, n);
    const double s = t->sign[n & 3];
    if (n & 2) t = &kSinCos[1];
    return SinCosPoly(x * s, x * x, *t, n ^ offset);
  }
  if (AbsTop12(y) < AbsTop12(std::numeric_limits<float>::infinity())) {
    const uint32_t xi = Bits(y);
    const int sign = static_cast<int>(xi >> 31);
    x = ReduceLarge(xi, n);
    const double s = t->sign[(n + sign) & 3];
    if ((n + sign) & 2) t = &kSinCos[1];
    return SinCosPoly(x * s, x * x, *t, n ^ offset);
  }
  return (y - y) / (y - y);  // NaN for infinities, NaN stays NaN
}

// ---- arc tangent -----------------------------------------------------------
// The library's float atan and atan2 are the classic float code, on x86-64 built
// without fused multiply-adds: every operation rounds on its own, as here.

constexpr float kAtanHi[] = {4.6364760399e-01f, 7.8539812565e-01f, 9.8279368877e-01f, 1.5707962513e+00f};
constexpr float kAtanLo[] = {5.0121582440e-09f, 3.7748947079e-08f, 3.4473217170e-08f, 7.5497894159e-08f};
constexpr float kAT[] = {3.3333334327e-01f,  -2.0000000298e-01f, 1.4285714924e-01f, -1.1111110449e-01f,
                         9.0908870101e-02f,  -7.6918758452e-02f, 6.6610731184e-02f, -5.8335702866e-02f,
                         4.9768779427e-02f,  -3.6531571299e-02f, 1.6285819933e-02f};

float Atan(float x) {
  const int32_t hx = SignedBits(x);
  const int32_t ix = hx & 0x7fffffff;
  int id;
  if (ix >= 0x4c000000) {  // |x| >= 2^25
    if (ix > 0x7f800000) return x + x;  // NaN
    return hx > 0 ? kAtanHi[3] + kAtanLo[3] : -kAtanHi[3] - kAtanLo[3];
  }
  if (ix < 0x3ee00000) {  // |x| < 0.4375
    if (ix < 0x31000000) return x;  // |x| < 2^-29
    id = -1;
  } else {
    x = std::fabs(x);
    if (ix < 0x3f980000) {  // |x| < 1.1875
      if (ix < 0x3f300000) {  // 7/16 <= |x| < 11/16
        id = 0;
        x = (2.0f * x - 1.0f) / (2.0f + x);
      } else {  // 11/16 <= |x| < 19/16
        id = 1;
        x = (x - 1.0f) / (x + 1.0f);
      }
    } else if (ix < 0x401c0000) {  // |x| < 2.4375
      id = 2;
      x = (x - 1.5f) / (1.0f + 1.5f * x);
    } else {  // 2.4375 <= |x| < 2^25
      id = 3;
      x = -1.0f / x;
    }
  }
  const float z = x * x;
  const float w = z * z;
  // The sum over aT[i] z^(i+1), split into odd and even terms.
  const float s1 = z * (kAT[0] + w * (kAT[2] + w * (kAT[4] + w * (kAT[6] + w * (kAT[8] + w * kAT[10])))));
  const float s2 = w * (kAT[1] + w * (kAT[3] + w * (kAT[5] + w * (kAT[7] + w * kAT[9]))));
  if (id < 0) return x - x * (s1 + s2);
  const float r = kAtanHi[id] - ((x * (s1 + s2) - kAtanLo[id]) - x);
  return hx < 0 ? -r : r;
}

}  // namespace

float Sin(float x) { return SinOrCos(x, 0); }
float Cos(float x) { return SinOrCos(x, 1); }

float Atan2(float y, float x) {
  constexpr float tiny = 1.0e-30f;
  constexpr float piO4 = 7.8539818525e-01f;
  constexpr float piO2 = 1.5707963705e+00f;
  constexpr float pi = 3.1415927410e+00f;
  constexpr float piLo = -8.7422776573e-08f;
  const int32_t hx = SignedBits(x), ix = hx & 0x7fffffff;
  const int32_t hy = SignedBits(y), iy = hy & 0x7fffffff;
  if (ix > 0x7f800000 || iy > 0x7f800000) return x + y;  // NaN
  if (hx == 0x3f800000) return Atan(y);                   // x = 1
  const int m = ((hy >> 31) & 1) | ((hx >> 30) & 2);     // 2 * sign(x) + sign(y)
  if (iy == 0) {
    switch (m) {
      case 0:
      case 1: return y;             // atan(+-0, +anything) = +-0
      case 2: return pi + tiny;     // atan(+0, -anything) = pi
      default: return -pi - tiny;   // atan(-0, -anything) = -pi
    }
  }
  if (ix == 0) return hy < 0 ? -piO2 - tiny : piO2 + tiny;
  if (ix == 0x7f800000) {
    if (iy == 0x7f800000) {
      switch (m) {
        case 0: return piO4 + tiny;
        case 1: return -piO4 - tiny;
        case 2: return 3.0f * piO4 + tiny;
        default: return -3.0f * piO4 - tiny;
      }
    }
    switch (m) {
      case 0: return 0.0f;
      case 1: return -0.0f;
      case 2: return pi + tiny;
      default: return -pi - tiny;
    }
  }
  if (iy == 0x7f800000) return hy < 0 ? -piO2 - tiny : piO2 + tiny;
  const int32_t k = (iy - ix) >> 23;
  float z;
  if (k > 60) {
    z = piO2 + 0.5f * piLo;  // |y/x| > 2^60
  } else if (hx < 0 && k < -60) {
    z = 0.0f;  // |y|/x < -2^60
  } else {
    z = Atan(std::fabs(y / x));
  }
  switch (m) {
    case 0: return z;
    case 1: return FromBits(Bits(z) ^ 0x80000000u);
    case 2: return pi - (z - piLo);
    default: return (z - piLo) - pi;
  }
}

double Acos(double x) {
  constexpr double pi = 3.14159265358979311600e+00;
  constexpr double pio2Hi = 1.57079632679489655800e+00;
  constexpr double pio2Lo = 6.12323399573676603587e-17;
  constexpr double pS0 = 1.66666666666666657415e-01, pS1 = -3.25565818622400915405e-01,
                   pS2 = 2.01212532134862925881e-01, pS3 = -4.00555345006794114027e-02,
                   pS4 = 7.91534994289814532176e-04, pS5 = 3.47933107596021167570e-05;
  constexpr double qS1 = -2.40339491173441421878e+00, qS2 = 2.02094576023350569471e+00,
                   qS3 = -6.88283971605453293030e-01, qS4 = 7.70381505559019352791e-02;
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const auto hx = static_cast<int32_t>(bits >> 32);
  const int32_t ix = hx & 0x7fffffff;
  const auto lx = static_cast<uint32_t>(bits);
  if (ix >= 0x3ff00000) {  // |x| >= 1
    if (((ix - 0x3ff00000) | static_cast<int32_t>(lx)) == 0) return hx > 0 ? 0.0 : pi + 2.0 * pio2Lo;
    return (x - x) / (x - x);  // |x| > 1, or NaN
  }
  auto r = [&](double z) {
    const double p = z * (pS0 + z * (pS1 + z * (pS2 + z * (pS3 + z * (pS4 + z * pS5)))));
    const double q = 1.0 + z * (qS1 + z * (qS2 + z * (qS3 + z * qS4)));
    return p / q;
  };
  if (ix < 0x3fe00000) {  // |x| < 0.5
    if (ix <= 0x3c600000) return pio2Hi + pio2Lo;  // |x| <= 2^-57
    return pio2Hi - (x - (pio2Lo - x * r(x * x)));
  }
  if (hx < 0) {  // x < -0.5
    const double z = (1.0 + x) * 0.5;
    const double s = std::sqrt(z);
    const double w = r(z) * s - pio2Lo;
    return pi - 2.0 * (s + w);
  }
  // x > 0.5: the square root split into a short head and its exact rest.
  const double z = (1.0 - x) * 0.5;
  const double s = std::sqrt(z);
  const double df = std::bit_cast<double>(std::bit_cast<uint64_t>(s) & 0xffffffff00000000ull);
  const double c = (z - df * df) / (s + df);
  const double w = r(z) * s + c;
  return 2.0 * (df + w);
}

}  // namespace platform::DetMath
