#pragma once
// The menu sound player: one object kept for the whole run. It owns the menu
// music, plays the panels' button clicks and jingles from resource paths, and
// holds the two volume settings of the settings dialog in the store. It shares
// nothing with the battle's SoundManager.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

class BKMusic : public platform::Component {
 public:
  static BKMusic* Instance() { return instance_.get(); }

  // One-shot sounds are objects of this name and tag, each with one source,
  // gone one second after they start.
  static constexpr std::string_view kTempName = "SoundTempObj";
  static constexpr std::string_view kTempTag = "TempSounds";
  static constexpr float kTempLifetime = 1;
  // Seconds the menu music takes to come in, and to go when it stops or changes.
  static constexpr float kMusicFadeIn = 1.0f;
  static constexpr float kMusicFadeOut = 0.6f;

  platform::Handle<platform::AudioSource> bkSource;  // the object's own source: the menu music
  std::vector<std::string> talkVoiceRes;             // voice clips, relative to "Sounds/"
  bool isStopVoice = false;                          // set by ClaerVoice, never cleared
  float musicValue = 1;
  float soundValue = 1;

  // The stored volumes (1.0 on a fresh install); setters store and save.
  float MusicValue();
  void MusicValue(float value);
  float SoundValue();
  void SoundValue(float value);
  void ChangeMusicValue(float value);  // applies to the menu music and stores
  void ChangeSoundValue(float value);

  // A one-shot from a resource path ("Sounds/Button"), cut off after one second.
  void PlaySound(std::string_view res);
  // Starts the menu music (looping) from a resource path; the one already playing goes on.
  void PlayMusic(std::string_view res);
  void StopMusic();
  void SetIsOpen(bool isOpen);  // false mutes the menu music, true unmutes it

  // Voice chatter: one clip after another until ClaerVoice.
  void PlayVoice();
  void PlayVoice(std::vector<platform::AudioClipRef> clips);
  void ClaerVoice();

 protected:
  void Awake() override;

 private:
  platform::GameObject* MakeTempSound(const platform::AudioClipRef& clip);
  platform::Routine VoiceLoop(std::vector<platform::AudioClipRef> clips);
  platform::AudioClipRef NextVoiceFromNames();

  static inline platform::Handle<BKMusic> instance_;
};

}  // namespace game
