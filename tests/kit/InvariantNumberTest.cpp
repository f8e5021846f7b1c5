/*
 * Pins down how numbers are read from text and written to it. Parsing gives an empty optional for
 * text that is malformed or out of range, and formatting gives the shortest text that parses to
 * the same float. The tables give chosen inputs with their results, and the round trip sends a
 * float through FormatFloat() and TryParseFloat() and compares the bits, so a change to either
 * side has to keep the two in step.
 */
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "kit/InvariantNumber.h"

namespace {

using Tavrel::InvariantNumber;

TEST(InvariantNumberTest, Integers) {
  // Blanks around the number and a leading plus are accepted, while a blank inside, a fraction or
  // a hex prefix is not. 2147483648 is one past the largest 32-bit value and reads as nothing
  // instead of wrapping to a negative number.
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {{"0", 0},
                                                                       {"-12", -12},
                                                                       {"+7", 7},
                                                                       {" 42\t", 42},
                                                                       {"2147483647", 2147483647},
                                                                       {"-2147483648", INT32_MIN},
                                                                       {"2147483648", std::nullopt},
                                                                       {"", std::nullopt},
                                                                       {"-", std::nullopt},
                                                                       {"1.0", std::nullopt},
                                                                       {"1 2", std::nullopt},
                                                                       {"0x10", std::nullopt},
                                                                       {"99999999999999999999", std::nullopt}};
  for (const auto& [text, value] : cases) EXPECT_EQ(InvariantNumber::TryParseInt(text), value) << text;
}

TEST(InvariantNumberTest, Floats) {
  // Either side of the point may be empty, but not both: ".5" and "3." read, "." does not. A comma
  // is refused, so "1,5" becomes neither 1.5 nor 15. 1e39 is well formed but lies above the
  // largest float, about 3.4e38.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"0.15", 0.15f},        {"-2.5", -2.5f},        {"1e3", 1000.0f},
      {"2.5E-1", 0.25f},      {".5", 0.5f},           {"3.", 3.0f},
      {" 0.1 ", 0.1f},        {"0.000001", 1e-6f},    {"123456789012345678901234", 1.2345679e23f},
      {"", std::nullopt},     {".", std::nullopt},    {"1,5", std::nullopt},
      {"1e", std::nullopt},   {"NaN", std::nullopt},  {"Infinity", std::nullopt},
      {"1e39", std::nullopt}, {"0x1p3", std::nullopt}};
  for (const auto& [text, value] : cases) {
    const auto parsed = InvariantNumber::TryParseFloat(text);
    // Stops the test here on a mismatch, because the next step dereferences the parsed value
    // wherever one is expected.
    ASSERT_EQ(parsed.has_value(), value.has_value()) << text;
    if (value) {
      EXPECT_FLOAT_EQ(*parsed, *value) << text;
    }
  }
  // Doubles are compared exactly, unlike the floats above, for which EXPECT_FLOAT_EQ tolerates a
  // few units in the last place.
  EXPECT_EQ(InvariantNumber::TryParseDouble("0.1"), 0.1);
  EXPECT_EQ(InvariantNumber::TryParseDouble("-0.3"), -0.3);
}

TEST(InvariantNumberTest, DoublesFarFromOneRoundCorrectly) {
  // Exponents beyond the exact powers of ten: the nearest double, as the compiler reads the same
  // literal, on every host (a power in long double was one ulp off for the first on x86).
  const std::pair<const char*, double> cases[] = {
      {"1234567890123456789e-88", 1234567890123456789e-88},
      {"1234567890123456789e-88", 1.234567890123456789e-70},
      {"9999999999999999999e280", 9999999999999999999e280},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"-2.2250738585072014e-308", -2.2250738585072014e-308},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"123456789012345678901234567890e-60", 123456789012345678901234567890e-60},
      {"0.000000000000000000000000000001", 1e-30},
  };
  // The comparison is between an optional and a plain double, so a text that fails to parse counts
  // as unequal and is reported.
  for (const auto& [text, value] : cases) EXPECT_EQ(InvariantNumber::TryParseDouble(text), value) << text;
  // Above the largest double, about 1.8e308, the result is empty rather than infinity.
  EXPECT_EQ(InvariantNumber::TryParseDouble("1e309"), std::nullopt);
}

