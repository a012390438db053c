#include "home/TurnPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "audio/BKMusic.h"
#include "common/BattleStatus.h"
#include "home/GiftPanels.h"
#include "home/MainPanel.h"
#include "host/AdShow.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resets.h"
#include "platform/store/Prefs.h"
#include "progression/BrawnManager.h"
#include "progression/Keys.h"
#include "progression/Upgrades.h"

namespace game {

namespace {

// Spins paid for (coins taken or a video watched) whose prize is not yet
// credited: they belong to the player, not to a wheel that happens to be open,
// so they are kept in the store and survive the wheel and the run. A damaged
// count plays no more than a few spins.
constexpr int kMostOwed = 2 * TurnPanel::kVideoSpins;
int Owed() { return std::clamp(Keys::TurnSpinsOwed.Get(), 0, kMostOwed); }
void SetOwed(int n) {
  Keys::TurnSpinsOwed.Set(std::clamp(n, 0, kMostOwed));
  platform::Prefs::Save();
}
// A video's spins are among them (its last one ends with the closing log line).
bool gVideoSpins = false;

[[maybe_unused]] const bool kResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "prize wheel video spins", [] { gVideoSpins = false; });

void ButtonSound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

void RefreshHome() {
  if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>()) {
    main->ChangeBrawn();
    main->ChangeCoins();
  }
}

}  // namespace

int TurnPanel::SpinsOwed() { return Owed(); }

TurnPanel::Prize TurnPanel::PrizeOf(int sector) {
  static_assert(kWheelPrizeCount == kSectors - 1, "every sector but the crest pays");
  if (sector < 1 || sector > static_cast<int>(kWheelPrizeCount)) return {TipsPanel::kNothing, 0};
  const game::Prize& prize = Upgrades::Prices().prizeWheel.prizes[static_cast<size_t>(sector - 1)];
  return {TipsPanel::CodeOf(prize.kind), prize.amount};
}

int TurnPanel::SectorUnderPointer(float rotation) {
  double r = std::fmod(static_cast<double>(rotation), 360.0);
  if (r < 0) r += 360.0;
  const int index = static_cast<int>(std::floor(r / kSectorDegrees + 0.5)) % kSectors;
  return index + 1;
}

int TurnPanel::GetDwId() { return platform::Random::Range(1, kSectors); }

void TurnPanel::Init() {
  drawPrice = Upgrades::Prices().prizeWheel.spinPrice;
  // The coin beside it says what it costs: the bare number, as every price.
  if (price) price->text = std::to_string(drawPrice);
  platform::Handle<TurnPanel> self(this);
  if (adDrawBtn) adDrawBtn->onClick.AddListener([self] {
    if (TurnPanel* p = self.get()) p->AdPlayTurn();
    ButtonSound();
  });
  if (coinDrawBtn) coinDrawBtn->onClick.AddListener([self] {
    if (TurnPanel* p = self.get()) p->PlayTurn();
    ButtonSound();
  });
  if (closeBtn) closeBtn->onClick.AddListener([] {
    UIManager::Instance().HidePanel<TurnPanel>();
    ButtonSound();
  });
  // Spins paid for while no wheel was open are played now.
  if (Owed() > 0) StartSpins();
}

void TurnPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void TurnPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void TurnPanel::SetButtons(bool interactable) {
  for (const platform::Handle<platform::Button>* b : {&adDrawBtn, &coinDrawBtn, &closeBtn})
    if (platform::Button* button = b->get()) button->SetInteractable(interactable);
}

void TurnPanel::PlaySound(std::string_view path) {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound(path);
}

void TurnPanel::PlayTurn() {
  if (isHiding() || IsRunning(spins_)) return;
  BrawnManager& wallet = BrawnManager::Instance();
  if (wallet.Coins() < drawPrice) {
    UIManager::Instance().ShowPanel<GetCoinsPanel>();
    return;
  }
  if (!wallet.DelCoins(drawPrice)) return;
  if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>()) main->ChangeCoins();
  SetOwed(Owed() + 1);
  Drawflag = false;
  StartSpins();
}

void TurnPanel::AdPlayTurn() {
  if (isHiding() || IsRunning(spins_)) return;
  AdShow::RewardedVideo(VideoPlacement::Draws, &TurnPanel::Rewarded);
}

