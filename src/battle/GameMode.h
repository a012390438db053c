#pragma once
// The application-wide settings object: made in the first scene and kept for
// the whole run. Its presence tells the battle and the shop that the game was
// started through the normal scene chain.
#include <cstddef>

#include "common/GameSettings.h"
#include "platform/core/Component.h"

namespace game {

class GameMode : public platform::Component, public GameSettings {
 public:
  static GameMode* Instance() { return instance_.get(); }

  float deltaTime = 0;    // smoothed real frame time, seconds
  // The shop's prices are data (data/economy.json, through Upgrades), not settings.

  // What the developer shortcut Ctrl+G adds to the older coin store.
  static constexpr int kDeveloperCoins = 999999;

  // Clears every stored value and starts over from the first scene.
  void ResetDATA();

  // The overlay's two labels for a smoothed frame time and a screen size.
  static void FormatFrameTime(float deltaTime, char* out, size_t size);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void DeveloperShortcuts();
  void DrawInfo();

  int overlayId_ = -1;
  bool owner_ = false;

  static inline platform::Handle<GameMode> instance_;
};

}  // namespace game
