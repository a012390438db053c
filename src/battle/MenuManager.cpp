#include "battle/MenuManager.h"

#include "arsenal/CrossbowShootPointBtn.h"
#include "audio/BKMusic.h"
#include "audio/SoundManager.h"
#include "battle/BattlePanels.h"
#include "battle/GameManager.h"
#include "battle/Menu_Victory.h"
#include "panels/UIManager.h"
#include "host/ClientIdeSystem.h"
#include "common/PauseOwners.h"
#include "common/SceneNames.h"
#include "host/AdShow.h"
#include "localisation/LanguageManager.h"
#include "panels/NotEnoughCoins.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "progression/GlobalValue.h"
#include "progression/Wallet.h"

namespace game {

namespace {
void Show(const platform::Handle<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void MenuManager::Awake() {
  instance_ = this;
  // Showing the victory screen is what starts its star sequence, so it has to stay hidden until
  // the win.
  Show(VictotyUI, false);
  Show(FailUI, false);
  Show(PauseUI, false);
  Show(LoadingUI, false);
  Show(hireMeTutorial, false);
  Show(upgradeMeTutorial, false);
  Show(tapOnScreenTutorial, true);
  if (levelTxt) levelTxt->text = Tr("关卡 ", "Level ") + std::to_string(GlobalValue::levelPlaying);
  // Found in Awake because the fortress sends its first health values from its own Start; until
  // this handle is set, both bar updates are dropped.
  uiControl = GetComponentInChildren<UI_UI>(true);
}

void MenuManager::Start() { StartCoroutine(StartRoutine()); }

// The waits run on game time, so a pause stretches them. Counted from the start, the HUD appears
// and the battle begins at 1 s, and the tap hint goes at 6 s. Saved settings only ever silence the
// volumes here; a setting that is on leaves the volume alone.
platform::Routine MenuManager::StartRoutine() {
  if (soundImage) soundImage->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
  if (musicImage) musicImage->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
  if (!GlobalValue::isSound) SoundManager::SoundVolume(0);
  if (!GlobalValue::isMusic) SoundManager::MusicVolume(0);
  Show(UI, false);
  co_await platform::WaitForSeconds(kHudDelay);
  Show(UI, true);
  if (GameManager* gm = GameManager::Instance()) gm->StartGame();
  co_await platform::WaitForSeconds(kTapHintTime);
  Show(tapOnScreenTutorial, false);
}

void MenuManager::UpdateHealthbar(float currentHealth, float maxHealth) {
  if (uiControl) uiControl->UpdateHealthbar(currentHealth, maxHealth);
}

void MenuManager::UpdateEnemyWavePercent(float currentSpawn, float maxValue) {
  if (uiControl) uiControl->UpdateEnemyWavePercent(currentSpawn, maxValue);
}

void MenuManager::ChangeCoins() {
  if (coins) coins->text = std::to_string(Wallet::Coins());
}

// The battle is unloading: nothing of it stays paused.
void MenuManager::OnDisable() { platform::TimeScale::ResumeAll(); }

void MenuManager::ISuccess() { StartCoroutine(VictoryCo()); }
void MenuManager::IGameOver() { StartCoroutine(GameOverCo()); }

// The win and the loss have set the time scale back to 1, so these waits run.
platform::Routine MenuManager::VictoryCo() {
  AdShow::AdWin();
  Show(UI, false);
  // The music fades as the battle ends; the bed comes in under what follows, so the
  // result is never heard in silence.
  SoundManager::PlayResultBed(true);
  co_await platform::WaitForSeconds(kVictoryDelay);
  Show(VictotyUI, true);  // its star sequence starts now
  SoundManager::SilenceField();
  // The host hears of the result when the player sees it.
  ClientIdeSystem::Control("onReqOperate", 3);
}

platform::Routine MenuManager::GameOverCo() {
  AdShow::AdLost();
  Show(UI, false);
  SoundManager::PlayResultBed(false);
  SoundManager* sounds = SoundManager::Instance();
  if (sounds) SoundManager::PlaySfx(sounds->soundFail);
  co_await platform::WaitForSeconds(kFailDelay);
  if ((sounds = SoundManager::Instance())) SoundManager::PlaySfx(sounds->soundScreams);
  Show(FailUI, true);
  SoundManager::SilenceField();  // the panel is up: no more growls under it
  ClientIdeSystem::Control("onReqOperate", 4);
}

void MenuManager::Pause() {
  UIManager& panels = UIManager::Instance();
  if (paused_) {
    // The pause screen's exit lets the battle run on; without one, it runs on here.
    if (PausePanel* screen = panels.GetPanel<PausePanel>(); screen && !screen->isHiding())
      screen->Resume();
    else
      SetPaused(false);
    return;
  }
  // Checked only on the way in, so an open pause can still be closed whatever the battle's state.
  if (!CanPause()) return;
  // Opening the pause screen freezes the battle; a build without its template still stops.
  if (!panels.ShowPanel<PausePanel>()) SetPaused(true);
}

bool MenuManager::CanPause() const {
  if (loading_) return false;
  const GameManager* gm = GameManager::Instance();
  // Without a GameManager the state counts as Menu, which allows pausing.
  const GameState state = gm ? gm->State() : GameState::Menu;
  return state != GameState::Success && state != GameState::GameOver;
}

bool MenuManager::ResultButtonsShown() const {
  if (FailUI && FailUI->activeInHierarchy()) return true;
  if (!VictotyUI || !VictotyUI->activeInHierarchy()) return false;
  const Menu_Victory* victory = VictotyUI->GetComponent<Menu_Victory>();
  // A victory screen without the star component counts as ready at once; otherwise its Menu group,
  // switched on after the last star, is the signal.
  return !victory || (victory->Menu && victory->Menu->activeSelf());
}

void MenuManager::SetPaused(bool on) {
  if (on == paused_) return;
  paused_ = on;
  if (SoundManager* sounds = SoundManager::Instance()) SoundManager::PlaySfx(sounds->soundPause);
  if (!on) {
    AdShow::AdInGame();
    // Another screen still holding its own pause (the lucky-bag offer, say)
    // keeps the battle still until it closes.
    platform::TimeScale::Release(PauseOwner::PauseScreen);
    Show(UI, true);
    Show(PauseUI, false);
    SoundManager::PauseMusic(false);
  } else {
    AdShow::AdPause();
    platform::TimeScale::Hold(PauseOwner::PauseScreen);
    Show(UI, false);
    Show(PauseUI, true);
    SoundManager::PauseMusic(true);
  }
}

void MenuManager::TurnSound() {
  AdShow::AdInGame();
  GlobalValue::isSound = !GlobalValue::isSound;
  if (soundImage) soundImage->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
  SoundManager::SoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
}

void MenuManager::TurnMusic() {
  AdShow::AdInGame();
  GlobalValue::isMusic = !GlobalValue::isMusic;
  if (musicImage) musicImage->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
  SoundManager* sounds = SoundManager::Instance();
  // Music returns to the manager's own game volume rather than to 1, and without a manager the
  // volume passed is 0.
  SoundManager::MusicVolume(GlobalValue::isMusic && sounds ? sounds->musicsGameVolume : 0.0f);
}

void MenuManager::showGetCoins() {
  if (NotEnoughCoins* popup = NotEnoughCoins::Instance()) popup->ShowUp();
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}

void MenuManager::LoadHomeMenuScene() {
  if (loading_) return;
  AdShow::AdHome();
  SoundManager::Click();
  LoadWithProgress(Scenes::Menu);
}

void MenuManager::RestarLevel() {
  if (loading_) return;
  AdShow::AdInGame();
  SoundManager::Click();
  LoadWithProgress(platform::SceneManager::ActiveSceneName());
}

void MenuManager::LoadNextLevel() {
  // A second press while the next level loads would skip a level.
  if (loading_) return;
  AdShow::AdInGame();
  SoundManager::Click();
  // The level number moves on only once the load has really begun, so a refused load keeps the
  // current level. The same scene is loaded again, and its Awake reads the new number.
  if (LoadWithProgress(platform::SceneManager::ActiveSceneName())) GlobalValue::levelPlaying += 1;
}

void MenuManager::SetAutoShooting() {
  SoundManager::Click();
  if (CrossbowShootPointBtn* point = CrossbowShootPointBtn::Instance()) point->StopWorking();
}

void MenuManager::ShowHireMeTutorial(bool) { SoundManager::Click(); }
void MenuManager::ShowUpgradeMeTutorial(bool) { SoundManager::Click(); }

bool MenuManager::LoadWithProgress(std::string_view scene) {
  if (loading_) return false;
  auto op = platform::SceneManager::LoadSceneAsync(scene);
  // A scene that cannot load (the platform logged why) leaves the menu as it was.
  if (!op || op->isDone) return false;
  // Nothing in this class clears loading_ afterwards, so the first load that starts is the only
  // one this menu makes.
  loading_ = std::move(op);
  Show(LoadingUI, true);
  // The battle is leaving: its top bar does not sit over the loading screen.
  UIManager::Instance().HidePanel<GamePanel>();
  ShowProgress(loading_->progress);
  StartCoroutine(LoadingCo());
  return true;
}

void MenuManager::ShowProgress(float progress) {
  // The platform reports 0 to 0.9 until the new scene is ready.
  const float p = platform::Mathf::Clamp01(progress / 0.9f);
  if (slider) slider->SetValue(p);
  // A reported 0.45 gives 0.5 and shows as 50%; the cast cuts fractions off, so 100% appears only
  // when the bar is full.
  if (progressText) progressText->text = std::to_string(static_cast<int>(p * 100)) + "%";
}

// Waits by frames, not seconds, so the bar keeps moving when the load was started from a paused
// battle.
platform::Routine MenuManager::LoadingCo() {
  while (loading_ && !loading_->isDone) {
    ShowProgress(loading_->progress);
    co_await platform::NextFrame();
  }
}

}  // namespace game
