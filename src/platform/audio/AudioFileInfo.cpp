/*
 * Works out a sound's format, rate, channel count and length from its raw bytes, without decoding
 * any audio. The overloads for a path and for a byte buffer both end in the pointer-and-size one,
 * which picks a reader from the first twelve bytes. The WAV reader walks the chunks forward until
 * it has what the encoding needs. The Ogg reader takes the format from the first page and the
 * length from the last whole page of the same stream, so it needs the end of the data as well as
 * the start.
 */
#include "platform/audio/AudioFileInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Built byte by byte, low byte first, so p may be unaligned and the host's byte order does not
// matter. Bytes 44 AC (hex) give 0xAC44, which is 44100. The caller must know the bytes are there.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
  // shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

// The sound's bytes, read at offsets as a file would be.
class File {
 public:
  // Only borrows the bytes: they must outlive this object.
  File(const unsigned char* data, size_t size) : data_(data), size_(static_cast<int64_t>(size)) {}
  int64_t size() const { return size_; }
  // Bytes [offset, offset + n), fewer at the end of the file.
  size_t Read(int64_t offset, uint8_t* out, size_t n) const {
    // An offset outside the data reads nothing instead of failing, so callers compare the returned
    // count with what they asked for.
    if (offset < 0 || offset >= size_) return 0;
    n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n), size_ - offset));
    std::memcpy(out, data_ + offset, n);
    return n;
  }

 private:
  const unsigned char* data_;
  int64_t size_;
};

// The nullopt_t result converts to any optional, so a reader can set the reason and return in one
// statement.
std::nullopt_t Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

// ---- WAV -------------------------------------------------------------------

constexpr uint16_t kWavPcm = 1, kWavMsAdpcm = 2, kWavFloat = 3, kWavAlaw = 6, kWavMulaw = 7, kWavImaAdpcm = 0x11,
                   kWavExtensible = 0xFFFE;

std::optional<AudioFileInfo> ReadWav(const File& f, std::string* error) {
  bool haveFmt = false, haveData = false, haveFact = false;
  uint16_t tag = 0, channels = 0, blockAlign = 0, samplesPerBlock = 0;
  uint32_t rate = 0, factFrames = 0;
  int64_t dataBytes = 0;
  // The first chunk follows the 12 bytes of "RIFF", the size and "WAVE".
  int64_t at = 12;
  // A few hundred chunks is far more than any real file; the cap stops a crafted one walking forever.
  for (int n = 0; n < 512 && at + 8 <= f.size(); ++n) {
    uint8_t head[8];
    if (f.Read(at, head, 8) != 8) break;
    const uint32_t size = U32(head + 4);
    const int64_t body = at + 8;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      uint8_t fmt[40] = {};
      // Reads at most 40 bytes of a longer chunk; whatever a shorter one lacks stays zero.
      size_t got = f.Read(body, fmt, std::min<size_t>(size, sizeof fmt));
      if (size < 16 || got < 16) return Fail(error, "the format chunk is too short");
      tag = U16(fmt);
      channels = U16(fmt + 2);
      rate = U32(fmt + 4);
      blockAlign = U16(fmt + 12);
      // The word at 16 is the size of the extension; the word at 18 belongs to it only when that
      // is at least 2. Only the ADPCM cases below use the value.
      if (got >= 20 && U16(fmt + 16) >= 2) samplesPerBlock = U16(fmt + 18);
      if (tag == kWavExtensible && got >= 26) tag = U16(fmt + 24);  // the sub-format's first two bytes
      haveFmt = true;
    } else if (std::memcmp(head, "fact", 4) == 0 && size >= 4) {
      uint8_t fact[4];
      if (f.Read(body, fact, 4) == 4) {
        factFrames = U32(fact);
        haveFact = true;
      }
    } else if (std::memcmp(head, "data", 4) == 0) {
      // A file cut short still plays what it holds.
      dataBytes = std::min<int64_t>(size, f.size() - body);
      haveData = true;
    }
    // PCM and float lengths follow from the data size alone. Other encodings walk on, since a fact
    // chunk may come after the data.
    if (haveFmt && haveData && (haveFact || tag == kWavPcm || tag == kWavFloat)) break;
    // A 5-byte body at offset 20 ends at 25, so the next chunk starts at 26.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!haveFmt) return Fail(error, "no format chunk");
  if (!haveData) return Fail(error, "no data chunk");
  // The block size is a divisor below, so zero has to be refused here.
  if (channels == 0 || rate == 0 || blockAlign == 0) return Fail(error, "a zero rate, channel count or block size");

  AudioFileInfo info;
  info.format = AudioFileFormat::Wav;
  info.frequency = static_cast<int>(std::min<uint32_t>(rate, 1u << 30));
  info.channels = channels;
  switch (tag) {
    case kWavPcm:
    case kWavFloat:
    case kWavAlaw:
    // With 4-byte blocks (16-bit stereo), 176400 bytes make 44100 frames; a partial frame at the
    // end is dropped.
    case kWavMulaw: info.frames = dataBytes / blockAlign; break;
    case kWavMsAdpcm:
    case kWavImaAdpcm:
      // The fact count is preferred because the last ADPCM block may be padded. Without it, whole
      // blocks are counted: 10300 bytes in 1024-byte blocks of 2041 samples give 10 blocks, 20410
      // frames.
      if (haveFact) {
        info.frames = factFrames;
      } else if (samplesPerBlock > 0) {
        info.frames = (dataBytes / blockAlign) * samplesPerBlock;
      } else {
        return Fail(error, "ADPCM without a block length");
      }
      break;
    default: return Fail(error, "an unsupported WAV encoding");
  }
  return info;
}

