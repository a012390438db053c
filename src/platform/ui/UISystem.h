#pragma once
// The user interface in the frame: in the first phase (after input) it sizes
// every canvas for the screen, places the elements and runs the pointer's
// events; when a frame is drawn it paints every canvas over the world through
// the renderer's overlay, bottom canvas first, each in hierarchy order.
//
// Add it after the InputSystem (and after the input script runner, when one
// plays), so that it sees this frame's presses.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"

namespace platform {

class RenderSystem;

class UISystem : public System {
 public:
  UISystem();
  ~UISystem() override;

  EventSystem& eventSystem() { return *events_; }

  void BeginFrame() override;

  // Sizes every canvas for the screen and places every element.
  static void Layout();
  // Whole-canvas layout passes so far, one per canvas laid out (a frame in which
  // elements only moved re-places just those and counts none).
  static std::uint64_t layoutPasses();
  // Paints every canvas; the renderer's overlay calls it.
  void Draw();

  // The overlay order the canvases draw at (the desktop host's layers go above).
  static constexpr int kOverlayOrder = 0;

 private:
  void Attach();

  std::unique_ptr<EventSystem> events_;
  RenderSystem* render_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace platform
