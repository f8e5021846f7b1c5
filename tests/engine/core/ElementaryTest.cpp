// The engine's elementary functions give the same bits on every host: a fixed table of inputs
// (special values, subnormals, huge arguments, the angles of the game's rotations) against
// results computed in double precision and rounded, and the special cases of the C functions.
// The web build runs this program under Node, so both hosts are held to the same bits.
// bench/maths/CheckMaths.cpp prints the table's rows (check_maths --table) and compares every
// float.
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/FloatBits.h"
#include "engine/core/Math.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
namespace Mathf = Engine::Mathf;

// Takes a name and returns a pointer to a function from float to float. An unknown name gives null
// and the table test calls the result directly, so a function new to the table needs a line here
// too.
float (*Unary(const char* name))(float) {
  // Copied to a string so that == compares the text and not the addresses.
  const std::string n = name;
  if (n == "sin") return Mathf::Sin;
  if (n == "cos") return Mathf::Cos;
  if (n == "tan") return Mathf::Tan;
  if (n == "asin") return Mathf::Asin;
  if (n == "acos") return Mathf::Acos;
  if (n == "atan") return Mathf::Atan;
  if (n == "exp") return Mathf::Exp;
  if (n == "log") return Mathf::Log;
  if (n == "log10") return Mathf::Log10;
  if (n == "cbrt") return Mathf::Cbrt;
  return nullptr;
}
// The counterpart for two arguments, with the same rule for names new to the table.
float (*Binary(const char* name))(float, float) {
  const std::string n = name;
  if (n == "pow") return Mathf::Pow;
  if (n == "atan2") return Mathf::Atan2;
  if (n == "fmod") return Mathf::Fmod;
  if (n == "hypot") return Mathf::Hypot;
  return nullptr;
}

// Same result: the same bits, or both NaN (a NaN's sign and payload are not kept).
::testing::AssertionResult Same(float ours, uint32_t expected) {
  const float e = Engine::FloatBits::ToFloat(expected);
  // Comparing bits is stricter than == on floats: it tells -0 from 0, which == calls equal, and
  // the NaN test comes first because NaN never equals itself.
  if ((std::isnan(ours) && std::isnan(e)) || Engine::FloatBits::Of(ours) == expected)
    return ::testing::AssertionSuccess();
  std::ostringstream text;
  // Hexadecimal floats show the exact value, and the bits beside them reveal a difference in the
  // last place that a decimal print could round away.
  text << std::hexfloat << ours << " (0x" << std::hex << Engine::FloatBits::Of(ours) << "), expected " << e << " (0x"
       << expected << ")";
  return ::testing::AssertionFailure() << text.str();
}

// Inputs and results are stored as bits, so subnormals, -0 and NaN reach the test exactly, with no
// decimal conversion between. Both row types must stand before the table's include, which uses
// them.
struct UnaryRow {
  const char* function;
  uint32_t x, expected;
};
// x is the first argument and y the second, as the call below passes them. For atan2 the first
// argument is therefore the ordinate.
struct BinaryRow {
  const char* function;
  uint32_t x, y, expected;
};

#include "tests/engine/core/ElementaryTable.inc"

TEST(Elementary, FixedTableMatchesTheDoubleResultsRounded) {
  for (const UnaryRow& row : UNARY_ROWS) {
    const float x = Engine::FloatBits::ToFloat(row.x);
    // A mismatch in one row is reported with its function and exact input, and the remaining rows
    // are still checked.
    EXPECT_TRUE(Same(Unary(row.function)(x), row.expected)) << row.function << "(" << std::hexfloat << x << ")";
  }
  for (const BinaryRow& row : BINARY_ROWS) {
    const float x = Engine::FloatBits::ToFloat(row.x), y = Engine::FloatBits::ToFloat(row.y);
    EXPECT_TRUE(Same(Binary(row.function)(x, y), row.expected))
        << row.function << "(" << std::hexfloat << x << ", " << y << ")";
  }
}

