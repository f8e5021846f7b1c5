/*
 * Carries one goal box from layout to its single break. Init stores the slot and sizes the block,
 * labels and collider from it; Start tints the renderer by the same slot, and Hit or HitExplode
 * leads to Break while isHittable is still set. The property block filled in Start is kept because
 * Break passes it on to the shatter.
 */
#include "game/level/GoalBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShatter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldSprite.h"
#include "game/data/GameParameter.h"
#include "services/sound/Sound.h"

namespace Game {

using Engine::Vector3;

Data::GameParameter& GoalBox::Parameters() {
  if (!gameParameter) gameParameter = &Data::GameParameter::Instance();
  return *gameParameter;
}

void GoalBox::Awake() {
  materialPropertyBlock.Clear();
  rb = GetComponent<Engine::Rigidbody>();
  FitCollider();
}

// Init must have run by now: without it index is still 0 and the box takes the first colour.
void GoalBox::Start() {
  if (!boxRenderer) return;
  const auto& colors = Parameters().GoalBoxColors;
  // Starting from the renderer's current block keeps its other properties when the colour is set.
  boxRenderer->GetPropertyBlock(materialPropertyBlock);
  if (index >= 0 && index < static_cast<int>(colors.size()))
    materialPropertyBlock.SetColor(Engine::Material::COLOR, colors[static_cast<size_t>(index)]);
  boxRenderer->SetPropertyBlock(materialPropertyBlock);
}

void GoalBox::FitCollider() {
  auto* collider = GetComponent<Engine::BoxCollider>();
  if (!collider || !boxRenderer) return;
  const Engine::Bounds bounds = boxRenderer->WorldBounds();
  collider->SetCenter(transform().InverseTransformPoint(bounds.Center()));
  collider->SetSize(bounds.Size());
}

float GoalBox::GetCroppedBound(const Engine::SpriteRenderer& sprite) const {
  return CroppedWidthIn(sprite, transform());
}

// Both ends of the trimmed rectangle go through world space into frame, so the sprite's own scale
// counts in the width.
float GoalBox::CroppedWidthIn(const Engine::SpriteRenderer& sprite, const Engine::Transform& frame) {
  const auto& picture = sprite.CurrentSprite();
  if (!picture) return 0;
  const Engine::FloatRect rect = picture->TrimmedLocalRect();
  const Engine::Transform& node = sprite.transform();
  const Vector3 left = frame.InverseTransformPoint(node.TransformPoint(Vector3(rect.x, 0, 0)));
  const Vector3 right = frame.InverseTransformPoint(node.TransformPoint(Vector3(rect.x + rect.width, 0, 0)));
  return std::fabs(right.x - left.x);
}

void GoalBox::LayOutLabel(Engine::SpriteRenderer& numberSprite, Engine::SpriteRenderer& xPicture,
                          const Engine::Transform& frame) {
  if (index >= 0 && index < static_cast<int>(sprites.size()))
    numberSprite.SetSprite(sprites[static_cast<size_t>(index)]);
  // Thin boxes get smaller labels, so that a label never spills onto its neighbours.
  const auto& picture = numberSprite.CurrentSprite();
  const float pictureHeight = picture ? picture->TrimmedLocalRect().height : 0.0f;
  // With height 0.5, a picture 1 high gets 0.8 * 0.5 / 1 = 0.4; one 0.2 high would get 2 and is
  // held at 1.
  const float fit = pictureHeight > 0 ? std::min(1.0f, LABEL_FILL * height / pictureHeight) : 1.0f;
  numberSprite.transform().SetLocalScale(Vector3(fit, fit, 1));
  xPicture.transform().SetLocalScale(Vector3(fit, fit, 1));
  // Measured only after the scaling above, since the widths include it.
  const float wn = CroppedWidthIn(numberSprite, frame);
  const float wx = CroppedWidthIn(xPicture, frame);
  // The pair spans -a to a with the number on the +x side: for wn = 0.6 and wx = 0.4, a is 0.5,
  // the number sits at 0.2 and the x at -0.3, so pictures centred on their origins meet at -0.1.
  const float a = (wn + wx) / 2;
  Engine::Transform& number = numberSprite.transform();
  Engine::Transform& x = xPicture.transform();
  number.SetLocalPosition(Vector3(a - wn / 2, height / 2, number.LocalPosition().z));
  x.SetLocalPosition(Vector3(wx / 2 - a, height / 2, x.LocalPosition().z));
}

void GoalBox::Init(int slot) {
  Data::GameParameter& p = Parameters();
  index = slot;
  height = slot >= 0 && slot < static_cast<int>(p.GoalBoxHeights.size()) ? p.GoalBoxHeights[static_cast<size_t>(slot)]
                                                                         : 0.0f;
  if (box) {
    Vector3 scale = box->LocalScale();
    scale.y = height;
    box->SetLocalScale(scale);
  }
  if (numberSpriteRenderer && xSprite) LayOutLabel(*numberSpriteRenderer, *xSprite, transform());
  for (const FaceLabel& face : faceLabels)
    if (face.number && face.x && face.number->transform().Parent())
      LayOutLabel(*face.number, *face.x, *face.number->transform().Parent());
  // The block's scale has just changed, so an earlier fit of the collider no longer holds.
  FitCollider();
}

void GoalBox::Hit(const Vector3& point) {
  if (isHittable) Break(point, true);
}

void GoalBox::HitExplode(const Vector3& center, float radius) {
  (void)center;
  (void)radius;
  if (isHittable) Break(transform().Position(), false);
}

void GoalBox::Break(const Vector3& pos, bool showEffect) {
  // Cleared before anything else, so a hit arriving during the calls below cannot break the box
  // twice.
  isHittable = false;
  const auto& multipliers = Parameters().GoalBoxMultipliers;
  ShotInfo info;
  info.pos = pos;
  info.coinOrMultiplier =
      index >= 0 && index < static_cast<int>(multipliers.size()) ? multipliers[static_cast<size_t>(index)] : 0;
  Sound::Play(Sound::Se::HitStone);
  if (meshDestroy && boxRenderer) meshDestroy->Shatter(*boxRenderer, &materialPropertyBlock);
  // The effect appears at the box's own position; pos goes only into the report.
  if (showEffect && breakFxPrefab) {
    Engine::Transform* parent = transform().Parent();
    Engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
    breakFxPrefab.Instantiate(grandparent, transform().Position(), Engine::Quaternion(1, 0, 0, 0));
  }
  gameObject().SetActive(false);
  // Sent last, so subscribers find the box already unhittable and inactive.
  onHitSubject.OnNext(info);
}

}  // namespace Game
