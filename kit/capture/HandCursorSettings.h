#pragma once
// HandCursorSettings: the hand cursor of promotional videos (HandCursor), read from the
// resource "Settings/Capture" (assets/Settings/Capture.json):
//   {
//     "handCursor": false,     on or off (off by default)
//     "picture": "Hand",       "Hand": the code-drawn glove; else the resource path of a picture
//     "size": 240,             the picture's height in reference pixels (1080 x 1920 screen)
//     "offset": [0, 0]         the picture's tip from the touch point, reference pixels (+y up)
//   }
// Every key is optional; a missing key keeps its default. A value of the wrong kind or out of
// range is a logged error naming the file and the key, and that key keeps its default. A missing
// file is no error (the defaults: no cursor); a file that is not a JSON object is a logged error,
// and the defaults.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Tavrel::Capture {

struct HandCursorSettings {
  static constexpr const char* RESOURCE = "Settings/Capture";
  /// The picture name of the code-drawn glove.
  static constexpr const char* DRAWN_HAND = "Hand";
  static constexpr float MIN_SIZE = 16.0f;
  static constexpr float MAX_SIZE = 1920.0f;
  static constexpr float MAX_OFFSET = 1920.0f;

  bool handCursor = false;
  std::string picture = DRAWN_HAND;
  float size = 240.0f;
  Engine::Vector2 offset{0, 0};

  /// The settings of a parsed document; `source` names it in errors.
  static HandCursorSettings FromJson(const nlohmann::ordered_json& json, std::string_view source);
  /// The settings resource (RESOURCE), or the defaults.
  static HandCursorSettings Load();
};

}  // namespace Tavrel::Capture
