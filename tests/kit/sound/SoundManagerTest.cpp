// The sound manager's channels, clip cache and music hand-over, on the null audio back end.
#include <gtest/gtest.h>

#include "kit/sound/Decibel.h"
#include "tests/support/SoundFixture.h"

namespace {

using Test::SoundFixture;

// The argument is the number of effect channels; the two music channels are there besides and come
// first among the children. Destroying the manager's object clears Instance.
TEST(SoundManager, MakesItsChannelsAsChildren) {
  SoundFixture f;
  auto& m = f.MakeManager(3);
  std::vector<std::string> names;
  for (auto* child : m.gameObject().Children()) names.push_back(child->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"BgmChannel0", "BgmChannel1", "SeChannel0", "SeChannel1", "SeChannel2"}));
  EXPECT_EQ(Tavrel::SoundManager::Instance(), &m);
  f.world->DestroyImmediate(m.gameObject());
  EXPECT_EQ(Tavrel::SoundManager::Instance(), nullptr);
}

TEST(SoundManager, AFifthEffectStealsTheChannelEndingFirst) {
  SoundFixture f;
  // All five are preloaded, so their lengths are known when they play. The first four take
  // channels 0 to 3, and c with 0.8 s ends before b at 2.0, d at 2.5 and a at 3.0, so e takes
  // channel 2.
  for (auto [name, len] : {std::pair{"a", 3.0f}, {"b", 2.0f}, {"c", 0.8f}, {"d", 2.5f}, {"e", 1.0f}})
    f.AddClip(name, len);
  auto& m = f.MakeManager();
  f.Preload({"a", "b", "c", "d", "e"});
  for (const char* n : {"a", "b", "c", "d"}) m.PlaySe(n);
  f.world.Step();
  EXPECT_EQ(f.ChannelOf("c"), 2);
  m.PlaySe("e");
  EXPECT_EQ(f.ChannelOf("e"), 2) << "c ends first";
  EXPECT_EQ(f.ChannelOf("c"), -1);
}

TEST(SoundManager, AClipStillLoadingEndsAtItsRequestAndIsStolenFirst) {
  SoundFixture f;
  for (auto [name, len] : {std::pair{"a", 3.0f}, {"b", 2.0f}, {"slow", 0.5f}, {"d", 2.5f}, {"e", 1.0f}})
    f.AddClip(name, len);
  auto& m = f.MakeManager();
  // The clip slow is left out of the preload, so its 0.5 s length is not known when it is
  // requested. Its estimated end is the request time, earlier than 2.0, 2.5 and 3.0 s for b, d and
  // a, so e takes its channel 1.
  f.Preload({"a", "b", "d", "e"});
  m.PlaySe("a");
  m.PlaySe("slow");  // not cached: loading, so its estimated end is now
  m.PlaySe("b");
  m.PlaySe("d");
  m.PlaySe("e");
  EXPECT_EQ(f.ChannelOf("e"), 1);
}

TEST(SoundManager, StopSameRestartsOnTheSameChannel) {
  SoundFixture f;
  f.AddClip("shot", 1.0f);
  f.AddClip("other", 1.0f);
  auto& m = f.MakeManager();
  f.Preload({"shot", "other"});
  // The fourth argument is stopSame. The second shot finds its name on channel 0 and restarts
  // there, so channel 2 stays free until the plain call below.
  m.PlaySe("shot", 0, false, true);
  m.PlaySe("other", 0, false, true);
  m.PlaySe("shot", 0, false, true);
  EXPECT_EQ(f.ChannelOf("shot"), 0);
  EXPECT_EQ(f.ChannelOf("other"), 1);
  EXPECT_FALSE(m.SeChannels()[2].Busy());
  // Without stopSame the same effect takes another channel.
  m.PlaySe("shot");
  EXPECT_TRUE(m.SeChannels()[2].Busy());
}

TEST(SoundManager, WhenEveryChannelLoopsANewEffectIsDropped) {
  SoundFixture f;
  f.AddClip("loop", 1.0f);
  f.AddClip("new", 1.0f);
  auto& m = f.MakeManager(2);
  f.Preload({"loop", "new"});
  // Without stopSame both calls get a channel of their own, which fills the two-channel manager
  // with loops. Loops are not stolen, so the new effect finds no channel.
  m.PlaySe("loop", 0, true);
  m.PlaySe("loop", 0, true);
  m.PlaySe("new");
  EXPECT_EQ(f.ChannelOf("new"), -1);
  m.StopAllLoopSe();
  EXPECT_FALSE(m.SeChannels()[0].Busy());
}

