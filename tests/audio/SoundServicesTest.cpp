// The battle sound service and the menu sound player, heard through the
// audio recorder.
#include <gtest/gtest.h>

#include <cmath>

#include "../battle/GameTest.h"
#include "audio/BKMusic.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "progression/GlobalValue.h"

namespace {

using game::BKMusic;
using game::GlobalValue;
using game::SoundManager;
using platform::AudioEventKind;
using platform::GameObject;
using platform::Prefs;

class SoundManagerTest : public game_test::GameTest {
 protected:
  // Fills in the clips after the component exists but before a frame has run; the music starts
  // with the first Frame. Tests that need other settings make them before that frame.
  SoundManager* MakeManager() {
    auto* m = GameObject::Create("Sound")->AddComponent<SoundManager>();
    // The fixture's Clip puts "Sounds/" before the name, so the recorder knows this one as
    // "Sounds/Battle".
    m->musicsGame = Clip("Battle", 20);
    m->soundClick = Clip("Click", 0.2);
    return m;
  }
  // Returns the first sounding voice of the clip, or null when there is none. The pointer leads
  // into the recorder's own list, so ask again after running time instead of keeping it.
  const platform::RecordedVoice* Playing(const std::string& clip) {
    for (auto& v : recorder().playing())
      if (v.clip && v.clip->name() == clip) return &v;
    return nullptr;
  }
};

TEST_F(SoundManagerTest, MusicStartsWithTheSceneAtHalfVolumeLooping) {
  SoundManager* m = MakeManager();
  Frame();
  const platform::RecordedVoice* music = Playing("Sounds/Battle");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop);
  EXPECT_LT(music->volume, 0.1f);  // it comes in softly
  EXPECT_EQ(m->musicAudio->clip, m->musicsGame);
  // Waits out the fade plus a small margin, because the exact volume is reached at its end.
  Run(m->musicAudio->fadeIn + 0.05f);
  EXPECT_FLOAT_EQ(Playing("Sounds/Battle")->volume, 0.5f);
}

TEST_F(SoundManagerTest, MusicToggleOffStartsTheMusicSilent) {
  // The toggle is set before the manager is made, so it is in place when the music starts.
  GlobalValue::isMusic = false;
  MakeManager();
  Frame();
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
}

// The calls are static, so game code can make them in a scene that has no manager. They then have
// to do nothing, and the volume reads 0.
TEST_F(SoundManagerTest, NothingPlaysWithoutAManager) {
  auto clip = Clip("Hit");
  SoundManager::PlaySfx(clip);
  SoundManager::PlaySfx(clip, 0.5f);
  SoundManager::PlayMusic(clip);
  SoundManager::PauseMusic(true);
  SoundManager::Click();
  Frame();
  EXPECT_TRUE(recorder().events().empty());
  EXPECT_EQ(SoundManager::SoundVolume(), 0);
}

TEST_F(SoundManagerTest, EffectsOverlapAtTheEffectsVolume) {
  MakeManager();
  Frame();
  auto hit = Clip("Hit", 1);
  // With an argument SoundVolume sets the effects volume, without one it returns it.
  SoundManager::SoundVolume(0.8f);
  SoundManager::PlaySfx(hit);
  SoundManager::PlaySfx(hit, 0.5f);
  Frame();
  auto shots = recorder().Events(AudioEventKind::PlayOneShot, "Sounds/Hit");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_FLOAT_EQ(shots[0].volume, 0.8f);
  // The two factors multiply: 0.8 for the effects volume times the 0.5 asked for.
  EXPECT_FLOAT_EQ(shots[1].volume, 0.4f);
  SoundManager::PlaySfx(std::vector<platform::AudioClipRef>{});  // an empty list: nothing
  SoundManager::PlaySfx(platform::AudioClipRef{});                // no clip: nothing
  // Still the two from before, so neither empty request left an event.
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot), 2u);
}

// Two separate gates are at work: the isSound flag drops calls that give a volume, while a call
// without one goes through and is silent just because the effects volume is 0.
TEST_F(SoundManagerTest, SoundToggleOffSilencesScaledEffectsOnly) {
  MakeManager();
  Frame();
  GlobalValue::isSound = false;
  SoundManager::SoundVolume(0);  // what the battle menu does with the toggle
  auto hit = Clip("Hit");
  SoundManager::PlaySfx(hit, 1.0f);
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot), 0u);
  SoundManager::PlaySfx(hit);  // plays, at the effects volume of 0
  auto shots = recorder().Events(AudioEventKind::PlayOneShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FLOAT_EQ(shots[0].volume, 0);
}

