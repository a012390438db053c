#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Log.h"
#include "platform/render/Draw2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextMesh.h"

#include <cstring>
#include <fstream>
#include <iterator>

using namespace platform;
using render_test::Near;
using render_test::Rgb;

namespace {

class RenderSystemTest : public render_test::RenderTest {};

// World (x, y) to window pixels for the fixture's camera (100 px per unit, origin at 640, 360).
int Px(float x) { return static_cast<int>(640 + x * 100); }
int Py(float y) { return static_cast<int>(360 - y * 100); }

TEST_F(RenderSystemTest, OffscreenScreenshotShowsTheSceneInSortingOrder) {
  WriteSvg("red", "#ff0000");
  WriteSvg("green", "#00ff00");
  WriteSvg("blue", "#0000ff");
  WriteSvg("halves", "#ff0000", "#0000ff");
  MakeCamera(Color::Hex(0x1A334D));

  MakeSprite("sprites/red", {-4, 0});
  // Higher order draws in front; a higher layer beats any order.
  MakeSprite("sprites/blue", {0.5f, 0}, 1, 1);
  MakeSprite("sprites/green", {0, 0}, 1, 0);
  MakeSprite("sprites/red", {3, 0}, 2, -100);
  MakeSprite("sprites/green", {3.5f, 0}, 1, 100);
  // Same layer and order: the later one is in front.
  MakeSprite("sprites/red", {-2, 2});
  MakeSprite("sprites/blue", {-2, 2});
  // The tint's alpha blends with what lies below.
  MakeSprite("sprites/green", {2, 2})->color = Color(1, 1, 1, 0.5f);
  MakeSprite("sprites/red", {2, 2})->color = Color(1, 1, 1, 0.5f);
  // Flipped: blue half on the left.
  auto* flipped = MakeSprite("sprites/halves", {-2, -2}, 1, 0, {2, 1});
  flipped->flipX = true;
  MakeSprite("sprites/halves", {2, -2}, 1, 0, {2, 1});
  // Inactive and disabled sprites draw nothing.
  MakeSprite("sprites/red", {0, -3})->gameObject()->SetActive(false);
  MakeSprite("sprites/red", {-5, -3})->SetEnabled(false);

  auto* label = GameObject::Create("label")->AddComponent<TextMesh>();
  label->gameObject()->transform()->SetPosition({5, 2.5f});
  label->text = "得分 Score";
  label->fontSize = 40;
  label->characterSize = 0.1f;  // 0.4 units = 40 px high on this camera

  render->AddOverlay(0, [] {
    Draw2D::FillRect({1200, 20, 60, 40}, Color(0, 1, 0));
    // A clip cuts what is drawn inside it.
    Draw2D::PushClip({1000, 600, 50, 50});
    Draw2D::FillRect({950, 550, 200, 200}, Color(1, 1, 0));
    Draw2D::PopClip();
    // A quarter of a radial fill from the bottom, clockwise: the bottom-left quarter.
    Draw2D::DrawSpriteFilled("", {100, 560, 100, 100}, Color(1, 1, 1), FillMethod::Radial360,
                             FillOrigin::RadialBottom, 0.25f, true);
    Draw2D::DrawText("Hello 你好", {300, 600, 400, 60}, TextStyle{32, Color::White()});
  });
  // A later order draws over an earlier one.
  render->AddOverlay(-5, [] { Draw2D::FillRect({1190, 10, 80, 60}, Color(1, 0, 0)); });

  Frame();
  Shoot();

  const Rgb bg{0x1A, 0x33, 0x4D};
  EXPECT_TRUE(Near(At(5, 5), bg));
  EXPECT_TRUE(Near(At(Px(-4), Py(0)), {255, 0, 0}));
  EXPECT_TRUE(Near(At(Px(-0.25f), Py(0)), {0, 255, 0}));
  EXPECT_TRUE(Near(At(Px(0.25f), Py(0)), {0, 0, 255})) << "higher order in front";
  EXPECT_TRUE(Near(At(Px(3.25f), Py(0)), {255, 0, 0})) << "higher layer in front";
  EXPECT_TRUE(Near(At(Px(-2), Py(2)), {0, 0, 255})) << "later creation in front";
  // Red at half alpha over green at half alpha over the background.
  EXPECT_TRUE(Near(At(Px(2), Py(2)), {(0x1A / 2 + 255) / 2, (0x33 + 255) / 2 / 2, 0x4D / 2 / 2}));
  EXPECT_TRUE(Near(At(Px(-2.5f), Py(-2)), {0, 0, 255})) << "flipped";
  EXPECT_TRUE(Near(At(Px(-1.5f), Py(-2)), {255, 0, 0})) << "flipped";
  EXPECT_TRUE(Near(At(Px(1.5f), Py(-2)), {255, 0, 0}));
  EXPECT_TRUE(Near(At(Px(2.5f), Py(-2)), {0, 0, 255}));
  EXPECT_TRUE(Near(At(Px(0), Py(-3)), bg));
  EXPECT_TRUE(Near(At(Px(-5), Py(-3)), bg));

  EXPECT_TRUE(Near(At(1230, 40), {0, 255, 0}));
  EXPECT_TRUE(Near(At(1195, 15), {255, 0, 0}));
  EXPECT_TRUE(Near(At(1025, 625), {255, 255, 0}));
  EXPECT_TRUE(Near(At(975, 575), bg)) << "outside the clip";
  EXPECT_TRUE(Near(At(125, 640), {255, 255, 255})) << "bottom-left quarter filled";
  EXPECT_TRUE(Near(At(175, 580), bg));
  EXPECT_TRUE(Near(At(175, 640), bg));

  // Some glyph pixels of both texts are bright.
  auto brightIn = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (At(x, y).r > 200 && At(x, y).g > 200 && At(x, y).b > 200) ++n;
    return n;
  };
  EXPECT_GT(brightIn(300, 600, 700, 660), 50);
  EXPECT_GT(brightIn(Px(5) - 150, Py(2.5f) - 30, Px(5) + 150, Py(2.5f) + 30), 50);
  EXPECT_EQ(render->stats().textsDrawn, 2);
}

}  // namespace

