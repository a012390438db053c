#include "battle/GameManager.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "battle/TheFortrest.h"
#include "common/BattleStatus.h"
#include "common/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "progression/GlobalValue.h"

namespace game {

using platform::Input;
using platform::KeyCode;

void GameManager::Awake() {
  instance_ = this;
  state_ = GameState::Menu;
  BattleStatus::Publish(this, &state_);
}

GameManager::Entry GameManager::MakeEntry(IListener* listener) {
  Entry e;
  e.listener = listener;
  if (auto* object = dynamic_cast<platform::Object*>(listener)) {
    e.owner = object;
    e.weak = true;
  }
  return e;
}

template <class F>
void GameManager::Raise(F event) {
  // A copy: a listener may add or remove listeners, or raise another event.
  const std::vector<Entry> raising = listeners_;
  for (const Entry& e : raising)
    if (e.Alive()) (e.listener->*event)();
}

void GameManager::StartGame() {
  state_ = GameState::Playing;
  // Every call appends the scene's listeners again: StartGame runs once a battle.
  for (IListener* l : platform::FindObjectsOfType<IListener>()) listeners_.push_back(MakeEntry(l));
  Raise(&IListener::IPlay);
}

void GameManager::Victory() {
  if (state_ == GameState::Success) return;
  platform::TimeScale::ResumeAll();
  SoundManager::PauseMusic(true);
  state_ = GameState::Success;
  Raise(&IListener::ISuccess);
  if (GlobalValue::levelPlaying > GlobalValue::LevelPass()) GlobalValue::LevelPass(GlobalValue::levelPlaying);
  // The stars are those of this moment: a missile still in flight may fell the
  // fortress afterwards, and the player may leave during the star sequence.
  for (TheFortrest* fortress : platform::FindObjectsOfType<TheFortrest>())
    if (const int stars = StarsFor(fortress->currentHealth / fortress->maxHealth); stars > 0) levelStarGot = stars;
  GlobalValue::LevelStar(GlobalValue::levelPlaying, levelStarGot);
}

int GameManager::StarsFor(float healthLeft) {
  if (healthLeft > 0.8f) return 3;
  if (healthLeft > 0.5f) return 2;
  return healthLeft > 0 ? 1 : 0;
}

void GameManager::GameOver() {
  platform::TimeScale::ResumeAll();
  // A missile still in flight may bring the fortress down after the win; the
  // win stands.
  if (state_ == GameState::Success) return;
  SoundManager::PauseMusic(true);
  if (state_ == GameState::GameOver) return;
  state_ = GameState::GameOver;
  Raise(&IListener::IGameOver);
}

void GameManager::Gamepause() {
  state_ = GameState::Pause;
  Raise(&IListener::IPause);
}

void GameManager::UnPause() {
  state_ = GameState::Playing;
  Raise(&IListener::IUnPause);
}

void GameManager::AddListener(IListener* listener) {
  if (!listener) return;
  auto same = [listener](const Entry& e) { return e.listener == listener && e.Alive(); };
  if (std::none_of(listeners_.begin(), listeners_.end(), same)) listeners_.push_back(MakeEntry(listener));
}

void GameManager::RemoveListener(IListener* listener) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [listener](const Entry& e) { return e.listener == listener; });
  if (it != listeners_.end()) listeners_.erase(it);
}

void GameManager::Update() {
  if (platform::Engine::Get().options().devMode) DeveloperShortcuts();
}

// Shortcuts that rewrite the player's progress: only in a developer run (--dev).
void GameManager::DeveloperShortcuts() {
  if (Input::GetKey(KeyCode::LeftControl)) {
    if (Input::GetKeyDown(KeyCode::R)) {
      platform::Prefs::DeleteAll();
      platform::SceneManager::LoadScene(platform::SceneManager::ActiveSceneBuildIndex());
    } else if (Input::GetKeyDown(KeyCode::U)) {
      platform::Prefs::DeleteAll();
      GlobalValue::LevelPass(9999);
      platform::SceneManager::LoadScene(Scenes::PrivacyGateIndex);
    }
    return;
  }
  if (Input::GetKeyDown(KeyCode::R))
    platform::SceneManager::LoadScene(platform::SceneManager::ActiveSceneBuildIndex());
}

}  // namespace game