TEST_F(SoundManagerTest, RandomEffectComesFromTheList) {
  MakeManager();
  std::vector<platform::AudioClipRef> screams = {Clip("ScreamA"), Clip("ScreamB")};
  // With no group named there is no voice limit, so thirty calls in the same instant give thirty
  // sounds.
  for (int i = 0; i < 30; ++i) SoundManager::PlaySfx(screams);
  size_t a = recorder().Count(AudioEventKind::PlayOneShot, "Sounds/ScreamA");
  size_t b = recorder().Count(AudioEventKind::PlayOneShot, "Sounds/ScreamB");
  EXPECT_EQ(a + b, 30u);
  // If both clips are equally likely, one of them is missed in thirty draws about once in 500
  // million runs, so this does not fail by chance.
  EXPECT_GT(a, 0u);
  EXPECT_GT(b, 0u);
}

TEST_F(SoundManagerTest, AGroupPlaysUpToItsVoicesAndTheOthersAreNotTouched) {
  using game::SoundGroup;
  MakeManager();
  Frame();
  const auto growl = Clip("Growl", 1.0);
  const auto shot = Clip("Shot", 0.1);
  // Read from the game's own table, so a change to the limit does not break the test.
  const int voices = game::kVoiceLimit[static_cast<size_t>(SoundGroup::EnemyVoices)];
  // Asks for two more than the group holds, in one instant, so none of the earlier voices has
  // ended.
  for (int i = 0; i < voices + 2; ++i) SoundManager::PlaySfx(growl, 1, SoundGroup::EnemyVoices);
  SoundManager::PlaySfx(shot, 1, SoundGroup::Shots);
  SoundManager::PlaySfx(shot, 1, SoundGroup::Shots);  // the shots' one voice is held
  SoundManager::PlaySfx(shot, 1);                     // no group: never dropped
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/Growl"), static_cast<size_t>(voices));
  // Three shots asked for, two heard: the first in the group and the one without a group.
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/Shot"), 2u);
  EXPECT_EQ(SoundManager::Sounding(SoundGroup::EnemyVoices), voices);
  // A shot holds its voice longer than its clip; a growl for its length.
  Run(0.5f);
  SoundManager::PlaySfx(shot, 1, SoundGroup::Shots);
  // The clip lasted 0.1 s, yet after 0.5 s its voice is still taken and this shot is dropped.
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/Shot"), 2u);
  // Now 1.1 s after the first sounds: the growls of 1.0 s have ended and the shot's hold has run
  // out too, so one more of each can play.
  Run(0.6f);
  SoundManager::PlaySfx(shot, 1, SoundGroup::Shots);
  SoundManager::PlaySfx(growl, 1, SoundGroup::EnemyVoices);
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/Shot"), 3u);
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/Growl"), static_cast<size_t>(voices) + 1);
  // A dropped sound from a list still takes its random draw.
  platform::Random::InitState(9);
  // The shot played just above holds the group's single voice, so these three requests are
  // dropped.
  for (int i = 0; i < 3; ++i) SoundManager::PlaySfx(std::vector{shot, growl}, 1, SoundGroup::Shots);
  const uint32_t after = platform::Random::Range(0, 1000000);
  platform::Random::InitState(9);
  // Repeats by hand the three draws a list of two clips takes. If a dropped sound skipped its
  // draw, the next number would differ, and a battle's random course would depend on which sounds
  // were heard.
  for (int i = 0; i < 3; ++i) platform::Random::Range(0, 2);
  EXPECT_EQ(after, static_cast<uint32_t>(platform::Random::Range(0, 1000000)));
}

TEST_F(SoundManagerTest, PausedMusicResumesWhereItHasGotTo) {
  SoundManager* m = MakeManager();
  Frame();
  Run(2);
  SoundManager::PauseMusic(true);
  // Pausing mutes the source and does not stop it, which is why its position moves on.
  EXPECT_TRUE(m->musicAudio->mute);
  Run(3);
  SoundManager::PauseMusic(false);
  Frame();
  // 2 s before the pause plus 3 s during it. The clip is 20 s long, so it has not looped; the
  // tolerance allows for frame steps.
  EXPECT_NEAR(m->musicAudio->time(), 5.0, 0.1);
  EXPECT_TRUE(m->musicAudio->isPlaying());
}