// ---- Ogg -------------------------------------------------------------------

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      // Divides bit by bit, highest bit first. For i = 1 the single bit needs seven shifts to
      // reach the top, and the eighth brings in the polynomial, so t[1] is 0x04C11DB7.
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  return table;
}

// The page starting at p (at most `avail` bytes): its length when it is whole and its checksum holds, else 0.
size_t CheckedPageLength(const uint8_t* p, size_t avail) {
  if (avail < 27 || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return 0;
  const size_t segments = p[26];
  if (avail < 27 + segments) return 0;
  size_t length = 27 + segments;
  // The table after the 27-byte header holds one length per segment: two segments of 255 and 10
  // bytes make a page of 27 + 2 + 265 = 294.
  for (size_t i = 0; i < segments; ++i) length += p[27 + i];
  if (length > avail) return 0;
  const auto& table = CrcTable();
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t byte = (i >= 22 && i < 26) ? 0 : p[i];  // the checksum field counts as zero
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc == U32(p + 22) ? length : 0;
}

// Header, full segment table and 255 segments of 255 bytes: 65307 in all.
constexpr size_t kMaxPage = 27 + 255 + 255 * 255;

// Granule position of the last whole page of stream `serial`, scanning back from the end.
std::optional<uint64_t> LastGranule(const File& f, uint32_t serial) {
  // Must stay larger than kMaxPage, or the overlap would keep the scan from moving back. As it is,
  // each round gains 262144 - 65307 = 196837 bytes.
  constexpr int64_t kWindow = 256 * 1024;
  std::vector<uint8_t> buf;
  int64_t end = f.size();
  while (end > 0) {
    const int64_t start = std::max<int64_t>(0, end - kWindow);
    buf.resize(static_cast<size_t>(end - start));
    buf.resize(f.Read(start, buf.data(), buf.size()));
    // Starts at the last place a 27-byte header still fits: in 100 bytes the first index tried is
    // 73.
    for (size_t i = buf.size() >= 27 ? buf.size() - 27 + 1 : 0; i-- > 0;) {
      if (buf[i] != 'O') continue;
      // The checksum keeps an "OggS" that happens to occur inside packet data from passing as a
      // page.
      if (CheckedPageLength(&buf[i], buf.size() - i) == 0) continue;
      const uint64_t granule = U64(&buf[i] + 6);
      // A position of all ones means no packet ends on that page, so it tells nothing about the
      // length.
      if (U32(&buf[i] + 14) == serial && granule != ~uint64_t{0}) return granule;
    }
    // Without this the overlap would set end above zero again and the loop would never finish.
    if (start == 0) break;
    end = start + static_cast<int64_t>(kMaxPage);  // overlap, so a page across the edge is seen whole
  }
  return std::nullopt;
}

std::optional<AudioFileInfo> ReadOgg(const File& f, std::string* error) {
  std::vector<uint8_t> first(std::min<int64_t>(f.size(), static_cast<int64_t>(kMaxPage)));
  first.resize(f.Read(0, first.data(), first.size()));
  const size_t pageLength = CheckedPageLength(first.data(), first.size());
  if (pageLength == 0) return Fail(error, "a damaged first Ogg page");
  const uint32_t serial = U32(first.data() + 14);
  const uint8_t* packet = first.data() + 27 + first[26];
  const size_t packetBytes = pageLength - 27 - first[26];

  AudioFileInfo info;
  int64_t skip = 0;
  // The 30 bytes cover the fields read below, so they need no further bounds checks.
  if (packetBytes >= 30 && packet[0] == 1 && std::memcmp(packet + 1, "vorbis", 6) == 0) {
    if (U32(packet + 7) != 0) return Fail(error, "an unknown Vorbis version");
    info.format = AudioFileFormat::OggVorbis;
    info.channels = packet[11];
    info.frequency = static_cast<int>(std::min<uint32_t>(U32(packet + 12), 1u << 30));
  } else if (packetBytes >= 19 && std::memcmp(packet, "OpusHead", 8) == 0) {
    if ((packet[8] & 0xF0) != 0) return Fail(error, "an unknown Opus version");
    info.format = AudioFileFormat::OggOpus;
    info.channels = packet[9];
    info.frequency = 48000;  // Opus always decodes at 48 kHz whatever rate it was made from
    // Opus positions include these leading frames, which a player drops: a last position of 96312
    // with a skip of 312 leaves 96000 frames, two seconds.
    skip = U16(packet + 10);
  } else {
    return Fail(error, "an Ogg stream that is neither Vorbis nor Opus");
  }
  if (info.channels == 0 || info.frequency == 0) return Fail(error, "a zero rate or channel count");

  std::optional<uint64_t> granule = LastGranule(f, serial);
  if (!granule) return Fail(error, "no complete Ogg page with a position");
  // The cap keeps a huge unsigned position from turning negative in the cast; a skip larger than
  // the position ends as zero frames.
  const int64_t frames = static_cast<int64_t>(std::min<uint64_t>(*granule, uint64_t{1} << 62)) - skip;
  info.frames = std::max<int64_t>(0, frames);
  return info;
}

}  // namespace

std::optional<AudioFileInfo> ReadAudioFileInfo(const unsigned char* data, size_t size, std::string* error) {
  File f(data, size);
  uint8_t magic[12] = {};
  if (f.Read(0, magic, 12) < 12) return Fail(error, "too short to be a sound");
  if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) return ReadWav(f, error);
  if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(f, error);
  return Fail(error, "neither WAV nor Ogg");
}

std::optional<AudioFileInfo> ReadAudioFileInfo(const Bytes& bytes, std::string* error) {
  return ReadAudioFileInfo(bytes.data(), bytes.size(), error);
}

std::optional<AudioFileInfo> ReadAudioFileInfo(const std::filesystem::path& file, std::string* error) {
  auto bytes = ReadFileBytes(file.string());
  if (!bytes) return Fail(error, "cannot be read");
  return ReadAudioFileInfo(*bytes, error);
}

}  // namespace platform
