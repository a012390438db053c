#pragma once
// The home page: coins, brawns ("7/10") with the refill clock counting up
// ("m:s") while the count is under the cap, the play button and the buttons of
// the other home dialogs. The labels listen to the Wallet; the refill clock
// ticks every frame while the page is active.
//
// A button whose dialog is not in this build stays hidden; the privacy and
// more-games buttons show when the host's channel information allows them.
#include <string>
#include <string_view>

#include "panels/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/Wallet.h"

namespace game {

class MainPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "MainPanel";
  static constexpr std::string_view kButtonSound = "Sounds/Button";
  static constexpr std::string_view kPlaySound = "Sounds/Play";  // Play has a sound of its own
  static constexpr std::string_view kMusic = "Sounds/HomeMusic";

  platform::Handle<platform::Text> coins, brawns, brawnsTime;
  platform::Handle<platform::Button> playBtn, privacyBtn, moveBtn, settingBtn, exitBtn, logoutBtn, coinsBtn, brawnBtn,
      signBtn, shopBtn, turnBtn, girdBtn, debugBtn, boosterBtn;

  // Shows at once (no entrance), starts the home music, announces the home.
  void ShowPanel() override;
  // Gone from the screen at once, then the default exit.
  void HidePanel(std::function<void()> cellBack) override;
  void Init() override;
  // A page: the back key goes on to the scene (the exit question).
  BackAction OnBack() override { return BackAction::PassOn; }

  void ChangeCoins();
  void ChangeBrawn();
  // The play button: a brawn, the loading bar, then the level map; with no
  // brawn left the brawn dialog instead, and nothing is spent.
  void Play();

  // The refill clock's text for a span ("4:7").
  static std::string ClockText(int64_t seconds);
  // Whether the dialog `panelName` is in this build (its template exists).
  static bool HasPanel(std::string_view panelName);

 protected:
  void Update() override;

 private:
  void Wire(const platform::Handle<platform::Button>& button, std::string_view panel, bool sound = true);
  Wallet::Subscription wallet_;
};

}  // namespace game
