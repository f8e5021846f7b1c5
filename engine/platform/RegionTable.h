#pragma once
// RegionTable: the countries and territories of ISO 3166-1 by their two-letter code, with the
// three-letter code and the English name people use ("JP": "JPN", "Japan"; "KR": "KOR",
// "South Korea"). Application's region facts read it.
#include <string_view>

namespace Engine {

struct RegionEntry {
  /// Upper case: "JP".
  std::string_view twoLetterCode;
  /// Upper case: "JPN".
  std::string_view threeLetterCode;
  /// English, UTF-8: "Japan".
  std::string_view displayName;
};

class RegionTable {
 public:
  /// The entry of a two-letter code (either case), or nullptr for a code ISO 3166-1 does not
  /// assign.
  static const RegionEntry* Find(std::string_view twoLetterCode);
};

}  // namespace Engine
