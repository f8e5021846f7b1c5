// The stored preferences file: any bytes load as preferences or as none (the file kept aside),
// and reading a key never fails.
#include <filesystem>

#include "engine/platform/Prefs.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SetUp();
  const std::string folder = Fuzz::ScratchFolder() + "/prefs";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/prefs.json";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  Engine::Prefs::SetFilePath(path);
  Engine::Prefs::Reload();
  (void)Engine::Prefs::GetInt("Velmorant.Gdpr.Accepted");
  (void)Engine::Prefs::GetFloat("hc-revreq-count");
  (void)Engine::Prefs::GetString("Velmorant.Notification.NewGunPriceKey");
  return 0;
}
