#pragma once
// A headless engine with a render system drawing offscreen, and an assets
// folder of small coloured sprites written for the test.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "support/TestEngine.h"

namespace render_test {

struct Rgb {
  int r, g, b;
};

class RenderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Rendering is on (engine->renderEnabled); a camera at the origin showing 100 pixels per world unit at 1280 x 720.
  platform::Camera* MakeCamera(platform::Color background = platform::Color::Hex(0x1A334D));
  platform::SpriteRenderer* MakeSprite(const std::string& path, platform::Vector2 at, int layer = 1, int order = 0,
                                       platform::Vector2 size = {1, 1});
  // Writes an SVG of one colour (or two halves: left, right) under sprites/.
  void WriteSvg(const std::string& name, const std::string& left, const std::string& right = "", int w = 64,
                int h = 64);
  // Takes a screenshot and keeps its pixels for At().
  void Shoot();
  Rgb At(int x, int y) const;
  std::string ShotPath() const;

  std::filesystem::path dir;
  platform::RenderSystem* render = nullptr;
  SDL_Surface* shot = nullptr;

 private:
  std::string oldAssets_;
  bool hadAssets_ = false;
};

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 6);

}  // namespace render_test
