/*
 * Copies settings from a parsed JSON document into variables that already hold their defaults.
 * Document fetches the JSON, a reader is built over it, and each typed method looks its key up
 * with Find, checks the value, then assigns it or reports through Bad. Assignment waits until the
 * whole value has passed.
 */
#include "kit/SettingReader.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "kit/InvariantNumber.h"

namespace Tavrel {

namespace {

bool InRange(const nlohmann::ordered_json& value, double low, double high, double& out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  // NaN compares false with both bounds, so without the isfinite test it would pass as in range.
  if (!std::isfinite(d) || d < low || d > high) return false;
  out = d;
  return true;
}

std::string Range(double low, double high) {
  return "from " + InvariantNumber::FormatFloat(static_cast<float>(low)) + " to " +
         InvariantNumber::FormatFloat(static_cast<float>(high));
}

}  // namespace

std::optional<nlohmann::ordered_json> SettingReader::Document(const char* resource) {
  if (!Engine::Resources::Exists(resource)) return std::nullopt;
  return Engine::Resources::LoadJson(resource);  // a syntax error is logged there
}

// The reader keeps a reference to the document, not a copy, so the document must outlive it.
SettingReader::SettingReader(const nlohmann::ordered_json& document, std::string_view source)
    : document(document), source(source), object(document.is_object()) {
  if (!object) Engine::Log::Error(this->source + ": not a JSON object; every setting keeps its default");
}

const nlohmann::ordered_json* SettingReader::Find(const char* key) const {
  // After the constructor's one error, keys of a non-object count as missing and add no more
  // messages.
  if (!object) return nullptr;
  auto it = document.find(key);
  return it == document.end() ? nullptr : &*it;
}

void SettingReader::Bad(const char* key, const std::string& expected) const {
  Engine::Log::Error(source + ": \"" + key + "\" is not " + expected + "; it keeps its default");
}

void SettingReader::Bool(const char* key, bool& value) const {
  const auto* v = Find(key);
  if (!v) return;
  if (v->is_boolean())
    value = v->get<bool>();
  else
    Bad(key, "true or false");
}

void SettingReader::Number(const char* key, float low, float high, float& value) const {
  const auto* v = Find(key);
  if (!v) return;
  double d = 0;
  if (InRange(*v, low, high, d))
    value = static_cast<float>(d);
  else
    Bad(key, "a number " + Range(low, high));
}

void SettingReader::Integer(const char* key, int low, int high, int& value) const {
  const auto* v = Find(key);
  if (!v) return;
  double d = 0;
  // 3.0 is taken as 3, while 3.5 differs from its floor 3 and is refused.
  if (InRange(*v, low, high, d) && d == std::floor(d))
    value = static_cast<int>(d);
  else
    Bad(key, "a whole number " + Range(low, high));
}

void SettingReader::Numbers(const char* key, int count, float low, float high, float* values) const {
  const auto* v = Find(key);
  if (!v) return;
  // Values go to scratch first: for count 3 and [1, 2, "x"] the third fails and the caller's array
  // is untouched. The scratch holds 4, so a larger count is refused before the loop.
  double read[4] = {};
  bool good = v->is_array() && static_cast<int>(v->size()) == count && count <= 4;
  for (int i = 0; good && i < count; ++i) good = InRange((*v)[static_cast<size_t>(i)], low, high, read[i]);
  if (!good) {
    Bad(key, std::to_string(count) + " numbers, each " + Range(low, high));
    return;
  }
  for (int i = 0; i < count; ++i) values[i] = static_cast<float>(read[i]);
}

void SettingReader::String(const char* key, const char* expected, const std::function<bool(const std::string&)>& accept,
                           std::string& value) const {
  const auto* v = Find(key);
  if (!v) return;
  // The kind is tested first because get<std::string> throws for a value that is not a string.
  if (v->is_string() && accept(v->get<std::string>()))
    value = v->get<std::string>();
  else
    Bad(key, expected);
}

}  // namespace Tavrel
