// Audio sources on the headless recorder: real-time clocks, loops, mute,
// one-shots, pause, volume changes, and silence when objects go.
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TimeScale.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "support/TestEngine.h"

namespace {

using namespace audio_test;
using namespace platform;
using Kind = AudioEventKind;

// Drives audio sources frame by frame against a recording device and checks both sides: what a
// source says of itself, and which events reached the device. Sources keep one main clip and a
// number of one-shots, each a voice of its own. Play, Pause and Stop are checked straight after
// the call, while volume and mute changes are checked after the next Frame. Run moves real time
// forward, and expected positions are worked out from it. The last test has no audio system and
// checks that sources still answer.
constexpr double kFrame = 1.0 / 60;
// Allows for rounding in the summed frame times. Where an event is noticed only at a frame
// boundary, tests add kFrame on top.
constexpr double kEps = 1e-4;

class AudioSourceTest : public testing_support::EngineTest {
 protected:
  // The base class has to go first, since it makes the engine the system is added to. A failed
  // ASSERT here keeps the test body from running, so tests may use rec and the clips without
  // checking them again.
  void SetUp() override {
    EngineTest::SetUp();
    audio = engine->AddSystem<AudioSystem>();
    rec = audio->recorder();
    ASSERT_NE(rec, nullptr);
    second = AudioClip::LoadFile(dir.Write("second.wav", ToneWav(1.0, 1000)), "Sounds/Second");
    music = AudioClip::LoadFile(dir.Write("music.wav", ToneWav(2.0, 1000)), "Sounds/Music");
    ASSERT_TRUE(second && music);
  }

  // The source starts without a clip, so nothing sounds until the test sets one and calls Play,
  // even though playOnAwake is on by default.
  AudioSource* NewSource(const char* name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<AudioSource>();
  }
  // Clip, loop and volume are set before Play, so the Play event already carries them and no
  // change follows in the next frame.
  AudioSource* LoopingMusic(float volume = 1) {
    AudioSource* s = NewSource("music");
    s->clip = music;
    s->loop = true;
    s->volume = volume;
    s->Play();
    return s;
  }
  std::vector<AudioEvent> EventsOf(const AudioSource* s) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : rec->events())
      if (e.sourceId == s->id()) out.push_back(e);
    return out;
  }

  ScratchAssets dir;
  // Borrowed pointers: the engine keeps the system, and the system its device. They are good for
  // as long as the test's engine is.
  AudioSystem* audio = nullptr;
  RecordingDevice* rec = nullptr;
  AudioClipRef second, music;
};

TEST_F(AudioSourceTest, SoundsRunOnRealTimeAndEndByThemselves) {
  TimeScale::SetRunning(0);  // a paused game does not slow its sounds
  AudioSource* s = NewSource("sfx");
  s->clip = second;
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);

  Run(0.5f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5, kEps);

  Run(0.6f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  EXPECT_EQ(audio->voiceCount(), 0u);
  auto ends = rec->Events(Kind::End, "Sounds/Second");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0].time, 1.0, kFrame + kEps);
  EXPECT_EQ(ends[0].source, "sfx");
  EXPECT_EQ(rec->Count(Kind::Stop), 0u);
  EXPECT_TRUE(rec->playing().empty());
}

