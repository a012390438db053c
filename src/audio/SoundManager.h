#pragma once
// The scene's sound service: one looping music source, one source for
// overlapping effects, and the catalogue of clips the battle plays by name.
// Every operation acts on the newest SoundManager, whatever object it is
// called on, and does nothing when the scene has none. Its volumes follow the
// battle menu's on/off toggles (GlobalValue::isSound / isMusic); it stores nothing.
#include <array>
#include <cstdint>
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
//
// Every group plays on a source of its own, so the mix can treat groups apart:
// each has a level (a scale on what it is asked to play), and an enemy's death
// ducks the rest of the field for a moment so that the kill is heard. Explosions
// and coins, the most frequent loud sounds, have few voices and sit lower;
// growls have voices of their own and sit higher, so they are not lost under the
// hits.
enum class SoundGroup { Shots, ArrowHits, EnemyVoices, EnemyAttacks, Boost, Explosions, Coins, Deaths, Growls, WallHits };
inline constexpr int kSoundGroups = 10;
// Voices per group, in the order above, and the shortest time a sound holds its
// voice (longer clips hold it for their length). The steady clicks of shots and
// hits hold theirs a while, so a busy battle plays a few of them, not every one;
// an explosion holds its voice for a third of a second, a coin for a sixth.
// Boosted arrows have a group of their own, so the plain arrows never crowd out
// the sign of a boost in use.
inline constexpr std::array<int, kSoundGroups> kVoiceLimit = {1, 1, 6, 3, 4, 2, 2, 4, 2, 2};
inline constexpr std::array<double, kSoundGroups> kVoiceHold = {0.8, 0.8, 0.05, 0.05, 0.05, 0.33, 0.16, 0.05, 0.3, 0.12};
// Each group's level: what it is asked to play is scaled by this (and held to full scale).
inline constexpr std::array<float, kSoundGroups> kGroupLevel = {1, 1, 1, 1, 1, 0.45f, 0.4f, 1.8f, 2.2f, 1};
// A death ducks the other field groups by kDuckDb for kDuckHold seconds, then
// lets go over kDuckRelease; a boss's death ducks deeper and longer.
inline constexpr float kDuckDb = -6, kDuckHold = 0.15f, kDuckRelease = 0.12f;
inline constexpr float kBossDuckDb = -10, kBossDuckHold = 0.6f;
// Field sounds fade over this long when a result panel silences them.
inline constexpr float kFieldFade = 0.4f;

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
  // Cues of the battle's course.
  AudioClipRef soundWaveStart, soundBossEntry, soundWallImpact, soundLowWall;
  // The battle music's second stem, as long as musicsGame and started with it:
  // brought up as the waves go on and while a boss is out.
  AudioClipRef musicsGameRise;
  // Soft loops under the result panels.
  AudioClipRef musicVictoryBed, musicDefeatBed;
  platform::Handle<platform::AudioSource> riseAudio;  // added when created: looping, follows the music
  platform::Handle<platform::AudioSource> bedAudio;   // added when created: looping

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
  // The gain the group is ducked to now (1: not ducked).
  static float Duck(SoundGroup group);
  // A result panel is up: the field's sounds fade out and no new ones start.
  static void SilenceField();
  static bool FieldSilenced();
  // The bed under a result panel, fading in; at the music volume.
  static void PlayResultBed(bool victory);

  // The battle's course. Wave `wave` (from 0) of `waves` begins: its call, and
  // the music rises with the waves.
  static void WaveStarted(int wave, int waves);
  // A boss is on the field: its call, and the music at its fullest until every boss is dead.
  static void BossEntered();
  static void BossDied();
  // A melee blow landed on the wall.
  static void WallStruck();
  // The wall's health left (0..1): a warning when it falls under kLowWall, and again under kVeryLowWall.
  static void WallHealth(float fraction);
  // How far the music has risen now (0..1).
  static float Intensity();
  static constexpr float kLowWall = 0.3f, kVeryLowWall = 0.15f;
  // The rise of the music: where it starts, what the waves bring it to, how fast it moves.
  static constexpr float kRiseStart = 0.25f, kRiseSeconds = 3.0f;
  // The source a group plays on (for tools and tests).
  platform::AudioSource* GroupSource(SoundGroup group) const { return groupFx_[static_cast<size_t>(group)].get(); }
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
  void LateUpdate() override;

 private:
  static void PlaySound(const AudioClipRef& clip, platform::AudioSource* source);
  static void PlaySound(const AudioClipRef& clip, platform::AudioSource* source, float volume);
  static const AudioClipRef& Pick(const std::vector<AudioClipRef>& clips);
  // Takes a voice of the group for the clip's length; false when none is free.
  bool TakeVoice(SoundGroup group, const AudioClipRef& clip);

  // The clip to play for `clip`: one of its rendered variants when it has them,
  // drawn by the sound's own generator, never the battle's.
  AudioClipRef Variant(const AudioClipRef& clip);
  float DrawUnit();  // 0..1 from the sound's own generator
  void ApplyGroupVolumes();
  void StartDuck(bool boss);

  static constexpr int kMostVoices = 8;
  static constexpr int kMostTakes = 3;
  // A clip's other takes, found by their paths once: the frequent one-shots
  // play without making their paths again.
  struct Takes {
    AudioClipRef clip;
    std::array<AudioClipRef, kMostTakes - 1> others;
  };
  std::vector<Takes> takes_;
  static constexpr double kKeepTakesAfter = 0.5;  // real seconds after the battle scene starts
  Takes& KeepTakes(const AudioClipRef& clip, int takes);
  platform::Routine KeepTakesCo();
  std::array<platform::Handle<platform::AudioSource>, kSoundGroups> groupFx_;
  uint64_t soundRandom_ = 0x9E3779B97F4A7C15ull;  // the sound's own generator (xorshift)
  double duckUntil_ = -1;  // real time the duck is held to
  float duckGain_ = 1;     // how deep the duck is
  bool fieldSilenced_ = false;
  float riseTarget_ = kRiseStart;  // what the waves ask for
  float rise_ = kRiseStart;        // where the music's rise is now
  int bossesOut_ = 0;
  int wallWarnings_ = 0;           // warnings given: 0, 1 (low) or 2 (very low)
  // When each voice of each group falls silent, in real seconds.
  std::array<std::array<double, kMostVoices>, kSoundGroups> voiceEnds_{};

  static inline platform::Handle<SoundManager> instance_;
};

}  // namespace game
