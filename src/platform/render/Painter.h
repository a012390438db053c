#pragma once
// Turns drawing requests into batched triangles: screen-space rectangles,
// sprites, fills and texts for the overlays, and the world's sprites and texts
// through the camera's view. One painter belongs to the render system; while
// the overlays run it is the active one Draw2D talks to.
#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Batcher.h"
#include "platform/render/Draw2D.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureAtlas.h"

namespace platform {

class SpriteRenderer;
class TextMesh;
class ParticleEmitter;
struct RenderStats;

// How world points land in the window: camera centre, pixels per unit, size.
struct WorldView {
  float cx = 0, cy = 0, ppu = 1;
  float width = 0, height = 0;
  Vector2 ToWindow(Vector2 w) const { return {(w.x - cx) * ppu + width * 0.5f, height * 0.5f - (w.y - cy) * ppu}; }
};

class Painter {
 public:
  Painter() = default;
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void BeginFrame(SDL_Renderer* renderer, int width, int height, RenderStats* stats, long frame);
  void EndFrame();

  // Window pixels, y down.
  void FillRect(const PixelRect& rect, Color color);
  void Sprite(std::string_view path, const PixelRect& rect, Color color, float rotationDeg, Vector2 pivot,
              bool flipX, bool flipY);
  void SpriteFilled(std::string_view path, const PixelRect& rect, Color color, FillMethod method, int origin,
                    float amount, bool clockwise);
  void Text(std::string_view text, const PixelRect& rect, const TextStyle& style, float rotationDeg, Vector2 pivot);
  void PushClip(const PixelRect& rect);
  void PopClip();
  size_t clipDepth() const { return clips_.size(); }
  void ClearClips();

  // The world, through `view`. False when the item was off-screen.
  void SetView(const WorldView& view) { view_ = view; }
  bool WorldSprite(const SpriteRenderer& sprite);
  bool WorldText(const TextMesh& text);
  // A sprite quad given by its world centre, size, rotation and tint; an empty
  // path draws a soft round dot. False when off-screen.
  bool WorldQuad(std::string_view path, Vector2 center, Vector2 size, float rotationDeg, Color color);
  // Every live particle of the emitter; returns how many were off-screen.
  int WorldParticles(const ParticleEmitter& emitter);

  void SetMarkMissing(bool on) { markMissing_ = on; }
  void ReleaseTextures();
  TextCache& texts() { return texts_; }

  // The painter Draw2D draws with, or none outside the overlays.
  static Painter* Active();
  void SetActive(bool on);

  // Pixel size a world text is rasterised at for a wanted on-screen size.
  static int TextRasterSize(float pixels);

 private:
  // Corners clockwise from the top-left, in window pixels.
  void TexturedQuad(std::string_view path, const Vector2 (&corners)[4], float drawnW, float drawnH, Color color,
                    bool flipX, bool flipY);
  bool OnScreen(const Vector2 (&corners)[4]) const;
  bool ClippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }
  static void RectCorners(const PixelRect& rect, float rotationDeg, Vector2 pivot, Vector2 (&out)[4]);
  // Regions of the sprite atlas for plain fills and sprite-less particles.
  AtlasRegion Plain();
  AtlasRegion Dot();

  std::optional<AtlasRegion> dot_;
  bool dotTried_ = false;

  SDL_Renderer* renderer_ = nullptr;
  RenderStats* stats_ = nullptr;
  Batcher batcher_;
  TextCache texts_;
  WorldView view_;
  std::vector<SDL_Rect> clips_;
  float width_ = 0, height_ = 0;
  long frame_ = 0;
  bool markMissing_ = false;
};

}  // namespace platform