TEST_F(SoundManagerTest, NewMusicStartsFromTheBeginning) {
  SoundManager* m = MakeManager();
  Frame();
  Run(2);
  auto other = Clip("Map", 20);
  SoundManager::PlayMusic(other, 0.7f);
  Frame();
  EXPECT_EQ(m->musicAudio->clip, other);
  // The first music was 2 s in, so a position near zero shows that the new clip did not take over
  // the old one's place.
  EXPECT_LT(m->musicAudio->time(), 0.1);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.7f);
}

TEST_F(SoundManagerTest, TheNewestManagerServes) {
  MakeManager();
  SoundManager* second = MakeManager();
  // Just the second manager gets this clip, so hearing "Click2" tells which of the two answered.
  second->soundClick = Clip("Click2");
  SoundManager::Click();
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/Click2"), 1u);
}

// ---- the menu sound player --------------------------------------------------

class BKMusicTest : public game_test::GameTest {
 protected:
  BKMusic* MakePlayer() {
    GameObject* go = GameObject::Create("BKMusic");
    // The source is added before the player and told not to start by itself. The player sets
    // itself up as it is added: the tests read its volume without running a frame.
    go->AddComponent<platform::AudioSource>()->playOnAwake = false;
    return go->AddComponent<BKMusic>();
  }
};

TEST_F(BKMusicTest, FreshInstallPlaysAtFullVolume) {
  BKMusic* p = MakePlayer();
  // MakeSound puts a sound where the player can load it by path, here "Sounds/Button", since
  // BKMusic takes names and not clips.
  MakeSound("Button", 0.3);
  MakeSound("MenuTheme", 10);
  EXPECT_FLOAT_EQ(p->bkSource->volume, 1.0f);
  // Creating the player writes both volumes back.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("GameMusicValue", -1), 1.0f);
  // The default of -1 is no possible volume, so reading 1 shows that the key was really written.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("GameSoundValue", -1), 1.0f);
  p->PlaySound("Sounds/Button");
  p->PlayMusic("Sounds/MenuTheme");
  Frame();
  auto clicks = recorder().Events(AudioEventKind::Play, "Sounds/Button");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_FLOAT_EQ(clicks[0].volume, 1.0f);
  ASSERT_EQ(recorder().Count(AudioEventKind::Play, "Sounds/MenuTheme"), 1u);
  // By now the short click has ended as well, which leaves the music as the single voice checked
  // below.
  Run(BKMusic::kMusicFadeIn + 0.1f);  // it comes in softly, up to full volume
  ASSERT_EQ(recorder().playing().size(), 1u);
  EXPECT_FLOAT_EQ(recorder().playing()[0].volume, 1.0f);
}

TEST_F(BKMusicTest, MenuMusicLoopsGoesOnWhenAskedAgainAndFadesWhenItChanges) {
  BKMusic* p = MakePlayer();
  MakeSound("MenuTheme", 2);
  MakeSound("MapTheme", 3);
  p->PlayMusic("Sounds/MenuTheme");
  Run(5);  // more than twice its length
  EXPECT_TRUE(p->bkSource->isPlaying());
  // The music began with the test's clock, so its position is the running time modulo its length:
  // 5 s into a 2 s clip is 1 s into the third round.
  EXPECT_NEAR(p->bkSource->time(), std::fmod(platform::Time::realtimeAsDouble(), 2.0), 0.05);
  const float at = p->bkSource->time();
  p->PlayMusic("Sounds/MenuTheme");  // the home page shown again
  EXPECT_NEAR(p->bkSource->time(), at, 1e-4);
  // A single Play event, and a position that did not jump: asking for the music already running
  // changes nothing.
  EXPECT_EQ(recorder().Count(AudioEventKind::Play, "Sounds/MenuTheme"), 1u);

  p->PlayMusic("Sounds/MapTheme");
  Run(0.3f);
  // The home music falls away under the map's, which rises; nothing is cut.
  EXPECT_EQ(recorder().playing().size(), 2u);
  // No Stop event, because the old music is faded out and not cut off.
  EXPECT_EQ(recorder().Count(AudioEventKind::Stop), 0u);
  // After the whole fade-out, added to the 0.3 s above, the old music has to be gone and the map's
  // left alone.
  Run(BKMusic::kMusicFadeOut);
  ASSERT_EQ(recorder().playing().size(), 1u);
  EXPECT_EQ(recorder().playing()[0].clip->name(), "Sounds/MapTheme");
  p->StopMusic();
  // The source counts as stopped at once, before the time for the fade has passed; silence is
  // expected at the end of that time.
  EXPECT_FALSE(p->bkSource->isPlaying());
  Run(BKMusic::kMusicFadeOut + 0.1f);
  EXPECT_TRUE(recorder().playing().empty());
}

