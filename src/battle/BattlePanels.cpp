/*
 * Runs the battle's panels and the replay and home exits they share. Init wires the buttons, and
 * ShowPanel on the pause and result panels clears leaving_ so they answer again. A press that
 * leaves first calls ReplayForBrawn or LoadHome; only when that returns true does the panel set
 * leaving_, hide itself through UIManager and report to AdShow. Freezing the battle is left to
 * MenuManager when there is one, and the pause panel holds the time scale itself otherwise.
 */
#include "battle/BattlePanels.h"

#include <utility>

#include "audio/BKMusic.h"
#include "battle/GameLevelSetup.h"
#include "battle/MenuManager.h"
#include "common/PauseOwners.h"
#include "common/SceneNames.h"
#include "home/GiftPanels.h"
#include "host/AdShow.h"
#include "host/ClientIdeSystem.h"
#include "panels/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "progression/BrawnManager.h"
#include "progression/GlobalValue.h"
#include "progression/LevelManager.h"

namespace game {

namespace {

constexpr std::string_view kSettingPanel = "SettingPanel";

// The path a panel's template is looked up under; finding nothing there means this build lacks the
// dialog.
std::string TemplateOf(std::string_view panel) {
  return std::string(UIManager::kPanelPathPrefix) + std::string(panel);
}

// Runs `op` on the panel while it exists, then plays the button sound.
template <class P>
void Wire(const platform::Handle<platform::Button>& button, P* panel, void (P::*op)()) {
  if (!button) return;
  // The listener keeps a handle, not the raw pointer, because the button may fire after the panel
  // is gone. The operation is then skipped, though the sound still plays.
  platform::Handle<P> self(panel);
  button->onClick.AddListener([self, op] {
    if (P* p = self.get()) (p->*op)();
    BattlePanels::ButtonSound();
  });
}

void Show(const platform::Handle<platform::Button>& button, bool on) {
  if (button) button->gameObject()->SetActive(on);
}

}  // namespace

// ---- shared ---------------------------------------------------------------------

void BattlePanels::ButtonSound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

bool BattlePanels::HasHome() { return platform::SceneManager::IsRegistered(Scenes::MainScene); }

bool BattlePanels::ReplayForBrawn() {
  // The payment is the gate: a refusal returns before time is resumed or a scene loaded, so a
  // paused battle stays paused under the dialog.
  if (!BrawnManager::Instance().SpendBrawn()) {
    if (platform::Templates::Find(TemplateOf(BrawnPanel::kPanelName)))
      UIManager::Instance().ShowPanel<BrawnPanel>();
    else
      AdShow::AdAlert("体力不足!", "Not enough brawns!");
    return false;
  }
  // Holds taken by the pause screen or the settings must not carry over into the reloaded battle,
  // which would start frozen.
  platform::TimeScale::ResumeAll();
  platform::SceneManager::LoadScene(platform::SceneManager::ActiveSceneName());
  return true;
}

bool BattlePanels::LoadHome() {
  // Tested before time is resumed, so a false result leaves a paused battle still.
  if (!HasHome()) return false;
  platform::TimeScale::ResumeAll();
  platform::SceneManager::LoadScene(Scenes::MainScene);
  return true;
}

void BattlePanels::HideAll() {
  UIManager& ui = UIManager::Instance();
  ui.HidePanel<GamePanel>();
  ui.HidePanel<PausePanel>();
  ui.HidePanel<WinPanel>();
  ui.HidePanel<LostPanel>();
}

// ---- the top bar ----------------------------------------------------------------

std::string GamePanel::LevelLabel(int level) {
  const std::string n = std::to_string(level);
  return AdShow::AdFanYi("第" + n + "关", "LV" + n);
}

void GamePanel::Init() {
  // The menu is looked up at each press rather than captured, so the listener holds no pointer
  // that could go stale.
  if (pauseBtn) pauseBtn->onClick.AddListener([] {
    if (MenuManager* menu = MenuManager::Instance()) menu->Pause();
    BattlePanels::ButtonSound();
  });
  // The hold is taken only if Show really brought up a dialog. Without one, nothing would close
  // and release it, and the fight would stay frozen.
  if (settingBtn) settingBtn->onClick.AddListener([] {
    // The fight stands still behind the settings, as behind the pause screen;
    // the dialog lets go when it closes.
    if (UIManager::Instance().Show(kSettingPanel, [](platform::GameObject& go) { return go.GetComponent<BasePanel>(); }))
      platform::TimeScale::Hold(PauseOwner::BattleSettings);
    BattlePanels::ButtonSound();
  });
  Refresh();
  LevelManager::Instance().InitLevel();
}

// Undoes BattleOver, so a bar used again for another battle has its pause button and label back.
// LateUpdate may still hide the label and settings until the HUD is up.
void GamePanel::Refresh() {
  if (LevelName) LevelName->text = LevelLabel(GlobalValue::levelPlaying);
  if (levelGroup) levelGroup->SetActive(true);
  Show(pauseBtn, true);
  // Only a build with a settings dialog shows its button.
  hasSettings_ = platform::Templates::Find(TemplateOf(kSettingPanel)) != nullptr;
  Show(settingBtn, hasSettings_);
}

void GamePanel::ShowPanel() {
  gameObject()->SetActive(true);
  Refresh();
}

void GamePanel::HidePanel(std::function<void()> cellBack) {
  // Gone at once, with no exit to watch: the bar never shows over what comes next.
  RefuseInput();
  gameObject()->SetActive(false);
  // The base version is not called, so the callback has to be run here; it runs before this method
  // returns.
  if (cellBack) cellBack();
}

void GamePanel::LateUpdate() {
  const MenuManager* menu = MenuManager::Instance();
  // No menu, or a menu without its HUD object, counts as a hidden HUD.
  const bool hudShown = menu && menu->UI && menu->UI->activeSelf();
  if (levelGroup && levelGroup->activeSelf() != hudShown) levelGroup->SetActive(hudShown);
  // The settings stand beside the HUD's sound toggles, and go with them.
  const bool settings = hasSettings_ && hudShown;
  if (settingBtn && settingBtn->gameObject()->activeSelf() != settings) settingBtn->gameObject()->SetActive(settings);
}

// The pause button stays off until the next Refresh. The label and settings follow the HUD again
// from the next LateUpdate, so they stay off only while the HUD is hidden.
void GamePanel::BattleOver() {
  Show(pauseBtn, false);
  Show(settingBtn, false);
  if (levelGroup) levelGroup->SetActive(false);
}

// ---- pause ----------------------------------------------------------------------

void PausePanel::Init() {
  Wire(restartBtn, this, &PausePanel::Restart);
  Wire(homeBtn, this, &PausePanel::GoHome);
  Wire(resumeBtn, this, &PausePanel::Resume);
  platform::Handle<PausePanel> self(this);
  // The menu switches first and the icons are copied afterwards, since ShowToggles reads the
  // menu's pictures. These two listeners do not go through Wire and add no button sound.
  if (soundBtn) soundBtn->onClick.AddListener([self] {
    if (MenuManager* menu = MenuManager::Instance()) menu->TurnSound();
    if (PausePanel* p = self.get()) p->ShowToggles();
  });
  if (musicBtn) musicBtn->onClick.AddListener([self] {
    if (MenuManager* menu = MenuManager::Instance()) menu->TurnMusic();
    if (PausePanel* p = self.get()) p->ShowToggles();
  });
  Show(homeBtn, BattlePanels::HasHome());
}

// The panel keeps no sound or music state of its own; without a menu the icons stay as they were.
void PausePanel::ShowToggles() {
  const MenuManager* menu = MenuManager::Instance();
  if (!menu) return;
  if (soundIcon && menu->soundImage) soundIcon->sprite = menu->soundImage->sprite;
  if (musicIcon && menu->musicImage) musicIcon->sprite = menu->musicImage->sprite;
}

void PausePanel::ShowPanel() {
  BasePanel::ShowPanel();
  leaving_ = false;  // brought back during its exit, it answers again
  ShowToggles();
  // The battle menu's pause does the rest (HUD, music, the ad moment).
  if (MenuManager* menu = MenuManager::Instance()) {
    menu->SetPaused(true);
  } else {
    platform::TimeScale::Hold(PauseOwner::PauseScreen);
    AdShow::AdPause();
  }
}

void PausePanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  // Three cases: a paused menu is resumed, a menu that already runs is left alone, and with no
  // menu the hold taken in ShowPanel is released.
  if (MenuManager* menu = MenuManager::Instance(); menu && menu->paused()) {
    menu->SetPaused(false);
  } else if (!MenuManager::Instance()) {
    platform::TimeScale::Release(PauseOwner::PauseScreen);
    AdShow::AdInGame();
  }
}

