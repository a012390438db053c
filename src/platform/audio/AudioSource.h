#pragma once
// A sound emitter on a scene object: one main clip that plays, loops, pauses
// and stops, plus any number of overlapping one-shots. There is no 3D: every
// source is heard at its volume wherever its object stands.
//
// Fields are read when a sound starts and then once a frame, so a change of
// `volume` or `mute` reaches the speakers at the end of the frame it was made
// in. Muting silences without stopping: the clip keeps running, and unmuting
// is heard from where it has got to. Sounds run on real time, so a paused game
// (time scale 0) does not slow them. A source falls silent when its object is
// deactivated or destroyed.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  AudioClipRef clip;
  float volume = 1;         // 0..1; values outside are clamped when applied
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // plays `clip` whenever the source becomes active and enabled
  // Seconds over which the main clip rises from silence when it starts (0: at
  // once), and over which every voice of the source falls to silence when it
  // stops, is replaced by another clip or goes with its object (0: cut at once).
  // A voice fading out belongs to no source any more: it finishes on its own.
  float fadeIn = 0;
  float fadeOut = 0;

  // Starts `clip` from the beginning (restarting it if it was playing). One-shots go on.
  void Play();
  // Silences the main clip and every one-shot of this source.
  void Stop();
  // Holds the main clip and every one-shot where they are; UnPause carries on from there.
  void Pause();
  void UnPause();
  // Plays `shot` once over whatever is playing, at volume × `volumeScale`. Leaves `clip` alone.
  void PlayOneShot(const AudioClipRef& shot, float volumeScale = 1);

  // True while the main clip or a one-shot is playing (muted counts, paused does not).
  bool isPlaying() const { return voiceCount_ > pausedCount_; }
  // Seconds into the main clip; 0 when it is not playing.
  float time() const;
  // Stable over the run; the recorder names sources by it.
  uint64_t id() const { return id_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool CanPlay(const char* what) const;

  uint64_t id_;
  AudioVoiceHandle main_;
  int voiceCount_ = 0;   // kept by the audio system
  int pausedCount_ = 0;
};

}  // namespace platform
