#include "enemies/CoinController.h"

#include "audio/SoundManager.h"
#include "enemies/FloatingTextManager.h"
#include "enemies/SpawnSystemHelper.h"
#include "enemies/WholePoints.h"
#include "platform/core/GameObject.h"
#include "progression/Wallet.h"

namespace game {

void CoinController::OnEnable() {
  owed_ = true;
  StartCoroutine(CollectCo());
}

void CoinController::OnDisable() {
  if (owed_) Credit();
}

void CoinController::Credit() {
  owed_ = false;
  totalCoins = Wallet::Earn(Currency::Coins, add);
}

platform::Routine CoinController::CollectCo() {
  anim = GetComponent<platform::Animator>();
  co_await platform::WaitForSeconds(kCollectDelay);
  if (anim) anim->SetBool("collected", true);
  Credit();
  NumberText shown(add);  // just the number: "7", not "+7"
  FloatingTextManager::Show(shown.text, {0, 1}, platform::Color::Yellow(), transform()->position(), -1);
  if (SoundManager* sound = SoundManager::Instance()) SoundManager::PlaySfx(sound->coinCollect, 1, SoundGroup::Coins);
  co_await platform::WaitForSeconds(kVanishDelay);
  // This coin is spent: it never comes back in flight. The pool keeps it for a
  // later drop, so a long battle does not keep one switched-off coin per drop.
  SpawnSystemHelper::Retire(source, gameObject());
}

}  // namespace game
