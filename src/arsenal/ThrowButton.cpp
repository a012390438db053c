#include "arsenal/ThrowButton.h"

#include <string>

#include "arsenal/Tutorial.h"
#include "audio/SoundManager.h"
#include "enemies/FloatingTextManager.h"
#include "localisation/LanguageManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace game {

using platform::Vector2;

bool PointerWorldPoint(Vector2& out) {
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return false;
  out = Vector2(cam->ScreenToWorldPoint(platform::Input::mousePosition()));
  return true;
}

void ThrowButton::Start() {
  if (!btn) btn = GetComponent<platform::Button>();
  if (costTxt) costTxt->text = std::to_string(Cost());
}

void ThrowButton::OnDisable() { RemoveMarker(); }

void ThrowButton::RemoveMarker() {
  if (currentLocator) platform::Destroy(currentLocator.get());
  currentLocator.reset();
}

void ThrowButton::BeginDrag() {
  if (!btn || !btn->interactable()) return;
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
  const Vector2 marker = currentLocator->transform()->position();
  if (marker.y > limitY) {
    Throw(marker);
    SoundManager::PlaySfx(throwSound);
  } else {
    Vector2 pointer;
    if (!PointerWorldPoint(pointer)) pointer = marker;
    FloatingTextManager::Show(Tr("不要扔在这里!", "Don't throw it here!"), Vector2::Zero(), platform::Color::Yellow(),
                              pointer, -1);
  }
  RemoveMarker();
}

}  // namespace game
