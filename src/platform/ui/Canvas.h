#pragma once
// A screen canvas: the root of a user-interface tree drawn over the world.
// It sizes its own RectTransform to the screen divided by its scaler's factor
// and scales itself by that factor, centred on the screen, so that world
// positions below it are screen pixels (y up) and sizes below it are canvas
// units of the reference resolution.
//
// Canvases draw in ascending sortingOrder, ties in creation order; inside a
// canvas elements draw in hierarchy order (parents before children, siblings
// first to last), and the last drawn is the one the pointer hits first.
// A Canvas below another canvas is an ordinary part of its parent's tree.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class RectTransform;

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  // Screen pixels per canvas unit (from the CanvasScaler on this object, else 1).
  float scaleFactor() const;
  // True unless another Canvas sits above this one.
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  // Sizes and places the canvas for the current screen; the UI system calls it.
  void Layout();
  // The nearest root canvas at or above an object, or none.
  static Canvas* RootOf(const GameObject* go);
  // Enabled root canvases on active objects, in drawing order (bottom first).
  // The vector is reused: copy it to keep it past the next call.
  static const std::vector<Canvas*>& Ordered();
  // Counts canvases made, enabled, disabled or destroyed.
  static unsigned long long listRevision();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  unsigned long long sequence_ = 0;
};

}  // namespace platform
