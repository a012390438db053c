/*
 * Carries one soldier slot from its unlock check through hiring to the last upgrade. Awake settles
 * whether the slot plays at all, Start launches a polling routine that keeps signs and price in
 * step with the wallet, and TouchEvent makes the purchase and hands over to SetPlayer. They share
 * currentPlayer, so currentPlayer + 1 is the next step throughout. Nothing here assigns that
 * index: Upgrades::HireSoldier receives it, and the code after a purchase relies on it having
 * moved on.
 */
#include "arsenal/AddAndUpgradePlayer.h"

#include <algorithm>
#include <span>

#include "audio/SoundManager.h"
#include "common/BattleStatus.h"
#include "common/GameSettings.h"
#include "enemies/FloatingTextManager.h"
#include "enemies/SpawnSystemHelper.h"
#include "localisation/LanguageManager.h"
#include "panels/NotEnoughCoins.h"
#include "platform/core/Log.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "progression/GlobalValue.h"
#include "progression/Upgrades.h"
#include "progression/Wallet.h"

namespace game {

namespace {
void Show(const platform::Handle<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
bool ActiveInScene(const platform::Handle<platform::GameObject>& go) { return go && go->activeInHierarchy(); }
}  // namespace

void AddAndUpgradePlayer::Awake() {
  for (auto& soldier : Players)
    if (soldier) soldier->gameObject()->SetActive(false);
  // Without settings the slot opens whatever the level. Otherwise the unlock level itself counts
  // as open: for unlockAtLevel 3, level 3 passes and level 2 stays locked.
  if (!GameSettings::Current() || GlobalValue::levelPlaying >= unlockAtLevel) {
    Show(locked, false);
    return;
  }
  // Locked for this battle: only the unlock hint stays, and the slot stops
  // listening altogether.
  Show(addIcon, false);
  Show(upgradeIcon, false);
  Show(locked, false);
  if (unlockPlaque) unlockPlaque->SetEnabled(true);
  if (unlockAtLevelTxt)
    unlockAtLevelTxt->text = Tr("解锁于 \n 关卡 ", "Unlock at \n Level ") + std::to_string(unlockAtLevel);
  // Removal takes effect at the end of a frame; until then the slot neither
  // starts nor answers a touch.
  locked_ = true;
  SetEnabled(false);
  platform::Destroy(this);
}

void AddAndUpgradePlayer::Start() {
  if (Players.empty()) {
    platform::Log::Error("No player in " + gameObject()->name);
    SetEnabled(false);
    return;
  }
  if (prices.size() < Players.size())
    platform::Log::Errorf("Soldier slot {}: {} soldiers but {} prices; only the first {} can be hired",
                          gameObject()->name, Players.size(), prices.size(), prices.size());
  if (GameSettings::Current() && GlobalValue::levelPlaying == 1) StartCoroutine(WaitAndShowTutorialCo());
  StartCoroutine(CheckStatusCo());
}

// The shorter list decides, so an index below this count is valid in both. With 4 soldiers and 3
// prices, indexes 0 to 2 can be bought.
int AddAndUpgradePlayer::HireableCount() const {
  return static_cast<int>(std::min(Players.size(), prices.size()));
}

// Before the first hire this compares prices[0]. Past the end it answers true, which gives the
// signs their normal colour and lets the tutorial's waits finish.
bool AddAndUpgradePlayer::CanAffordNext() const {
  const int next = currentPlayer + 1;
  if (next >= HireableCount()) return true;
  return Wallet::CanAfford(Currency::Coins, prices[static_cast<size_t>(next)]);
}

platform::Routine AddAndUpgradePlayer::CheckStatusCo() {
  for (;;) {
    CheckStatus();
    co_await platform::WaitForSeconds(kCheckInterval);
  }
}

void AddAndUpgradePlayer::TintSigns(bool affordable) {
  // Recorded because CheckStatus compares against it and repaints only on a change, not on each
  // poll.
  signAffordable_ = affordable;
  const platform::Color tint = affordable ? platform::Color::White() : kUnaffordableTint;
  for (auto* sign : {addIcon.get(), upgradeIcon.get()})
    if (sign)
      for (platform::SpriteRenderer* r : sign->GetComponentsInChildren<platform::SpriteRenderer>(true)) r->color = tint;
}

void AddAndUpgradePlayer::CheckStatus() {
  const int next = currentPlayer + 1;
  const bool more = next < HireableCount();
  Show(upgradeIcon, more);
  if (const bool affordable = CanAffordNext(); affordable != signAffordable_) TintSigns(affordable);
  if (more && priceTxt) {
    std::string price = std::to_string(prices[static_cast<size_t>(next)]);
    if (priceTxt->text != price) priceTxt->text = std::move(price);
  }
}

void AddAndUpgradePlayer::TouchEvent() {
  if (locked_) return;
  const int next = currentPlayer + 1;
  if (next >= HireableCount() || !BattleStatus::IsPlaying()) return;
  SoundManager* sounds = SoundManager::Instance();
  // Tested before the icons, so a touch with too few coins is answered even while both signs are
  // hidden.
  if (!Wallet::CanAfford(Currency::Coins, prices[static_cast<size_t>(next)])) {
    if (NotEnoughCoins* popup = NotEnoughCoins::Instance()) popup->ShowUp();
    FloatingTextManager::Show(Tr("积分不足!", "Not Enough Coins!"), {0, 0}, platform::Color::Yellow(), {0, 0}, -1);
    if (sounds) SoundManager::PlaySfx(sounds->soundNotEnoughCoin);
    return;
  }
  if (!ActiveInScene(addIcon) && !ActiveInScene(upgradeIcon)) return;
  // The span's length must lie within prices, which HireableCount guarantees. Any result but
  // Bought leaves the signs and the soldier as they were.
  if (Upgrades::HireSoldier(std::span<const int>(prices).first(static_cast<size_t>(HireableCount())), currentPlayer) !=
      Purchase::Bought)
    return;
  Show(addIcon, false);
  i = Wallet::Coins();
  SetPlayer();
  // The index has moved by now: 0 means the first hire, anything higher an upgrade.
  if (sounds) SoundManager::PlaySfx(currentPlayer == 0 ? sounds->soundAddArcher : sounds->soundUpgradeArcher);
}

namespace {
// The level-one routine puts the game back to normal speed; a pause held
// meanwhile stays held, so the battle never runs behind the pause screen.
void NormalSpeedUnlessPaused() { platform::TimeScale::SetRunning(1); }
}  // namespace

// Needs currentPlayer to be at least 0, as -1 cast to size_t would index far outside Players;
// TouchEvent calls it only after a purchase. Switching every soldier off first avoids having to
// remember the previous one.
void AddAndUpgradePlayer::SetPlayer() {
  for (auto& soldier : Players)
    if (soldier) soldier->gameObject()->SetActive(false);
  if (auto& hired = Players[static_cast<size_t>(currentPlayer)]) hired->gameObject()->SetActive(true);
  if (upgradeFX) SpawnSystemHelper::GetNextObject(upgradeFX, platform::Vector2(transform()->position()), true);
}

// Level 1 only. Its one effect on the game: the time scale goes back to 1
// once the first hire and the first upgrade are done (unless paused).
platform::Routine AddAndUpgradePlayer::WaitAndShowTutorialCo() {
  co_await platform::WaitForSeconds(5);
  if (currentPlayer >= 0) co_return;
  co_await platform::WaitUntil([this] { return CanAffordNext(); });
  co_await platform::WaitUntil([this] { return currentPlayer >= 0; });
  NormalSpeedUnlessPaused();
  co_await platform::WaitForSeconds(10);
  // With a single hireable soldier 0 + 1 reaches the count, so no upgrade is waited for.
  if (currentPlayer + 1 >= HireableCount()) co_return;
  co_await platform::WaitUntil([this] { return CanAffordNext(); });
  co_await platform::WaitUntil([this] { return currentPlayer != 0; });
  NormalSpeedUnlessPaused();
}

}  // namespace game
