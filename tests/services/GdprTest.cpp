#include "services/Gdpr.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/wait.h>

#include "engine/platform/Prefs.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Gdpr;

class GdprTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Prefs::SetFilePath(folder.File("prefs.json")); }
  ::Test::TempFolder folder;
};

TEST_F(GdprTest, AbsentKeysReadFalse) {
  EXPECT_FALSE(Gdpr::Accepted());
  EXPECT_FALSE(Gdpr::CanSkipCheck());
}

#if !defined(__EMSCRIPTEN__)
// The setter alone must make the value durable: the child ends at once after it, with no
// destructors and no further save, and the parent reads the file as a new run would.
TEST_F(GdprTest, ASetterSurvivesAnImmediateEndOfTheApplication) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Gdpr::SetAccepted(true);
    Gdpr::SetCanSkipCheck(true);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  Engine::Prefs::Reload();
  EXPECT_TRUE(Gdpr::Accepted());
  EXPECT_TRUE(Gdpr::CanSkipCheck());
  EXPECT_EQ(Engine::Prefs::GetInt("Velmorant.Gdpr.Accepted"), 1);
  EXPECT_EQ(Engine::Prefs::GetInt("Velmorant.Gdpr.CanSkipCheck"), 1);

  Gdpr::SetCanSkipCheck(false);
  Engine::Prefs::Reload();
  EXPECT_TRUE(Gdpr::Accepted());
  EXPECT_FALSE(Gdpr::CanSkipCheck());
}
#endif

}  // namespace
