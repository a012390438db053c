#include "content/StartupScenes.h"

#include <string>
#include <string_view>

#include "audio/BKMusic.h"
#include "common/SceneNames.h"
#include "content/Content.h"
#include "content/HomeArt.h"
#include "content/HomePanels.h"
#include "content/LabelOutline.h"
#include "content/UiBuilder.h"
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
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using ui::Place;

namespace {

bool gDeveloperOverlay = false;
[[maybe_unused]] const bool kOverlayResetRegistered =
    platform::RegisterReset(platform::ResetScope::Game, "developer overlay", [] { gDeveloperOverlay = false; });

using ui::Mid;

platform::Text* Outlined(const char* name, Transform* parent, const Place& place, std::string_view text, int size,
                         Color color = Color::White()) {
  return ui::OutlinedLabel(name, parent, place, text, {size, color}, false);
}

GameObject* SceneCanvas(const char* name, platform::Vector2 reference) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<platform::Canvas>()->sortingOrder = 0;
  auto* scaler = go->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = reference;
  scaler->matchWidthOrHeight = 1;
  return go;
}

// Scene 0. It lives for one frame: its picture matches the start scene's so
// the switch does not flash.
void BuildPrivacyGate(platform::Scene&) {
  StartupScenes::EnsurePersistentObjects();
  // The manager made just now picks the language when the build is done; the
  // texts below are written before that.
  if (!LanguageManager::isLoad) LanguageManager::mLanguage = LanguageManager::FromLocale(platform::DeviceLanguage::Get());
  GameObject* canvas = SceneCanvas("PrivacyGate", {1024, 576});
  ui::ImageBox("Backdrop", canvas->transform(), Mid(0, 0, 1152, 576), HomeArt::kStartBackdrop);
  auto* gate = canvas->AddComponent<JPrivacyPolicy>();
  // The consent view: part of the scene, never shown (the game always goes on).
  GameObject* view = ui::Stretched("ConsentView", canvas->transform());
  ui::AddImage(view, "", Color(0.05f, 0.03f, 0.02f, 0.6f));
  GameObject* board = ui::ImageBox("Board", view->transform(), Mid(0, 0, 560, 440), HomeArt::kDialog);
  board->GetComponent<platform::Image>()->raycastTarget = true;
  ui::Label("Title", board->transform(), Mid(0, 140, 460, 50), Tr("隐私政策", "Privacy Policy"),
            {32, ui::kInk});
  ui::Label("Body", board->transform(), Mid(0, 20, 460, 170),
            Tr("开始游戏前，请阅读我们的隐私政策。", "Before you play, please read our privacy policy."),
            {24, ui::kInk});
  platform::Button* agree = ui::ButtonBox("Agree", board->transform(), Mid(0, -130, 230, 80), HomeArt::kButtonGreen,
                                          [] { NextScene::LoadBuildIndex(Scenes::StartSceneIndex); });
  Outlined("Caption", agree->transform(), Mid(0, 4, 190, 48), Tr("同意", "Agree"), 28);
  gate->view = view;
}

// Scene 1: the backdrop; its start-up component opens the loading bar.
void BuildStartScene(platform::Scene&) {
  StartupScenes::EnsurePersistentObjects();  // also when started here directly
  GameObject* canvas = SceneCanvas("StartCanvas", {1280, 720});
  ui::ImageBox("Backdrop", canvas->transform(), Mid(0, 0, 1440, 720), HomeArt::kStartBackdrop);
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

void RegisterStartupScenes() {
  HomePanels::Register();
  platform::SceneManager::Register(std::string(Scenes::PrivacyGate), Scenes::PrivacyGateIndex, BuildPrivacyGate);
  platform::SceneManager::Register(std::string(Scenes::Start), Scenes::StartSceneIndex, BuildStartScene);
}

}  // namespace game