TEST(InvariantNumberTest, FormatIsTheShortestThatReadsBack) {
  // Very large and very small values switch to an exponent with a sign and at least two digits, as
  // in "1.5E-07"; 123456.7 stays in plain notation. A whole number gets no decimal point.
  const std::pair<float, const char*> cases[] = {{0.1f, "0.1"},     {2.0f, "2"},          {0.0f, "0"},
                                                 {-0.25f, "-0.25"}, {100.0f, "100"},      {1.0f / 3.0f, "0.33333334"},
                                                 {1e20f, "1E+20"},  {1.5e-7f, "1.5E-07"}, {123456.7f, "123456.7"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(InvariantNumber::FormatFloat(value), text);
  // Includes a value near the negative end of the range and a denormal, 1e-40f, which has fewer
  // significant bits than a normal float.
  for (float v : {0.15f, 37.6f, 1e-7f, 123456.7f, -3.4e38f, 1e-40f})
    EXPECT_EQ(InvariantNumber::TryParseFloat(InvariantNumber::FormatFloat(v)), v);
}

// Every finite float reads back as itself, bit for bit: the ends of the range, the smallest
// normal numbers, denormals, both signs, and a spread of bit patterns in between.
TEST(InvariantNumberTest, EveryFiniteFloatReadsBackAsItself) {
  using Limits = std::numeric_limits<float>;
  std::vector<float> values = {Limits::max(),
                               std::nextafter(Limits::max(), 0.0f),
                               Limits::min(),
                               std::nextafter(Limits::min(), 0.0f),  // the largest denormal
                               std::nextafter(Limits::min(), 1.0f),
                               Limits::denorm_min(),
                               2 * Limits::denorm_min(),
                               0.0f,
                               1.0f,
                               std::nextafter(1.0f, 2.0f),
                               16777216.0f,
                               16777218.0f,
                               0.1f,
                               1e-45f,
                               9.99999944e-39f};
  // 0x7F800000 is the bit pattern of infinity, so the patterns below it are the finite floats
  // without a sign. The step is 522,622, which gives 4,094 samples spread evenly over the patterns
  // and so over the exponents.
  for (std::uint32_t bits = 0; bits < 0x7F800000u; bits += 0x7F800000u / 4093) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  for (const float v : std::vector<float>(values))
    for (const float signed_ : {v, -v}) {
      const std::string text = InvariantNumber::FormatFloat(signed_);
      const std::optional<float> back = InvariantNumber::TryParseFloat(text);
      ASSERT_TRUE(back.has_value()) << text;
      std::uint32_t want, got;
      // Compared as bits because 0.0f == -0.0f holds: a lost minus sign on zero would pass an
      // ordinary comparison.
      std::memcpy(&want, &signed_, sizeof want);
      std::memcpy(&got, &*back, sizeof got);
      EXPECT_EQ(got, want) << text;
    }
  EXPECT_EQ(InvariantNumber::FormatFloat(Limits::max()), "3.4028235E+38");
  // Past the largest float's rounding range, text reads as nothing rather than infinity.
  for (const char* text : {"3.40282357E+38", "-3.5E+38", "1E+39"})
    EXPECT_FALSE(InvariantNumber::TryParseFloat(text).has_value()) << text;
  // The limit is halfway between the largest float, about 3.40282347E+38, and the next power of
  // two, 3.40282367E+38. This text lies just below that midpoint and rounds down to the largest
  // float; 3.40282357E+38 above lies just past it.
  EXPECT_EQ(InvariantNumber::TryParseFloat("3.40282356E+38"), Limits::max());
}

}  // namespace
