#include "platform/render/RasterCache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

constexpr std::string_view kSprite = "sprites/flag";

Bytes Svg(const std::string& fill) {
  std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
                     "<circle cx=\"10\" cy=\"10\" r=\"9\" fill=\"" +
                     fill + "\"/><rect x=\"22\" y=\"3\" width=\"15\" height=\"14\" fill=\"#3080c0\" opacity=\"0.5\"/></svg>";
  return Bytes(text.begin(), text.end());
}

SDL_Surface* Rasterise(const Bytes& svg, int longest) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, longest, longest);
  SDL_RWclose(rw);
  return s;
}

::testing::AssertionResult SamePicture(const SDL_Surface* a, const SDL_Surface* b) {
  if (!a || !b) return ::testing::AssertionFailure() << "a picture is missing";
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format)
    return ::testing::AssertionFailure() << a->w << "x" << a->h << " against " << b->w << "x" << b->h;
  SDL_BlendMode ma, mb;
  SDL_GetSurfaceBlendMode(const_cast<SDL_Surface*>(a), &ma);
  SDL_GetSurfaceBlendMode(const_cast<SDL_Surface*>(b), &mb);
  if (ma != mb) return ::testing::AssertionFailure() << "blend modes differ";
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
      return ::testing::AssertionFailure() << "row " << y << " differs";
  return ::testing::AssertionSuccess();
}

Bytes ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const std::filesystem::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class RasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    svg = Svg("#e04020");
    made = Rasterise(svg, 48);
    ASSERT_NE(made, nullptr) << IMG_GetError();
  }
  void TearDown() override { SDL_FreeSurface(made); }

  testing_support::TempFolder folder{"fd-raster-cache"};
  Bytes svg;
  SDL_Surface* made = nullptr;
};

TEST_F(RasterCacheTest, AKeptPictureIsTheRasterisersOwnInALaterRun) {
  RasterCache first(folder.path() / "rasters");  // made when first written
  EXPECT_EQ(first.Load(kSprite, svg, 48), nullptr);
  first.Store(kSprite, svg, 48, made);
  EXPECT_EQ(first.stores(), 1u);

  RasterCache later(folder.path() / "rasters");
  SDL_Surface* back = later.Load(kSprite, svg, 48);
  EXPECT_TRUE(SamePicture(back, made));
  EXPECT_EQ(later.hits(), 1u);
  SDL_FreeSurface(back);

  // Another size, or other bytes (the file edited, same length), is not that picture.
  EXPECT_EQ(later.Load(kSprite, svg, 64), nullptr);
  EXPECT_EQ(later.Load(kSprite, Svg("#e04021"), 48), nullptr);
  // Even a file under the other bytes' name (names are only a hash) is refused.
  const Bytes edited = Svg("#e04021");
  std::filesystem::copy_file(later.FileFor(kSprite, svg, 48), later.FileFor(kSprite, edited, 48));
  EXPECT_EQ(later.Load(kSprite, edited, 48), nullptr);
  // No cache at all: nothing kept, nothing read.
  RasterCache none;
  none.Store(kSprite, svg, 48, made);
  EXPECT_EQ(none.Load(kSprite, svg, 48), nullptr);
}

TEST_F(RasterCacheTest, ADamagedFileIsIgnoredAndWrittenAnew) {
  RasterCache cache(folder.path());
  cache.Store(kSprite, svg, 48, made);
  const std::filesystem::path file = cache.FileFor(kSprite, svg, 48);
  const Bytes good = ReadFile(file);
  ASSERT_GT(good.size(), svg.size() + 48u);

  const std::pair<const char*, std::function<void(Bytes&)>> damages[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"header cut short", [](Bytes& b) { b.resize(20); }},
      {"pixels cut short", [](Bytes& b) { b.resize(b.size() - 7); }},
      {"a byte more", [](Bytes& b) { b.push_back(0); }},
      {"a pixel changed", [](Bytes& b) { b[b.size() - 40] ^= 0x10; }},
      {"the kept SVG changed", [&](Bytes& b) { b[b.size() - made->w * made->h * 4 - 5] ^= 0x01; }},
      {"another magic", [](Bytes& b) { b[0] = 'X'; }},
      {"another image library", [](Bytes& b) { b[8] ^= 0x01; }},
      {"an absurd width", [](Bytes& b) { std::memset(&b[16], 0xFF, 4); }},
      {"a format of 2 bytes a pixel", [](Bytes& b) {
         const uint32_t f = SDL_PIXELFORMAT_RGB565;
         std::memcpy(&b[24], &f, 4);
       }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    Bytes bad = good;
    damage(bad);
    WriteFile(file, bad);
    EXPECT_EQ(cache.Load(kSprite, svg, 48), nullptr);
    cache.Store(kSprite, svg, 48, made);  // what the sprite library does after rasterising again
    SDL_Surface* back = cache.Load(kSprite, svg, 48);
    EXPECT_TRUE(SamePicture(back, made));
    SDL_FreeSurface(back);
  }
}