TEST_F(BKMusicTest, StoredVolumesAreAppliedAndSaved) {
  // Stored before the player is made, because it reads both volumes at its creation.
  Prefs::SetFloat("GameMusicValue", 0.3f);
  Prefs::SetFloat("GameSoundValue", 0.6f);
  BKMusic* p = MakePlayer();
  EXPECT_FLOAT_EQ(p->bkSource->volume, 0.3f);
  EXPECT_FLOAT_EQ(p->soundValue, 0.6f);
  p->ChangeMusicValue(0.9f);
  p->ChangeSoundValue(0.2f);
  EXPECT_FLOAT_EQ(p->bkSource->volume, 0.9f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("GameMusicValue"), 0.9f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("GameSoundValue"), 0.2f);
  // Nothing is left waiting to be written, so a volume chosen just before the game closes is kept.
  EXPECT_FALSE(Prefs::Store().hasPending());  // saved at once
  MakeSound("Button", 0.3);
  p->PlaySound("Sounds/Button");
  Frame();
  // at(0) throws if the sound was not played, which fails the test where plain indexing would read
  // outside the list.
  EXPECT_FLOAT_EQ(recorder().Events(AudioEventKind::Play, "Sounds/Button").at(0).volume, 0.2f);
}

TEST_F(BKMusicTest, OneShotsAreCutAfterOneSecond) {
  BKMusic* p = MakePlayer();
  MakeSound("Win", 3);
  p->PlaySound("Sounds/Win");
  // Each one-shot plays on a temporary object of its own, found by this tag; its disappearance is
  // how the tests see that the sound was cleaned up.
  GameObject* temp = platform::FindWithTag("TempSounds");
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->name, "SoundTempObj");
  Run(0.9f);
  EXPECT_EQ(recorder().Count(AudioEventKind::Stop, "Sounds/Win"), 0u);
  // 1.1 s in total, just past the cut. The 3 s clip could not have ended by itself, so the stop
  // comes from the player.
  Run(0.2f);
  EXPECT_EQ(platform::FindWithTag("TempSounds"), nullptr);
  auto stops = recorder().Events(AudioEventKind::Stop, "Sounds/Win");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_NEAR(stops[0].position, 1.0, 0.05);  // heard for its first second only
}

TEST_F(BKMusicTest, MuteSwitchAndStop) {
  BKMusic* p = MakePlayer();
  MakeSound("MenuTheme", 10);
  p->PlayMusic("Sounds/MenuTheme");
  p->SetIsOpen(false);
  // Closing mutes the source and leaves it running, so opening it again needs no restart;
  // StopMusic below is what ends it.
  EXPECT_TRUE(p->bkSource->mute);
  p->SetIsOpen(true);
  EXPECT_FALSE(p->bkSource->mute);
  p->StopMusic();
  EXPECT_FALSE(p->bkSource->isPlaying());
}

TEST_F(BKMusicTest, ASceneLoadedAgainDoesNotAddASecondPlayer) {
  // Runs for each load, so the second LoadScene really tries to make another player.
  auto build = [this](platform::Scene&) { MakePlayer(); };
  LoadScene("Menu", 2, build);
  BKMusic* first = BKMusic::Instance();
  ASSERT_NE(first, nullptr);
  first->ChangeSoundValue(0.4f);
  LoadScene("Menu", 2, build);
  Frame();
  // The pointer is the same as before, so the first player outlives the scene it was made in and
  // the newcomer gives way.
  EXPECT_EQ(BKMusic::Instance(), first);
  EXPECT_EQ(platform::FindObjectsOfType<BKMusic>().size(), 1u);
}

