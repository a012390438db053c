/*
 * Runs the nine-grid draw, in which each box pays once. The store (Keys::GirdBox) says which boxes
 * are opened; dwIds is the panel's own list of those still closed and is brought in line with the
 * store before a draw. Free and video draws both go through Draw, which picks a closed box, has
 * Grant pay and record it, and then uncovers it. When a video is answered with no panel left, the
 * box is picked from the store and granted without any uncovering.
 */
#include "home/GirdPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "audio/BKMusic.h"
#include "home/MainPanel.h"
#include "host/AdShow.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "progression/BrawnManager.h"
#include "progression/Keys.h"
#include "progression/Upgrades.h"

namespace game {

namespace {

void ButtonSound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

void SetShown(const platform::Handle<platform::Button>& button, bool shown) {
  if (platform::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

void AllOpened() { AdShow::AdAlert(GirdPanel::kAllOpenedCh, GirdPanel::kAllOpenedEn); }

}  // namespace

// The lookups below check an id only against kBoxes before indexing the prizes, so a differing box
// count must stop the build.
static_assert(GirdPanel::kBoxes == static_cast<int>(kGridBoxCount));

int GirdPanel::GetDrawType(int dwId) {
  if (dwId < 0 || dwId >= kBoxes) return TipsPanel::kNothing;
  return TipsPanel::CodeOf(Upgrades::Prices().nineGrid.prizes[static_cast<size_t>(dwId)].kind);
}

int GirdPanel::AmountOf(int dwId) {
  return dwId >= 0 && dwId < kBoxes ? Upgrades::Prices().nineGrid.prizes[static_cast<size_t>(dwId)].amount : 0;
}

// Returns a reference, so the empty fallback has to be static. Any type other than brawns takes
// the first sprite.
const std::string& GirdPanel::GetImg(int type) const {
  static const std::string kNone;
  const size_t index = type == TipsPanel::kBrawns ? 1 : 0;
  return index < sprites.size() ? sprites[index] : kNone;
}

bool GirdPanel::IsOpened(int dwId) { return Keys::GirdBox.Get(dwId) == GirdItem::kOpened; }

std::vector<int> GirdPanel::ClosedBoxes() {
  std::vector<int> out;
  for (int id = 0; id < kBoxes; ++id)
    if (!IsOpened(id)) out.push_back(id);
  return out;
}

void GirdPanel::Init() {
  for (const platform::Handle<GirdItem>& handle : Items) {
    GirdItem* item = handle.get();
    if (!item) continue;
    item->state = Keys::GirdBox.Get(item->id);
    item->UpdateState(item->state);
    // dwIds must lose the opened boxes before the button choice at the end of Init, which goes by
    // its size.
    if (item->state == GirdItem::kOpened) std::erase(dwIds, item->id);
  }
  for (const platform::Handle<GirdImg>& handle : imgs) {
    GirdImg* img = handle.get();
    if (!img) continue;
    img->type = GetDrawType(img->id);
    img->state = Keys::GirdBox.Get(img->id);
    img->InitItem(GetImg(img->type));
  }
  if (closeBtn) closeBtn->onClick.AddListener([] {
    UIManager::Instance().HidePanel<GirdPanel>();
    ButtonSound();
  });
  // The panel starts with the free button; the video button waits for ShowVideoButton.
  SetShown(openBtn, false);
  platform::Handle<GirdPanel> self(this);
  if (openBtn) openBtn->onClick.AddListener([self] {
    if (GirdPanel* p = self.get()) p->AdDrawBox();
    ButtonSound();
  });
  if (freeBtn) freeBtn->onClick.AddListener([self] {
    if (GirdPanel* p = self.get()) p->DrawBox();
    ButtonSound();
  });
  // Two or more boxes were opened before this opening: no free draw.
  if (dwIds.size() <= static_cast<size_t>(kBoxes - 2)) ShowVideoButton();
}

void GirdPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

// Swaps the free draw for the video draw. With nine boxes, Init does this when 7 or fewer are
// still closed, and DrawBox when the last free draw is used.
void GirdPanel::ShowVideoButton() {
  SetShown(openBtn, true);
  SetShown(freeBtn, false);
}

// Takes over what the store says: ids opened there leave dwIds, and boxes still covered here are
// uncovered. Boxes already opened here are skipped, so their pictures do not grow a second time.
void GirdPanel::SyncWithStore() {
  std::erase_if(dwIds, [](int id) { return IsOpened(id); });
  for (const platform::Handle<GirdItem>& handle : Items)
    if (GirdItem* item = handle.get(); item && IsOpened(item->id) && item->state != GirdItem::kOpened) {
      item->UpdateState(GirdItem::kOpened);
      if (item->id >= 0 && item->id < static_cast<int>(imgs.size()))
        if (GirdImg* img = imgs[static_cast<size_t>(item->id)].get()) img->ShowImg();
    }
}

void GirdPanel::DrawBox() {
  if (isHiding()) return;
  SyncWithStore();
  if (dwIds.empty()) {
    AllOpened();
    return;
  }
  // Counted after the empty check, so a tap on a fully opened grid uses up no draw. Were
  // drawLimitCount 2, the first tap would draw, the second would draw and bring the video button,
  // and a third would draw nothing.
  ++drawCount;
  if (drawCount <= drawLimitCount) Draw();
  if (drawCount == drawLimitCount) ShowVideoButton();
}

void GirdPanel::AdDrawBox() {
  if (isHiding()) return;
  AdShow::RewardedVideo(VideoPlacement::GirdDraw, &GirdPanel::Rewarded);
}

void GirdPanel::Rewarded(bool watched) {
  if (!watched) {
    AdShow::AdAlert("进行抽奖失败!", "Failed to draw lottery!");
    return;
  }
  // The grid that asked, while it is there (closing too: it may be brought back).
  if (GirdPanel* grid = UIManager::Instance().GetPanel<GirdPanel>()) {
    // Boxes may have been opened in the store since the request, so the list is refreshed before
    // it is judged empty or drawn from.
    grid->SyncWithStore();
    if (grid->dwIds.empty()) {
      AllOpened();
      return;
    }
    grid->Draw();
    return;
  }
  // Gone: the draw comes from the store alone.
  const std::vector<int> closed = ClosedBoxes();
  if (closed.empty()) {
    AllOpened();
    return;
  }
  // Only the payment and the record are needed here; a grid opened later reads the box as opened
  // in its Init.
  Grant(closed[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(closed.size())))]);
}

void GirdPanel::Draw() {
  if (dwIds.empty()) return;
  // A copy of the id, since OnDraw erases that element from dwIds.
  const int id = dwIds[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(dwIds.size())))];
  // Pays and saves before the box is uncovered, so the prize does not depend on the pictures being
  // there.
  OnDraw(id);
  // Items and imgs are indexed by box id here, so both lists must be kept in id order.
  if (id >= 0 && id < static_cast<int>(Items.size()))
    if (GirdItem* item = Items[static_cast<size_t>(id)].get()) item->UpdateState(GirdItem::kOpened);
  if (id >= 0 && id < static_cast<int>(imgs.size()))
    if (GirdImg* img = imgs[static_cast<size_t>(id)].get()) img->ShowImg();
}

