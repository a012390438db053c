#pragma once
// The battle's panels, opened through UIManager like every other panel:
//
//   GamePanel    the top bar: the level being played, the pause button and,
//                when the build has a settings dialog, its button. Opened by
//                the battle's GameScene when the battle scene starts and
//                hidden when it unloads, so it never shows over the home page.
//   PausePanel   the one pause screen: the battle stands still behind it (the
//                menu controller freezes time, hides the HUD and mutes the
//                music); resume, restart for one brawn, home for nothing, and
//                the sound and music toggles.
//   WinPanel     a result panel: next level for one brawn, home.
//   LostPanel    a result panel: restart for one brawn, home.
//
// The battle's own victory and failure screens belong to the menu controller;
// the two result panels are complete for any flow that shows them.
//
// Restarting or advancing spends the brawn before the battle scene loads
// again; a player with none left gets the brawn dialog and stays where they
// were (paused, when it was the pause screen). A second press while a load is
// under way does nothing, so a double tap costs one brawn.
#include <functional>
#include <string>
#include <string_view>

#include "panels/BasePanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class GamePanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "GamePanel";

  platform::Handle<platform::Button> pauseBtn;
  platform::Handle<platform::Button> settingBtn;
  platform::Handle<platform::Text> LevelName;
  // The level label's own element (an outlined label is more than its text).
  platform::Handle<platform::GameObject> levelGroup;

  // "第N关" or "LVN" for the level being played.
  static std::string LevelLabel(int level);

  void Init() override;
  // Shown at once (no entrance), with the level of the battle being played.
  void ShowPanel() override;
  // Switched off and done with at once (no exit animation).
  void HidePanel(std::function<void()> cellBack) override;
  // The bar is not a dialog: the back key goes on to the battle.
  BackAction OnBack() override { return BackAction::PassOn; }

  // The battle is over: nothing left to pause, and the result screen names
  // the level itself, so the bar steps aside for its ribbon.
  void BattleOver();

 protected:
  // The level's name sits on the HUD's wave bar and the settings beside its
  // sound toggles, so they show while the HUD does: not in the battle's first
  // second, under the pause screen or after the end.
  void LateUpdate() override;

 private:
  void Refresh();
  bool hasSettings_ = false;
};

class PausePanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "PausePanel";

  platform::Handle<platform::Button> restartBtn;
  platform::Handle<platform::Button> homeBtn;
  platform::Handle<platform::Button> resumeBtn;
  platform::Handle<platform::Button> soundBtn;
  platform::Handle<platform::Button> musicBtn;
  // The toggles' pictures, showing what the HUD's show.
  platform::Handle<platform::Image> soundIcon;
  platform::Handle<platform::Image> musicIcon;

  void Init() override;
  // The entrance; the battle freezes.
  void ShowPanel() override;
  // The exit; the battle runs on.
  void HidePanel(std::function<void()> cellBack) override;
  // Back resumes, as the resume button does.
  BackAction OnBack() override;

  void Resume();
  void Restart();
  void GoHome();

 private:
  void ShowToggles();
  bool leaving_ = false;
};

class WinPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "WinPanel";

  platform::Handle<platform::Button> nextBtn;
  platform::Handle<platform::Button> homeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  BackAction OnBack() override;

  // The next level's battle, for one brawn; refused after the last level.
  void Next();
  void GoHome();

 private:
  bool leaving_ = false;
};

class LostPanel : public BasePanel {
 public:
  static constexpr std::string_view kPanelName = "LostPanel";

  platform::Handle<platform::Button> restartBtn;
  platform::Handle<platform::Button> homeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  BackAction OnBack() override;

  void Restart();
  void GoHome();

 private:
  bool leaving_ = false;
};

// What the battle's panels share.
struct BattlePanels {
  // The sound every panel button plays.
  static void ButtonSound();
  // Spends the brawn a battle costs and loads the battle scene again; without
  // a brawn, opens the brawn dialog (or says so, in a build without one) and
  // returns false, leaving everything as it was.
  static bool ReplayForBrawn();
  // Home, for nothing; false in a build without a home scene.
  static bool LoadHome();
  // Whether the build has a home to go back to.
  static bool HasHome();
  // Hides every battle panel still open (the battle scene is going).
  static void HideAll();
};

}  // namespace game
