#include "panels/TipsPanel.h"

#include <utility>

#include "audio/BKMusic.h"
#include "host/AdShow.h"
#include "panels/UIManager.h"

namespace game {

void TipsPanel::Init() {
  if (!getBtn) return;
  platform::Handle<TipsPanel> self(this);
  getBtn->onClick.AddListener([self] {
    if (TipsPanel* p = self.get()) p->OnGet();
  });
}

void TipsPanel::Land() {
  if (!waiting_.held()) return;
  const platform::Transform* from = image ? image->transform() : transform();
  // The moment takes its own hold before this one ends, so the counter never
  // jumps in between.
  RewardMoment::Play(waitingCurrency_, waitingCount_, from->position());
  waiting_.Release();
  waitingCount_ = 0;
}

void TipsPanel::OnGet() {
  Land();
  // Taken out first: an action that opens the dialog again keeps its new one.
  std::function<void()> action = std::move(GetAction);
  GetAction = nullptr;
  if (action) action();
  UIManager::Instance().HidePanel<TipsPanel>();
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

BasePanel::BackAction TipsPanel::OnBack() {
  OnGet();
  return BackAction::Taken;
}

void TipsPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void TipsPanel::UpdateContext(int type, int count, std::function<void()> cellBack) {
  // The prize on show is taken as it is replaced. Each action is taken out
  // before it runs, so one that fills the dialog again is run in turn too.
  while (GetAction) {
    std::function<void()> earlier = std::move(GetAction);
    GetAction = nullptr;
    earlier();
  }
  Land();
  if (type == kCoins || type == kBrawns) {
    waitingCurrency_ = type == kBrawns ? Currency::Brawns : Currency::Coins;
    waitingCount_ = count;
    if (count > 0) waiting_ = RewardHold(waitingCurrency_);
  }
  if (countText) countText->text = std::to_string(count);
  GetImg(type);
  GetAction = std::move(cellBack);
}

void TipsPanel::GetImg(int type) {
  if (!image) return;
  const size_t index = type == kBrawns ? 1 : 0;
  if (index >= sprites.size()) return;
  image->sprite = sprites[index];
  image->SetNativeSize();
}

}  // namespace game
