#pragma once
// The battle's menu controller: shows the HUD a second after the scene starts
// and starts the battle, forwards the fortress's health and the wave progress
// to the HUD, and holds the battle's screens (victory, failure, pause,
// loading) and tutorial hints. Floating texts are shown under its object.
#include <string>

#include "battle/IListener.h"
#include "battle/UI_UI.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class MenuManager : public platform::Component, public IListener {
 public:
  static MenuManager* Instance() { return instance_.get(); }

  platform::Handle<platform::GameObject> UI;  // the HUD group
  platform::Handle<platform::GameObject> VictotyUI;
  platform::Handle<platform::GameObject> FailUI;
  platform::Handle<platform::GameObject> PauseUI;
  platform::Handle<platform::GameObject> LoadingUI;
  platform::Handle<platform::GameObject> hireMeTutorial;
  platform::Handle<platform::GameObject> upgradeMeTutorial;
  platform::Handle<platform::GameObject> tapOnScreenTutorial;
  platform::Handle<platform::Text> coins;
  platform::Handle<platform::Image> soundImage;
  platform::Handle<platform::Image> musicImage;
  std::string soundImageOn, soundImageOff, musicImageOn, musicImageOff;  // sprite resource paths
  platform::Handle<platform::Text> levelTxt;
  platform::Handle<UI_UI> uiControl;  // found among the children when created
  float currentTimeScale = 1;         // the time scale a pause saved
  platform::Handle<platform::Slider> slider;  // loading progress
  platform::Handle<platform::Text> progressText;

  // Seconds the HUD stays hidden at the start, and the tap hint shows after that.
  static constexpr float kHudDelay = 1;
  static constexpr float kTapHintTime = 5;

  void UpdateHealthbar(float currentHealth, float maxHealth);
  void UpdateEnemyWavePercent(float currentSpawn, float maxValue);
  // The coin label shows the stored balance.
  void ChangeCoins();

  void IPlay() override {}
  void ISuccess() override;
  void IPause() override {}
  void IUnPause() override {}
  void IGameOver() override;
  void IOnRespawn() override {}
  void IOnStopMovingOn() override {}
  void IOnStopMovingOff() override {}

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Routine StartRoutine();

  static inline platform::Handle<MenuManager> instance_;
};

}  // namespace game