TEST_F(BKMusicTest, VoiceChatterRepeatsUntilCleared) {
  BKMusic* p = MakePlayer();
  for (const char* n : {"V0", "V1", "V2", "V3", "V4"}) MakeSound(n, 0.5);
  p->talkVoiceRes = {"V0", "V1", "V2", "V3", "V4"};
  p->PlayVoice();
  Run(2.6f);
  const size_t plays = recorder().Count(AudioEventKind::Play);
  // Clips of 0.5 s played back to back start at 0, 0.5, 1, 1.5, 2 and 2.5 s, six in all; asking
  // for five leaves room for frame steps.
  EXPECT_GE(plays, 5u);
  EXPECT_EQ(recorder().Count(AudioEventKind::Play, "Sounds/V4"), 0u);  // only the first four names
  p->ClaerVoice();
  EXPECT_TRUE(p->isStopVoice);
  // A frame passes before the temporary objects are looked for.
  Frame();
  EXPECT_EQ(platform::FindWithTag("TempSounds"), nullptr);
  Run(2);
  // Two seconds would be time for four more clips, so an unchanged count shows that the repeating
  // has ended.
  EXPECT_EQ(recorder().Count(AudioEventKind::Play), plays);
  // Clearing leaves isStopVoice set and PlayVoice does not reset it. Code that wants the chatter
  // to go on again has to clear the flag itself, as the next test does.
  p->PlayVoice();  // once cleared, a new chatter stops at its first clip
  Frame();
  EXPECT_EQ(platform::FindWithTag("TempSounds"), nullptr);
}

TEST_F(BKMusicTest, ChatterWithFewOrMissingNamesNeverCrashes) {
  BKMusic* p = MakePlayer();
  MakeSound("V0", 0.5);
  p->talkVoiceRes = {"V0"};  // fewer than four names
  p->PlayVoice();
  Run(1.2f);
  // The single name is used again and again: 1.2 s has room for starts at 0, 0.5 and 1.0 s, and
  // two are asked for.
  EXPECT_GE(recorder().Count(AudioEventKind::Play, "Sounds/V0"), 2u);
  p->ClaerVoice();
  BKMusic* q = MakePlayer();  // a second one on another object is refused, use the first
  EXPECT_EQ(BKMusic::Instance(), p);
  (void)q;
  // Without this the chatter would stop because of the flag left by ClaerVoice, and the missing
  // name would not be put to the test.
  p->isStopVoice = false;
  p->talkVoiceRes = {"Missing"};
  p->PlayVoice();
  // A name without a sound ends the chatter with a log line, so it does not go on trying.
  EXPECT_TRUE(platform::Log::Contains("chatter stops"));
}

}  // namespace

