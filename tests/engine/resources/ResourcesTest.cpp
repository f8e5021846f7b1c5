/*
 * Builds a small asset folder on disk for each test and checks how resources are found, listed,
 * loaded by type and loaded asynchronously. Paths are relative to the root and normally leave out
 * the extension; the extension of the file found then decides which registered loader reads it.
 * The root, the loaders and the templates are static state shared by the whole process, so the
 * fixture sets them before each test and puts them back afterwards. Synchronous failures are
 * checked through the captured log, asynchronous ones through the request itself.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/resources/ResourceLoadSystem.h"
#include "engine/resources/Templates.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::GameObject;
using Engine::Resources;
using Engine::Templates;
using Json = nlohmann::ordered_json;

// A stand-in for an audio clip: made from the bytes of a ".wav" file that start with "RIFF".
struct FakeClip {
  std::string bytes;
};
// The fixture registers no loader for this type, so "Pictures/icon" exists as a file but cannot be
// loaded until a test adds one.
struct FakePicture {};

// Prepares the folder and the static registries. Several files are there to be refused or skipped:
// hidden entries, broken JSON, a clip with the wrong header, a text file sharing a clip's stem,
// and a file outside the root.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("assets/GameParameter.json", R"({"z": 1, "a": 2, "m": [1, 2]})");
    dir.Write("assets/LevelBundles/Main.json", R"({"Levels": []})");
    dir.Write("assets/LevelBundles/Extra.json", "{}");
    dir.Write("assets/LevelBundles/Sub/Deep.json", "{}");
    // This file and the one in the hidden folder below must not turn up in listings or in LoadAll.
    dir.Write("assets/LevelBundles/.hidden.json", "{}");
    dir.Write("assets/LevelBundles/.git/config.json", "{}");
    // The value of "b" is missing, so parsing fails at the brace on the third line, which is the
    // line number the error has to name.
    dir.Write("assets/Bad.json", "{\n  \"a\": 1,\n  \"b\": }\n");
    dir.Write("assets/Sounds/Se/shot.wav", "RIFF-shot");
    dir.Write("assets/Sounds/Se/broken.wav", "not audio");
    dir.Write("assets/Sounds/Se/shot.txt", "a note beside the clip");
    dir.Write("assets/Pictures/icon.png", "PNG");
    dir.Write("assets/Fonts/Display.ttf", "font");
    // Written beside "assets", not in it, so "../secret" names a file that really exists and can
    // only be refused by the path rules.
    dir.Write("secret.json", R"({"outside": true})");
    Resources::SetRoot(dir.File("assets"));
    // Clears what earlier tests registered. JSON still loads afterwards, although only the clip
    // loader is added here.
    Resources::ResetLoaders();
    Resources::RegisterLoader<FakeClip>("AudioClip", {"wav", ".OGG"},
                                        [this](const Resources::Bytes& b, const std::string&) {
                                          // Counted before the header check, so a failed read
                                          // counts as a load too.
                                          ++clipLoads;
                                          std::string text(b.begin(), b.end());
                                          // A null result is how a loader says the bytes are not
                                          // of its kind; Load then reports the path as unreadable.
                                          if (text.rfind("RIFF", 0) != 0) return std::shared_ptr<FakeClip>();
                                          return std::make_shared<FakeClip>(FakeClip{text});
                                        });
    Templates::Clear();
  }
  // The clip loader captures this fixture, so it has to be dropped before the fixture is
  // destroyed.
  void TearDown() override {
    Templates::Clear();
    Resources::ResetLoaders();
    Resources::SetRoot(Resources::DefaultRoot());
  }
  ::Test::TempFolder dir;
  // Tells a cached result from a fresh load, which the returned pointer alone could not show.
  int clipLoads = 0;
};

TEST_F(ResourcesTest, JsonRecordsLoadByPathWithoutExtensionKeepingKeyOrder) {
  const auto json = Resources::LoadJson("GameParameter");
  ASSERT_TRUE(json.has_value());
  // "z" stays ahead of "a" because the ordered JSON type keeps the order of the file; a sorting
  // type would give a, m, z.
  EXPECT_EQ(json->dump(), R"({"z":1,"a":2,"m":[1,2]})");
  EXPECT_EQ((*Resources::LoadJson("LevelBundles/Main"))["Levels"], Json::array());
  EXPECT_TRUE(Resources::LoadJson("LevelBundles/Main.json").has_value()) << "an exact file name is accepted too";
}

TEST_F(ResourcesTest, MissingOrBadJsonIsALoggedErrorAndNothing) {
  ::Test::LogCapture log;
  EXPECT_FALSE(Resources::LoadJson("Bad").has_value());
  ASSERT_EQ(log.Count(Engine::LogType::Error), 1);
  EXPECT_TRUE(log.Contains("\"Bad\"")) << log.Entries()[0].message;
  EXPECT_TRUE(log.Contains("line 3")) << log.Entries()[0].message;
  // Cleared so that the next count covers only the two loads that follow.
  log.Clear();
  EXPECT_FALSE(Resources::LoadJson("Missing").has_value());
  EXPECT_FALSE(Resources::LoadJson("Sounds/Se/shot").has_value()) << "a clip is not JSON";
  EXPECT_EQ(log.Count(Engine::LogType::Error), 2);
  EXPECT_TRUE(log.Contains("\"Missing\""));
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootOrAreMalformedAreRefused) {
  // Some of these would reach a real file if they were simply joined to the root, such as
  // "../secret" and "./GameParameter". The refusal therefore comes from the form of the path and
  // not from a missing file.
  for (const char* path : {"../secret", "/etc/passwd", "LevelBundles/../../secret", "a//b", "./GameParameter",
                           "LevelBundles/", "Level\\Bundles", "Game\nParameter"}) {
    ::Test::LogCapture log;
    EXPECT_FALSE(Resources::IsValidPath(path)) << path;
    EXPECT_FALSE(Resources::ReadBytes(path).has_value()) << path;
    EXPECT_FALSE(Resources::LoadJson(path).has_value()) << path;
    EXPECT_EQ(Resources::Load<FakeClip>(path), nullptr) << path;
    // Four calls but three errors: IsValidPath only answers, while each of the three loads logs
    // once.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3) << path;
  }
  EXPECT_TRUE(Resources::IsValidPath("Sounds/Se/road_impact"));
}

TEST_F(ResourcesTest, ResolvingPrefersTheRegisteredKindsAndReadsAnyFile) {
  // "shot.txt" has the same stem and comes first by name, yet the .wav wins because a loader is
  // registered for it.
  EXPECT_EQ(Resources::ResolveFile("Sounds/Se/shot"), dir.File("assets/Sounds/Se/shot.wav"));
  // No loader reads .ttf, but the file still resolves and could be read as raw bytes or text.
  EXPECT_EQ(Resources::ResolveFile("Fonts/Display"), dir.File("assets/Fonts/Display.ttf"));
  EXPECT_EQ(Resources::ReadText("Pictures/icon"), "PNG");
  EXPECT_FALSE(Resources::ResolveFile("Sounds/Se/sho").has_value()) << "a stem matches whole";
  EXPECT_FALSE(Resources::ResolveFile("LevelBundles").has_value()) << "a folder is not a resource";
  EXPECT_TRUE(Resources::Exists("Sounds/Se/shot"));
  EXPECT_FALSE(Resources::Exists("Sounds/Se/none"));
}

TEST_F(ResourcesTest, ListFolderGivesEveryResourcePathUnderAFolder) {
  // Registered templates count as resources, so this one must appear among the files of the
  // folder, while "Prefabs/Other" must not.
  Templates::Register("LevelBundles/Generated", [](GameObject&) {});
  Templates::Register("Prefabs/Other", [](GameObject&) {});
  // The list is sorted, goes into subfolders, drops extensions and leaves out both hidden entries.
  EXPECT_EQ(Resources::ListFolder("LevelBundles"),
            (std::vector<std::string>{"LevelBundles/Extra", "LevelBundles/Generated", "LevelBundles/Main",
                                      "LevelBundles/Sub/Deep"}));
  EXPECT_EQ(Resources::ListFolder("Sounds/Se"), (std::vector<std::string>{"Sounds/Se/broken", "Sounds/Se/shot"}))
      << "two files of one stem are one resource";
  // An empty folder name lists from the root, templates included.
  const auto all = Resources::ListFolder("");
  EXPECT_EQ(all.front(), "Bad");
  EXPECT_NE(std::find(all.begin(), all.end(), "Prefabs/Other"), all.end());
  ::Test::LogCapture log;
  // A folder with nothing in it gives an empty list and a warning, not an error.
  EXPECT_TRUE(Resources::ListFolder("Nothing").empty());
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
}

TEST_F(ResourcesTest, TypedLoadsUseTheKindsLoaderAndAreSharedWhileHeld) {
  auto clip = Resources::Load<FakeClip>("Sounds/Se/shot");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->bytes, "RIFF-shot");
  // While the caller holds the clip, a second load returns the same object and does not run the
  // loader again.
  EXPECT_EQ(Resources::Load<FakeClip>("Sounds/Se/shot"), clip);
  EXPECT_EQ(clipLoads, 1);
  // Drops the last owner, so the next load has to read the file again and the count goes to 2.
  clip.reset();
  EXPECT_NE(Resources::Load<FakeClip>("Sounds/Se/shot"), nullptr);
  EXPECT_EQ(clipLoads, 2) << "the cache does not keep unused assets";

  auto json = Resources::Load<Json>("GameParameter");
  ASSERT_NE(json, nullptr);
  EXPECT_EQ((*json)["a"], 2);
  // Extra, Main and Sub/Deep: subfolders are included and hidden files are not.
  EXPECT_EQ(Resources::LoadAll<Json>("LevelBundles").size(), 3u);
}

TEST_F(ResourcesTest, TypedLoadFailuresAreLoggedWithTheReason) {
  struct Case {
    const char* path;
    const char* reason;
  };
  // Each row fails at a different stage: the kind does not match, the loader returns null, no
  // loader knows the extension, or there is no file. Each must log exactly one error that tells
  // these apart.
  const Case cases[] = {
      {"GameParameter", "is of kind Json, not AudioClip"},
      {"Sounds/Se/broken", "could not be read as AudioClip"},
      {"Pictures/icon", "no loader reads \".png\""},
      {"Sounds/Se/none", "no resource at"},
  };
  for (const Case& c : cases) {
    ::Test::LogCapture log;
    EXPECT_EQ(Resources::Load<FakeClip>(c.path), nullptr) << c.path;
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1) << c.path;
    EXPECT_TRUE(log.Contains(c.reason)) << log.Entries()[0].message;
  }
}

TEST_F(ResourcesTest, ALoaderThatThrowsGivesNothingAndAReplacedLoaderWins) {
  // The exception must not leave Load: the caller gets null and the message goes to the log.
  Resources::RegisterLoader<FakePicture>(
      "Picture", {"png"}, [](const Resources::Bytes&, const std::string&) -> std::shared_ptr<FakePicture> {
        throw std::runtime_error("bad header");
      });
  ::Test::LogCapture log;
  EXPECT_EQ(Resources::Load<FakePicture>("Pictures/icon"), nullptr);
  EXPECT_TRUE(log.Contains("bad header"));
  // Registering the same kind again replaces the throwing loader, and the earlier failure is not
  // remembered, so the same path now loads.
  Resources::RegisterLoader<FakePicture>(
      "Picture", {"png"}, [](const Resources::Bytes&, const std::string&) { return std::make_shared<FakePicture>(); });
  EXPECT_NE(Resources::Load<FakePicture>("Pictures/icon"), nullptr);
}

// Asks for a resource in Update and looks at the request in LateUpdate of the same frame and in
// the following Updates.
class AsyncUser : public Engine::Component {
 public:
  std::string path;
  std::shared_ptr<Engine::ResourceRequest> request;
  // Zero in doneFrame means not done yet. It is set by an Update after the one that asked, so a
  // real value is at least 1.
  std::uint64_t askedFrame = 0, doneFrame = 0;
  bool doneInSameFrame = false;
  void Update() override {
    const auto frame = world().GetTime().frameCount;
    if (!request) {
      request = Resources::LoadAsync(path);
      askedFrame = frame;
    } else if (request->IsDone() && !doneFrame) {
      doneFrame = frame;
    }
  }
  void LateUpdate() override {
    // Looks only in the frame of the request, after its Update has run, to catch a load that
    // finishes too early.
    if (request && world().GetTime().frameCount == askedFrame) doneInSameFrame = request->IsDone();
  }
};

TEST_F(ResourcesTest, AsyncLoadsCompleteOnTheNextFrame) {
  ::Test::TestWorld world;
  auto& user = world->CreateGameObject("user").AddComponent<AsyncUser>();
  user.path = "Sounds/Se/shot";
  // One frame to ask, one to see the result, and one more to show that the recorded frame does not
  // move.
  world.Step(3);
  ASSERT_NE(user.request, nullptr);
  EXPECT_FALSE(user.doneInSameFrame);
  EXPECT_EQ(user.doneFrame, user.askedFrame + 1);
  ASSERT_NE(user.request->Asset<FakeClip>(), nullptr);
  EXPECT_EQ(user.request->Asset<FakeClip>()->bytes, "RIFF-shot");
  EXPECT_EQ(user.request->AssetTypeName(), "AudioClip");

  auto before = Resources::LoadAsync("GameParameter");
  // No frame has run since the request, so it cannot be done yet even though the file is small.
  EXPECT_FALSE(before->IsDone());
  world.Step(1);
  EXPECT_TRUE(before->IsDone()) << "a request made between frames completes in the next one";
}

TEST_F(ResourcesTest, AsyncOutcomesMissingOtherKindAndTemplate) {
  ::Test::TestWorld world;
  Templates::Register("Prefabs/SoundManager", [](GameObject&) {});
  ::Test::LogCapture log;
  auto missing = Resources::LoadAsync("Sounds/Se/none");
  // The type asked for does not stop the load. The file is still read as Json, and it is Asset
  // with the wrong type that gives null.
  auto otherKind = Resources::LoadAsync<FakeClip>("GameParameter");
  auto picture = Resources::LoadAsync("Pictures/icon");
  auto prefab = Resources::LoadAsync("Prefabs/SoundManager");
  world.Step(1);
  EXPECT_TRUE(missing->IsDone() && otherKind->IsDone() && picture->IsDone() && prefab->IsDone());
  EXPECT_FALSE(missing->HasAsset());
  // The reason for a failure is kept in the request, because nothing is logged as an error here.
  EXPECT_NE(missing->Error().find("no resource"), std::string::npos);
  EXPECT_EQ(otherKind->Asset<FakeClip>(), nullptr);
  EXPECT_EQ(otherKind->AssetTypeName(), "Json");
  ASSERT_NE(otherKind->Asset<Json>(), nullptr);
  EXPECT_EQ((*otherKind->Asset<Json>())["z"], 1);
  EXPECT_FALSE(picture->HasAsset()) << "no loader for pictures here";
  EXPECT_EQ(picture->AssetTypeName(), "");
  // A registered template can be requested like a file and comes back as an asset of its own kind.
  EXPECT_EQ(prefab->AssetTypeName(), "Template");
  EXPECT_NE(prefab->Asset<Engine::Template>(), nullptr);
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0) << "asynchronous loads leave reporting to the caller";
  // Finished requests leave the queue whether they succeeded or failed.
  EXPECT_EQ(world->GetSystem<Engine::ResourceLoadSystem>().PendingCount(), 0);
}

TEST_F(ResourcesTest, AsyncLoadWithoutAWorldCompletesAtOnce) {
  // A precondition: this test creates no world, and one left current by another test would make
  // the request wait for a frame.
  ASSERT_FALSE(Engine::World::HasCurrent());
  auto request = Resources::LoadAsync<FakeClip>("Sounds/Se/shot");
  EXPECT_TRUE(request->IsDone());
  EXPECT_NE(request->Asset<FakeClip>(), nullptr);
}

}  // namespace
