#pragma once
// The numbers every engine module shares about object layers (GameObject::Layer): there are 32,
// bit n of a mask selects layer n, and the layers an engine has by itself. Names are in Layers.
#include <cstdint>

namespace Engine::LayerBits {

constexpr int COUNT = 32;
constexpr int DEFAULT_LAYER = 0;
/// Objects on this layer are skipped by raycasts that use the default mask.
constexpr int IGNORE_RAYCAST_LAYER = 2;
/// Every layer but Ignore Raycast.
constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << IGNORE_RAYCAST_LAYER);
constexpr std::uint32_t ALL_LAYERS = ~0u;

}  // namespace Engine::LayerBits
