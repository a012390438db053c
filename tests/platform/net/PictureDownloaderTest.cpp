// Downloads against a real server on 127.0.0.1 that misbehaves in every way
// the limits are there for.
#include "platform/net/PictureDownloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "support/PictureServer.h"
#include "support/TestEngine.h"

using namespace platform;

namespace {

// Runs a PictureDownloader inside a test engine against a local PictureServer whose paths each
// serve one good or hostile answer. A test asks for a URL, steps frames until the callback
// delivers a PictureResult, then checks the picture, the error text and the log. Results are kept
// in the fixture, and since their pictures own sprites, they must be cleared before the engine is
// torn down. Further tests cover cancelling, sprite ownership and shutdown, and the last checks
// ReadPictureHeader on bare bytes without engine or server.
class PictureDownloaderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PictureLimits limits;
    limits.connectTimeoutMs = 1000;
    limits.totalTimeoutMs = 600;  // the stalling server gives up soon
    downloader = engine->AddSystem<PictureDownloader>(limits);
  }
  void TearDown() override {
    results.clear();  // pictures go before the sprite library does
    EngineTest::TearDown();
  }

  // Fetches and waits for the one result.
  PictureResult& Fetch(const std::string& url) {
    results.emplace_back();
    // The callback finds its slot by index, which stays right even if the vector has moved its
    // elements.
    const size_t at = results.size() - 1;
    bool arrived = false;
    downloader->Fetch(url, [this, at, &arrived](PictureResult&& r) {
      results[at] = std::move(r);
      arrived = true;
    });
    EXPECT_TRUE(testing_support::FramesUntil(*engine, [&] { return arrived; })) << url;
    // The reference holds until the next Fetch, which may reallocate the vector.
    return results[at];
  }

  testing_support::PictureServer server;
  PictureDownloader* downloader = nullptr;
  std::vector<PictureResult> results;
};

TEST_F(PictureDownloaderTest, GoodPicturesBecomeSpritesOfTheirSize) {
  struct Case {
    const char* path;
    int width, height;
  };
  // /hop1 redirects and must still end at a 64 x 32 picture, whereas /hop0 is refused below for
  // more than 3 redirects.
  for (const Case& c : {Case{"/good.png", 64, 32}, Case{"/good.jpg", 40, 20}, Case{"/hop1", 64, 32}}) {
    SCOPED_TRACE(c.path);
    PictureResult& r = Fetch(server.Url(c.path));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.picture.width(), c.width);
    EXPECT_EQ(r.picture.height(), c.height);
    EXPECT_EQ(SpriteLibrary::Get().NativeSize(r.picture.sprite()), Vector2(float(c.width), float(c.height)));
  }
  EXPECT_FALSE(Log::Contains("refused"));
}

TEST_F(PictureDownloaderTest, HostileServersAreRefusedInOneLineEach) {
  struct Case {
    std::string url;
    const char* why;
  };
  // 4194304 bytes is 4 * 1024 * 1024. "onnect" leaves out the first letter so that either case
  // matches, and the last address is 17 + 3000 characters long.
  const std::vector<Case> cases = {
      {server.Url("/missing"), "404"},
      {server.Url("/loop"), "more than 3 redirects"},
      {server.Url("/hop0"), "more than 3 redirects"},
      {server.Url("/to-file"), "file"},
      {server.Url("/big"), "more than 4194304 bytes"},
      {server.Url("/big-unsized"), "more than 4194304 bytes"},
      {server.Url("/stall"), "timed out"},
      {server.Url("/silent"), "timed out"},
      {server.Url("/text"), "not a PNG or JPEG"},
      {server.Url("/huge.png"), "100000 x 100000 pixels, more than 2048 x 2048"},
      {server.Url("/cut.png"), "does not decode"},
      {"file:///etc/passwd", "only http and https"},
      {"ftp://127.0.0.1/x.png", "only http and https"},
      {"http://127.0.0.1:1/", "onnect"},  // nobody listens there
      {"http://127.0.0.1/" + std::string(3000, 'a'), "an address of"},
  };
  for (const Case& c : cases) {
    // Cut to 60 characters so that the 3017-character address does not flood the failure message.
    SCOPED_TRACE(c.url.substr(0, 60));
    // Cleared for each case, so the count of 1 below belongs to this address alone.
    Log::ClearLines();
    PictureResult& r = Fetch(c.url);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    EXPECT_EQ(Log::Count("refused"), 1u);
  }
  // Refused downloads must leave the pending list too, not only report their error.
  EXPECT_EQ(downloader->pending(), 0u);
}

