/*
 * Builds the consent window and connects its two buttons to GdprWindow. The root stretches over
 * its parent and dims it, and a centred panel carries the texts and buttons. A click travels
 * through the button's stream to a handler that calls the window component.
 */
#include "content/templates/GdprWindowTemplate.h"

#include "content/templates/UiParts.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "services/consent/GdprWindow.h"

namespace Content {

namespace {
constexpr int UI_LAYER = 5;
// Black at 0.6 leaves 40 percent of the picture behind it visible.
const Engine::Color BACKDROP{0, 0, 0, 0.6f};
const Engine::Color PANEL{0.97f, 0.97f, 0.99f, 1};
const Engine::Color INK{0.1f, 0.12f, 0.2f, 1};
const Engine::Color ACCEPT{0.16f, 0.62f, 0.3f, 1};
const Engine::Color LINK{0.2f, 0.38f, 0.85f, 1};
}  // namespace

void GdprWindowTemplate::Register() {
  Engine::Templates::Register(PATH, [](Engine::GameObject& root) {
    root.SetName("GdprWindow");
    root.SetLayer(UI_LAYER);
    Engine::RectTransform& rootRect = Engine::RectTransform::Of(root);
    // Anchored to all four corners with no size difference, the root takes its parent's size on
    // any screen.
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    UiParts::AddImage(root, BACKDROP, true);

    // Children are placed from the panel's centre, so the usable y runs from -550 to 550. From the
    // top: title 490 to 350, body 330 to -110, ACCEPT -135 to -325, policy -370 to -490.
    Engine::GameObject& panel = UiParts::Element(root, "Panel", {940, 1100}, {0, 0});
    UiParts::AddImage(panel, PANEL, true);
    UiParts::AddText(UiParts::Element(panel, "Title", {860, 140}, {0, 420}), "Your privacy", 84, INK);
    Engine::Text& body = UiParts::AddText(UiParts::Element(panel, "Body", {820, 440}, {0, 110}),
                                          "We and our partners use your device's data to show advertisements "
                                          "and to measure and improve the game. Tap ACCEPT to agree.",
                                          50, INK);
    body.SetWrap(true);

    auto& window = root.AddComponent<Game::GdprWindow>();
    // The handlers keep this reference and test it first, so a click after the window is gone does
    // nothing.
    Engine::Ref<Game::GdprWindow> ref(&window);
    Engine::Button& accept =
        UiParts::TextButton(UiParts::Element(panel, Game::GdprWindow::ACCEPT_BUTTON_NAME, {620, 190}, {0, -230}),
                            ACCEPT, "ACCEPT", 80, Engine::Colors::White);
    accept.OnClickStream()
        .Subscribe([ref] {
          if (ref) ref->OnClickGdprAccept();
        })
        .AddTo(accept);
    // Painted in the panel's own colour, so only the blue words stand out and ACCEPT remains the
    // main choice.
    Engine::Button& policy = UiParts::TextButton(UiParts::Element(panel, "PrivacyPolicyButton", {620, 120}, {0, -430}),
                                                 PANEL, "Privacy policy", 56, LINK);
    policy.OnClickStream()
        .Subscribe([ref] {
          if (ref) ref->OnClickGdprPrivacyPolicy();
        })
        .AddTo(policy);
  });
}

}  // namespace Content
