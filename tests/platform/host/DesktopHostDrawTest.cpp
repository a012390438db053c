// What the stand-in host's overlays look like, from an offscreen screenshot.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

struct Rgb {
  int r, g, b;
};

// Renders real frames with a DesktopHost plugged in, saves them to a picture file and judges the
// result by single pixels. Thresholds stand in for exact colours, so a small change of shade still
// passes.
class DesktopHostDrawTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    render = engine->AddSystem<RenderSystem>();
    auto channel = std::make_unique<DesktopHost>();
    // Taken before the move below hands the channel to HostSystem; from then on this pointer is
    // only borrowed.
    host = channel.get();
    engine->AddSystem<HostSystem>(std::move(channel));
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color::White();
    engine->renderEnabled = true;
    shotPath = (folder / "shot.png").string();
  }
  void TearDown() override {
    if (shot) SDL_FreeSurface(shot);
    EngineTest::TearDown();
  }
  void Shoot() {
    Frame();
    ASSERT_TRUE(render->Screenshot(shotPath));
    if (shot) SDL_FreeSurface(shot);
    SDL_Surface* loaded = IMG_Load(shotPath.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The file may load in another pixel layout, while the shifts in At need 32-bit ARGB.
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  Rgb At(float x, float y) const {
    // pitch counts bytes and may include padding, so the row is found through a byte pointer
    // before the cast to whole pixels.
    auto* row = static_cast<const Uint8*>(shot->pixels) + static_cast<int>(y) * shot->pitch;
    Uint32 p = reinterpret_cast<const Uint32*>(row)[static_cast<int>(x)];
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }

  RenderSystem* render = nullptr;
  DesktopHost* host = nullptr;
  testing_support::TempFolder folder{"fd-desktop-host"};
  std::string shotPath;
  SDL_Surface* shot = nullptr;
};

TEST_F(DesktopHostDrawTest, TheVideoCoversTheGameAndTheQuitDialogShowsItsButtons) {
  Shoot();
  // An ASSERT that fails inside Shoot leaves only Shoot, so the test has to stop here itself
  // before At reads through a null surface.
  ASSERT_TRUE(shot);
  EXPECT_GT(At(20, 700).r, 240) << "nothing over the game yet";

  host->ShowVideo({"video", "Coins", {"done", "ok"}, {"gone", "skipped"}});
  Shoot();
  const Rgb backdrop = At(20, 700);
  // Summed over three channels white gives 765; a limit of 120 means an average below 40.
  EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 120) << "the video covers the game";
  const PixelRect skip = host->SkipRect();
  const Rgb button = At(skip.x + 4, skip.y + 4);
  EXPECT_GT(button.r, backdrop.r + 20) << "the skip button stands out";

  host->SkipVideo();
  host->AskQuit();
  Shoot();
  const PixelRect yes = host->QuitYesRect();
  const Rgb red = At(yes.x + 4, yes.y + 4);
  EXPECT_GT(red.r, 150);
  // White would pass the red check too, so the low green is what tells the button from a bare
  // background.
  EXPECT_LT(red.g, 90);
}

}  // namespace
}  // namespace platform
