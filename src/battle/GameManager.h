#pragma once
// The controller of one battle: holds its state, tells the listeners when the
// battle starts, pauses, resumes, is won or is lost, and records a win. The
// spawner decides the win, the fortress the loss, the battle menu the start.
#include <vector>

#include "common/GameState.h"
#include "common/IListener.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class GameManager : public platform::Component {
 public:
  static GameManager* Instance() { return instance_.get(); }

  // Stars of this battle: counted from the fortress's health when the battle
  // is won, stored at once; the victory screen then shows them.
  int levelStarGot = 0;
  // The star rule: 1 for any health left, 2 above half, 3 above 80 % (strictly).
  static int StarsFor(float healthLeft);

  GameState State() const { return state_; }
  void State(GameState s) { state_ = s; }
  bool isWatchingAd() const { return isWatchingAd_; }
  void isWatchingAd(bool on) { isWatchingAd_ = on; }

  // Playing; collects every listener of the loaded scenes (again on every
  // call) and raises IPlay.
  void StartGame();
  // Once per battle: Success, ISuccess, and the level and its stars are stored.
  void Victory();
  // GameOver and IGameOver once; every call resets the time scale and mutes the
  // music. A battle already won stays won.
  void GameOver();
  void Gamepause();
  void UnPause();

  void AddListener(IListener* listener);
  void RemoveListener(IListener* listener);
  size_t listenerCount() const { return listeners_.size(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // A listener and the object it lives in, so a destroyed one is skipped.
  struct Entry {
    IListener* listener = nullptr;
    platform::Handle<platform::Object> owner;
    bool weak = false;  // owner set: the listener is a scene component
    bool Alive() const { return !weak || static_cast<bool>(owner); }
  };
  static Entry MakeEntry(IListener* listener);
  template <class F>
  void Raise(F event);
  void DeveloperShortcuts();

  GameState state_ = GameState::Menu;
  bool isWatchingAd_ = false;
  std::vector<Entry> listeners_;

  static inline platform::Handle<GameManager> instance_;
};

}  // namespace game
