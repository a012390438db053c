#include "home/MainPanel.h"

#include <string>
#include <utility>

#include "audio/BKMusic.h"
#include "home/GiftPanels.h"
#include "home/LoadPanel.h"
#include "home/MapPanel.h"
#include "host/AdShow.h"
#include "host/ChannelObj.h"
#include "host/ClientIdeSystem.h"
#include "panels/UIManager.h"
#include "platform/core/Scene.h"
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

std::string MainPanel::ClockText(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return std::to_string((seconds / 60) % 60) + ":" + std::to_string(seconds % 60);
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
  const std::string key(panel);
  b->onClick.AddListener([key, sound] {
    UIManager::Instance().Show(key, [](platform::GameObject& go) { return go.GetComponent<BasePanel>(); });
    if (sound) Sound();
  });
}

void MainPanel::Init() {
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
  ChangeCoins();
  ChangeBrawn();
}

void MainPanel::ChangeCoins() {
  if (coins) coins->text = std::to_string(BrawnManager::Instance().Coins());
}

void MainPanel::ChangeBrawn() {
  const int32_t count = BrawnManager::Instance().Brawns();
  const int most = BrawnManager::BrawnsMax();
  if (brawns) brawns->text = std::to_string(count) + "/" + std::to_string(most);
  if (brawnsTime) brawnsTime->gameObject()->SetActive(count < most);
}

void MainPanel::Update() {
  if (isHiding()) return;
  const platform::TimeSpan span = BrawnManager::Instance().RefillTick();
  if (brawnsTime) {
    std::string text = ClockText(span.seconds);
    if (brawnsTime->text != text) brawnsTime->text = std::move(text);
  }
}

void MainPanel::Play() {
  if (isHiding() || !gameObject()->activeInHierarchy()) return;
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound(kPlaySound);
  UIManager& ui = UIManager::Instance();
  if (!BrawnManager::Instance().SpendBrawn()) {
    ui.ShowPanel<BrawnPanel>();
    return;
  }
  ChangeBrawn();
  ui.HidePanel<MainPanel>();
  ui.ShowPanel<LoadPanel>();
  if (LoadPanel* load = ui.GetPanel<LoadPanel>()) {
    load->GoMain([] {
      AdShow::AdStartToGame();
      UIManager::Instance().ShowPanel<MapPanel>();
    });
  }
}

}  // namespace game