// The special cases that the C functions define and a double result rounded cannot show.
TEST(Elementary, SpecialValuesFollowTheCFunctions) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // The floats nearest to pi and to its half; as results are compared bit for bit, these digits
  // must round to exactly those floats.
  const float pi = 3.14159274f, halfPi = 1.57079637f;
  struct Case {
    const char* what;
    float result, expected;
  };
  // Some rows sit just past a limit: e^89 is about 4.5e38, above the largest float of 3.4e38, and
  // e^-104 is about 6.8e-46, less than half the smallest subnormal, so it rounds to 0. The
  // exponent 2^24 + 2 is even and exact as a float, so the negative base must give the same bits
  // as the positive one. The large fmod takes its expected value from double precision, where both
  // floats are exact.
  const Case cases[] = {
      {"sin(inf)", Mathf::Sin(inf), nan},
      {"cos(-inf)", Mathf::Cos(-inf), nan},
      {"tan(nan)", Mathf::Tan(nan), nan},
      {"asin(1.5)", Mathf::Asin(1.5f), nan},
      {"acos(-1)", Mathf::Acos(-1.0f), pi},
      {"acos(1)", Mathf::Acos(1.0f), 0.0f},
      {"atan(-inf)", Mathf::Atan(-inf), -halfPi},
      {"exp(-inf)", Mathf::Exp(-inf), 0.0f},
      {"exp(inf)", Mathf::Exp(inf), inf},
      {"exp(89)", Mathf::Exp(89.0f), inf},
      {"exp(-104)", Mathf::Exp(-104.0f), 0.0f},
      {"log(0)", Mathf::Log(0.0f), -inf},
      {"log(-0)", Mathf::Log(-0.0f), -inf},
      {"log(-1)", Mathf::Log(-1.0f), nan},
      {"log(inf)", Mathf::Log(inf), inf},
      {"log10(1000)", Mathf::Log10(1000.0f), 3.0f},
      {"cbrt(-8)", Mathf::Cbrt(-8.0f), -2.0f},
      {"cbrt(-inf)", Mathf::Cbrt(-inf), -inf},
      {"pow(nan, 0)", Mathf::Pow(nan, 0.0f), 1.0f},
      {"pow(1, nan)", Mathf::Pow(1.0f, nan), 1.0f},
      {"pow(-2, 0.5)", Mathf::Pow(-2.0f, 0.5f), nan},
      {"pow(-2, 3)", Mathf::Pow(-2.0f, 3.0f), -8.0f},
      {"pow(-0, -3)", Mathf::Pow(-0.0f, -3.0f), -inf},
      {"pow(-0, -2)", Mathf::Pow(-0.0f, -2.0f), inf},
      {"pow(-0, 3)", Mathf::Pow(-0.0f, 3.0f), -0.0f},
      {"pow(-0, 0.5)", Mathf::Pow(-0.0f, 0.5f), 0.0f},
      {"pow(-1, inf)", Mathf::Pow(-1.0f, inf), 1.0f},
      {"pow(0.5, -inf)", Mathf::Pow(0.5f, -inf), inf},
      {"pow(2, -inf)", Mathf::Pow(2.0f, -inf), 0.0f},
      {"pow(-inf, -3)", Mathf::Pow(-inf, -3.0f), -0.0f},
      {"pow(-inf, 2)", Mathf::Pow(-inf, 2.0f), inf},
      {"pow(2, 128)", Mathf::Pow(2.0f, 128.0f), inf},
      {"pow(-1.0000001, 2^24 + 2)", Mathf::Pow(-1.0000001f, 16777218.0f), Mathf::Pow(1.0000001f, 16777218.0f)},
      {"atan2(0, -0)", Mathf::Atan2(0.0f, -0.0f), pi},
      {"atan2(-0, -1)", Mathf::Atan2(-0.0f, -1.0f), -pi},
      {"atan2(-0, 0)", Mathf::Atan2(-0.0f, 0.0f), -0.0f},
      {"atan2(1, 0)", Mathf::Atan2(1.0f, 0.0f), halfPi},
      {"atan2(inf, -inf)", Mathf::Atan2(inf, -inf), 2.3561945f},
      {"atan2(-inf, inf)", Mathf::Atan2(-inf, inf), -0.785398185f},
      {"atan2(1, -inf)", Mathf::Atan2(1.0f, -inf), pi},
      {"atan2(nan, 1)", Mathf::Atan2(nan, 1.0f), nan},
      {"fmod(5, 0)", Mathf::Fmod(5.0f, 0.0f), nan},
      {"fmod(inf, 2)", Mathf::Fmod(inf, 2.0f), nan},
      {"fmod(5, inf)", Mathf::Fmod(5.0f, inf), 5.0f},
      {"fmod(-0, 3)", Mathf::Fmod(-0.0f, 3.0f), -0.0f},
      {"fmod(-6, 3)", Mathf::Fmod(-6.0f, 3.0f), -0.0f},
      {"fmod(3e38, 1.1e-38)", Mathf::Fmod(3e38f, 1.1e-38f),
       static_cast<float>(std::fmod(double(3e38f), double(1.1e-38f)))},
      {"hypot(inf, nan)", Mathf::Hypot(inf, nan), inf},
      {"hypot(nan, 1)", Mathf::Hypot(nan, 1.0f), nan},
  };
  // The expected value goes through its bits too, so a row that expects -0.0 fails on +0.0.
  for (const Case& c : cases) EXPECT_TRUE(Same(c.result, Engine::FloatBits::Of(c.expected))) << c.what;
}

