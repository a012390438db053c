#pragma once
// Fixture of the battle content tests: a fresh headless engine with the
// services a battle uses (input, interface, physics, animation, sound
// recorder, store), the shipped assets, and the content registered from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/GameTest.h"
#include "content/BattleRun.h"
#include "content/Content.h"
#include "content/HomeScene.h"
#include "host/ClientIdeMessage.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace content_test {

inline std::filesystem::path ShippedAssets() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

class ContentTest : public game_test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    setenv("FD_ASSETS", ShippedAssets().c_str(), 1);  // GameTest puts the old value back
    platform::Log::ClearLines();
  }
  // Input, interface, physics and animation besides the store and the sound
  // recorder, in the game's order; no host, no script runner, nothing drawn.
  platform::StandardSystemsOptions Services() override {
    platform::StandardSystemsOptions o = GameTest::Services();
    o.input = o.ui = o.physics = o.animation = true;
    return o;
  }

  // The shipped content, registered, with the objects the first scene makes.
  void Register() {
    std::string error;
    ASSERT_TRUE(game::RegisterContent(error)) << error;
    game::EnsureStartupObjects(false);
  }

  // Error lines the log holds.
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const platform::LogLine& l : platform::Log::Lines())
      if (l.level == platform::LogLevel::Error) out.push_back(l.text);
    return out;
  }
};

// Names of the pictures and labels of `root` that reach past the screen, and
// of the labels whose text is wider than their box. The backdrop and its
// edges (wider than any screen) are left out, and so is whatever `skip` names.
inline std::vector<std::string> Overflowing(platform::GameObject* root,
                                            const std::function<bool(const platform::Transform*)>& skip = {}) {
  std::vector<std::string> out;
  const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
  for (platform::Graphic* g : root->GetComponentsInChildren<platform::Graphic>()) {
    const std::string& name = g->gameObject()->name;
    if (name.starts_with("Backdrop") || (skip && skip(g->transform()))) continue;
    platform::Vector2 c[4];
    g->rectTransform()->GetWorldCorners(c);
    for (auto p : c)
      if (p.x < -1 || p.x > w + 1 || p.y < -1 || p.y > h + 1) {
        out.push_back(name + " off the screen");
        break;
      }
    if (auto* t = dynamic_cast<platform::Text*>(g); t && !t->wrap && !t->text.empty() && name != "Outline")
      if (t->preferredSize().x > t->rectTransform()->rect().width + 1)
        out.push_back(g->transform()->parent()->gameObject()->name + ": \"" + t->text + "\" wider than its box");
  }
  return out;
}

