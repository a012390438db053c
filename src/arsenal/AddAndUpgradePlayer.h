#pragma once
// A soldier slot on the fortress. Touching it during a battle hires its first
// soldier for coins, and each later touch replaces the soldier with the next,
// stronger one of the slot's list until the list ends. A slot stays locked in
// levels below its unlock level. Hired soldiers are not kept between battles.
#include <string>
#include <vector>

#include "arsenal/IGetTouchEvent.h"
#include "arsenal/SoldierController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace game {

class AddAndUpgradePlayer : public platform::Component, public IGetTouchEvent {
 public:
  static constexpr float kCheckInterval = 0.2f;
  // The hire and upgrade signs while the coins do not cover the next step.
  static constexpr platform::Color kUnaffordableTint{0.45f, 0.45f, 0.45f, 0.75f};

  int unlockAtLevel = 1;
  platform::Handle<platform::GameObject> addIcon, upgradeIcon, locked;
  const platform::Template* upgradeFX = nullptr;  // pooled, shown on every hire and upgrade
  std::vector<int> prices;  // prices[k] is the coin price of soldier k
  std::vector<platform::Handle<SoldierController>> Players;  // weakest first
  platform::Handle<platform::TextMesh> priceTxt;
  platform::Handle<platform::TextMesh> unlockAtLevelTxt;
  // Shown behind the unlock words while the slot is locked (may be unset).
  platform::Handle<platform::SpriteRenderer> unlockPlaque;
  int currentPlayer = -1;  // the soldier in service; -1 before the first hire
  int i = 0;               // the coin balance after the last purchase

  // A touch on the slot's collider.
  void TouchEvent() override;
  // The upgrade icon and the next price.
  void CheckStatus();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetPlayer();
  // Soldiers that can be hired: each needs a price.
  int HireableCount() const;
  // The coins reach the next soldier's price (true when there is no next one).
  bool CanAffordNext() const;
  platform::Routine CheckStatusCo();
  platform::Routine WaitAndShowTutorialCo();

  bool locked_ = false;
  // Whether the hire or upgrade sign shows the next step as affordable (it is
  // greyed out while the coins fall short).
  bool signAffordable_ = true;
  void TintSigns(bool affordable);
};

}  // namespace game
