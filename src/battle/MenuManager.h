#pragma once
// The battle's menu controller: shows the HUD a second after the scene starts
// and starts the battle, forwards the fortress's health and the wave progress
// to the HUD, and holds the battle's screens (victory, failure, pause,
// loading) and tutorial hints. Floating texts are shown under its object.
#include <memory>
#include <string>
#include <string_view>

#include "common/IListener.h"
#include "battle/UI_UI.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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
  platform::Handle<platform::GameObject> PauseUI;  // none in the game: its pause screen is PausePanel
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
  platform::Handle<platform::Slider> slider;  // loading progress
  platform::Handle<platform::Text> progressText;

  // Seconds the HUD stays hidden at the start, and the tap hint shows after that.
  static constexpr float kHudDelay = 1;
  static constexpr float kTapHintTime = 5;

  void UpdateHealthbar(float currentHealth, float maxHealth);
  void UpdateEnemyWavePercent(float currentSpawn, float maxValue);
  // The coin label shows the stored balance.
  void ChangeCoins();

  // Seconds from the win to the victory screen, and from the loss to the failure screen.
  static constexpr float kVictoryDelay = 1.5f;
  static constexpr float kFailDelay = 2;

  // The buttons of the battle's screens.
  // The pause button: opens the pause screen (PausePanel), or closes it when
  // it is open. The battle can be paused from its first moment until it is
  // won or lost, and not while a scene loads.
  void Pause();
  // Freezes the battle (holding the pause screen's pause, hiding the HUD,
  // muting the music) or lets go of that pause (the battle runs on unless
  // another screen still holds one); the battle state stays as it is. The
  // pause screen calls it as it opens and closes.
  void SetPaused(bool on);
  bool paused() const { return paused_; }
  bool CanPause() const;
  // The victory screen's buttons (after its stars) or the failure screen show.
  bool ResultButtonsShown() const;
  void TurnSound();
  void TurnMusic();
  void showGetCoins();
  // Home, restart and next level load with the loading screen and charge no brawns.
  void LoadHomeMenuScene();
  void RestarLevel();
  void LoadNextLevel();
  // Back to automatic aiming.
  void SetAutoShooting();
  void ShowHireMeTutorial(bool show);
  void ShowUpgradeMeTutorial(bool show);

  // The background load the loading screen follows, or none.
  const std::shared_ptr<platform::AsyncOperation>& loading() const { return loading_; }

  void ISuccess() override;
  void IGameOver() override;

 protected:
  void Awake() override;
  void Start() override;
  // The scene is going: whatever paused the battle, time runs again.
  void OnDisable() override;

 private:
  platform::Routine StartRoutine();
  platform::Routine VictoryCo();
  platform::Routine GameOverCo();
  // Shows the loading screen and loads `scene` in the background; false when
  // a load is already under way.
  bool LoadWithProgress(std::string_view scene);
  platform::Routine LoadingCo();
  void ShowProgress(float progress);

  std::shared_ptr<platform::AsyncOperation> loading_;
  bool paused_ = false;

  static inline platform::Handle<MenuManager> instance_;
};

}  // namespace game
