// The interface drawn offscreen: a small screen of every control, checked at
// chosen pixels. The same scene is written to FD_UI_SHOT (when set) to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "UIFixture.h"
#include "platform/input/ScriptRunner.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace platform;
using ui_test::UITest;

namespace {

// Signed ints, so that the differences in Near can go below zero without wrapping round.
struct Rgb {
  int r, g, b;
};

// Compares channel by channel, with some room for rounding and blending. Returning an
// AssertionResult makes a failed EXPECT_TRUE print both colours.
testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 8) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
                                     << ", " << want.g << ", " << want.b << ")";
}

// As bytes this is about (26, 51, 77), the background that the pixel checks expect.
constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1};

// Gives each test a private asset folder and a RenderSystem, and reads the drawn frame back as
// pixels. Scenes are laid out with y up, while the picture is read with y down, so a centre at y
// 560 is found in row 720 - 560 = 160.
class DrawTest : public UITest {
 protected:
  void SetUp() override {
    // The base comes first, because the engine used further down must already exist.
    UITest::SetUp();
    // The process id keeps test processes that run side by side out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("fd-ui-draw-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(dir / "sprites");
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("FD_ASSETS")) oldAssets = old;
    ::setenv("FD_ASSETS", dir.c_str(), 1);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can read it.
    std::ofstream(dir / "sprites" / "coin.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"32\" viewBox=\"0 0 48 32\">"
           "<rect width=\"48\" height=\"32\" fill=\"#ffcc00\"/></svg>";
    render = engine->AddSystem<RenderSystem>();
    engine->renderEnabled = true;
  }
  void TearDown() override {
    if (shot) SDL_FreeSurface(shot);
    // Runs while FD_ASSETS still points to the folder and the folder still exists; both go only
    // after it.
    UITest::TearDown();
    if (oldAssets.empty())
      ::unsetenv("FD_ASSETS");
    else
      ::setenv("FD_ASSETS", oldAssets.c_str(), 1);
    // With an error code the removal reports failure without throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Runs a frame, saves it as a PNG and loads that file again, so the checks see what a screenshot
  // really holds. It returns void because the ASSERT macros leave the function with a plain
  // return.
  void Shoot() {
    Frame();
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(render->Screenshot(path));
    if (const char* keep = std::getenv("FD_UI_SHOT")) std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    // Releases the picture of an earlier call, so one test can shoot several times.
    if (shot) SDL_FreeSurface(shot);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which is the order At
    // reads.
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  // Window pixels, y down.
  Rgb At(int x, int y) const {
    // Rows are pitch bytes apart, which can be more than width * 4. Shoot must have run, and x and
    // y must lie inside the picture.
    const auto* row = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2]};
  }
  // The centre is a point on the screen even for a nested element: a button's label is given the
  // same centre as the button.
  Text* Label(Transform* parent, const std::string& text, Vector2 center, Vector2 size, int fontSize) {
    GameObject* go = MakeElement(parent, "Label", center, size);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
  }

  // Screen y-up centre to window y-down.
  static Vector2 W(Vector2 screenPoint) { return {screenPoint.x, 720 - screenPoint.y}; }

  std::filesystem::path dir;
  std::string oldAssets;
  // Belongs to the engine that AddSystem was called on, so it is not deleted here.
  RenderSystem* render = nullptr;
  SDL_Surface* shot = nullptr;
};

