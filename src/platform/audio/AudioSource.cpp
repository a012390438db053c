#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
uint64_t gNextSourceId = 1;
}

AudioSource::AudioSource() : id_(gNextSourceId++) {}

AudioSource::~AudioSource() {
  // Normally OnDisable has silenced it already; this covers a source torn down some other way.
  if (voiceCount_ > 0)
    if (AudioSystem* system = AudioSystem::Current()) system->StopAllOf(*this);
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warningf("audio source on \"{}\" is not active: {} ignored", gameObject() ? gameObject()->name : "", what);
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioSystem* system = AudioSystem::Current();
  if (!system) return;
  if (!clip) {
    // Playing nothing stops what was playing, as a source with its clip taken away should.
    if (AudioSystem::Slot* s = system->Live(main_)) system->End(s->voice.slot, false);
    return;
  }
  if (AudioSystem::Slot* s = system->Live(main_)) {
    if (s->voice.clip == clip) {
      system->Restart(main_, fadeIn);  // same clip: from the top, on the channel it already has
      return;
    }
    // Another clip: the old one fades out under the new one (or is cut).
    system->Release(s->voice.slot, fadeOut);
  }
  main_ = system->Start(*this, clip, 1, false, fadeIn);
}

void AudioSource::Stop() {
  if (voiceCount_ == 0) return;
  if (AudioSystem* system = AudioSystem::Current()) system->StopAllOf(*this, fadeOut);
}

void AudioSource::Pause() {
  if (voiceCount_ == 0) return;
  if (AudioSystem* system = AudioSystem::Current()) system->SetPausedAllOf(*this, true);
}

void AudioSource::UnPause() {
  if (pausedCount_ == 0) return;
  if (AudioSystem* system = AudioSystem::Current()) system->SetPausedAllOf(*this, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& shot, float volumeScale) {
  if (!shot || !CanPlay("PlayOneShot")) return;
  if (AudioSystem* system = AudioSystem::Current()) system->Start(*this, shot, volumeScale, true);
}

float AudioSource::time() const {
  AudioSystem* system = AudioSystem::Current();
  const AudioVoice* v = system ? system->Find(main_) : nullptr;
  return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
