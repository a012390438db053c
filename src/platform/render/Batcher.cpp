/*
 * Gathers textured quads and fans into one shared vertex and index list and sends it to SDL when
 * the texture or clip changes, the list would outgrow its limit, or Flush is called. Pending
 * triangles all belong to texture_ and the clip now set, so Use and SetClip flush before changing
 * either, which also keeps the paint order. Begin must supply a renderer first; without one the
 * drawing calls return at once.
 */
#include "platform/render/Batcher.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr size_t kMaxVertices = 1 << 15;  // keeps one call's buffers modest
}

SDL_Color Batcher::ToSdl(Color c) {
  // Clamps before scaling, so 1.7 gives 255 rather than wrapping; 0.5 becomes 127.5 and rounds to
  // 128.
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void Batcher::Begin(SDL_Renderer* renderer) {
  renderer_ = renderer;
  texture_ = nullptr;
  vertices_.clear();
  indices_.clear();
  clipOn_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Batcher::Use(SDL_Texture* texture, int vertices) {
  if (texture != texture_ || vertices_.size() + static_cast<size_t>(vertices) > kMaxVertices) {
    Flush();
    texture_ = texture;
  }
}

void Batcher::Quad(SDL_Texture* texture, const Vector2 (&pos)[4], const Vector2 (&uv)[4], SDL_Color color) {
  if (!renderer_ || color.a == 0) return;
  Use(texture, 4);
  // Read after Use, since a flush there empties the list and indices restart at 0.
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i)
    vertices_.push_back(SDL_Vertex{{pos[i].x, pos[i].y}, color, {uv[i].x, uv[i].y}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Batcher::Fan(SDL_Texture* texture, const Vector2* pos, const Vector2* uv, int count, SDL_Color color) {
  if (!renderer_ || color.a == 0 || count < 3) return;
  Use(texture, count);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i)
    vertices_.push_back(SDL_Vertex{{pos[i].x, pos[i].y}, color, {uv[i].x, uv[i].y}});
  // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

void Batcher::SetClip(const SDL_Rect* clip) {
  if (!renderer_) return;
  bool on = clip != nullptr;
  if (on == clipOn_ && (!on || SDL_RectEquals(clip, &clip_))) return;
  Flush();
  clipOn_ = on;
  if (on) clip_ = *clip;
  SDL_RenderSetClipRect(renderer_, on ? &clip_ : nullptr);
}

void Batcher::Flush() {
  if (!renderer_ || indices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace platform
