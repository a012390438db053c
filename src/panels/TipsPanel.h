#pragma once
// The prize dialog: the picture and amount of what was won, and one button to
// take it. Opened with
//
//   UIManager::Instance().ShowPanel<TipsPanel>();
//   UIManager::Instance().GetPanel<TipsPanel>()->UpdateContext(TipsPanel::kCoins, 300, [] { ... });
//
// Showing it while it is open (or still closing) replaces its picture, amount
// and action; the earlier action runs first, so whoever waited for the first
// prize to be taken (a spinning wheel, say) is not left waiting for good.
//
// The prize is credited before the dialog opens; the home page's counter waits
// for it (a RewardHold) until the player takes it, when the coins or brawns
// fly from the prize picture to the counter (RewardMoment).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "panels/BasePanel.h"
#include "panels/RewardMoment.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Economy.h"

namespace game {

class TipsPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "TipsPanel";
  // Prize type codes, shared with the prize wheel, the grid and the lucky bags.
  static constexpr int kNothing = 0;
  static constexpr int kCoins = 1;
  static constexpr int kBrawns = 2;
  // The code of a prize the economy data describes.
  static constexpr int CodeOf(PrizeKind kind) { return kind == PrizeKind::Brawns ? kBrawns : kCoins; }

  platform::Handle<platform::Image> image;     // the prize picture
  platform::Handle<platform::Text> countText;  // the amount
  platform::Handle<platform::Button> getBtn;   // take it
  std::vector<std::string> sprites;            // [0] coins, [1] brawns (resource paths)
  std::function<void()> GetAction;             // called once when the player takes the prize

  void UpdateContext(int type, int count, std::function<void()> cellBack);
  // Brawns for type 2, coins for every other type; the picture at its own size.
  void GetImg(int type);

  void Init() override;
  void ShowPanel() override;
  // The back key takes the prize, as the button does: a prize is never lost.
  BackAction OnBack() override;

 private:
  void OnGet();
  // The prize on show lands: its moment plays and the counter's hold ends.
  void Land();

  RewardHold waiting_;
  Currency waitingCurrency_ = Currency::Coins;
  int waitingCount_ = 0;
};

}  // namespace game
