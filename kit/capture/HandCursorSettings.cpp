/*
 * Builds the settings by starting from the defaults and letting SettingReader overwrite them field
 * by field; Load fetches the document and hands it to FromJson, or returns plain defaults.
 */
#include "kit/capture/HandCursorSettings.h"

#include "engine/resources/Resources.h"
#include "kit/SettingReader.h"

namespace Tavrel::Capture {

HandCursorSettings HandCursorSettings::FromJson(const nlohmann::ordered_json& json, std::string_view source) {
  HandCursorSettings s;
  const SettingReader read(json, source);
  read.Bool("handCursor", s.handCursor);
  read.String(
      "picture", "\"Hand\" or a resource path",
      [](const std::string& p) { return p == DRAWN_HAND || (!p.empty() && Engine::Resources::IsValidPath(p)); },
      s.picture);
  read.Number("size", MIN_SIZE, MAX_SIZE, s.size);
  // Seeded with the defaults, because the array is copied back whether or not the read changed it.
  float offset[2] = {s.offset.x, s.offset.y};
  read.Numbers("offset", 2, -MAX_OFFSET, MAX_OFFSET, offset);
  s.offset = {offset[0], offset[1]};
  return s;
}

HandCursorSettings HandCursorSettings::Load() {
  const auto json = SettingReader::Document(RESOURCE);
  return json ? FromJson(*json, RESOURCE) : HandCursorSettings{};
}

}  // namespace Tavrel::Capture
