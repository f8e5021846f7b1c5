/*
 * Keeps one test group in memory and moves it to and from its save file. Load checks the number of
 * values first and the version second, and Save stamps the version that a later Load compares.
 */
#include "game/data/ABTestDataProvider.h"

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "kit/SaveData.h"
#include "kit/SaveDataPathUtil.h"

namespace Game::Data {

std::string ABTestDataProvider::abTestPath() { return Tavrel::SaveDataPathUtil::MakeFullPath("velmorant-abtest"); }

void ABTestDataProvider::Load() {
  const std::string path = abTestPath();
  Tavrel::SaveData::LoadStatus status;
  std::optional<Game::Data::ABTestGroup> loaded = Tavrel::SaveData::Load<Game::Data::ABTestGroup>(path, status);
  const std::size_t count = static_cast<std::size_t>(Game::Data::ABTestGroup::TestGroupCount());
  // A shorter list is accepted, since an index past its end simply reads as no value.
  if (loaded && loaded->testGroupValues.size() > count) {
    Tavrel::SaveData::KeepCorruptFile(path, "it holds " + std::to_string(loaded->testGroupValues.size()) +
                                                " test group values, more than the " + std::to_string(count) +
                                                " test groups");
    loaded.reset();
  }
  abTestGroup = loaded ? *loaded : Game::Data::ABTestGroup();
  // Only the values are dropped, so the group counts as unassigned and IsDataInitialized gives
  // false even though the file exists.
  if (abTestGroup.version != Engine::Application::Version()) abTestGroup.testGroupValues.clear();
}

void ABTestDataProvider::Save() {
  abTestGroup.version = Engine::Application::Version();
  // A save that cannot be written is kept in memory and written again (SaveData): the group
  // counts as stored from now on.
  Tavrel::SaveData::SaveToJson(abTestPath(), abTestGroup);
  saved = true;
}

bool ABTestDataProvider::IsDataInitialized() {
  return abTestGroup.TestGroupAssigned() && (saved || Engine::FileSystem::FileExists(abTestPath()));
}

}  // namespace Game::Data
