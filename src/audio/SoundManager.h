#pragma once
// The scene's sound service: one looping music source, one source for
// overlapping effects, and the catalogue of clips the battle plays by name.
// Every operation acts on the newest SoundManager, whatever object it is
// called on, and does nothing when the scene has none. Its volumes follow the
// battle menu's on/off toggles (GlobalValue::isSound / isMusic); it stores nothing.
#include <array>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

using platform::AudioClipRef;

// Groups of battle sounds, each with a limit of voices sounding at once. A new
// sound of a group whose voices are all sounding is dropped, so the crossbow's
// and soldiers' shots and the arrow hits of a busy battle leave room for the
// enemies. Sounds played without a group are never dropped.
enum class SoundGroup { Shots, ArrowHits, EnemyVoices, EnemyAttacks, Boost };
inline constexpr int kSoundGroups = 5;
// Voices per group, in the order above, and the shortest time a sound holds its
// voice (longer clips hold it for their length). The steady clicks of shots and
// hits hold theirs a while, so a busy battle plays a few of them, not every one.
// Boosted arrows have a group of their own, so the plain arrows never crowd out
// the sign of a boost in use.
inline constexpr std::array<int, kSoundGroups> kVoiceLimit = {1, 1, 6, 3, 4};
inline constexpr std::array<double, kSoundGroups> kVoiceHold = {0.8, 0.8, 0.05, 0.05, 0.05};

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
  // The same within a group's voice limit. A list's clip is drawn before the
  // limit is asked, so a dropped sound takes the same random draw as a heard one.
  static void PlaySfx(const AudioClipRef& clip, float volume, SoundGroup group);
  static void PlaySfx(const std::vector<AudioClipRef>& clips, float volume, SoundGroup group);
  // How many sounds of the group are sounding now.
  static int Sounding(SoundGroup group);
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
  // Takes a voice of the group for the clip's length; false when none is free.
  bool TakeVoice(SoundGroup group, const AudioClipRef& clip);

  static constexpr int kMostVoices = 8;
  // When each voice of each group falls silent, in real seconds.
  std::array<std::array<double, kMostVoices>, kSoundGroups> voiceEnds_{};

  static inline platform::Handle<SoundManager> instance_;
};

}  // namespace game
