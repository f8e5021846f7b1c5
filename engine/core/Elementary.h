#pragma once
// The engine's own elementary functions of floats. Each gives the same bits on every host
// (desktop, headless, web): it uses only the operations that IEEE 754 rounds exactly (+, -, *,
// /, sqrt, conversions, integer arithmetic), evaluated in double and rounded to float once, so
// no C maths library takes part. The build turns off fused multiply-add contraction
// (-ffp-contract=off), which would change the bits from one compiler or machine to another.
// Results are within about half an ulp of the exact value (tools/check-maths measures it over
// every float); special values (NaN, infinities, signed zeros) follow the C functions of the
// same names. Angles are in radians.

namespace Engine::Mathf {

/// The version of these functions' results: raised with any change that changes a result's bits
/// (a replay stamped with another version is refused, engine/physics/MathsVersion.h).
inline constexpr int VERSION = 1;

float Sin(float x);
float Cos(float x);
float Tan(float x);
/// Arc sine, in [-pi/2, pi/2]; NaN outside [-1, 1].
float Asin(float x);
/// Arc cosine, in [0, pi]; NaN outside [-1, 1].
float Acos(float x);
/// Arc tangent, in [-pi/2, pi/2].
float Atan(float x);
/// Angle of the point (x, y) from +x, in [-pi, pi].
float Atan2(float y, float x);
float Exp(float x);
/// Natural logarithm; -inf at 0, NaN below.
float Log(float x);
float Log10(float x);
float Pow(float x, float y);
/// x - n * y for the integer n, truncated towards zero, that leaves |result| < |y|, with the
/// sign of x (exact).
float Fmod(float x, float y);
float Cbrt(float x);
/// sqrt(x * x + y * y) without overflow in between.
float Hypot(float x, float y);

}  // namespace Engine::Mathf
