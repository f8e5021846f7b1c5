/*
 * Switches the props of an enemy, plays its shield break and fades its ragdoll through
 * per-renderer colour overrides. Awake takes the starting colour from the first ragdoll renderer
 * and subscribes to the enemy's shield breaks; FadeOut later tweens that stored colour, and
 * ApplyRagdollColor copies it to the renderers.
 */
#include "game/enemies/EnemyView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Enemy.h"
#include "services/sound/Sound.h"

namespace Game {

void EnemyView::Awake() {
  materialPropertyBlock = Engine::MaterialPropertyBlock();
  if (!ragdollRenderers.empty() && ragdollRenderers.front())
    ragdollColor = ragdollRenderers.front()->SharedMaterial()->GetColor(COLOR_PROP);
  if (enemy) enemy->OnShieldBreakStream().First().Subscribe([this] { OnShieldBreak(); }).AddTo(*this);
}

void EnemyView::OnShieldBreak() {
  Sound::Play(Sound::Se::ShieldBreak);
  if (!shield) return;
  const Engine::Vector3 at = shield->transform().Position();
  shield->SetActive(false);
  if (breakFx) {
    breakFx->gameObject().SetActive(true);
    breakFx->transform().SetPosition(at);
    breakFx->Play();
  }
}

void EnemyView::SetType(Data::PersonType personType) {
  if (gun) gun->SetActive(personType == Data::PersonType::Gun);
  if (sword) sword->SetActive(personType == Data::PersonType::Sword);
  if (shield) shield->SetActive(personType == Data::PersonType::Shield);
}

Engine::Routine EnemyView::FadeOut() {
  Engine::Tween fade = Engine::Tweens::ToAlpha(
      [this] { return ragdollColor; }, [this](const Engine::Color& c) { ragdollColor = c; }, 0.0f, FADE_DURATION);
  // The tween's setter changes only the stored colour, so without this update hook nothing on
  // screen would fade.
  fade.SetTarget(*this).OnUpdate([this] { ApplyRagdollColor(); });
  co_await fade;
}

void EnemyView::ApplyRagdollColor() {
  for (const Engine::Ref<Engine::Renderer>& renderer : ragdollRenderers) {
    if (!renderer) continue;
    // The renderer's current overrides are read into the shared block first, so writing the colour
    // keeps that renderer's other overrides and drops those left from the previous one.
    renderer->GetPropertyBlock(materialPropertyBlock);
    materialPropertyBlock.SetColor(COLOR_PROP, ragdollColor);
    renderer->SetPropertyBlock(materialPropertyBlock);
  }
}

}  // namespace Game
