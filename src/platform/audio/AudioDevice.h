#pragma once
// Where sounds go: the mixer on a real run, a recorder on a headless one. The
// audio system keeps the clock of every sound (devices report no positions),
// so a device only starts, stops, pauses and sets the loudness of voices.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioSource;

// One sound being played: the main clip of a source, or one of its one-shots.
// Owned by the audio system; a device may keep `slot` as a key until it hears
// Stop for it, after which the slot is reused.
struct AudioVoice {
  uint32_t slot = 0;
  uint64_t serial = 0;      // unique over the run, for telling voices apart in records
  const AudioSource* source = nullptr;
  uint64_t sourceId = 0;
  AudioClipRef clip;
  float volume = 1;         // source volume times the one-shot scale, 0..1
  bool mute = false;        // silent but still running
  bool loop = false;        // the device repeats it by itself
  bool oneShot = false;
  bool paused = false;
  double position = 0;      // seconds into the clip
};

// The audio system's name for a voice; stale once the voice has ended.
struct AudioVoiceHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: none
  explicit operator bool() const { return generation != 0; }
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string_view name() const = 0;

  // Called when a clip is loaded, with its file's bytes, so decoding happens
  // then and not at the first play. False (with a reason) when this device
  // cannot play it.
  virtual bool Prepare(const AudioClip& clip, const Bytes& bytes, std::string* error) {
    (void)clip;
    (void)bytes;
    (void)error;
    return true;
  }
  // Starts the voice from its beginning; also called again for a voice that restarts.
  virtual void Play(const AudioVoice& voice) = 0;
  // `ended`: the voice reached the end of its clip (by the system's clock; a
  // voice the device loops must be cut then); otherwise it is cut off early.
  virtual void Stop(const AudioVoice& voice, bool ended) = 0;
  virtual void SetVolume(const AudioVoice& voice) = 0;
  virtual void SetMute(const AudioVoice& voice) = 0;
  virtual void SetPaused(const AudioVoice& voice) = 0;
  // Once a frame, after the system has moved every voice on.
  virtual void Update() {}
};

}  // namespace platform
