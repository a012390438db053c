/*
 * Both buttons click first, then act: one rewrites two progress values in place, the other wipes
 * the preferences before reloading the active scene, so its objects start from an empty store.
 */
#include "home/ResetData.h"

#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "progression/GlobalValue.h"

namespace game {

void ResetData::Start() { soundManager = platform::FindObjectOfType<SoundManager>(); }

void ResetData::Reset() {
  if (soundManager) soundManager->ClickBut();
  GlobalValue::isNewGame(false);
  GlobalValue::LevelPass(0);
}

void ResetData::ResetGame() {
  if (soundManager) soundManager->ClickBut();
  platform::Prefs::DeleteAll();
  platform::SceneManager::LoadSceneAsync(platform::SceneManager::ActiveSceneBuildIndex());
}

}  // namespace game
