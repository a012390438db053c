#include "battle/MenuManager.h"

#include "audio/SoundManager.h"
#include "battle/GameManager.h"
#include "localisation/LanguageManager.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"

namespace game {

namespace {
void Show(const platform::Handle<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void MenuManager::Awake() {
  instance_ = this;
  Show(VictotyUI, false);
  Show(FailUI, false);
  Show(PauseUI, false);
  Show(LoadingUI, false);
  Show(hireMeTutorial, false);
  Show(upgradeMeTutorial, false);
  Show(tapOnScreenTutorial, true);
  if (levelTxt) levelTxt->text = Tr("关卡 ", "Level ") + std::to_string(GlobalValue::levelPlaying);
  uiControl = GetComponentInChildren<UI_UI>(true);
}

void MenuManager::Start() { StartCoroutine(StartRoutine()); }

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
  if (coins) coins->text = std::to_string(Keys::HoltCoins.Get());
}

// The victory and defeat sequences of the battle menus hook in here.
void MenuManager::ISuccess() {}
void MenuManager::IGameOver() {}

}  // namespace game
