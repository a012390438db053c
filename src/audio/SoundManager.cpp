#include "audio/SoundManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "progression/GlobalValue.h"

namespace game {

using platform::AudioSource;

void SoundManager::Awake() {
  instance_ = this;
  AudioSource* music = gameObject()->AddComponent<AudioSource>();
  music->playOnAwake = false;
  music->loop = true;
  music->volume = 0.5f;
  // The scene's music comes in softly and fades as the scene goes.
  music->fadeIn = 1.0f;
  music->fadeOut = 0.5f;
  musicAudio = music;
  AudioSource* fx = gameObject()->AddComponent<AudioSource>();
  fx->playOnAwake = false;
  soundFx = fx;
}

void SoundManager::Start() { PlayMusic(musicsGame, musicsGameVolume); }

const AudioClipRef& SoundManager::Pick(const std::vector<AudioClipRef>& clips) {
  return clips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(clips.size())))];
}

void SoundManager::PlaySfx(const AudioClipRef& clip) {
  if (SoundManager* m = Instance()) PlaySound(clip, m->soundFx.get());
}

void SoundManager::PlaySfx(const AudioClipRef& clip, float volume) {
  if (SoundManager* m = Instance()) PlaySound(clip, m->soundFx.get(), volume);
}

void SoundManager::PlaySfx(const std::vector<AudioClipRef>& clips) {
  if (SoundManager* m = Instance(); m && !clips.empty()) PlaySound(Pick(clips), m->soundFx.get());
}

void SoundManager::PlaySfx(const std::vector<AudioClipRef>& clips, float volume) {
  if (SoundManager* m = Instance(); m && !clips.empty()) PlaySound(Pick(clips), m->soundFx.get(), volume);
}

namespace {
static_assert([] {
  for (int limit : kVoiceLimit)
    if (limit < 1 || limit > 8) return false;
  return true;
}());
}  // namespace

bool SoundManager::TakeVoice(SoundGroup group, const AudioClipRef& clip) {
  const auto g = static_cast<size_t>(group);
  const double now = platform::Time::realtimeAsDouble();
  auto& ends = voiceEnds_[g];
  for (int i = 0; i < kVoiceLimit[g]; ++i) {
    double& end = ends[static_cast<size_t>(i)];
    if (end > now) continue;
    const double length = clip->length();
    end = now + (length > kVoiceHold[g] ? length : kVoiceHold[g]);
    return true;
  }
  return false;
}

int SoundManager::Sounding(SoundGroup group) {
  SoundManager* m = Instance();
  if (!m) return 0;
  const auto g = static_cast<size_t>(group);
  const double now = platform::Time::realtimeAsDouble();
  int n = 0;
  for (int i = 0; i < kVoiceLimit[g]; ++i) n += m->voiceEnds_[g][static_cast<size_t>(i)] > now ? 1 : 0;
  return n;
}

void SoundManager::PlaySfx(const AudioClipRef& clip, float volume, SoundGroup group) {
  SoundManager* m = Instance();
  if (!m || !clip || !GlobalValue::isSound) return;
  if (m->TakeVoice(group, clip)) PlaySound(clip, m->soundFx.get(), volume);
}

void SoundManager::PlaySfx(const std::vector<AudioClipRef>& clips, float volume, SoundGroup group) {
  if (SoundManager* m = Instance(); m && !clips.empty()) PlaySfx(Pick(clips), volume, group);
}

void SoundManager::PlayMusic(const AudioClipRef& clip) {
  if (SoundManager* m = Instance()) PlaySound(clip, m->musicAudio.get());
}

void SoundManager::PlayMusic(const AudioClipRef& clip, float volume) {
  if (SoundManager* m = Instance()) PlaySound(clip, m->musicAudio.get(), volume);
}

void SoundManager::PlaySound(const AudioClipRef& clip, AudioSource* source) {
  SoundManager* m = Instance();
  if (!clip || !m || !source) return;
  if (source == m->musicAudio.get()) {
    source->clip = clip;
    source->loop = true;
    source->Play();
    return;
  }
  // The effects source's own volume is the effects volume.
  source->PlayOneShot(clip, 1);
}

void SoundManager::PlaySound(const AudioClipRef& clip, AudioSource* source, float volume) {
  SoundManager* m = Instance();
  if (!clip || !m || !source) return;
  if (source == m->musicAudio.get()) {
    source->volume = GlobalValue::isMusic ? volume : 0;
    source->clip = clip;
    source->loop = true;
    source->Play();
    return;
  }
  if (!GlobalValue::isSound) return;
  source->PlayOneShot(clip, volume);  // heard at SoundVolume × volume
}

void SoundManager::PauseMusic(bool isPause) {
  if (SoundManager* m = Instance(); m && m->musicAudio) m->musicAudio->mute = isPause;
}

float SoundManager::MusicVolume() {
  SoundManager* m = Instance();
  return m && m->musicAudio ? m->musicAudio->volume : 0;
}

void SoundManager::MusicVolume(float volume) {
  if (SoundManager* m = Instance(); m && m->musicAudio) m->musicAudio->volume = volume;
}

float SoundManager::SoundVolume() {
  SoundManager* m = Instance();
  return m && m->soundFx ? m->soundFx->volume : 0;
}

void SoundManager::SoundVolume(float volume) {
  if (SoundManager* m = Instance(); m && m->soundFx) m->soundFx->volume = volume;
}

void SoundManager::Click() {
  if (SoundManager* m = Instance()) PlaySfx(m->soundClick);
}

void SoundManager::ClickBut() { PlaySfx(soundClick); }

}  // namespace game