namespace {

using game::SoundGroup;

// The mix rules of the battle: group levels, the duck of a death, the field
// silenced under a result panel, variant takes, and the cues of the battle's course.
class BattleMixTest : public SoundManagerTest {
 protected:
  // The base class sets up first because MakeManager needs its engine. The clips are assigned
  // before the first Frame so that the rising stem can start together with the music.
  void SetUp() override {
    SoundManagerTest::SetUp();
    m = MakeManager();
    m->musicsGameRise = Clip("BattleRise", 20);
    m->musicVictoryBed = Clip("VictoryBed", 8);
    m->soundWaveStart = Clip("WaveStart", 1);
    m->soundBossEntry = Clip("BossEntry", 2);
    m->soundWallImpact = Clip("WallImpact", 0.3);
    m->soundLowWall = Clip("LowWall", 0.6);
    Frame();
  }
  // The heard volume of the newest voice of a clip, or -1.
  float Heard(const std::string& clip) {
    // Later matches overwrite earlier ones, so the last voice in the recorder's list counts. Muted
    // voices are passed over, which makes -1 "not heard", as opposed to 0 for a voice playing at
    // no volume.
    float v = -1;
    for (auto& voice : recorder().playing())
      if (voice.clip && voice.clip->name() == clip && !voice.mute) v = voice.volume;
    return v;
  }
  SoundManager* m = nullptr;
};

TEST_F(BattleMixTest, GroupsPlayAtTheirLevelsWithinADecibel) {
  // Explosions and coins sit under what they are asked for, growls over it.
  struct Case {
    SoundGroup group;
    const char* clip;
    float asked;
  };
  for (const Case& c : {Case{SoundGroup::Explosions, "Boom", 1.0f}, Case{SoundGroup::Coins, "Coin", 1.0f},
                        Case{SoundGroup::Growls, "Growl", 0.3f}, Case{SoundGroup::Shots, "Shot", 0.5f}}) {
    SoundManager::PlaySfx(Clip(c.clip, 0.4), c.asked, c.group);
    Frame();
    const float expected = c.asked * game::kGroupLevel[static_cast<size_t>(c.group)];
    // One decibel is a factor of about 1.122, so 13 % either way covers it.
    EXPECT_NEAR(Heard(std::string("Sounds/") + c.clip), expected, expected * 0.13f) << c.clip;
  }
  // Explosions hold their two voices a third of a second each, even when the clip is short.
  const auto boom = Clip("Boom2", 0.1);
  for (int i = 0; i < 5; ++i) SoundManager::PlaySfx(boom, 1, SoundGroup::Explosions);
  // Five asked for, one heard: the group has two voices and "Boom" still holds the other.
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/Boom2"), 1u);  // one voice still held by "Boom"
  // 0.35 s is just over the third of a second, so both voices are free again and the next five
  // calls add two: 1 + 2 = 3.
  Run(0.35f);
  for (int i = 0; i < 5; ++i) SoundManager::PlaySfx(boom, 1, SoundGroup::Explosions);
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/Boom2"), 3u);
}

TEST_F(BattleMixTest, ADeathDucksTheFieldForAMomentAndABossDeathDeeperAndLonger) {
  const auto boom = Clip("Boom", 2);
  const auto die = Clip("DieGoblin", 0.5);
  // Long enough to go on sounding through both deaths, so its volume can be compared before,
  // during and after.
  SoundManager::PlaySfx(boom, 1, SoundGroup::Explosions);
  Frame();
  const float before = Heard("Sounds/Boom");
  SoundManager::PlaySfx(die, 0.5f, SoundGroup::Deaths);
  Frame();
  // The explosion under the death falls by 6 dB at once; the death itself is not ducked.
  EXPECT_NEAR(Heard("Sounds/Boom") / before, std::pow(10.0f, game::kDuckDb / 20), 0.02f);
  EXPECT_NEAR(Heard("Sounds/DieGoblin"), 0.5f * game::kGroupLevel[static_cast<size_t>(SoundGroup::Deaths)], 0.12f);
  // Waits for the hold and then the release, the two parts of a duck, plus a small margin.
  Run(game::kDuckHold + game::kDuckRelease + 0.02f);
  EXPECT_NEAR(Heard("Sounds/Boom"), before, 1e-4f);  // back where it was

  // The group and the volume asked for are the same as for the goblin; just the clip differs, so
  // the deeper duck follows from the clip.
  SoundManager::PlaySfx(Clip("DieBoss1", 1.5), 0.5f, SoundGroup::Deaths);
  Frame();
  EXPECT_NEAR(Heard("Sounds/Boom") / before, std::pow(10.0f, game::kBossDuckDb / 20), 0.02f);
  // Asked for at 0.5 but heard at 1: a boss's death overrides the caller's volume.
  EXPECT_FLOAT_EQ(Heard("Sounds/DieBoss1"), 1.0f);  // a boss's death at full level
  Run(game::kBossDuckHold - 0.1f);
  // Just before the hold ends the factor has not begun to climb back. The deaths' own group stays
  // at 1, so a dying enemy does not quiet itself.
  EXPECT_LT(SoundManager::Duck(SoundGroup::Explosions), 0.5f);  // still held
  EXPECT_EQ(SoundManager::Duck(SoundGroup::Deaths), 1.0f);
}

TEST_F(BattleMixTest, AResultPanelSilencesTheFieldWithAFadeAndBringsItsBed) {
  SoundManager::PlaySfx(Clip("Growl", 3), 0.3f, SoundGroup::Growls);
  SoundManager::PlaySfx(Clip("Boom", 3), 1, SoundGroup::Explosions);
  Frame();
  // The field is silenced before the bed is asked for, as two separate calls; the bed is not part
  // of the field and comes in while the battle fades.
  SoundManager::SilenceField();
  SoundManager::PlayResultBed(true);
  // Half of the fade, so the growl has to be quieter but still there; the second half below takes
  // it out altogether.
  Run(game::kFieldFade / 2);
  EXPECT_GT(Heard("Sounds/Growl"), 0);  // fading, not cut
  EXPECT_LT(Heard("Sounds/Growl"), 0.4f);
  Run(game::kFieldFade / 2 + 0.05f);
  EXPECT_EQ(Heard("Sounds/Growl"), -1);
  EXPECT_EQ(Heard("Sounds/Boom"), -1);
  SoundManager::PlaySfx(Clip("Growl2"), 0.3f, SoundGroup::Growls);  // an enemy still about: not heard
  // The request is dropped before it reaches the recorder, rather than played at volume 0.
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/Growl2"), 0u);
  SoundManager::Click();  // the panel's own sounds go on
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/Click"), 1u);
  // The bed comes in over two seconds, to the music's volume.
  Run(2.1f);
  EXPECT_FLOAT_EQ(Heard("Sounds/VictoryBed"), m->musicsGameVolume);
}

TEST_F(BattleMixTest, VariantTakesAreDrawnWithoutTouchingTheBattlesRandomDraws) {
  // The extra takes are found by name: the clip's own name with "-2" and "-3" after it. The game
  // just asks for "CoinCollect".
  MakeSound("CoinCollect-2", 0.2);
  MakeSound("CoinCollect-3", 0.2);
  const auto coin = Clip("CoinCollect", 0.2);
  platform::Random::InitState(5);
  const int expected = [] {
    platform::Random::InitState(5);
    return platform::Random::Range(0, 1000000);
  }();
  // Seeds again because working out the expected number has moved the generator on by one.
  platform::Random::InitState(5);
  for (int i = 0; i < 60; ++i) {
    SoundManager::PlaySfx(coin, 1, SoundGroup::Coins);
    Run(0.2f);  // past the coins' hold
  }
  // The same first number as after a fresh seed, so the sixty choices of a take used a different
  // source of chance. The battle therefore runs the same with or without extra takes.
  EXPECT_EQ(platform::Random::Range(0, 1000000), expected);  // the battle's generator never moved
  // Sixty plays over three takes is about twenty each; asking for more than eight leaves wide room
  // for an uneven draw.
  for (const char* take : {"Sounds/CoinCollect", "Sounds/CoinCollect-2", "Sounds/CoinCollect-3"})
    EXPECT_GT(recorder().Count(AudioEventKind::PlayOneShot, take), 8u) << take;
}

TEST_F(BattleMixTest, TheMusicRisesWithTheWavesAndABossAndTheCuesPlay) {
  ASSERT_NE(Heard("Sounds/BattleRise"), -1);  // started with the music
  Run(1.5f);
  EXPECT_NEAR(SoundManager::Intensity(), SoundManager::kRiseStart, 1e-4f);
  SoundManager::WaveStarted(0, 3);
  SoundManager::WaveStarted(1, 3);
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/WaveStart"), 2u);
  Run(SoundManager::kRiseSeconds);
  // The wave index counts from 0, so wave 1 of 3 is one step of two between the starting level and
  // full: start + (1 - start) / 2.
  const float halfway = SoundManager::kRiseStart + (1 - SoundManager::kRiseStart) / 2;
  EXPECT_NEAR(SoundManager::Intensity(), halfway, 1e-3f);
  // The rising stem's volume is the music's volume times the intensity, so it keeps to the
  // player's music setting.
  EXPECT_NEAR(Heard("Sounds/BattleRise"), m->musicAudio->volume * halfway, 1e-3f);
  SoundManager::BossEntered();
  Run(SoundManager::kRiseSeconds);
  EXPECT_FLOAT_EQ(SoundManager::Intensity(), 1.0f);
  SoundManager::PlaySfx(Clip("DieBoss2", 1), 0.5f, SoundGroup::Deaths);  // the boss falls
  Run(SoundManager::kRiseSeconds);
  // With the boss gone the intensity goes back to the level of the current wave, not to the start.
  EXPECT_NEAR(SoundManager::Intensity(), halfway, 1e-3f);
  // The rise follows the music when it is paused.
  SoundManager::PauseMusic(true);
  Run(1);
  // Heard skips muted voices, so -1 here means the stem was muted along with the music.
  EXPECT_EQ(Heard("Sounds/BattleRise"), -1);

  // The wall: a blow heard on it, a warning at 30 % and at 15 %, once each.
  SoundManager::WallStruck();
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/WallImpact"), 1u);
  // 0.5 gives no warning, 0.29 the first, 0.25 and 0.2 none, 0.14 the second and 0.1 none, which
  // makes two. Each warning comes on crossing its threshold, not on each blow below it.
  for (float health : {0.5f, 0.29f, 0.25f, 0.2f, 0.14f, 0.1f}) SoundManager::WallHealth(health);
  EXPECT_EQ(recorder().Count(AudioEventKind::PlayOneShot, "Sounds/LowWall"), 2u);
}

}  // namespace
