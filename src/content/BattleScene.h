#pragma once
#include <string>
// The battle scene "Playing": the battlefield, the fortress with its crossbow
// and soldier slots, the spawner with its spawn points, the battle's managers
// and object pool, and the HUD with the battle's screens.
#include <vector>

#include "arsenal/AddAndUpgradePlayer.h"
#include "arsenal/CrossbowController.h"
#include "battle/TheFortrest.h"
#include "enemies/FloatingTextManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace game {

// Handles to the scene's working parts, for the player stand-in and tools
// that have to find a button or a slot without walking the scene.
class BattleSceneIndex : public platform::Component {
 public:
  static BattleSceneIndex* Instance() { return instance_.get(); }

  platform::Handle<TheFortrest> fortress;
  platform::Handle<CrossbowController> crossbow;
  std::vector<platform::Handle<AddAndUpgradePlayer>> slots;
  platform::Handle<platform::RectTransform> touchArea;
  platform::Handle<platform::Button> grenadeButton, flameButton;
  platform::Handle<platform::Button> boostToggle, lightningButton, poisonButton, freezeButton;
  platform::Handle<platform::Button> autoAimButton;
  platform::Handle<platform::Button> nextButton, restartButton, failRestartButton;
  platform::Handle<platform::GameObject> boostPanel;
  platform::Handle<FloatingTextManager> floatingTexts;

 protected:
  void Awake() override { instance_ = this; }

 private:
  static inline platform::Handle<BattleSceneIndex> instance_;
};

class BattleScene {
 public:
  static constexpr int kBuildIndex = 5;

  // Builds the scene into `scene`; needs the content registered (RegisterContent).
  // The documents the scene builds from (the soldier slots' signs); false with
  // one message when one is bad.
  static bool Register(std::string& error);
  static void Build(platform::Scene& scene);
};

}  // namespace game
