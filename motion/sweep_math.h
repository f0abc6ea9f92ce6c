#pragma once

#include <bit>
#include <cstdint>
#include <numbers>

// Sine, cosine, arc tangent, exponential and logarithm written so that GCC
// vectorises a loop that calls them at any -march: no branch, no call, no table,
// only arithmetic, comparisons that become blends, and 64-bit integer shifts.
// Each keeps to about one unit in the last place over the range the sweep gives
// it (stated at each). Included by each build of the sweep's kernel: everything
// here has internal linkage, so that no build's instructions reach another's.
namespace mpcorb::sweep_math {
namespace {

constexpr double kPi = std::numbers::pi;

// x rounded to the nearest integer for |x| < 2^51: adding 1.5 x 2^52 leaves no
// fraction bits, and taking it away again is exact.
inline double RoundToInteger(double x) {
  constexpr double kShift = 6755399441055744.0;
  return (x + kShift) - kShift;
}

inline double Abs(double x) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & 0x7FFFFFFFFFFFFFFFULL);
}
inline double Min(double a, double b) { return a < b ? a : b; }
inline double Max(double a, double b) { return a > b ? a : b; }

struct SinCos {
  double sin, cos;
};

// sin x and cos x for |x| below some 1e6: x less the nearest multiple of pi/2
// (pi/2 in two parts, the first with 33 bits, so that the product with a small
// multiple is exact: fdlibm's split), then Taylor series to the 17th and 18th
// power on [-pi/4, pi/4], whose next terms lie below 1e-19.
inline SinCos SineCosine(double x) {
  constexpr double kPiOver2High = 1.57079632673412561417e+00;
  constexpr double kPiOver2Low = 6.07710050650619224932e-11;
  const double quadrant = RoundToInteger(x * (2 / kPi));
  const double r = (x - quadrant * kPiOver2High) - quadrant * kPiOver2Low;
  const double r2 = r * r;
  // 1/n! for the odd and even n.
  constexpr double s3 = -1.0 / 6, s5 = 1.0 / 120, s7 = -1.0 / 5040, s9 = 1.0 / 362880,
                   s11 = -1.0 / 39916800, s13 = 1.0 / 6227020800.0, s15 = -1.0 / 1307674368000.0,
                   s17 = 1.0 / 355687428096000.0;
  constexpr double c2 = -0.5, c4 = 1.0 / 24, c6 = -1.0 / 720, c8 = 1.0 / 40320,
                   c10 = -1.0 / 3628800, c12 = 1.0 / 479001600.0, c14 = -1.0 / 87178291200.0,
                   c16 = 1.0 / 20922789888000.0, c18 = -1.0 / 6402373705728000.0;
  const double sinR =
      r + r * r2 *
              (s3 +
               r2 * (s5 + r2 * (s7 + r2 * (s9 + r2 * (s11 + r2 * (s13 + r2 * (s15 + r2 * s17)))))));
  const double cosR =
      1 +
      r2 * (c2 +
            r2 * (c4 +
                  r2 * (c6 +
                        r2 * (c8 + r2 * (c10 + r2 * (c12 + r2 * (c14 + r2 * (c16 + r2 * c18))))))));
  // The quadrant modulo 4, as a double in {0, 1, 2, 3}.
  const double q4 = quadrant - 4 * RoundToInteger((quadrant - 1.5) * 0.25);
  const bool swap = q4 == 1 || q4 == 3;
  const double s = swap ? cosR : sinR;
  const double c = swap ? sinR : cosR;
  return {q4 >= 2 ? -s : s, (q4 == 1 || q4 == 2) ? -c : c};
}

// atan2(y, x) in [-pi, pi], 0 where both are 0. The ratio of the smaller to the
// larger magnitude, t in [0, 1], is moved to |u| <= tan(pi/16) about 0, pi/8 or
// pi/4 (u = (t - tan c) / (1 + t tan c)), where the series of atan to u^25
// leaves less than 1e-17; u is one quotient of the magnitudes themselves.
inline double ArcTangent2(double y, double x) {
  const double ax = Abs(x), ay = Abs(y);
  const double larger = Max(ax, ay), smaller = Min(ax, ay);
  constexpr double kTanPiOver16 = 0.198912367379658006911597622644676;
  constexpr double kTan3PiOver16 = 0.668178637919298919997757686523081;
  constexpr double kTanPiOver8 = 0.414213562373095048801688724209698;
  // Selections one after the other, which GCC turns into blends (nested ones
  // it does not).
  const bool middle = smaller > kTanPiOver16 * larger, high = smaller > kTan3PiOver16 * larger;
  double centreTan = middle ? kTanPiOver8 : 0.0;
  centreTan = high ? 1.0 : centreTan;
  double centre = middle ? kPi / 8 : 0.0;
  centre = high ? kPi / 4 : centre;
  const double denominator = larger + smaller * centreTan;
  const double u =
      larger > 0 ? (smaller - larger * centreTan) / (denominator > 0 ? denominator : 1.0) : 0.0;
  const double u2 = u * u;
  double series = 1.0 / 25;
  series = 1.0 / 23 - u2 * series;
  series = 1.0 / 21 - u2 * series;
  series = 1.0 / 19 - u2 * series;
  series = 1.0 / 17 - u2 * series;
  series = 1.0 / 15 - u2 * series;
  series = 1.0 / 13 - u2 * series;
  series = 1.0 / 11 - u2 * series;
  series = 1.0 / 9 - u2 * series;
  series = 1.0 / 7 - u2 * series;
  series = 1.0 / 5 - u2 * series;
  series = 1.0 / 3 - u2 * series;
  double angle = centre + (u - u * u2 * series);
  angle = ay > ax ? kPi / 2 - angle : angle;
  angle = x < 0 ? kPi - angle : angle;
  return y < 0 ? -angle : angle;
}