BasePanel::BackAction PausePanel::OnBack() {
  Resume();
  return BackAction::Taken;
}

void PausePanel::Resume() {
  if (leaving_) return;
  UIManager::Instance().HidePanel<PausePanel>();
}

void PausePanel::Restart() {
  if (leaving_) return;
  // Refused: the brawn dialog opens over the pause screen, and the battle stays still.
  if (!BattlePanels::ReplayForBrawn()) return;
  // Set before hiding, so presses during the exit can neither resume nor pay again.
  leaving_ = true;
  UIManager::Instance().HidePanel<PausePanel>();
  AdShow::AdInGame();
}

void PausePanel::GoHome() {
  // The flag is tested first, so a second press never reaches LoadHome; if there is no home the
  // flag stays clear and the panel keeps working.
  if (leaving_ || !BattlePanels::LoadHome()) return;
  leaving_ = true;
  UIManager::Instance().HidePanel<PausePanel>();
  AdShow::AdHome();
}

// ---- results --------------------------------------------------------------------

void WinPanel::Init() {
  Wire(nextBtn, this, &WinPanel::Next);
  Wire(homeBtn, this, &WinPanel::GoHome);
  const GameLevelSetup* setup = GameLevelSetup::Instance();
  // Without a level setup the last level is unknown, so the button is shown.
  Show(nextBtn, !setup || !setup->isFinalLevel());
  Show(homeBtn, BattlePanels::HasHome());
}

