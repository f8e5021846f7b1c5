// The cloud field on the simulated clock: its layers stand far behind the course, drift on game
// time, slide back less the farther they are as the view moves, repeat for a seed and draw in a
// handful of calls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "kit/clouds/CloudField.h"
#include "kit/clouds/CloudMesh.h"
#include "tests/support/TestWorld.h"

namespace {

using Tavrel::Clouds::CloudField;
using Tavrel::Clouds::CloudMesh;
using Tavrel::Clouds::CloudSettings;

// A world of 0.02 second steps with a camera and a cloud field, so 50 steps make one second. The
// eye and the field point into the world and are valid only as long as it lives. The view is
// handed over before Apply.
struct Sky {
  ::Test::TestWorld world{0.02};
  Engine::Transform* eye = nullptr;
  CloudField* field = nullptr;
  explicit Sky(const CloudSettings& settings = CloudSettings{}) {
    auto& camera = world->CreateGameObject("Camera");
    camera.AddComponent<Engine::Camera>();
    camera.transform().SetPosition({32, 12, 6});
    camera.transform().SetEulerAngles({14, -90, 0});  // across the course, as the game looks
    eye = &camera.transform();
    field = &world->CreateGameObject("Clouds").AddComponent<CloudField>();
    field->view = eye;
    field->Apply(settings);
  }
  // The forward direction is levelled and turned a quarter: (0, 0, 1) gives (1, 0, 0). Levelling
  // drops the camera's pitch, so distances along the course aren't shortened by it. A view
  // straight up or down would leave a zero vector, which can't be normalized.
  Engine::Vector3 Right() const {
    Engine::Vector3 f = eye->Forward();
    f.y = 0;
    f = glm::normalize(f);
    return {f.z, 0, -f.x};
  }
};

// The shortest distance from the eye along its level forward to any vertex of a layer.
float NearestDepth(const Sky& sky, int layer) {
  const Engine::MeshRenderer* r = sky.field->LayerRenderer(layer);
  Engine::Vector3 forward = sky.eye->Forward();
  forward.y = 0;
  forward = glm::normalize(forward);
  // A layer without vertices would return this huge start value and pass any lower bound, so the
  // caller makes sure first that the mesh isn't empty.
  float nearest = 1e9f;
  // The vertices are in the layer's own space. The w of 1 below makes the matrix apply the layer's
  // position as well as its rotation and scale.
  const Engine::Matrix4 m = r->transform().LocalToWorldMatrix();
  for (const Engine::Vector3& p : r->SharedMesh()->positions)
    nearest = std::min(nearest, glm::dot(Engine::Vector3(m * Engine::Vector4(p, 1)) - sky.eye->Position(), forward));
  return nearest;
}

TEST(CloudFieldTest, LayersStandFarBehindTheCourseEachFartherThanTheOneBefore) {
  Sky sky;
  // One step gives the field a frame with the view in place before anything is measured.
  sky.world.Step();
  float previous = 0;
  for (int i = 0; i < CloudField::LAYER_COUNT; ++i) {
    ASSERT_NE(sky.field->LayerRenderer(i), nullptr);
    ASSERT_FALSE(sky.field->LayerRenderer(i)->SharedMesh()->positions.empty()) << i;
    const float depth = NearestDepth(sky, i);
    // The course runs some 32 units in front of the game's camera; the nearest puff is four
    // times as far and more.
    EXPECT_GT(depth, 130.0f) << "layer " << i;
    // Strictly greater, so two layers at the same depth fail. This compares the nearest vertices,
    // not the distances in the table.
    EXPECT_GT(depth, previous) << "layer " << i;
    previous = depth;
    // The margin of 1.2 leaves room for what reaches behind a layer's nominal distance: the table
    // may not go to 500 units or beyond.
    EXPECT_LT(CloudField::LAYERS[static_cast<size_t>(i)].distance * 1.2f, 600.0f) << "within the far plane";
  }
}

TEST(CloudFieldTest, LayersDriftOnGameTimeAndStopWithTheClock) {
  CloudSettings s;
  s.speed = 2;
  Sky sky(s);
  // The start is taken after a first step, so only the 50 steps that follow count. With speed 2
  // each layer should scroll by twice its drift in that second.
  sky.world.Step();
  std::vector<float> start;
  for (int i = 0; i < CloudField::LAYER_COUNT; ++i) start.push_back(sky.field->Scroll(i));
  sky.world.Step(50);  // one second
  for (int i = 0; i < CloudField::LAYER_COUNT; ++i) {
    const float expected = 2 * CloudField::LAYERS[static_cast<size_t>(i)].drift;
    EXPECT_NEAR(sky.field->Scroll(i) - start[static_cast<size_t>(i)], expected, 1e-3f) << "layer " << i;
  }
  // The time scale is global and outlives this test's world. The check in between is an EXPECT,
  // not an ASSERT, so that a failure still reaches the line that sets it back to 1.
  Engine::Time::SetTimeScale(0);
  const float stopped = sky.field->Scroll(0);
  sky.world.Step(50);
  // Compared exactly: with the clock stopped not even a rounding error may be added.
  EXPECT_EQ(sky.field->Scroll(0), stopped);
  Engine::Time::SetTimeScale(1);
}

TEST(CloudFieldTest, AsTheViewFliesAlongTheCourseNearLayersSlideBackFasterThanFarOnes) {
  CloudSettings s;
  // Without wind the layers move only because the view does, so the shift measured below is
  // parallax alone.
  s.speed = 0;
  Sky sky(s);
  sky.world.Step();
  const Engine::Vector3 right = sky.Right();
  std::vector<Engine::Vector3> before;
  for (int i = 0; i < CloudField::LAYER_COUNT; ++i)
    before.push_back(sky.field->LayerRenderer(i)->transform().Position());
  // The view moves 10 units along the course and 5 up, so both directions are checked in one step.
  sky.eye->SetPosition(sky.eye->Position() + right * 10.0f + Engine::Vector3(0, 5, 0));
  sky.world.Step();
  float previousShift = 1e9f;
  for (int i = 0; i < CloudField::LAYER_COUNT; ++i) {
    const auto& layer = CloudField::LAYERS[static_cast<size_t>(i)];
    const Engine::Vector3 moved = sky.field->LayerRenderer(i)->transform().Position() - before[static_cast<size_t>(i)];
    // Against the view, a layer slides back by its parallax share (the pattern may wrap by
    // one width).
    float against = glm::dot(moved, right) - 10.0f;
    // A layer that wrapped forward shows up almost a full width too far. With a width of 400 the
    // same layer would read 397.5, which is above 200 and goes back to -2.5.
    if (against > CloudField::Width(i) / 2) against -= CloudField::Width(i);
    EXPECT_NEAR(against, -10.0f * layer.parallax, 1e-2f) << "layer " << i;
    EXPECT_NEAR(moved.y, 5.0f * (1 - layer.parallax), 1e-3f) << "layer " << i;
    // Strictly less, so the parallax in the table has to fall from each layer to the next.
    EXPECT_LT(-against, previousShift) << "layer " << i;
    previousShift = -against;
  }
}

TEST(CloudFieldTest, ASeedGivesTheSameSkyEveryTimeAndAnotherSeedAnother) {
  CloudSettings a, b;
  b.seed = a.seed + 1;
  for (int layer = 0; layer < CloudField::LAYER_COUNT; ++layer) {
    // The layout is the same for all three builds, so a difference between the meshes can only
    // come from the seed.
    const CloudMesh::Layout layout{layer, CloudField::Width(layer), 200, 1};
    const auto first = CloudMesh::Build(a, layout), again = CloudMesh::Build(a, layout),
               other = CloudMesh::Build(b, layout);
    EXPECT_EQ(first->positions, again->positions) << layer;
    EXPECT_NE(first->positions, other->positions) << layer;
  }
  // Two runs of one seed place every layer alike, frame for frame, and the game's random
  // stream is not drawn from.
  Engine::Random::InitState(99);
  // The number that follows seed 99 when nobody else draws. Each run below reseeds with 99 and
  // must get this number again after its frames.
  const std::uint32_t next = Engine::Random::NextUInt();
  std::vector<Engine::Vector3> runs[2];
  for (auto& run : runs) {
    Sky sky;
    // The reseeding comes after Sky is built, so the check covers Apply and the 120 steps, not the
    // creation of the world. A single draw by the field would shift the stream and change the
    // number read at the end.
    Engine::Random::InitState(99);
    sky.field->Apply(CloudSettings{});
    sky.world.Step(120);
    for (int i = 0; i < CloudField::LAYER_COUNT; ++i)
      run.push_back(sky.field->LayerRenderer(i)->transform().Position());
    EXPECT_EQ(Engine::Random::NextUInt(), next);
  }
  // The positions are compared exactly, without a tolerance: the same steps from the same seed
  // must give the same floats.
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(CloudFieldTest, TheCountAndTheBandShapeTheMeshes) {
  struct Case {
    // The cases are no clouds at all, a single cloud in a band without height, an ordinary sky,
    // and a crowded one that reaches below the horizon.
    int count;
    float heightMin, heightMax;
  } cases[] = {{0, 2, 12}, {1, 5, 5}, {6, 2, 12}, {20, -2, 25}};
  for (const Case& c : cases) {
    CloudSettings s;
    s.count = c.count;
    s.heightMin = c.heightMin;
    s.heightMax = c.heightMax;
    const float width = 400, distance = 200;
    const auto mesh = CloudMesh::Build(s, {0, width, distance, 1});
    if (c.count == 0) {
      // No clouds still gives a mesh object, only one without vertices.
      EXPECT_TRUE(mesh->positions.empty());
      continue;
    }
    // Three to six puffs of twenty facets per cloud.
    const size_t triangles = mesh->positions.size() / 3;
    EXPECT_GE(triangles, static_cast<size_t>(c.count) * 3 * 20) << c.count;
    EXPECT_LE(triangles, static_cast<size_t>(c.count) * 6 * 20) << c.count;
    float low = 1e9f, high = -1e9f;
    for (const auto& p : mesh->positions) {
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
    // The band is given in degrees above the horizon and becomes a height at the layer's distance:
    // 12 degrees at 200 units are about 42.5 units. Puffs may stick out of the band, but by less
    // than sizeMax.
    const float bandLow = distance * std::tan(c.heightMin * Engine::Mathf::Deg2Rad);
    const float bandHigh = distance * std::tan(c.heightMax * Engine::Mathf::Deg2Rad);
    EXPECT_GT(low, bandLow - s.sizeMax) << c.count;
    EXPECT_LT(high, bandHigh + s.sizeMax) << c.count;
  }
}

TEST(CloudFieldTest, OpacityMixesTheTintedColourWithTheSkyAndFarLayersFadeMore) {
  Sky sky;
  const Engine::Color skyColor{0.2f, 0.4f, 0.8f, 1};
  // Sky and tint are set once, before the loop, so every Apply has to keep them.
  sky.field->SetSky(skyColor);
  sky.field->SetTint({1, 0.5f, 0.5f, 1});
  struct Case {
    float opacity;
    int layer;
  } cases[] = {{1, 0}, {0, 0}, {0.5f, 0}, {1, 2}};
  for (const Case& c : cases) {
    CloudSettings s;
    s.opacity = c.opacity;
    s.color = {1, 1, 1, 1};
    sky.field->Apply(s);
    // The layer's fade scales the opacity, and the rest is filled with sky. At opacity 0 the sky
    // colour itself must come out. Were the fade 1, opacity 0.5 would give (0.6, 0.45, 0.65).
    const float o = c.opacity * CloudField::LAYERS[static_cast<size_t>(c.layer)].fade;
    const Engine::Color expected = Engine::Color(1, 0.5f, 0.5f, 1) * o + skyColor * (1 - o);
    const Engine::Color got = sky.field->LayerColor(c.layer);
    // Only red, green and blue are compared; alpha is left out.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], expected[k], 1e-5f) << c.opacity << " layer " << c.layer;
  }
}

TEST(CloudFieldTest, EachLayerIsTwoCopiesOneWidthApartAndTheSkyTakesAHandfulOfDraws) {
  Sky sky;
  // Headless frames count their draws only when asked to.
  sky.world->GetSystem<Engine::RenderSystem>().SetCountWithoutDrawing(true);
  const Engine::Vector3 right = sky.Right();
  // Six rounds of 100 steps, two seconds each, with a jump of 37 units before each one. Drift and
  // flight thus both push the pattern along before the copies are checked.
  for (int frame = 0; frame < 600; frame += 100) {
    sky.eye->SetPosition(sky.eye->Position() + right * 37.0f);  // the view flies along
    sky.world.Step(100);
    for (int i = 0; i < CloudField::LAYER_COUNT; ++i) {
      const auto* a = sky.field->LayerRenderer(i, 0);
      const auto* b = sky.field->LayerRenderer(i, 1);
      // Both copies draw the same mesh object, so the pattern continues from one into the other.
      EXPECT_EQ(a->SharedMesh(), b->SharedMesh());
      const Engine::Vector3 apart = b->transform().Position() - a->transform().Position();
      EXPECT_NEAR(glm::dot(apart, right), CloudField::Width(i), 1e-2f);
      // The view's middle lies inside the two copies: the sky never runs out of clouds.
      const float middle = glm::dot(sky.eye->Position() - a->transform().Position(), right);
      // Measured from the first copy's position, the two cover two widths. With a width of 400 the
      // view must stay between 100 and 700 of those 800 units, a quarter width away from either
      // end.
      EXPECT_GT(middle, 0.25f * CloudField::Width(i)) << "layer " << i;
      EXPECT_LT(middle, 1.75f * CloudField::Width(i)) << "layer " << i;
    }
    const int draws = sky.world->GetSystem<Engine::RenderSystem>().Backend().Stats().drawCalls;
    // The scene holds only the camera and the clouds, so every draw is a cloud copy. Each layer
    // needs at least one; the second copy may or may not add its own.
    EXPECT_GE(draws, CloudField::LAYER_COUNT);
    EXPECT_LE(draws, 2 * CloudField::LAYER_COUNT);
  }
}

}  // namespace
