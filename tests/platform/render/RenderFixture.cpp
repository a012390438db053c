/*
 * Gives each render test its own assets folder, points FD_ASSETS at it, and turns offscreen output
 * into pixels to compare. A test writes sprites, places a camera and sprite objects, runs a frame,
 * then calls Shoot, which goes through a PNG on disk and leaves a surface for At to read.
 * FD_ASSETS is process-wide, so TearDown puts its former state back.
 */
#include "RenderFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/Scene.h"

using namespace platform;

namespace render_test {

void RenderTest::SetUp() {
  EngineTest::SetUp();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps parallel runs of the same test apart.
  dir = std::filesystem::temp_directory_path() /
        (std::string("fd-render-") + info->test_suite_name() + "-" + info->name() + "-" +
         std::to_string(static_cast<long>(::getpid())));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "sprites");
  if (const char* old = std::getenv("FD_ASSETS")) {
    // Copied because the setenv below may invalidate getenv's pointer. The flag tells an unset
    // variable from one set to an empty string.
    oldAssets_ = old;
    hadAssets_ = true;
  }
  ::setenv("FD_ASSETS", dir.c_str(), 1);
  render = engine->AddSystem<RenderSystem>();
  engine->renderEnabled = true;
}

void RenderTest::TearDown() {
  if (shot) SDL_FreeSurface(shot);
  shot = nullptr;
  EngineTest::TearDown();
  if (hadAssets_)
    ::setenv("FD_ASSETS", oldAssets_.c_str(), 1);
  else
    ::unsetenv("FD_ASSETS");
  // With an error_code, a failed cleanup is not thrown out of TearDown.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

Camera* RenderTest::MakeCamera(Color background) {
  auto* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  // Half the visible height in world units: 720 / (2 * 3.6) = 100 pixels per unit.
  cam->orthographicSize = 3.6f;
  cam->backgroundColor = background;
  return cam;
}

SpriteRenderer* RenderTest::MakeSprite(const std::string& path, Vector2 at, int layer, int order, Vector2 size) {
  auto* go = GameObject::Create(path);
  go->transform()->SetPosition(at);
  auto* s = go->AddComponent<SpriteRenderer>();
  s->sprite = path;
  s->sortingLayer = layer;
  s->sortingOrder = order;
  s->size = size;
  return s;
}

void RenderTest::WriteSvg(const std::string& name, const std::string& left, const std::string& right, int w, int h) {
  std::ofstream out(dir / "sprites" / (name + ".svg"));
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\"0 0 "
      << w << ' ' << h << "\">";
  if (right.empty()) {
    out << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << left << "\"/>";
  } else {
    out << "<rect width=\"" << w / 2 << "\" height=\"" << h << "\" fill=\"" << left << "\"/>";
    // The right part takes the remainder, so an odd width leaves no gap: w = 5 splits into 2 and
    // 3.
    out << "<rect x=\"" << w / 2 << "\" width=\"" << w - w / 2 << "\" height=\"" << h << "\" fill=\"" << right
        << "\"/>";
  }
  out << "</svg>";
}

std::string RenderTest::ShotPath() const { return (dir / "shot.png").string(); }

void RenderTest::Shoot() {
  ASSERT_TRUE(render->Screenshot(ShotPath()));
  if (shot) SDL_FreeSurface(shot);
  SDL_Surface* loaded = IMG_Load(ShotPath().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // At's shifts need this one 32-bit layout, whatever format the PNG loaded as.
  shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
}

Rgb RenderTest::At(int x, int y) const {
  if (!shot || x < 0 || y < 0 || x >= shot->w || y >= shot->h) return {-1, -1, -1};
  // pitch counts bytes and may include padding, so the row is found through a byte pointer before
  // the cast. A pixel of 0xFF1A334D then yields (26, 51, 77).
  auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
  Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance) {
  // Channels are judged separately and the bound is inclusive: at tolerance 6, 249 matches 255 and
  // 248 does not.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                       << want.r << ", " << want.g << ", " << want.b << ")";
}

}  // namespace render_test
