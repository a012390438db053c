/*
 * Plays voices on SDL_mixer channels and tracks which channel belongs to which voice slot. Open
 * starts SDL audio and the mixer; the constructor then fills the pool of free channels and hooks
 * the master bus onto the finished mix. Play finds or decodes the clip's chunk, takes a channel
 * and stores it under the voice's slot, where the later calls look it up. Stop returns the channel
 * at once or leaves it draining, and a draining channel comes back only through Update, which must
 * therefore keep being called.
 */
#include "platform/audio/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {
namespace {
bool gOpen = false;

// The mixer gives the length in bytes: 8192 bytes are 2048 floats, or 1024 stereo frames. The
// fixed 2 holds because the constructor installs this hook only for two float channels.
void RunBus(void* bus, Uint8* stream, int len) {
  static_cast<MasterBus*>(bus)->Process(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)) / 2);
}
}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(const SdlMixerOptions& options) {
  if (gOpen) {
    Log::Warning("audio: the mixer is already open; no second device");
    return nullptr;
  }
  // The hint is needed only while SDL picks its driver, so it is reset right after, before the
  // result is checked.
  if (options.driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver, SDL_HINT_OVERRIDE);
  const int initFailed = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (options.driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (initFailed != 0) {
    Log::Warningf("audio: no sound device ({}); playing silently", SDL_GetError());
    return nullptr;
  }
  const int decoders = Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
  // Float: the mixer sums without clipping, and the master bus makes the sum fit.
  if (Mix_OpenAudio(options.frequency, AUDIO_F32SYS, options.outputChannels, options.bufferFrames) != 0) {
    Log::Warningf("audio: no sound device ({}); playing silently", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (!(decoders & MIX_INIT_OGG)) Log::Warning("audio: no Ogg Vorbis decoder; .ogg clips will be silent");
  gOpen = true;
  return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice(options));
}

SdlMixerDevice::SdlMixerDevice(const SdlMixerOptions& options) : options_(options) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The opened device can differ from what was asked for, so the rate and frame size come from the
  // mixer. Stereo float gives 32 / 8 * 2 = 8 bytes a frame; the minimum of 1 keeps DecodedLength
  // from dividing by zero.
  Mix_QuerySpec(&frequency, &format, &channels);
  frequency_ = frequency;
  bytesPerFrame_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * channels);
  options_.mixChannels = std::max(1, options_.mixChannels);
  options_.maxMixChannels = std::max(options_.mixChannels, options_.maxMixChannels);
  allocated_ = Mix_AllocateChannels(options_.mixChannels);
  for (int c = allocated_; c-- > 0;) freeChannels_.push_back(c);  // lowest channel handed out first
  channelOfSlot_.reserve(64);
  draining_.reserve(16);
  if (SDL_AUDIO_ISFLOAT(format) && channels == 2) {
    bus_ = std::make_unique<MasterBus>(frequency_, channels, options_.bus);
    Mix_SetPostMix(RunBus, bus_.get());
  } else {
    Log::Warning("audio: the mixer does not sum in stereo floating point; no master bus, loud mixes may clip");
  }
  // The capture tool (tools/mix-report) reads the sample format and layout from this line.
  Log::Infof("audio: SDL_mixer on \"{}\", {} Hz, {}, {} out, {} channels", SDL_GetCurrentAudioDriver(), frequency_,
             SDL_AUDIO_ISFLOAT(format) ? "f32" : "s16", channels, allocated_);
}

SdlMixerDevice::~SdlMixerDevice() {
  Mix_HaltChannel(-1);  // nothing may read a chunk while it is freed
  // The mixer holds a plain pointer to the bus, so the hook must go before bus_ is destroyed,
  // after this body.
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

// Results are cached by file name, failures included, so a bad file is not read or decoded again.
// firstFailure is set only by the call that finds the failure; after a failed Prepare, Play drops
// the clip without a warning.
Mix_Chunk* SdlMixerDevice::ChunkFor(const AudioClip& clip, const Bytes* bytes, std::string* error,
                                    bool* firstFailure) {
  const std::string& key = clip.fileName();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  if (failed_.count(key)) {
    if (error) *error = "it would not decode";
    return nullptr;
  }
  // Declared out here because `bytes` may point into it until the decode is done.
  std::optional<Bytes> read;
  if (!bytes) {
    std::string why;
    read = clip.ReadBytes(&why);
    bytes = read ? &*read : nullptr;
    if (!bytes && error) *error = why;
  }
  // The mixer decodes the whole sound into its chunk; the bytes are not needed after.
  SDL_RWops* rw = bytes && bytes->size() <= static_cast<size_t>(INT32_MAX)
                      ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))
                      : nullptr;
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    // Without a stream the mixer's last error could belong to an earlier call, so it is used only
    // when decoding was tried.
    if (error && rw) *error = Mix_GetError();
    if (error && error->empty()) *error = "cannot be read";
    failed_.insert(key);
    if (firstFailure) *firstFailure = true;
    return nullptr;
  }
  chunks_.emplace(key, chunk);
  return chunk;
}