namespace {

TEST_F(RenderSystemTest, SpritesFollowRotationPivotAndParentScale) {
  WriteSvg("red", "#ff0000");
  MakeCamera(Color::Black());
  // 2 x 0.5 turned a quarter: it stands upright.
  auto* bar = MakeSprite("sprites/red", {-3, 0}, 1, 0, {2, 0.5f});
  bar->transform()->SetEulerZ(90);
  // Pivot at the bottom-left: the sprite grows up and right from its position.
  auto* corner = MakeSprite("sprites/red", {0, 0});
  corner->pivot = {0, 0};
  // A parent scaled by 2 doubles its child's size and offset.
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({3, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* child = MakeSprite("sprites/red", {0, 0});
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({0, 1});

  Frame();
  Shoot();
  const Rgb red{255, 0, 0}, black{0, 0, 0};
  EXPECT_TRUE(Near(At(Px(-3), Py(0.9f)), red));
  EXPECT_TRUE(Near(At(Px(-3.5f), Py(0)), black));
  EXPECT_TRUE(Near(At(Px(0.5f), Py(0.5f)), red));
  EXPECT_TRUE(Near(At(Px(-0.2f), Py(-0.2f)), black));
  EXPECT_TRUE(Near(At(Px(3), Py(2)), red));      // centre at parent + 2 x (0, 1)
  EXPECT_TRUE(Near(At(Px(3.9f), Py(2.9f)), red));  // 2 units wide and high
  EXPECT_TRUE(Near(At(Px(3), Py(0.8f)), black));
}

TEST_F(RenderSystemTest, TextIsRenderedAgainOnlyWhenItsTextOrStyleChanges) {
  MakeCamera();
  auto* mesh = GameObject::Create("mesh")->AddComponent<TextMesh>();
  mesh->text = "金币 100";
  std::string label = "Level 1";
  TextStyle style{24, Color::White()};
  render->AddOverlay(0, [&] { Draw2D::DrawText(label, {10, 10, 300, 40}, style); });

  Frame();
  EXPECT_EQ(render->textRenders(), 2u);
  Frame();
  Frame();
  EXPECT_EQ(render->textRenders(), 2u) << "same texts, same pictures";

  // Colour, alpha and position never render again.
  mesh->color = Color(1, 0, 0, 0.5f);
  mesh->transform()->SetPosition({1, 1});
  style.color = Color(0, 1, 0, 0.3f);
  Frame();
  EXPECT_EQ(render->textRenders(), 2u);

  mesh->text = "金币 110";
  Frame();
  EXPECT_EQ(render->textRenders(), 3u);
  label = "Level 2";
  Frame();
  EXPECT_EQ(render->textRenders(), 4u);
  style.fontSize = 30;
  Frame();
  EXPECT_EQ(render->textRenders(), 5u);
  mesh->fontSize = 30;  // a style change of the world text
  Frame();
  EXPECT_EQ(render->textRenders(), 6u);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(render->textRenders(), 6u);
  EXPECT_EQ(render->stats().textsDrawn, 2);
}

TEST_F(RenderSystemTest, HundredsOfSpritesCostFewDrawCallsAndOffScreenOnesAreCulled) {
  WriteSvg("red", "#ff0000");
  WriteSvg("blue", "#0000ff");
  WriteSvg("big", "#00ff00", "", 1024, 1024);
  MakeCamera();
  // Two kinds interleaved in sorting order, as enemies walking down the field are.
  for (int i = 0; i < 500; ++i)
    MakeSprite(i % 2 ? "sprites/red" : "sprites/blue", {-6 + (i % 30) * 0.4f, -3 + (i / 30) * 0.35f}, 1, i % 7,
               {0.3f, 0.3f});
  for (int i = 0; i < 50; ++i) MakeSprite("sprites/red", {20 + i * 1.0f, 0});  // far right, out of view
  render->AddOverlay(0, [] {
    for (int i = 0; i < 100; ++i) Draw2D::FillRect({i * 10.0f, 700, 8, 8}, Color::White());
  });
  Frame();
  const RenderStats& s = render->stats();
  EXPECT_EQ(s.spritesDrawn, 500);
  EXPECT_EQ(s.culled, 50);
  EXPECT_EQ(s.drawCalls, 1) << "small sprites and plain fills share one atlas page";
  EXPECT_EQ(render->spriteRasterisations(), 2u) << "every sprite drawn at one size shares one picture";

  // A picture too large for the atlas has a texture of its own: two more batches around it.
  MakeSprite("sprites/big", {0, 0}, 1, 3, {6, 6});
  Frame();
  EXPECT_EQ(render->stats().drawCalls, 3);
}

TEST_F(RenderSystemTest, SvgIsRasterisedAtTheDrawnSizeRoundedUpToAStep) {
  WriteSvg("red", "#ff0000", "", 64, 32);
  MakeCamera();
  auto* s = MakeSprite("sprites/red", {0, 0}, 1, 0, {0.5f, 0.25f});  // 50 x 25 px: the 64 step
  Frame();
  EXPECT_EQ(render->spriteRasterisations(), 1u);
  // The file was read once: every later size comes from the bytes kept.
  std::filesystem::remove(dir / "sprites" / "red.svg");
  s->size = {0.6f, 0.3f};  // 60 px still fits the 64 step
  Frame();
  EXPECT_EQ(render->spriteRasterisations(), 1u);
  s->transform()->SetLocalScale({4, 4, 1});  // 240 px: a bigger picture
  Frame();
  EXPECT_EQ(render->spriteRasterisations(), 2u);
  s->transform()->SetLocalScale({1, 1, 1});  // back to the cached small one
  Frame();
  EXPECT_EQ(render->spriteRasterisations(), 2u);
  EXPECT_EQ(Draw2D::SpriteNativeSize("sprites/red"), Vector2(64, 32));

  // The ladder: never below what is asked, at most about 1.5 times above it.
  for (float want : {1.0f, 8.0f, 9.0f, 50.0f, 64.0f, 65.0f, 700.0f, 2048.0f}) {
    int got = SpriteLibrary::RasterSize(want);
    EXPECT_GE(static_cast<float>(got), want);
    EXPECT_LE(static_cast<float>(got), std::max(8.0f, want * 1.5f));
  }
  EXPECT_EQ(SpriteLibrary::RasterSize(5000), SpriteLibrary::kMaxRaster);
}

TEST_F(RenderSystemTest, PngIsDrawnAsIs) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 200, 100, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir / "sprites" / "dot.png").c_str()), 0);
  SDL_FreeSurface(s);
  MakeCamera(Color::Black());
  MakeSprite("sprites/dot", {0, 0}, 1, 0, {2, 1});
  Frame();
  Shoot();
  EXPECT_TRUE(Near(At(Px(0), Py(0)), {0, 200, 100}));
  EXPECT_EQ(Draw2D::SpriteNativeSize("sprites/dot"), Vector2(4, 2));

  // Textures lost (a renderer gone) come back from the bytes, not the file.
  std::filesystem::remove(dir / "sprites" / "dot.png");
  SpriteLibrary::Get().ReleaseTextures();
  Frame();
  Shoot();
  EXPECT_TRUE(Near(At(Px(0), Py(0)), {0, 200, 100}));
}