TEST_F(AudioSourceTest, MutedLoopingSourceKeepsItsPosition) {
  AudioSource* m = LoopingMusic(0.5f);
  Run(0.5f);
  m->mute = true;
  // The mute is passed on by this frame, which is why it is recorded at 0.5 s plus one frame.
  Frame();
  Run(2.7f);  // past the end of the 2 s clip while muted
  EXPECT_TRUE(m->isPlaying());
  // The music began at real time 0, so its position is the elapsed time modulo its 2 s: 0.5 + 1/60
  // + 2.7 is about 3.217 s, which puts it at about 1.217 s in the second round. Read before the
  // unmuting frame, so the check on the Unmute event adds kFrame.
  const double elapsed = Time::realtimeAsDouble();
  EXPECT_NEAR(m->time(), std::fmod(elapsed, 2.0), kEps);
  m->mute = false;
  Frame();

  auto mutes = rec->Events(Kind::Mute);
  auto unmutes = rec->Events(Kind::Unmute);
  ASSERT_EQ(mutes.size(), 1u);
  ASSERT_EQ(unmutes.size(), 1u);
  EXPECT_NEAR(mutes[0].position, 0.5 + kFrame, kEps);
  // Heard again from where it has got to meanwhile, not from where it was muted.
  EXPECT_NEAR(unmutes[0].position, std::fmod(elapsed + kFrame, 2.0), kEps);
  EXPECT_NEAR(m->time(), unmutes[0].position, kEps);
  EXPECT_EQ(unmutes[0].voice, mutes[0].voice);
  EXPECT_FLOAT_EQ(unmutes[0].volume, 0.5f);
  // One sound from first to last: never stopped, never restarted.
  EXPECT_EQ(rec->Count(Kind::Play), 1u);
  EXPECT_EQ(rec->Count(Kind::Stop) + rec->Count(Kind::End), 0u);
  ASSERT_EQ(rec->playing().size(), 1u);
  EXPECT_FALSE(rec->playing()[0].mute);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
  AudioSource* fx = LoopingMusic(0.8f);
  fx->PlayOneShot(second);
  Run(0.25f);
  fx->PlayOneShot(second, 0.5f);
  // The looping main clip and two one-shots; a new one-shot neither cuts off the one before nor
  // the main clip.
  EXPECT_EQ(rec->AudibleCount(), 3u);

  auto shots = rec->Events(Kind::PlayOneShot, "Sounds/Second");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NE(shots[0].voice, shots[1].voice);
  // A one-shot is heard at source volume times its own scale: 0.8 * 1 and 0.8 * 0.5.
  EXPECT_FLOAT_EQ(shots[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(shots[1].volume, 0.4f);
  EXPECT_NEAR(shots[1].time - shots[0].time, 0.25, kEps);
  // The source loops, but its one-shots do not take that over; otherwise they would never end.
  EXPECT_FALSE(shots[0].loop);

  // Now at 1.05 s: the first shot ended at 1.0 s, the second began at 0.25 s and lasts until 1.25
  // s. The next run goes to 1.3 s and past that end too.
  Run(0.8f);  // the first has run its second, the second has not
  EXPECT_EQ(rec->Count(Kind::End, "Sounds/Second"), 1u);
  EXPECT_EQ(rec->AudibleCount(), 2u);
  Run(0.25f);
  auto ends = rec->Events(Kind::End, "Sounds/Second");
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(ends[1].time - ends[0].time, 0.25, kFrame + kEps);
  // The main clip went on underneath, on its own clock.
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_NEAR(fx->time(), Time::realtimeAsDouble(), kEps);
  EXPECT_EQ(rec->Count(Kind::Play), 1u);
}

TEST_F(AudioSourceTest, OneShotsAloneCountAsPlaying) {
  AudioSource* fx = NewSource("fx");
  fx->PlayOneShot(second);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->time(), 0);  // time belongs to the main clip
  // Stop ends the one-shots as well as the main clip, so one Stop event is recorded although no
  // clip was ever set.
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(rec->Count(Kind::Stop), 1u);
}

TEST_F(AudioSourceTest, VolumeAndMuteChangesReachTheDeviceOncePerFrame) {
  AudioSource* s = LoopingMusic();
  s->PlayOneShot(second, 0.5f);
  // Drops the events of the set-up so the counts start at zero. Sounds under way stay in the
  // playing list, which the checks below index into.
  rec->Clear();
  // Only the last value before the frame counts: 0.3 is never sent, and 0.6 goes out once for each
  // of the two voices.
  s->volume = 0.3f;
  s->volume = 0.6f;
  s->mute = true;
  s->mute = false;  // back as it was before the frame ended: nothing to tell
  Frame();
  auto changes = rec->Events(Kind::Volume);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_FLOAT_EQ(changes[0].volume, 0.6f);  // the main clip
  EXPECT_FLOAT_EQ(changes[1].volume, 0.3f);  // the one-shot keeps its scale
  EXPECT_EQ(rec->Count(Kind::Mute), 0u);
  // A frame without changes sends nothing, so the two events from before are still all there is.
  Frame();
  EXPECT_EQ(rec->events().size(), 2u);

  struct Case {
    float set, heard;
  };
  // Volume is held to the range 0 to 1, and NaN counts as 0. The ordinary 0.25 comes last to show
  // that a NaN does not stick. The first entry in the playing list is the main clip, so its scale
  // is 1.
  for (Case c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 Case{0.25f, 0.25f}}) {
    SCOPED_TRACE(c.set);
    s->volume = c.set;
    Frame();
    ASSERT_FALSE(rec->playing().empty());
    EXPECT_FLOAT_EQ(rec->playing()[0].volume, c.heard);
  }
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayStartsAgain) {
  AudioSource* s = NewSource("sfx");
  s->clip = second;
  s->Play();
  Run(0.3f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // Longer than the 0.7 s the clip has left: if its clock ran on during the pause, it would have
  // ended here.
  Run(1.0f);
  EXPECT_NEAR(s->time(), 0.3, kEps);
  // A paused sound is not playing but keeps its voice, and with it the place to go on from: 0.3 s,
  // then 0.8 s after another half second.
  EXPECT_EQ(audio->voiceCount(), 1u);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  Run(0.5f);
  EXPECT_NEAR(s->time(), 0.8, kEps);
  EXPECT_EQ(rec->Count(Kind::Pause), 1u);
  EXPECT_EQ(rec->Count(Kind::UnPause), 1u);

  s->Play();  // from the top, as the same sound
  EXPECT_EQ(s->time(), 0);
  auto plays = rec->Events(Kind::Play);
  ASSERT_EQ(plays.size(), 2u);
  // Starting over reuses the voice, so the device sees a second Play and no Stop.
  EXPECT_EQ(plays[0].voice, plays[1].voice);
  EXPECT_EQ(rec->Count(Kind::Stop), 0u);
  Run(1.1f);
  EXPECT_FALSE(s->isPlaying());

  // The clip has run out by now, so this starts afresh. The Play after the Pause must also clear
  // the paused state, or the source would stay silent.
  s->Play();
  s->Pause();
  s->Play();  // a paused source played again plays
  EXPECT_TRUE(s->isPlaying());
}

// The app sent to the background: every sound holds still and goes silent,
// and comes back where it was; a sound the game had paused stays paused.
TEST_F(AudioSourceTest, TheBackgroundHoldsEverySoundAndTheReturnGivesThemBack) {
  AudioSource* song = LoopingMusic();
  AudioSource* paused = NewSource("paused");
  paused->clip = second;
  paused->Play();
  Run(0.5f);
  paused->Pause();
  engine->RequestBackground();
  Frame();
  ASSERT_TRUE(engine->inBackground());
  EXPECT_EQ(rec->AudibleCount(), 0u) << "nothing is heard off the screen";
  EXPECT_FALSE(song->isPlaying());
  const double at = song->time();
  for (int i = 0; i < 100; ++i) Frame(0.1f);
  EXPECT_NEAR(song->time(), at, kEps) << "the music holds its place";

  engine->ReturnToForeground();
  EXPECT_TRUE(song->isPlaying());
  EXPECT_FALSE(paused->isPlaying()) << "what the game paused stays paused";
  Frame();
  EXPECT_EQ(rec->AudibleCount(), 1u);
  EXPECT_NEAR(song->time(), at + kFrame, kEps);
}

TEST_F(AudioSourceTest, LoopFlagDecidesAtTheEndOfEachRound) {
  AudioSource* s = NewSource("sfx");
  s->clip = second;
  s->Play();
  Run(0.5f);
  s->loop = true;  // switched on while playing once
  Run(1.0f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5, kEps);
  // The device was first told to play once, so going on into a second round takes a second Play,
  // this time marked as looping. After 1.5 s in all, the position is 0.5 s into that round.
  ASSERT_EQ(rec->Count(Kind::Play), 2u);
  EXPECT_TRUE(rec->Last()->loop);

  s->loop = false;  // the round under way is finished, then it ends
  // From 0.5 s this reaches 0.9 s, still inside the round; the next 0.2 s cross its end at 1.0 s.
  Run(0.4f);
  EXPECT_TRUE(s->isPlaying());
  Run(0.2f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(rec->Count(Kind::End), 1u);
  EXPECT_TRUE(rec->playing().empty());

  // A different clip replaces the one playing; taking the clip away stops it.
  s->Play();
  s->clip = music;
  s->Play();
  EXPECT_EQ(rec->playing().size(), 1u);
  EXPECT_EQ(rec->playing()[0].clip->name(), "Sounds/Music");
  s->clip = nullptr;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SourcesFallSilentWhenTheirObjectGoes) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing and get all they
    // act on as arguments.
    void (*act)(GameObject& parent, GameObject& emitter, AudioSource& s);
  };
  const Case cases[] = {
      {"deactivate", [](GameObject&, GameObject& e, AudioSource&) { e.SetActive(false); }},
      {"deactivate parent", [](GameObject& p, GameObject&, AudioSource&) { p.SetActive(false); }},
      {"disable the source", [](GameObject&, GameObject&, AudioSource& s) { s.SetEnabled(false); }},
      {"destroy", [](GameObject&, GameObject& e, AudioSource&) { Destroy(&e); }},
      {"destroy parent", [](GameObject& p, GameObject&, AudioSource&) { Destroy(&p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes the count of Stop events below stand for this case alone.
    rec->Clear();
    GameObject* parent = GameObject::Create("parent");
    // Tells after the act whether the parent still exists; a plain pointer would dangle in the
    // case that destroys it.
    Handle<GameObject> alive = parent;
    AudioSource* s = NewSource("emitter", parent->transform());
    s->clip = music;
    s->loop = true;
    s->Play();
    s->PlayOneShot(second);
    c.act(*parent, *s->gameObject(), *s);
    // Gives the act one frame to take effect. From here on s may be gone, so the checks ask the
    // system and the recorder, not the source.
    Frame();
    EXPECT_EQ(audio->voiceCount(), 0u);
    EXPECT_TRUE(rec->playing().empty());
    // One for the looping clip and one for the one-shot.
    EXPECT_EQ(rec->Count(Kind::Stop), 2u);
    // Clears away what the case left behind, unless the act already destroyed the parent. The
    // Frame after it completes the removal before the next case begins.
    if (Handle<GameObject> still = alive; still) Destroy(still.get());
    Frame();
  }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceComesBack) {
  // The callback fills in the component before the object wakes, so playOnAwake finds the clip
  // already there. With NewSource the clip would come too late.
  GameObject* go = CreateBuilt("jingle", [this](GameObject& g) {
    auto* s = g.AddComponent<AudioSource>();
    s->clip = second;
  });
  GameObject* quiet = CreateBuilt("quiet", [this](GameObject& g) {
    auto* s = g.AddComponent<AudioSource>();
    s->clip = second;
    s->playOnAwake = false;
  });
  AudioSource* s = go->GetComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(quiet->GetComponent<AudioSource>()->isPlaying());
  Run(0.5f);
  // Going inactive ends the sound halfway, and coming back starts it at 0 instead of resuming at
  // 0.5 s. Both objects use the same clip, so a count of 2 also shows that the quiet one never
  // played.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  EXPECT_EQ(rec->Count(Kind::Play, "Sounds/Second"), 2u);
}

TEST_F(AudioSourceTest, InactiveSourcePlaysNothingAndSaysSo) {
  AudioSource* s = NewSource("hidden");
  s->clip = second;
  s->gameObject()->SetActive(false);
  s->Play();
  s->PlayOneShot(second);
  // A null clip is simply ignored, without an event.
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(rec->events().empty());
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Log::Contains("audio source on \"hidden\" is not active"));
}

TEST_F(AudioSourceTest, MusicThatSurvivesSceneLoadsKeepsPlaying) {
  // Runs on each load of the scene, so every Battle brings its own looping source.
  SceneManager::Register("Battle", 5, [this](Scene&) {
    AudioSource* sfx = NewSource("scene-sfx");
    sfx->clip = music;
    sfx->loop = true;
    sfx->Play();
  });
  AudioSource* menu = LoopingMusic();
  DontDestroyOnLoad(menu->gameObject());
  SceneManager::LoadScene("Battle");
  Frame();
  ASSERT_EQ(rec->playing().size(), 2u);
  // Loading the same scene again removes its first source and builds a new one: one Stop, and
  // still two sounds, the menu music and the new source.
  SceneManager::LoadScene("Battle");
  Frame();
  // The registered callback holds this fixture's address, so it must not stay in the registry
  // after the test.
  SceneManager::ClearRegistry();
  EXPECT_EQ(rec->playing().size(), 2u);
  EXPECT_EQ(rec->Count(Kind::Stop), 1u);  // the old scene's sound only
  EXPECT_TRUE(menu->isPlaying());
  // Still equal to the time since the start, so the music was neither restarted nor held up by the
  // two loads.
  EXPECT_NEAR(menu->time(), Time::realtimeAsDouble(), kEps);
}

// No audio system in the engine: sources answer, and stay silent.
using AudioWithoutSystemTest = testing_support::EngineTest;

TEST_F(AudioWithoutSystemTest, SourcesStaySilent) {
  ScratchAssets dir;
  // Reading a clip needs no audio system; only playing it does.
  AudioClipRef clip = AudioClip::LoadFile(dir.Write("a.wav", ToneWav(0.5)));
  ASSERT_TRUE(clip);
  EXPECT_EQ(AudioSystem::Current(), nullptr);
  auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
  s->clip = clip;
  s->Play();
  s->PlayOneShot(clip);
  // Well short of the clip's 0.5 s, so the source is silent because there is no system, not
  // because the clip has ended.
  Run(0.1f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
}

}  // namespace

namespace {

// The heard volume of the one voice of a clip that the recorder has playing, or -1.
float VolumeOf(const RecordingDevice& rec, std::string_view clip) {
  for (const RecordedVoice& v : rec.playing())
    if (v.clip && v.clip->name() == clip) return v.volume;
  return -1;
}

TEST_F(AudioSourceTest, FadesRiseAndFallByRealTimeAndOutliveTheirObject) {
  TimeScale::Hold("test");  // fades run on real time, as every sound does
  AudioSource* m = NewSource("music");
  m->clip = music;
  m->loop = true;
  m->volume = 0.8f;
  m->fadeIn = 0.5f;
  m->fadeOut = 0.4f;
  m->Play();
  Frame();
  const float start = VolumeOf(*rec, "Sounds/Music");
  EXPECT_GE(start, 0);
  EXPECT_LT(start, 0.1f);
  Run(0.25f);
  EXPECT_NEAR(VolumeOf(*rec, "Sounds/Music"), 0.4f, 0.04f);  // half way up
  Run(0.5f);
  EXPECT_FLOAT_EQ(VolumeOf(*rec, "Sounds/Music"), 0.8f);

  // Its object goes: the music falls away over 0.4 s instead of being cut.
  Destroy(m->gameObject());
  Frame();
  Run(0.2f);
  EXPECT_NEAR(VolumeOf(*rec, "Sounds/Music"), 0.4f, 0.05f);
  EXPECT_EQ(rec->Count(Kind::Stop), 0u);
  Run(0.3f);
  EXPECT_EQ(VolumeOf(*rec, "Sounds/Music"), -1);
  EXPECT_EQ(rec->Count(Kind::Stop), 1u);
  EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, AnotherClipCrossfadesAndStopFadesEveryVoice) {
  AudioSource* m = NewSource("music");
  m->clip = music;
  m->loop = true;
  m->fadeIn = 0.3f;
  m->fadeOut = 0.3f;
  m->Play();
  Run(0.5f);
  m->clip = second;
  m->Play();
  EXPECT_TRUE(m->isPlaying());
  Run(0.15f);
  // Both heard, one going, one coming; the source owns only the new one.
  EXPECT_NEAR(VolumeOf(*rec, "Sounds/Music"), 0.5f, 0.08f);
  EXPECT_NEAR(VolumeOf(*rec, "Sounds/Second"), 0.5f, 0.08f);
  EXPECT_NEAR(m->time(), 0.15f, 0.02f);
  Run(0.3f);
  EXPECT_EQ(VolumeOf(*rec, "Sounds/Music"), -1);

  m->PlayOneShot(second, 0.5f);
  m->Stop();
  EXPECT_FALSE(m->isPlaying());  // stopped at once for the game, heard fading for a moment
  EXPECT_EQ(rec->playing().size(), 2u);
  Run(0.35f);
  EXPECT_TRUE(rec->playing().empty());

  // Paused voices have nothing to fade: they end on the spot.
  m->Play();
  m->Pause();
  m->Stop();
  EXPECT_TRUE(rec->playing().empty());
}

TEST_F(AudioSourceTest, AFadingSourceMutesAndUnmutesAsAFade) {
  AudioSource* m = LoopingMusic(0.6f);
  m->fadeOut = 0.4f;
  m->fadeIn = 0.8f;
  Run(0.5f);
  m->mute = true;
  Run(0.2f);
  EXPECT_NEAR(VolumeOf(*rec, "Sounds/Music"), 0.3f, 0.05f);  // half way down, not cut
  EXPECT_EQ(rec->Count(Kind::Mute), 0u);
  Run(0.3f);
  EXPECT_EQ(rec->Count(Kind::Mute), 1u);
  EXPECT_EQ(rec->AudibleCount(), 0u);
  m->mute = false;
  Frame();
  EXPECT_LT(VolumeOf(*rec, "Sounds/Music"), 0.05f);
  Run(0.4f);
  EXPECT_NEAR(VolumeOf(*rec, "Sounds/Music"), 0.3f, 0.05f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(VolumeOf(*rec, "Sounds/Music"), 0.6f);
  EXPECT_EQ(rec->Count(Kind::Play), 1u);  // one sound throughout, running all along
  EXPECT_NEAR(m->time(), std::fmod(Time::realtimeAsDouble(), 2.0), 0.02);
}

}  // namespace
