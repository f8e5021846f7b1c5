// The picture decoder: any bytes give a picture of the size it says or a refusal.
#include "engine/render/Png.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SetUp();
  const auto picture = Engine::Png::Decode(Fuzz::Bytes(data, size));
  if (picture && picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4)
    __builtin_trap();
  return 0;
}
