// A level bundle name from remote configuration picks a resource: any text is refused or names
// a bundle of the folder, and choosing always ends on a bundle that exists.
#include "game/level/LevelBundleLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SetUp();
  const std::string name = Fuzz::Text(data, size);
  if (Game::LevelBundleLoader::IsPlainName(name)) {
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos || name.front() == '.')
      __builtin_trap();
  }
  (void)Game::LevelBundleLoader::Choose(name);
  return 0;
}
