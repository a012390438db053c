#include "audio/BKMusic.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "progression/Keys.h"

namespace game {

using platform::AudioClip;
using platform::AudioClipRef;
using platform::AudioSource;
using platform::GameObject;

void BKMusic::Awake() {
  // Several scenes carry the menu sound player; the first one lives on and a
  // later copy would only play over it.
  if (BKMusic* first = Instance(); first && first != this) {
    platform::Destroy(gameObject());
    return;
  }
  instance_ = this;
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) source = gameObject()->AddComponent<AudioSource>();
  // The menu music loops, and comes in and goes out softly when it changes with the screen.
  source->loop = true;
  source->fadeIn = kMusicFadeIn;
  source->fadeOut = kMusicFadeOut;
  bkSource = source;
  ChangeMusicValue(MusicValue());
  SoundValue(SoundValue());
  platform::DontDestroyOnLoad(gameObject());
}

float BKMusic::MusicValue() {
  musicValue = Keys::GameMusicValue.Get();
  return musicValue;
}

void BKMusic::MusicValue(float value) {
  musicValue = value;
  Keys::GameMusicValue.Set(value);
  platform::Prefs::Save();
}

float BKMusic::SoundValue() {
  soundValue = Keys::GameSoundValue.Get();
  return soundValue;
}

void BKMusic::SoundValue(float value) {
  soundValue = value;
  Keys::GameSoundValue.Set(value);
  platform::Prefs::Save();
}

// Without a source the value is still stored, and PlayMusic reads it from there later.
void BKMusic::ChangeMusicValue(float value) {
  if (bkSource) bkSource->volume = value;
  MusicValue(value);
}

// Sounds already playing keep their volume; the next temporary sound reads the new one when it is
// made.
void BKMusic::ChangeSoundValue(float value) { SoundValue(value); }

GameObject* BKMusic::MakeTempSound(const AudioClipRef& clip) {
  GameObject* temp = GameObject::Create(std::string(kTempName));
  temp->tag = std::string(kTempTag);
  AudioSource* source = temp->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = clip;
  source->volume = SoundValue();
  source->Play();
  return temp;
}

void BKMusic::PlaySound(std::string_view res) {
  GameObject* temp = MakeTempSound(AudioClip::Load(res));
  // The object goes after one second, and a longer clip with it.
  platform::Destroy(temp, kTempLifetime);
}

void BKMusic::PlayMusic(std::string_view res) {
  if (!bkSource) return;
  AudioClipRef clip = AudioClip::Load(res);
  bkSource->volume = MusicValue();
  bkSource->loop = true;
  // The home page shows again after every dialog: its music goes on rather than starting over.
  if (clip && clip == bkSource->clip && bkSource->isPlaying()) return;
  bkSource->clip = std::move(clip);
  bkSource->Play();
}

void BKMusic::StopMusic() {
  if (bkSource) bkSource->Stop();
}

void BKMusic::SetIsOpen(bool isOpen) {
  if (bkSource) bkSource->mute = !isOpen;
}

AudioClipRef BKMusic::NextVoiceFromNames() {
  // Only the first four names take part, as the chatter was always written.
  const int count = std::min<int>(4, static_cast<int>(talkVoiceRes.size()));
  if (count == 0) return nullptr;
  const std::string& name = talkVoiceRes[static_cast<size_t>(platform::Random::Range(0, count))];
  return AudioClip::Load("Sounds/" + name);
}

void BKMusic::PlayVoice() {
  if (talkVoiceRes.empty()) {
    platform::Log::Warning("BKMusic: no voice clips are named; the chatter does not start");
    return;
  }
  StartCoroutine(VoiceLoop({}));
}

void BKMusic::PlayVoice(std::vector<AudioClipRef> clips) {
  // An empty list must stop here: VoiceLoop takes one to mean "draw from talkVoiceRes".
  if (clips.empty()) {
    platform::Log::Warning("BKMusic: the voice clip list is empty; the chatter does not start");
    return;
  }
  StartCoroutine(VoiceLoop(std::move(clips)));
}

platform::Routine BKMusic::VoiceLoop(std::vector<AudioClipRef> clips) {
  for (;;) {
    AudioClipRef clip = clips.empty()
                            ? NextVoiceFromNames()
                            : clips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(clips.size())))];
    // Held by handle because the object can be destroyed during the wait below; the test after the
    // wait relies on it.
    platform::Handle<GameObject> temp = MakeTempSound(clip);
    if (isStopVoice) {
      platform::Destroy(temp.get());
      co_return;
    }
    if (!clip) {
      // A missing clip has no length: looping on it would make an object a frame.
      platform::Log::Warning("BKMusic: a voice clip could not be loaded; the chatter stops");
      platform::Destroy(temp.get());
      co_return;
    }
    // The next clip starts once this one's length has passed, while the old object stays another
    // second: a 3 s clip's object goes about 4 s after it started.
    co_await platform::WaitForSeconds(clip->length());
    if (temp) platform::Destroy(temp.get(), kTempLifetime);
  }
}

void BKMusic::ClaerVoice() {
  // Stopping the coroutine leaves its current object behind, so the sweep by tag removes it.
  // One-shots from PlaySound carry the same tag and are cut off too.
  StopAllCoroutines();
  isStopVoice = true;
  for (GameObject* temp : platform::FindGameObjectsWithTag(kTempTag)) platform::Destroy(temp);
}

}  // namespace game
