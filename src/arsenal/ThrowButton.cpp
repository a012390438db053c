#include "arsenal/ThrowButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arsenal/Tutorial.h"
#include "audio/SoundManager.h"
#include "enemies/FloatingTextManager.h"
#include "localisation/LanguageManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace game {

using platform::Vector2;

bool PointerWorldPoint(Vector2& out) {
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return false;
  // The finger that drags this button, which need not be the first on the glass.
  out = Vector2(cam->ScreenToWorldPoint(platform::EventSystem::EventPointerPosition()));
  return true;
}

void ThrowButton::Start() {
  if (!btn) btn = GetComponent<platform::Button>();
  if (costTxt) costTxt->text = std::to_string(Cost());
}

// Disabling the button in mid-drag drops the marker, so an EndDrag that still arrives throws
// nothing.
void ThrowButton::OnDisable() { RemoveMarker(); }

void ThrowButton::RemoveMarker() {
  if (currentLocator) platform::Destroy(currentLocator.get());
  currentLocator.reset();
}

void ThrowButton::SayWhyNotReady() const {
  Vector2 pointer;
  if (!PointerWorldPoint(pointer)) return;
  std::string why;
  // Recharging is tested before fuel, so a button held back by both reports the wait. Seconds
  // round up: 2.1 reads 3, and 0.2 still reads 1.
  if (const float left = RechargeLeft(); left > 0) {
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
    why = Tr("冷却中，还需 ", "Recharging: ") + seconds + Tr(" 秒", " s");
  } else if (FuelLeft() < static_cast<float>(Cost())) {
    why = Tr("燃料不足!", "Not enough fuel!");
  } else {
    return;
  }
  // Above the button, clear of the thumb.
  FloatingTextManager::Show(why, kRefusalOffset, platform::Color::Yellow(), pointer, kWarningFontSize);
}

void ThrowButton::BeginDrag() {
  if (!btn) return;
  if (!btn->interactable()) {
    SayWhyNotReady();
    return;
  }
  Vector2 pointer;
  if (!PointerWorldPoint(pointer)) return;
  const Vector2 at = MarkerPoint(pointer);
  if (!currentLocator) {
    const platform::Template* marker = MarkerTemplate();
    if (!marker) return;
    currentLocator = platform::Instantiate(marker, {at.x, at.y, 0});
  }
  if (currentLocator) currentLocator->transform()->SetPosition({at.x, at.y, 0});
}

void ThrowButton::OnDrag() {
  // Any drag of a throw closes the first level's hint, even one the button refused.
  if (Tutorial* tutorial = Tutorial::Instance(); tutorial && tutorial->isWorking) tutorial->Close();
  if (!currentLocator) return;
  Vector2 pointer;
  if (PointerWorldPoint(pointer)) {
    const Vector2 at = MarkerPoint(pointer);
    currentLocator->transform()->SetPosition({at.x, at.y, 0});
  }
}

void ThrowButton::EndDrag() {
  if (!currentLocator) return;
  // A drag cut off by the app leaving the screen (a call, the home button)
  // throws nothing: the player never let go.
  if (!platform::Input::hasFocus()) {
    RemoveMarker();
    return;
  }
  const Vector2 marker = currentLocator->transform()->position();
  if (marker.y > limitY) {
    Throw(marker);
    SoundManager::PlaySfx(throwSound);
  } else {
    Vector2 pointer;
    if (!PointerWorldPoint(pointer)) pointer = marker;
    // Over the field just above the wall, where it reads against the grass
    // rather than the grey stone, and large.
    pointer.y = std::max(pointer.y, limitY + kWarningAboveLimit);
    FloatingTextManager::Show(Tr("不要扔在这里!", "Don't throw it here!"), Vector2::Zero(), platform::Color::Yellow(),
                              pointer, kWarningFontSize);
  }
  RemoveMarker();
}

}  // namespace game
