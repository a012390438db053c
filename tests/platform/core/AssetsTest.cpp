// Files under the assets folder are found by opening them and read whole as
// bytes: what a package without a file system needs.
#include "platform/core/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {
namespace fs = std::filesystem;

// Gives each test an empty folder of its own as the assets root by pointing FD_ASSETS at it. A
// test fills the folder through Write and then reads it back through Assets.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before setenv runs, because the pointer from getenv may not outlive a
    // change to that variable.
    if (const char* old = std::getenv("FD_ASSETS")) oldRoot_ = old;
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the name, so the folder is emptied before each one.
    root = fs::temp_directory_path() / ("fd-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    ::setenv("FD_ASSETS", root.c_str(), 1);
  }
  void TearDown() override {
    if (oldRoot_)
      ::setenv("FD_ASSETS", oldRoot_->c_str(), 1);
    else
      ::unsetenv("FD_ASSETS");
    fs::remove_all(root);
  }
  // Makes the parent folders first, since ofstream creates none. Binary mode stores "\r\n" and
  // NULs as given.
  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary) << bytes;
  }

  fs::path root;

 private:
  // Empty when FD_ASSETS was not set at all, so TearDown can tell that from a variable set to ""
  // and unset it again.
  std::optional<std::string> oldRoot_;
};

TEST_F(AssetsTest, ResourcePathsFindTheirFileByExtensionAndFirstFolderInAnyCase) {
  Write("sounds/Win.wav", "RIFF");
  Write("sounds/Win.ogg", "OggS");
  Write("sprites/hud/coin.svg", "<svg/>");
  Write("sprites/hud/Empty.png", "");
  fs::create_directories(root / "sprites/hud/folder.svg");  // a folder is never a file

  // One lookup and the name it should give; nullopt means nothing may be found.
  struct Case {
    const char* path;
    std::initializer_list<std::string_view> extensions;
    std::optional<std::string> found;
  };
  const Case cases[] = {
      {"Sounds/Win", {".ogg", ".wav"}, "sounds/Win.ogg"},  // extensions in the order asked
      {"Sounds/Win", {".wav"}, "sounds/Win.wav"},
      {"sounds/Win.wav", {}, "sounds/Win.wav"},
      {"SOUNDS/Win", {".wav"}, "sounds/Win.wav"},
      {"sounds/WIN", {".wav"}, std::nullopt},  // only the first folder folds its case
      {"sprites/hud/coin", {".svg", ".png"}, "sprites/hud/coin.svg"},
      {"sprites/hud/Empty", {".png"}, "sprites/hud/Empty.png"},  // empty, but a file
      {"sprites/hud/folder", {".svg"}, std::nullopt},
      {"sprites/hud", {}, std::nullopt},
      {"sprites/none", {".svg"}, std::nullopt},
      {"../sounds/Win", {".wav"}, std::nullopt},
      {"sounds/../sounds/Win", {".wav"}, std::nullopt},
      {"/etc/passwd", {}, std::nullopt},
      {"", {".wav"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Assets::Find(c.path, c.extensions), c.found);
    auto loaded = Assets::Load(c.path, c.extensions);
    // Find and Load must agree on every row. A mismatch ends the test here, before c.found is
    // dereferenced.
    ASSERT_EQ(loaded.has_value(), c.found.has_value());
    if (loaded) {
      EXPECT_EQ(loaded->name, *c.found);
    }
  }
  EXPECT_EQ(*Assets::Resolve("Sounds/Win", {".wav"}), root / "sounds/Win.wav");
  EXPECT_EQ(Assets::Describe("sounds/Win.wav"), (root / "sounds/Win.wav").string());
}

TEST_F(AssetsTest, BytesComeBackExactlyAndTextIsReadThroughThem) {
  std::string binary;
  // 7919 is odd, so the low byte runs through all 256 values every 256 steps. The largest product,
  // 199999 * 7919, still fits a 32-bit int; beyond about 271000 steps it would overflow.
  for (int i = 0; i < 200000; ++i) binary += static_cast<char>((i * 7919) & 0xff);  // NULs, high bytes, > one chunk
  Write("sprites/big.png", binary);
  Write("host/privacy.txt", "隐私政策\r\nline two\n");
  Write("data/empty.json", "");

  auto bytes = Assets::ReadBytes("sprites/big.png");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);
  EXPECT_EQ(Assets::Load("sprites/big", {".png"})->bytes, *bytes);
  // Bytes are often kept for the run (sprites, the font): they hold no room beyond their size.
  for (size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, binary.size()}) {
    SCOPED_TRACE(size);
    Write("sprites/sized.png", binary.substr(0, size));
    auto sized = Assets::ReadBytes("sprites/sized.png");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->size(), size);
    // A vector grown by doubling would fail this: 65537 bytes could leave it room for 131072.
    EXPECT_EQ(sized->capacity(), size);
  }
  EXPECT_EQ(Assets::ReadText("host/privacy.txt"), "隐私政策\r\nline two\n") << "no line-ending translation";
  EXPECT_EQ(Assets::ReadText("data/empty.json"), "");

  // "data" exists as a folder, made by the write of data/empty.json. "/host/privacy.txt" would
  // match a written file if its leading slash were dropped.
  for (const char* refused : {"data/none.json", "data", "../privacy.txt", "/host/privacy.txt", ""}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(Assets::ReadText(refused));
    EXPECT_FALSE(Assets::ReadBytes(refused));
  }
}

TEST_F(AssetsTest, OutsideFilesAreReadTheSameWayAndSayWhyNot) {
  Write("font.ttf", "not really a font");
  // ReadFileBytes takes a full path, not a name under the assets root. The text written above is
  // 17 characters long.
  EXPECT_EQ(ReadFileBytes((root / "font.ttf").string())->size(), 17u);
  std::string why;
  EXPECT_FALSE(ReadFileBytes((root / "missing.ttf").string(), &why));
  EXPECT_NE(why.find("missing.ttf"), std::string::npos) << why;
  // Emptied so that the last check can pass only on a message from the folder read.
  why.clear();
  EXPECT_FALSE(ReadFileBytes(root.string(), &why)) << "a folder";
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace platform
