#include "kit/capture/HandCursorSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Tavrel::Capture {

namespace {

void Bad(std::string_view source, const char* key, const std::string& why) {
  Engine::Log::Error(std::string(source) + ": \"" + key + "\" " + why + "; it keeps its default");
}

bool Number(const nlohmann::ordered_json& value, float low, float high, float& out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  if (!std::isfinite(d) || d < low || d > high) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

HandCursorSettings HandCursorSettings::FromJson(const nlohmann::ordered_json& json, std::string_view source) {
  HandCursorSettings s;
  if (!json.is_object()) {
    Engine::Log::Error(std::string(source) + ": not a JSON object; the hand cursor keeps its defaults (off)");
    return s;
  }
  if (auto it = json.find("handCursor"); it != json.end()) {
    if (it->is_boolean())
      s.handCursor = it->get<bool>();
    else
      Bad(source, "handCursor", "is not true or false");
  }
  if (auto it = json.find("picture"); it != json.end()) {
    if (it->is_string() && !it->get<std::string>().empty() &&
        (it->get<std::string>() == DRAWN_HAND || Engine::Resources::IsValidPath(it->get<std::string>())))
      s.picture = it->get<std::string>();
    else
      Bad(source, "picture", "is not \"Hand\" or a resource path");
  }
  if (auto it = json.find("size"); it != json.end()) {
    float size = 0;
    if (Number(*it, MIN_SIZE, MAX_SIZE, size))
      s.size = size;
    else
      Bad(source, "size", "is not a number of reference pixels from 16 to 1920");
  }
  if (auto it = json.find("offset"); it != json.end()) {
    float x = 0, y = 0;
    if (it->is_array() && it->size() == 2 && Number((*it)[0], -MAX_OFFSET, MAX_OFFSET, x) &&
        Number((*it)[1], -MAX_OFFSET, MAX_OFFSET, y))
      s.offset = {x, y};
    else
      Bad(source, "offset", "is not two numbers [x, y] of reference pixels within 1920");
  }
  return s;
}

HandCursorSettings HandCursorSettings::Load() {
  if (!Engine::Resources::Exists(RESOURCE)) return {};
  const auto json = Engine::Resources::LoadJson(RESOURCE);  // a syntax error is logged there
  if (!json) return {};
  return FromJson(*json, RESOURCE);
}

}  // namespace Tavrel::Capture
