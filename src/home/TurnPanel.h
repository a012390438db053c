#pragma once
// The prize wheel: eight sectors of 45 degrees under a fixed pointer at the
// top; sector k is under the pointer when the wheel's z rotation is
// 45 * (k - 1). A spin costs `drawPrice` coins (the economy data's), or one watched video buys five
// spins in a row. Sectors 1 to 7 are the economy data's prizes; sector 8 is the wheel's crest and
// is never drawn.
//
// Spins are owed, not only animated: a paid spin (coins taken, or a video
// watched) counts in the store ("TurnSpinsOwed") until its prize has been
// credited, so a spin paid for while the wheel is closed or gone, or cut short
// by the game ending, is played when the wheel is next open.
// A video answered after the wheel closed opens the wheel again to play its
// five spins; answered during a battle, it leaves them owed for the home page
// (the wheel turns on game time and never opens over a fight).
//
// While spins are owed the three buttons stay dead: the player's
// acknowledgment of one prize lets the next spin start, and only the last one
// gives the buttons back.
#include <string_view>

#include "panels/BasePanel.h"
#include "platform/anim/Tween.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class TurnPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "TurnPanel";
  static constexpr int kSectors = 8;
  static constexpr float kSectorDegrees = 45;
  static constexpr int kVideoSpins = 5;
  static constexpr float kSpinSeconds = 4.0f;
  static constexpr std::string_view kSpinSound = "Sounds/Spin";
  static constexpr std::string_view kPrizeSound = "Sounds/WheelPrize";
  static constexpr std::string_view kDoneLog = "结束抽奖";  // after the last of a video's spins

  // What a sector pays: a prize type code of TipsPanel and its amount.
  struct Prize {
    int type = 0;
    int amount = 0;
  };

  platform::Handle<platform::Transform> turnTable;  // the wheel
  platform::Handle<platform::Button> adDrawBtn;     // five spins for one video
  platform::Handle<platform::Button> coinDrawBtn;   // one spin for coins
  platform::Handle<platform::Button> closeBtn;
  platform::Handle<platform::Text> price;           // drawPrice, beside its coin
  int drawPrice = 0;                                // coins a spin, from the economy data at Init
  platform::Sequence sequence;                      // the running spin
  int dwId = 0;                                     // the drawn sector, 1 to 7
  bool Drawflag = false;                            // the last prize has been acknowledged

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // A spin for coins; with too few, the coin gift dialog instead and nothing is spent.
  void PlayTurn();
  // Asks for the video worth five spins.
  void AdPlayTurn();
  // One spin: the buttons go dead, a sector is drawn and the wheel turns 4 to 5
  // whole turns onto it.
  void PlayDraw();
  // Plays the owed spins one after another, each waiting for its prize to be
  // acknowledged.
  platform::Routine PlayFiveDraw();
  // A random sector from 1 to 7 (never 8).
  static int GetDwId();
  // Stops the running spin where it is.
  void ClearTween();
  void OnTurnUpdate();
  // Credits the drawn sector and shows it in the prize dialog.
  void OnTurnFinished();

  // The prize of sector 1 to 7; nothing for any other.
  static Prize PrizeOf(int sector);
  // The sector under the pointer at a wheel rotation in degrees (any value).
  static int SectorUnderPointer(float rotation);
  // The host's answer to the video.
  static void Rewarded(bool watched);
  // Spins paid for and not yet credited.
  static int SpinsOwed();

 private:
  void SetButtons(bool interactable);
  void StartSpins();
  void PlaySound(std::string_view path);
  platform::RoutineHandle spins_{};
};

}  // namespace game