// The controls of `root` (buttons, sliders) a phone's screen would spoil: one
// that reaches into the parts the phone keeps for itself (Screen::safeArea:
// a notch, rounded corners) or past the screen, and two that overlap, so a
// finger meant for one may press the other. Controls whose object is off,
// and whatever `skip` names, are left out.
inline std::vector<std::string> Misplaced(platform::GameObject* root,
                                          const std::function<bool(const platform::Transform*)>& skip = {}) {
  struct Box {
    std::string name;
    const platform::Transform* t;
    float x0, y0, x1, y1;
  };
  const platform::Screen::Insets& safe = platform::Screen::safeArea();
  const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
  const float left = static_cast<float>(safe.left), right = w - static_cast<float>(safe.right);
  const float bottom = static_cast<float>(safe.bottom), top = h - static_cast<float>(safe.top);
  std::vector<Box> boxes;
  std::vector<std::string> out;
  for (platform::Selectable* c : root->GetComponentsInChildren<platform::Selectable>()) {
    if (!c->gameObject()->activeInHierarchy() || (skip && skip(c->transform()))) continue;
    auto* rt = c->gameObject()->GetComponent<platform::RectTransform>();
    if (!rt) continue;
    platform::Vector2 k[4];
    rt->GetWorldCorners(k);
    Box b{c->gameObject()->name, c->transform(), k[0].x, k[0].y, k[0].x, k[0].y};
    for (auto p : k) {
      b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    if (const platform::EventSystem* events = platform::EventSystem::current()) {
      platform::GameObject* hit = events->RaycastTop({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
      bool mine = false;
      for (const platform::Transform* u = hit ? hit->transform() : nullptr; u && !mine; u = u->parent())
        mine = u == c->transform();
      if (hit && !mine) continue;
    }
    if (b.x0 < left - 1 || b.x1 > right + 1 || b.y0 < bottom - 1 || b.y1 > top + 1)
      out.push_back(b.name + " outside the safe area");
    boxes.push_back(b);
  }
  auto within = [](const platform::Transform* t, const platform::Transform* above) {
    for (; t; t = t->parent())
      if (t == above) return true;
    return false;
  };
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      if (within(a.t, b.t) || within(b.t, a.t)) continue;  // a control inside another is part of it
      if (a.x0 < b.x1 - 1 && b.x0 < a.x1 - 1 && a.y0 < b.y1 - 1 && b.y0 < a.y1 - 1)
        out.push_back(a.name + " overlaps " + b.name);
    }
  return out;
}

// The screen shapes the fit tests try: the desktop's, where everything must
// fit, and the phones' (20:9, 19.5:9, 18:9, a 4:3 tablet, and 20:9 with a
// notch on the right in landscape), where every problem is listed.
struct Shape {
  int width, height;
  platform::Screen::Insets safeArea{};
  bool phone = false;
  std::string Name() const {
    std::string n = std::to_string(width) + "x" + std::to_string(height);
    if (safeArea != platform::Screen::Insets{})
      n += " safe " + std::to_string(safeArea.left) + "," + std::to_string(safeArea.top) + "," +
           std::to_string(safeArea.right) + "," + std::to_string(safeArea.bottom);
    return n;
  }
  void Apply() const {
    platform::Screen::SetSize(width, height);
    platform::Screen::SetSafeArea(safeArea);
  }
};
inline const std::vector<Shape> kShapes = {
    {1280, 720}, {1440, 720}, {1024, 768},
    {2400, 1080, {}, true}, {2340, 1080, {}, true}, {2160, 1080, {}, true}, {2048, 1536, {}, true},
    {2400, 1080, {0, 0, 96, 0}, true},
};

// The problems found at the phones' shapes against the list of those known
// (kept in the test, marked as waiting for layout work): each new one and
// each listed one that is gone fails, by name.
inline void ExpectPhoneProblems(std::vector<std::string> found, std::vector<std::string> known) {
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::sort(known.begin(), known.end());
  std::vector<std::string> added, gone;
  std::set_difference(found.begin(), found.end(), known.begin(), known.end(), std::back_inserter(added));
  std::set_difference(known.begin(), known.end(), found.begin(), found.end(), std::back_inserter(gone));
  for (const std::string& p : added) ADD_FAILURE() << "new at a phone's shape: \"" << p << "\"";
  for (const std::string& p : gone) ADD_FAILURE() << "mended, strike it off the known list: \"" << p << "\"";
}

// A content test with the scripted host on the channel: what the game sends
// it is kept, and the test answers for the host (a video watched or skipped).
class HostedTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    auto channel = std::make_unique<platform::ScriptedHost>();
    host = channel.get();
    engine->AddSystem<platform::HostSystem>(std::move(channel));
  }
  void RunFor(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
  }
  // The host's answer to the video asked for, and the frame that takes it in.
  void Answer(bool watched) {
    host->Answer(watched ? "callMsg" : "callFail", watched ? "ok" : "skipped");
    Frame();
  }
  // The text of the last alert the game asked the host to show, or "".
  std::string LastAlert() const {
    const platform::SentMessage* m = host->Last("ADShowAlert");
    return m ? m->text : "";
  }

  platform::ScriptedHost* host = nullptr;
};

// The home scene ready to load: the shipped content registered, the home
// scene with all its levels and the host's message receiver. A fixture that
// sets `startClock` before SetUp has the clock frozen there from the start
// (and the device clock back after the test).
class HomeTest : public HostedTest {
 protected:
  void SetUp() override {
    HostedTest::SetUp();
    if (startClock) platform::Clock::Set(*startClock);
    Register();
    game::RegisterHomeScene(static_cast<int>(game::LoadedContent().levels.levels.size()));
    if (!game::ClientIdeMessage::Find()) game::ClientIdeMessage::Create();
  }
  void TearDown() override {
    if (startClock) platform::Clock::UseSystem();
    HostedTest::TearDown();
  }

  std::optional<platform::DateTime> startClock;
};

}  // namespace content_test
