// Clips: lengths read from WAV and Ogg headers, lookup by resource path, the
// cache, and what a missing or broken file gives.
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TestClips.h"
#include "platform/audio/AudioFileInfo.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "support/AllocationCounter.h"

namespace {

using namespace audio_test;
using platform::AudioClip;
using platform::AudioFileFormat;
namespace Log = platform::Log;
using platform::ReadAudioFileInfo;

// Builds small WAV and Ogg files in memory, writes them into scratch folders and checks what the
// header reader and the clip loader make of them. Chunk and Fact give finished chunks that Wav can
// place between its format and data chunks, while ReadAll fetches a real Ogg file for the tests to
// use whole, damaged or cut. The AudioFileInfo tests call the header reader directly. The
// AudioClip tests go through the loader, whose answers also depend on state shared by the whole
// process: the clip cache, the assets folder and the log.
Bytes Zeros(size_t n) { return Bytes(n, 0); }

// The chunks in before go in as they are, between format and data, so a reader has to step over or
// use them to reach the samples. declaredData goes into the data chunk's header apart from the
// real bytes, which lets a case claim more data than the file holds.
Bytes Wav(const WavShape& shape, const Bytes& data, const Bytes& before = {}, uint32_t declaredData = ~0u) {
  Bytes chunks;
  PutChunk(chunks, "fmt ", FmtBody(shape));
  chunks.insert(chunks.end(), before.begin(), before.end());
  PutChunk(chunks, "data", data, declaredData);
  return Riff(chunks);
}

Bytes Chunk(const char* tag, const Bytes& body) {
  Bytes b;
  PutChunk(b, tag, body);
  return b;
}

// For compressed formats the fact chunk states the number of sample frames, which the byte count
// alone does not give.
Bytes Fact(uint32_t frames) {
  Bytes f;
  Put32(f, frames);
  return Chunk("fact", f);
}

// A file that cannot be opened gives an empty result, not an error, so callers check the size
// before they index into it.
Bytes ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// One row of the table: the bytes of a file and what the reader must say of it. channels is
// compared for accepted files only, so refused rows leave it at 0.
struct WavCase {
  const char* name;
  Bytes file;
  double length;  // < 0: must be refused
  int channels = 0;
};

TEST(AudioFileInfo, WavLengthsAndRefusals) {
  // WAVE_FORMAT_EXTENSIBLE: cbSize 22, valid bits, channel mask, then the sub-format GUID (PCM).
  const std::vector<uint16_t> extensiblePcm{22, 16, 4, 0, 1, 0, 0, 0x10, 0x0080, 0xAA00, 0x3800, 0x719B};
  // IMA ADPCM, mono, in blocks of 256 bytes that each decode to 505 frames. 2560 bytes are 10
  // blocks, so 5050 frames, or 1.0 s at 5050 Hz. With a fact chunk saying 2525 frames the same
  // data must give 0.5 s, which shows that fact wins over the block count.
  const WavShape ima{0x11, 1, 5050, 4, 256, {2, 505}};
  // For uncompressed data the length is bytes / (channels * bytes per sample) / rate: 8000 bytes
  // of 8-bit stereo at 4000 Hz are 4000 frames, so 1.0 s. The LIST chunk has 3 bytes and RIFF pads
  // chunks to an even size, so a reader that forgets the pad byte misses the data chunk. The cut
  // file declares 16000 bytes but has 8000, and must give 0.5 s, not 1.0.
  std::vector<WavCase> cases = {
      {"pcm16 mono", ToneWav(0.5), 0.5, 1},
      {"pcm8 stereo", Wav({1, 2, 4000, 8, 0, {}}, Zeros(8000)), 1.0, 2},
      {"float32 stereo", Wav({3, 2, 1000, 32, 0, {}}, Zeros(8000)), 1.0, 2},
      {"extensible pcm", Wav({0xFFFE, 1, 1000, 16, 0, extensiblePcm}, Zeros(2000)), 1.0, 1},
      {"ima adpcm, frames from fact", Wav(ima, Zeros(2560), Fact(2525)), 0.5, 1},
      {"ima adpcm, frames from blocks", Wav(ima, Zeros(2560)), 1.0, 1},
      {"odd-sized chunk before the data", Wav({1, 1, 8000, 16, 0, {}}, Zeros(8000), Chunk("LIST", Zeros(3))), 0.5, 1},
      {"data cut short keeps what is there", Wav({1, 1, 8000, 16, 0, {}}, Zeros(8000), {}, 16000), 0.5, 1},
      {"no data chunk", Riff(Chunk("fmt ", FmtBody({}))), -1},
      {"no format chunk", Riff(Chunk("data", Zeros(100))), -1},
      {"format chunk too short", Riff(Chunk("fmt ", Zeros(8))), -1},
      {"zero rate", Wav({1, 1, 0, 16, 0, {}}, Zeros(100)), -1},
      {"zero channels", Wav({1, 0, 8000, 16, 2, {}}, Zeros(100)), -1},
      {"mp3 inside wav", Wav({0x55, 1, 8000, 0, 1, {}}, Zeros(100)), -1},
      {"adpcm without block length", Wav({0x11, 1, 8000, 4, 256, {}}, Zeros(512)), -1},
      {"riff but not wave", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, -1},
      {"text file", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '\n'}, -1},
      {"empty file", Bytes{}, -1},
  };
  ScratchAssets dir;
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // Every case goes through the same file name, so the trace above is what tells a failing case
    // apart.
    auto info = ReadAudioFileInfo(dir.Write("case.wav", c.file), &error);
    // A refusal has two halves: no info, and a reason in error that a caller can log.
    if (c.length < 0) {
      EXPECT_FALSE(info);
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->format, AudioFileFormat::Wav);
    EXPECT_NEAR(info->Length(), c.length, 1e-9);
    EXPECT_EQ(info->channels, c.channels);
  }
}

