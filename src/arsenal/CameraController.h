#pragma once
// Pans the battle camera sideways when the player drags during a battle:
// dragging left shows more to the right, one world unit per 100 pixels at the
// default scale. The camera glides towards where the drag wants it, and the
// view never goes past the left or right limit. A press that starts on the
// interface (a HUD button, a throw, the boost panel, a screen over the battle)
// is no drag of the camera. When the lanes are given, the view also never
// pans so far that any of them leaves it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class CameraController : public platform::Component {
 public:
  float limitLeft = -6;
  float limitRight = 1000;
  float moveSpeed = 2;      // share of the remaining distance per physics step length
  float distanceScale = 1;  // world units per 100 pixels of drag
  float beginX = 0;         // pointer x when the drag began
  float beginCamreaPosX = 0;
  bool isDragging = false;
  platform::Vector3 target{-1, 0, 0};  // where the camera is heading
  bool allowWorking = false;
  // The stretch of world x that must stay in view whatever the drag (the lanes
  // the enemies walk down); ignored while keepLeft > keepRight.
  float keepLeft = 1;
  float keepRight = 0;

  // Half the visible width of the main camera.
  static float CameraHalfWidth();
  // x kept inside the limits for the current view. The lower bound is tested
  // first, so a view wider than the limits sits on the lower bound for x below
  // it and on the upper bound for everything else.
  float ClampX(float x) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Routine StartCo();
};

}  // namespace game
