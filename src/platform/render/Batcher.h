#pragma once
// Collects triangles that share a texture and a clip rectangle and sends them
// to the renderer in one geometry call. The buffers keep their capacity, so a
// steady frame allocates nothing.
#include <SDL.h>

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Batcher {
 public:
  void Begin(SDL_Renderer* renderer);
  void End() { Flush(); }

  // A quad, corners in order around it (top-left, top-right, bottom-right,
  // bottom-left for an unturned one), in window pixels.
  void Quad(SDL_Texture* texture, const Vector2 (&pos)[4], const Vector2 (&uv)[4], SDL_Color color);
  // A fan around pos[0].
  void Fan(SDL_Texture* texture, const Vector2* pos, const Vector2* uv, int count, SDL_Color color);

  // Null: no clip.
  void SetClip(const SDL_Rect* clip);
  void Flush();

  int drawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }

  static SDL_Color ToSdl(Color c);

 private:
  void Use(SDL_Texture* texture, int vertices);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  bool clipOn_ = false;
  SDL_Rect clip_{};
  int drawCalls_ = 0;
};

}  // namespace platform
