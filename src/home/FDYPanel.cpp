/*
 * Runs the lucky-bag event from the offer to the prize. Opening the panel holds the time scale, so
 * the bag's entrance and the close button's countdown, both coroutines, wait in real time.
 * OnBtnClick counts the caught bags; the one that reaches btnMax asks for a video and then closes
 * the panel without waiting for the answer. HidePanel does the teardown once, whichever way the
 * event ends. GetReward is static because the answer may find no panel.
 */
#include "home/FDYPanel.h"

#include <string>
#include <vector>
#include <utility>

#include "audio/BKMusic.h"
#include "common/PauseOwners.h"
#include "home/MainPanel.h"
#include "host/AdShow.h"
#include "host/ClientIde.h"
#include "host/ClientIdeSystem.h"
#include "localisation/Texts.h"
#include "panels/MsgPanel.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/TimeScale.h"
#include "progression/BrawnManager.h"
#include "progression/Upgrades.h"

namespace game {

namespace {

void Sound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

}  // namespace

void FDYPanel::ShowPanel() {
  BasePanel::ShowPanel();
  StartCoroutine(ShowItem());
  // The game under the offer and the rain stands still (the rain runs on real time).
  platform::TimeScale::Hold(PauseOwner::Rain);
}

void FDYPanel::Init() {
  const Economy::LuckyBagRain& rain = Upgrades::Prices().luckyBagRain;
  // The upper bound is left out of an integer draw, so the + 1 makes mostTaps possible: bounds of
  // 3 and 7 ask for Range(3, 8) and give 3 to 7.
  btnMax = platform::Random::Range(rain.fewestTaps, rain.mostTaps + 1);
  // Set before showBtns starts, since its countdown is taken from this field.
  closeBtnTime = rain.closeButtonSeconds;
  StartCoroutine(showBtns());
  if (OpenForm) OpenForm->SetActive(true);
  if (FDYForm) FDYForm->SetActive(false);
  if (closeBtn) closeBtn->onClick.AddListener([] {
    UIManager::Instance().HidePanel<FDYPanel>();
    Sound();
  });
  // The listener keeps a handle, not a bare pointer, so a click that finds the panel gone or
  // already hiding leaves both screens as they are.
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
  // A repeated hide still reaches the base class with its callback, but the teardown below runs
  // once. ended_ is not reset here, so the hold taken in ShowPanel is released a single time.
  if (ended_) return;
  ended_ = true;
  if (rainAnime) rainAnime->Stop();
  if (platform::GameObject* operation = platform::FindWithTag(kTag)) platform::Destroy(operation);
  platform::TimeScale::Release(PauseOwner::Rain);
}

// Counts down to the close button. The button is active from the start but has scale 0 and takes
// no clicks. With closeBtnTime at 3 the plate shows 3, 2, 1, a second each, then goes as the
// button grows in; at 0 the loop is skipped and the button comes at once.
platform::Routine FDYPanel::showBtns() {
  platform::Button* close = closeBtn.get();
  if (!close) co_return;
  close->gameObject()->SetActive(true);
  close->transform()->SetLocalScale({0, 0, 0});
  close->SetInteractable(false);
  // The wait stays; the player sees where the way out comes, and when.
  if (closeSoon) closeSoon->SetActive(true);
  for (int left = closeBtnTime; left > 0; --left) {
    if (closeSoonText) closeSoonText->text = std::to_string(left);
    // Real time, because the panel itself holds the game's time scale.
    co_await platform::WaitForSecondsRealtime(1);
  }
  if (closeSoon) closeSoon->SetActive(false);
  // The button may have been destroyed during the waits, so the handle is asked again and the
  // pointer taken at the top is not used from here on.
  if (!closeBtn) co_return;
  closeBtn->SetInteractable(true);
  platform::Tween::Scale(closeBtn->transform(), 1.0f, fadeTime)
      .SetEase(platform::Ease::OutBounce)
      .SetUpdate(true);
}

// Pops the offer's bag up from scale 0 after a short wait, then leaves it wobbling. Without a
// child under fdItem there is nothing to animate.
platform::Routine FDYPanel::ShowItem() {
  if (!fdItem) co_return;
  fdItem->SetActive(true);
  if (fdItem->transform()->childCount() == 0) co_return;
  platform::Transform* bag = fdItem->transform()->GetChild(0);
  bag->SetLocalScale({0, 0, 0});
  // The bag can go while the coroutine waits or the tween runs, so both later steps check this
  // handle before touching it.
  const platform::Handle<platform::Transform> handle(bag);
  co_await platform::WaitForSecondsRealtime(0.1);
  if (!handle) co_return;
  platform::Tween::Scale(handle.get(), 1.0f, 0.3f)
      .SetEase(platform::Ease::InOutBack)
      .SetUpdate(true)
      .OnComplete([handle] {
        if (!handle) return;
        // -1 loops without end, and Yoyo plays every second pass backwards: the bag swings to 20
        // and back, 0.3 seconds each way.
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
  // With btnMax at 3, the first two taps end here and the third goes on to the video.
  if (btnNum < btnMax) return;
  btnNum = 0;
  // Said before the video comes: the caught bags are what it opens.
  if (MsgPanel* msg = UIManager::Instance().ShowPanel<MsgPanel>()) msg->SendMsg(Texts::Get(kVideoText), kVideoTextSeconds);
  platform::Log::Info("请求视频，需要制定类型 JOperate.LBR或JOperate.RP");
  // The callback captures nothing of the panel, which onDele below closes right after the request.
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
  const std::vector<game::Prize>& prizes = Upgrades::Prices().luckyBagRain.prizes;
  if (prizes.empty()) return;
  // A copy, so the prize does not depend on the economy data staying put. The draw leaves out its
  // upper bound, which keeps the index inside the list.
  const game::Prize prize = prizes[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(prizes.size())))];
  const bool coins = prize.kind == PrizeKind::Coins;
  if (coins)
    BrawnManager::Instance().AddCoins(prize.amount);
  else
    BrawnManager::Instance().AddBrawns(prize.amount);
  platform::Log::Info("奖励" + std::to_string(prize.amount) + (coins ? "金币" : "体力"));
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/PrizeJingle");
  // The time scale is the one the rain gave back when it closed: a paused
  // battle stays paused under the prize dialog.
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<TipsPanel>();
  if (TipsPanel* tips = ui.GetPanel<TipsPanel>()) {
    // The callback looks the main panel up when it runs, so it does nothing if that page is not
    // there.
    tips->UpdateContext(TipsPanel::CodeOf(prize.kind), prize.amount, [] {
      if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>()) {
        main->ChangeBrawn();
        main->ChangeCoins();
      }
    });
  }
}

}  // namespace game
