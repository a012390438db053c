/*
 * Plays the victory screen's stars one by one and then reveals the buttons. Awake hides everything
 * first, and the routine begun in Start switches the pieces back on in order.
 */
#include "battle/Menu_Victory.h"

#include "audio/SoundManager.h"
#include "battle/GameLevelSetup.h"
#include "battle/GameManager.h"
#include "platform/core/Scene.h"

namespace game {

namespace {
void Show(const platform::Handle<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
// Takes a pointer to the member, so the clip is read from whichever sound manager exists when the
// star appears.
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
  // The stars were counted and stored when the battle was won; the fortress
  // may have fallen since, and leaving now loses none of them.
  const GameManager* gm = GameManager::Instance();
  const int earned = gm ? gm->levelStarGot : 0;
  const platform::Handle<platform::GameObject>* pictures[] = {&Star1, &Star2, &Star3};
  platform::AudioClipRef SoundManager::*sounds[] = {&SoundManager::soundStar1, &SoundManager::soundStar2,
                                                     &SoundManager::soundStar3};
  // The limit of 3 keeps the index inside both arrays. Two stars appear at 0.6 s and 1.2 s, and
  // the buttons at 1.7 s; with none, the buttons come after 0.5 s.
  for (int star = 0; star < earned && star < 3; ++star) {
    co_await platform::WaitForSeconds(kStarStep);
    Show(*pictures[star], true);
    PlayStarSound(sounds[star]);
  }
  co_await platform::WaitForSeconds(kButtonsDelay);
  // MenuManager::ResultButtonsShown reads this group's active flag.
  Show(Menu, true);
  GameLevelSetup* levels = GameLevelSetup::Instance();
  Show(Next, levels && !levels->isFinalLevel());
}

}  // namespace game
