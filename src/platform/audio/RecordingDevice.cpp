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

void RecordingDevice::Record(AudioEventKind kind, const AudioVoice& v) {
  if (!keepEvents_) return;
  AudioEvent e;
  e.kind = kind;
  e.voice = v.serial;
  e.sourceId = v.sourceId;
  if (v.source && v.source->gameObject()) e.source = v.source->gameObject()->name;
  if (v.clip) e.clip = v.clip->name();
  e.volume = v.volume;
  e.mute = v.mute;
  e.loop = v.loop;
  e.time = Time::realtimeAsDouble();
  e.position = v.position;
  events_.push_back(std::move(e));
}

RecordedVoice* RecordingDevice::Playing(uint64_t serial) {
  for (auto& p : playing_)
    if (p.voice == serial) return &p;
  return nullptr;
}

void RecordingDevice::Play(const AudioVoice& v) {
  Record(v.oneShot ? AudioEventKind::PlayOneShot : AudioEventKind::Play, v);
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
  for (const auto& e : events_)
    if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
  return out;
}

size_t RecordingDevice::Count(AudioEventKind kind, std::string_view clip) const {
  return static_cast<size_t>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.kind == kind && (clip.empty() || e.clip == clip);
  }));
}

size_t RecordingDevice::AudibleCount() const {
  return static_cast<size_t>(std::count_if(playing_.begin(), playing_.end(), [](const RecordedVoice& p) {
    return !p.paused && !p.mute && p.volume > 0;
  }));
}

}  // namespace platform
