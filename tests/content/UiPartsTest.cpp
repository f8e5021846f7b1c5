// The interface kit: where each kind of child is placed on its parent, the compound parts, and
// the disc pictures kept per size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/templates/UiParts.h"
#include "content/templates/UiPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

using Content::UiParts::Element;
using Content::UiParts::Fill;
using Content::UiParts::Pinned;
using Content::UiParts::Placed;
using Engine::GameObject;
using Engine::Vector2;

// The five values that place a RectTransform. They are compared one by one because different
// anchors and pivots can give the same place on one parent size and drift apart on another.
struct Placement {
  Vector2 anchorMin, anchorMax, pivot, size, position;
};

void ExpectPlacement(GameObject& o, const Placement& want, const std::string& what) {
  const Engine::RectTransform& r = Engine::RectTransform::Of(o);
  // Adds the child's name to each failure below, which would otherwise point at the same lines for
  // all kinds.
  SCOPED_TRACE(what);
  EXPECT_EQ(r.AnchorMin(), want.anchorMin);
  EXPECT_EQ(r.AnchorMax(), want.anchorMax);
  EXPECT_EQ(r.Pivot(), want.pivot);
  EXPECT_EQ(r.SizeDelta(), want.size);
  EXPECT_EQ(r.AnchoredPosition(), want.position);
}

TEST(UiParts, EachKindOfChildSitsWhereItsNameSaysAndTakesItsParentsLayer) {
  ::Test::TestWorld world;
  GameObject& parent = world->CreateGameObject("Canvas");
  // Set before the children are made, because they take the layer over at their creation.
  parent.SetLayer(5);
  Engine::RectTransform::Of(parent);
  struct Case {
    GameObject* child;
    Placement want;
  };
  // Pinned uses its one point for both anchors and the pivot: {0, 1} with {16, -300} puts the
  // child's top left corner 16 right of and 300 below the parent's. Placed gives anchor and pivot
  // separately: its top edge sits 4 above the parent's bottom edge, so 40 of its 44 units hang
  // below. Fill spans anchors 0 to 1, where a zero size delta means exactly the parent's size.
  const std::vector<Case> cases{
      {&Element(parent, "Element", {200, 100}, {30, -40}),
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {30, -40}}},
      {&Pinned(parent, "Pinned", {0, 1}, {200, 100}, {16, -300}), {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {16, -300}}},
      {&Placed(parent, "Placed", {0.5f, 0}, {0.5f, 1}, {420, 44}, {0, 4}),
       {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {420, 44}, {0, 4}}},
      {&Fill(parent, "Fill"), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    ExpectPlacement(*c.child, c.want, c.child->Name());
    EXPECT_EQ(c.child->Layer(), 5) << c.child->Name();
    EXPECT_EQ(c.child->transform().Parent(), &parent.transform()) << c.child->Name();
  }
}

TEST(UiParts, ATextButtonAndACoverButtonAreTappedOnTheirOwnImage) {
  ::Test::TestWorld world;
  GameObject& parent = world->CreateGameObject("Canvas");
  Engine::RectTransform::Of(parent);
  const Engine::Color green{0.2f, 0.75f, 0.32f, 1};

  GameObject& claim = Element(parent, "Claim", {640, 190}, {0, 0});
  Engine::Button& button = Content::UiParts::TextButton(claim, green, "CLAIM", 90, Engine::Colors::White);
  auto* image = claim.GetComponent<Engine::Image>();
  // An ASSERT, since the pointer is dereferenced right after.
  ASSERT_NE(image, nullptr);
  // The target graphic is what the button tints, so it must be the image on the same object and
  // not the label's text.
  EXPECT_EQ(button.TargetGraphic(), image);
  EXPECT_TRUE(image->RaycastTarget());
  EXPECT_EQ(image->GetColor(), green);
  // Exactly one child: it guards the index below and shows that the button adds nothing but its
  // label.
  ASSERT_EQ(claim.transform().Children().size(), 1u);
  GameObject& label = claim.transform().Children()[0]->gameObject();
  EXPECT_EQ(label.Name(), "Label");
  ASSERT_NE(label.GetComponent<Engine::Text>(), nullptr);
  EXPECT_EQ(label.GetComponent<Engine::Text>()->GetText(), "CLAIM");
  EXPECT_FALSE(label.GetComponent<Engine::Text>()->RaycastTarget()) << "the label must not take the button's taps";

  const Engine::Color dim{0, 0, 0, 0.35f};
  Engine::Button& cover = Content::UiParts::CoverButton(parent, "Outside", dim);
  // The same placement as Fill: the cover takes the parent's whole area, whatever its size.
  ExpectPlacement(cover.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "cover");
  auto* coverImage = cover.gameObject().GetComponent<Engine::Image>();
  ASSERT_NE(coverImage, nullptr);
  EXPECT_EQ(cover.TargetGraphic(), coverImage);
  EXPECT_TRUE(coverImage->RaycastTarget());
  EXPECT_EQ(coverImage->GetColor(), dim);
  // The tint of every state is white, so the cover keeps its own colour when pressed or disabled.
  EXPECT_EQ(cover.NormalColor(), Engine::Colors::White);
  EXPECT_EQ(cover.PressedColor(), Engine::Colors::White);
  EXPECT_EQ(cover.DisabledColor(), Engine::Colors::White);
}

TEST(UiPictures, ADiscIsDrawnOncePerSizeFullInsideClearOutsideAndSmoothAtItsEdge) {
  for (const int pixels : {64, 128}) {
    SCOPED_TRACE(pixels);
    const auto disc = Content::UiPictures::Disc(pixels);
    ASSERT_TRUE(disc && disc->GetTexture());
    // The same pointer, not merely an equal picture, is what shows that the disc was kept.
    EXPECT_EQ(Content::UiPictures::Disc(pixels), disc) << "kept, not drawn again";
    const Engine::Texture& t = *disc->GetTexture();
    EXPECT_EQ(t.Width(), pixels);
    EXPECT_EQ(t.Height(), pixels);
    EXPECT_EQ(t.GetPixel(pixels / 2, pixels / 2), Engine::Colors::White);
    // The corner lies outside the disc: in a picture of 64 its pixel centre is about 44.5 from the
    // middle, against a radius of 32.
    EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f);
    // The last column at middle height: its pixel centre is 31.5 from the middle in a picture of
    // 64, so the rim runs right beside it. The bounds allow any reasonable smoothing but neither a
    // hard edge nor a gap.
    const float edge = t.GetPixel(pixels - 1, pixels / 2).a;  // half inside: a smooth edge
    EXPECT_GT(edge, 0.3f);
    EXPECT_LT(edge, 0.7f);
  }
  // Each size has its own entry, so asking for one never returns the other's picture.
  EXPECT_NE(Content::UiPictures::Disc(64), Content::UiPictures::Disc(128));
}

}  // namespace
