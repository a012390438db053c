/*
 * Works out window-space corners, texture coordinates and a tint for each thing drawn and hands
 * them to the batcher. BeginFrame comes first, since it stores the renderer, window size, stats
 * and frame number that the drawing calls read; EndFrame ends the batcher, adds its draw count to
 * the stats and lets the text cache evict. Screen-space calls obey a stack of clip rectangles,
 * while world calls map points through the view given to SetView and cull against the window.
 * Sprite pictures come from the shared sprite library, whose atlas also holds the white block used
 * for plain shapes; text pictures come from the painter's own cache.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/ParticleEmitter.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/core/Transform.h"
#include "platform/render/FillGeometry.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextMesh.h"

namespace platform {
namespace {
// Not owned: the destructor clears it, so it does not outlive the painter it points to.
Painter* gActive = nullptr;
constexpr Color kMissing{1, 0, 1, 0.7f};

HAlign ToHAlign(TextAlignment a) {
  switch (a) {
    case TextAlignment::Left: return HAlign::Left;
    case TextAlignment::Center: return HAlign::Center;
    case TextAlignment::Right: return HAlign::Right;
  }
  // Reached only by a value outside the enum, which is then treated as left-aligned.
  return HAlign::Left;
}
}  // namespace

Painter::~Painter() {
  if (gActive == this) gActive = nullptr;
}

AtlasRegion Painter::Plain() {
  // No atlas (a renderer without textures to spare): untextured triangles.
  return SpriteLibrary::Get().atlas().White(renderer_).value_or(AtlasRegion{});
}

AtlasRegion Painter::Dot() {
  // dotTried_ remembers a failed attempt too, so a full atlas does not cost a new surface per
  // particle. Without a renderer the flag stays unset, and a later call can still build the dot.
  if (dot_ || dotTried_ || !renderer_) return dot_.value_or(Plain());
  dotTried_ = true;
  // A white disc with a soft rim, for particles without a sprite.
  constexpr int kSide = 32;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return Plain();
  for (int y = 0; y < kSide; ++y) {
    // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond its 32 pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kSide; ++x) {
      // Pixel centres mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so the disc
      // is symmetric.
      float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // (1 - d) * 16 is the distance to the rim in pixels, so alpha fades over the outermost pixel
      // only. At x = 0, y = 15, d is about 0.969 and the alpha about 0.49, stored as 125.
      float a = std::clamp((1 - d) * kSide * 0.5f, 0.0f, 1.0f);
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(std::lround(a * 255)));
    }
  }
  dot_ = SpriteLibrary::Get().atlas().Add(renderer_, s);
  SDL_FreeSurface(s);
  return dot_.value_or(Plain());
}

Painter* Painter::Active() { return gActive; }

void Painter::SetActive(bool on) {
  if (on)
    gActive = this;
  else if (gActive == this)
    gActive = nullptr;
}

int Painter::TextRasterSize(float pixels) {
  // Exact sizes while small (each pixel shows); steps of 1/8 above, so a text
  // that pops or zooms renders a handful of pictures, not one a frame.
  if (pixels <= 16) return std::max(1, static_cast<int>(std::ceil(pixels)));
  // Climbs 16, 18, 21, 24, 27 and so on until the wanted size is covered: 17 gives 18 and 20 gives
  // 21. Rounding up means the picture is scaled down when drawn, not up, below the font's largest
  // size.
  int s = 16;
  while (static_cast<float>(s) < pixels && s < FontLibrary::kMaxSize) s = static_cast<int>(std::ceil(s * 1.125f));
  return std::min(s, FontLibrary::kMaxSize);
}

void Painter::BeginFrame(SDL_Renderer* renderer, int width, int height, RenderStats* stats, long frame) {
  renderer_ = renderer;
  stats_ = stats;
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  frame_ = frame;
  // Clips left open by an earlier frame must not narrow this one.
  clips_.clear();
  batcher_.Begin(renderer);
  batcher_.ResetCounters();
  Plain();  // the white block goes first on the first page
}

void Painter::EndFrame() {
  // End comes before the counter is read, so whatever it still sends is counted in this frame.
  batcher_.End();
  if (stats_) stats_->drawCalls += batcher_.drawCalls();
  batcher_.ResetCounters();
  texts_.Evict(frame_);
}

// Drops everything that refers to the renderer's textures. The dot is a region of the sprite
// atlas, so it has to go with it; clearing dotTried_ lets it be built again on the next renderer.
void Painter::ReleaseTextures() {
  dot_.reset();
  dotTried_ = false;
  texts_.Clear();
  SpriteLibrary::Get().ReleaseTextures();
}

// ---- screen space ----------------------------------------------------------

void Painter::RectCorners(const PixelRect& r, float rotationDeg, Vector2 pivot, Vector2 (&out)[4]) {
  // Top-left, top-right, bottom-right, bottom-left: the texture coordinates built by the callers
  // follow the same order.
  out[0] = {r.x, r.y};
  out[1] = {r.x + r.width, r.y};
  out[2] = {r.x + r.width, r.y + r.height};
  out[3] = {r.x, r.y + r.height};
  if (rotationDeg == 0) return;
  // Counter-clockwise on screen: with y down that is a negative angle.
  const float a = rotationDeg * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  // The pivot is a fraction of the rectangle measured from its top-left corner, so {0.5, 0.5}
  // turns it about its centre.
  const Vector2 p{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
  for (Vector2& v : out) {
    Vector2 d = v - p;
    // At 90 degrees c is 0 and s is 1, so an offset of (1, 0) becomes (0, -1): what pointed right
    // now points up.
    v = {p.x + d.x * c + d.y * s, p.y - d.x * s + d.y * c};
  }
}

void Painter::FillRect(const PixelRect& rect, Color color) {
  // The clip check matters here: an empty clip is not passed on to the batcher, which keeps its
  // previous one, so draws have to be dropped before they reach it.
  if (!renderer_ || ClippedAway() || rect.width <= 0 || rect.height <= 0) return;
  Vector2 corners[4];
  RectCorners(rect, 0, {}, corners);
  const AtlasRegion white = Plain();
  // All four corners sample one point of the white block, so neighbouring pictures in the atlas
  // cannot bleed in.
  const Vector2 uv[4] = {white.uv0, white.uv0, white.uv0, white.uv0};
  batcher_.Quad(white.texture, corners, uv, Batcher::ToSdl(color));
}

// The corners alone decide where the quad lands; drawnW and drawnH, in window pixels, only choose
// how large a picture the library supplies.
void Painter::TexturedQuad(std::string_view path, const Vector2 (&corners)[4], float drawnW, float drawnH,
                           Color color, bool flipX, bool flipY) {
  AtlasRegion where = Plain();  // an empty path is a plain shape
  if (!path.empty()) {
    SpriteLibrary::Picture pic = SpriteLibrary::Get().Get(renderer_, path, drawnW, drawnH);
    if (pic.texture) {
      where = {pic.texture, pic.uv0, pic.uv1};
    } else {
      // Unmarked missing sprites draw nothing and are not counted.
      if (!markMissing_) return;
      // The region is still the white block, so the tint shows as a solid box.
      color = kMissing;
    }
  }
  // A flip swaps texture coordinates and leaves the corners alone, so it works the same under
  // rotation.
  const float u0 = flipX ? where.uv1.x : where.uv0.x, u1 = flipX ? where.uv0.x : where.uv1.x;
  const float v0 = flipY ? where.uv1.y : where.uv0.y, v1 = flipY ? where.uv0.y : where.uv1.y;
  const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  batcher_.Quad(where.texture, corners, uv, Batcher::ToSdl(color));
  if (stats_) ++stats_->spritesDrawn;
}

void Painter::Sprite(std::string_view path, const PixelRect& rect, Color color, float rotationDeg, Vector2 pivot,
                     bool flipX, bool flipY) {
  // Only a zero side is turned away. A negative width or height puts the corners on the other side
  // and so mirrors the picture; the library uses the absolute size.
  if (!renderer_ || ClippedAway() || rect.width == 0 || rect.height == 0) return;
  Vector2 corners[4];
  RectCorners(rect, rotationDeg, pivot, corners);
  TexturedQuad(path, corners, rect.width, rect.height, color, flipX, flipY);
}

void Painter::SpriteFilled(std::string_view path, const PixelRect& rect, Color color, FillMethod method,
                           int origin, float amount, bool clockwise) {
  if (!renderer_ || ClippedAway() || rect.width <= 0 || rect.height <= 0) return;
  FillPolygon poly = ComputeFill(method, origin, amount, clockwise);
  // Fewer than three points enclose no area, so there is nothing to fill.
  if (poly.count < 3) return;
  AtlasRegion where = Plain();
  if (!path.empty()) {
    SpriteLibrary::Picture pic = SpriteLibrary::Get().Get(renderer_, path, rect.width, rect.height);
    if (pic.texture) {
      where = {pic.texture, pic.uv0, pic.uv1};
    } else {
      if (!markMissing_) return;
      color = kMissing;
    }
  }
  // Room for eight points, which poly.count must not exceed.
  Vector2 pos[8], uv[8];
  const Vector2 span = where.uv1 - where.uv0;
  for (int i = 0; i < poly.count; ++i) {
    // The same fraction places the point and picks its texture coordinate, so the sprite is cut
    // rather than squeezed. In a rectangle 200 wide, 0.25 lands 50 pixels in and a quarter of the
    // way across the picture.
    const Vector2 f = poly.points[i];
    pos[i] = {rect.x + f.x * rect.width, rect.y + f.y * rect.height};
    uv[i] = {where.uv0.x + f.x * span.x, where.uv0.y + f.y * span.y};
  }
  batcher_.Fan(where.texture, pos, uv, poly.count, Batcher::ToSdl(color));
  if (stats_) ++stats_->spritesDrawn;
}

void Painter::Text(std::string_view text, const PixelRect& rect, const TextStyle& style, float rotationDeg,
                   Vector2 pivot) {
  if (!renderer_ || ClippedAway() || text.empty() || style.fontSize <= 0 || style.color.a <= 0) return;
  // Wrap only when the text does not fit, so a label whose box changes size
  // keeps its picture.
  float wrap = 0;
  if (style.wrap && rect.width > 0 &&
      TextLayout::Measure(text, style.fontSize, 0, style.lineSpacing).x > rect.width)
    wrap = std::floor(rect.width);  // whole pixels: a box growing by fractions keeps its picture longer
  TextCache::Outline outline;
  Color tint = style.color;
  if (style.outlinePx > 0) {
    // Drawn in its own colours; the text's alpha fades the whole picture.
    auto rgb = [](Color c) {
      // Clamped before scaling so that each channel fits its 8 bits: (1, 0.5, 0) packs to
      // 0xFF8000. Alpha is left out of the packed value.
      auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
    };
    outline = {style.outlinePx, style.outlineDropPx, rgb(style.color), rgb(style.outlineColor)};
    // White leaves the picture's baked colours unchanged. Without an outline the text colour is
    // the tint instead and is not passed to the cache, so recolouring needs no new picture.
    tint = Color{1, 1, 1, style.color.a};
  }
  const TextCache::Entry* e =
      texts_.Get(renderer_, text, style.fontSize, wrap, style.hAlign, style.lineSpacing, frame_, outline);
  if (!e) return;
  const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
  // Placed by the glyphs' own box; the outline round it spills over the rect.
  const float pad = static_cast<float>(e->pad);
  // A picture 100 by 40 with pad 3 and padBelow 2 has an inner box of 94 by 32, and that box is
  // what gets aligned.
  const float innerW = w - 2 * pad, innerH = h - 2 * pad - static_cast<float>(e->padBelow);
  float x = rect.x, y = rect.y;
  // Text wider than the rectangle gives a negative offset and sticks out equally on both sides.
  if (style.hAlign == HAlign::Center) x += (rect.width - innerW) * 0.5f;
  if (style.hAlign == HAlign::Right) x += rect.width - innerW;
  if (style.vAlign == VAlign::Middle) y += (rect.height - innerH) * 0.5f;
  if (style.vAlign == VAlign::Bottom) y += rect.height - innerH;
  // Steps back from the inner box to the picture's own corner, since the quad below covers the
  // whole picture, outline included.
  x -= pad;
  y -= pad;
  if (rotationDeg == 0) {
    // Whole pixels keep glyphs crisp.
    x = std::round(x);
    y = std::round(y);
  }
  Vector2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  if (rotationDeg != 0) {
    const float a = rotationDeg * kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    // The pivot belongs to the rectangle, not the picture, so a text turns together with its box.
    const Vector2 p{rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
    for (Vector2& v : corners) {
      Vector2 d = v - p;
      v = {p.x + d.x * c + d.y * s, p.y - d.x * s + d.y * c};
    }
  }
  static constexpr Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  batcher_.Quad(e->texture, corners, kUv, Batcher::ToSdl(tint));
  if (stats_) ++stats_->textsDrawn;
}

void Painter::PushClip(const PixelRect& rect) {
  // Rounded outwards, so a pixel partly covered by the rectangle stays visible.
  int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
  int x1 = static_cast<int>(std::ceil(rect.xMax())), y1 = static_cast<int>(std::ceil(rect.yMax()));
  // Cut down to the parent clip, so a nested clip can only shrink the visible area and the top
  // entry alone describes it.
  if (!clips_.empty()) {
    const SDL_Rect& o = clips_.back();
    x0 = std::max(x0, o.x);
    y0 = std::max(y0, o.y);
    x1 = std::min(x1, o.x + o.w);
    y1 = std::min(y1, o.y + o.h);
  }
  // Clips that do not meet end up with size 0 rather than a negative one: 120..150 inside 0..100
  // gives x0 = 120, x1 = 100 and width 0. The entry is pushed all the same, so each PushClip still
  // pairs with one PopClip.
  clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  if (!ClippedAway()) batcher_.SetClip(&clips_.back());
}

void Painter::PopClip() {
  // A pop with nothing open is ignored.
  if (clips_.empty()) return;
  clips_.pop_back();
  if (clips_.empty())
    batcher_.SetClip(nullptr);
  else if (!ClippedAway())
    batcher_.SetClip(&clips_.back());
}

void Painter::ClearClips() {
  clips_.clear();
  batcher_.SetClip(nullptr);
}

// ---- world -------------------------------------------------------------------

bool Painter::OnScreen(const Vector2 (&c)[4]) const {
  // Tests the box around the corners, so a rotated quad near a window corner may be kept although
  // it shows nothing, but a visible one is not culled. Merely touching the edge counts as outside.
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return x1 > 0 && y1 > 0 && x0 < width_ && y0 < height_;
}

bool Painter::WorldSprite(const SpriteRenderer& s) {
  // True although nothing is drawn: the caller counts false as culled, and an empty or transparent
  // sprite is not off-screen.
  if (!renderer_ || s.sprite.empty() || s.color.a <= 0) return true;
  const Affine2 m = s.transform()->LocalToWorld();
  // Local space has y up and the pivot is measured from the bottom-left: a size of 2 with pivot
  // 0.5 spans -1 to 1.
  const float x0 = -s.pivot.x * s.size.x, x1 = (1 - s.pivot.x) * s.size.x;
  const float y0 = -s.pivot.y * s.size.y, y1 = (1 - s.pivot.y) * s.size.y;
  // Starts with the upper edge, y1, because ToWindow turns y over; the corners then match the
  // order TexturedQuad expects.
  Vector2 corners[4] = {view_.ToWindow(m.Apply({x0, y1})), view_.ToWindow(m.Apply({x1, y1})),
                        view_.ToWindow(m.Apply({x1, y0})), view_.ToWindow(m.Apply({x0, y0}))};
  if (!OnScreen(corners)) return false;
  // Lengths after the transform's scale, in pixels: a width of 2 at scale 1.5 and 100 pixels per
  // unit asks for a picture covering 300.
  const float drawnW = m.ApplyVector({s.size.x, 0}).Magnitude() * view_.ppu;
  const float drawnH = m.ApplyVector({0, s.size.y}).Magnitude() * view_.ppu;
  TexturedQuad(s.sprite, corners, drawnW, drawnH, s.color, s.flipX, s.flipY);
  return true;
}

bool Painter::WorldQuad(std::string_view path, Vector2 center, Vector2 size, float rotationDeg, Color color) {
  if (!renderer_ || color.a <= 0) return true;
  const Vector2 h = size * 0.5f;
  const float a = rotationDeg * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  // Turns counter-clockwise with world y up, then converts to the window.
  auto at = [&](float x, float y) { return view_.ToWindow({center.x + x * c - y * s, center.y + x * s + y * c}); };
  Vector2 corners[4] = {at(-h.x, h.y), at(h.x, h.y), at(h.x, -h.y), at(-h.x, -h.y)};
  if (!OnScreen(corners)) return false;
  if (path.empty()) {
    const AtlasRegion dot = Dot();
    const Vector2 uv[4] = {dot.uv0, {dot.uv1.x, dot.uv0.y}, dot.uv1, {dot.uv0.x, dot.uv1.y}};
    batcher_.Quad(dot.texture, corners, uv, Batcher::ToSdl(color));
    if (stats_) ++stats_->spritesDrawn;
    return true;
  }
  TexturedQuad(path, corners, std::fabs(size.x) * view_.ppu, std::fabs(size.y) * view_.ppu, color, false, false);
  return true;
}

int Painter::WorldParticles(const ParticleEmitter& emitter) {
  const std::vector<Particle>& live = emitter.particles();
  if (!renderer_ || live.empty()) return 0;
  const std::string& sprite = emitter.settings().sprite;
  // Particles keep their sprite's shape: size is the width.
  float aspect = 1;
  if (!sprite.empty()) {
    // A 64 by 32 sprite gives 0.5. A missing sprite has native size 0 and keeps aspect 1, so its
    // particles stay square.
    Vector2 native = SpriteLibrary::Get().NativeSize(sprite);
    if (native.x > 0) aspect = native.y / native.x;
  }
  int culled = 0;
  for (const Particle& p : live)
    if (!WorldQuad(sprite, p.position, {p.size, p.size * aspect}, p.rotation, p.color)) ++culled;
  return culled;
}

bool Painter::WorldText(const TextMesh& t) {
  if (!renderer_ || t.text.empty() || t.color.a <= 0 || t.fontSize <= 0) return true;
  const Affine2 m = t.transform()->LocalToWorld();
  // A fontSize of 40 with characterSize 1 is 4 world units high.
  const float em = static_cast<float>(t.fontSize) * t.characterSize / 10;  // world units before scale
  // Uses the transform's vertical scale only; horizontal stretching does not change the raster
  // size.
  const float onScreen = em * m.ApplyVector({0, 1}).Magnitude() * view_.ppu;
  if (onScreen < 1) return true;  // smaller than a pixel: nothing to see
  const int raster = TextRasterSize(onScreen);
  // Cull on the measured size first, so texts out of sight are never rendered.
  const Vector2 size = TextLayout::Measure(t.text, raster, 0, t.lineSpacing);
  if (size.x <= 0 || size.y <= 0) return true;
  // Cancels the raster size out again, so stepping to another picture size barely changes the
  // text's size in the world. With em 0.4 and raster 16, a pixel is 0.025 units and 80 pixels are
  // 2 units.
  const float unit = em / static_cast<float>(raster);  // local units per picture pixel
  const float w = size.x * unit, h = size.y * unit;
  // Relies on the anchor values running row by row from the top-left: 5 gives row 1, column 2, the
  // middle right.
  const int col = static_cast<int>(t.anchor) % 3, row = static_cast<int>(t.anchor) / 3;
  const float left = col == 0 ? 0 : col == 1 ? -w * 0.5f : -w;
  // With y up, a top anchor hangs the text below the origin, a middle one centres it and a bottom
  // one stands it on the origin.
  const float top = row == 0 ? 0 : row == 1 ? h * 0.5f : h;
  Vector2 corners[4] = {view_.ToWindow(m.Apply({left, top})), view_.ToWindow(m.Apply({left + w, top})),
                        view_.ToWindow(m.Apply({left + w, top - h})), view_.ToWindow(m.Apply({left, top - h}))};
  if (!OnScreen(corners)) return false;
  const TextCache::Entry* e = texts_.Get(renderer_, t.text, raster, 0, ToHAlign(t.alignment), t.lineSpacing, frame_);
  // No picture is a failure to render, not a text off-screen, so it is not reported as culled.
  if (!e) return true;
  static constexpr Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  batcher_.Quad(e->texture, corners, kUv, Batcher::ToSdl(t.color));
  if (stats_) ++stats_->textsDrawn;
  return true;
}

}  // namespace platform
