/*
 * Checks frame pacing, the reading of the system locale, and a window opened without a real
 * screen. The pacer gets its clock times as plain numbers, so nothing sleeps, and each call
 * depends on the beat left by the one before. The locale and window tests change environment
 * variables and put the old values back. Window tests hand made-up events to HandleEvent, whose
 * result tells whether the display kept the event or leaves it to the input.
 */
#include "platform/render/Display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/SystemLocale.h"

using namespace platform;

namespace {

TEST(FramePacerTest, SpacesFramesByTheTargetRateAndStartsAfreshWhenLate) {
  // At 50 frames a second the beat is 0.02 s. The first call at 0 makes the next frame due at
  // 0.02, so asking at 0.005 gives a wait of 0.015.
  FramePacer pacer;
  EXPECT_DOUBLE_EQ(pacer.WaitBefore(0.000, 50), 0) << "the first frame starts at once";
  EXPECT_NEAR(pacer.WaitBefore(0.005, 50), 0.015, 1e-9);  // due at 0.02
  EXPECT_NEAR(pacer.WaitBefore(0.020, 50), 0.020, 1e-9);  // due at 0.04
  // This frame was due at 0.06 and is 5 ms late. The next stays due at 0.08; a beat restarted at
  // 0.065 would give a wait of 0.015 below instead of 0.010.
  EXPECT_NEAR(pacer.WaitBefore(0.065, 50), 0.0, 1e-9);    // a little late: no wait, keep the beat
  EXPECT_NEAR(pacer.WaitBefore(0.070, 50), 0.010, 1e-9);  // due at 0.08
  // Far behind: no burst of frames to catch up, the beat restarts from now.
  EXPECT_DOUBLE_EQ(pacer.WaitBefore(0.500, 50), 0);
  // Counted from the restart at 0.500, the next frame is due at 0.520.
  EXPECT_NEAR(pacer.WaitBefore(0.501, 50), 0.019, 1e-9);
  // No target: never waits.
  EXPECT_DOUBLE_EQ(pacer.WaitBefore(0.502, 0), 0);
  EXPECT_DOUBLE_EQ(pacer.WaitBefore(0.503, -1), 0);
}

TEST(SystemLocaleTest, ReadsThePreferredLocaleAndTheOverride) {
  struct Case {
    const char* given;
    const char* want;
  };
  const char* old = std::getenv("SDL_PREFERRED_LOCALES");
  // Copied, because setenv may overwrite what getenv pointed to. The pointer itself still tells an
  // unset variable from an empty one when restoring.
  std::string saved = old ? old : "";
  // The first of several locales wins, a hyphen becomes an underscore, and a language without a
  // country stays as it is.
  for (Case c : {Case{"zh_TW,en_US", "zh_TW"}, Case{"en_US", "en_US"}, Case{"ja", "ja"}, Case{"zh-CN", "zh_CN"}}) {
    ::setenv("SDL_PREFERRED_LOCALES", c.given, 1);
    EXPECT_EQ(SystemLocale(), c.want) << c.given;
  }
  if (old)
    ::setenv("SDL_PREFERRED_LOCALES", saved.c_str(), 1);
  else
    ::unsetenv("SDL_PREFERRED_LOCALES");
}

// A real window on SDL's dummy video driver: no display, no GPU, as on CI.
class WindowTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    const char* old = std::getenv("SDL_VIDEODRIVER");
    oldDriver_ = old ? old : "";
    hadDriver_ = old != nullptr;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  void TearDown() override {
    // Closed here because the member itself outlives TearDown. A test may have closed the display
    // already or never opened it, so Close has to bear both.
    display.Close();
    if (hadDriver_)
      ::setenv("SDL_VIDEODRIVER", oldDriver_.c_str(), 1);
    else
      ::unsetenv("SDL_VIDEODRIVER");
    RenderTest::TearDown();
  }
  static SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
  }
  Display display;

 private:
  std::string oldDriver_;
  bool hadDriver_ = false;
};

TEST_F(WindowTest, OpensWithASoftwareRendererWhenThereIsNoHardwareOne) {
  DisplayOptions options;
  options.window = true;
  ASSERT_TRUE(display.Open(options));
  EXPECT_TRUE(display.windowed());
  EXPECT_TRUE(display.software());
  EXPECT_TRUE(Log::Contains("software"));
  EXPECT_EQ(Display::Current(), &display);
  EXPECT_EQ(Screen::width(), Screen::kDesignWidth);
  EXPECT_EQ(Screen::height(), Screen::kDesignHeight);
  display.Close();
  EXPECT_EQ(Display::Current(), nullptr);
}

TEST_F(WindowTest, HandlesFullScreenKeysWindowEventsAndQuit) {
  DisplayOptions options;
  options.window = true;
  ASSERT_TRUE(display.Open(options));

  EXPECT_TRUE(display.HandleEvent(Key(SDLK_F11)));
  EXPECT_TRUE(display.fullScreen());
  EXPECT_TRUE(Screen::fullScreen());
  SDL_Event repeat = Key(SDLK_F11);
  repeat.key.repeat = 1;
  EXPECT_TRUE(display.HandleEvent(repeat));
  EXPECT_TRUE(display.fullScreen()) << "a held key toggles once";
  // The release is kept from the input just like the press, but does not toggle; Alt+Return on the
  // next line does.
  EXPECT_TRUE(display.HandleEvent(Key(SDLK_F11, KMOD_NONE, SDL_KEYUP)));
  EXPECT_TRUE(display.HandleEvent(Key(SDLK_RETURN, KMOD_LALT)));
  EXPECT_FALSE(display.fullScreen());

  // Keys the game uses go on to the input.
  EXPECT_FALSE(display.HandleEvent(Key(SDLK_RETURN)));
  EXPECT_FALSE(display.HandleEvent(Key(SDLK_r)));
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  EXPECT_FALSE(display.HandleEvent(click));

  // The game asking for full screen through Screen is honoured on the next frame.
  Screen::SetFullScreen(true);
  display.BeginFrame();
  EXPECT_TRUE(display.fullScreen());

  // Window events are the display's, except the focus: the input hears it (a battle pauses).
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_MOVED;
  EXPECT_TRUE(display.HandleEvent(window));
  for (auto focus : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    window.window.event = static_cast<Uint8>(focus);
    EXPECT_FALSE(display.HandleEvent(window));
  }

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(engine->quitRequested());
  // The display closes nothing itself: it passes the wish to quit on to the engine.
  EXPECT_TRUE(display.HandleEvent(quit));
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(WindowTest, RenderSystemDrawsAndScreenshotsAWindow) {
  DisplayOptions options;
  options.window = true;
  // RenderSystem opens a window of its own from these options; the fixture's display stays
  // unopened in this test.
  auto* windowed = engine->AddSystem<RenderSystem>(options);
  ASSERT_TRUE(windowed->Open());
  MakeCamera(Color(0, 1, 0));
  Frame();
  ASSERT_TRUE(windowed->Screenshot(ShotPath()));
  SDL_Surface* loaded = IMG_Load(ShotPath().c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, Screen::width());
  // Converted to a known layout, so the shifts below hold whatever format the image loads in:
  // green in bits 8 to 15, red in bits 16 to 23. The pixel read is the top left one, which shows
  // just the camera's green background.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  Uint32 p = static_cast<Uint32*>(rgb->pixels)[0];
  EXPECT_EQ((p >> 8) & 0xff, 255u);
  EXPECT_EQ((p >> 16) & 0xff, 0u);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(loaded);
}

}  // namespace