TEST_F(RasterCacheTest, AFolderThatCannotBeMadeKeepsNothingAndSaysSoOnce) {
  Log::ClearLines();
  WriteFile(folder / "taken", Bytes{'x'});
  RasterCache cache(folder / "taken");
  cache.Store(kSprite, svg, 48, made);
  cache.Store(kSprite, svg, 64, made);
  EXPECT_EQ(cache.stores(), 0u);
  EXPECT_EQ(cache.Load(kSprite, svg, 48), nullptr);
  EXPECT_EQ(Log::Count("pictures are not kept between runs"), 1u);
}

// A folder that has seen many screens keeps to its budget: the least recently
// used pictures go first, but never one this run used, one used within the
// last day, a write in progress, or anything the cache did not name.
TEST_F(RasterCacheTest, AFullFolderLosesItsLeastRecentlyUsedPicturesFirst) {
  using namespace std::chrono_literals;
  namespace fs = std::filesystem;
  const auto now = fs::file_time_type::clock::now();
  const auto put = [&](const std::string& name, size_t bytes, fs::file_time_type::duration age) {
    WriteFile(folder / name, Bytes(bytes, 0x5a));
    fs::last_write_time(folder / name, now - age);
  };
  // A picture kept long ago and read again in this run, and the size of the one this run writes.
  RasterCache(folder.path()).Store(kSprite, svg, 48, made);
  const fs::path read = RasterCache(folder.path()).FileFor(kSprite, svg, 48);
  fs::last_write_time(read, now - 120h);
  const uint64_t picture = fs::file_size(read);

  // Names in another order than their times, so only the times can give the order.
  const std::string a(16, 'a'), b(16, 'b'), f(16, 'f');
  const std::string oldest = f + "-" + b + "-48.raster", earlierForm = "0123456789abcdef-64.raster",
                    older = a + "-" + b + "-96.raster", today = a + "-" + b + "-128.raster";
  put(oldest, 10000, 100h);
  put(earlierForm, 10000, 90h);  // named as earlier runs of the game named pictures
  put(older, 10000, 70h);
  put(today, 10000, 2h);
  put(oldest + ".77-1.part", 500, 2h);   // a write that never finished
  put(older + ".77-2.part", 500, 10min);  // one that may still be going on
  put("notes.txt", 50000, 200h);
  put("aaaa-48.raster", 50000, 200h);
  fs::create_directory(folder / (std::string(16, 'e') + "-" + b + "-48.raster"));
  fs::create_symlink(folder / "notes.txt", folder / (std::string(16, 'c') + "-" + b + "-48.raster"));

  // Room for all but two of the old ones.
  RasterCache first(folder.path(), 2 * picture + 20000 + 500);
  SDL_Surface* back = first.Load(kSprite, svg, 48);
  EXPECT_TRUE(SamePicture(back, made));
  SDL_FreeSurface(back);
  first.Store("sprites/other", svg, 48, made);
  EXPECT_FALSE(fs::exists(folder / oldest));
  EXPECT_FALSE(fs::exists(folder / earlierForm));
  EXPECT_FALSE(fs::exists(folder / (oldest + ".77-1.part")));
  EXPECT_TRUE(fs::exists(folder / older));
  EXPECT_TRUE(fs::exists(read)) << "read in this run, however old its file was";
  EXPECT_EQ(first.removed(), 3u);
  EXPECT_EQ(first.keptBytes(), first.budget());

  // A later run with room for less: what is left of the old goes; what was used
  // today and the write in progress stay, even over the budget.
  RasterCache later(folder.path(), 2 * picture + 10000);
  later.Store("sprites/other", svg, 48, made);
  EXPECT_FALSE(fs::exists(folder / older));
  EXPECT_TRUE(fs::exists(folder / today));
  EXPECT_TRUE(fs::exists(folder / (older + ".77-2.part")));
  EXPECT_TRUE(fs::exists(read));
  EXPECT_TRUE(fs::exists(later.FileFor("sprites/other", svg, 48)));
  EXPECT_EQ(later.keptBytes(), later.budget() + 500);

  // Nothing the cache did not name was touched.
  EXPECT_EQ(fs::file_size(folder / "notes.txt"), 50000u);
  EXPECT_TRUE(fs::exists(folder / "aaaa-48.raster"));
  EXPECT_TRUE(fs::is_directory(folder / (std::string(16, 'e') + "-" + b + "-48.raster")));
  EXPECT_TRUE(fs::is_symlink(folder / (std::string(16, 'c') + "-" + b + "-48.raster")));
}