TEST(SoundManager, SilentOrMutedRequestsAreNeitherLoadedNorPlayed) {
  SoundFixture f;
  f.AddClip("x", 1.0f);
  auto& m = f.MakeManager();
  m.seVolume = -30;
  // The request's volume adds to seVolume: -30 and -50 give -80 dB, which counts as silent. The
  // cache count of 0 shows that the clip was not even loaded, while -79 dB on the unmuted manager
  // below does load it.
  m.PlaySe("x", -50);  // -80 dB in total
  m.seVolume = 0;
  m.SetMuted(true);
  m.PlaySe("x");
  m.PlayBgm("x");
  EXPECT_EQ(m.GetClipManager()->Count(), 0);
  EXPECT_EQ(f.ChannelOf("x"), -1);
  m.SetMuted(false);
  m.PlaySe("x", -79);
  EXPECT_EQ(m.GetClipManager()->Count(), 1);
}

TEST(SoundManager, AMissingClipIsReportedOnceAndNotRetriedUntilEvicted) {
  SoundFixture f;
  f.assets.Write("notaudio.json", "{\"a\": 1}");
  auto& m = f.MakeManager();
  m.PlaySe("missing");
  // The load fails while the world steps, so the second request comes after the failure is known
  // and must add no second line.
  f.world.Step(3);
  m.PlaySe("missing");
  f.world.Step(3);
  int count = 0;
  // Adds 1 for each entry whose whole message matches, so a second load attempt would make it 2.
  for (auto& e : f.log.Entries()) count += e.message == "can't load asset name=missing";
  EXPECT_EQ(count, 1);
  EXPECT_EQ(f.ChannelOf("missing"), -1);
  m.PlaySe("notaudio");
  f.world.Step(3);
  EXPECT_TRUE(f.log.Contains("the asset is not AudioClip type=Json"));
}

TEST(SoundManager, NonLoopingEffectEndsAndFreesItsChannel) {
  SoundFixture f;
  f.AddClip("blip", 0.25f);
  auto& m = f.MakeManager();
  f.Preload({"blip"});
  m.PlaySe("blip");
  // At 60 frames a second the 0.25 s clip lasts 15 frames: after 5 it still plays, after 25 its
  // channel is free.
  f.world.Step(5);
  EXPECT_TRUE(m.SeChannels()[0].Playing());
  f.world.Step(20);
  EXPECT_FALSE(m.SeChannels()[0].Busy());
  EXPECT_EQ(m.GetClipManager()->Count(), 1) << "the clip stays cached after its play";
}

TEST(SoundManager, FadesAndDelays) {
  SoundFixture f;
  f.AddClip("long", 5.0f);
  auto& m = f.MakeManager();
  f.Preload({"long"});
  // The last argument is a delay of 0.5 s, or 30 frames: the channel is not playing after 20 and
  // plays after 32, at -6 dB, an amplitude of about 0.501.
  m.PlaySe("long", -6, false, false, 1, 0.5f);
  f.world.Step(20);  // 1/3 s: still waiting
  EXPECT_FALSE(m.SeChannels()[0].Playing());
  f.world.Step(12);
  EXPECT_TRUE(m.SeChannels()[0].Playing());
  EXPECT_NEAR(m.SeChannels()[0].Source().Volume(), Tavrel::FromDecibel(-6), 1e-4);
  m.StopSe("long", 1.0f);
  f.world.Step(30);
  EXPECT_TRUE(m.SeChannels()[0].Playing()) << "halfway through the fade";
  // The fade does not run straight in amplitude: that would stand near 0.25 halfway, far above the
  // -30 dB limit of about 0.032.
  EXPECT_LT(m.SeChannels()[0].Source().Volume(), Tavrel::FromDecibel(-30));
  f.world.Step(31);
  EXPECT_FALSE(m.SeChannels()[0].Busy());
}

