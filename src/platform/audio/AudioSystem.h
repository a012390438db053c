#pragma once
// The engine's sound service: owns the device, keeps every voice that plays,
// moves their clocks on each frame in real time, ends the ones that ran out
// and passes volume and mute changes to the device. Sources find it through
// Current(); without one they stay silent.
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace platform {

class AudioSource;
class RecordingDevice;

class AudioSystem : public System {
 public:
  AudioSystem();  // with a RecordingDevice: tests and headless runs
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Adds the audio system an engine should have: a recorder when headless,
  // the mixer otherwise, or a silent recorder when no sound device opens.
  static AudioSystem* Install(Engine& engine);
  // The newest live audio system, or null.
  static AudioSystem* Current();

  AudioDevice& device() { return *device_; }
  // The device as a recorder, or null when it is the mixer.
  RecordingDevice* recorder() const { return recorder_; }
  // Voices playing or paused now.
  size_t voiceCount() const { return activeCount_; }
  const AudioVoice* Find(AudioVoiceHandle h) const;
  // Every voice playing or paused now (a copy of the list: for tools and tests).
  std::vector<const AudioVoice*> Voices() const;

  void BeginFrame() override;
  void EndFrame() override;
  // Every sound holds still while the app is off the screen and goes on
  // where it was when it returns; sounds the game had paused stay paused.
  void OnEnterBackground() override;
  void OnEnterForeground() override;

 private:
  friend class AudioSource;
  struct Slot {
    AudioVoice voice;
    uint32_t generation = 1;
    bool active = false;
    float scale = 1;    // one-shot volume scale
    bool heldAway = false;  // paused by the app going to the background
    AudioSource* source = nullptr;  // null once released to fade out on its own
    float fade = 1;     // 0..1, times the volume
    float fadeStep = 0; // per real second: > 0 fading in, < 0 fading out
    float releasedVolume = 0;  // the volume it had when its source let it go
    float muteGain = 1;        // 0..1: a mute (or unmute) heard as a fade when the source fades
  };

  // `fadeIn` seconds: the voice rises from silence over that long.
  AudioVoiceHandle Start(AudioSource& source, AudioClipRef clip, float scale, bool oneShot, float fadeIn = 0);
  void Restart(AudioVoiceHandle h, float fadeIn = 0);
  void Detach(Slot& s, AudioSource& source);
  void End(uint32_t slot, bool ended);
  // Voices of the source that are heard fade out over `fade` seconds on their
  // own; the rest (and all of them when `fade` is 0) end now.
  void StopAllOf(AudioSource& source, float fade = 0);
  // Lets one voice go from its source: it fades out over `fade` seconds and ends.
  void Release(uint32_t slot, float fade);
  void SetPausedAllOf(AudioSource& source, bool paused);
  Slot* Live(AudioVoiceHandle h);

  std::unique_ptr<AudioDevice> device_;
  RecordingDevice* recorder_ = nullptr;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t activeCount_ = 0;
  uint64_t nextSerial_ = 1;
};

}  // namespace platform