bool SdlMixerDevice::Prepare(const AudioClip& clip, const Bytes& bytes, std::string* error) {
  return ChunkFor(clip, &bytes, error) != nullptr;
}

double SdlMixerDevice::DecodedLength(const AudioClip& clip) const {
  auto it = chunks_.find(clip.fileName());
  if (it == chunks_.end() || frequency_ <= 0) return -1;
  // One second of stereo float at 44100 Hz is 352800 bytes: / 8 / 44100 = 1.
  return static_cast<double>(it->second->alen) / bytesPerFrame_ / frequency_;
}

// Doubles the pool when it runs dry, up to the maximum: 32, 64, 128, 256. Only the new numbers are
// added, so going from 32 to 64 pushes 63 down to 32 and hands out 32 first. Returns -1 when
// nothing is free at the limit.
int SdlMixerDevice::TakeChannel() {
  if (freeChannels_.empty() && allocated_ < options_.maxMixChannels) {
    const int grown = std::min(options_.maxMixChannels, allocated_ * 2);
    const int now = Mix_AllocateChannels(grown);
    for (int c = now; c-- > allocated_;) freeChannels_.push_back(c);
    allocated_ = now;
  }
  if (freeChannels_.empty()) return -1;
  const int c = freeChannels_.back();
  freeChannels_.pop_back();
  return c;
}

int SdlMixerDevice::ChannelOf(const AudioVoice& voice) const {
  return voice.slot < channelOfSlot_.size() ? channelOfSlot_[voice.slot] : -1;
}

void SdlMixerDevice::ApplyVolume(int channel, const AudioVoice& voice) {
  // A volume of 0.5 becomes 64 of 128. The clamp matters below zero too, where Mix_Volume would
  // only report the volume and not set it.
  const int volume = voice.mute ? 0 : static_cast<int>(std::lround(voice.volume * MIX_MAX_VOLUME));
  Mix_Volume(channel, std::clamp(volume, 0, MIX_MAX_VOLUME));
}

void SdlMixerDevice::Play(const AudioVoice& voice) {
  if (!voice.clip) return;
  std::string error;
  bool first = false;
  Mix_Chunk* chunk = ChunkFor(*voice.clip, nullptr, &error, &first);
  if (!chunk) {
    if (first) Log::Warningf("audio clip \"{}\" cannot be played: {}", voice.clip->name(), error);
    return;
  }
  if (voice.slot >= channelOfSlot_.size()) channelOfSlot_.resize(voice.slot + 1, -1);
  // A slot that still has a channel plays on it again, so one slot never holds two.
  int channel = channelOfSlot_[voice.slot];
  if (channel < 0) channel = TakeChannel();
  if (channel < 0) {
    if (!warnedFull_) Log::Warningf("audio: all {} mixer channels busy; sounds are being dropped", allocated_);
    warnedFull_ = true;
    return;
  }
  // Set before the start, or the sound could begin at the volume of the channel's last user.
  ApplyVolume(channel, voice);
  // On a channel of our own choosing, the mixer replaces whatever was there.
  if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
    Log::Warningf("audio clip \"{}\" cannot be played: {}", voice.clip->name(), Mix_GetError());
    // The slot is cleared along with the return, so a later Stop cannot free the same channel
    // twice.
    channelOfSlot_[voice.slot] = -1;
    freeChannels_.push_back(channel);
    return;
  }
  channelOfSlot_[voice.slot] = channel;
  if (voice.paused) Mix_Pause(channel);
}

void SdlMixerDevice::Stop(const AudioVoice& voice, bool ended) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  // The slot lets go even if the tail plays on, so its next sound gets another channel.
  channelOfSlot_[voice.slot] = -1;
  // Our clock runs a buffer ahead of the speakers: let a sound that ran out play its tail.
  // A chunk told to repeat would never run out, so it is cut.
  if (ended && !voice.loop && Mix_Playing(channel)) {
    draining_.push_back(channel);
    return;
  }
  Mix_HaltChannel(channel);
  freeChannels_.push_back(channel);
  warnedFull_ = false;
}

void SdlMixerDevice::SetVolume(const AudioVoice& voice) {
  if (int channel = ChannelOf(voice); channel >= 0) ApplyVolume(channel, voice);
}

// ApplyVolume reads both mute and volume, so unmuting brings back the voice's current volume.
void SdlMixerDevice::SetMute(const AudioVoice& voice) { SetVolume(voice); }

void SdlMixerDevice::SetPaused(const AudioVoice& voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  if (voice.paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

void SdlMixerDevice::Update() {
  if (draining_.empty()) return;
  // Each finished channel leaves the list in the same step that frees it, so it is returned once.
  std::erase_if(draining_, [this](int channel) {
    if (Mix_Playing(channel)) return false;
    freeChannels_.push_back(channel);
    warnedFull_ = false;
    return true;
  });
}

}  // namespace platform
