#pragma once
// A record that is loaded and saved by its provider.
namespace Game::Data {

template <class T>
class IDataProvider {
 public:
  virtual ~IDataProvider() = default;
  virtual void Save() = 0;
  virtual void Load() = 0;
};

}  // namespace Game::Data
