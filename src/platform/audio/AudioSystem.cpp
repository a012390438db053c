#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingDevice.h"
#include "platform/audio/SdlMixerDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
AudioSystem* gCurrent = nullptr;

// NaN and out-of-range volumes from game code become something a mixer can take.
float Clamp01(float v) { return v >= 0 ? (v <= 1 ? v : 1) : 0; }
}  // namespace

AudioSystem::AudioSystem() : AudioSystem(std::make_unique<RecordingDevice>()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  if (!device_) device_ = std::make_unique<RecordingDevice>(false);
  recorder_ = dynamic_cast<RecordingDevice*>(device_.get());
  slots_.reserve(64);
  freeSlots_.reserve(64);
  // Sources talk to the newest system only; sounds started on an older one would be orphaned.
  if (gCurrent) Log::Warning("audio: a second audio system replaces the first; add one per engine");
  gCurrent = this;
}

AudioSystem::~AudioSystem() {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].active) End(i, false);
  if (gCurrent == this) gCurrent = nullptr;
}

AudioSystem* AudioSystem::Install(Engine& engine) {
  if (engine.options().headless) return engine.AddSystem<AudioSystem>();
  std::unique_ptr<AudioDevice> device = SdlMixerDevice::Open();
  if (!device) device = std::make_unique<RecordingDevice>(false);  // Open has said why
  return engine.AddSystem<AudioSystem>(std::move(device));
}

AudioSystem* AudioSystem::Current() { return gCurrent; }

AudioSystem::Slot* AudioSystem::Live(AudioVoiceHandle h) {
  if (!h || h.slot >= slots_.size()) return nullptr;
  Slot& s = slots_[h.slot];
  return (s.active && s.generation == h.generation) ? &s : nullptr;
}

const AudioVoice* AudioSystem::Find(AudioVoiceHandle h) const {
  Slot* s = const_cast<AudioSystem*>(this)->Live(h);
  return s ? &s->voice : nullptr;
}

std::vector<const AudioVoice*> AudioSystem::Voices() const {
  std::vector<const AudioVoice*> out;
  for (const Slot& s : slots_)
    if (s.active) out.push_back(&s.voice);
  return out;
}

AudioVoiceHandle AudioSystem::Start(AudioSource& source, AudioClipRef clip, float scale, bool oneShot, float fadeIn) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.active = true;
  s.source = &source;
  s.scale = Clamp01(scale);
  s.fade = fadeIn > 0 ? 0 : 1;
  s.fadeStep = fadeIn > 0 ? 1 / fadeIn : 0;
  s.muteGain = source.mute ? 0 : 1;
  AudioVoice& v = s.voice;
  v.slot = index;
  v.serial = nextSerial_++;
  v.source = &source;
  v.sourceId = source.id();
  v.clip = std::move(clip);
  v.volume = Clamp01(source.volume) * s.scale * s.fade;
  v.mute = source.mute;
  v.loop = !oneShot && source.loop;
  v.oneShot = oneShot;
  v.paused = false;
  v.position = 0;
  ++activeCount_;
  ++source.voiceCount_;
  device_->Play(v);
  return {index, s.generation};
}

void AudioSystem::Restart(AudioVoiceHandle h, float fadeIn) {
  Slot* s = Live(h);
  if (!s) return;
  AudioVoice& v = s->voice;
  if (v.paused) --s->source->pausedCount_;
  v.paused = false;
  v.position = 0;
  s->fade = fadeIn > 0 ? 0 : 1;
  s->fadeStep = fadeIn > 0 ? 1 / fadeIn : 0;
  s->muteGain = s->source->mute ? 0 : 1;
  v.volume = Clamp01(s->source->volume) * s->scale * s->fade;
  v.mute = s->source->mute;
  v.loop = !v.oneShot && s->source->loop;
  device_->Play(v);
}

void AudioSystem::End(uint32_t index, bool ended) {
  Slot& s = slots_[index];
  if (!s.active) return;
  device_->Stop(s.voice, ended);
  s.active = false;
  s.heldAway = false;
  if (AudioSource* src = s.source) Detach(s, *src);
  s.source = nullptr;
  s.voice.source = nullptr;
  s.voice.clip.reset();
  if (++s.generation == 0) s.generation = 1;
  --activeCount_;
  freeSlots_.push_back(index);
}

void AudioSystem::Detach(Slot& s, AudioSource& src) {
  if (s.voice.paused) --src.pausedCount_;
  --src.voiceCount_;
  if (src.main_.slot == s.voice.slot && src.main_.generation == s.generation) src.main_ = {};
}

