// Every sprite's size read from its <svg> tag is the size the rasteriser makes
// of it, and every sprite states its size so, so start-up rasterises none just
// to measure it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Assets.h"
#include "platform/render/SpriteLibrary.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

TEST(SvgSizeTest, EverySpriteTagStatesTheSizeTheRasteriserMakes) {
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Assets::Root() / "sprites")) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    SCOPED_TRACE(entry.path().string());
    int w = 0, h = 0;
    ASSERT_TRUE(SpriteLibrary::SvgTagSize(text, w, h));
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(w, s->w);
    EXPECT_EQ(h, s->h);
    SDL_FreeSurface(s);
    ++count;
  }
  EXPECT_GT(count, 200);
}

}  // namespace
