#pragma once
// The home controller of the earlier home screen: the map, the shop and the
// settings as groups of one scene, the second coin balance, the sound and
// music toggles, a loading bar, the way to the tutorial and the exit. The
// normal flow does not reach it (the home page is MainPanel's); its operations
// stay available to a scene that carries it, and a level button of its map
// starts a battle through it (Level::Play with a scene name).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/LegacyHome.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class MainMenuHomeScene : public platform::Component, public LegacyHome {
 public:
  static MainMenuHomeScene* Instance() { return instance_.get(); }
  // The start sound plays for this share of its length before the music.
  static constexpr double kBeginSoundShare = 0.8;
  // The black fade around the map's opening and closing, in seconds.
  static constexpr float kMapFade = 0.2f;

  platform::Handle<platform::GameObject> MapUI, ShopUI, Loading, Settings;
  std::vector<platform::Handle<platform::Text>> coinTxt;  // each shows the second coin balance
  platform::Handle<platform::Image> soundImage, musicImage;
  std::string soundImageOn, soundImageOff, musicImageOn, musicImageOff;  // sprite resource paths
  platform::Handle<platform::Slider> slider;  // loading progress
  platform::Handle<platform::Text> progressText;

  void OpenMap(bool open);
  void OpenShop(bool open);
  void Setting(bool open);
  void TurnSound();
  void TurnMusic();
  void ExitGame();
  void Tutorial();
  // The battle ("Playing"), or the named scene, with the loading bar; a load
  // already under way keeps going alone.
  void LoadScene();
  void LoadScene(std::string_view sceneNamage) override;
  // Every stored value forgotten and the game started again, through the
  // settings object when there is one.
  void ResetData();

  // The toggle pictures and the volumes follow the battle's sound and music flags.
  void CheckSoundMusic();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  platform::Routine StartRoutine();
  platform::Routine OpenMapCo(bool open);
  platform::Routine LoadingCo();
  void ShowProgress(float progress);

  std::shared_ptr<platform::AsyncOperation> loading_;
  static inline platform::Handle<MainMenuHomeScene> instance_;
};

}  // namespace game
