#include "battle/Menu_Victory.h"

#include "audio/SoundManager.h"
#include "battle/GameLevelSetup.h"
#include "battle/GameManager.h"
#include "battle/TheFortrest.h"
#include "platform/core/Scene.h"
#include "progression/GlobalValue.h"

namespace game {

namespace {
void Show(const platform::Handle<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void PlayStarSound(platform::AudioClipRef SoundManager::*clip) {
  if (SoundManager* sounds = SoundManager::Instance()) SoundManager::PlaySfx(sounds->*clip);
}
}  // namespace

void Menu_Victory::Awake() {
  for (auto* go : {&Menu, &Restart, &Next, &Star1, &Star2, &Star3}) Show(*go, false);
}

void Menu_Victory::Start() { StartCoroutine(StarsCo()); }

platform::Routine Menu_Victory::StarsCo() {
  PlayStarSound(&SoundManager::soundVictoryPanel);
  Show(Star1, false);
  Show(Star2, false);
  Show(Star3, false);
  // Handles, since the waits below may outlive a fortress.
  std::vector<platform::Handle<TheFortrest>> fortresses;
  for (TheFortrest* f : platform::FindObjectsOfType<TheFortrest>()) fortresses.emplace_back(f);
  for (auto& fortress : fortresses) {
    if (!fortress) continue;
    const float r = fortress->currentHealth / fortress->maxHealth;
    if (r > 0) {
      co_await platform::WaitForSeconds(kStarStep);
      Show(Star1, true);
      PlayStarSound(&SoundManager::soundStar1);
      if (GameManager* gm = GameManager::Instance()) gm->levelStarGot = 1;
    }
    if (r > 0.5f) {
      co_await platform::WaitForSeconds(kStarStep);
      Show(Star2, true);
      PlayStarSound(&SoundManager::soundStar2);
      if (GameManager* gm = GameManager::Instance()) gm->levelStarGot = 2;
    }
    if (r > 0.8f) {
      co_await platform::WaitForSeconds(kStarStep);
      Show(Star3, true);
      PlayStarSound(&SoundManager::soundStar3);
      if (GameManager* gm = GameManager::Instance()) gm->levelStarGot = 3;
    }
  }
  if (GameManager* gm = GameManager::Instance()) GlobalValue::LevelStar(GlobalValue::levelPlaying, gm->levelStarGot);
  co_await platform::WaitForSeconds(kButtonsDelay);
  Show(Menu, true);
  GameLevelSetup* levels = GameLevelSetup::Instance();
  Show(Next, levels && !levels->isFinalLevel());
}

}  // namespace game
