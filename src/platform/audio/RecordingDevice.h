#pragma once
// The headless audio device: plays nothing, opens nothing, and writes down
// everything it is asked to do, so tests can check what would have been heard.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

enum class AudioEventKind { Play, PlayOneShot, Stop, End, Pause, UnPause, Mute, Unmute, Volume };
std::string_view ToString(AudioEventKind kind);

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  uint64_t voice = 0;     // AudioVoice::serial: the events of one sound share it
  uint64_t sourceId = 0;  // AudioSource::id()
  std::string source;     // name of the source's object at the time
  std::string clip;       // the clip's resource path
  float volume = 1;       // source volume times the one-shot scale
  bool mute = false;
  bool loop = false;
  double time = 0;        // real seconds since the engine started
  double position = 0;    // seconds into the clip
};

// A sound the recorder would be playing now.
struct RecordedVoice {
  uint64_t voice = 0;
  uint64_t sourceId = 0;
  AudioClipRef clip;
  float volume = 1;
  bool mute = false;
  bool paused = false;
  bool loop = false;
  bool oneShot = false;
};

class RecordingDevice : public AudioDevice {
 public:
  // `keepEvents` false makes a silent device that only tracks what plays,
  // for a real run with no sound card.
  explicit RecordingDevice(bool keepEvents = true) : keepEvents_(keepEvents) {}

  std::string_view name() const override { return keepEvents_ ? "recorder" : "silent"; }
  void Play(const AudioVoice& voice) override;
  void Stop(const AudioVoice& voice, bool ended) override;
  void SetVolume(const AudioVoice& voice) override;
  void SetMute(const AudioVoice& voice) override;
  void SetPaused(const AudioVoice& voice) override;

  const std::vector<AudioEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }
  // Events of one kind, optionally of one clip, oldest first.
  std::vector<AudioEvent> Events(AudioEventKind kind, std::string_view clip = {}) const;
  size_t Count(AudioEventKind kind, std::string_view clip = {}) const;
  const AudioEvent* Last() const { return events_.empty() ? nullptr : &events_.back(); }

  // What is playing (or paused) now, oldest first.
  const std::vector<RecordedVoice>& playing() const { return playing_; }
  // Playing, not paused, not muted, louder than nothing.
  size_t AudibleCount() const;

 private:
  void Record(AudioEventKind kind, const AudioVoice& v);
  RecordedVoice* Playing(uint64_t serial);

  bool keepEvents_;
  std::vector<AudioEvent> events_;
  std::vector<RecordedVoice> playing_;
};

}  // namespace platform
