#include "kit/InvariantNumber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Tavrel::InvariantNumber;

TEST(InvariantNumberTest, Integers) {
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"0", 0},   {"-12", -12}, {"+7", 7},      {" 42\t", 42}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"1.0", std::nullopt},
      {"1 2", std::nullopt}, {"0x10", std::nullopt}, {"99999999999999999999", std::nullopt}};
  for (const auto& [text, value] : cases) EXPECT_EQ(InvariantNumber::TryParseInt(text), value) << text;
}

TEST(InvariantNumberTest, Floats) {
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"0.15", 0.15f}, {"-2.5", -2.5f}, {"1e3", 1000.0f}, {"2.5E-1", 0.25f}, {".5", 0.5f}, {"3.", 3.0f},
      {" 0.1 ", 0.1f}, {"0.000001", 1e-6f}, {"123456789012345678901234", 1.2345679e23f},
      {"", std::nullopt}, {".", std::nullopt}, {"1,5", std::nullopt}, {"1e", std::nullopt},
      {"NaN", std::nullopt}, {"Infinity", std::nullopt}, {"1e39", std::nullopt}, {"0x1p3", std::nullopt}};
  for (const auto& [text, value] : cases) {
    const auto parsed = InvariantNumber::TryParseFloat(text);
    ASSERT_EQ(parsed.has_value(), value.has_value()) << text;
    if (value) {
      EXPECT_FLOAT_EQ(*parsed, *value) << text;
    }
  }
  EXPECT_EQ(InvariantNumber::TryParseDouble("0.1"), 0.1);
  EXPECT_EQ(InvariantNumber::TryParseDouble("-0.3"), -0.3);
}

TEST(InvariantNumberTest, FormatIsTheShortestThatReadsBack) {
  const std::pair<float, const char*> cases[] = {{0.1f, "0.1"}, {2.0f, "2"},     {0.0f, "0"},
                                                 {-0.25f, "-0.25"}, {100.0f, "100"}, {1.0f / 3.0f, "0.33333334"},
                                                 {1e20f, "1E+20"}, {1.5e-7f, "1.5E-07"}, {123456.7f, "123456.7"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(InvariantNumber::FormatFloat(value), text);
  for (float v : {0.15f, 37.6f, 1e-7f, 123456.7f, -3.4e38f, 1e-40f})
    EXPECT_EQ(InvariantNumber::TryParseFloat(InvariantNumber::FormatFloat(v)), v);
}

}  // namespace