TEST(SoundManager, TheCacheEvictsTheLeastRecentUnreferencedClips) {
  SoundFixture f;
  for (const char* n : {"a", "b", "c"}) f.AddClip(n, 0.1f);
  // The second argument is the cache size. Three loads exceed it, but eviction waits until they
  // finish; then a goes, and a length of 0 is how a clip that is not cached reads.
  auto& m = f.MakeManager(4, 2);
  auto* cache = m.GetClipManager();
  cache->Load("a");
  cache->Load("b");
  cache->Load("c");
  EXPECT_EQ(cache->Count(), 3) << "loading clips are never evicted";
  f.world.Step(2);
  EXPECT_EQ(cache->Count(), 2);
  EXPECT_FALSE(cache->IsLoading("a"));
  EXPECT_EQ(cache->GetClipLength("a"), 0.0f) << "a was the least recent";
  EXPECT_NEAR(cache->GetClipLength("c"), 0.1f, 1e-3);
  // A referenced clip stays even over the size.
  m.PlaySe("b", 0, true);
  cache->Load("a");
  f.world.Step(2);
  EXPECT_GT(cache->GetClipLength("b"), 0.0f);
}

TEST(SoundManager, MusicHandOverFadesTheOldTrackThenStartsTheNew) {
  SoundFixture f;
  f.AddClip("one", 10.0f);
  f.AddClip("two", 10.0f);
  auto& m = f.MakeManager();
  f.Preload({"one", "two"});
  m.PlayBgm("one", 0, true, 0.5f, 0, 0, true);
  f.world.Step(2);
  EXPECT_EQ(m.BgmName(), "one");
  EXPECT_TRUE(m.BgmLooping());
  m.PlayBgm("one", 0, true, 0.5f, 0, 0, true);
  EXPECT_EQ(m.BgmName(), "one") << "the same track is ignored";
  // The name changes at once, but the sound hands over later: channel 0 fades for 0.5 s, or 30
  // frames, and still plays after 15; after 32 it is free and channel 1 has started.
  m.PlayBgm("two", 0, true, 0.5f, 0, 0, true);
  EXPECT_EQ(m.BgmName(), "two");
  f.world.Step(15);  // 0.25 s
  EXPECT_TRUE(m.BgmChannels()[0].Playing()) << "the old track is fading";
  EXPECT_FALSE(m.BgmChannels()[1].Playing()) << "the new one waits for the fade";
  f.world.Step(17);  // past 0.5 s
  EXPECT_FALSE(m.BgmChannels()[0].Busy());
  ASSERT_TRUE(m.BgmChannels()[1].Playing());
  EXPECT_NEAR(m.BgmChannels()[1].Source().Volume(), 1.0f, 1e-4) << "no fade-in: full level at once";
  m.StopBgm(0);
  f.world.Step();
  EXPECT_FALSE(m.BgmPlaying());
}

TEST(SoundManager, AReservedTrackStartsWhenTheCurrentOneEnds) {
  SoundFixture f;
  f.AddClip("short", 0.5f);
  f.AddClip("next", 10.0f);
  auto& m = f.MakeManager();
  f.Preload({"short", "next"});
  // This track lasts 0.5 s, or 30 frames. It has not ended after 12 frames, so next waits; after
  // 42 it has, and next plays on channel 1.
  m.PlayBgm("short", 0, false);
  f.world.Step(2);
  m.ReserveBgm("next", 0, true);
  EXPECT_TRUE(m.BgmReserved());
  f.world.Step(10);
  EXPECT_FALSE(m.BgmChannels()[1].Playing());
  f.world.Step(30);
  EXPECT_FALSE(m.BgmReserved());
  EXPECT_TRUE(m.BgmChannels()[1].Playing());
  EXPECT_EQ(m.BgmName(), "next");
  // Over a looping track the queued one waits as long as it plays.
  m.ReserveBgm("short", 0, false);
  // Two seconds pass, but next loops and so has no end for the queued track to follow.
  f.world.Step(120);
  EXPECT_TRUE(m.BgmReserved());
  EXPECT_EQ(m.BgmChannels()[0].Playing(), false);
}

TEST(Decibel, Conversions) {
  // Amplitude is 10^(dB/20), so -20 gives 0.1, and 20*log10(0.5) gives about -6.02. Amplitude 0
  // has no finite decibel value, and the lowest float is returned in place of minus infinity.
  EXPECT_FLOAT_EQ(Tavrel::FromDecibel(0), 1.0f);
  EXPECT_NEAR(Tavrel::FromDecibel(-20), 0.1f, 1e-6);
  EXPECT_NEAR(Tavrel::ToDecibel(0.5f), -6.0206f, 1e-3);
  EXPECT_EQ(Tavrel::ToDecibel(0), std::numeric_limits<float>::lowest());
}

}  // namespace