TEST_F(DrawTest, ControlsAppearWhereTheyAreWithTheirColours) {
  GameObject* canvas = MakeCanvas();
  GameObject* bg = GameObject::Create("Background", canvas->transform());
  RectTransform::Of(bg)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  bg->AddComponent<Image>()->color = kBackground;

  Label(canvas->transform(), "关卡 3  Level 3", {640, 680}, {600, 60}, 40)->color = Color::White();

  // Buttons: one ready, one the player cannot use.
  Button* play = MakeButton(canvas->transform(), "Play", {200, 560}, {240, 80}, nullptr);
  play->GetComponent<Image>()->color = Color{0.1f, 0.7f, 0.2f, 1};
  Label(play->transform(), "开始 Play", {200, 560}, {240, 80}, 28);
  Button* shop = MakeButton(canvas->transform(), "Shop", {200, 440}, {240, 80}, nullptr);
  shop->GetComponent<Image>()->color = Color{0.1f, 0.7f, 0.2f, 1};
  Label(shop->transform(), "商店 Shop", {200, 440}, {240, 80}, 28);
  shop->SetInteractable(false);

  // A health bar filled to 37.6 %.
  GameObject* barBack = MakeElement(canvas->transform(), "BarBack", {640, 560}, {400, 40});
  barBack->AddComponent<Image>()->color = Color{0.3f, 0.3f, 0.3f, 1};
  GameObject* barFill = MakeElement(barBack->transform(), "BarFill", {640, 560}, {400, 40});
  auto* fill = barFill->AddComponent<Image>();
  fill->color = Color::Red();
  fill->type = Image::Type::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  // 0.376 of 400 is 150.4, so the red should end near x = 590.
  fill->SetFillAmount(0.376f);

  // A slider at a half.
  GameObject* sliderGo = MakeElement(canvas->transform(), "Slider", {640, 440}, {400, 20});
  sliderGo->AddComponent<Image>()->color = Color{0.8f, 0.8f, 0.8f, 1};
  auto* slider = sliderGo->AddComponent<Slider>();
  GameObject* sliderFill = GameObject::Create("Fill", sliderGo->transform());
  RectTransform::Of(sliderFill)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  sliderFill->AddComponent<Image>()->color = Color::Blue();
  GameObject* knob = GameObject::Create("Handle", sliderGo->transform());
  // The width is 24, and 24 is also added to the track's height of 20, so the knob stands 44 high
  // and covers x from 628 to 652 at the half.
  RectTransform::Of(knob)->Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {24, 24}, {0, 0});
  knob->AddComponent<Image>()->color = Color::White();
  slider->fillRect = RectTransform::Of(sliderFill);
  slider->handleRect = RectTransform::Of(knob);
  slider->SetValue(0.5f);

  // A half-transparent white panel with a coin picture.
  GameObject* glass = MakeElement(canvas->transform(), "Glass", {1040, 560}, {200, 200});
  glass->AddComponent<Image>()->color = Color::White();
  // The coin hangs from the canvas and not from this panel, so the fading does not reach it.
  glass->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* coin = MakeElement(canvas->transform(), "Coin", {1040, 320}, {10, 10});
  auto* coinImage = coin->AddComponent<Image>();
  coinImage->sprite = "sprites/coin";
  // Must follow the sprite name, as it replaces the 10 x 10 placeholder size with the picture's 48
  // x 32.
  coinImage->SetNativeSize();

  // A scroll list of rows in a 300 x 200 window.
  GameObject* view = MakeElement(canvas->transform(), "List", {640, 200}, {300, 200});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("Content", view->transform());
  RectTransform::Of(content)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 10 * 60}, {0, 0});
  scroll->content = RectTransform::Of(content);
  for (int i = 0; i < 10; ++i) {
    GameObject* row = GameObject::Create("Row", content->transform());
    // Rows are 56 high and start 60 apart, so a strip of 4 shows between them.
    RectTransform::Of(row)->Set({0, 1}, {1, 1}, {0.5f, 1}, {-10, 56}, {0, -60.0f * i});
    row->AddComponent<Image>()->color = i % 2 ? Color{0.9f, 0.6f, 0.1f, 1} : Color{0.6f, 0.2f, 0.8f, 1};
    GameObject* label = GameObject::Create("Label", row->transform());
    RectTransform::Of(label)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {0, 0});
    auto* text = label->AddComponent<Text>();
    text->text = "第 " + std::to_string(i + 1) + " 行 row";
    text->fontSize = 22;
    text->alignment = TextAnchor::MiddleLeft;
  }
  Shoot();

  Rgb bgColour{26, 51, 77};
  EXPECT_TRUE(Near(At(20, 20), bgColour));
  // Health bar: red up to 37.6 % of 400 pixels from its left edge (440), grey after.
  EXPECT_TRUE(Near(At(440 + 100, 160), {255, 0, 0}));
  // x = 540 and x = 640 lie well to either side of the fill's end near 590.
  EXPECT_TRUE(Near(At(440 + 200, 160), {77, 77, 77}));
  // The ready button in its colour; the disabled one tinted and half transparent over the background.
  EXPECT_TRUE(Near(At(100, 160), {26, 179, 51}));
  // Half of the button colour darkened by the 0.78 tint plus half of the background: for green,
  // 0.5 * 179 * 0.78 + 0.5 * 51 is about 95. The sample at x = 100 keeps clear of the centred
  // label.
  Rgb faded{static_cast<int>(0.5f * 26 * 0.78f + 0.5f * 26), static_cast<int>(0.5f * 179 * 0.78f + 0.5f * 51),
            static_cast<int>(0.5f * 51 * 0.78f + 0.5f * 77)};
  EXPECT_TRUE(Near(At(100, 280), faded));
  // Slider: blue fill to the middle, then its track.
  EXPECT_TRUE(Near(At(500, 280), {0, 0, 255}));
  // The track runs from 440 to 840 and the fill ends at 640. Both samples also avoid the knob.
  EXPECT_TRUE(Near(At(780, 280), {204, 204, 204}));
  // Half-transparent white over the background.
  EXPECT_TRUE(Near(At(1000, 120), {140, 153, 166}));
  // The coin at its own 48 x 32 size.
  EXPECT_TRUE(Near(At(1040 - 20, 400), {255, 204, 0}));
  // The coin covers x from 1016 to 1064, so 1020 is on it and 1010 just beside it.
  EXPECT_TRUE(Near(At(1040 - 30, 400), bgColour));
  // Rows inside the window; the fourth row would start below it and is clipped away.
  EXPECT_TRUE(Near(At(520, 430 + 28), {153, 51, 204}));
  // The window ends at row 620. The row with i = 4 would cover 660 to 716, so background at 680
  // can only be seen if the list is clipped.
  EXPECT_TRUE(Near(At(520, 620 + 60), bgColour)) << "clipped by the list's window";
}

