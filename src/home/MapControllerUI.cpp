/*
 * Turns the pages of the level map by sliding one strip sideways. Each page change goes through
 * SetCurrentWorld, which sets currentPos and newPosX first; the three setters after it only draw
 * from those fields, so calling one alone redraws the present page. Enabling the component starts
 * the map's music and disabling it stops that music.
 */
#include "home/MapControllerUI.h"

#include <algorithm>
#include <cstdint>

#include "audio/BKMusic.h"
#include "host/AdShow.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"

namespace game {

namespace {
void Sound() {
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}
}  // namespace

void MapControllerUI::Turn(int delta) {
  allowPressButton = false;
  Sound();
  AdShow::AdLevelChoose();
  // currentPos counts from 0 and SetCurrentWorld from 1, hence the + 1: on the first page Next
  // passes 0 + 1 + 1 = 2.
  SetCurrentWorld(currentPos + 1 + delta);
  allowPressButton = true;
}

void MapControllerUI::Next() { Turn(1); }
void MapControllerUI::Pre() { Turn(-1); }

void MapControllerUI::SetCurrentWorld(int world) {
  const int pages = std::max(1, howManyBlocks);
  // With 3 pages, world 5 is held to currentPos 2, and a step of 720 puts the strip at -1440.
  currentPos = std::clamp(world - 1, 0, pages - 1);
  newPosX = -step * static_cast<float>(currentPos);
  SetMapPosition();
  SetWorldNumber();
  SetArrows();
}

void MapControllerUI::SetArrows() {
  const int pages = std::max(1, howManyBlocks);
  if (platform::GameObject* pre = preButton.get()) pre->SetActive(currentPos > 0);
  if (platform::GameObject* next = nextButton.get()) next->SetActive(currentPos < pages - 1);
}

void MapControllerUI::SetMapPosition() {
  if (platform::RectTransform* strip = BlockLevel.get())
    strip->SetAnchoredPosition({newPosX, strip->anchoredPosition().y});
}

void MapControllerUI::SetWorldNumber() {
  if (worldTxt) worldTxt->text = std::to_string(currentPos + 1) + "/" + std::to_string(std::max(1, howManyBlocks));
}

void MapControllerUI::UnlockAllLevels() {
  if (!platform::Engine::Get().options().devMode) {
    platform::Log::Warning("map: unlocking every level is a developer's shortcut (--dev)");
    return;
  }
  constexpr int64_t kMore = 1000;
  // The sum is made in 64 bits, so a large stored count cannot overflow before the clamp cuts it
  // to kMostLevelReached.
  const int64_t passed = std::clamp<int64_t>(int64_t{GlobalValue::LevelPass()} + kMore, 0, Keys::kMostLevelReached);
  GlobalValue::LevelPass(static_cast<int>(passed));
  platform::SceneManager::LoadScene(platform::SceneManager::ActiveSceneBuildIndex());
  Sound();
}

void MapControllerUI::OnEnable() {
  if (BKMusic* bk = BKMusic::Instance(); bk && !music.empty()) bk->PlayMusic(music);
}

void MapControllerUI::OnDisable() {
  // The home page starts its own music when it shows; a battle has its own.
  // Only the map's own music stops, not what came on after it.
  BKMusic* bk = BKMusic::Instance();
  if (!bk || !bk->bkSource || music.empty()) return;
  if (bk->bkSource->clip && bk->bkSource->clip == platform::AudioClip::Load(music)) bk->StopMusic();
}

}  // namespace game
