#pragma once
// The orthographic 2D camera. It looks down -z at its transform's x and y;
// rotation and scale of the camera object are ignored.
//
// Screen points here are pixels with (0, 0) at the bottom-left corner and y
// growing upwards, like the world's y, so a point keeps its direction from
// screen to world (Draw2D uses window pixels with y down; flip with
// Screen::height() - y).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5;  // half the visible height, in world units
  Color backgroundColor = Color::Hex(0x314D79);

  // Screen width / height.
  float aspect() const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;
  // Half the visible width and height in world units.
  Vector2 halfExtents() const;

  // z of the result is the point's distance in front of the camera (world z - camera z).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // z of the input is that distance; the result's z is camera z + input z.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  // The first enabled camera on an active object tagged "MainCamera", else the
  // first enabled camera, else none. Creation order decides "first".
  static Camera* main();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  unsigned long long sequence_;
};

}  // namespace platform
