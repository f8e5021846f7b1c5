// The A/B test group's save file and the option strings of remote configuration: any bytes give
// a group or the defaults, and applying the group's options always gives values inside the
// ranges the game uses them in.
#include <nlohmann/json.hpp>

#include "game/data/ABTestExtension.h"
#include "game/data/ABTestGroup.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/GroupChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SetUp();
  const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  auto group = Game::Data::ABTestGroup::FromJson(json);
  if (!group) return 0;
  group->InitializeValues();
  Fuzz::TrapUnlessUsable(*group);
  (void)Game::Data::ABTestExtension::GetABTestText(*group);
  return 0;
}