TEST(AudioFileInfo, OggVorbisAndOpusLengths) {
  ScratchAssets dir;
  // A real Vorbis file: half a second at 22 050 Hz, so its last page ends at sample 11 025.
  const Bytes tone = ReadAll(DataDir() / "tone.ogg");
  // Guards the index from the end further down, which would wrap around on an empty file.
  ASSERT_GT(tone.size(), 1000u);
  auto vorbis = ReadAudioFileInfo(DataDir() / "tone.ogg");
  ASSERT_TRUE(vorbis);
  EXPECT_EQ(vorbis->format, AudioFileFormat::OggVorbis);
  EXPECT_EQ(vorbis->frequency, 22050);
  EXPECT_EQ(vorbis->channels, 1);
  EXPECT_EQ(vorbis->frames, 11025);

  // A damaged last page is not believed: the length comes from the last whole page before it.
  Bytes damaged = tone;
  // XOR with a non-zero value is sure to change the byte. An Ogg page header alone takes 27 bytes,
  // so the tenth byte from the end lies in the last page, whose checksum then no longer matches.
  damaged[damaged.size() - 10] ^= 0x5A;
  auto fromEarlier = ReadAudioFileInfo(dir.Write("damaged.ogg", damaged));
  ASSERT_TRUE(fromEarlier);
  EXPECT_LT(fromEarlier->frames, 11025);

  // Opus decodes at 48 kHz and its first pre-skip samples are not heard.
  Bytes opus = OggPage(7, 0, 0, OpusHead(2, 312), 0x02);
  const Bytes tags{'O', 'p', 'u', 's', 'T', 'a', 'g', 's', 0, 0, 0, 0, 0, 0, 0, 0};
  for (const Bytes& page : {OggPage(7, 1, 0, tags), OggPage(7, 2, 48000 + 312, Zeros(40), 0x04)})
    opus.insert(opus.end(), page.begin(), page.end());
  auto opusInfo = ReadAudioFileInfo(dir.Write("tone.opus", opus));
  ASSERT_TRUE(opusInfo);
  EXPECT_EQ(opusInfo->format, AudioFileFormat::OggOpus);
  EXPECT_EQ(opusInfo->frequency, 48000);
  EXPECT_EQ(opusInfo->channels, 2);
  EXPECT_DOUBLE_EQ(opusInfo->Length(), 1.0);

  // A sound Ogg page around a codec that is not supported: the container is accepted, the codec
  // inside is refused, and the error has to say so.
  const Bytes flacHead{0x7F, 'F', 'L', 'A', 'C', 1, 0, 0, 1, 'f', 'L', 'a', 'C', 0, 0, 0, 34};
  std::string error;
  EXPECT_FALSE(ReadAudioFileInfo(dir.Write("flac.ogg", OggPage(1, 0, 0, flacHead, 0x02)), &error));
  EXPECT_NE(error.find("neither Vorbis nor Opus"), std::string::npos) << error;
  // The first page of an Ogg Vorbis file is 58 bytes long, so 40 bytes end in the middle of it and
  // no whole page is left.
  EXPECT_FALSE(ReadAudioFileInfo(dir.Write("cut.ogg", Bytes(tone.begin(), tone.begin() + 40))));
}

