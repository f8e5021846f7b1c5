#include "game/level/LevelPalette.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/level/Level.h"
#include "kit/clouds/CloudField.h"

namespace Game {

namespace {

// The share of the sky's top colour in the sky just above the horizon, where clouds float.
constexpr float CLOUD_SKY_TOP_SHARE = 0.3f;

float Ratio(float a, float b) { return b > 0 ? a / b : 1.0f; }

}  // namespace

void LevelPalette::InitializeStream(const Engine::Observable<Level*>& levelLoadStream) {
  levelLoadStream
      .Subscribe([this](Level* level) {
        if (level) Paint(level->Index(), level);
      })
      .AddTo(*this);
}

void LevelPalette::Paint(int levelIndex, Level* level) {
  current = table.ForLevel(levelIndex);
  if (Engine::Camera* c = camera.Get()) {
    c->SetSkyTopColor(current.skyTop);
    c->SetSkyBottomColor(current.skyBottom);
  }
  world().GetSystem<Engine::RenderSystem>().Settings().fogColor = current.fog;
  if (Tavrel::Clouds::CloudField* field = clouds.Get()) {
    field->SetTint(current.clouds);
    field->SetSky(current.skyBottom + (current.skyTop - current.skyBottom) * CLOUD_SKY_TOP_SHARE);
  }
  if (Engine::Renderer* sea = level ? level->sea.Get() : nullptr) {
    // The sea's mesh carries its colours; the first palette's sea is the colour it was built in.
    const Engine::Color& built = table.First().sea;
    Engine::MaterialPropertyBlock block;
    sea->GetPropertyBlock(block);
    block.SetColor(Engine::Material::COLOR,
                   {Ratio(current.sea.r, built.r), Ratio(current.sea.g, built.g), Ratio(current.sea.b, built.b), 1});
    sea->SetPropertyBlock(block);
  }
}

}  // namespace Game
