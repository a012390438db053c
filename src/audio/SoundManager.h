#pragma once
// The scene's sound service: one looping music source, one source for
// overlapping effects, and the catalogue of clips the battle plays by name.
// Every operation acts on the newest SoundManager, whatever object it is
// called on, and does nothing when the scene has none. Its volumes follow the
// battle menu's on/off toggles (GlobalValue::isSound / isMusic); it stores nothing.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

using platform::AudioClipRef;

class SoundManager : public platform::Component {
 public:
  static SoundManager* Instance() { return instance_.get(); }

  platform::Handle<platform::AudioSource> musicAudio;  // added when created: looping, volume 0.5
  platform::Handle<platform::AudioSource> soundFx;     // added when created

  AudioClipRef musicsGame;
  float musicsGameVolume = 0.5f;
  AudioClipRef beginSoundInMainMenu;
  AudioClipRef soundClick;
  AudioClipRef coinCollect;
  AudioClipRef soundFail;
  std::vector<AudioClipRef> soundScreams;
  AudioClipRef soundPause;
  AudioClipRef soundAddArcher, soundUpgradeArcher;
  AudioClipRef soundPurchased;
  AudioClipRef soundUpgrade;
  AudioClipRef soundNotEnoughCoin;
  AudioClipRef soundVictoryPanel, soundStar1, soundStar2, soundStar3;
  AudioClipRef BTsoundOpen, BTsoundHide, BTsoundUseBoost;
  AudioClipRef soundShowStagePanel, soundTimeUp, soundTimeDown;  // not played in the current game

  // Effects at the effects volume, overlapping whatever plays.
  static void PlaySfx(const AudioClipRef& clip);
  // Scaled by `volume`; nothing at all while the sound toggle is off.
  static void PlaySfx(const AudioClipRef& clip, float volume);
  // One clip drawn at random; nothing for an empty list.
  static void PlaySfx(const std::vector<AudioClipRef>& clips);
  static void PlaySfx(const std::vector<AudioClipRef>& clips, float volume);
  // Replaces the music and starts it from the beginning, looping.
  static void PlayMusic(const AudioClipRef& clip);
  // The same at `volume`, or silent while the music toggle is off.
  static void PlayMusic(const AudioClipRef& clip, float volume);
  // Mutes or unmutes the music; it keeps running meanwhile.
  static void PauseMusic(bool isPause);

  static float MusicVolume();
  static void MusicVolume(float volume);
  static float SoundVolume();
  static void SoundVolume(float volume);

  static void Click();  // the newest manager's click
  void ClickBut();      // this manager's click

 protected:
  void Awake() override;
  void Start() override;

 private:
  static void PlaySound(const AudioClipRef& clip, platform::AudioSource* source);
  static void PlaySound(const AudioClipRef& clip, platform::AudioSource* source, float volume);
  static const AudioClipRef& Pick(const std::vector<AudioClipRef>& clips);

  static inline platform::Handle<SoundManager> instance_;
};

}  // namespace game