TEST_F(RenderSystemTest, ARuntimePictureIsItsPixels) {
  // 2 x 1: a red pixel and a green one. Pixels are drawn as they are, and come
  // back from the kept pixels after the textures went; bytes that are no such
  // picture (a file, say) are refused, never read as some format.
  const Bytes rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  SpriteLibrary::Get().AddPicture("downloaded/two", rgba, 2, 1);
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0d", 12);
  SpriteLibrary::Get().AddPicture("downloaded/file", Bytes(png.begin(), png.end()), 2, 1);
  EXPECT_EQ(Log::Count("12 bytes are no 2 x 1 picture"), 1u);
  EXPECT_FALSE(SpriteLibrary::Get().Exists("downloaded/file"));
  EXPECT_EQ(Draw2D::SpriteNativeSize("downloaded/two"), Vector2(2, 1));
  MakeCamera(Color::Black());
  MakeSprite("downloaded/two", {0, 0}, 1, 0, {2, 1});
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first upload" : "after the textures went");
    Frame();
    Shoot();
    EXPECT_TRUE(Near(At(Px(-0.6f), Py(0)), {255, 0, 0}));
    EXPECT_TRUE(Near(At(Px(0.6f), Py(0)), {0, 255, 0}));
    SpriteLibrary::Get().ReleaseTextures();
  }
  SpriteLibrary::Get().RemovePicture("downloaded/two");
}