TEST(AudioClip, LoadsByResourcePathOnceAndPrefersOgg) {
  ScratchAssets dir;
  dir.Write("sounds/Button.wav", ToneWav(0.25));
  dir.Write("sounds/Win.ogg", ReadAll(DataDir() / "tone.ogg"));
  // Win exists in both formats with different lengths, 0.5 s and 3 s, so the length shows which
  // file was read.
  dir.Write("sounds/Win.wav", ToneWav(3));

  platform::AudioClipRef button = AudioClip::Load("Sounds/Button");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->name(), "Sounds/Button");
  EXPECT_DOUBLE_EQ(button->length(), 0.25);
  EXPECT_EQ(AudioClip::Load("Sounds/Button"), button) << "a second load must not read the file again";

  platform::AudioClipRef win = AudioClip::Load("Sounds/Win");
  ASSERT_TRUE(win);
  EXPECT_EQ(win->format(), AudioFileFormat::OggVorbis);
  EXPECT_DOUBLE_EQ(win->length(), 0.5);
}

// Every enemy built asks for its clips again: a clip already loaded comes back
// without a single allocation, yet a folder changed through FD_ASSETS or
// SetRoot is never answered with the other folder's clip.
TEST(AudioClip, LoadedClipsComeBackFreeAndFollowTheAssetsFolder) {
  ScratchAssets a;
  a.Write("sounds/Hit.wav", ToneWav(0.25));
  ScratchAssets b;  // FD_ASSETS now names b
  b.Write("sounds/Hit.wav", ToneWav(0.5));

  const platform::AudioClipRef fromB = AudioClip::Load("Sounds/Hit");
  ASSERT_TRUE(fromB);
  EXPECT_DOUBLE_EQ(fromB->length(), 0.5);
  // Taken after the first load, which has to allocate; from here on the count must stand still.
  const long before = testing_support::AllocationCount();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(AudioClip::Load("Sounds/Hit"), fromB);
  EXPECT_EQ(testing_support::AllocationCount(), before) << "a loaded clip must come back without allocating";

  ::setenv("FD_ASSETS", a.root().c_str(), 1);
  const platform::AudioClipRef fromA = AudioClip::Load("Sounds/Hit");
  ASSERT_TRUE(fromA);
  EXPECT_DOUBLE_EQ(fromA->length(), 0.25);
  ::setenv("FD_ASSETS", b.root().c_str(), 1);
  // The load from a in between must not have pushed out b's clip: the very same clip comes back,
  // not a fresh copy.
  EXPECT_EQ(AudioClip::Load("Sounds/Hit"), fromB) << "each folder keeps its own clips";

  ::unsetenv("FD_ASSETS");
  // The folder now comes from SetRoot instead of the variable, and the same two clips are found
  // again. The cache goes by the folder itself, not by how it was named.
  platform::Assets::SetRoot(a.root());
  EXPECT_EQ(AudioClip::Load("Sounds/Hit"), fromA);
  platform::Assets::SetRoot(b.root());
  EXPECT_EQ(AudioClip::Load("Sounds/Hit"), fromB);
  // The root is shared by the whole process, so it is put back for the tests that follow.
  platform::Assets::SetRoot({});
}

TEST(AudioClip, MissingOrBrokenFileGivesNullAndOneLogLine) {
  ScratchAssets dir;
  Log::SetConsole(false);
  // The counts below cover the whole log, so lines from earlier tests have to go first.
  Log::ClearLines();
  // The RIFF and WAVE tags are right, but the four bytes after them are too few for a chunk
  // header, so the reader runs out before it finds a format chunk.
  dir.Write("sounds/Broken.wav", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k'});
  // Failures are remembered like clips: three rounds still leave one line per name, so a game
  // asking again and again does not flood the log.
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_FALSE(AudioClip::Load("Sounds/Missing"));
    EXPECT_FALSE(AudioClip::Load("Sounds/Broken"));
  }
  EXPECT_EQ(Log::Count("\"Sounds/Missing\""), 1u);
  EXPECT_EQ(Log::Count("\"Sounds/Broken\""), 1u);
  EXPECT_TRUE(Log::Contains("no format chunk"));

  // LoadFile takes a real path instead of a resource path, and a failure is logged under that
  // path.
  EXPECT_FALSE(AudioClip::LoadFile(dir.root() / "nowhere.ogg"));
  EXPECT_TRUE(Log::Contains("nowhere.ogg"));
}

}  // namespace