TEST_F(RasterCacheTest, AnEditedSvgLeavesNoOldPicturesBehind) {
  RasterCache before(folder.path());
  before.Store(kSprite, svg, 48, made);
  before.Store(kSprite, svg, 64, made);
  before.Store("sprites/twin", svg, 48, made);  // the same bytes under another name

  const Bytes edited = Svg("#e04021");
  RasterCache after(folder.path());
  after.Store(kSprite, edited, 48, made);
  EXPECT_FALSE(std::filesystem::exists(after.FileFor(kSprite, svg, 48)));
  EXPECT_FALSE(std::filesystem::exists(after.FileFor(kSprite, svg, 64)));
  EXPECT_TRUE(std::filesystem::exists(after.FileFor(kSprite, edited, 48)));
  EXPECT_TRUE(std::filesystem::exists(after.FileFor("sprites/twin", svg, 48)));
  EXPECT_EQ(after.removed(), 2u);
}

class SpriteCacheTest : public render_test::RenderTest {
 protected:
  void TearDown() override {
    SpriteLibrary::Get().SetRasterCache({});
    render_test::RenderTest::TearDown();
  }
};

TEST_F(SpriteCacheTest, ASecondRunDrawsTheSamePixelsFromTheCache) {
  WriteSvg("flag", "#ff0000", "#2040ff", 64, 32);
  SpriteLibrary::Get().SetRasterCache(dir / "cache");
  MakeCamera();
  MakeSprite("sprites/flag", {0, 0}, 1, 0, {2, 1});
  Frame();
  Shoot();
  const Bytes drawn = ReadFile(ShotPath());
  EXPECT_EQ(SpriteLibrary::Get().rasterCache().stores(), 1u);

  // A fresh start: every picture and texture gone, the folder kept.
  SpriteLibrary::Get().Clear();
  Frame();
  Shoot();
  EXPECT_EQ(SpriteLibrary::Get().rasterCache().hits(), 1u);
  EXPECT_EQ(SpriteLibrary::Get().rasterCache().stores(), 1u);
  EXPECT_EQ(ReadFile(ShotPath()), drawn);
}

}  // namespace

namespace {

// A picture too large for the atlas that is one colour across each row (a shade
// stretched over the screen) is uploaded as one column, one colour down each
// column as one row; anything else keeps its size.
TEST_F(SpriteCacheTest, ALargePictureOfOneColourAcrossIsUploadedAsOneColumn) {
  {
    std::ofstream out(dir / "sprites" / "shade.svg");
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"128\" viewBox=\"0 0 64 128\"><defs>"
           "<linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0\" stop-color=\"#1e140c\" "
           "stop-opacity=\"0.6\"/><stop offset=\"1\" stop-color=\"#1e140c\" stop-opacity=\"0\"/></linearGradient></defs>"
           "<rect width=\"64\" height=\"128\" fill=\"url(#g)\"/></svg>";
  }
  WriteSvg("halves", "#ff0000", "#2040ff", 64, 64);
  WriteFile(dir / "sprites" / "flag.svg", Svg("#ff0000"));
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  const struct {
    const char* path;
    float drawnW, drawnH;
    int textureW, textureH;
    bool own;
  } cases[] = {
      {"sprites/shade", 1280, 118, 1, 2048, true},     // 20x across: the 1024 x 2048 step, one column of it
      {"sprites/halves", 1000, 1000, 1024, 1, true},   // one colour down each column: one row of it
      {"sprites/flag", 1000, 500, 1024, 512, true},    // differs both ways: kept whole
      {"sprites/shade", 64, 128, 0, 0, false},          // atlas-sized: placed as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    SpriteLibrary::Picture p = SpriteLibrary::Get().Get(renderer, c.path, c.drawnW, c.drawnH);
    ASSERT_NE(p.texture, nullptr);
    EXPECT_EQ(p.ownTexture, c.own);
    if (!c.own) continue;
    int w = 0, h = 0;
    SDL_QueryTexture(p.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, c.textureW);
    EXPECT_EQ(h, c.textureH);
  }
  SpriteLibrary::Get().ReleaseTextures();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