TEST_F(RenderSystemTest, MissingSpriteLogsOncePerPathAndShowsAsMagentaWhenMarked) {
  MakeCamera(Color::Black());
  MakeSprite("sprites/nowhere", {0, 0});
  MakeSprite("sprites/nowhere", {2, 0});
  render->SetMarkMissingSprites(true);
  Frame();
  Frame();
  EXPECT_EQ(Log::Count("sprites/nowhere"), 1u);
  EXPECT_EQ(Draw2D::SpriteNativeSize("sprites/nowhere"), Vector2(0, 0));
  Shoot();
  Rgb mark = At(Px(0), Py(0));
  EXPECT_GT(mark.r, 150);
  EXPECT_LT(mark.g, 30);
  EXPECT_GT(mark.b, 150);

  render->SetMarkMissingSprites(false);
  Frame();
  Shoot();
  EXPECT_TRUE(Near(At(Px(0), Py(0)), {0, 0, 0}));

  // A file that is there but is no picture is reported as such, once.
  { std::ofstream(dir / "sprites" / "broken.svg") << "not a picture"; }
  { std::ofstream(dir / "sprites" / "broken2.png") << "not a picture"; }
  MakeSprite("sprites/broken", {0, 0});
  MakeSprite("sprites/broken2", {0, 0});
  Frame();
  Frame();
  EXPECT_EQ(Log::Count("\"sprites/broken\" cannot be read"), 1u);
  EXPECT_EQ(Log::Count("\"sprites/broken2\" cannot be read"), 1u);
}

TEST_F(RenderSystemTest, HeadlessNeverOpensAWindowAndScreenshotsDrawOffscreen) {
  MakeCamera(Color(1, 0, 0));
  engine->renderEnabled = false;  // as a headless run starts
  engine->RunFrames(3);
  EXPECT_FALSE(render->display().isOpen()) << "nothing drawn until asked";

  Screen::SetSize(320, 200);
  Shoot();
  EXPECT_FALSE(render->display().windowed());
  EXPECT_EQ(shot->w, 320);
  EXPECT_EQ(shot->h, 200);
  EXPECT_TRUE(Near(At(10, 10), {255, 0, 0}));

  // The offscreen picture follows the screen's size.
  Screen::SetSize(200, 100);
  engine->renderEnabled = true;
  Frame();
  Shoot();
  EXPECT_EQ(shot->w, 200);
  EXPECT_EQ(shot->h, 100);

  EXPECT_FALSE(render->Screenshot((dir / "no" / "such" / "folder" / "x.png").string()));
  EXPECT_TRUE(Log::Contains("screenshot"));
}

