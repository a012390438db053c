#pragma once
// The nine-grid: nine fixed prizes (the economy data's) under nine boxes. Each draw opens one
// closed box at random; opened boxes stay open for good ("GirdBox" + id in the
// store, never set back), so once all nine are open the grid stays complete.
// Every opening of the panel offers two free draws while at least eight boxes
// were closed when it opened; after that, a draw costs a video.
//
// A draw is granted against the store: a video answered after the panel went
// still opens a box (one the store says is closed) and pays it, and a panel
// reads the store again before it draws, so no box is ever paid twice.
#include <string>
#include <string_view>
#include <vector>

#include "home/GirdImg.h"
#include "home/GirdItem.h"
#include "panels/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace game {

class GirdPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "GirdPanel";
  static constexpr int kBoxes = 9;
  static constexpr std::string_view kAllOpenedCh = "恭喜已领取完全部九宫格奖励!";
  static constexpr std::string_view kAllOpenedEn = "Congratulations on receiving all the Nine Palaces rewards!";

  platform::Handle<platform::Button> closeBtn;
  platform::Handle<platform::Button> openBtn;  // a draw for a video
  platform::Handle<platform::Button> freeBtn;  // a free draw
  std::vector<platform::Handle<GirdItem>> Items;  // the boxes, by id
  std::vector<platform::Handle<GirdImg>> imgs;    // the prizes under them, by id
  std::vector<std::string> sprites;               // [0] coins, [1] brawns
  std::vector<int> dwIds{0, 1, 2, 3, 4, 5, 6, 7, 8};  // the closed boxes
  int drawCount = 0;       // free draws used since this opening
  int drawLimitCount = 2;  // free draws an opening

  void Init() override;
  void ShowPanel() override;

  // A free draw (up to drawLimitCount an opening).
  void DrawBox();
  // Asks for the video worth one draw.
  void AdDrawBox();
  // Pays box `dwId` and marks it opened.
  void OnDraw(int dwId);
  // Prize type code of a box (nothing for an id out of range).
  static int GetDrawType(int dwId);
  const std::string& GetImg(int type) const;

  // The prize amount of a box (its type is GetDrawType).
  static int AmountOf(int dwId);
  // Whether the store has box `dwId` opened.
  static bool IsOpened(int dwId);
  // The closed boxes, by the store.
  static std::vector<int> ClosedBoxes();
  // The host's answer to the video.
  static void Rewarded(bool watched);

 private:
  // Picks a closed box, pays it and opens it on the grid.
  void Draw();
  void ShowVideoButton();
  // Drops from dwIds the boxes the store has opened meanwhile.
  void SyncWithStore();
  // Pays box `dwId` from the store alone (no panel needed) and shows the prize.
  static void Grant(int dwId);
};

}  // namespace game
