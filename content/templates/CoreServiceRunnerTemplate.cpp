/*
 * Builds the start-up object: the service runner, the loading jobs it is given, and the overlay
 * canvas that covers the game meanwhile. The canvas holds a full cover with the title, caption and
 * progress gauge above it. The runner receives references to the canvas, the cover and the logo,
 * and the logo in turn receives the gauge's rectangle and its full length, so the gauge's progress
 * is left to the logo.
 */
#include "content/templates/CoreServiceRunnerTemplate.h"

#include "content/ScreenTextGlyphs.h"
#include "content/templates/GameUITemplate.h"
#include "content/templates/GoalBoxTemplate.h"
#include "content/templates/UiParts.h"
#include "engine/core/World.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/ui/LoadingLogo.h"
#include "services/bootstrap/CoreServiceRunner.h"

namespace Content {

namespace {
constexpr int UI_LAYER = 5;
const Engine::Color COVER{0.05f, 0.07f, 0.13f, 1};
const Engine::Color TRACK{0.18f, 0.22f, 0.32f, 1};
const Engine::Color GAUGE{1.0f, 0.76f, 0.18f, 1};
// Width of the full gauge; the track's width is derived from it, so a change here keeps the two in
// step.
constexpr float GAUGE_LENGTH = 600;
}  // namespace

void CoreServiceRunnerTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    root.SetName("CoreServiceRunner");
    auto& runner = root.AddComponent<Game::CoreServiceRunner>();
    // Each job is a function called again and again that does a small piece of work. The functions
    // are only stored here; none runs while the template is built.
    runner.preparations.push_back(&GameUITemplate::PrepareNextGunIcon);
    runner.preparations.push_back(&GoalBoxTemplate::PrepareNextLabel);
    // The lambda picks the overload without a parameter, so the current world is looked up at each
    // call and not when the template is built.
    runner.preparations.push_back([] { return ScreenTextGlyphs::PrepareNext(); });

    Engine::GameObject& canvasObject = root.world().CreateGameObject("OverlayCanvas", &root.transform());
    canvasObject.SetLayer(UI_LAYER);
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetSortingOrder(SORTING_ORDER);
    runner.overlayCanvas = Engine::Ref<Engine::Canvas>(&canvas);

    // Made before the logo, so that the logo, a later sibling, is drawn over it.
    Engine::GameObject& cover = UiParts::Fill(canvasObject, "BlackScreen");
    // The cover swallows touches while the game behind it stands still.
    runner.blackScreen = Engine::Ref<Engine::Image>(&UiParts::AddImage(cover, COVER, true));

    Engine::GameObject& logoObject = UiParts::Element(canvasObject, "LoadingLogo", {1000, 700}, {0, 0});
    auto& logo = logoObject.AddComponent<Tavrel::HyperCasual::LoadingLogo>();
    UiParts::AddText(UiParts::Element(logoObject, "Title", {1000, 200}, {0, 180}), "VELMORANT", 140,
                     Engine::Color(1, 1, 1, 1));
    UiParts::AddText(UiParts::Element(logoObject, "Caption", {1000, 90}, {0, 40}), "loading", 64,
                     Engine::Color(0.7f, 0.76f, 0.88f, 1));
    // The track leaves a rim of 8 units round the full gauge: 600 + 16 wide and 40 + 16 high.
    Engine::GameObject& track = UiParts::Element(logoObject, "Track", {GAUGE_LENGTH + 16, 56}, {0, -120});
    UiParts::AddImage(track, TRACK, false);
    Engine::GameObject& gauge = root.world().CreateGameObject("Gauge", &track.transform());
    gauge.SetLayer(UI_LAYER);
    Engine::RectTransform& gaugeRect = Engine::RectTransform::Of(gauge);
    // Grows to the right from the track's left end.
    gaugeRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    // With the pivot on the left edge too, a change of width moves only the right end.
    gaugeRect.SetPivot({0, 0.5f});
    // Starts inside the track's left rim; at 600 wide the gauge ends at 608, 8 short of the
    // track's 616.
    gaugeRect.SetAnchoredPosition({8, 0});
    // Zero width, so the gauge is empty until the logo widens it.
    gaugeRect.SetSizeDelta({0, 40});
    UiParts::AddImage(gauge, GAUGE, false);
    logo.gaugeTransform = Engine::Ref<Engine::RectTransform>(&gaugeRect);
    logo.gaugeLength = GAUGE_LENGTH;
    logo.speed = 4;
    runner.loadingLogo = Engine::Ref<Tavrel::HyperCasual::LoadingLogo>(&logo);
  });
}

}  // namespace Content
