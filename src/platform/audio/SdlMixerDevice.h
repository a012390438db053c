#pragma once
// The real audio device, through SDL2_mixer. Every voice plays a fully decoded
// chunk on a mixer channel of its own that this device hands out (the mixer
// never picks one), so a looping music voice keeps its channel for as long as
// it plays and many effects can overlap. The mixer's single music stream is
// not used: two looping music sources can play at once. Mute is channel
// volume 0 with the chunk still running. Voices are summed as floats and the
// sum passes the master bus (MasterBus.h), so a dense mix never clips.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MasterBus.h"

struct Mix_Chunk;

namespace platform {

struct SdlMixerOptions {
  int frequency = 44100;
  int outputChannels = 2;     // stereo
  int bufferFrames = 1024;    // about 23 ms at 44.1 kHz
  int mixChannels = 32;       // channels to start with; more are added when all are busy
  int maxMixChannels = 256;   // past this, new sounds are dropped with a warning
  const char* driver = nullptr;  // SDL audio driver to use ("dummy" in tests); null: SDL's choice
  // The mix is summed in floating point and passes the master bus before the
  // sound card; its settings are the game's (the levels of its mix).
  MasterBusSettings bus;
};

class SdlMixerDevice : public AudioDevice {
 public:
  // Opens the sound card, or logs one line saying why not and returns null.
  // One may be open at a time (the mixer is global).
  static std::unique_ptr<SdlMixerDevice> Open(const SdlMixerOptions& options = {});
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  std::string_view name() const override { return "SDL_mixer"; }
  bool Prepare(const AudioClip& clip, const Bytes& bytes, std::string* error) override;
  void Play(const AudioVoice& voice) override;
  void Stop(const AudioVoice& voice, bool ended) override;
  void SetVolume(const AudioVoice& voice) override;
  void SetMute(const AudioVoice& voice) override;
  void SetPaused(const AudioVoice& voice) override;
  void Update() override;

  // The mixer channel a voice plays on, or -1.
  int ChannelOf(const AudioVoice& voice) const;
  int allocatedChannels() const { return allocated_; }
  int frequency() const { return frequency_; }
  // Length in seconds of the decoded sound, or -1 when it is not decoded.
  double DecodedLength(const AudioClip& clip) const;
  // The master bus on the mix, or null when the mixer would not sum in floating point.
  const MasterBus* bus() const { return bus_.get(); }

 private:
  explicit SdlMixerDevice(const SdlMixerOptions& options);
  // The clip's decoded sound, decoded from `bytes` (null: read from the clip's file) on first use.
  Mix_Chunk* ChunkFor(const AudioClip& clip, const Bytes* bytes, std::string* error, bool* firstFailure = nullptr);
  int TakeChannel();
  void ApplyVolume(int channel, const AudioVoice& voice);

  SdlMixerOptions options_;
  int frequency_ = 0;
  int bytesPerFrame_ = 4;
  int allocated_ = 0;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; freed when the device closes
  std::unordered_set<std::string> failed_;              // files that would not decode: said once
  std::vector<int> channelOfSlot_;                      // -1: none
  std::vector<int> freeChannels_;
  std::vector<int> draining_;  // ended by the clock but maybe still sounding their last buffer
  bool warnedFull_ = false;
  std::unique_ptr<MasterBus> bus_;
};

}  // namespace platform