void AudioSystem::StopAllOf(AudioSource& source, float fade) {
  for (uint32_t i = 0; i < slots_.size() && source.voiceCount_ > 0; ++i)
    if (slots_[i].active && slots_[i].source == &source) Release(i, fade);
}

void AudioSystem::Release(uint32_t index, float fade) {
  Slot& s = slots_[index];
  if (!s.active || !s.source) return;
  AudioVoice& v = s.voice;
  // A paused or silent voice has nothing to fade: it ends now.
  if (!(fade > 0) || v.paused || v.mute || v.volume <= 0) {
    End(index, false);
    return;
  }
  s.releasedVolume = Clamp01(s.source->volume) * s.scale * s.muteGain;
  Detach(s, *s.source);
  s.source = nullptr;
  v.source = nullptr;
  s.fadeStep = -1 / fade;
}


void AudioSystem::SetPausedAllOf(AudioSource& source, bool paused) {
  for (Slot& s : slots_) {
    if (!s.active || s.source != &source || s.voice.paused == paused) continue;
    s.voice.paused = paused;
    source.pausedCount_ += paused ? 1 : -1;
    device_->SetPaused(s.voice);
  }
}

void AudioSystem::OnEnterBackground() {
  for (Slot& s : slots_) {
    if (!s.active || s.voice.paused) continue;
    s.heldAway = true;
    s.voice.paused = true;
    if (s.source) ++s.source->pausedCount_;  // a released voice fading out has none
    device_->SetPaused(s.voice);
  }
}

void AudioSystem::OnEnterForeground() {
  for (Slot& s : slots_) {
    if (!s.heldAway) continue;
    s.heldAway = false;
    if (!s.active || !s.voice.paused) continue;
    s.voice.paused = false;
    if (s.source) --s.source->pausedCount_;
    device_->SetPaused(s.voice);
  }
}

// Sounds advance by the real length of the frame, before anything of the frame
// runs: a sound started during a frame is at 0 until the next one.
void AudioSystem::BeginFrame() {
  const double dt = Time::unscaledDeltaTime();
  if (activeCount_ > 0 && dt > 0) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
      Slot& s = slots_[i];
      if (!s.active || s.voice.paused) continue;
      AudioVoice& v = s.voice;
      v.position += dt;
      if (AudioSource* src = s.source) {
        // A fading source mutes and unmutes as a fade; EndFrame hears the result.
        if (src->mute && s.muteGain > 0 && src->fadeOut > 0)
          s.muteGain = std::max(0.0f, s.muteGain - static_cast<float>(dt) / src->fadeOut);
        else if (!src->mute && s.muteGain < 1 && src->fadeIn > 0)
          s.muteGain = std::min(1.0f, s.muteGain + static_cast<float>(dt) / src->fadeIn);
      }
      if (s.fadeStep != 0) {
        s.fade += s.fadeStep * static_cast<float>(dt);
        if (s.fade >= 1) {
          s.fade = 1;
          s.fadeStep = 0;
        } else if (s.fade <= 0 && s.fadeStep < 0) {
          End(i, false);  // faded out
          continue;
        }
      }
      const double length = v.clip->length();
      if (v.position < length) continue;
      // The loop flag may have changed since the start; the field decides at the end of each round.
      // A released voice keeps what it was doing.
      const bool keepLooping = !v.oneShot && (s.source ? s.source->loop : v.loop) && length > 0;
      if (!keepLooping) {
        End(i, true);
      } else {
        v.position = std::fmod(v.position, length);
        if (!v.loop) {
          v.loop = true;
          device_->Play(v);  // it was started to play once: start it again, looping now
        }
      }
    }
  }
  device_->Update();
}

// Volume and mute changes made during the frame go out once, at its end.
void AudioSystem::EndFrame() {
  for (Slot& s : slots_) {
    if (!s.active) continue;
    AudioVoice& v = s.voice;
    bool mute = v.mute;
    if (AudioSource* src = s.source) {
      // Without a fade a mute is at once; with one, the device mutes when the fade has run out.
      if (src->mute && !(src->fadeOut > 0)) s.muteGain = 0;
      if (!src->mute && !(src->fadeIn > 0)) s.muteGain = 1;
      mute = src->mute && s.muteGain <= 0;
    }
    // A muted voice keeps its volume, to be heard at it again when unmuted.
    const float volume =
        (s.source ? Clamp01(s.source->volume) * s.scale : s.releasedVolume) * s.fade * (mute ? 1 : s.muteGain);
    if (volume != v.volume) {
      v.volume = volume;
      device_->SetVolume(v);
    }
    if (mute != v.mute) {
      v.mute = mute;
      device_->SetMute(v);
    }
  }
}

}  // namespace platform
