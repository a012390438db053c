#pragma once
// Draws a frame: clears to the main camera's background colour, draws every
// active sprite, world text and particle emitter in (sortingLayer,
// sortingOrder, creation) order, culling what lies off-screen, then runs the
// overlays (the UI canvases, then the desktop host's layers) and presents.
// Without a camera the frame is black and only the overlays draw.
//
// Headless engines never open a window: the first frame drawn (engine's
// renderEnabled set, or a screenshot asked for) makes an offscreen software
// target of Screen's size. A windowed game calls Open() at start-up and sets
// the engine's renderEnabled.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Display.h"

namespace platform {

struct RenderStats {
  int drawCalls = 0;      // geometry batches sent to the renderer
  int spritesDrawn = 0;   // world sprites, particles and screen-space sprites
  int textsDrawn = 0;
  int culled = 0;         // world items skipped as off-screen
};

class RenderSystem : public System {
 public:
  explicit RenderSystem(DisplayOptions options = {});
  ~RenderSystem() override;

  // Opens the display now; false when it cannot be opened (see the log).
  bool Open();
  Display& display() { return *display_; }

  void Render() override;
  // Text pictures and sprite textures go; what the next frame draws is made
  // again from the bytes kept (sizes and files stay known).
  void OnLowMemory() override;

  // Overlays run after the world, lowest order first, ties in the order added.
  // Draw2D calls made inside them are drawn. Returns an id for RemoveOverlay.
  int AddOverlay(int order, std::function<void()> draw);
  void RemoveOverlay(int id);

  // Writes a PNG of the last frame drawn; draws one first when none has been
  // drawn yet or the window's picture is gone after presenting. False, with a
  // log line, when the file cannot be written.
  bool Screenshot(const std::string& path);

  const RenderStats& stats() const;     // of the last frame
  uint64_t textRenders() const;         // texts rasterised since start
  uint64_t spriteRasterisations() const;  // sprite pictures made since start

  // Missing sprites draw as magenta boxes (on in debug builds).
  void SetMarkMissingSprites(bool on);

  struct Impl;

 private:
  void DrawFrame();  // everything but presenting

  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Display> display_;
};

}  // namespace platform
