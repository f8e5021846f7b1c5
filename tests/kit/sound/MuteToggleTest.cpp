// The sound switch: a click mutes every sound and the choice outlives a restart; what a restart
// finds in the preferences decides how the switch starts.
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "kit/sound/MuteToggle.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Tavrel::MuteToggle;

struct Switch {
  Switch() { Engine::Prefs::SetFilePath(folder.File("prefs.json")); }
  /// A switch as a scene makes one: references set before it wakes.
  MuteToggle& Make() {
    // The object is created inactive so that adding MuteToggle does not wake it while the button,
    // icon and sprites are still unset; SetActive(true) wakes it once they are in place.
    Engine::GameObject& o = world->CreateInactiveGameObject("MuteButton");
    auto& image = o.AddComponent<Engine::Image>();
    auto& button = o.AddComponent<Engine::Button>();
    auto& toggle = o.AddComponent<MuteToggle>();
    toggle.button = &button;
    toggle.icon = &image;
    toggle.soundOnSprite = on;
    toggle.mutedSprite = off;
    o.SetActive(true);
    return toggle;
  }
  /// What a new process finds: nothing muted, the preferences read again from the file.
  static void Restart() {
    // The mute state is global and outlives a toggle, so it is cleared here; otherwise sound left
    // muted by a click would pass for a stored choice that was applied.
    Engine::AudioSystem::SetMuted(false);
    Engine::Prefs::Reload();
  }
  ::Test::TempFolder folder;
  ::Test::TestWorld world;
  // Both sprites use the same white texture, so the tests tell them apart by the sprite object,
  // not by its picture.
  std::shared_ptr<Engine::Sprite> on = Engine::Sprite::Create("on", Engine::Texture::White());
  std::shared_ptr<Engine::Sprite> off = Engine::Sprite::Create("off", Engine::Texture::White());
};

TEST(MuteToggle, AClickMutesEverySoundAndTheChoiceOutlivesARestart) {
  Switch s;
  MuteToggle& toggle = s.Make();
  EXPECT_FALSE(toggle.Muted());
  EXPECT_EQ(toggle.icon->GetSprite(), s.on);

  toggle.button->Click();
  EXPECT_TRUE(toggle.Muted());
  EXPECT_TRUE(Engine::AudioSystem::Muted());
  EXPECT_EQ(toggle.icon->GetSprite(), s.off);

  Switch::Restart();
  // The stored value is read before the second switch is made, which separates a choice that was
  // not saved from one that was saved but not applied.
  EXPECT_TRUE(MuteToggle::StoredMuted()) << "the choice was not saved";
  MuteToggle& again = s.Make();
  EXPECT_TRUE(again.Muted());
  EXPECT_TRUE(Engine::AudioSystem::Muted()) << "the stored choice is not applied at start";
  EXPECT_EQ(again.icon->GetSprite(), s.off);

  again.button->Click();
  EXPECT_FALSE(Engine::AudioSystem::Muted());
  EXPECT_EQ(again.icon->GetSprite(), s.on);
  Switch::Restart();
  EXPECT_FALSE(MuteToggle::StoredMuted()) << "unmuting was not saved";
}

TEST(MuteToggle, StartsFromWhatThePreferencesHoldAndSoundOnForAnythingElse) {
  struct Case {
    const char* file;
    bool muted;
  };
  const std::string key = "\"" + MuteToggle::MUTED_KEY + "\"";
  // KEY stands for the quoted preference key, so {KEY: 1} becomes an object with MUTED_KEY set to
  // 1. Just the number 1 mutes; 0, 7, the string "1", true, a missing key and text that is not
  // JSON leave the sound on.
  for (const Case& c : {Case{"{}", false}, Case{"{KEY: 1}", true}, Case{"{KEY: 0}", false}, Case{"{KEY: \"1\"}", false},
                        Case{"{KEY: 7}", false}, Case{"{KEY: true}", false}, Case{"not json", false}}) {
    SCOPED_TRACE(c.file);
    Switch s;
    std::string text = c.file;
    if (auto at = text.find("KEY"); at != std::string::npos) text.replace(at, 3, key);
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // Restart reads it.
    std::ofstream(s.folder.File("prefs.json")) << text;
    ::Test::LogCapture log;  // a file that is not JSON is logged and moved aside
    // The path was set before this file was written, so the preferences must be read again. The
    // call also clears the mute that the {KEY: 1} case leaves behind.
    Switch::Restart();
    MuteToggle& toggle = s.Make();
    EXPECT_EQ(toggle.Muted(), c.muted);
    EXPECT_EQ(Engine::AudioSystem::Muted(), c.muted);
  }
}

TEST(MuteToggle, AChoiceThatCannotBeSavedStillHoldsForThisRun) {
  Switch s;
  std::ofstream(s.folder.File("blocker")) << "a file where the folder should be";
  // The parent of this path is a plain file, so no folder can be made there and saving fails.
  Engine::Prefs::SetFilePath(s.folder.File("blocker") + "/prefs.json");
  ::Test::LogCapture log;
  MuteToggle& toggle = s.Make();
  toggle.button->Click();
  // The click still mutes and changes the icon: the running state does not depend on the save.
  EXPECT_TRUE(Engine::AudioSystem::Muted());
  EXPECT_EQ(toggle.icon->GetSprite(), s.off);
  EXPECT_GT(log.Count(Engine::LogType::Error), 0) << "the failed save is not logged";
}

}  // namespace