void GirdPanel::OnDraw(int dwId) {
  std::erase(dwIds, dwId);
  Grant(dwId);
}

// Pays one box and records it, with or without a grid on screen. An id out of range or a box the
// store has as opened pays nothing.
void GirdPanel::Grant(int dwId) {
  if (dwId < 0 || dwId >= kBoxes || IsOpened(dwId)) return;  // a box pays once
  const int type = GetDrawType(dwId);
  const int amount = AmountOf(dwId);
  BrawnManager& wallet = BrawnManager::Instance();
  // Any type but brawns is paid as coins.
  if (type == TipsPanel::kBrawns) {
    wallet.AddBrawns(amount);
    platform::Log::Info("奖励" + std::to_string(amount) + "体力");
  } else {
    wallet.AddCoins(amount);
    platform::Log::Info("奖励" + std::to_string(amount) + "金币");
  }
  // From here IsOpened answers true for this box, which is what turns away a second Grant; the
  // save follows at once so the record goes to storage with the payment.
  Keys::GirdBox.Set(dwId, GirdItem::kOpened);
  platform::Prefs::Save();
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/WheelPrize");

  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<TipsPanel>();
  // The main page is looked up when the callback runs, and its two counts are refreshed only if it
  // is there.
  if (TipsPanel* tips = ui.GetPanel<TipsPanel>()) tips->UpdateContext(type, amount, [] {
      if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>()) {
        main->ChangeCoins();
        main->ChangeBrawn();
      }
    });
}

}  // namespace game
