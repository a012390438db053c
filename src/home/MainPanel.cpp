/*
 * Runs the home page: wires its buttons, keeps two balance labels in step with the wallet and
 * turns a press of play into a spent brawn and a loading bar. Init connects everything once; from
 * then on wallet messages set a target through Aim, and Update moves the shown number towards it
 * through Step. Each label has its own Count, which holds display state and leaves the stored
 * balance alone. Callbacks that can arrive late hold a handle to the page and do nothing once it
 * is gone.
 */
#include "home/MainPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "audio/BKMusic.h"
#include "home/GiftPanels.h"
#include "home/LoadPanel.h"
#include "home/MapPanel.h"
#include "host/AdShow.h"
#include "host/ChannelObj.h"
#include "host/ClientIdeSystem.h"
#include "panels/RewardMoment.h"
#include "panels/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "progression/BrawnManager.h"

namespace game {

namespace {

void Sound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound(MainPanel::kButtonSound);
}

void SetShown(const platform::Handle<platform::Button>& button, bool shown) {
  if (platform::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

}  // namespace

// Of a 300 second refill, 2 seconds in leaves 298, shown as "4:58"; an elapsed time of -10 is
// clamped to the full "5:00", and one past the end to "0:00". A negative `every` becomes 0 first,
// because clamp needs its lower bound not to exceed the upper.
std::string MainPanel::ClockText(int64_t elapsed, int64_t every) {
  every = std::max<int64_t>(every, 0);
  const int64_t left = std::clamp<int64_t>(every - elapsed, 0, every);
  const int64_t seconds = left % 60;
  return std::to_string(left / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

bool MainPanel::HasPanel(std::string_view panelName) {
  return platform::Templates::Find(std::string(UIManager::kPanelPathPrefix) + std::string(panelName)) != nullptr;
}

void MainPanel::ShowPanel() {
  gameObject()->SetActive(true);
  if (BKMusic* music = BKMusic::Instance()) music->PlayMusic(kMusic);
  AdShow::AdHome();
}

void MainPanel::HidePanel(std::function<void()> cellBack) {
  gameObject()->SetActive(false);
  BasePanel::HidePanel(std::move(cellBack));
}

void MainPanel::Wire(const platform::Handle<platform::Button>& button, std::string_view panel, bool sound) {
  platform::Button* b = button.get();
  if (!b) return;
  // A dialog of a later part of the game is not built yet: no button that opens nothing.
  if (!HasPanel(panel)) {
    b->gameObject()->SetActive(false);
    return;
  }
  // The listener outlives this call, so it keeps its own copy of the name instead of the view.
  const std::string key(panel);
  b->onClick.AddListener([key, sound] {
    UIManager::Instance().Show(key, [](platform::GameObject& go) { return go.GetComponent<BasePanel>(); });
    if (sound) Sound();
  });
}

void MainPanel::Init() {
  // Comes before the balances are first read at the end of Init.
  BrawnManager::Instance().FirstRun();

  // Shown only when the channel says so; hidden until it answers.
  SetShown(moveBtn, false);
  SetShown(privacyBtn, false);
  SetShown(logoutBtn, false);
  platform::Handle<MainPanel> self(this);
  ClientIdeSystem::Control("onChannelInfo", [self](const ChannelObj& channel) {
    MainPanel* p = self.get();
    if (!p) return;
    SetShown(p->moveBtn, channel.moreGames);
    SetShown(p->privacyBtn, channel.ysclBtn);
    // The channel's word is not enough here: the click is wired under the same template check, so
    // both must agree before the button appears.
    SetShown(p->logoutBtn, channel.showLogout && HasPanel("LogoutPanel"));
  });

  if (playBtn) playBtn->onClick.AddListener([self] {
    if (MainPanel* p = self.get()) p->Play();
  });
  if (privacyBtn) privacyBtn->onClick.AddListener([] {
    AdShow::AdYscl();
    Sound();
  });
  if (moveBtn) moveBtn->onClick.AddListener([] {
    AdShow::AdMore();
    Sound();
  });
  Wire(settingBtn, "SettingPanel");
  Wire(exitBtn, "ExitPanel");
  Wire(coinsBtn, GetCoinsPanel::kPanelName);
  Wire(brawnBtn, BrawnPanel::kPanelName);
  Wire(signBtn, "SignPanel");
  Wire(shopBtn, "ShopUIPanel");
  Wire(turnBtn, "TurnPanel");
  Wire(girdBtn, "GirdPanel");
  Wire(boosterBtn, "BoosterPanel");
  Wire(debugBtn, "GirdPanel", false);
  if (logoutBtn && HasPanel("LogoutPanel")) logoutBtn->onClick.AddListener([] {
    UIManager::Instance().Show("LogoutPanel", [](platform::GameObject& go) { return go.GetComponent<BasePanel>(); });
    Sound();
  });

  wallet_ = Wallet::Subscribe([self](Currency currency, int32_t) {
    MainPanel* p = self.get();
    if (!p) return;
    if (currency == Currency::Coins) p->ChangeCoins();
    if (currency == Currency::Brawns) p->ChangeBrawn();
  });
  // Where a reward's pieces fly.
  if (coins) RewardMoment::SetCounter(Currency::Coins, coins->transform());
  if (brawns) RewardMoment::SetCounter(Currency::Brawns, brawns->transform());
  // A page that outlives a scene load shows the balances as they are.
  sceneListener_ = platform::SceneManager::AddSceneLoaded([self](platform::Scene&) {
    if (MainPanel* p = self.get()) p->ShowTrueBalances();
  });
  ChangeCoins();
  ChangeBrawn();
}

// Sets where a label is heading. The comparison is with the number shown, not the old target: at
// 130 on the way to 150, a balance of 120 snaps at once, while 140 just becomes a nearer target. A
// rise in mid-count restarts the timing from the number on screen, so the label doesn't jump.
void MainPanel::Aim(Count& count, int32_t balance) {
  if (!count.primed || balance < count.shown) {
    count.primed = true;
    count.shown = count.from = count.target = balance;
    return;
  }
  // A repeated message with the same balance must not reset the elapsed time, or the count would
  // keep starting over.
  if (balance == count.target) return;
  count.target = balance;
  count.from = count.shown;
  count.elapsed = 0;
}

// Advances one label by a frame. Time doesn't accumulate while the currency is held, so the count
// starts in full after the release. The curve slows towards the end: from 100 to 200, half of the
// time gives 0.75 of the way, or 175.
bool MainPanel::Step(Count& count, Currency currency, float seconds) {
  if (count.shown == count.target || RewardMoment::Held(currency)) return false;
  count.elapsed += seconds;
  const float f = std::clamp(count.elapsed / kCountSeconds, 0.0f, 1.0f);
  const float eased = 1 - (1 - f) * (1 - f);
  // Taken as double because the difference of two int32 values may not fit in one.
  const double span = static_cast<double>(count.target) - count.from;
  // The last step takes the target itself, so rounding can't leave the label one short.
  const int32_t next = f >= 1 ? count.target : static_cast<int32_t>(count.from + std::floor(span * eased));
  if (next == count.shown) return false;
  count.shown = next;
  return true;
}

void MainPanel::ChangeCoins() {
  Aim(coinCount_, BrawnManager::Instance().Coins());
  ShowCoins();
}

void MainPanel::ChangeBrawn() {
  const int32_t count = BrawnManager::Instance().Brawns();
  Aim(brawnCount_, count);
  ShowBrawns();
  // The clock follows the true count, not the one being counted up.
  const bool waiting = count < BrawnManager::BrawnsMax();
  if (brawnsTime) brawnsTime->gameObject()->SetActive(waiting);
  if (platform::GameObject* plate = brawnsTimePlate.get()) plate->SetActive(waiting);
}

void MainPanel::ShowCoins() {
  if (!coins) return;
  std::string text = std::to_string(coinCount_.shown);
  if (coins->text != text) coins->text = std::move(text);
}

void MainPanel::ShowBrawns() {
  if (!brawns) return;
  std::string text = std::to_string(brawnCount_.shown) + "/" + std::to_string(BrawnManager::BrawnsMax());
  if (brawns->text != text) brawns->text = std::move(text);
}

void MainPanel::ShowTrueBalances() {
  // Unprimed counts make Aim jump straight to the balance, even on a rise.
  coinCount_.primed = brawnCount_.primed = false;
  ChangeCoins();
  ChangeBrawn();
}

void MainPanel::OnDisable() {
  // The targets are the balances the Wallet last told; no counting resumes later.
  coinCount_.shown = coinCount_.target;
  // With shown equal to target, Step returns early, so the leftover start and elapsed values do no
  // harm until Aim sets them again.
  brawnCount_.shown = brawnCount_.target;
  ShowCoins();
  ShowBrawns();
}

void MainPanel::OnDestroy() {
  if (sceneListener_) platform::SceneManager::RemoveSceneLoaded(sceneListener_);
  sceneListener_ = 0;
}

void MainPanel::Update() {
  if (isHiding()) return;
  const float seconds = platform::Time::unscaledDeltaTime();
  if (Step(coinCount_, Currency::Coins, seconds)) ShowCoins();
  if (Step(brawnCount_, Currency::Brawns, seconds)) ShowBrawns();
  // Called on each frame the page isn't hiding, even without a clock label, since the tick belongs
  // to the refill and not to the text.
  const platform::TimeSpan span = BrawnManager::Instance().RefillTick();
  if (brawnsTime) {
    std::string text = ClockText(span.seconds, BrawnManager::BrawnsTime());
    if (brawnsTime->text != text) brawnsTime->text = std::move(text);
  }
}

void MainPanel::Play() {
  // A second press while the page is leaving stops here, before it could spend another brawn.
  if (isHiding() || !gameObject()->activeInHierarchy()) return;
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound(kPlaySound);
  UIManager& ui = UIManager::Instance();
  // The spending comes before any panel changes, so a refusal leaves the home page in place under
  // the brawn dialog.
  if (!BrawnManager::Instance().SpendBrawn()) {
    ui.ShowPanel<BrawnPanel>();
    return;
  }
  ChangeBrawn();
  ui.HidePanel<MainPanel>();
  ui.ShowPanel<LoadPanel>();
  if (LoadPanel* load = ui.GetPanel<LoadPanel>()) {
    // The action captures nothing of this page, which is already hidden when the bar fills.
    load->GoMain([] {
      AdShow::AdStartToGame();
      UIManager::Instance().ShowPanel<MapPanel>();
    });
  }
}

}  // namespace game