TEST_F(DrawTest, TurnedElementsAndWideScreensDrawWhereTheyAreHit) {
  Screen::SetSize(1440, 720);  // 2:1, the canvas keeps its width: scale 1.125
  GameObject* canvas = MakeCanvas();
  GameObject* corner = GameObject::Create("Corner", canvas->transform());
  RectTransform::Of(corner)->Set({1, 1}, {1, 1}, {1, 1}, {80, 40}, {-20, -20});
  corner->AddComponent<Image>()->color = Color::Green();
  GameObject* bar = GameObject::Create("Bar", canvas->transform());
  RectTransform::Of(bar)->SetSizeDelta({400, 20});
  bar->transform()->SetLocalEulerZ(90);
  bar->AddComponent<Image>()->color = Color::Red();
  Shoot();
  // Corner box: 90 x 45 pixels, 22.5 pixels in from the top-right.
  EXPECT_TRUE(Near(At(1440 - 30, 30), {0, 255, 0}));
  // The right edge is at 1440 - 22.5 = 1417.5, so 1410 is on the box and 1430 in the margin.
  EXPECT_FALSE(Near(At(1440 - 10, 30), {0, 255, 0}));
  // The turned bar stands upright through the centre.
  EXPECT_TRUE(Near(At(720, 360 - 200), {255, 0, 0}));
  // Unturned, the bar would reach from 495 to 945 and cover this point; turned, it is only 22.5
  // pixels wide.
  EXPECT_FALSE(Near(At(720 + 100, 360), {255, 0, 0}));
  // Pointer positions have y up, so 560 here is the same spot as row 160 checked above. Drawing
  // and hit testing must agree on the turn.
  Input::SimulatePointerMove({720, 360 + 200});
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(DrawTest, ScriptScreenshotsDrawTheirFrameEvenHeadless) {
  engine->renderEnabled = false;  // a headless run draws nothing by itself
  auto* runner = engine->AddSystem<ScriptRunner>();
  GameObject* canvas = MakeCanvas();
  MakeElement(canvas->transform(), "Box", {640, 360}, {200, 200})->AddComponent<Image>()->color = Color::Green();
  std::string path = (dir / "scripted.png").string();
  ASSERT_TRUE(runner->LoadText("at 0.2 screenshot " + path + "\n"));
  // Goes well past 0.2 seconds, so the command is due and its frame drawn before the file is read.
  Run(0.5f);
  // The screenshot needs a drawn frame, but must leave the engine as headless as it was.
  EXPECT_FALSE(engine->renderEnabled);
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  // Stored in the fixture's member, so At can read it and TearDown frees it.
  shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_TRUE(Near(At(640, 360), {0, 255, 0}));
}

}  // namespace

namespace {

TEST_F(DrawTest, AnOutlinedLabelIsRimmedAllRoundAndHeavierBelow) {
  GameObject* canvas = MakeCanvas();
  MakeElement(canvas->transform(), "Back", {640, 360}, {1280, 720})->AddComponent<Image>()->color = kBackground;
  // The character is a single horizontal stroke, so the column at x = 640 crosses the glyph just
  // once.
  Text* label = Label(canvas->transform(), "一", {640, 360}, {400, 200}, 120);
  label->outlineWidth = 4;
  label->outlineDrop = 3;
  label->outlineColor = Color{0.8f, 0, 0, 1};
  Shoot();
  // Down the middle of the stroke: background, rim, white glyph, rim, background.
  int top = -1, bottom = -1;
  // Keeps the first and last nearly white rows. These edges are found and not assumed, because
  // they depend on the font.
  for (int y = 200; y < 520; ++y)
    if (Near(At(640, y), {255, 255, 255}, 30)) {
      if (top < 0) top = y;
      bottom = y;
    }
  ASSERT_GT(top, 0) << "no glyph drawn";
  ASSERT_GT(bottom, top + 3);
  const Rgb rim{204, 0, 0}, back{26, 51, 77};
  EXPECT_TRUE(Near(At(640, top - 2), rim, 30));
  EXPECT_TRUE(Near(At(640, top - 9), back));
  EXPECT_TRUE(Near(At(640, bottom + 2), rim, 30));
  // Six pixels is beyond the width of 4 but inside 4 + 3, so only the extra drop can colour this
  // row.
  EXPECT_TRUE(Near(At(640, bottom + 6), rim, 30)) << "the rim reaches further below";
  EXPECT_TRUE(Near(At(640, bottom + 12), back));
  // Faded, glyph and rim fade together.
  label->color.a = 0.5f;
  // Only the opacity has changed, so top and bottom from the first picture still mark the stroke.
  Shoot();
  // Half white over the plain background. If the rim were blended separately under the glyph, its
  // red would show through here.
  EXPECT_TRUE(Near(At(640, (top + bottom) / 2), {140, 153, 166}, 10));
  // Half the rim over the background: 0.5 * 204 + 0.5 * 26 = 115 for red.
  EXPECT_TRUE(Near(At(640, top - 2), {115, 26, 38}, 12));
}

}  // namespace
