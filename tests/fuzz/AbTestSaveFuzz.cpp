// The A/B test group's save file and the option strings of remote configuration: any bytes give
// a group or the defaults, and applying the group's options always gives usable values.
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/data/ABTestExtension.h"
#include "game/data/ABTestGroup.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SetUp();
  const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  auto group = Game::Data::ABTestGroup::FromJson(json);
  if (!group) return 0;
  group->InitializeValues();
  if (!std::isfinite(group->CameraZoomSpeed())) __builtin_trap();
  (void)Game::Data::ABTestExtension::GetUnlockLevels(*group);
  const auto zoom = Game::Data::ABTestExtension::GetZoomRange(*group);
  if (!std::isfinite(zoom.x) || !std::isfinite(zoom.y)) __builtin_trap();
  (void)Game::Data::ABTestExtension::GetABTestText(*group);
  return 0;
}
