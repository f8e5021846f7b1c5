// The sound manager template builds a working manager that plays the game's sounds.
#include <gtest/gtest.h>

#include "content/ContentTemplates.h"
#include "engine/resources/Resources.h"
#include "kit/sound/SoundManager.h"
#include "services/sound/Sound.h"
#include "tests/support/SoundFixture.h"

namespace {

TEST(SoundManagerTemplate, PlaysEveryCatalogueSound) {
  ::Test::SoundFixture f;
  // The root goes back to the default here so that the prefab and the sound paths resolve against
  // the same folder.
  Engine::Resources::SetRoot(Engine::Resources::DefaultRoot());  // the game's own assets
  Content::ContentTemplates::RegisterAll();
  auto* root = Engine::Resources::Instantiate("Prefabs/SoundManager");
  ASSERT_NE(root, nullptr);
  auto* m = root->GetComponent<Tavrel::SoundManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->SeChannels().size(), 4u);
  for (int i = 0; i < Game::Sound::SE_COUNT; ++i) {
    const std::string path = Game::Sound::FilePath(static_cast<Game::Sound::Se>(i));
    m->PlaySe(path, 0, false, true);
    // A few frames pass between the request and the check, so playback is judged as a running
    // world would see it.
    f.world.Step(3);
    bool playing = false;
    // Whichever of the four channels took the sound will do, but it must be playing and also hold
    // this clip: a channel that kept the name after ending does not count.
    for (auto& ch : m->SeChannels()) playing |= ch.Playing() && ch.ClipName() == path;
    EXPECT_TRUE(playing) << path;
    m->StopAllSe();
  }
  EXPECT_EQ(f.log.Count(Engine::LogType::Exception), 0);
}

}  // namespace
