#include "home/Level.h"

#include "audio/BKMusic.h"
#include "common/LegacyHome.h"
#include "common/SceneNames.h"
#include "home/LevelUnlockPanel.h"
#include "home/MapControllerUI.h"
#include "home/MapPanel.h"
#include "host/AdShow.h"
#include "panels/UIManager.h"
#include "platform/anim/Ease.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "progression/GlobalValue.h"

namespace game {

namespace {
void Show(const platform::Handle<platform::GameObject>& go, bool shown) {
  if (platform::GameObject* g = go.get()) g->SetActive(shown);
}
}  // namespace

// With LevelPass() at 4, levels 1 to 5 are open, and 1 to 4 of them count as passed.
bool Level::IsOpen() const { return isUnlock || GlobalValue::LevelPass() + 1 >= level; }
bool Level::IsPassed() const { return GlobalValue::LevelPass() >= level; }

void Level::Start() {
  if (totalLevels > 0 && level > totalLevels) {
    gameObject()->SetActive(false);
    return;
  }
  if (numberTxt) numberTxt->text = std::to_string(level);
  UIshow();
  // The next level to play turns the map to its own page, so the map opens where the player left
  // off.
  if (GlobalValue::LevelPass() + 1 == level && map) map->SetCurrentWorld(world);
  // The listener holds a handle, so a press after this component is gone does nothing.
  platform::Handle<Level> self(this);
  if (platform::Button* b = gameObject()->GetComponent<platform::Button>())
    b->onClick.AddListener([self] {
      if (Level* l = self.get()) l->Press();
    });
}

void Level::UIshow() {
  const bool open = IsOpen();
  // Passed levels carry their picture and stars; the next level its glow.
  const bool passed = open && IsPassed();
  const int stars = open ? GlobalValue::LevelStar(level) : 0;
  Show(imgLock, !open);
  Show(imgOpen, open && !passed);
  Show(imgPass, passed);
  Show(starGroup, passed);
  Show(star1, passed && stars > 0);
  Show(star2, passed && stars > 1);
  Show(star3, passed && stars > 2);
}

void Level::Press() {
  // Nothing while the map is on its way out: one level per visit.
  if (MapPanel* p = UIManager::Instance().GetPanel<MapPanel>(); p && p->isHiding()) return;
  if (IsOpen()) {
    Play();
    return;
  }
  // A locked level asks first: what a video would open, or what it waits for.
  if (LevelUnlockPanel* ask = UIManager::Instance().ShowPanel<LevelUnlockPanel>()) {
    ask->Ask(level);
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
  }
}

void Level::Play() {
  if (!IsOpen()) return;
  GlobalValue::levelPlaying = level;
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
  AdShow::AdStartToGame();
  platform::SceneManager::LoadScene(Scenes::Playing);
  UIManager::Instance().HidePanel<MapPanel>();
}

void Level::Play(std::string_view _levelSceneName) {
  if (!IsOpen()) return;
  LegacyHome* home = LegacyHome::Instance();
  if (!home) {
    platform::Log::Warning("level " + std::to_string(level) + ": no earlier home screen to load \"" +
                           std::string(_levelSceneName) + "\" through");
    return;
  }
  if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
  GlobalValue::levelPlaying = level;
  home->LoadScene(_levelSceneName);
}

void Level::Video() { Video(level); }

void Level::Video(int asked) {
  AdShow::RewardedVideo(VideoPlacement::unlock, [asked](bool watched) { Unlocked(watched, asked); });
}

void Level::Unlocked(bool watched, int askedBy) {
  if (!watched) {
    AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
    return;
  }
  // The video opens the level that asked for it, and only when it is the one
  // after the next to play: passing the one in between is what opens it. Any
  // other answer (the map changed while the video ran) changes no progress,
  // and says it unlocked only when that level is open anyway.
  const bool opens = askedBy == LevelUnlockPanel::Unlockable();
  if (opens) {
    GlobalValue::LevelPass(GlobalValue::LevelPass() + 1);
    platform::Prefs::Save();
  }
  if (opens || GlobalValue::LevelPass() + 1 >= askedBy)
    AdShow::AdAlert("解锁成功", "Unlock for successfully");
  else
    AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
  platform::Log::Info("GlobalValue.LevelPass " + std::to_string(GlobalValue::LevelPass()));
  platform::Log::Info("level " + std::to_string(askedBy));
  UIManager::Instance().HidePanel<LevelUnlockPanel>();
  for (Level* l : platform::FindObjectsOfType<Level>()) {
    l->UIshow();
    if (opens && l->level == askedBy) l->Pop();
  }
}

void Level::Pop() {
  // On real time: the map holds the game's time still.
  platform::Transform* t = transform();
  platform::Sequence::Create()
      .Append(platform::Tween::Scale(t, 1.3f, 0.15f).SetEase(platform::Ease::OutQuad))
      .Append(platform::Tween::Scale(t, 1.0f, 0.25f).SetEase(platform::Ease::OutBounce))
      .SetUpdate(true)
      .SetTarget(platform::Handle<platform::Object>(this));
}

}  // namespace game
