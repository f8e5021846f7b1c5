/*
 * Builds the keyframed clips of the enemy and joins them into one animator controller. Each clip
 * function makes a clip and fills it through Rotate and Move, which turn fractions of the clip
 * into seconds; the two shield clips go through ShieldStance, so they share one pose. Every track
 * ends on the key it began with, so a clip can repeat, or hand over to a clip with the same pose,
 * without a jump. Controller runs the clip functions once and keeps the result.
 */
#include "content/templates/EnemyClips.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"

namespace Content {

namespace {

using Engine::Vector3;

// Keys of one bone: (fraction of the clip, euler degrees).
using Keys = std::initializer_list<std::pair<float, Vector3>>;

// Key times are fractions, so a clip's length can change without touching its keys: 0.3 in a clip
// of 1.2 seconds lands at 0.36. The seconds passed must be the same for all tracks of one clip, or
// its bones drift apart.
void Rotate(Engine::AnimationClip& clip, float seconds, const char* bone, Keys keys) {
  for (const auto& [t, euler] : keys) clip.AddEulerKey(bone, t * seconds, euler);
}
void Move(Engine::AnimationClip& clip, float seconds, const char* bone, Keys keys) {
  for (const auto& [t, position] : keys) clip.AddPositionKey(bone, t * seconds, position);
}

// Base position of the hips. Position keys hold the whole position and not an offset, so each hips
// key adds its small shift to this value; a key without it would drop the body to the ground.
const Vector3 HIPS{0, 0.47f, 0};

// A two-second sway with three keys, the middle one being the far end of the movement. The arms
// have the same value at both ends and so hold still, which keeps them steady for the hands'
// goals.
std::shared_ptr<Engine::AnimationClip> Gunplay() {
  const float s = 2.0f;
  auto clip = std::make_shared<Engine::AnimationClip>("Gunplay");
  Move(*clip, s, "Hips",
       {{0, HIPS + Vector3(0, -0.01f, 0)}, {0.5f, HIPS + Vector3(0, -0.025f, 0)}, {1, HIPS + Vector3(0, -0.01f, 0)}});
  // The hips turn by -12 degrees while the chest turns by 10 and the head by 2, so the turns
  // cancel out and the face stays to the front at both ends of the clip.
  Rotate(*clip, s, "Hips", {{0, {0, -12, 0}}, {0.5f, {0, -6, 0}}, {1, {0, -12, 0}}});
  Rotate(*clip, s, "Chest", {{0, {8, 10, 0}}, {0.5f, {10, 4, 2}}, {1, {8, 10, 0}}});
  Rotate(*clip, s, "Head", {{0, {-6, 2, 0}}, {0.5f, {-3, 6, 0}}, {1, {-6, 2, 0}}});
  Rotate(*clip, s, "UpperLeg.R", {{0, {-12, 0, 8}}, {0.5f, {-16, 0, 8}}, {1, {-12, 0, 8}}});
  Rotate(*clip, s, "LowerLeg.R", {{0, {16, 0, 0}}, {0.5f, {24, 0, 0}}, {1, {16, 0, 0}}});
  Rotate(*clip, s, "UpperLeg.L", {{0, {4, 0, -8}}, {0.5f, {0, 0, -8}}, {1, {4, 0, -8}}});
  Rotate(*clip, s, "LowerLeg.L", {{0, {10, 0, 0}}, {0.5f, {18, 0, 0}}, {1, {10, 0, 0}}});
  // Arms held out in front; the hands' goals take over from here.
  Rotate(*clip, s, "UpperArm.R", {{0, {-80, 0, 0}}, {1, {-80, 0, 0}}});
  Rotate(*clip, s, "LowerArm.R", {{0, {-15, 0, 0}}, {1, {-15, 0, 0}}});
  Rotate(*clip, s, "UpperArm.L", {{0, {-75, 0, 15}}, {1, {-75, 0, 15}}});
  Rotate(*clip, s, "LowerArm.L", {{0, {-25, 0, 0}}, {1, {-25, 0, 0}}});
  return clip;
}

// Keys are fractions of SWORD_SECONDS, so the strike keeps its share of the cycle when that length
// changes. With 1.2 seconds the wind-up ends at 0.36 and the arm is down at 0.72.
std::shared_ptr<Engine::AnimationClip> Sword() {
  const float s = EnemyClips::SWORD_SECONDS;
  auto clip = std::make_shared<Engine::AnimationClip>("Sword");
  // 0 .. 0.3: wind up over the right shoulder; 0.35 .. 0.73: the strike; then back up.
  Move(*clip, s, "Hips",
       {{0, HIPS},
        {0.3f, HIPS + Vector3(0, 0.005f, -0.02f)},
        {0.55f, HIPS + Vector3(0, -0.05f, 0.04f)},
        {0.75f, HIPS + Vector3(0, -0.05f, 0.04f)},
        {1, HIPS}});
  Rotate(*clip, s, "Chest",
         {{0, {-4, 22, 0}},
          {0.3f, {-10, 32, 0}},
          {0.45f, {6, 0, 0}},
          {0.6f, {22, -22, 0}},
          {0.75f, {22, -24, 0}},
          {1, {-4, 22, 0}}});
  // The head turns against the chest, -18 against 22 at the start and 18 against -22 in the
  // strike, so the eyes stay on the target while the body twists.
  Rotate(*clip, s, "Head", {{0, {0, -18, 0}}, {0.3f, {4, -26, 0}}, {0.6f, {-14, 18, 0}}, {1, {0, -18, 0}}});
  // The fast part is between 0.3 and 0.6, where the upper arm goes from -172 to -40 degrees, 132
  // degrees in 0.36 seconds; the way back up from 0.75 to 1 closes the loop.
  Rotate(*clip, s, "UpperArm.R",
         {{0, {-150, 0, 18}},
          {0.3f, {-172, 0, 10}},
          {0.45f, {-110, 0, 4}},
          {0.6f, {-40, 0, 6}},
          {0.75f, {-30, 0, 8}},
          {1, {-150, 0, 18}}});
  Rotate(*clip, s, "LowerArm.R",
         {{0, {-40, 0, 0}},
          {0.3f, {-50, 0, 0}},
          {0.45f, {-25, 0, 0}},
          {0.6f, {-5, 0, 0}},
          {0.75f, {-8, 0, 0}},
          {1, {-40, 0, 0}}});
  Rotate(*clip, s, "UpperArm.L", {{0, {-25, 0, -35}}, {0.3f, {-35, 0, -45}}, {0.6f, {10, 0, -40}}, {1, {-25, 0, -35}}});
  Rotate(*clip, s, "LowerArm.L", {{0, {-40, 0, 0}}, {0.6f, {-20, 0, 0}}, {1, {-40, 0, 0}}});
  // The right leg bends further than the left, 45 against 22 degrees at the hip, and both hold
  // from 0.55 to 0.75 together with the lowered hips, so the lunge stays planted through the end
  // of the strike.
  Rotate(*clip, s, "UpperLeg.R", {{0, {-10, 0, 6}}, {0.55f, {-45, 0, 6}}, {0.75f, {-45, 0, 6}}, {1, {-10, 0, 6}}});
  Rotate(*clip, s, "LowerLeg.R", {{0, {12, 0, 0}}, {0.55f, {55, 0, 0}}, {0.75f, {55, 0, 0}}, {1, {12, 0, 0}}});
  Rotate(*clip, s, "UpperLeg.L", {{0, {8, 0, -6}}, {0.55f, {22, 0, -6}}, {0.75f, {22, 0, -6}}, {1, {8, 0, -6}}});
  Rotate(*clip, s, "LowerLeg.L", {{0, {8, 0, 0}}, {0.55f, {30, 0, 0}}, {0.75f, {30, 0, 0}}, {1, {8, 0, 0}}});
  return clip;
}

// Writes one key of the crouch on every track at fraction t. A larger lean tips chest and head
// back and moves the hips back, while bob lifts or lowers the hips; arms and legs do not depend on
// either. With lean 30 the chest goes from 14 to -16 degrees, the head from -10 to -25, and the
// hips 0.06 back.
void ShieldStance(Engine::AnimationClip& clip, float s, float t, float lean, float bob) {
  Move(clip, s, "Hips", {{t, HIPS + Vector3(0, -0.045f + bob, -lean * 0.002f)}});
  Rotate(clip, s, "Chest", {{t, {14 - lean, -8, 0}}});
  Rotate(clip, s, "Head", {{t, {-10 - lean * 0.5f, 6, 0}}});
  Rotate(clip, s, "UpperArm.L", {{t, {-55, 0, 15}}});
  Rotate(clip, s, "LowerArm.L", {{t, {-75, 0, 0}}});
  Rotate(clip, s, "UpperArm.R", {{t, {-25, 0, 18}}});
  Rotate(clip, s, "LowerArm.R", {{t, {-35, 0, 0}}});
  Rotate(clip, s, "UpperLeg.R", {{t, {-32, 0, 10}}});
  Rotate(clip, s, "LowerLeg.R", {{t, {50, 0, 0}}});
  Rotate(clip, s, "UpperLeg.L", {{t, {-22, 0, -10}}});
  Rotate(clip, s, "LowerLeg.L", {{t, {40, 0, 0}}});
}

std::shared_ptr<Engine::AnimationClip> ShieldIdle() {
  const float s = 1.6f;
  auto clip = std::make_shared<Engine::AnimationClip>("Shield_Idle");
  ShieldStance(*clip, s, 0, 0, 0);
  // Halfway through the breath the chest rises by 2 degrees, from 14 to 12, and the hips sink by
  // 0.012.
  ShieldStance(*clip, s, 0.5f, 2, -0.012f);
  ShieldStance(*clip, s, 1, 0, 0);
  return clip;
}

// The jolt peaks at 0.2 of half a second, that is after 0.1 seconds, and eases back over the other
// 0.4. It begins and ends in the same pose as ShieldIdle, so passing from one to the other does
// not snap.
std::shared_ptr<Engine::AnimationClip> ShieldImpact() {
  const float s = 0.5f;
  auto clip = std::make_shared<Engine::AnimationClip>("Shield_Impact", false);
  ShieldStance(*clip, s, 0, 0, 0);
  ShieldStance(*clip, s, 0.2f, 30, 0.02f);
  ShieldStance(*clip, s, 1, 0, 0);
  return clip;
}

// The second half mirrors the first: what the right arm does at 0 the left does at 0.5 with the
// sign of z turned. The hips dip and the knees bend at 0.25 and 0.75, twice per cycle, while the
// sideways sway goes over and back once.
std::shared_ptr<Engine::AnimationClip> Dance() {
  const float s = 1.0f;
  auto clip = std::make_shared<Engine::AnimationClip>("Dance");
  Move(*clip, s, "Hips",
       {{0, HIPS + Vector3(0.03f, -0.01f, 0)},
        {0.25f, HIPS + Vector3(0, -0.06f, 0)},
        {0.5f, HIPS + Vector3(-0.03f, -0.01f, 0)},
        {0.75f, HIPS + Vector3(0, -0.06f, 0)},
        {1, HIPS + Vector3(0.03f, -0.01f, 0)}});
  Rotate(*clip, s, "Hips", {{0, {0, 10, -8}}, {0.5f, {0, -10, 8}}, {1, {0, 10, -8}}});
  Rotate(*clip, s, "Chest", {{0, {0, -8, 12}}, {0.5f, {0, 8, -12}}, {1, {0, -8, 12}}});
  Rotate(*clip, s, "Head",
         {{0, {0, 0, -12}}, {0.25f, {10, 0, 0}}, {0.5f, {0, 0, 12}}, {0.75f, {10, 0, 0}}, {1, {0, 0, -12}}});
  // Right arm pointing up and out, then down across; the left arm the other way round.
  Rotate(*clip, s, "UpperArm.R", {{0, {0, 0, 150}}, {0.5f, {-30, 0, 25}}, {1, {0, 0, 150}}});
  Rotate(*clip, s, "LowerArm.R", {{0, {-5, 0, 0}}, {0.5f, {-80, 0, 0}}, {1, {-5, 0, 0}}});
  Rotate(*clip, s, "UpperArm.L", {{0, {-30, 0, -25}}, {0.5f, {0, 0, -150}}, {1, {-30, 0, -25}}});
  Rotate(*clip, s, "LowerArm.L", {{0, {-80, 0, 0}}, {0.5f, {-5, 0, 0}}, {1, {-80, 0, 0}}});
  Rotate(*clip, s, "UpperLeg.R",
         {{0, {-8, 0, 14}}, {0.25f, {-35, 0, 10}}, {0.5f, {-8, 0, 4}}, {0.75f, {-35, 0, 10}}, {1, {-8, 0, 14}}});
  Rotate(*clip, s, "LowerLeg.R",
         {{0, {10, 0, 0}}, {0.25f, {60, 0, 0}}, {0.5f, {10, 0, 0}}, {0.75f, {60, 0, 0}}, {1, {10, 0, 0}}});
  Rotate(*clip, s, "UpperLeg.L",
         {{0, {-8, 0, -4}}, {0.25f, {-35, 0, -10}}, {0.5f, {-8, 0, -14}}, {0.75f, {-35, 0, -10}}, {1, {-8, 0, -4}}});
  Rotate(*clip, s, "LowerLeg.L",
         {{0, {10, 0, 0}}, {0.25f, {60, 0, 0}}, {0.5f, {10, 0, 0}}, {0.75f, {60, 0, 0}}, {1, {10, 0, 0}}});
  return clip;
}

}  // namespace

// The clips are built on the first call and kept in a function static, so later calls just hand
// out another reference to the same controller. A change made to it through one enemy reaches all
// the others.
std::shared_ptr<Engine::AnimatorController> EnemyClips::Controller() {
  static std::shared_ptr<Engine::AnimatorController> controller = [] {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->AddState("Gunplay", Gunplay());
    c->AddState("Sword", Sword());
    c->AddState("Shield_Idle", ShieldIdle());
    // The follow-up state is found by name, so this text must match the name given to AddState for
    // the idle clip.
    c->AddState("Shield_Impact", ShieldImpact()).next = "Shield_Idle";
    c->AddState("Dance", Dance());
    return c;
  }();
  return controller;
}

}  // namespace Content