// The rotation helpers built on them agree with the textbook formulas (here glm's).
TEST(Elementary, RotationHelpersAgreeWithTheFormulas) {
  // Three main axes and one oblique one, normalised because glm::angleAxis needs a unit axis.
  const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, glm::normalize(Vector3(1, -2, 0.5f))};
  for (const Vector3& axis : axes) {
    // Includes zero, a negative angle and 7.0, which is more than a full turn of about 6.283.
    for (float radians : {0.0f, 0.3f, -1.2f, 3.0f, 7.0f}) {
      SCOPED_TRACE(testing::Message() << radians << " about " << axis.x << "," << axis.y << "," << axis.z);
      const Quaternion q = Engine::AngleAxisRadians(radians, axis), g = glm::angleAxis(radians, axis);
      // The length of the difference of all four components. It also catches a flipped sign,
      // although q and -q are the same rotation.
      EXPECT_NEAR(glm::length(glm::vec4(q.x - g.x, q.y - g.y, q.z - g.z, q.w - g.w)), 0, 1e-6f);
      const Engine::Matrix4 base = glm::translate(Engine::Matrix4(1), Vector3(1, 2, 3));
      // Our Rotate gets the axis at twice its length and glm the unit axis: equal results show
      // that the length of the axis does not matter.
      const Engine::Matrix4 m = Engine::Rotate(base, radians, axis * 2.0f), gm = glm::rotate(base, radians, axis);
      // glm matrices are indexed by column, so each difference is a column vector.
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(glm::length(m[c] - gm[c]), 0, 1e-5f) << "column " << c;
    }
  }
  const Quaternion a = Engine::AngleAxis(10, {0, 1, 0}), b = Engine::AngleAxis(170, {1, 1, 0});
  // Both ends are included, where the result must be a and b themselves.
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
    SCOPED_TRACE(t);
    const Quaternion s = Engine::Slerp(a, b, t), g = glm::slerp(a, b, t);
    EXPECT_NEAR(glm::length(glm::vec4(s.x - g.x, s.y - g.y, s.z - g.z, s.w - g.w)), 0, 1e-6f);
  }
  // The shorter arc: b and -b are the same rotation.
  const Quaternion s = Engine::Slerp(a, -b, 0.5f), g = Engine::Slerp(a, b, 0.5f);
  // The absolute value, because s and g may come out with opposite signs and still be the same
  // rotation; a dot product of 1 or -1 between unit quaternions means just that.
  EXPECT_NEAR(std::fabs(glm::dot(s, g)), 1, 1e-6f);
  // Nearly equal rotations interpolate without dividing by a vanishing sine.
  const Quaternion near = Engine::Slerp(a, Engine::AngleAxis(10.00001f, {0, 1, 0}), 0.5f);
  // A division by zero would make the length NaN or infinite, and neither passes EXPECT_NEAR. The
  // two angles differ by 0.00001 degrees, still enough to be different floats.
  EXPECT_NEAR(glm::length(near), 1, 1e-5f);
  const Engine::Matrix4 p = Engine::Perspective(1.0f, 0.46f, 0.3f, 500),
                        gp = glm::perspective(1.0f, 0.46f, 0.3f, 500.0f);
  // Comparing whole columns covers the depth terms from the near and far planes as well as the two
  // scale factors.
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(glm::length(p[c] - gp[c]), 0, 1e-5f) << "column " << c;
}

}  // namespace