// The natural logarithm of a positive normal x: x = 2^k m with m in
// [sqrt(1/2), sqrt(2)), log m = 2 atanh s with s = (m - 1) / (m + 1), |s| < 0.172,
// by its series to s^23.
inline double Logarithm(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  // The exponent field as a double, through the mantissa of 2^52.
  double exponent =
      std::bit_cast<double>((bits >> 52) | 0x4330000000000000ULL) - 4503599627370496.0 - 1023;
  double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL);
  const bool above = m > std::numbers::sqrt2;
  m = above ? 0.5 * m : m;
  exponent = above ? exponent + 1 : exponent;
  const double s = (m - 1) / (m + 1);
  const double s2 = s * s;
  double series = 1.0 / 23;
  series = 1.0 / 21 + s2 * series;
  series = 1.0 / 19 + s2 * series;
  series = 1.0 / 17 + s2 * series;
  series = 1.0 / 15 + s2 * series;
  series = 1.0 / 13 + s2 * series;
  series = 1.0 / 11 + s2 * series;
  series = 1.0 / 9 + s2 * series;
  series = 1.0 / 7 + s2 * series;
  series = 1.0 / 5 + s2 * series;
  series = 1.0 / 3 + s2 * series;
  constexpr double kLn2High = 6.93147180369123816490e-01;  // fdlibm's split of ln 2
  constexpr double kLn2Low = 1.90821492927058770002e-10;
  return exponent * kLn2High + (2 * s + 2 * s * s2 * series + exponent * kLn2Low);
}

// e^x for x in [-700, 700] (beyond, clamped): x = k ln 2 + r, |r| <= ln 2 / 2,
// e^r by its Taylor series to r^13, 2^k put into the exponent field.
inline double Exponential(double x) {
  constexpr double kLn2High = 6.93147180369123816490e-01;
  constexpr double kLn2Low = 1.90821492927058770002e-10;
  x = Min(Max(x, -700.0), 700.0);
  const double k = RoundToInteger(x * (1 / std::numbers::ln2));
  const double r = (x - k * kLn2High) - k * kLn2Low;
  double series = 1.0 / 6227020800.0;  // 1/13!
  series = 1.0 / 479001600.0 + r * series;
  series = 1.0 / 39916800.0 + r * series;
  series = 1.0 / 3628800.0 + r * series;
  series = 1.0 / 362880.0 + r * series;
  series = 1.0 / 40320.0 + r * series;
  series = 1.0 / 5040.0 + r * series;
  series = 1.0 / 720.0 + r * series;
  series = 1.0 / 120.0 + r * series;
  series = 1.0 / 24.0 + r * series;
  series = 1.0 / 6.0 + r * series;
  series = 0.5 + r * series;
  series = 1.0 + r * series;
  series = 1.0 + r * series;
  // k + 1023 in the low bits of a double of 2^52 + 2^51, shifted into the exponent.
  const std::uint64_t biased =
      std::bit_cast<std::uint64_t>(k + 1023 + 6755399441055744.0) & 0x7FFULL;
  return series * std::bit_cast<double>(biased << 52);
}

inline double SquareRoot(double x) { return __builtin_sqrt(x); }

// The same in single precision, to some two units in the last place (1e-7
// relative), for figures that need no more, such as a magnitude: shorter
// series, and twice the lanes of a vector.
inline float RoundToInteger(float x) {
  constexpr float kShift = 12582912.0f;  // 1.5 x 2^23, for |x| < 2^22
  return (x + kShift) - kShift;
}

// The natural logarithm of a positive normal x, as Logarithm, the series to s^9.
inline float Logarithm(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  float exponent = static_cast<float>(static_cast<std::int32_t>(bits >> 23) - 127);
  float m = std::bit_cast<float>((bits & 0x007FFFFFu) | 0x3F800000u);
  const bool above = m > static_cast<float>(std::numbers::sqrt2);
  m = above ? 0.5f * m : m;
  exponent = above ? exponent + 1 : exponent;
  const float s = (m - 1) / (m + 1);
  const float s2 = s * s;
  const float series = 1.0f / 3 + s2 * (1.0f / 5 + s2 * (1.0f / 7 + s2 * (1.0f / 9)));
  constexpr float kLn2High = 0.693359375f;  // Cephes' split of ln 2
  constexpr float kLn2Low = -2.12194440e-4f;
  return exponent * kLn2High + (2 * s + 2 * s * s2 * series + exponent * kLn2Low);
}

// e^x for x in [-87, 88] (beyond, clamped), as Exponential, e^r by Cephes'
// polynomial of degree 7.
inline float Exponential(float x) {
  constexpr float kLn2High = 0.693359375f;
  constexpr float kLn2Low = -2.12194440e-4f;
  x = x < -87.0f ? -87.0f : (x > 88.0f ? 88.0f : x);
  const float k = RoundToInteger(x * static_cast<float>(1 / std::numbers::ln2));
  const float r = (x - k * kLn2High) - k * kLn2Low;
  float series = 1.9875691500e-4f;
  series = 1.3981999507e-3f + r * series;
  series = 8.3334519073e-3f + r * series;
  series = 4.1665795894e-2f + r * series;
  series = 1.6666665459e-1f + r * series;
  series = 5.0000001201e-1f + r * series;
  const float power = series * r * r + r + 1;
  // k + 127 in the low bits of a float of 1.5 x 2^23, shifted into the exponent.
  const std::uint32_t biased = std::bit_cast<std::uint32_t>(k + 127 + 12582912.0f) & 0xFFu;
  return power * std::bit_cast<float>(biased << 23);
}

}  // namespace
}  // namespace mpcorb::sweep_math
