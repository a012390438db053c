#pragma once
// The headless audio device: plays nothing, opens nothing, and writes down
// what it is asked to do, so tests can check what would have been heard. It
// keeps the newest kKeptEvents events in a ring and counts every event by kind
// and clip for the whole run, so a long headless battle neither grows its
// memory nor allocates once its ring and counts have seen each clip.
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
  explicit RecordingDevice(bool keepEvents = true);

  static constexpr size_t kKeptEvents = 1024;

  std::string_view name() const override { return keepEvents_ ? "recorder" : "silent"; }
  void Play(const AudioVoice& voice) override;
  void Stop(const AudioVoice& voice, bool ended) override;
  void SetVolume(const AudioVoice& voice) override;
  void SetMute(const AudioVoice& voice) override;
  void SetPaused(const AudioVoice& voice) override;

  // The kept events (the newest kKeptEvents), oldest first.
  std::vector<AudioEvent> events() const;
  // Forgets the kept events and the counts.
  void Clear();
  // Kept events of one kind, optionally of one clip, oldest first.
  std::vector<AudioEvent> Events(AudioEventKind kind, std::string_view clip = {}) const;
  // Every event of one kind (optionally of one clip) since the start or the
  // last Clear, kept or not.
  size_t Count(AudioEventKind kind, std::string_view clip = {}) const;
  // Every event since the start or the last Clear.
  size_t total() const { return total_; }
  const AudioEvent* Last() const { return kept_ == 0 ? nullptr : &ring_[(next_ + ring_.size() - 1) % ring_.size()]; }

  // What is playing (or paused) now, oldest first.
  const std::vector<RecordedVoice>& playing() const { return playing_; }
  // Playing, not paused, not muted, louder than nothing.
  size_t AudibleCount() const;

 private:
  void Record(AudioEventKind kind, const AudioVoice& v);
  RecordedVoice* Playing(uint64_t serial);

  struct Tally {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip;
    size_t count = 0;
  };
  const AudioEvent& Kept(size_t i) const { return ring_[(next_ + ring_.size() - kept_ + i) % ring_.size()]; }

  bool keepEvents_;
  std::vector<AudioEvent> ring_;  // kKeptEvents slots, written round
  size_t next_ = 0;               // the slot the next event goes to
  size_t kept_ = 0;
  size_t total_ = 0;
  std::vector<Tally> tallies_;  // the first tallyCount_ are in use
  size_t tallyCount_ = 0;
  std::vector<RecordedVoice> playing_;
};

}  // namespace platform
