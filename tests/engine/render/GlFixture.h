#pragma once
// Fixture for tests that need pixels: an offscreen OpenGL ES 3.0 context through EGL (Mesa's
// surfaceless platform with a pbuffer, llvmpipe when there is no GPU), made once per test,
// and a headless world on top of it. Tests skip themselves when no context can be made.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/OffscreenGlContext.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace Test {

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    context = Engine::OffscreenGlContext::Create(width, height, &why);
    if (!context) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
    world = std::make_unique<TestWorld>();
  }
  void TearDown() override {
    world.reset();  // GPU copies go while the context is still current
    context.reset();
  }
  Engine::World& W() { return **world; }
  Engine::RenderSystem& Render() { return W().GetSystem<Engine::RenderSystem>(); }

  int width = 64;
  int height = 64;
  std::unique_ptr<Engine::OffscreenGlContext> context;
  std::unique_ptr<TestWorld> world;
};

}  // namespace Test
