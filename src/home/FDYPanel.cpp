#include "home/FDYPanel.h"

#include <string>
#include <utility>

#include "audio/BKMusic.h"
#include "home/MainPanel.h"
#include "home/TipsPanel.h"
#include "home/UIManager.h"
#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "progression/BrawnManager.h"

namespace game {

namespace {

void Sound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

}  // namespace

void FDYPanel::ShowPanel() {
  BasePanel::ShowPanel();
  StartCoroutine(ShowItem());
  // Brought back during its exit, the panel keeps the scale it found first.
  if (!paused_) {
    foundTimeScale_ = platform::Time::timeScale();
    paused_ = true;
  }
  platform::Time::setTimeScale(0);
}

void FDYPanel::Init() {
  btnMax = platform::Random::Range(3, 8);
  StartCoroutine(showBtns());
  if (OpenForm) OpenForm->SetActive(true);
  if (FDYForm) FDYForm->SetActive(false);
  if (closeBtn) closeBtn->onClick.AddListener([] {
    UIManager::Instance().HidePanel<FDYPanel>();
    Sound();
  });
  const platform::Handle<FDYPanel> self(this);
  if (openBtn) openBtn->onClick.AddListener([self] {
    FDYPanel* p = self.get();
    if (!p || p->isHiding()) return;
    if (p->OpenForm) p->OpenForm->SetActive(false);
    if (p->FDYForm) p->FDYForm->SetActive(true);  // the rain starts with its screen
    Sound();
  });
}

void FDYPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  if (ended_) return;
  ended_ = true;
  if (rainAnime) rainAnime->Stop();
  if (platform::GameObject* operation = platform::FindWithTag(kTag)) platform::Destroy(operation);
  platform::Time::setTimeScale(foundTimeScale_);
}

platform::Routine FDYPanel::showBtns() {
  platform::Button* close = closeBtn.get();
  if (!close) co_return;
  close->gameObject()->SetActive(true);
  close->transform()->SetLocalScale({0, 0, 0});
  close->SetInteractable(false);
  co_await platform::WaitForSecondsRealtime(closeBtnTime);
  if (!closeBtn) co_return;
  closeBtn->SetInteractable(true);
  platform::Tween::Scale(closeBtn->transform(), 1.0f, fadeTime)
      .SetEase(platform::Ease::OutBounce)
      .SetUpdate(true);
}

platform::Routine FDYPanel::ShowItem() {
  if (!fdItem) co_return;
  fdItem->SetActive(true);
  if (fdItem->transform()->childCount() == 0) co_return;
  platform::Transform* bag = fdItem->transform()->GetChild(0);
  bag->SetLocalScale({0, 0, 0});
  const platform::Handle<platform::Transform> handle(bag);
  co_await platform::WaitForSecondsRealtime(0.1);
  if (!handle) co_return;
  platform::Tween::Scale(handle.get(), 1.0f, 0.3f)
      .SetEase(platform::Ease::InOutBack)
      .SetUpdate(true)
      .OnComplete([handle] {
        if (!handle) return;
        platform::Tween::RotateLocal(handle.get(), 20, 0.3f)
            .SetEase(platform::Ease::Linear)
            .SetLoops(-1, platform::LoopType::Yoyo)
            .SetUpdate(true);
      });
}

void FDYPanel::OnBtnClick() {
  if (isHiding()) return;
  btnNum += 1;
  platform::Log::Info("福袋雨:" + std::to_string(btnNum));
  if (btnNum < btnMax) return;
  btnNum = 0;
  platform::Log::Info("请求视频，需要制定类型 JOperate.LBR或JOperate.RP");
  ClientIdeSystem::Control(ClientIde::Video, VideoPlacement::LuckyBagRain, BoolCallback([](bool watched) {
    if (!watched) return;
    platform::Log::Info("获得道具");
    GetReward();
  }));
  onDele();
}

void FDYPanel::onDele() {
  if (rainAnime) rainAnime->ClearBtn();
  UIManager::Instance().HidePanel<FDYPanel>();
}

void FDYPanel::GetReward() {
  struct Prize {
    int type;
    int amount;
    const char* log;
  };
  static constexpr Prize kPrizes[6] = {
      {TipsPanel::kCoins, 100, "奖励100金币"}, {TipsPanel::kBrawns, 1, "奖励1体力"},
      {TipsPanel::kCoins, 200, "奖励200金币"}, {TipsPanel::kBrawns, 2, "奖励2体力"},
      {TipsPanel::kCoins, 300, "奖励300金币"}, {TipsPanel::kBrawns, 3, "奖励3体力"},
  };
  const Prize& prize = kPrizes[platform::Random::Range(0, 6)];
  if (prize.type == TipsPanel::kCoins)
    BrawnManager::Instance().AddCoins(prize.amount);
  else
    BrawnManager::Instance().AddBrawns(prize.amount);
  platform::Log::Info(prize.log);
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/PrizeJingle");
  // The time scale is the one the rain gave back when it closed: a paused
  // battle stays paused under the prize dialog.
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<TipsPanel>();
  if (TipsPanel* tips = ui.GetPanel<TipsPanel>()) {
    tips->UpdateContext(prize.type, prize.amount, [] {
      if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>()) {
        main->ChangeBrawn();
        main->ChangeCoins();
      }
    });
  }
}

}  // namespace game