TEST_F(RenderSystemTest, PngScreenshotHoldsExactlyThePixelsOfTheRawOne) {
  // Edges, translucency and a gradient of overlaps: every filter byte wraps somewhere.
  WriteSvg("flag", "#ff2000", "#20a0ff", 64, 64);
  MakeCamera(Color::Hex(0x123456));
  MakeSprite("sprites/flag", {0, 0}, 1, 0, {3.3f, 2.1f});
  MakeSprite("sprites/flag", {1.2f, 0.7f}, 1, 1, {1.7f, 1.7f})->color = Color(1, 1, 1, 0.45f);
  Screen::SetSize(333, 201);  // an odd width: rows that end mid-run
  Frame();
  const std::string png = (dir / "shot.png").string(), pam = (dir / "shot.pam").string();
  ASSERT_TRUE(render->Screenshot(png));
  ASSERT_TRUE(render->Screenshot(pam));
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  std::ifstream in(pam, std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), {});
  const size_t body = raw.find("ENDHDR\n");
  ASSERT_NE(body, std::string::npos);
  ASSERT_EQ(raw.size() - body - 7, size_t{333} * 201 * 4);
  ASSERT_EQ(rgba->w, 333);
  ASSERT_EQ(rgba->h, 201);
  for (int y = 0; y < rgba->h; ++y)
    ASSERT_EQ(std::memcmp(static_cast<const char*>(rgba->pixels) + y * rgba->pitch, raw.data() + body + 7 + y * 333 * 4,
                          333 * 4),
              0)
        << "row " << y;
  SDL_FreeSurface(rgba);
}

TEST_F(RenderSystemTest, ScreenshotShowsTheLastFrameDrawnOrDrawsTheCurrentOne) {
  auto* cam = MakeCamera(Color(1, 0, 0));
  Frame();
  cam->backgroundColor = Color(0, 0, 1);
  Shoot();  // same frame: the picture drawn, not the changed colour
  EXPECT_TRUE(Near(At(10, 10), {255, 0, 0}));
  engine->renderEnabled = false;
  Frame();
  Shoot();  // a frame went by undrawn: draw what is there now
  EXPECT_TRUE(Near(At(10, 10), {0, 0, 255}));
}

TEST_F(RenderSystemTest, OverlaysRunInOrderAndMayComeAndGoWhileRunning) {
  MakeCamera();
  std::vector<std::string> order;
  int second = 0;
  render->AddOverlay(10, [&] { order.push_back("host"); });
  render->AddOverlay(0, [&] {
    order.push_back("ui");
    if (second == 0) second = render->AddOverlay(5, [&] { order.push_back("late"); });
  });
  int leaky = render->AddOverlay(0, [&] {
    order.push_back("leaky");
    Draw2D::PushClip({0, 0, 10, 10});  // never popped
  });
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"ui", "leaky", "host"}));
  EXPECT_EQ(Log::Count("clip"), 1u);
  order.clear();
  render->RemoveOverlay(leaky);
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"ui", "late", "host"}));
  EXPECT_FALSE(Draw2D::drawing()) << "drawing happens only inside overlays";
  Draw2D::FillRect({0, 0, 10, 10}, Color::White());  // outside a frame: ignored, no crash
}

}  // namespace

namespace {

TEST_F(RenderSystemTest, ParticlesDrawInOneBatchSortedByTheirEmitter) {
  WriteSvg("blue", "#0000ff");
  MakeCamera(Color::Black());
  MakeSprite("sprites/blue", {0, 0}, SortingLayers::Default, 0, {3, 3});
  ParticleSettings settings;
  settings.playOnEnable = false;
  settings.size = {0.5f, 0.5f};
  settings.speed = {0, 0};
  settings.color = Color(1, 0, 0);
  settings.maxParticles = 500;
  settings.sortingLayer = SortingLayers::Effects;  // over the units
  auto* go = GameObject::Create("sparks");
  go->transform()->SetPosition({0, 0});
  auto* emitter = go->AddComponent<ParticleEmitter>(settings);
  emitter->Emit(200);
  auto* far = GameObject::Create("far")->AddComponent<ParticleEmitter>(settings);
  far->transform()->SetPosition({30, 0});
  far->Emit(10);
  ASSERT_EQ(emitter->particleCount(), 200);

  Frame();
  Shoot();
  EXPECT_TRUE(Near(At(Px(0), Py(0)), {255, 0, 0})) << "a round dot over the sprite";
  EXPECT_TRUE(Near(At(Px(0.24f), Py(0.24f)), {0, 0, 255})) << "the dot is round, its corner shows the sprite";
  EXPECT_EQ(render->stats().spritesDrawn, 201);
  EXPECT_EQ(render->stats().culled, 10);
  EXPECT_EQ(render->stats().drawCalls, 1) << "sprite and dots on one atlas page";
}

}  // namespace