void TurnPanel::Rewarded(bool watched) {
  if (!watched) {
    AdShow::AdAlert("抽奖失败!", "Lottery failed!");
    return;
  }
  // The spins are the player's from here, whatever became of the wheel.
  SetOwed(Owed() + kVideoSpins);
  gVideoSpins = true;
  // Answered during a battle (asked at home, the battle begun before the
  // answer), the wheel does not open over the fight: the spins wait in the
  // store for the wheel's next opening on the home page.
  if (BattleStatus::InBattle()) {
    platform::Log::Info("prize wheel: spins kept for the home page");
    return;
  }
  // The wheel that asked, brought back if it was closing, or a new one (whose
  // start plays the owed spins).
  if (TurnPanel* wheel = UIManager::Instance().ShowPanel<TurnPanel>()) wheel->StartSpins();
}

void TurnPanel::StartSpins() {
  if (IsRunning(spins_) || Owed() <= 0) return;
  spins_ = StartCoroutine(PlayFiveDraw());
}

platform::Routine TurnPanel::PlayFiveDraw() {
  while (Owed() > 0) {
    Drawflag = false;
    PlayDraw();
    co_await platform::WaitUntil([this] { return Drawflag; });
  }
  if (gVideoSpins) {
    gVideoSpins = false;
    platform::Log::Info(kDoneLog);
  }
}

void TurnPanel::PlayDraw() {
  SetButtons(Drawflag);
  ClearTween();
  platform::Transform* wheel = turnTable.get();
  if (!wheel) return;
  const int turns = platform::Random::Range(4, 6);
  dwId = GetDwId();
  // Whole turns already made are dropped first (the wheel looks the same), so
  // its rotation stays small however long the player spins.
  const float z = static_cast<float>(std::fmod(static_cast<double>(wheel->localEulerZ()), 360.0));
  wheel->SetLocalEulerZ(z);
  const float angle = 360.0f * static_cast<float>(turns) + 360.0f - kSectorDegrees * static_cast<float>(dwId - 1) + z;
  platform::Handle<TurnPanel> self(this);
  sequence = platform::Sequence::Create();
  sequence.Append(platform::Tween::RotateBy(wheel, -angle, kSpinSeconds).SetEase(platform::Ease::InOutCubic))
      .InsertCallback(1.0f, [self] {
        if (TurnPanel* p = self.get()) p->PlaySound(kSpinSound);
      })
      .SetTarget(platform::Handle<platform::Object>(this))
      .OnUpdate([self] {
        if (TurnPanel* p = self.get()) p->OnTurnUpdate();
      })
      .OnComplete([self] {
        if (TurnPanel* p = self.get()) p->OnTurnFinished();
      });
  PlaySound(kSpinSound);
}

void TurnPanel::ClearTween() {
  if (sequence.IsActive()) sequence.Kill(false);
  sequence = {};
}

void TurnPanel::OnTurnUpdate() { Drawflag = false; }

void TurnPanel::OnTurnFinished() {
  sequence = {};
  platform::Log::Info("奖牌ID:" + std::to_string(dwId));
  const Prize prize = PrizeOf(dwId);
  BrawnManager& wallet = BrawnManager::Instance();
  if (prize.type == TipsPanel::kBrawns) {
    wallet.AddBrawns(prize.amount);
    platform::Log::Info("奖励" + std::to_string(prize.amount) + "体力");
  } else if (prize.type == TipsPanel::kCoins) {
    wallet.AddCoins(prize.amount);
    platform::Log::Info("奖励" + std::to_string(prize.amount) + "金币");
  }
  SetOwed(Owed() - 1);
  PlaySound(kPrizeSound);

  platform::Handle<TurnPanel> self(this);
  auto acknowledge = [self] {
    if (TurnPanel* p = self.get()) {
      p->Drawflag = true;
      // Between a video's spins the buttons stay dead: the next spin starts in
      // the coming frame.
      if (Owed() == 0) p->SetButtons(true);
    }
    RefreshHome();
  };
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<TipsPanel>();
  if (TipsPanel* tips = ui.GetPanel<TipsPanel>()) {
    tips->UpdateContext(prize.type, prize.amount, std::move(acknowledge));
  } else {
    acknowledge();  // no dialog to wait for: the wheel must not stay locked
  }
}

}  // namespace game
