// The mixer device on SDL's dummy driver (no sound card needed), and the
// choice of device: headless never touches SDL audio.
#include "platform/audio/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "TestClips.h"
#include "platform/audio/AudioFileInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace {

using namespace audio_test;
using namespace platform;

// Checks which audio device an engine gets, and then how the SDL mixer device plays voices. The
// install tests cover the recorder of a headless engine and the silent stand-by when no driver
// opens. The fixture opens the mixer on SDL's dummy driver, hands it to the audio system and keeps
// a plain pointer, so tests can compare each source's voices with the state of the mixer channels
// that carry them.
TEST(AudioInstall, HeadlessUsesTheRecorderAndNeverOpensSound) {
  Log::SetConsole(false);
  Engine engine;  // headless by default
  AudioSystem* audio = AudioSystem::Install(engine);
  ASSERT_NE(audio->recorder(), nullptr);
  EXPECT_EQ(audio->device().name(), "recorder");
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(AudioInstall, NoSoundCardMeansSilenceNotACrash) {
  Log::SetConsole(false);
  Log::ClearLines();
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    // The inner block destroys the engine before the variable is unset and before the last check
    // looks at SDL.
    EngineOptions options;
    options.headless = false;
    Engine engine(options);
    AudioSystem* audio = AudioSystem::Install(engine);
    EXPECT_EQ(audio->device().name(), "silent");
    EXPECT_EQ(Log::Count("audio: no sound device"), 1u);
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->PlayOneShot(AudioClip::LoadFile(DataDir() / "tone.ogg"));
    EXPECT_TRUE(s->isPlaying());  // the game's view of time goes on without a speaker
    EXPECT_TRUE(audio->recorder()->events().empty());
  }
  ::unsetenv("SDL_AUDIODRIVER");
  // Neither the failed attempt to open a device nor the engine's end may leave SDL's audio
  // subsystem running.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

class SdlMixerDeviceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SdlMixerOptions options;
    options.driver = "dummy";
    // Kept low on purpose, so that a test can ask for more voices than there are channels.
    options.mixChannels = 8;
    auto device = SdlMixerDevice::Open(options);
    // Skipping in SetUp also skips the test body, so no test runs with mixer or audio still null.
    if (!device) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    // Taken before the move below, after which device is empty and the audio system is the owner.
    mixer = device.get();
    audio = engine->AddSystem<AudioSystem>(std::move(device));
  }

  AudioClipRef Tone(const char* name, double seconds, uint32_t rate = 8000, uint16_t channels = 1) {
    return AudioClip::LoadFile(dir.Write(name, ToneWav(seconds, rate, channels)));
  }
  // Mixer channels of a source's sounds, its main clip first when it has one.
  std::vector<int> Channels(const AudioSource* s) const {
    std::vector<int> out;
    for (const AudioVoice* v : audio->Voices())
      if (v->source == s) out.insert(v->oneShot ? out.end() : out.begin(), mixer->ChannelOf(*v));
    return out;
  }

  ScratchAssets dir;
  SdlMixerDevice* mixer = nullptr;
  AudioSystem* audio = nullptr;
};

TEST_F(SdlMixerDeviceTest, DecodesClipsToTheLengthTheirHeadersGive) {
  for (AudioClipRef clip : {Tone("low.wav", 0.25), Tone("stereo.wav", 0.5, 44100, 2),
                            AudioClip::LoadFile(DataDir() / "tone.ogg")}) {
    ASSERT_TRUE(clip);
    SCOPED_TRACE(clip->name());
    // Compares two independent results, the decoded sound and the header's figure. A millisecond
    // is left for rounding.
    EXPECT_NEAR(mixer->DecodedLength(*clip), clip->length(), 0.001);
  }
  // A clip of the assets is decoded from the bytes read when it was loaded.
  dir.Write("sounds/Win.wav", ToneWav(0.5));
  AudioClipRef win = AudioClip::Load("Sounds/Win");
  ASSERT_TRUE(win);
  // With the file gone, a second read from disk would fail, so a right length here can only come
  // from memory. fileName still gives the old path.
  std::filesystem::remove(dir.root() / "sounds" / "Win.wav");
  EXPECT_NEAR(mixer->DecodedLength(*win), 0.5, 0.001);
  EXPECT_EQ(win->fileName(), (dir.root() / "sounds" / "Win.wav").string());
}

