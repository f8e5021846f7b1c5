#pragma once
// SettingReader: reads the keys of a settings document (a resource under assets/Settings/) one
// by one. A missing key leaves its value as it was; a value of the wrong kind or out of range is
// a logged error naming the document and the key ("Settings/Clouds: \"count\" is not ...; it
// keeps its default") and leaves the value as it was too, so one bad key never costs the others.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Tavrel {

class SettingReader {
 public:
  /// The document of a settings resource; nothing when there is none (no error: the caller's
  /// defaults stand) or when it is not JSON (an error logged, naming it).
  static std::optional<nlohmann::ordered_json> Document(const char* resource);

  /// `source` names the document in errors. A document that is not an object is a logged
  /// error and reads as empty (IsObject false).
  SettingReader(const nlohmann::ordered_json& document, std::string_view source);
  bool IsObject() const { return object; }

  void Bool(const char* key, bool& value) const;
  /// A finite number within [low, high].
  void Number(const char* key, float low, float high, float& value) const;
  /// A whole number within [low, high].
  void Integer(const char* key, int low, int high, int& value) const;
  /// An array of `count` numbers, each within [low, high].
  void Numbers(const char* key, int count, float low, float high, float* values) const;
  /// A string that `accept` takes; `expected` says what it should be in the error.
  void String(const char* key, const char* expected, const std::function<bool(const std::string&)>& accept,
              std::string& value) const;

 private:
  const nlohmann::ordered_json* Find(const char* key) const;
  void Bad(const char* key, const std::string& expected) const;
  const nlohmann::ordered_json& document;
  std::string source;
  bool object = false;
};

}  // namespace Tavrel
