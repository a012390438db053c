#include "enemies/FloatingTextManager.h"

#include "enemies/FloatingText.h"
#include "enemies/SpawnSystemHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace game {

void FloatingTextManager::Awake() { instance_ = this; }

void FloatingTextManager::ShowText(std::string_view message, platform::Vector2 localOffset,
                                   platform::Color textColor, platform::Vector2 ownerPosition, int fontSize) {
  if (!FloatingText) {
    platform::Log::Error("Need place FloatingText to GameManage object");
    return;
  }
  platform::GameObject* label = SpawnSystemHelper::GetNextObject(FloatingText, false);
  if (!label) return;  // the pool said why
  const platform::Vector2 world = ownerPosition + localOffset;
  // Labels live on the HUD; without one (outside a battle) they stay under this manager.
  platform::Transform* hud = hudRoot ? hudRoot.get() : transform();
  if (label->transform()->parent() != hud) label->transform()->SetParent(hud, false);
  const platform::Vector2 screen = game::FloatingText::ScreenPointOf(world);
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
