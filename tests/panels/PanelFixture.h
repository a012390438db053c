#pragma once
// Fixture of the panel tests: a headless engine with input, the interface,
// tweens and a scripted host, a user-interface root template, and small panel
// templates built the way the game's are (root, content, form).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/GameTest.h"
#include "panels/BasePanel.h"
#include "panels/TipsPanel.h"
#include "panels/UIManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TimeScale.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace home_test {

using platform::GameObject;
using platform::RectTransform;

// A dialog with one button in the middle of the screen that counts its presses
// and hides the panel.
class TestPanel : public game::BasePanel {
 public:
  static constexpr std::string_view kPanelName = "TestPanel";
  platform::Handle<platform::Button> ok;
  int inits = 0;
  int presses = 0;
  void Init() override {
    ++inits;
    platform::Handle<TestPanel> self(this);
    ok->onClick.AddListener([self] {
      if (!self) return;
      ++self->presses;
      game::UIManager::Instance().HidePanel<TestPanel>();
    });
  }
};

// Registered under a name with no template.
class MissingPanel : public game::BasePanel {
 public:
  static constexpr std::string_view kPanelName = "MissingPanel";
  void Init() override {}
};

// Its template carries another panel's component.
class WrongPanel : public game::BasePanel {
 public:
  static constexpr std::string_view kPanelName = "WrongPanel";
  void Init() override {}
};

// Its template has no content child.
class BarePanel : public game::BasePanel {
 public:
  static constexpr std::string_view kPanelName = "BarePanel";
  void Init() override {}
};

inline constexpr const char* kCoinsPicture = "sprites/test/coins";
inline constexpr const char* kBrawnsPicture = "sprites/test/brawns";

class PanelTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine->AddSystem<platform::InputSystem>();
    auto channel = std::make_unique<platform::ScriptedHost>();
    host = channel.get();
    engine->AddSystem<platform::HostSystem>(std::move(channel));
    engine->AddSystem<platform::UISystem>();
    platform::AnimationSystem::Install(*engine);
    platform::Log::ClearLines();
    RegisterTemplates();
  }
  void TearDown() override {
    platform::TimeScale::SetRunning(1);
    GameTest::TearDown();
  }

  static game::UIManager& ui() { return game::UIManager::Instance(); }

  // Root, stretched content, a 400 x 300 form in the middle.
  static GameObject* PanelFrame(GameObject& root) {
    RectTransform::Of(&root)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* content = GameObject::Create("Content", root.transform());
    RectTransform::Of(content)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* form = GameObject::Create("Form", content->transform());
    RectTransform::Of(form)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {0, 0});
    return form;
  }
  static platform::Button* ButtonIn(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent->transform());
    RectTransform::Of(go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80}, {0, 0});
    go->AddComponent<platform::Image>();
    return go->AddComponent<platform::Button>();
  }

  void RegisterTemplates() {
    platform::Templates::Register("UI/Canvas", [](GameObject& go) {
      go.AddComponent<platform::Canvas>()->sortingOrder = 50;
      go.AddComponent<platform::CanvasScaler>()->matchWidthOrHeight = 1;
    });
    platform::Templates::Register("UI/TestPanel", [this](GameObject& go) {
      GameObject* form = PanelFrame(go);
      auto* p = go.AddComponent<TestPanel>();
      p->formTransForm = form->transform();
      p->ok = ButtonIn(form, "Ok");
      p->OpenButtnAnime = buttonsBounce;
      p->fadeTime = 0.2f;
      if (listButtons) p->buttons = {p->ok->gameObject()};
    });
    platform::Templates::Register("UI/TipsPanel", [](GameObject& go) {
      GameObject* form = PanelFrame(go);
      auto* p = go.AddComponent<game::TipsPanel>();
      p->formTransForm = form->transform();
      GameObject* prize = GameObject::Create("Prize", form->transform());
      RectTransform::Of(prize)->SetSizeDelta({50, 50});
      p->image = prize->AddComponent<platform::Image>();
      p->countText = GameObject::Create("Count", form->transform())->AddComponent<platform::Text>();
      p->getBtn = ButtonIn(form, "Get");
      p->sprites = {kCoinsPicture, kBrawnsPicture};
    });
    platform::Templates::Register("UI/BarePanel", [](GameObject& go) { go.AddComponent<BarePanel>(); });
    platform::Templates::Register("UI/WrongPanel", [](GameObject& go) {
      PanelFrame(go);
      go.AddComponent<BarePanel>();
    });
  }

  // A press and release at a screen point (pixels, y up), one frame each.
  void Tap(platform::Vector2 at) {
    platform::Input::SimulatePointerDown(at);
    Frame();
    platform::Input::SimulatePointerUp(at);
    Frame();
  }
  // Frames of 1/60 s of real time, whatever the time scale.
  void RunReal(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
  }

  static constexpr platform::Vector2 kMiddle{640, 360};
  platform::ScriptedHost* host = nullptr;
  bool buttonsBounce = true;
  bool listButtons = true;
};

}  // namespace home_test
