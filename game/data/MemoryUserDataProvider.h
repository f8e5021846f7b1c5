#pragma once
// The player's record kept in memory, with no save file: for check scenes, tests and
// benchmarks. Like the file provider it announces the record on OnDataUpdatedStream at every
// load and save (a new subscriber gets the latest at once); it counts the loads and saves.
#include <memory>

#include "engine/streams/ValueSubject.h"
#include "game/data/IUserDataProvider.h"
#include "game/data/UserData.h"

namespace Game::Data {

class MemoryUserDataProvider final : public IUserDataProvider {
 public:
  MemoryUserDataProvider() { updates.OnNext(record); }
  MemoryUserDataProvider(const MemoryUserDataProvider&) = delete;
  MemoryUserDataProvider& operator=(const MemoryUserDataProvider&) = delete;

  void Load() override {
    ++loads;
    updates.OnNext(record);
  }
  void Save() override {
    ++saves;
    updates.OnNext(record);
  }
  Game::Data::UserData& UserData() override { return *record; }
  Engine::Observable<std::shared_ptr<Game::Data::UserData>> OnDataUpdatedStream() const override {
    return updates.AsObservable();
  }

 private:
  std::shared_ptr<Game::Data::UserData> record = std::make_shared<Game::Data::UserData>();
  Engine::ValueSubject<std::shared_ptr<Game::Data::UserData>> updates{nullptr};

 public:
  /// The record (the same object as UserData()).
  Game::Data::UserData& data = *record;
  int loads = 0;
  int saves = 0;
};

}  // namespace Game::Data
