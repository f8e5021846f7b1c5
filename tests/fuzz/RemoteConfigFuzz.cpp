// The remote-configuration file of the local stand-in, and the option parsers its values reach:
// any text is a configuration or a refusal; option numbers stay inside their bounds, and the
// test group a configuration assigns gives values inside the ranges the game uses them in.
#include <cmath>

#include "sdk/analytics/LocalAnalyticsPlatform.h"
#include "services/RemoteConfigBase.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/GroupChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SetUp();
  const std::string text = Fuzz::Text(data, size);
  std::string error;
  if (const auto config = Sdk::LocalAnalyticsPlatform::ParseConfig(text, &error)) {
    // The test group a first start would assign from it, applied.
    Game::Data::ABTestGroup group;
    group.AssignTestGroupValuesEmpty();
    for (const auto& [key, value] : *config)
      for (int i = 1; i <= Game::Data::ABTestGroup::TestGroupCount(); ++i)
        if (key == "TestGroup" + std::to_string(i)) group.testGroupValues[static_cast<std::size_t>(i - 1)] = value;
    group.InitializeValues();
    Fuzz::TrapUnlessUsable(group);
  }
  const float f = Game::RemoteConfigBase::GetFloatFromOption(text, -5.0f, 5.0f, 1.0f);
  if (!(f >= -5.0f && f <= 5.0f)) __builtin_trap();
  const int i = Game::RemoteConfigBase::GetIntFromOption(text, -3, 7, 0);
  if (i < -3 || i > 7) __builtin_trap();
  (void)Game::RemoteConfigBase::GetBoolFromOption(text, false);
  return 0;
}
