/*
 * Hands out pooled labels and spreads those that would overlap. ShowText takes a label, asks
 * FreePlace for a place near the wanted point, notes it in a ring of recent labels, then
 * positions, fills and activates it. The ring keeps the wanted point, not the shifted one, so
 * closeness is judged by where labels were asked for.
 */
#include "enemies/FloatingTextManager.h"

#include "enemies/FloatingText.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

void FloatingTextManager::Awake() { instance_ = this; }

// Odd places lean right and even ones left: place 1 is (0.3, 0.32), place 2 is (-0.3, 0.64).
platform::Vector2 FloatingTextManager::StackShift(int k) {
  if (k <= 0) return {0, 0};
  return {k % 2 ? kStackLean : -kStackLean, kStackStep * static_cast<float>(k)};
}

int FloatingTextManager::FreePlace(platform::Vector2 point) const {
  const float now = platform::Time::time();
  bool taken[kStackPlaces] = {};
  for (const Recent& r : recent_) {
    // An entry stops holding its place as soon as its label is gone, switched off or 0.9 seconds
    // old. The first test also skips slots not used yet.
    if (!r.label || !r.label->activeSelf() || now - r.shownAt >= kStackSeconds) continue;
    if (platform::Vector2::Distance(r.point, point) < kStackRadius) taken[r.place] = true;
  }
  for (int k = 0; k < kStackPlaces; ++k)
    if (!taken[k]) return k;
  // A full stack: start again at the bottom, where the oldest has risen away.
  return 0;
}

void FloatingTextManager::ShowText(std::string_view message, platform::Vector2 localOffset,
                                   platform::Color textColor, platform::Vector2 ownerPosition, int fontSize) {
  if (!FloatingText) {
    platform::Log::Error("Need place FloatingText to GameManage object");
    return;
  }
  platform::GameObject* label = SpawnSystemHelper::GetNextObject(FloatingText, false);
  if (!label) return;  // the pool said why
  const platform::Vector2 asked = ownerPosition + localOffset;
  // Must come before the new entry is written, or the label would find its own place taken.
  const int place = FreePlace(asked);
  const platform::Vector2 world = asked + StackShift(place);
  recent_[nextRecent_] = {platform::Handle<platform::GameObject>(label), asked, place, platform::Time::time()};
  // Wraps from 31 to 0, so the oldest entry is overwritten and the ring needs no clearing.
  nextRecent_ = (nextRecent_ + 1) % recent_.size();
  // Labels live on the HUD; without one (outside a battle) they stay under this manager.
  platform::Transform* hud = hudRoot ? hudRoot.get() : transform();
  if (label->transform()->parent() != hud) label->transform()->SetParent(hud, false);
  const platform::Vector2 screen = game::FloatingText::ScreenPointOf(world);
  // Set before activation so a reused label does not appear at its former spot; LateUpdate then
  // keeps it in place.
  label->transform()->SetPosition({screen.x, screen.y, 0});
  if (auto* text = label->GetComponent<game::FloatingText>())
    text->SetText(message, textColor, world, fontSize);
  label->SetActive(true);
}

void FloatingTextManager::Show(std::string_view message, platform::Vector2 localOffset, platform::Color textColor,
                               platform::Vector2 ownerPosition, int fontSize) {
  if (FloatingTextManager* m = Instance()) m->ShowText(message, localOffset, textColor, ownerPosition, fontSize);
}

}  // namespace game