namespace {

struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

class TextPlacementTest : public render_test::RenderTest {
 protected:
  // Bounding box of the bright pixels inside [x0, x1) x [y0, y1).
  Box Bright(int x0, int y0, int x1, int y1) const {
    Box b;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (At(x, y).r > 128) {
          b.x0 = std::min(b.x0, x);
          b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x);
          b.y1 = std::max(b.y1, y);
        }
    return b;
  }
};

TEST_F(TextPlacementTest, ScreenTextAlignsInsideItsRectAndWrapsAtItsWidth) {
  MakeCamera(Color::Black());
  struct Case {
    HAlign h;
    VAlign v;
  };
  const PixelRect rect{100, 100, 400, 200};
  for (Case c : {Case{HAlign::Left, VAlign::Top}, Case{HAlign::Center, VAlign::Middle}, Case{HAlign::Right, VAlign::Bottom}}) {
    SCOPED_TRACE(testing::Message() << "align " << static_cast<int>(c.h) << ", " << static_cast<int>(c.v));
    int id = render->AddOverlay(0, [&] { Draw2D::DrawText("开始 Start", rect, TextStyle{32, Color::White(), c.h, c.v}); });
    Frame();
    Shoot();
    render->RemoveOverlay(id);
    Box b = Bright(0, 0, 640, 400);
    ASSERT_GE(b.x1, 0) << "no text drawn";
    const int slack = 12;  // glyph bearings and the font's ascent
    const float cx = (b.x0 + b.x1) / 2.0f, cy = (b.y0 + b.y1) / 2.0f;
    switch (c.h) {
      case HAlign::Left: EXPECT_NEAR(b.x0, rect.x, slack); break;
      case HAlign::Center: EXPECT_NEAR(cx, rect.center().x, slack); break;
      case HAlign::Right: EXPECT_NEAR(b.x1, rect.xMax(), slack); break;
    }
    switch (c.v) {
      case VAlign::Top: EXPECT_NEAR(b.y0, rect.y, slack); break;
      case VAlign::Middle: EXPECT_NEAR(cy, rect.center().y, slack); break;
      case VAlign::Bottom: EXPECT_NEAR(b.y1, rect.yMax(), slack); break;
    }
  }

  // Wrapped: inside the width, several lines; unwrapped: one line past it.
  const PixelRect narrow{700, 100, 150, 300};
  TextStyle style{24, Color::White()};
  int id = render->AddOverlay(0, [&] { Draw2D::DrawText("每日签到 Daily sign-in reward", narrow, style); });
  Frame();
  Shoot();
  Box wrapped = Bright(640, 0, 1280, 720);
  EXPECT_LE(wrapped.x1, narrow.xMax());
  EXPECT_GT(wrapped.y1 - wrapped.y0, 60);
  style.wrap = false;
  Frame();
  Shoot();
  Box single = Bright(640, 0, 1280, 720);
  EXPECT_GT(single.x1, narrow.xMax());
  EXPECT_LT(single.y1 - single.y0, 40);
  render->RemoveOverlay(id);
}

TEST_F(TextPlacementTest, WorldTextSitsAroundItsAnchor) {
  MakeCamera(Color::Black());
  auto* mesh = GameObject::Create("label")->AddComponent<TextMesh>();
  mesh->text = "击杀 Kill";
  mesh->fontSize = 30;
  mesh->characterSize = 0.1f;  // 30 px on this camera
  mesh->transform()->SetPosition({0, 0});
  struct Case {
    TextAnchor anchor;
    int dx, dy;  // where the text lies from the anchor point: -1 before, 0 around, 1 after (window axes)
  };
  for (Case c : {Case{TextAnchor::UpperLeft, 1, 1}, Case{TextAnchor::MiddleCenter, 0, 0},
                 Case{TextAnchor::LowerRight, -1, -1}}) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    mesh->anchor = c.anchor;
    Frame();
    Shoot();
    Box b = Bright(0, 0, 1280, 720);
    ASSERT_GE(b.x1, 0);
    const float cx = (b.x0 + b.x1) / 2.0f - 640, cy = (b.y0 + b.y1) / 2.0f - 360;
    auto side = [](float d) { return d > 15 ? 1 : d < -15 ? -1 : 0; };
    EXPECT_EQ(side(cx), c.dx) << cx;
    EXPECT_EQ(side(cy), c.dy) << cy;
    EXPECT_LT(b.y1 - b.y0, 40) << "one line about 30 px high";
  }
}

}  // namespace
