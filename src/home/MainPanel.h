#pragma once
// The home page: coins, brawns ("7/10") with the refill clock counting up
// ("m:s") while the count is under the cap, the play button and the buttons of
// the other home dialogs. The labels listen to the Wallet; the refill clock
// ticks every frame while the page is active.
//
// A rise of a balance is counted up on its label over a moment of real time,
// once the reward's pieces have flown in (RewardMoment); a fall shows at once.
// Only the label lags: the store holds the new balance already, and a page
// that is switched off or outlives a scene load shows the true balance.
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
  static constexpr float kCountSeconds = 0.6f;  // a rise counted up on a label, real time

  platform::Handle<platform::Text> coins, brawns, brawnsTime;
  // The plate the clock sits on, shown and hidden with it (none: the text alone).
  platform::Handle<platform::GameObject> brawnsTimePlate;
  platform::Handle<platform::Button> playBtn, privacyBtn, moveBtn, settingBtn, exitBtn, logoutBtn, coinsBtn, brawnBtn,
      signBtn, shopBtn, turnBtn, girdBtn, debugBtn, boosterBtn;

  // Shows at once (no entrance), starts the home music, announces the home.
  void ShowPanel() override;
  // Gone from the screen at once, then the default exit.
  void HidePanel(std::function<void()> cellBack) override;
  void Init() override;
  // A page: the back key goes on to the scene (the exit question).
  BackAction OnBack() override { return BackAction::PassOn; }

  // Bring the labels to the stored balances: counted up on a rise, at once on a fall.
  void ChangeCoins();
  void ChangeBrawn();
  // The labels at the stored balances now, with no counting.
  void ShowTrueBalances();
  // What the labels show now (counting up, or held while a reward flies in).
  int32_t shownCoins() const { return coinCount_.shown; }
  int32_t shownBrawns() const { return brawnCount_.shown; }
  // The play button: a brawn, the loading bar, then the level map; with no
  // brawn left the brawn dialog instead, and nothing is spent.
  void Play();

  // The refill clock: the time left until the next brawn, `elapsed` seconds
  // into a refill of `every`, minutes and two-digit seconds ("4:58"). A clock
  // set back shows the whole wait, never more.
  static std::string ClockText(int64_t elapsed, int64_t every);
  // Whether the dialog `panelName` is in this build (its template exists).
  static bool HasPanel(std::string_view panelName);

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // One label's counting: from what it showed to the balance.
  struct Count {
    int32_t shown = 0, from = 0, target = 0;
    float elapsed = 0;
    bool primed = false;  // the first balance shows at once
  };
  static void Aim(Count& count, int32_t balance);
  // True when the label's number changed.
  static bool Step(Count& count, Currency currency, float seconds);
  void ShowCoins();
  void ShowBrawns();
  void Wire(const platform::Handle<platform::Button>& button, std::string_view panel, bool sound = true);
  Wallet::Subscription wallet_;
  Count coinCount_, brawnCount_;
  int sceneListener_ = 0;
};

}  // namespace game