TEST_F(SdlMixerDeviceTest, ClipTheMixerCannotDecodeIsRefusedOnLoad) {
  Log::ClearLines();
  WavShape odd{1, 1, 8000, 12, 2, {}};  // 12-bit samples: the headers read, the mixer has no decoder
  Bytes chunks;
  PutChunk(chunks, "fmt ", FmtBody(odd));
  PutChunk(chunks, "data", Bytes(800, 0));
  // Shows that the headers are fine, so the refusal below comes from the mixer. The second Load
  // must fail as well, without a second log line.
  ASSERT_TRUE(ReadAudioFileInfo(dir.Write("sounds/Odd.wav", Riff(chunks))));
  EXPECT_FALSE(AudioClip::Load("Sounds/Odd"));
  EXPECT_FALSE(AudioClip::Load("Sounds/Odd"));
  EXPECT_EQ(Log::Count("\"Sounds/Odd\""), 1u);
}

TEST_F(SdlMixerDeviceTest, EveryVoiceHasAChannelOfItsOwnAndLoopsKeepTheirs) {
  AudioClipRef music = Tone("music.wav", 2.0);
  AudioClipRef pop = Tone("pop.wav", 0.5);
  AudioSource* sources[2];
  for (AudioSource*& m : sources) {
    m = GameObject::Create("music")->AddComponent<AudioSource>();
    m->clip = music;
    m->loop = true;
    m->volume = 0.5f;
    m->Play();
  }
  auto* fx = GameObject::Create("fx")->AddComponent<AudioSource>();
  // With the two looping sources this makes 22 voices, so the device has to add channels; none may
  // be dropped or cut off to make room.
  for (int i = 0; i < 20; ++i) fx->PlayOneShot(pop);  // more than the 8 channels it opened with

  std::set<int> used;
  for (const AudioVoice* v : audio->Voices()) {
    const int c = mixer->ChannelOf(*v);
    // Has to hold before the next checks: SDL_mixer takes -1 as all channels, so Mix_Playing would
    // answer for the wrong thing.
    ASSERT_GE(c, 0);
    EXPECT_TRUE(used.insert(c).second) << "channel " << c << " given twice";
    EXPECT_TRUE(Mix_Playing(c));
  }
  EXPECT_EQ(used.size(), 22u);
  EXPECT_GE(mixer->allocatedChannels(), 22);

  const int musicChannel = Channels(sources[0])[0];
  // A volume of -1 only asks and changes nothing. SDL_mixer's full volume is 128, so 0.5 gives 64.
  EXPECT_EQ(Mix_Volume(musicChannel, -1), 64);
  sources[0]->mute = true;
  // Longer than the 0.5 s effects and the 2 s music, so the effects' voices are gone while the
  // music has begun its second round on the same channel.
  Run(2.5f);  // the effects end, the music goes round while muted
  EXPECT_EQ(Channels(fx).size(), 0u);
  ASSERT_EQ(Channels(sources[0]).size(), 1u);
  EXPECT_EQ(Channels(sources[0])[0], musicChannel);
  EXPECT_EQ(Mix_Volume(musicChannel, -1), 0);
  EXPECT_TRUE(Mix_Playing(musicChannel)) << "a muted source keeps playing";
  sources[0]->mute = false;
  // Mute reaches the mixer with the next frame, whereas the pause and restart below are checked
  // with no frame in between.
  Frame();
  EXPECT_EQ(Mix_Volume(musicChannel, -1), 64);

  sources[0]->Pause();
  EXPECT_TRUE(Mix_Paused(musicChannel));
  sources[0]->UnPause();
  EXPECT_FALSE(Mix_Paused(musicChannel));
  sources[0]->Play();  // restarting keeps the channel
  EXPECT_EQ(Channels(sources[0])[0], musicChannel);
}

TEST_F(SdlMixerDeviceTest, StoppingHaltsTheChannelAndFreesIt) {
  auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
  s->clip = Tone("a.wav", 1.0);
  s->loop = true;
  s->Play();
  const int channel = Channels(s)[0];
  s->Stop();
  EXPECT_FALSE(Mix_Playing(channel));
  auto* other = GameObject::Create("other")->AddComponent<AudioSource>();
  other->PlayOneShot(s->clip);
  // The channel given back by Stop is handed out again instead of a new one being taken.
  EXPECT_EQ(Channels(other)[0], channel);
  Destroy(other->gameObject());
  // The one-shot lasts 1 s and one frame is far less, so the channel falls silent because its
  // object was destroyed, not because the clip ran out.
  Frame();
  EXPECT_FALSE(Mix_Playing(channel));
}

}  // namespace
