/*
 * Keeps two records of the calls made to the device: what happened, and what is sounding now. Each
 * call passes the voice to Record, which fills the next ring slot and adds to the tally for that
 * kind and clip, and then brings the playing list up to date by the voice's serial. A silent
 * device skips the first half, so it has a playing list but no events or counts. Queries for
 * events read the ring and lose what was overwritten; Count reads the tallies, which do not.
 */
#include "platform/audio/RecordingDevice.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {

std::string_view ToString(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play: return "play";
    case AudioEventKind::PlayOneShot: return "one-shot";
    case AudioEventKind::Stop: return "stop";
    case AudioEventKind::End: return "end";
    case AudioEventKind::Pause: return "pause";
    case AudioEventKind::UnPause: return "unpause";
    case AudioEventKind::Mute: return "mute";
    case AudioEventKind::Unmute: return "unmute";
    case AudioEventKind::Volume: return "volume";
  }
  return "?";
}

namespace {
// Room each kept event's names get up front, so that writing over a slot
// allocates nothing for the usual object and clip names; and room for the
// counts and the voices of a busy battle.
constexpr size_t kNameRoom = 47;
constexpr size_t kTallyRoom = 512;  // kinds of event by clip: a battle with every kind of enemy tops 160
constexpr size_t kVoiceRoom = 64;
}  // namespace

RecordingDevice::RecordingDevice(bool keepEvents) : keepEvents_(keepEvents) {
  playing_.reserve(kVoiceRoom);
  // A silent device leaves the ring empty, so Record must return before its modulo by the ring's
  // size.
  if (!keepEvents_) return;
  // The counts' slots and their names' room up front too: the first sound of a
  // clip heard late in a battle takes a slot without allocating.
  tallies_.resize(kTallyRoom);
  for (Tally& t : tallies_) t.clip.reserve(kNameRoom);
  ring_.resize(kKeptEvents);
  for (AudioEvent& e : ring_) {
    e.source.reserve(kNameRoom);
    e.clip.reserve(kNameRoom);
  }
}

void RecordingDevice::Record(AudioEventKind kind, const AudioVoice& v) {
  if (!keepEvents_) return;
  AudioEvent& e = ring_[next_];
  // Once the ring is full, the next slot is also the oldest event. After 1025 events next_ is 1
  // and kept_ stays at 1024, so Kept(0) gives slot 1.
  next_ = (next_ + 1) % ring_.size();
  kept_ = std::min(kept_ + 1, ring_.size());
  ++total_;
  e.kind = kind;
  e.voice = v.serial;
  e.sourceId = v.sourceId;
  // The slot may hold an older event: without the clear, a voice with no source would show that
  // event's name.
  e.source.clear();
  if (v.source && v.source->gameObject()) e.source = v.source->gameObject()->name;
  e.clip.clear();
  if (v.clip) e.clip = v.clip->name();
  e.volume = v.volume;
  e.mute = v.mute;
  e.loop = v.loop;
  e.time = Time::realtimeAsDouble();
  e.position = v.position;
  for (size_t i = 0; i < tallyCount_; ++i)
    if (Tally& t = tallies_[i]; t.kind == kind && t.clip == e.clip) {
      ++t.count;
      return;
    }
  // Grows only when every reserved slot is taken. A slot beyond tallyCount_ can hold values from
  // before a Clear, so all three fields are written below.
  if (tallyCount_ == tallies_.size()) tallies_.emplace_back();
  Tally& t = tallies_[tallyCount_++];
  t.kind = kind;
  t.clip = e.clip;
  t.count = 1;
}

std::vector<AudioEvent> RecordingDevice::events() const {
  std::vector<AudioEvent> out;
  out.reserve(kept_);
  for (size_t i = 0; i < kept_; ++i) out.push_back(Kept(i));
  return out;
}

// Sounds still playing stay in playing_, and the old slots keep their strings' room for reuse.
void RecordingDevice::Clear() {
  next_ = kept_ = total_ = 0;
  tallyCount_ = 0;
}

// The pointer goes into playing_, so it holds only until an entry is added or erased.
RecordedVoice* RecordingDevice::Playing(uint64_t serial) {
  for (auto& p : playing_)
    if (p.voice == serial) return &p;
  return nullptr;
}

void RecordingDevice::Play(const AudioVoice& v) {
  Record(v.oneShot ? AudioEventKind::PlayOneShot : AudioEventKind::Play, v);
  // A serial already listed is updated in place, so a replayed voice is neither listed twice nor
  // moved.
  RecordedVoice* p = Playing(v.serial);
  if (!p) {
    playing_.emplace_back();
    p = &playing_.back();
  }
  p->voice = v.serial;
  p->sourceId = v.sourceId;
  p->clip = v.clip;
  p->volume = v.volume;
  p->mute = v.mute;
  p->paused = v.paused;
  p->loop = v.loop;
  p->oneShot = v.oneShot;
}

void RecordingDevice::Stop(const AudioVoice& v, bool ended) {
  Record(ended ? AudioEventKind::End : AudioEventKind::Stop, v);
  std::erase_if(playing_, [&](const RecordedVoice& p) { return p.voice == v.serial; });
}

void RecordingDevice::SetVolume(const AudioVoice& v) {
  Record(AudioEventKind::Volume, v);
  if (RecordedVoice* p = Playing(v.serial)) p->volume = v.volume;
}

void RecordingDevice::SetMute(const AudioVoice& v) {
  Record(v.mute ? AudioEventKind::Mute : AudioEventKind::Unmute, v);
  if (RecordedVoice* p = Playing(v.serial)) p->mute = v.mute;
}

void RecordingDevice::SetPaused(const AudioVoice& v) {
  Record(v.paused ? AudioEventKind::Pause : AudioEventKind::UnPause, v);
  if (RecordedVoice* p = Playing(v.serial)) p->paused = v.paused;
}

std::vector<AudioEvent> RecordingDevice::Events(AudioEventKind kind, std::string_view clip) const {
  std::vector<AudioEvent> out;
  for (size_t i = 0; i < kept_; ++i) {
    const AudioEvent& e = Kept(i);
    if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
  }
  return out;
}

// Sums tallies, so 2000 plays of one clip count as 2000 though Events can return at most 1024 of
// them.
size_t RecordingDevice::Count(AudioEventKind kind, std::string_view clip) const {
  size_t n = 0;
  for (size_t i = 0; i < tallyCount_; ++i)
    if (const Tally& t = tallies_[i]; t.kind == kind && (clip.empty() || t.clip == clip)) n += t.count;
  return n;
}

size_t RecordingDevice::AudibleCount() const {
  return static_cast<size_t>(std::count_if(playing_.begin(), playing_.end(), [](const RecordedVoice& p) {
    return !p.paused && !p.mute && p.volume > 0;
  }));
}

}  // namespace platform
