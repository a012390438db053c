#include "platform/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// Pages cost memory whole, so later pages are made only as high as needed;
// every page keeps texture coordinates that land exactly on its pixels.
TEST(TextureAtlasTest, LaterPagesAreHalfHighAndCoordinatesStayExact) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* tall = SDL_CreateRGBSurfaceWithFormat(0, 100, 512, 32, SDL_PIXELFORMAT_ARGB8888);
  {
    TextureAtlas atlas;
    // 202-row shelves of six: five fill the first page's 1024 rows.
    std::optional<AtlasRegion> last;
    for (int i = 0; i < 30; ++i) last = atlas.Add(renderer, small);
    EXPECT_EQ(atlas.pageCount(), 1);
    std::optional<AtlasRegion> next = atlas.Add(renderer, small);
    ASSERT_TRUE(next);
    EXPECT_EQ(atlas.pageCount(), 2);
    std::optional<AtlasRegion> big = atlas.Add(renderer, tall);  // 514 rows: a full-height page
    ASSERT_TRUE(big);
    EXPECT_EQ(atlas.pageCount(), 3);

    const struct {
      const AtlasRegion& region;
      int height;
      int w, h;
    } cases[] = {{*last, TextureAtlas::kPageHeight, 300, 200},
                 {*next, TextureAtlas::kLaterPageHeight, 300, 200},
                 {*big, TextureAtlas::kPageHeight, 100, 512}};
    for (const auto& c : cases) {
      int tw = 0, th = 0;
      SDL_QueryTexture(c.region.texture, nullptr, nullptr, &tw, &th);
      EXPECT_EQ(tw, TextureAtlas::kPageWidth);
      EXPECT_EQ(th, c.height);
      // Corners on whole pixels, the picture's own size apart.
      const float x0 = c.region.uv0.x * tw, y0 = c.region.uv0.y * th;
      const float x1 = c.region.uv1.x * tw, y1 = c.region.uv1.y * th;
      EXPECT_EQ(x0, std::floor(x0));
      EXPECT_EQ(y0, std::floor(y0));
      EXPECT_EQ(x1 - x0, c.w);
      EXPECT_EQ(y1 - y0, c.h);
    }
  }
  SDL_FreeSurface(small);
  SDL_FreeSurface(tall);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// A page with no row left still takes a picture beside a taller one: the spare
// width of a tall shelf costs nothing, a second page costs its whole size.
TEST(TextureAtlasTest, AFullPageUsesATallShelfsSpareWidthBeforeANewPage) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_Surface* tall = SDL_CreateRGBSurfaceWithFormat(0, 100, 512, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 339, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 60, 120, 32, SDL_PIXELFORMAT_ARGB8888);
  {
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.Add(renderer, tall));  // a 514-row shelf at the top, 102 wide
    // Two 202-row shelves of six 341-wide pictures: 918 rows used, 2 columns left on each.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(atlas.Add(renderer, wide));
    // 122 rows: fits no 202-row shelf's width and no new shelf, so it goes beside the tall one.
    std::optional<AtlasRegion> beside = atlas.Add(renderer, small);
    ASSERT_TRUE(beside);
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(beside->uv0.x * TextureAtlas::kPageWidth, 102 + 1);  // inside its one-pixel edge
    EXPECT_EQ(beside->uv0.y * TextureAtlas::kPageHeight, 1);
  }
  SDL_FreeSurface(tall);
  SDL_FreeSurface(wide);
  SDL_FreeSurface(small);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
