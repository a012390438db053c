#pragma once
// A dropped coin. No touch is needed: a second after it appears it adds its
// value to the stored coin balance, shows the gain and plays the coin sound;
// a second later it switches itself off for good and goes back to the scene's
// pool, which hands it out for a later drop as if made new. A coin whose
// second is cut short (the player leaves the battle, the scene goes) is
// credited as it goes: a dropped coin is the player's.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class CoinController : public platform::Component {
 public:
  static constexpr float kCollectDelay = 1;
  static constexpr float kVanishDelay = 1;

  platform::Handle<platform::Animator> anim;
  int add = 0;          // coins this pickup is worth
  int totalCoins = 0;   // the balance after collecting
  const platform::Template* source = nullptr;  // the template it was made from, to go back to the pool

  void Init(int amount) { add = amount; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine CollectCo();
  void Credit();
  bool owed_ = false;  // dropped and not yet in the balance
};

}  // namespace game