void WinPanel::ShowPanel() {
  BasePanel::ShowPanel();
  leaving_ = false;
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Win");
  ClientIdeSystem::Control("onReqOperate", 3);
  AdShow::AdWin();
}

void WinPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdInGame();
}

BasePanel::BackAction WinPanel::OnBack() {
  // The key counts as taken even when GoHome does nothing, so it goes no further.
  GoHome();
  return BackAction::Taken;
}

void WinPanel::Next() {
  if (leaving_) return;
  // Checked again at the press because levelPlaying can have moved since Init chose whether to
  // show the button.
  if (const GameLevelSetup* setup = GameLevelSetup::Instance(); setup && setup->isFinalLevel()) return;
  // Paid before levelPlaying moves, so a refused press leaves the level unchanged.
  if (!BattlePanels::ReplayForBrawn()) return;
  leaving_ = true;
  // The next level's waves, and its label; the stored level never goes back.
  GlobalValue::levelPlaying += 1;
  LevelManager& levels = LevelManager::Instance();
  // Replaying level 3 with 5 stored makes levelPlaying 4 and leaves 5 stored; with 3 stored, 4 is
  // written.
  if (levels.Level() < GlobalValue::levelPlaying) levels.Level(GlobalValue::levelPlaying);
  UIManager::Instance().HidePanel<WinPanel>();
  AdShow::AdInGame();
}

void WinPanel::GoHome() {
  if (leaving_ || !BattlePanels::LoadHome()) return;
  leaving_ = true;
  UIManager::Instance().HidePanel<WinPanel>();
  // The panel's own HidePanel reports being in game, so the home report follows the hide call.
  AdShow::AdHome();
}

void LostPanel::Init() {
  Wire(restartBtn, this, &LostPanel::Restart);
  Wire(homeBtn, this, &LostPanel::GoHome);
  Show(homeBtn, BattlePanels::HasHome());
}

void LostPanel::ShowPanel() {
  BasePanel::ShowPanel();
  leaving_ = false;
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Lost");
  ClientIdeSystem::Control("onReqOperate", 4);
  AdShow::AdLost();
}

void LostPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdInGame();
}

BasePanel::BackAction LostPanel::OnBack() {
  GoHome();
  return BackAction::Taken;
}

void LostPanel::Restart() {
  // levelPlaying is untouched here, so the reload brings the same level back.
  if (leaving_ || !BattlePanels::ReplayForBrawn()) return;
  leaving_ = true;
  UIManager::Instance().HidePanel<LostPanel>();
  AdShow::AdInGame();
}

void LostPanel::GoHome() {
  if (leaving_ || !BattlePanels::LoadHome()) return;
  leaving_ = true;
  UIManager::Instance().HidePanel<LostPanel>();
  AdShow::AdHome();
}

}  // namespace game
