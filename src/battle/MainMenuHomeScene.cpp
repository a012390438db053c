/*
 * Runs a home screen whose map, shop and settings are groups switched on and off within one scene.
 * Each frame it copies the stored flags and coin balance into the pictures, volumes and labels, so
 * changes made elsewhere appear without a notification. A battle or named scene loads in the
 * background: the kept operation both blocks a second such load and feeds the progress bar.
 */
#include "battle/MainMenuHomeScene.h"

#include <string>

#include "audio/SoundManager.h"
#include "battle/BlackScreenUI.h"
#include "battle/GameMode.h"
#include "common/SceneNames.h"
#include "host/AdShow.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "progression/GlobalValue.h"

namespace game {

namespace {
// A group that is unset or already destroyed is skipped, so a scene may leave out any of them.
void Show(const platform::Handle<platform::GameObject>& go, bool on) {
  if (platform::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void MainMenuHomeScene::Awake() {
  instance_ = this;
  LegacyHome::Publish(this, this);
  Show(Loading, false);
  Show(MapUI, false);
  Show(Settings, false);
  Show(ShopUI, false);
}

void MainMenuHomeScene::Start() { StartCoroutine(StartRoutine()); }

platform::Routine MainMenuHomeScene::StartRoutine() {
  CheckSoundMusic();
  if (!GlobalValue::isFirstOpenMainMenu) co_return;
  // Cleared before the sound manager is looked up, so a first opening without one uses up the
  // greeting too.
  GlobalValue::isFirstOpenMainMenu = false;
  SoundManager* sounds = SoundManager::Instance();
  if (!sounds) co_return;
  // The first opening of the run greets with its own sound before the music.
  SoundManager::PauseMusic(true);
  const platform::AudioClipRef begin = sounds->beginSoundInMainMenu;
  SoundManager::PlaySfx(begin);
  // A 2-second clip holds the music back for 1.6 seconds; without a clip the wait is 0.
  co_await platform::WaitForSeconds(begin ? kBeginSoundShare * begin->length() : 0);
  SoundManager::PauseMusic(false);
  // Looked up again because the manager may have gone during the wait.
  if ((sounds = SoundManager::Instance())) SoundManager::PlayMusic(sounds->musicsGame);
}

void MainMenuHomeScene::Update() {
  CheckSoundMusic();
  const std::string coins = std::to_string(GlobalValue::SavedCoins());
  // A label is written only when its text differs, so an unchanged balance leaves the labels
  // untouched each frame.
  for (const auto& t : coinTxt)
    if (platform::Text* text = t.get(); text && text->text != coins) text->text = coins;
}

// Update calls this every frame, so a volume set elsewhere lasts only until the next call. Music
// volume comes from the sound manager's own setting and falls to 0 when there is no manager.
void MainMenuHomeScene::CheckSoundMusic() {
  if (soundImage) soundImage->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
  if (musicImage) musicImage->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
  SoundManager::SoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
  const SoundManager* sounds = SoundManager::Instance();
  SoundManager::MusicVolume(GlobalValue::isMusic && sounds ? sounds->musicsGameVolume : 0.0f);
}

void MainMenuHomeScene::OpenMap(bool open) {
  if (open)
    AdShow::AdStartToGame();
  else
    AdShow::AdHome();
  SoundManager::Click();
  StartCoroutine(OpenMapCo(open));
}

platform::Routine MainMenuHomeScene::OpenMapCo(bool open) {
  // The map changes a frame after the press, whether or not a black screen exists to cover it.
  co_await platform::NextFrame();
  BlackScreenUI* black = BlackScreenUI::instance();
  if (black) black->Show(kMapFade);
  Show(MapUI, open);
  if ((black = BlackScreenUI::instance())) black->Hide(kMapFade);
}

void MainMenuHomeScene::OpenShop(bool open) {
  if (open)
    AdShow::AdInGame();
  else
    AdShow::AdHome();
  SoundManager::Click();
  Show(ShopUI, open);
}

void MainMenuHomeScene::Setting(bool open) {
  if (open)
    AdShow::AdPause();
  else
    AdShow::AdHome();
  SoundManager::Click();
  Show(Settings, open);
}

void MainMenuHomeScene::TurnSound() {
  AdShow::AdCom();
  GlobalValue::isSound = !GlobalValue::isSound;
  // Applies the new flag at once instead of leaving it to the next Update.
  CheckSoundMusic();
}

void MainMenuHomeScene::TurnMusic() {
  AdShow::AdCom();
  GlobalValue::isMusic = !GlobalValue::isMusic;
  CheckSoundMusic();
}

void MainMenuHomeScene::ExitGame() {
  SoundManager::Click();
  AdShow::AdQuit();
}

void MainMenuHomeScene::Tutorial() {
  SoundManager::Click();
  platform::SceneManager::LoadScene(Scenes::Tutorial);
}

void MainMenuHomeScene::LoadScene() { LoadScene(Scenes::Playing); }

void MainMenuHomeScene::LoadScene(std::string_view sceneNamage) {
  // A second press while a scene loads would start a second load.
  if (loading_) return;
  auto op = platform::SceneManager::LoadSceneAsync(sceneNamage);
  // A scene the build lacks (the platform logged it) leaves the screen as it was.
  if (!op || op->isDone) return;
  // Set only once a load is really under way, so a failed attempt can be repeated. Nothing here
  // clears it afterwards, so this object starts no second background load.
  loading_ = std::move(op);
  Show(Loading, true);
  // Sets the bar to this load's value before the loading routine takes over.
  ShowProgress(loading_->progress);
  StartCoroutine(LoadingCo());
}

// Stretches the platform's range to a full bar: 0.45 becomes 0.5 and shows 50%, 0.9 becomes 100%,
// and anything above stays at 100%. The label drops fractions of a percent.
void MainMenuHomeScene::ShowProgress(float progress) {
  // The platform reports 0 to 0.9 until the new scene is ready.
  const float p = platform::Mathf::Clamp01(progress / 0.9f);
  if (slider) slider->SetValue(p);
  if (progressText) progressText->text = std::to_string(static_cast<int>(p * 100)) + "%";
}

platform::Routine MainMenuHomeScene::LoadingCo() {
  while (loading_ && !loading_->isDone) {
    ShowProgress(loading_->progress);
    co_await platform::NextFrame();
  }
}

void MainMenuHomeScene::ResetData() {
  if (GameMode* mode = GameMode::Instance()) mode->ResetDATA();
}

}  // namespace game
