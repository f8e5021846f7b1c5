/*
 * Spreads glyph baking over many calls. The first call walks every root object and queues its
 * texts together with the digits, and each call then bakes one batch from the queue, which is kept
 * in a single static state shared by both overloads.
 */
#include "content/ScreenTextGlyphs.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/GlyphPreparation.h"
#include "engine/ui/Text.h"

namespace Content {

namespace {
// Counters, prices and level numbers change their text in play.
constexpr const char* DIGITS = "0123456789";

struct State {
  Engine::GlyphPreparation glyphs;
  bool gathered = false;
};

State& Shared() {
  static State state;
  return state;
}
}  // namespace

bool ScreenTextGlyphs::PrepareNext() { return PrepareNext(Engine::World::Current()); }

bool ScreenTextGlyphs::PrepareNext(Engine::World& world) {
  State& state = Shared();
  if (!state.gathered) {
    // Set before the drawing check, so without a drawing back end nothing is gathered later
    // either, until Reset.
    state.gathered = true;
    if (!world.GetSystem<Engine::RenderSystem>().Drawing()) return false;
    for (Engine::GameObject* root : world.RootObjects())
      for (const Engine::Text* text : root->GetComponentsInChildren<Engine::Text>(true))
        state.glyphs.Add(*text, DIGITS);
  }
  return state.glyphs.Step(GLYPHS_A_CALL);
}

void ScreenTextGlyphs::Reset() { Shared() = State(); }

}  // namespace Content
