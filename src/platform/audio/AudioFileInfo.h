#pragma once
// What a sound file holds, read from its headers alone: the format, the rate,
// the channels and the number of sample frames. Reading headers instead of
// decoding lets a headless run know every clip's length without an audio
// device or the cost of decoding music.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Assets.h"

namespace platform {

enum class AudioFileFormat { Wav, OggVorbis, OggOpus };

struct AudioFileInfo {
  AudioFileFormat format = AudioFileFormat::Wav;
  int frequency = 0;    // sample frames per second
  int channels = 0;
  int64_t frames = 0;   // sample frames of the whole sound

  double Length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }
};

// Reads the headers of a WAV (PCM, float, A-law, mu-law, ADPCM) or an Ogg
// Vorbis / Ogg Opus file from its bytes, recognised by content, not by name.
// On failure returns nullopt and puts the reason in `error` when given.
std::optional<AudioFileInfo> ReadAudioFileInfo(const unsigned char* data, size_t size, std::string* error = nullptr);
std::optional<AudioFileInfo> ReadAudioFileInfo(const Bytes& bytes, std::string* error = nullptr);
// The same for a file outside the assets (tools, tests).
std::optional<AudioFileInfo> ReadAudioFileInfo(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace platform
