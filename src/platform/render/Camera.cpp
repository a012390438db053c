/*
 * Converts between world units and screen pixels for an orthographic view and picks the camera in
 * charge. Cameras add themselves to a shared list in Awake and leave it in OnDestroy or the
 * destructor; main scans that list on each call. The conversions rest on pixelsPerUnit and the
 * transform's position, so they undo each other while camera and screen stay unchanged.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {
// Cameras in creation order; a game has one or two, so a scan is the cheapest look-up.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
unsigned long long gNextSequence = 0;

void Unregister(Camera* c) { std::erase(Registry(), c); }
}  // namespace

Camera::Camera() : sequence_(++gNextSequence) {}

Camera::~Camera() { Unregister(this); }

void Camera::Awake() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) != r.end()) return;
  // Awake may run in another order than construction, so the number from the constructor decides
  // the place: 2 waking after 1 and 3 lands between them.
  auto at = std::upper_bound(r.begin(), r.end(), sequence_,
                             [](unsigned long long s, const Camera* c) { return s < c->sequence_; });
  r.insert(at, this);
}

void Camera::OnDestroy() { Unregister(this); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::pixelsPerUnit() const {
  // Size 5 on a screen 1000 pixels high gives 100 pixels per unit; the floor keeps zero or
  // negative sizes from dividing by zero or flipping the view.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return static_cast<float>(Screen::height()) / (2 * size);
}

Vector2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 c = transform()->position();
  float ppu = pixelsPerUnit();
  return {(world.x - c.x) * ppu + Screen::width() * 0.5f, (world.y - c.y) * ppu + Screen::height() * 0.5f,
          world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 c = transform()->position();
  float ppu = pixelsPerUnit();
  return {(screen.x - Screen::width() * 0.5f) / ppu + c.x, (screen.y - Screen::height() * 0.5f) / ppu + c.y,
          c.z + screen.z};
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Registry()) {
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace platform