TEST_F(PictureDownloaderTest, HostilePicturesCostNoFrame) {
  // Frames are stepped back to back while both come in and are refused; a
  // decoder on the game thread that loops over a damaged chunk, or sniffs the
  // drawing behind the JPEG header, shows here as a long frame or a picture.
  struct Case {
    const char* path;
    // Empty until the callback has run, which tells a download without an answer from one that was
    // refused.
    std::optional<PictureResult> result;
  };
  // A plain array, because the callbacks hold references to its elements and these must not move.
  Case cases[2] = {{"/past-end.png", {}}, {"/svg.jpg", {}}};
  Log::ClearLines();
  for (Case& c : cases)
    downloader->Fetch(server.Url(c.path), [&c](PictureResult&& r) { c.result = std::move(r); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::chrono::steady_clock::duration longest{};
  while ((!cases[0].result || !cases[1].result) && std::chrono::steady_clock::now() < deadline) {
    const auto start = std::chrono::steady_clock::now();
    engine->Step(1.0f / 60);
    // Keeps the slowest single step; an average would hide one long frame among many short ones.
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
  }
  EXPECT_LT(longest, std::chrono::milliseconds(50));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(c.result) << "no answer in 10 s";
    EXPECT_FALSE(c.result->ok()) << "taken as a picture of " << c.result->picture.width() << " x "
                                 << c.result->picture.height();
    EXPECT_NE(c.result->error.find("does not decode"), std::string::npos) << c.result->error;
    // The path in front ties each log line to its own picture; the total of 2 below then rules out
    // further refusals.
    EXPECT_EQ(Log::Count(std::string(c.path) + ": refused"), 1u);
  }
  EXPECT_EQ(Log::Count("refused"), 2u);
}

TEST_F(PictureDownloaderTest, ACancelledDownloadNeverCallsBack) {
  bool called = false;
  const uint64_t slow = downloader->Fetch(server.Url("/stall"), [&](PictureResult&&) { called = true; });
  const uint64_t quick = downloader->Fetch(server.Url("/good.png"), [&](PictureResult&&) { called = true; });
  downloader->Cancel(slow);
  downloader->Cancel(quick);
  // Cancel takes effect at once: no frame has been stepped since.
  EXPECT_EQ(downloader->pending(), 0u);
  // Long enough for the good picture to have come back, had anyone wanted it.
  testing_support::FramesUntil(*engine, [] { return false; }, 0.3);
  EXPECT_FALSE(called);
  // A cancelled download is not a refused one and leaves no such line in the log.
  EXPECT_FALSE(Log::Contains("refused"));
}

TEST_F(PictureDownloaderTest, DroppingAPictureRemovesItsSprite) {
  // Moves the picture out of the stored result, so the local variable is now the one that owns the
  // sprite.
  DownloadedPicture picture = std::move(Fetch(server.Url("/good.png")).picture);
  // The name is copied first, as it is needed to look the sprite up after its owner has been moved
  // and reset.
  const std::string sprite = picture.sprite();
  ASSERT_TRUE(SpriteLibrary::Get().Exists(sprite));
  DownloadedPicture moved = std::move(picture);
  EXPECT_TRUE(SpriteLibrary::Get().Exists(sprite)) << "a move keeps it";
  moved.Reset();
  EXPECT_FALSE(SpriteLibrary::Get().Exists(sprite));
}

TEST_F(PictureDownloaderTest, AnEngineGoesAtOnceWithDownloadsStillStalled) {
  // FAIL in the callback means that no result may be delivered, not even while the engine is being
  // destroyed.
  for (int i = 0; i < 3; ++i) downloader->Fetch(server.Url("/silent"), [](PictureResult&&) { FAIL(); });
  engine->Step(1.0f / 60);
  const auto start = std::chrono::steady_clock::now();
  engine.reset();
  // Less than the total timeout of 600 ms, so a shutdown that waited for the stalled downloads to
  // time out would not fit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
}

TEST(PictureHeader, ReadsTheSizeFromTheHeaderAlone) {
  auto bytes = [](std::string s) { return Bytes(s.begin(), s.end()); };
  const std::string png = testing_support::PngHeaderOnly(300, 200);
  // A JPEG: start, an APP0 segment of 4 bytes, then a progressive frame header 120 high, 90 wide.
  const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC2\x00\x0B\x08\x00\x78\x00\x5A\x01", 18);
  // Only the header is there, no picture data, so the size has to come from the header fields.
  auto p = ReadPictureHeader(bytes(png));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->format, PictureHeader::Format::Png);
  EXPECT_EQ(p->width, 300);
  EXPECT_EQ(p->height, 200);
  auto j = ReadPictureHeader(bytes(jpeg));
  ASSERT_TRUE(j);
  EXPECT_EQ(j->format, PictureHeader::Format::Jpeg);
  // JPEG stores the height before the width: 0x0078 is 120 and 0x005A is 90, so a reader that
  // swapped them would fail here.
  EXPECT_EQ(j->width, 90);
  EXPECT_EQ(j->height, 120);
  // The PNG is cut after its width, before the height at byte 20; the JPEG is cut one byte into
  // its height. The 6-byte one starts its scan with no frame header before it, and the last PNG
  // has a width of 0.
  for (const std::string& bad : {png.substr(0, 20), jpeg.substr(0, 14), std::string("GIF89a\x10\x00\x10\x00", 10),
                                 std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), testing_support::PngHeaderOnly(0, 5)})
    EXPECT_FALSE(ReadPictureHeader(bytes(bad))) << "refused: " << bad.size() << " bytes";
}

}  // namespace
