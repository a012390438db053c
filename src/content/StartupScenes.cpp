#include "content/StartupScenes.h"

#include <string>
#include <string_view>

#include "audio/BKMusic.h"
#include "common/SceneNames.h"
#include "content/Content.h"
#include "content/HomePanels.h"
#include "content/Layout.h"
#include "home/StartScene.h"
#include "host/ClientIdeMessage.h"
#include "host/JPrivacyPolicy.h"
#include "host/NextScene.h"
#include "localisation/LanguageManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DeviceLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resets.h"
#include "platform/core/Scene.h"

namespace game {

using platform::GameObject;

namespace {

bool gDeveloperOverlay = false;
[[maybe_unused]] const bool kOverlayResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "developer overlay", [] { gDeveloperOverlay = false; });

constexpr std::string_view kGateLayout = "ui/scenes/PrivacyGate.json";
constexpr std::string_view kStartLayout = "ui/scenes/Start.json";

// Scene 0. It lives for one frame: its picture matches the start scene's so
// the switch does not flash.
void BuildPrivacyGate(platform::Scene&) {
  StartupScenes::EnsurePersistentObjects();
  // The manager made just now picks the language when the build is done; the
  // texts below are written before that.
  if (!LanguageManager::isLoad) LanguageManager::mLanguage = LanguageManager::FromLocale(platform::DeviceLanguage::Get());
  GameObject* canvas = GameObject::Create("PrivacyGate");
  const ui::Parts parts = ui::Layout::Build(kGateLayout, *canvas);
  auto* gate = canvas->AddComponent<JPrivacyPolicy>();
  // The consent view: part of the scene, never shown (the game always goes on).
  parts.Button("ConsentView/Board/Agree")->onClick.AddListener([] {
    NextScene::LoadBuildIndex(Scenes::StartSceneIndex);
  });
  gate->view = parts.Object("ConsentView");
}

// Scene 1: the backdrop; its start-up component opens the loading bar.
void BuildStartScene(platform::Scene&) {
  StartupScenes::EnsurePersistentObjects();  // also when started here directly
  ui::Layout::Create(kStartLayout, "StartCanvas");
  GameObject::Create("StartScene")->AddComponent<StartScene>();
}

}  // namespace

namespace StartupScenes {

void SetDeveloperOverlay(bool on) { gDeveloperOverlay = on; }

void EnsurePersistentObjects() {
  // The receiver first: everything after may ask the host.
  if (!ClientIdeMessage::Find()) ClientIdeMessage::Create();
  EnsureStartupObjects(gDeveloperOverlay);
  if (!BKMusic::Instance()) {
    GameObject* go = GameObject::Create("BKMusic");
    go->AddComponent<platform::AudioSource>();
    go->AddComponent<BKMusic>();
  }
}

}  // namespace StartupScenes

bool RegisterStartupScenes(std::string& error) {
  using ui::Kind;
  if (!HomePanels::Register(error) ||
      !ui::Layout::Register(kGateLayout, {{"ConsentView", Kind::Element}, {"ConsentView/Board/Agree", Kind::Button}},
                            error) ||
      !ui::Layout::Register(kStartLayout, {}, error))
    return false;
  platform::SceneManager::Register(std::string(Scenes::PrivacyGate), Scenes::PrivacyGateIndex, BuildPrivacyGate);
  platform::SceneManager::Register(std::string(Scenes::Start), Scenes::StartSceneIndex, BuildStartScene);
  return true;
}

}  // namespace game
