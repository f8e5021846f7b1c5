/*
 * Keeps the one player record in memory and ties it to its save file and update stream. Load has
 * to come before Save and UserData, which assert that a record exists.
 */
#include "game/data/UserDataProvider.h"

#include <cassert>

#include "engine/core/Log.h"
#include "kit/SaveData.h"
#include "kit/SaveDataPathUtil.h"

namespace Game::Data {

UserDataProvider::UserDataProvider() : onUpdatedSubject(std::shared_ptr<Game::Data::UserData>()) {}

std::string UserDataProvider::userPath() { return Tavrel::SaveDataPathUtil::MakeFullPath("velmorant-user"); }

void UserDataProvider::Load() {
  Game::Data::UserData loaded;
  const bool existed = Tavrel::SaveData::LoadOrCreateFromJson(userPath(), loaded);
  // Ranges are mended before the record is shared, so subscribers do not see the raw values. For
  // an existing file the mended values reach the disk with the next save.
  for (const std::string& change : loaded.ClampToRanges()) Engine::Log::Warning("UserDataProvider.Load: " + change);
  // The record is one object for the whole run: a second Load refills it in place and keeps
  // the handlers of its property-changed event.
  if (userData) {
    // The handlers move into the new record first, because the assignment below replaces the old
    // handler list too.
    loaded.PropertyChanged = std::move(userData->PropertyChanged);
    *userData = std::move(loaded);
  } else {
    userData = std::make_shared<Game::Data::UserData>(std::move(loaded));
  }
  // Save announces the record itself, so either branch notifies the stream once.
  if (existed)
    onUpdatedSubject.OnNext(userData);
  else
    Save();
}

void UserDataProvider::Save() {
  assert(userData && "UserDataProvider::Save before Load");
  if (!userData) return;
  Tavrel::SaveData::SaveToJson(userPath(), *userData);
  onUpdatedSubject.OnNext(userData);
}

Game::Data::UserData& UserDataProvider::UserData() {
  assert(userData && "UserDataProvider::UserData before Load");
  if (!userData) userData = std::make_shared<Game::Data::UserData>();
  return *userData;
}

}  // namespace Game::Data
