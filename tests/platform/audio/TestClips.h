/*
 * Builds audio input byte by byte in little-endian order, so a test can give headers ordinary or
 * odd values. WAV chunks are laid out first and wrapped by Riff afterwards, because its size field
 * needs their total; an Ogg page is written whole and then has its checksum patched in.
 * ScratchAssets gives such bytes a place on disk. It changes process-wide state, the FD_ASSETS
 * variable and the clip cache, for as long as it lives, so two of them may nest but not overlap in
 * any other order.
 */
#pragma once
// Small sound files made on the spot: WAV bytes of any shape, Ogg pages with a
// correct checksum, and a scratch assets folder that FD_ASSETS points at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audio_test {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
// `declared` writes a size that disagrees with the body; ~0u stands for the real size. The pad
// byte after an odd body keeps the next chunk on an even offset and is not counted: a 3-byte body
// declares 3 and takes 8 + 3 + 1 = 12 bytes.
inline void PutChunk(Bytes& b, const char* tag, const Bytes& body, uint32_t declared = ~0u) {
  PutTag(b, tag);
  Put32(b, declared == ~0u ? static_cast<uint32_t>(body.size()) : declared);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}

struct WavShape {
  uint16_t tag = 1;  // PCM
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  uint16_t blockAlign = 0;  // 0: channels * bits / 8
  // 16-bit words placed after the 16 basic bytes, each making the chunk two bytes longer.
  std::vector<uint16_t> fmtExtra;
};

inline Bytes FmtBody(const WavShape& s) {
  // An explicit blockAlign also feeds the byte rate below. Left at 0, 16-bit stereo at 8000 Hz
  // gives 2 * 16 / 8 = 4 and 32000 bytes a second.
  const uint16_t align = s.blockAlign ? s.blockAlign : static_cast<uint16_t>(s.channels * s.bits / 8);
  Bytes f;
  Put16(f, s.tag);
  Put16(f, s.channels);
  Put32(f, s.rate);
  Put32(f, s.rate * align);
  Put16(f, align);
  Put16(f, s.bits);
  for (uint16_t v : s.fmtExtra) Put16(f, v);
  return f;
}

inline Bytes Riff(const Bytes& chunks) {
  Bytes b;
  PutTag(b, "RIFF");
  // The 4 counts the "WAVE" tag; the "RIFF" tag and this field itself are left out.
  Put32(b, static_cast<uint32_t>(4 + chunks.size()));
  PutTag(b, "WAVE");
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}

// A plain 16-bit tone: `seconds` long, quiet enough not to clip.
inline Bytes ToneWav(double seconds, uint32_t rate = 8000, uint16_t channels = 1) {
  const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
  Bytes data;
  for (uint32_t i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(3000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    for (uint16_t c = 0; c < channels; ++c) Put16(data, static_cast<uint16_t>(v));
  }
  Bytes chunks;
  PutChunk(chunks, "fmt ", FmtBody({1, channels, rate, 16, 0, {}}));
  PutChunk(chunks, "data", data);
  return Riff(chunks);
}

// Ogg's CRC works from the top bit down, starts at 0 and has no final inversion, so the common
// zlib CRC-32 would not match. The page's checksum field must be zero while this runs.
inline uint32_t OggCrc(const Bytes& page) {
  uint32_t crc = 0;
  for (uint8_t byte : page) {
    crc ^= static_cast<uint32_t>(byte) << 24;
    for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// One Ogg page holding one packet shorter than 255 bytes.
inline Bytes OggPage(uint32_t serial, uint32_t sequence, uint64_t granule, const Bytes& packet, uint8_t flags = 0) {
  Bytes p;
  PutTag(p, "OggS");
  p.push_back(0);
  p.push_back(flags);
  Put32(p, static_cast<uint32_t>(granule));
  Put32(p, static_cast<uint32_t>(granule >> 32));
  Put32(p, serial);
  Put32(p, sequence);
  Put32(p, 0);  // checksum, filled below
  // One segment, whose length byte also ends the packet because it is below 255.
  p.push_back(1);
  p.push_back(static_cast<uint8_t>(packet.size()));
  p.insert(p.end(), packet.begin(), packet.end());
  const uint32_t crc = OggCrc(p);
  // The checksum sits at 4 + 1 + 1 + 8 + 4 + 4 = 22, low byte first.
  for (int i = 0; i < 4; ++i) p[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
  return p;
}

inline Bytes OpusHead(uint8_t channels, uint16_t preSkip) {
  Bytes h{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, channels};
  Put16(h, preSkip);
  Put32(h, 44100);
  Put16(h, 0);
  h.push_back(0);
  return h;
}

inline std::filesystem::path DataDir() { return std::filesystem::path(__FILE__).parent_path() / "data"; }

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A scratch assets folder for one test, with FD_ASSETS pointing at it and the clip cache empty.
class ScratchAssets {
 public:
  ScratchAssets() {
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("fd-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(root_);
    // The old value is copied, as the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv("FD_ASSETS")) oldRoot_ = old, hadRoot_ = true;
    ::setenv("FD_ASSETS", root_.c_str(), 1);
    platform::AudioClip::ClearCache();
  }
  ~ScratchAssets() {
    if (hadRoot_)
      ::setenv("FD_ASSETS", oldRoot_.c_str(), 1);
    else
      ::unsetenv("FD_ASSETS");
    platform::AudioClip::ClearCache();
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path Write(const std::string& relative, const Bytes& bytes) const {
    WriteFile(root_ / relative, bytes);
    return root_ / relative;
  }

 private:
  std::filesystem::path root_;
  std::string oldRoot_;
  bool hadRoot_ = false;
};

}  // namespace audio_test
