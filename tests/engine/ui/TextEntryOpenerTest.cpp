/*
 * TextEntryOpener::Collect is expected to list an opener with its screen rectangle when a tap
 * could reach it, and to leave it out otherwise. The fixture builds one reachable tab, and the
 * first test pins down what is reported for it. A parameterised suite then starts from that same
 * scene, applies a single change per case, steps the world and expects an empty list. The cases
 * cover inactive or disabled parts, canvas groups, and elements lying on top.
 */
#include "engine/ui/TextEntryOpener.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Engine;

// A 1080 x 1920 screen (scale 1): a canvas with a 180 x 110 tab 16 pixels from the left and
// 300 from the top, a button that opens a multi-line field, with a label child over it.
class TextEntryOpenerTest : public ::testing::Test {
 public:
  // Button and opener share the tab's object, and the label lies over its middle, so a tap there
  // meets the label first. The tab is anchored and pivoted at the top left, which makes {16, -300}
  // the distance of its own top left corner from that of the screen.
  TextEntryOpenerTest() {
    Screen::SetSize(1080, 1920);
    GameObject& canvasObject = world->CreateGameObject("Canvas");
    canvas = &canvasObject.AddComponent<Canvas>();
    tab = &Element("Tab", canvasObject.transform(), {0, 1}, {180, 110}, {16, -300});
    button = &tab->gameObject().AddComponent<Button>();
    opener = &tab->gameObject().AddComponent<TextEntryOpener>();
    opener->SetMultiline(true);
    label = &Element("Label", tab->transform(), {0.5f, 0.5f}, {120, 60}, {0, 0});
    world.Step(1);
  }
  ~TextEntryOpenerTest() override { Screen::SetSize(540, 960); }

  // One value serves as both anchors and as the pivot, so the position is the offset between
  // matching points of element and parent: corner to corner for {0, 1}, centre to centre for {0.5,
  // 0.5}.
  Image& Element(const char* name, Transform& parent, Vector2 anchor, Vector2 size, Vector2 position) {
    auto& img = world->CreateGameObject(name, &parent).AddComponent<Image>();
    img.rectTransform().SetAnchors(anchor, anchor);
    img.rectTransform().SetPivot(anchor);
    img.rectTransform().SetSizeDelta(size);
    img.rectTransform().SetAnchoredPosition(position);
    return img;
  }

  ::Test::TestWorld world;
  Canvas* canvas;
  Image* tab;
  Button* button;
  TextEntryOpener* opener;
  Image* label;
};

TEST_F(TextEntryOpenerTest, AReachableOpenerGivesItsScreenRectangle) {
  const auto targets = TextEntryOpener::Collect(*world);
  // Stops the test here if the list is empty, since the lines below read its first entry.
  ASSERT_EQ(targets.size(), 1u);
  // The label child, drawn over the tab, is part of it.
  EXPECT_EQ(targets[0].screenRect, (Rect{16, 1920 - 300 - 110, 180, 110}));
  EXPECT_TRUE(targets[0].multiline);
}

// Each change takes the tab out of reach of a tap: nothing is listed.
struct Unreachable {
  const char* what;
  // A plain function pointer suffices because the lambdas below capture nothing. They get the
  // fixture as an argument and reach its members, which are public for that reason.
  void (*change)(TextEntryOpenerTest&);
};

// Inherits the scene unchanged, so each case runs on a freshly built fixture and needs no undo.
class TextEntryOpenerUnreachableTest : public TextEntryOpenerTest, public ::testing::WithParamInterface<Unreachable> {};

TEST_P(TextEntryOpenerUnreachableTest, IsNotListed) {
  GetParam().change(*this);
  // Gives the change a frame to take effect, as the fixture does after building, before the list
  // is collected.
  world.Step(1);
  EXPECT_TRUE(TextEntryOpener::Collect(*world).empty());
}

// The last argument names each test after its "what". GoogleTest accepts only letters, digits and
// underscores there, and no name twice, so these texts are written without spaces.
INSTANTIATE_TEST_SUITE_P(
    Changes, TextEntryOpenerUnreachableTest,
    ::testing::Values(
        Unreachable{"ObjectInactive", [](TextEntryOpenerTest& t) { t.tab->gameObject().SetActive(false); }},
        Unreachable{"OpenerDisabled", [](TextEntryOpenerTest& t) { t.opener->SetEnabled(false); }},
        Unreachable{"OpenerDestroyed", [](TextEntryOpenerTest& t) { t.world->Destroy(*t.opener); }},
        Unreachable{"GraphicNoRaycastTarget", [](TextEntryOpenerTest& t) { t.tab->SetRaycastTarget(false); }},
        Unreachable{"ButtonNotInteractable", [](TextEntryOpenerTest& t) { t.button->SetInteractable(false); }},
        Unreachable{
            "GroupNotInteractable",
            [](TextEntryOpenerTest& t) { t.canvas->gameObject().AddComponent<CanvasGroup>().SetInteractable(false); }},
        Unreachable{"GroupLetsRaycastsThrough",
                    [](TextEntryOpenerTest& t) {
                      // The group sits on the canvas, above the tab, so the case depends on the
                      // setting being passed down to the elements below.
                      t.canvas->gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                    }},
        Unreachable{"CoveredByALaterElement",
                    [](TextEntryOpenerTest& t) {
                      // Spans x 0 to 400 and y 1120 to 1720, which takes in the whole tab at x 16
                      // to 196 and y 1510 to 1620. Being created later under the same parent puts
                      // it on top, label included.
                      t.Element("Cover", t.canvas->transform(), {0, 1}, {400, 600}, {0, -200});
                    }},
        Unreachable{"CoveredByAHigherCanvas",
                    [](TextEntryOpenerTest& t) {
                      GameObject& over = t.world->CreateGameObject("Over");
                      // The first canvas keeps its default order, and 5 has to rank above that for
                      // the panel to cover the tab.
                      over.AddComponent<Canvas>().SetSortingOrder(5);
                      // Anchored at the centre with the size of the screen, so no part of the tab
                      // is left free.
                      t.Element("Panel", over.transform(), {0.5f, 0.5f}, {1080, 1920}, {0, 0});
                    }}),
    [](const ::testing::TestParamInfo<Unreachable>& info) { return std::string(info.param.what); });

}  // namespace
