#include "kit/InvariantNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Tavrel {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Powers of ten that a double holds exactly.
constexpr double EXACT_POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

std::optional<std::int32_t> InvariantNumber::TryParseInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // One past the maximum is let through because the sign comes later: "-2147483648" needs that
    // magnitude, while the same digits without a minus fail the range test below. Stopping here
    // also keeps the 64-bit value from overflowing on long input.
    if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<double> InvariantNumber::TryParseDouble(std::string_view text) {
  text = Trim(text);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Up to 19 significant digits are kept exactly in an integer; later ones only scale.
  std::uint64_t mantissa = 0;
  int significant = 0;
  int exponent = 0;
  int digits = 0;
  auto takeDigit = [&](char c, bool fraction) {
    ++digits;
    if (significant == 0 && c == '0') {
      if (fraction) --exponent;
      return;
    }
    if (significant < 19) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      ++significant;
      if (fraction) --exponent;
    } else if (!fraction) {
      ++exponent;
    }
  };
  while (i < text.size() && IsDigit(text[i])) takeDigit(text[i++], false);
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) takeDigit(text[i++], true);
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    if (i >= text.size() || !IsDigit(text[i])) return std::nullopt;
    int value = 0;
    while (i < text.size() && IsDigit(text[i])) {
      if (value < 100000) value = value * 10 + (text[i] - '0');
      ++i;
    }
    exponent += expNegative ? -value : value;
  }
  if (i != text.size()) return std::nullopt;

  double result = static_cast<double>(mantissa);
  if (mantissa != 0) {
    if (exponent > 400) return std::nullopt;
    if (exponent < -400) {
      result = 0;
    } else if (exponent >= 0 && exponent <= 22) {
      result *= EXACT_POWERS[exponent];
    } else if (exponent < 0 && exponent >= -22) {
      result /= EXACT_POWERS[-exponent];
    } else {
      // Rare in practice (very long or very large numbers): the C library's conversion of the
      // digits and the exponent alone, without a radix character (so no locale has a say), which
      // rounds correctly on every host, where a long double power would round differently on
      // each (80 bits on x86, 128 in WebAssembly).
      char digits[48];
      std::snprintf(digits, sizeof digits, "%llue%d", static_cast<unsigned long long>(mantissa), exponent);
      result = std::strtod(digits, nullptr);
    }
  }
  if (!std::isfinite(result)) return std::nullopt;
  return negative ? -result : result;
}

std::optional<float> InvariantNumber::TryParseFloat(std::string_view text) {
  const std::optional<double> value = TryParseDouble(text);
  if (!value) return std::nullopt;
  // Values from the largest float up to half its spacing above it round to the largest float
  // (the shortest text of the largest float, "3.40282347E+38", lies there); from that midpoint
  // on they round to infinity.
  constexpr double FLOAT_OVERFLOW = 0x1.ffffffp127;
  if (std::fabs(*value) >= FLOAT_OVERFLOW) return std::nullopt;
  return static_cast<float>(*value);
}

std::string InvariantNumber::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  // The fewest significant digits that read back as the same float, in scientific form
  // ("d.ddde+XX"); the C library writes the locale's decimal mark, so any mark is a point here.
  char buffer[64];
  // Nine significant digits are enough for any float, so the loop always leaves a usable text. A
  // short rounding can leave the float range, as "3.403e+38" does for the largest float; the parse
  // then gives nothing and the next precision is tried.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    for (char* p = buffer; *p; ++p)
      if (*p == ',') *p = '.';
    const std::optional<float> back = TryParseFloat(buffer);
    if (back && *back == value) break;
  }
  const std::string scientific = buffer;
  const size_t e = scientific.find('e');
  const bool negative = scientific[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (IsDigit(scientific[i])) digits += scientific[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(scientific.c_str() + e + 1);

  std::string out = negative ? "-" : "";
  // Plain notation covers exponents -5 to 14. With digits "12" and exponent -4 the result is
  // "0.00012"; "15" and 3 give "1500"; "12345" and 3 give "1234.5".
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<int>(digits.size()) <= exponent + 1) {
      out += digits + std::string(static_cast<size_t>(exponent + 1) - digits.size(), '0');
    } else {
      out +=
          digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
    }
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // Pads the exponent to at least two digits, as in "1E-06" or "1.5E+20".
    if (magnitude < 10) out += "0";
    out += std::to_string(magnitude);
  }
  return out;
}

}  // namespace Tavrel
