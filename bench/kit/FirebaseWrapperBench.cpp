// Cost of the analytics wrapper's event path: an event with four parameters (two strings cut to
// 99 UTF-16 units) added after analytics is ready, queued and sent to a service that only
// records it; and the local service's JSON line per event appended to its log file.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "kit/analytics/FirebaseWrapper.h"
#include "sdk/analytics/FakeAnalyticsPlatform.h"
#include "sdk/analytics/LocalAnalyticsPlatform.h"

namespace {

using Tavrel::FirebaseWrapper;
using Param = FirebaseWrapper::Param;

void BM_FirebaseWrapperAddAndSendEvent(benchmark::State& state) {
  Engine::World world;
  auto fake = std::make_shared<Sdk::FakeAnalyticsPlatform>();
  FirebaseWrapper wrapper(fake, nullptr, "unused");
  wrapper.SetLocaleSource([] { return FirebaseWrapper::Locale{"JP", "JPN", "Japan", "Japanese"}; });
  fake->fetchStatus = Sdk::LastFetchStatus::Failure;
  wrapper.Initialize(true);
  fake->ReleaseAll();
  wrapper.SetUserProperty({{"test_group_1", "a"}});
  const std::string longText(150, 'x');
  for (auto _ : state) {
    wrapper.AddEvent(FirebaseWrapper::EventType::LevelEnd, {Param(Param::Type::Index, 4), Param("complete_time", 12345),
                                                            Param("message", longText), Param("placement", "banner")});
    if (fake->sent.size() > 4096) fake->sent.clear();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FirebaseWrapperAddAndSendEvent);

void BM_LocalAnalyticsAppendEventLine(benchmark::State& state) {
  std::string folder = std::filesystem::temp_directory_path().string() + "/velmorant-bench-XXXXXX";
  if (!::mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  Sdk::LocalAnalyticsPlatform::Settings settings;
  settings.eventLogPath = folder + "/analytics.jsonl";
  Sdk::LocalAnalyticsPlatform platform(settings);
  platform.SetAnalyticsCollectionEnabled(true);
  const std::vector<Sdk::AnalyticsParameter> parameters{
      {"index", std::int64_t{4}}, {"complete_time", std::int64_t{12345}}, {"avg_fps", std::int64_t{60}}};
  for (auto _ : state) platform.LogEvent("level_end", parameters);
  state.SetItemsProcessed(state.iterations());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LocalAnalyticsAppendEventLine)->UseRealTime();

}  // namespace
