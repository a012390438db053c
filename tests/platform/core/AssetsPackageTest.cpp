// The assets read as a phone reads them: no folder on disk, only names inside
// the package, each opened as a stream. The whole assets folder is packed into
// memory and served through the asset opener.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Assets.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

// An in-memory package. Its streams count their opens and closes and can be
// made to fail part-way, as a damaged package read would.
class Package {
 public:
  std::map<std::string, Bytes> files;
  std::vector<std::string> opened;
  int closes = 0;
  size_t failAfter = SIZE_MAX;  // bytes each stream gives before a read error

  SDL_RWops* Open(const std::string& name) {
    opened.push_back(name);
    auto it = files.find(name);
    if (it == files.end()) return nullptr;  // folders too: a package opens files only
    SDL_RWops* rw = SDL_AllocRW();
    rw->hidden.unknown.data1 = new Stream{this, &it->second, 0};
    rw->size = [](SDL_RWops* r) -> Sint64 { return static_cast<Sint64>(S(r).bytes->size()); };
    rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
      Stream& s = S(r);
      Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at)
                                                                      : static_cast<Sint64>(s.bytes->size());
      if (base + offset < 0) return SDL_SetError("seek before the start");
      s.at = static_cast<size_t>(base + offset);
      return static_cast<Sint64>(s.at);
    };
    rw->read = [](SDL_RWops* r, void* out, size_t size, size_t count) -> size_t {
      Stream& s = S(r);
      if (s.at >= s.package->failAfter) {
        SDL_SetError("damaged package");
        return 0;
      }
      const size_t left = s.at < s.bytes->size() ? s.bytes->size() - s.at : 0;
      size_t n = std::min({size * count, left, s.package->failAfter - s.at});
      std::memcpy(out, s.bytes->data() + s.at, n);
      s.at += n;
      return size ? n / size : 0;
    };
    rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* r) -> int {
      ++S(r).package->closes;
      delete &S(r);
      SDL_FreeRW(r);
      return 0;
    };
    return rw;
  }

 private:
  struct Stream {
    Package* package;
    const Bytes* bytes;
    size_t at;
  };
  static Stream& S(SDL_RWops* r) { return *static_cast<Stream*>(r->hidden.unknown.data1); }
};

Bytes FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

class AssetsPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source = Assets::Root();  // the source tree's assets (FD_ASSETS in the test run)
    for (const auto& e : fs::recursive_directory_iterator(source))
      if (e.is_regular_file()) package.files[fs::relative(e.path(), source).generic_string()] = FileBytes(e.path());
    ASSERT_GT(package.files.size(), 100u);
    Assets::SetOpener([this](const std::string& name) { return package.Open(name); });
  }
  void TearDown() override {
    Assets::SetOpener({});
    EXPECT_EQ(package.closes, static_cast<int>(package.opened.size()) - Misses()) << "every stream opened is closed";
  }
  // Opens of names the package does not hold, which give no stream.
  int Misses() const {
    int n = 0;
    for (const auto& name : package.opened) n += package.files.count(name) ? 0 : 1;
    return n;
  }

  fs::path source;
  Package package;
};

TEST_F(AssetsPackageTest, EveryShippedFileReadsTheSameFromThePackage) {
  for (const auto& [name, bytes] : package.files) {
    auto got = Assets::ReadBytes(name);
    ASSERT_TRUE(got) << name;
    EXPECT_EQ(*got, bytes) << name;
  }
  EXPECT_EQ(package.opened.size(), package.files.size()) << "one open a file";
  auto text = Assets::ReadText("host/privacy.txt");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("隐私政策"), std::string::npos);
}

TEST_F(AssetsPackageTest, ResourcePathsAreFoundByOpeningNamesInThePackage) {
  // "Sounds/Win" is sounds/Win.wav: the first folder in any case, the
  // extensions in turn, each tried by opening it.
  ASSERT_TRUE(package.files.count("sounds/Win.wav"));
  auto found = Assets::Load("Sounds/Win", {".ogg", ".wav"});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, "sounds/Win.wav");
  EXPECT_EQ(found->bytes, package.files["sounds/Win.wav"]);
  EXPECT_EQ(package.opened,
            (std::vector<std::string>{"Sounds/Win", "Sounds/Win.ogg", "Sounds/Win.wav", "sounds/Win", "sounds/Win.ogg",
                                      "sounds/Win.wav"}));
  EXPECT_EQ(Assets::Find("Sounds/Win", {".wav"}), "sounds/Win.wav");
  EXPECT_FALSE(Assets::Resolve("Sounds/Win", {".wav"})) << "inside a package there is no file on disk";
}

TEST_F(AssetsPackageTest, MissingFoldersUnsafeNamesAndDamagedReadsGiveNothing) {
  EXPECT_FALSE(Assets::ReadBytes("sounds/NoSuchSound.wav"));
  EXPECT_FALSE(Assets::ReadBytes("sounds")) << "a folder is no file";
  EXPECT_FALSE(Assets::Find("sounds"));
  const size_t before = package.opened.size();
  for (const char* unsafe : {"../secrets.txt", "/etc/passwd", "\\host\\privacy.txt", ""})
    EXPECT_FALSE(Assets::ReadBytes(unsafe)) << unsafe;
  EXPECT_EQ(package.opened.size(), before) << "unsafe names never reach the package";

  // A read that fails part-way gives no half file.
  package.failAfter = 10;
  EXPECT_FALSE(Assets::ReadBytes("host/privacy.txt"));
  EXPECT_FALSE(Assets::Load("Sounds/Win", {".wav"}));
  package.failAfter = SIZE_MAX;
  EXPECT_TRUE(Assets::ReadBytes("host/privacy.txt"));
}

}  // namespace
}  // namespace platform
