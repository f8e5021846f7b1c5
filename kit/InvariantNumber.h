#pragma once
// Numbers in the invariant text form ("-12", "0.15", "2.5e-3"), read and written the same way on
// every host and under every locale (the C library's strtod and printf follow the locale, and
// the web toolchain has no floating-point from_chars). Used for remote values and save files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrel {

class InvariantNumber {
 public:
  /// An optional sign and decimal digits, with white space allowed around them; nothing when
  /// the text is anything else or the value lies outside the 32-bit range.
  static std::optional<std::int32_t> TryParseInt(std::string_view text);
  /// An optional sign, digits with an optional "." and fraction, an optional exponent
  /// ("e-3"), white space allowed around them. Nothing for other text, and for values that are
  /// not finite as a float (no "NaN", no "Infinity", no overflow).
  static std::optional<float> TryParseFloat(std::string_view text);
  /// The same as a double.
  static std::optional<double> TryParseDouble(std::string_view text);
  /// The shortest text that reads back as the same float: 0.1f gives "0.1", 2.0f gives "2".
  static std::string FormatFloat(float value);
};

}  // namespace Tavrel
